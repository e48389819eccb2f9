// The engine reads what the writer writes: projects saved through the model
// are read by the engine's own reader, and its problem model must hold the
// same values, in the same units, in the same places.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ReadProject.h"
#include "tests/frontend/project/ProjectFixture.h"

namespace pylox::test {
namespace {

using Field = float LayerValues::*;
struct Mapping {
  int column;  // sub-table column
  Field field;
};

// Where each parameter of a layer kind lands in the engine.
std::vector<Mapping> EngineFields(int kind, int method) {
  using V = LayerValues;
  switch (kind) {
    case skSand: {
      std::vector<Mapping> m = {{0, &V::gamma}, {1, &V::phi}, {6, &V::delta}, {2, &V::blows}};
      if (method == 1) m.push_back({3, &V::coefficient});
      if (method == 2) m.push_back({4, &V::coefficient});
      if (method == 3) m.insert(m.end(), {{7, &V::coefficient}, {8, &V::ocr}});
      return m;
    }
    case skClay:
      return {{4, &V::nc}, {0, &V::gamma}, {1, &V::cu}, {2, &V::blows}, {6, &V::testType}, {3, &V::coefficient}};
    case skShale: return {{4, &V::nc}, {0, &V::gamma}, {1, &V::cu}, {2, &V::blows}, {3, &V::coefficient}};
    case skStrongRock:
    case skStrongRockBoth:
      return {{0, &V::quRock}, {1, &V::quConcrete}, {2, &V::spacing},  {3, &V::thickness},
              {4, &V::socketDiameter}, {5, &V::modulus}, {6, &V::rqd}, {7, &V::gamma}};
    case skGravel:
      return {{0, &V::gamma}, {1, &V::blows}, {2, &V::poisson}, {3, &V::modulus}, {4, &V::socketDiameter}};
    case skWeakRock:
      return {{0, &V::quRock}, {1, &V::interfaceCondition}, {2, &V::slump},  {3, &V::delta},
              {4, &V::socketDiameter}, {5, &V::modulus}, {6, &V::rqd}, {7, &V::gamma}};
    case skGravellySand:
    case skRollinsGravel: return {{0, &V::gamma}, {1, &V::blows}, {2, &V::coefficient}};
    case skSandCFA:
      return {{0, &V::gamma}, {2, &V::blows}, {3, &V::soilType}, {4, &V::qc}, {5, &V::coefficient}, {6, &V::phi}};
    case skClayCFA:
      return {{0, &V::gamma}, {2, &V::cu}, {3, &V::nc}, {4, &V::qc}, {5, &V::blows}, {6, &V::coefficient}};
    default: return {};
  }
}

int MethodColumn(int kind) {
  if (kind == skSand || kind == skClay) return 5;
  if (kind == skSandCFA || kind == skClayCFA) return 1;
  return -1;
}

float Cell(const TGridTable* t, int column, int row) {
  const TData* cell = t->GetData(column, row);
  return dynamic_cast<const TFloatColumn*>(t->GetColumn(column)) ? static_cast<float>(cell->Float())
                                                                : static_cast<float>(cell->Int());
}

ReadResult EngineRead(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ListInput input(std::move(lines));
  return readProject(input);
}

TEST_F(ProjectTest, TheEngineReadsWhatTheWriterWrites) {
  for (int units : {kEnglishUnits, kSIUnits}) {
    for (bool charts : {true, false}) {
      SCOPED_TRACE(std::to_string(units) + (charts ? " charts" : " lengths"));
      NewEveryKind(units, charts);
      const ReadResult r = EngineRead(SaveAs("engine.px9d"));
      const Problem& p = r.problem;
      const Controls& c = p.enteredControls;
      const TProgramData& d = *data;

      EXPECT_EQ(p.isSI(), units == kSIUnits);
      EXPECT_EQ(c.title, d.Title.toStdString());
      EXPECT_EQ(c.METHOD, d.METHOD);
      EXPECT_EQ(c.KCYCL, d.KCYCL);
      EXPECT_EQ(c.IMOD, d.IMOD);
      EXPECT_EQ(c.NLRFD, d.NLRFD);
      EXPECT_EQ(c.IPENT, d.IPENT);
      EXPECT_EQ(c.IChart, d.IChart);
      EXPECT_EQ(c.UseElevation, d.UseElevation);
      EXPECT_EQ(c.PrintTZCurves, d.PrintTZCurves);
      EXPECT_EQ(c.CFAPile, d.CFAPile);
      const std::pair<float, long double> reals[] = {
          {c.RCYCL, d.RCYCL},     {c.PINC, d.PINC},       {c.ValElevation, d.ValElevation}, {c.DSTART, d.DSTART},
          {c.DIALIM, d.DIALIM},   {c.RATIO, d.RATIO},     {c.BELANGL, d.BELANGL},           {c.TOPLENG, d.TOPLENG},
          {c.BS, d.BS},           {c.EPILE, d.EPILE},     {c.WTD, d.WTD},                   {c.PD, d.PD},
          {c.FST, d.FST},         {c.FSB, d.FSB},         {c.PDMIN, d.PDMIN},               {c.PDINCR, d.PDINCR}};
      for (const auto& [engine, model] : reals) EXPECT_FLOAT_EQ(engine, static_cast<float>(model));
      if (charts) {
        EXPECT_FLOAT_EQ(c.DIAMINCR, static_cast<float>(d.DIAMINCR));
        ASSERT_EQ(c.NPOINTPD, d.NPOINTPD);
        for (int i = 0; i < d.NPOINTPD; ++i) EXPECT_FLOAT_EQ(c.PDSETT[i], static_cast<float>(d.PDSETT[i]));
        ASSERT_EQ(p.enteredTzDepths.size(), 3u);
        EXPECT_FLOAT_EQ(p.enteredTzDepths[2], static_cast<float>(tables.TblTZDepth->GetData(0, 2)->Float()));
      }

      ASSERT_EQ(static_cast<int>(p.enteredLayers.size()), tables.LayerCount());
      const float noLimit = units == kSIUnits ? kNoLimitKpa : kNoLimitPsf;
      for (int i = 0; i < tables.LayerCount(); ++i) {
        const Layer& layer = p.enteredLayers[i];
        const int kind = tables.LayerKind(i);
        const TGridTable* sub = Sub(i);
        SCOPED_TRACE("layer " + std::to_string(i + 1) + " kind " + std::to_string(kind));
        EXPECT_EQ(layer.kind, kind);
        EXPECT_FLOAT_EQ(layer.bottom, static_cast<float>(tables.D->GetData(lcDepth, i)->Float()));
        if (MethodColumn(kind) >= 0) {
          EXPECT_EQ(layer.method, sub->GetData(MethodColumn(kind), 1)->Int());
        }
        for (int row : {0, 1}) {
          const LayerValues& v = layer.ends[row];
          for (const Mapping& m : EngineFields(kind, layer.method))
            EXPECT_FLOAT_EQ(v.*m.field, Cell(sub, m.column, row)) << "column " << m.column << " row " << row;
          const float maxSide = Cell(tables.D, lcMaxSide, i);
          const float maxBase = Cell(tables.D, lcMaxBase, i);
          EXPECT_FLOAT_EQ(v.maxSide, maxSide == 0 ? noLimit : maxSide);
          EXPECT_FLOAT_EQ(v.maxBase, maxBase == 0 ? noLimit : maxBase);
          EXPECT_FLOAT_EQ(v.lrfdSide, Cell(tables.D, lcLrfdSide, i));
          EXPECT_FLOAT_EQ(v.lrfdTip, Cell(tables.D, lcLrfdBase, i));
        }
      }

      // The unit system reaches the engine: SI lengths and unit weights are
      // converted once to its feet and pounds, English ones taken as they are.
      const float toFeet = units == kSIUnits ? si::kMetreToFt : 1.0f;
      const float toPcf = units == kSIUnits ? si::kKnPerM3ToPcf : 1.0f;
      EXPECT_FLOAT_EQ(p.controls.DSTART, static_cast<float>(d.DSTART) * toFeet);
      EXPECT_FLOAT_EQ(p.layers[3].bottom, static_cast<float>(tables.D->GetData(lcDepth, 3)->Float()) * toFeet);
      EXPECT_FLOAT_EQ(p.layers[3].ends[1].gamma, Cell(Sub(3), 0, 1) * toPcf);
    }
  }
}

}  // namespace
}  // namespace pylox::test
