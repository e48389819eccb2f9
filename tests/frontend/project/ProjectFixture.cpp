#include "tests/frontend/project/ProjectFixture.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

#include "frontend/components/ColumnTypes.h"

namespace pylox::test {

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

QString ProjectTest::WriteFile(const std::string& name, const std::string& text) const {
  return QString::fromStdString(dir.write(name, Crlf(text)));
}

std::string ProjectTest::SaveAs(const std::string& name) {
  data->FileName = Path(name);
  data->Save();
  return readFile(dir.file(name));
}

void ProjectTest::Open(const QString& path, int filter) {
  data.reset();
  data = TProgramData::CreateFromFile(tables, path, filter);
}

void ProjectTest::NewEveryKind(int units, bool charts) {
  data = TProgramData::Create(tables);
  data->ChangeUnitSystem(units);
  FillEveryKind(*data);
  if (!charts) {
    data->IChart = 0;
    data->IPENT = 1;
  }
}

long double ProjectTest::SubFloat(int layer, int column, int row) const {
  return Sub(layer)->GetData(column, row)->Float();
}

int ProjectTest::SubInt(int layer, int column, int row) const { return Sub(layer)->GetData(column, row)->Int(); }

namespace {

std::string Num(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.18Lg", v);
  return buffer;
}

void Cells(std::vector<std::string>& out, const std::string& name, const TGridTable* t) {
  for (int row = 0; row < t->RowCount(); ++row) {
    for (int col = 0; col < t->ColCount(); ++col) {
      const std::string at = name + "[" + std::to_string(row) + "," + std::to_string(col) + "]=";
      const TColumn* column = t->GetColumn(col);
      if (dynamic_cast<const TFloatColumn*>(column))
        out.push_back(at + Num(t->GetData(col, row)->Float()));
      else if (dynamic_cast<const TTableColumn*>(column)) {
        const TGridTable* sub = t->GetData(col, row)->Data();
        if (sub == nullptr)
          out.push_back(at + "none");
        else
          Cells(out, name + "." + std::to_string(row), sub);
      } else {
        out.push_back(at + std::to_string(t->GetData(col, row)->Int()));
      }
    }
  }
}

}  // namespace

std::vector<std::string> Snapshot(const TProgramData& d) {
  std::vector<std::string> s = {
      "fUnits=" + std::to_string(d.fUnits), "Title=" + d.Title.toStdString(),
      "PINC=" + Num(d.PINC), "PrintTZCurves=" + std::to_string(d.PrintTZCurves),
      "METHOD=" + std::to_string(d.METHOD), "KCYCL=" + std::to_string(d.KCYCL),
      "RCYCL=" + Num(d.RCYCL), "DSTART=" + Num(d.DSTART), "DIALIM=" + Num(d.DIALIM),
      "RATIO=" + Num(d.RATIO), "BELANGL=" + Num(d.BELANGL), "TOPLENG=" + Num(d.TOPLENG),
      "BS=" + Num(d.BS), "EPILE=" + Num(d.EPILE), "WTD=" + Num(d.WTD), "PD=" + Num(d.PD),
      "PDMIN=" + Num(d.PDMIN), "PDINCR=" + Num(d.PDINCR), "DIAMINCR=" + Num(d.DIAMINCR),
      "NPOINTPD=" + std::to_string(d.NPOINTPD), "FST=" + Num(d.FST), "FSB=" + Num(d.FSB),
      "LPD=" + Num(d.LPD), "ValElevation=" + Num(d.ValElevation),
      "UseElevation=" + std::to_string(d.UseElevation), "CFAPile=" + std::to_string(d.CFAPile),
      "IPENT=" + std::to_string(d.IPENT), "IChart=" + std::to_string(d.IChart),
      "IMOD=" + std::to_string(d.IMOD), "Yesnewversion=" + std::to_string(d.Yesnewversion),
      "NLRFD=" + std::to_string(d.NLRFD)};
  for (int i = 0; i < 10; ++i) s.push_back("PDSETT" + std::to_string(i) + "=" + Num(d.PDSETT[i]));
  Cells(s, "D", d.Tables().D);
  if (d.PrintTZCurves == 1) Cells(s, "TZ", d.Tables().TblTZDepth);
  return s;
}

::testing::AssertionResult SameSnapshot(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::string differences;
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)";
    const std::string y = i < b.size() ? b[i] : "(none)";
    if (x != y) differences += "\n  " + x + "  vs  " + y;
  }
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "snapshots differ:" << differences;
}

void FillEveryKind(TProgramData& d) {
  d.Title = QStringLiteral("Every kind and method");
  d.METHOD = 2;
  d.KCYCL = 2;
  d.RCYCL = 0.75L;
  d.PINC = 0.5L;
  d.IMOD = 0;
  d.NLRFD = 1;
  d.IChart = 1;
  d.UseElevation = 1;
  d.ValElevation = 101.25L;
  d.PrintTZCurves = 1;
  d.DSTART = 2.5L;
  d.DIALIM = 4.5L;
  d.RATIO = 2.25L;
  d.BELANGL = 30;
  d.TOPLENG = 3.5L;
  d.BS = 1.25L;
  d.EPILE = 3600000;
  d.WTD = 12.5L;
  d.PD = 65.5L;
  d.FST = 2.25L;
  d.FSB = 2.75L;
  d.PDMIN = 20.5L;
  d.PDINCR = 2.5L;
  d.DIAMINCR = 0.75L;
  d.NPOINTPD = 4;
  // The slots beyond NPOINTPD are not in the file: a reader gives them the
  // defaults.
  d.InitPDSET();
  const long double settlements[] = {0.125L, 0.375L, 0.625L, 1.5L};
  std::copy(std::begin(settlements), std::end(settlements), d.PDSETT.begin());

  struct LayerSpec {
    int kind;
    int method;  // 0: the kind has none
  };
  const std::vector<LayerSpec> layers = {{skSand, 1},     {skSand, 2},      {skSand, 3},        {skClay, 1},
                                         {skClay, 2},     {skShale, 0},     {skStrongRock, 0},  {skGravel, 0},
                                         {skWeakRock, 0}, {skStrongRockBoth, 0}, {skGravellySand, 0},
                                         {skRollinsGravel, 0}, {skSandCFA, 1}, {skSandCFA, 2}, {skSandCFA, 3},
                                         {skClayCFA, 1},  {skClayCFA, 3}};
  TProjectTables& t = d.Tables();
  t.D->SetRowCount(static_cast<int>(layers.size()));
  for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
    const LayerSpec& spec = layers[i];
    t.SetLayerKind(i, spec.kind);
    t.D->GetData(lcDepth, i)->SetFloat(5.5L * (i + 1));
    t.D->GetData(lcMaxSide, i)->SetFloat(i % 3 == 0 ? 0 : 1000.5L + i);
    t.D->GetData(lcMaxBase, i)->SetFloat(i % 4 == 0 ? 0 : 20000.25L + i);
    t.D->GetData(lcLrfdSide, i)->SetFloat(0.25L + 0.015625L * i);
    t.D->GetData(lcLrfdBase, i)->SetFloat(0.75L - 0.015625L * i);
    TGridTable* sub = t.LayerParams(i);
    for (int col = 0; col < sub->ColCount(); ++col) {
      for (int row : {kTopRow, kBottomRow}) {
        if (col == parameterColumn(spec.kind, Parameter::SocketDiameter))  // a diameter: at most 30
          sub->GetData(col, row)->SetFloat(1.0L + 0.0625L * i + 0.5L * row);
        else if (dynamic_cast<TFloatColumn*>(sub->GetColumn(col)))
          sub->GetData(col, row)->SetFloat(10.0L * (i + 1) + col + 0.5L * row + 0.125L);
        else  // codes and blow counts: 1 or 2 is valid for every one of them
          sub->GetData(col, row)->SetInt((i + col + row) % 2 + 1);
      }
    }
    switch (spec.kind) {
      case skSand: {
        sub->GetData(5, kTopRow)->SetInt(spec.method);
        sub->GetData(5, kBottomRow)->SetInt(spec.method);
        // Only the coefficient of the layer's method is in the file.
        const long double defaults[] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
        std::vector<int> unused = spec.method == 1 ? std::vector<int>{4, 7, 8}
                                  : spec.method == 2 ? std::vector<int>{3, 7, 8}
                                                     : std::vector<int>{3, 4};
        for (int col : unused)
          for (int row : {kTopRow, kBottomRow}) sub->GetData(col, row)->SetFloat(defaults[col]);
        break;
      }
      case skClay:
        sub->GetData(5, kTopRow)->SetInt(spec.method);
        sub->GetData(5, kBottomRow)->SetInt(spec.method);
        break;
      case skShale:  // blow counts of shale are not kept
        sub->GetData(2, kTopRow)->SetInt(0);
        sub->GetData(2, kBottomRow)->SetInt(0);
        break;
      case skSandCFA:
      case skClayCFA:
        sub->GetData(1, kTopRow)->SetInt(spec.method);
        sub->GetData(1, kBottomRow)->SetInt(spec.method);
        break;
      default:
        break;
    }
  }
  t.TblTZDepth->SetRowCount(3);
  for (int i = 0; i < 3; ++i) t.TblTZDepth->GetData(0, i)->SetFloat(7.5L * (i + 1));
}

}  // namespace pylox::test
