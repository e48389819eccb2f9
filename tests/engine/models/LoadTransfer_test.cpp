// Load transfer of a shaft whose base rests in soil: t-z and q-w curves, the
// assumed tip movements, the segment solution, and what one analysis call
// writes to the report, the listings and the plot scratch files.
#include "engine/LoadTransferOutput.h"
#include "engine/models/LoadTransfer.h"

#include <gtest/gtest.h>

#include "tests/support/EngineRunFolder.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sstream>
#include <utility>
#include <vector>

#include "tests/engine/models/ModelTesting.h"

namespace pylox {
namespace {

namespace fs = std::filesystem;
using models::testing::countLines;
using models::testing::expectNear;

// A 40 ft shaft of 3 ft in sand over clay: sand rows 1 to 20 ft with f rising
// 0.1 tsf per 10 ft, clay rows 21 to 40 ft at 0.5 tsf; the clay layer is
// marched down to 46 ft, below the tip.
LoadTransferInput sandOverClay() {
  LoadTransferInput in;
  in.D = 3.0f;
  in.Db = 3.0f;
  in.L = 40.0f;
  in.Ec = 3.6e6f * 144.0f / 2000.0f;  // 3.6e6 psi in tsf
  in.QB = 50.0f;
  for (int t = 1; t <= 40; ++t) in.rows.push_back({static_cast<float>(t), t <= 20 ? 0.01f * t : 0.5f});
  in.layers.push_back({kSand, 1.0f, 20.0f, 0.01f, 0.2f, 5.0f, 12.0f});
  in.layers.push_back({kClay, 21.0f, 46.0f, 0.5f, 0.5f, 9.0f, 9.0f});
  return in;
}

// A shaft whose side is one uniform layer of `kind` with tmax = f (tsf).
LoadTransferInput uniform(int kind, float f, float Ec) {
  LoadTransferInput in = sandOverClay();
  in.Ec = Ec;
  for (DepthRow& r : in.rows) r.unitSide = f;
  in.layers = {{kind, 1.0f, 46.0f, f, f, 5.0f, 5.0f}};
  return in;
}

std::string gap(int n) { return std::string(static_cast<size_t>(n), ' '); }

ShaftModel modelOf(const LoadTransferInput& in, CurveSet set = kTrendCurve) {
  ShaftModel s;
  s.diameter = in.D * 12.0f;
  s.length = in.L * 12.0f;
  s.topLength = in.topLength * 12.0f;
  if (in.sideEnd > 0.0f) s.sideEnd = in.sideEnd * 12.0f;
  s.segments = static_cast<int>(in.rows.size());
  s.stiffness = axialStiffness(s.length, in.Lb * 12.0f, in.Ec * 2000.0f / 144.0f, s.diameter, in.Db * 12.0f);
  s.tz = buildTzCurves(in.layers, in.rows, set, s.diameter).curves;
  s.qw = normalizedQwCurve(in.layers.back().kind, set, s.diameter, in.QB * 2000.0f);
  return s;
}

TEST(TzCurves, FiveCurvesPerLayerAtTheirDepths) {
  const std::vector<float> d = tzCurveDepths(sandOverClay().layers);
  ASSERT_EQ(d.size(), 10u);
  // Sand, first slice 12 in, last 240 in: T, (T+M)/2, M, (M+B-0.01)/2, B-0.01.
  const float sand[] = {12.0f, 69.0f, 126.0f, 182.995f, 239.99f};
  for (int k = 0; k < 5; ++k) expectNear(d[k], sand[k]);
  // Clay from 252 in: its first curve one foot and 0.01 in into the layer.
  expectNear(d[5], 252.0f + 12.01f);
  expectNear(d[9], 552.0f - 0.01f);
}

TEST(TzCurves, LayerOfOneSliceKeepsItsFirstCurveAtTheSlice) {
  // A one-foot layer at the bottom: one foot below its slice lies outside
  // the profile, which would fail the range check.
  const std::vector<TzLayerRecord> layers{{kSand, 1.0f, 20.0f, 0.1f, 0.2f, 0, 0}, {kClay, 21.0f, 21.0f, 0.5f, 0.5f, 0, 0}};
  const std::vector<float> d = tzCurveDepths(layers);
  EXPECT_FLOAT_EQ(d[5], 252.0f);
  EXPECT_NEAR(d[9], 252.09f, 1e-3f);  // a one-slice layer spreads its curves over 0.1 in
  EXPECT_TRUE(buildTzCurves(layers, {{1.0f, 0.1f}, {21.0f, 0.5f}}, kTrendCurve, 36.0f).inRange);
}

TEST(TzCurves, SandTrendPointsScaleWithDiameterAndTmax) {
  const TzCurve c = normalizedTzCurve(kSand, kTrendCurve, 36.0f, 10.0f);
  EXPECT_EQ(c.z[0], 0.0f);
  EXPECT_EQ(c.t[0], 0.0f);
  expectNear(c.z[1], 0.036f);
  expectNear(c.t[1], 3.35f);
  expectNear(c.z[9], 3.6f);
  expectNear(c.t[9], 9.5f);
  // Every relationship starts at the origin, rises, and keeps near tmax.
  for (int kind : {kSand, kClay, kGravellySand, kStrongRockSideAndBase, kCfaClay})
    for (CurveSet set : {kTrendCurve, kUpperBoundCurve, kLowerBoundCurve}) {
      const TzCurve k = normalizedTzCurve(kind, set, 36.0f, 1.0f);
      for (int p = 1; p < kTzPoints; ++p) EXPECT_GT(k.z[p], k.z[p - 1]);
      for (int p = 1; p < kTzPoints; ++p) EXPECT_TRUE(k.t[p] > 0.05f && k.t[p] <= 1.02f);
    }
}

TEST(TzCurves, TmaxFromDepthRowsExceptTheDeepestCurve) {
  const LoadTransferInput in = sandOverClay();
  const TzCurveSet s = buildTzCurves(in.layers, in.rows, kTrendCurve, 36.0f);
  ASSERT_TRUE(s.inRange);
  const float psi = 2000.0f / 144.0f;
  // Curve 2 at 69 in lies between the rows at 60 and 72 in (0.05, 0.06 tsf).
  expectNear(s.curves[1].tmax, (0.05f + 0.01f * 9.0f / 12.0f) * psi);
  // The deepest curve (551.99 in) takes the layer-end value, 0.5 tsf.
  expectNear(s.curves[9].tmax, 0.5f * psi);
  EXPECT_EQ(s.curves[5].kind, kClay);
  EXPECT_EQ(s.curves[5].number, 6);
}

TEST(TzCurves, LayerEndLookupRange) {
  DepthProfile p{{12.0f, 240.0f, 252.0f, 252.0f}, {1.0f, 2.0f, 5.0f, 7.0f}};
  float v = 0.0f;
  ASSERT_TRUE(layerEndLookup(p, 126.0f, v));
  expectNear(v, 1.5f);
  ASSERT_TRUE(layerEndLookup(p, 6.0f, v));  // above the first slice: its value
  expectNear(v, 1.0f);
  // Two points at the same depth: the mean of their values just below them.
  ASSERT_TRUE(layerEndLookup(p, 252.05f, v));
  expectNear(v, 6.0f);
  EXPECT_FALSE(layerEndLookup(p, 252.1f, v));
  EXPECT_EQ(v, 0.0f);
}

TEST(TzCurves, ExtraCurvesTakeTheKindOfTheirLayer) {
  const LoadTransferInput in = sandOverClay();
  const TzCurveSet s = buildExtraTzCurves(in.layers, {0.5f, 10.0f, 20.5f, 30.0f, 46.0f}, kTrendCurve, 36.0f);
  ASSERT_TRUE(s.inRange);
  const int kinds[] = {kSand, kSand, kClay, kClay, kClay};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.curves[k].kind, kinds[k]);
  expectNear(s.curves[2].tmax, (0.2f + 0.3f * 6.0f / 12.0f) * 2000.0f / 144.0f);
  EXPECT_FALSE(buildExtraTzCurves(in.layers, {47.0f}, kTrendCurve, 36.0f).inRange);
}

TEST(QwCurves, EndsAtTenPercentOfTheDiameter) {
  const float QB = 100000.0f;
  const QwCurve clay = normalizedQwCurve(kClay, kTrendCurve, 36.0f, QB);
  const QwCurve sand = normalizedQwCurve(kSand, kTrendCurve, 36.0f, QB);
  expectNear(clay.w[9], 3.6f);
  expectNear(clay.q[9], 0.991f * QB);
  expectNear(sand.q[9], 1.46f * QB);
  EXPECT_EQ(normalizedQwCurve(kCfaClay, kUpperBoundCurve, 36.0f, QB).q[9], 1.61f * QB);
  EXPECT_EQ(normalizedQwCurve(kWeakRock, kLowerBoundCurve, 36.0f, QB).q[9], 0.99f * QB);
  EXPECT_EQ(baseLoadAt(sand, 100.0f), sand.q[9]);  // beyond the curve: its last load
  expectNear(baseLoadAt(sand, 0.09f), 0.175f * QB * 0.5f);
}

TEST(TipMovements, LastThreeFollowTheDiameter) {
  struct Case {
    float D;
    float w13, w14, w15;
  };
  for (const Case& c : {Case{36.0f, 0.625f, 0.9f, 1.8f}, Case{72.0f, 0.72f, 1.8f, 3.6f},
                        Case{12.0f, 0.625f, 0.78125f, 0.9765625f}}) {
    const auto w = assumedTipMovements(c.D);
    expectNear(w[12], c.w13);
    expectNear(w[13], c.w14);
    expectNear(w[14], c.w15);
  }
  const auto w = assumedTipMovements(36.0f);
  EXPECT_EQ(w[0], 0.00001f);
  EXPECT_EQ(w[11], 0.5f);
}

TEST(TipMovements, ForADesignSettlement) {
  std::array<float, kSettlementPoints> top{}, tip{};
  for (int k = 0; k < kSettlementPoints; ++k) {
    top[k] = 0.1f * static_cast<float>(k + 1);
    tip[k] = 0.05f * static_cast<float>(k + 1);
  }
  top[5] = top[4];  // two equal top movements: the mean of their tip movements
  EXPECT_EQ(tipMovementForSettlement(top, tip, 0.05f), 0.0f);
  expectNear(tipMovementForSettlement(top, tip, 0.25f), 0.125f);
  expectNear(tipMovementForSettlement(top, tip, top[4]), 0.5f * (tip[3] + tip[4]) + 0.5f * (tip[4] - tip[3]));
  expectNear(tipMovementForSettlement(top, tip, 2.0f), 1.0f);  // straight line through points 14 and 15
}

TEST(SegmentSolution, FortyRowsGiveFortySegmentsOfOneFoot) {
  const ShaftModel s = modelOf(sandOverClay());
  std::vector<SegmentState> trace;
  const TipSolution r = solveTipMovement(s, 0.1f, &trace);
  ASSERT_EQ(trace.size(), 40u);
  EXPECT_FLOAT_EQ(trace[0].midDepth, 474.0f);
  EXPECT_FLOAT_EQ(trace[0].bottomDepth, 480.0f);
  EXPECT_FLOAT_EQ(trace[39].midDepth, 6.0f);
  EXPECT_NEAR(trace[39].topDepth, 0.0f, 1e-4f);
  // Loads grow up the shaft by each segment's transfer, movements by its shortening.
  EXPECT_EQ(trace[0].bottomLoad, r.tipLoad);
  for (size_t i = 1; i < trace.size(); ++i) {
    EXPECT_EQ(trace[i].bottomLoad, trace[i - 1].topLoad);
    EXPECT_GT(trace[i].topMovement, trace[i].bottomMovement);
  }
  EXPECT_EQ(r.topLoad, trace.back().topLoad);
  EXPECT_EQ(r.cappedSegments, 0);
}

TEST(SegmentSolution, RigidShaftMobilisesTheWholeSide) {
  // With a very stiff shaft every segment moves as the tip: the top load is
  // the base load plus s·tmax over the shaft's side area.
  const float tmaxTsf = 0.72f;  // 10 psi
  const ShaftModel s = modelOf(uniform(kSand, tmaxTsf, 1.0e12f));
  const float wt = 1.8f;  // r = 0.05: s = 0.96 + (0.05 - 0.016) / 0.084 · (0.95 - 0.96)
  const float ratio = 0.96f - 0.01f * (0.05f - 0.016f) / 0.084f;
  const TipSolution r = solveTipMovement(s, wt, nullptr);
  const float side = ratio * 10.0f * 3.1416f * 36.0f * 480.0f;
  expectNear(r.topLoad - r.tipLoad, side, 1e-3f);
  expectNear(r.topMovement, wt, 1e-4f);
  expectNear(r.tipLoad, 1.015f * 100000.0f, 1e-4f);  // q-w at 5 % of 36 in, QB = 50 tons
}

// The capacity counts no side resistance above TOPLENG nor below the end of
// the side (the bottom portion and a bell); nor does the load transfer.
TEST(SegmentSolution, NoTransferWithinTheTopOrBottomPortion) {
  struct Case {
    float topLength, sideEnd;  // ft; a side end of 0 reaches the tip
  };
  for (const Case& c : {Case{10.0f, 0.0f}, Case{0.0f, 30.0f}, Case{5.0f, 36.0f}}) {
    SCOPED_TRACE(::testing::Message() << "top " << c.topLength << " ft, side end " << c.sideEnd << " ft");
    LoadTransferInput in = sandOverClay();
    in.topLength = c.topLength;
    in.sideEnd = c.sideEnd;
    const ShaftModel s = modelOf(in);
    std::vector<SegmentState> trace;
    solveTipMovement(s, 0.5f, &trace);
    const float end = c.sideEnd > 0.0f ? c.sideEnd * 12.0f : in.L * 12.0f;
    for (const SegmentState& g : trace) {
      if (g.midDepth < c.topLength * 12.0f || g.midDepth > end) {
        EXPECT_EQ(g.transfer, 0.0f) << g.midDepth << " in";
        EXPECT_EQ(g.topLoad, g.bottomLoad);
      } else {
        EXPECT_GT(g.transfer, 0.0f) << g.midDepth << " in";
      }
    }
  }
}

TEST(SegmentSolution, TransferBetweenCurvesIsLinearInDepth) {
  ShaftModel s = modelOf(sandOverClay());
  const TzCurve& a = s.tz[0];
  const TzCurve& b = s.tz[1];
  const float x = 0.25f * a.depth + 0.75f * b.depth;
  const float z = 0.1f;
  expectNear(unitTransfer(s, x, z), 0.25f * transferOnCurve(a, z) + 0.75f * transferOnCurve(b, z));
  EXPECT_EQ(unitTransfer(s, 1.0f, z), transferOnCurve(a, z));       // above the first curve
  EXPECT_EQ(unitTransfer(s, 600.0f, z), transferOnCurve(s.tz.back(), z));  // below the deepest
}

TEST(SegmentSolution, EverySegmentTakesTheTransferAtItsOwnDepth) {
  // A shaft model finds each segment's curve once for all its solutions (a
  // model built by hand finds them in each solution); either way every
  // accepted transfer is unitTransfer at the segment's mid-depth and
  // movement, also with curves out of depth order, as a layer thinner than
  // a foot gives them, and for segments above the first curve.
  const LoadTransferInput in = sandOverClay();
  for (const bool outOfOrder : {false, true}) {
    SCOPED_TRACE(outOfOrder ? "curves out of depth order" : "curves in depth order");
    ShaftModel byHand = modelOf(in);
    ASSERT_GE(byHand.tz.size(), 4u);
    if (outOfOrder) std::swap(byHand.tz[1].depth, byHand.tz[3].depth);
    const ShaftModel built = shaftModel(in, byHand.tz, byHand.qw);
    ASSERT_EQ(built.segmentCurve.size(), static_cast<size_t>(built.segments));
    for (const float wt : {1.0e-5f, 0.1f, 1.8f}) {
      for (const ShaftModel* s : {&built, static_cast<const ShaftModel*>(&byHand)}) {
        std::vector<SegmentState> trace;
        solveTipMovement(*s, wt, &trace);
        ASSERT_EQ(trace.size(), static_cast<size_t>(s->segments));
        for (const SegmentState& g : trace)
          ASSERT_EQ(g.transfer, unitTransfer(*s, g.midDepth, g.midMovement)) << "segment at " << g.midDepth << " in";
      }
    }
  }
}

// A shaft of one segment so soft that each pass raises the mid-segment
// movement by 1.02 times the last change (the gain π·D·h²/(8·AE) times the
// slope of the t-z curve's first branch, 0.51·tmax over 0.001·D): the
// movement creeps up the first branch for over 200 passes.
constexpr float kCreepGain = 1.02f;
float creepingStiffness(float tmaxPsi) {
  const float slope = 0.51f * tmaxPsi / 0.036f;  // psi per in
  return 3.1416f * 36.0f * 144.0f / 8.0f * slope / kCreepGain;
}

TEST(SegmentSolution, IterationStopsAtItsCap) {
  ShaftModel s;
  s.diameter = 36.0f;
  s.length = 12.0f;
  s.segments = 1;
  s.tz = {normalizedTzCurve(kClay, kTrendCurve, 36.0f, 10.0f)};
  s.tz[0].depth = 6.0f;
  const float AE = creepingStiffness(10.0f);
  s.stiffness = DepthProfile{{0.0f, 12.0f}, {AE, AE}};
  std::vector<SegmentState> trace;
  const TipSolution r = solveTipMovement(s, 1.0e-5f, &trace);
  EXPECT_EQ(r.cappedSegments, 1);
  ASSERT_EQ(trace.size(), 1u);
  // Accepted with the values of the last pass, still on the first branch.
  EXPECT_LT(trace[0].midMovement, 0.036f);
  EXPECT_EQ(r.topLoad, trace[0].topLoad);
  // A stiffer shaft converges.
  s.stiffness = DepthProfile{{0.0f, 12.0f}, {10.0f * AE, 10.0f * AE}};
  EXPECT_EQ(solveTipMovement(s, 1.0e-5f, nullptr).cappedSegments, 0);
}

TEST(LoadTransferInput, SideLayersOfTheMarchedCase) {
  // A straight 3 ft shaft with a 1 ft bottom portion, 12 ft long: sand
  // slices 1 to 5 ft, clay slices 6 to 16 ft; the side ends at 11 ft.
  CaseAnalysis c;
  c.shaft.D = c.shaft.Db = 3.0f;
  c.shaft.BSr = 1.0f;
  c.length = 12.0f;
  c.bottomLength = 1.0f;
  c.QB = 40.0f;
  c.diameterIndex = 2;
  c.lengthIndex = 1;
  for (int z = 1; z <= 16; ++z) {
    SliceRecord s;
    s.z = static_cast<float>(z);
    s.tip = z + 1;
    s.layer = z <= 5 ? 0 : 1;
    s.kind = z <= 5 ? kSand : kClay;
    s.unitSide = 0.1f * static_cast<float>(z);
    s.baseForce = 7.0f;
    s.baseArea = 7.0f;
    c.slices.push_back(s);
  }
  c.layers = {{0, kSand, 0, 4}, {1, kClay, 5, 15}};
  c.sideLayers = {{0, kSand, 0, 4}, {1, kClay, 5, 9}};
  for (int t = 2; t <= 12; ++t) {
    CaseRow r;
    r.t = t;
    r.unitSide = 0.1f * static_cast<float>(t - 1);
    c.rows.push_back(r);
  }
  Problem p;
  p.controls.EPILE = 1000.0f;
  p.controls.TOPLENG = 1.0f;
  const LoadTransferInput in = loadTransferInput(c, p);
  ASSERT_EQ(in.layers.size(), 2u);
  EXPECT_EQ(in.layers[1].kind, kClay);
  EXPECT_EQ(in.layers[1].firstSliceDepth, 6.0f);
  EXPECT_EQ(in.layers[1].lastSliceDepth, 10.0f);
  EXPECT_FLOAT_EQ(in.layers[1].sideLast, 1.0f);
  EXPECT_FLOAT_EQ(in.layers[1].baseLast, 1.0f);
  EXPECT_EQ(in.marchedDepth, 16.0f);
  EXPECT_EQ(in.rows.size(), 11u);
  // Each row's unit side resistance stands at the depth of its slice, and
  // the side ends above the bottom portion, which transfers no load.
  EXPECT_EQ(in.rows.front().depth, 1.0f);
  EXPECT_EQ(in.sideEnd, 11.0f);
  EXPECT_EQ(in.Ec, 1000.0f);
  EXPECT_EQ(in.topLength, 1.0f);
  EXPECT_FALSE(in.firstCase());
  // The tip at 12 ft lies 24 in below the last side slice but within the march.
  EXPECT_TRUE(tipWithinProfile(in, 144.0f));
  EXPECT_FALSE(tipWithinProfile(in, 16.0f * 12.0f + 0.1f));
}

// ---------------------------------------------------------------------------
// One analysis call and its files.

class LoadTransferRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = pylox::test::makeTempDir("pylox-lt");
    const char* ext[] = {"px9d", "px9o", "px9p", "px9r", "px9z", "px9w", "px9t",
                         "px9q", "px9l", "px9c", "px9k", "px9m", "px9n"};
    for (int r = 0; r < kFileRoleCount; ++r) run.names.paths[r] = (dir_ / (std::string("p.") + ext[r])).string();
    for (auto [file, role] : {std::pair{&run.report, kReportFile}, {&run.notes, kNotesFile},
                              {&run.tzListing, kTzListingFile}, {&run.qwScratch, kQwScratchFile},
                              {&run.tzPlot, kTzPlotFile}, {&run.qwPlot, kQwPlotFile},
                              {&run.loadPlot, kLoadPlotFile}, {&run.designChart, kDesignChartFile},
                              {&run.detailed, kDetailedFile}, {&run.extraPlot, kExtraPlotFile}})
      file->create(run.names.paths[role]);
    run.problem.controls.TOPLENG = 0.0f;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> lines(FileRole role) {
    writeDetailedListing(run);
    for (TextFile* f : {&run.report, &run.notes, &run.tzListing, &run.qwScratch, &run.tzPlot, &run.qwPlot,
                        &run.loadPlot, &run.designChart, &run.detailed, &run.extraPlot})
      f->flush();
    std::ifstream in(run.names.paths[role]);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  int contains(FileRole role, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines(role)) n += l.find(text) != std::string::npos;
    return n;
  }

  EngineRun run;
  LoadTransferRunState state;
  SettlementCurves curves;
  DesignChartTable chart;
  fs::path dir_;
};

TEST_F(LoadTransferRun, ThreeCurveSetsWriteReportListingsAndPlotRecords) {
  const LoadTransferInput in = sandOverClay();
  for (CurveSet set : {kTrendCurve, kUpperBoundCurve, kLowerBoundCurve})
    runLoadTransfer(run, state, in, set, curves, chart);
  EXPECT_EQ(run.status, kStatusOk);
  EXPECT_EQ(curves.selector, kThreeCurves);

  // Report: three titled tables of 15 rows in the order trend, upper, lower.
  const std::vector<std::string> report = lines(kReportFile);
  std::vector<std::string> titles;
  for (const std::string& l : report)
    if (l.rfind("        RESULT FROM", 0) == 0) titles.push_back(l.substr(8));
  EXPECT_EQ(titles, (std::vector<std::string>{"RESULT FROM TREND (AVERAGED) LINE", "RESULT FROM UPPER-BOUND LINE",
                                              "RESULT FROM LOWER-BOUND LINE"}));
  EXPECT_EQ(countLines(report, gap(11) + "TON" + gap(13) + "IN." + gap(14) + "TON" + gap(12) + "IN."), 3);

  // Each curve set: loads and movements grow with the tip movement, the top
  // moves more than the tip, and the upper bound carries the most.
  for (const auto& set : curves.curves)
    for (int k = 1; k < kSettlementPoints; ++k) {
      EXPECT_GT(set[k].topSettlement, set[k - 1].topSettlement);
      EXPECT_GT(set[k].topSettlement, set[k].settlement2);
      EXPECT_GT(set[k].topLoad, set[k].load2);
    }
  EXPECT_GT(curves.curves[1][14].topLoad, curves.curves[0][14].topLoad);
  EXPECT_GT(curves.curves[0][14].topLoad, curves.curves[2][14].topLoad);
  EXPECT_FLOAT_EQ(curves.curves[0][0].settlement2, 0.00001f);

  // First case: the t-z curves in the plot scratch file (after the driver's
  // count, ten curves of a header and ten points), one q-w curve and its
  // count, and the load distribution of the trend set, 40 segments for each
  // of 15 movements.
  const std::vector<std::string> tz = lines(kTzPlotFile);
  ASSERT_EQ(tz.size(), 10u * 11u);
  EXPECT_EQ(tz[0], "    1   10      1.00");
  EXPECT_EQ(tz[11], "    2   10      5.75");
  EXPECT_EQ(lines(kQwPlotFile).size(), 11u);
  EXPECT_EQ(lines(kQwPlotFile)[0], "    1      3.00   10");
  EXPECT_EQ(lines(kExtraPlotFile), std::vector<std::string>{"1"});
  EXPECT_EQ(lines(kLoadPlotFile).size(), 15u * 40u);
  // Curve data listing: three t-z tables in feet; q-w listing: three tables.
  EXPECT_EQ(contains(kTzListingFile, "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT"), 3);
  EXPECT_EQ(contains(kTzListingFile, "POINTS" + gap(8) + "FT." + gap(14) + "PSI" + gap(13) + "IN."), 3);
  EXPECT_EQ(contains(kQwScratchFile, "TIP   LOAD        TIP MOVEMENT"), 3);
  // Detailed listing: the last call only, one block per tip movement.
  EXPECT_EQ(countLines(lines(kDetailedFile), "1"), 15);
  EXPECT_EQ(contains(kDetailedFile, "RESULT"), 0);
}

TEST_F(LoadTransferRun, LaterDiametersAddOnlyTheirQwCurves) {
  LoadTransferInput in = sandOverClay();
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  in.diameterIndex = 2;
  in.D = in.Db = 3.5f;
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  in.diameterIndex = 1;
  in.lengthIndex = 2;
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  EXPECT_EQ(lines(kTzPlotFile).size(), 110u);
  EXPECT_EQ(lines(kQwPlotFile).size(), 22u);
  EXPECT_EQ(lines(kQwPlotFile)[11], "    2      3.50   10");
  EXPECT_EQ(lines(kExtraPlotFile), std::vector<std::string>{"2"});
  EXPECT_EQ(lines(kLoadPlotFile).size(), 600u);
  EXPECT_EQ(contains(kQwScratchFile, "VARIATION DIAMETER       =         2"), 1);
  // The curve data listing: the t-z table of the first case only; the q-w
  // listing: the two diameters of the first length only.
  EXPECT_EQ(contains(kTzListingFile, "T-Z CURVE   NO. OF"), 1);
  EXPECT_EQ(contains(kQwScratchFile, "VARIATION DIAMETER"), 2);
  // The detailed listing of the last call (second length): its q-w points
  // without their heading.
  EXPECT_EQ(contains(kDetailedFile, "TIP   LOAD        TIP MOVEMENT"), 0);
  EXPECT_EQ(contains(kDetailedFile, "T-Z CURVE   NO. OF"), 1);
}

TEST_F(LoadTransferRun, NoPlotRecordsWhenTheFirstCaseWroteNone) {
  // The first case of the run had its base in rock: a later soil case writes
  // no q-w curve, so the plot file never announces a section it lacks.
  LoadTransferInput in = sandOverClay();
  in.diameterIndex = 2;
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  EXPECT_TRUE(lines(kQwPlotFile).empty());
  EXPECT_TRUE(lines(kExtraPlotFile).empty());
  EXPECT_TRUE(lines(kTzPlotFile).empty());
}

TEST_F(LoadTransferRun, DesignSettlementsGiveTheChartLoads) {
  run.problem.controls.IChart = 1;
  run.problem.controls.NPOINTPD = 3;
  run.problem.controls.PDSETT = {0.0f, 0.25f, 100.0f};
  chart.reset(3, 2, 1);
  const LoadTransferInput in = sandOverClay();
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  runLoadTransfer(run, state, in, kUpperBoundCurve, curves, chart);  // trend only
  EXPECT_EQ(contains(kReportFile, "RESULT FOR DEFINED SETTLEMENTS"), 1);
  EXPECT_EQ(chart.load(0, 0, 0), 0.0f);  // below the first top movement: no tip movement, no load
  // 0.25 in lies inside the trend curve: its load lies between its neighbours.
  const auto& trend = curves.curves[0];
  int k = 1;
  while (trend[k].topSettlement < 0.25f) ++k;
  EXPECT_GT(chart.load(1, 0, 0), trend[k - 1].topLoad * 2000.0f);
  EXPECT_LT(chart.load(1, 0, 0), trend[k].topLoad * 2000.0f);
  EXPECT_GT(chart.load(2, 0, 0), trend[14].topLoad * 2000.0f * 0.99f);  // extrapolated
  const std::vector<std::string> c = lines(kDesignChartFile);
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].substr(0, 7), "1 36 0 ");
  EXPECT_EQ(c[6], "3 1 1 480");
}

TEST_F(LoadTransferRun, SiUnitsInReportAndListings) {
  run.problem.controls.units = UnitSystem::SI;
  runLoadTransfer(run, state, sandOverClay(), kTrendCurve, curves, chart);
  EXPECT_EQ(contains(kReportFile, gap(11) + "KN." + gap(13) + " M." + gap(14) + "KN." + gap(12) + " M."), 1);
  // 50 tons of base resistance at 0.5 in of tip movement, in kN; movements in metres.
  const SettlementPoint& p = curves.curves[0][11];
  expectNear(p.settlement2, 0.5f / 39.37f);
  expectNear(p.load2, baseLoadAt(modelOf(sandOverClay()).qw, 0.5f) * 4.448f / 1000.0f);
  EXPECT_EQ(contains(kTzListingFile, "POINTS" + gap(8) + " M." + gap(14) + "KPA" + gap(13) + " M."), 1);
}

TEST_F(LoadTransferRun, CurveBeyondTheProfileStopsWithStatusTwo) {
  LoadTransferInput in = sandOverClay();
  in.layers.front().lastSliceDepth = 50.0f;  // sand records reaching below the deepest (46 ft)
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  EXPECT_EQ(run.status, kStatusStrengthCurve);
  EXPECT_EQ(contains(kReportFile, gap(29) + "**** WARNING ****"), 1);
  EXPECT_EQ(contains(kReportFile, "     THE VALUE OF X = 0.600E+03 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE 1"),
            1);
  EXPECT_TRUE(lines(kTzPlotFile).empty());
  // A second call after the failure writes nothing.
  const size_t reportLines = lines(kReportFile).size();
  runLoadTransfer(run, state, sandOverClay(), kUpperBoundCurve, curves, chart);
  EXPECT_EQ(lines(kReportFile).size(), reportLines);
}

TEST_F(LoadTransferRun, ClayTipBeyondTheProfileStopsWithStatusFour) {
  LoadTransferInput in = sandOverClay();
  in.layers.back().lastSliceDepth = 39.0f;  // clay records end 12 in above the 480 in tip
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  EXPECT_EQ(run.status, kStatusStrengthCurve2);
  const std::string text = "     THE VALUE OF X = 0.48E+03 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE";
  EXPECT_EQ(contains(kReportFile, text), 1);
  EXPECT_EQ(contains(kNotesFile, text), 1);
  EXPECT_TRUE(lines(kQwPlotFile).empty());
  // A sand base is not checked; a base the capacity computation marched
  // beyond is within the profile.
  for (auto [kind, marched] : {std::pair{kSand, 0.0f}, {kClay, 46.0f}}) {
    run.status = kStatusOk;
    in.layers.back().kind = kind;
    in.marchedDepth = marched;
    runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
    EXPECT_EQ(run.status, kStatusOk);
  }
}

TEST_F(LoadTransferRun, ExtraCurvesGoToTheReportAndThePlotFile) {
  run.problem.extraTzDepths = {10.0f, 30.0f};
  const LoadTransferInput in = sandOverClay();
  runExtraTzCurves(run, in, kTrendCurve);
  runExtraTzCurves(run, in, kUpperBoundCurve);
  const std::vector<std::string> tz = lines(kTzPlotFile);
  ASSERT_EQ(tz.size(), 1u + 2u * 11u);
  EXPECT_EQ(tz[0], "2");
  EXPECT_EQ(tz[1], "            1         10      0.1000E+02");
  EXPECT_EQ(contains(kReportFile, "FT." + gap(14) + "PSI" + gap(13) + "IN."), 2);
  run.problem.extraTzDepths = {60.0f};
  runExtraTzCurves(run, in, kLowerBoundCurve);
  EXPECT_EQ(run.status, kStatusStrengthCurve);
}

TEST_F(LoadTransferRun, ExtraCurvesWithoutDepthsStillCountThem) {
  // The plot reader expects the extra section whenever the project asks for
  // extra curves: an empty list gives its count, 0, and nothing else.
  const size_t reportLines = lines(kReportFile).size();
  for (CurveSet set : {kTrendCurve, kUpperBoundCurve, kLowerBoundCurve}) runExtraTzCurves(run, sandOverClay(), set);
  EXPECT_EQ(lines(kTzPlotFile), std::vector<std::string>{"0"});
  EXPECT_EQ(lines(kReportFile).size(), reportLines);
}

TEST_F(LoadTransferRun, ShaftWithoutModulusIsReportedNotAnalysed) {
  LoadTransferInput in = sandOverClay();
  in.Ec = 0.0f;
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  EXPECT_EQ(run.status, kStatusOk);
  EXPECT_EQ(contains(kReportFile, "THE ELASTIC MODULUS OF THE SHAFT, Ec, MUST BE GREATER THAN ZERO."), 1);
  EXPECT_EQ(contains(kNotesFile, "THE ELASTIC MODULUS OF THE SHAFT, Ec, MUST BE GREATER THAN ZERO."), 1);
  EXPECT_EQ(curves.curves[0][14].topLoad, 0.0f);
}

TEST_F(LoadTransferRun, CappedIterationsAreNoted) {
  // The one-segment creeping shaft above, as a case of one row.
  const float f = 0.72f;  // tsf, 10 psi
  LoadTransferInput in;
  in.D = in.Db = 3.0f;
  in.L = 1.0f;
  in.Ec = creepingStiffness(10.0f) / (0.7854f * 36.0f * 36.0f) * 144.0f / 2000.0f;
  in.rows = {{1.0f, f}};
  in.layers = {{kClay, 1.0f, 3.0f, f, f, 0.0f, 0.0f}};
  runLoadTransfer(run, state, in, kTrendCurve, curves, chart);
  EXPECT_EQ(run.status, kStatusOk);
  EXPECT_EQ(contains(kNotesFile, "WARNING: LOAD TRANSFER, RESULT FROM TREND (AVERAGED) LINE:"), 1);
  EXPECT_EQ(contains(kNotesFile, "STOPPED AFTER 100 PASSES WITHOUT CONVERGING; THEIR LAST VALUES WERE USED."), 1);
}

// ---------------------------------------------------------------------------
// Whole runs of the engine: what the load transfer leaves in the plot file
// and the report.

namespace runs {

// A 3 ft shaft 40 ft long in sand below a 5 ft top portion (rows 6 to 40),
// with extra t-z curves at 10 and 20 ft.
const char* const kSandTip =
    "Sand tip with extra t-z curves\n1\n2 1 1 1 1 2 0 0 0 0 1 0\n"
    "3 3 0 0 5 0 3600000\n1 10 40 2.5 3\n"
    "1 60\n0.0 115 32 0 15 0 0 1 1\n0.0 120 34 0 22 0 0 1 1\n2\n0 0\n"
    "2\n10\n20\n";

// Design charts: lengths 40, 37, 34, 31 ft by diameters 3 to 5 ft, three
// design settlements.
const char* const kDesignCharts =
    "Design charts, 3 to 5 ft shafts, 31 to 40 ft long\n1\n2 1 1 1 0 2 0 1 0 0 0 0\n"
    "3 5 0 0 0 0 3600000\n2 10 40 2.5 3\n30 3 0.5 3\n0.25 0.5 1.0\n"
    "1 20\n0.0 115 32 0 15 0 0 1 1\n0.0 120 34 0 22 0 0 1 1\n2\n0 0\n"
    "2 80\n9 120 0.0 2000 0 1 0 0 1 1\n9 125 0.0 3000 0 1 0 0 1 1\n1\n0 0\n";

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(LoadTransferEngineRun, SandTipPlotFileHoldsEverySection) {
  test::EngineRunFolder folder(kSandTip, "pylox-lt-run");
  ASSERT_EQ(folder.run(), kStatusOk);
  const auto plot = folder.words(".px9p");
  ASSERT_FALSE(plot.empty());
  // Curve block: NCURVES NP SEL, two zero lines, NP − 2 rows of two lines,
  // then 3 × 15 settlement rows.
  ASSERT_EQ(plot[0], (std::vector<std::string>{"1", "37", "3"}));
  const int rows = 35;
  size_t k = 3 + 2 * rows;
  for (int i = 0; i < 45; ++i, ++k) ASSERT_EQ(plot[k].size(), 4u) << "settlement row " << i;
  // Extra t-z curves: their count, then a header and ten points each.
  ASSERT_EQ(plot[k], std::vector<std::string>{"2"});
  k += 1 + 2 * 11;
  // t-z curves: five for the one layer along the side.
  ASSERT_EQ(plot[k], std::vector<std::string>{"5"});
  for (int c = 0; c < 5; ++c) EXPECT_EQ(plot[k + 1 + 11 * c].size(), 3u);
  k += 1 + 5 * 11;
  // q-w curves: their count, then one curve of a header and ten points.
  ASSERT_EQ(plot[k], std::vector<std::string>{"1"});
  EXPECT_EQ(plot[k + 1], (std::vector<std::string>{"1", "3.00", "10"}));
  k += 1 + 11;
  // Load distribution: each of the 15 tip movements over the 35 segments.
  ASSERT_EQ(plot.size(), k + 15 * rows);
  for (; k < plot.size(); ++k) EXPECT_EQ(plot[k].size(), 3u);

  const std::string report = folder.text(".px9o");
  EXPECT_EQ(count(report, "ADDITIONAL TZ CURVES"), 1);
  EXPECT_EQ(count(report, "AXIAL LOAD VS SETTLEMENT CURVES"), 1);
  EXPECT_EQ(count(report, "RESULT FROM TREND (AVERAGED) LINE"), 2);  // extra curves and load transfer
  EXPECT_EQ(count(report, "RESULT FROM LOWER-BOUND LINE"), 2);
  const std::string listing = folder.text(".px9z");
  EXPECT_EQ(count(listing, "TZ CURVE DATA"), 1);
  EXPECT_EQ(count(listing, "QW CURVE DATA"), 1);  // the q-w listing merged at its end
  EXPECT_LT(listing.find("TZ CURVE DATA"), listing.find("QW CURVE DATA"));
}

TEST(LoadTransferEngineRun, DesignChartLoadsGrowWithSettlement) {
  test::EngineRunFolder folder(kDesignCharts, "pylox-lt-run");
  ASSERT_EQ(folder.run(), kStatusOk);
  const auto plot = folder.words(".px9p");
  size_t k = 0;
  while (k < plot.size() && plot[k] != std::vector<std::string>{"3", "5", "4"}) ++k;
  ASSERT_LT(k, plot.size()) << "no design-chart section";
  // Per settlement: its value, then per diameter its line and four lengths.
  std::vector<std::vector<float>> loads(3);
  ++k;
  for (int s = 0; s < 3; ++s) {
    ++k;
    for (int d = 0; d < 5; ++d) {
      ++k;
      for (int l = 0; l < 4; ++l, ++k) {
        ASSERT_EQ(plot[k].size(), 2u);
        loads[static_cast<size_t>(s)].push_back(std::stof(plot[k][1]));
      }
    }
  }
  for (size_t i = 0; i < loads[0].size(); ++i) {
    EXPECT_GT(loads[0][i], 0.0f);
    EXPECT_GT(loads[1][i], loads[0][i]);
    EXPECT_GT(loads[2][i], loads[1][i]);
  }
  const std::string report = folder.text(".px9o");
  EXPECT_EQ(count(report, "RESULT FOR DEFINED SETTLEMENTS"), 20);
  EXPECT_EQ(count(report, "DESIGN CHART CURVES"), 1);
  // Three lines per settlement of each case, and a summary per case.
  EXPECT_EQ(folder.words(".px9c").size(), 20u * (3u * 2u + 1u));
}

}  // namespace runs

}  // namespace
}  // namespace pylox
