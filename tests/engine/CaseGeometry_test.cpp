// Shaft geometry of a case and the series of cases of a run.
#include "engine/CaseGeometry.h"

#include <gtest/gtest.h>

namespace pylox {
namespace {

Controls shaft(float ratio, float angle, float bs = 0.0f) {
  Controls c;
  c.RATIO = ratio;
  c.BELANGL = angle;
  c.BS = bs;
  c.DSTART = 3.0f;
  c.DIALIM = 3.0f;
  return c;
}

TEST(ShaftGeometry, StraightAndBelledShaftsByHand) {
  struct Case {
    const char* name;
    Controls c;
    float D;
    float Db, toe, H, Ab, Vu, steel;
    int n;
  };
  // Belled: θ = 30/57.29 rad, H = (9 − 3)/(2 tan θ) + 0.25 = 5.4455 ft;
  // Vu = [3.142·5.1955/3·(2.25 + 6.75 + 20.25) + 63.6255·0.25]/27 = 6.484 cu yd.
  const Case cases[] = {
      {"straight 3 ft", shaft(0, 0), 3.0f, 3.0f, 0.0f, 0.0f, 7.0695f, 0.0f, 10.18f, 6},
      {"bell 3:1 at 30 deg", shaft(3, 30), 3.0f, 9.0f, 0.25f, 5.446f, 63.63f, 6.484f, 10.18f, 18},
      {"toe of a 3.52 ft stem", shaft(2, 30), 3.52f, 7.04f, 0.25f, 3.298f, 38.93f, 0.0f, 14.015f, 14},
      {"toe of a 3.53 ft stem", shaft(2, 30), 3.53f, 7.06f, 0.5f, 3.557f, 39.15f, 0.0f, 14.095f, 14},
  };
  for (const Case& k : cases) {
    const ShaftGeometry g = shaftGeometry(k.c, k.D);
    EXPECT_NEAR(g.Db, k.Db, 1e-4) << k.name;
    EXPECT_NEAR(g.toeHeight, k.toe, 1e-6) << k.name;
    EXPECT_NEAR(g.H, k.H, 1e-3) << k.name;
    EXPECT_NEAR(g.Ab, k.Ab, 5e-3) << k.name;
    if (k.Vu > 0.0f) {
      EXPECT_NEAR(g.Vu, k.Vu, 1e-3) << k.name;
    }
    EXPECT_NEAR(g.steelArea, k.steel, 5e-3) << k.name;
    EXPECT_EQ(g.baseZonePoints, k.n) << k.name;
  }
  // Concrete below a straight 3 ft stem of 30 ft: 30·7.0695/27.
  EXPECT_NEAR(shaftGeometry(shaft(0, 0), 3.0f).volumeAt(30.0f), 7.855f, 1e-3);
}

TEST(ShaftGeometry, BottomPortionRoundsHalvesAwayFromZero) {
  EXPECT_EQ(shaftGeometry(shaft(0, 0, 0.5f), 3.0f).BSr, 1.0f);
  EXPECT_EQ(shaftGeometry(shaft(0, 0, 0.49f), 3.0f).BSr, 0.0f);
  EXPECT_EQ(shaftGeometry(shaft(0, 0, 2.5f), 3.0f).BSr, 3.0f);
  EXPECT_EQ(roundHalfAway(-2.5f), -3);
}

Controls series(float dstart, float dialim) {
  Controls c;
  c.METHOD = 2;
  c.PD = 40.0f;
  c.DSTART = dstart;
  c.DIALIM = dialim;
  return c;
}

// Design charts of the lengths 40 ft down to 30 ft in 3 ft steps, diameters
// in 0.5 ft steps.
Controls chartSeries(float dstart, float dialim) {
  Controls c = series(dstart, dialim);
  c.IChart = 1;
  c.DIAMINCR = 0.5f;
  c.PDMIN = 30.0f;
  c.PDINCR = 3.0f;
  return c;
}

TEST(SeriesPlan, DesignChartsRunLengthsOutsideDiameters) {
  const SeriesPlan plan = planSeries(chartSeries(3.0f, 5.0f));
  ASSERT_EQ(plan.cases.size(), 20u);
  EXPECT_EQ(plan.diameters, 5);
  EXPECT_EQ(plan.lengths, 4);
  EXPECT_EQ(plan.plotBlocks, 5);  // only the longest shafts are plotted
  const float lengths[] = {40, 37, 34, 31};
  for (int k = 0; k < 20; ++k) {
    const PlannedCase& pc = plan.cases[static_cast<size_t>(k)];
    EXPECT_EQ(pc.caseNumber, k + 1);
    EXPECT_EQ(pc.lengthIndex, k / 5 + 1);
    EXPECT_EQ(pc.diameterIndex, k % 5 + 1);
    EXPECT_FLOAT_EQ(pc.length, lengths[k / 5]);
    EXPECT_FLOAT_EQ(pc.D, 3.0f + 0.5f * static_cast<float>(k % 5));
    EXPECT_EQ(pc.writesPlotBlock, k < 5);
    EXPECT_EQ(pc.curveCount, 5);
  }
}

// The 21st diameter is dropped for every length; every length keeps the
// twenty, so that each chart curve has a point per length.
TEST(SeriesPlan, TwentyOneChartDiametersKeepTwentyForEveryLength) {
  const SeriesPlan plan = planSeries(chartSeries(3.0f, 13.0f));
  EXPECT_EQ(plan.cases.size(), 80u);
  EXPECT_TRUE(plan.endedByLimit);
  EXPECT_EQ(plan.diameters, 20);
  EXPECT_EQ(plan.lengths, 4);
  for (size_t k = 0; k < plan.cases.size(); ++k) {
    EXPECT_EQ(plan.cases[k].diameterIndex, static_cast<int>(k % 20) + 1);
    EXPECT_FLOAT_EQ(plan.cases[k].D, 3.0f + 0.5f * static_cast<float>(k % 20));
  }
  // The rule the report and the window name: 21 asked, the last one 13 ft.
  const SeriesSpan asked = risingSeries(3.0f, 13.0f, 0.5f);
  EXPECT_EQ(asked.count, 21);
  EXPECT_FLOAT_EQ(asked.at(kMaxChartDiameters), 13.0f);
  EXPECT_EQ(fallingSeries(40.0f, 30.0f, 3.0f).count, 4);  // 40, 37, 34, 31
}

// A length step too small to change the length in single precision would
// repeat the same length for ever: every length series, design charts too,
// ends after 100 lengths.
TEST(SeriesPlan, ALengthStepTooSmallToMoveEndsAfterAHundredLengths) {
  for (const bool chart : {false, true}) {
    SCOPED_TRACE(chart ? "design chart" : "multiple lengths");
    Controls c = chart ? chartSeries(3.0f, 3.5f) : series(3.0f, 3.0f);
    c.IPENT = chart ? 0 : 1;
    c.PDMIN = 30.0f;
    c.PDINCR = 1e-30f;
    const SeriesPlan plan = planSeries(c);
    EXPECT_TRUE(plan.endedByLimit);
    EXPECT_EQ(plan.lengths, 100);
    EXPECT_EQ(plan.cases.size(), chart ? 200u : 100u);
    EXPECT_FLOAT_EQ(plan.cases.back().length, 40.0f);
  }
}

TEST(SeriesPlan, CurveCountIsTheNumberOfBlocksWritten) {
  struct Case {
    float dstart, dialim;
    int ipent;
    std::vector<int> curveCounts;  // NCURVES of each block
  };
  const Case cases[] = {
      {3.0f, 3.0f, 0, {1}},
      {3.0f, 5.0f, 0, {5, 5, 5, 5, 5}},
      // 4.49 lies within 0.02 ft of 4.5: that diameter is analysed, and counted.
      {3.0f, 4.49f, 0, {4, 4, 4, 4}},
      {3.0f, 3.3f, 0, {1}},
      // Lengths 40, 37, 34, 31: each block counts itself and the later ones.
      {3.0f, 3.0f, 1, {4, 3, 2, 1}},
  };
  for (const Case& k : cases) {
    Controls c = series(k.dstart, k.dialim);
    c.IPENT = k.ipent;
    c.PDMIN = 30.0f;
    c.PDINCR = 3.0f;
    const SeriesPlan plan = planSeries(c);
    std::vector<int> got;
    for (const PlannedCase& pc : plan.cases) got.push_back(pc.curveCount);
    EXPECT_EQ(got, k.curveCounts) << k.dstart << " to " << k.dialim << " ipent " << k.ipent;
  }
}

TEST(SeriesPlan, ALengthWithinToleranceOfPdminIsAnalysed) {
  Controls c = series(3.0f, 3.0f);
  c.IPENT = 1;
  c.PDMIN = 31.01f;
  c.PDINCR = 3.0f;
  const SeriesPlan plan = planSeries(c);
  ASSERT_EQ(plan.cases.size(), 4u);
  EXPECT_FLOAT_EQ(plan.cases.back().length, 31.0f);
}

}  // namespace
}  // namespace pylox
