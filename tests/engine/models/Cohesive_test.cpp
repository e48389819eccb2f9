// Cohesive soils: alpha (FHWA 1999, GEC10, clay shale), the CIUC correction,
// NC, strength from blow counts, CLAYTIP and the warnings.
#include "engine/models/Cohesive.h"

#include <cmath>

#include "engine/models/Profile.h"
#include "tests/engine/models/ModelTesting.h"

namespace pylox::models {
namespace {

using namespace testing;

TEST(ClayAlpha, FhwaGec10AndCiucBasis) {
  expectEach({
      {"FHWA, cu 1000", fhwaAlpha(1000.0f), 0.55f},
      {"FHWA, r = 2.0", fhwaAlpha(4233.6f), 0.50f},
      {"FHWA, cu 6000", fhwaAlpha(6000.0f), 0.4f},
      {"GEC10, su 2116", gec10Alpha(2116.0f), 0.47f},
      {"GEC10, su 200", gec10Alpha(200.0f), 0.3f + 0.17f * 2116.0f / 200.0f},  // 2.0986 before the slice limit
      {"UU, cu 1000 at 500 psf", ciucStrength(1000.0f, 500.0f, ClayTest::UU), 1000.0f / (0.499f * 0.30103f + 0.911f)},
      {"UC, cu 1000 at 100 psf uses 240", ciucStrength(1000.0f, 100.0f, ClayTest::UC),
       1000.0f / (0.513f * std::log10(1000.0f / 240.0f) + 0.893f)},
      {"CIUC unchanged", ciucStrength(1000.0f, 500.0f, ClayTest::CIUC), 1000.0f},
      // Very soft for its depth (cu/σ'v = 0.02, 0.01): held at cu/σ'v = 0.1,
      // su = cu / (0.513·(−1) + 0.893) = cu / 0.38, never 47·cu or negative.
      {"UC, cu 200 at 10000 psf", ciucStrength(200.0f, 10000.0f, ClayTest::UC), 200.0f / 0.38f},
      {"UU, cu 100 at 10000 psf", ciucStrength(100.0f, 10000.0f, ClayTest::UU), 100.0f / 0.412f},
  });
  expectNear(ciucStrength(1000.0f, 500.0f, ClayTest::UU), 942.0f, 1e-3f);
}

TEST(ClayNc, EstimateAndGec10Rules) {
  expectNear(ncEstimate(0.0f, 3.0f, false), 6.0f);
  expectNear(ncEstimate(7.5f, 3.0f, false), 9.0f);  // z = 2.5·D
  expectNear(ncEstimate(7.5f, 3.0f, true), 7.0f);
  expectNear(ncEstimate(3.0f, 3.0f, false), 7.2f);
  expectNear(gec10Nc(400.0f), 6.5f);
  expectNear(gec10Nc(750.0f), 7.25f);
  expectNear(gec10Nc(1500.0f), 8.5f);
  expectNear(gec10Nc(2500.0f), 9.0f);
  expectNear(gec10ShallowFactor(6.0f, 4.0f), (2.0f / 3.0f) * 1.25f);
  EXPECT_EQ(gec10ShallowFactor(12.0f, 4.0f), 1.0f);
}

TEST(ClayTip, LimitAndLargeBaseReduction) {
  const float Ab = 7.0695f;
  // FHWA, cu 12000 psf, NC 9: 54 tsf limited to 40 before Fr.
  expectNear(clayTipFhwa(6.0f, 9.0f, 40.0f, 3.0f, Ab), 40.0f * Ab);
  // Db 8 ft, s 1 tsf, base at 40 ft: a = 0.015, b = 0.636, Fr = 0.825.
  expectNear(largeBaseReduction(8.0f, 1.0f, 40.0f), 2.5f / (0.015f * 96.0f + 2.5f * 0.45f * std::sqrt(2.0f)));
  expectNear(largeBaseReduction(8.0f, 1.0f, 40.0f), 0.825f, 1e-3f);
  EXPECT_EQ(largeBaseReduction(6.25f, 1.0f, 40.0f), 1.0f);
  // Shale: no 40 tsf limit.
  expectNear(clayTipShale(6.0f, 9.0f, 40.0f, 3.0f, Ab), 54.0f * Ab);
}

Problem clayProblem(int kind, int method, float cu, float N, float alpha = 0.0f, float nc = 0.0f, float test = 1.0f) {
  return problemOf({layer(kind, 0, 40, [=](LayerValues& v, int) {
    v.gamma = 120; v.cu = cu; v.blows = N; v.coefficient = alpha; v.nc = nc; v.testType = test;
  }, method)});
}

TEST(ClaySlices, HandCalculationsAtTwentyFeet) {
  // Clay 0..40 ft, 120 pcf, dry, alpha and NC left to the program; slice and base at 20 ft.
  const float Ab3 = 3.142f / 4.0f * 9.0f;  // 7.0695 ft²
  {
    SCOPED_TRACE("FHWA 1999, cu 1000 to 5000 psf");
    // Ends: r = 1000/2116.8 = 0.472 → alpha 0.55; r = 5000/2116.8 = 2.3621 → 0.55 − 0.1 × 0.8621 = 0.463794.
    // At 20 ft: alpha = 0.506897, cu = 3000: f = 0.506897 × 3000 / 2000 = 0.760346 tsf.
    Bench b(problemOf({layer(kClay, 0, 40, [](LayerValues& v, int i) { v.gamma = 120; v.cu = i == 0 ? 1000.0f : 5000.0f; }, 1)}),
            straightShaft(3));
    expectNear(b.side(0, 20.0f).unitSide, 0.760346f, 2e-5f);
    // Base: NC = 6 × (1 + 0.2 × 20/3) = 14 → 9; s = 1.5 tsf; 13.5 × 7.0695 = 95.438 tons.
    expectNear(b.base(0, 20.0f).force, 13.5f * Ab3);
  }
  {
    SCOPED_TRACE("GEC10, UU test, cu 2000 psf");
    // Top: σ'v = max(240, 0): su = 2000/(0.499 × log10(2000/240) + 0.911) = 2000/1.370489 = 1459.334 psf,
    //      alpha = 0.3 + 0.17 × 2116/1459.334 = 0.546496.
    // Bottom: σ'v = 4800: su = 2000/(0.499 × log10(2000/4800) + 0.911) = 2000/0.721275 = 2772.869 psf,
    //      alpha = 0.3 + 0.17 × 2116/2772.869 = 0.429728.
    // At 20 ft: alpha = 0.488112 on the entered strength: f = 0.488112 × 2000/2000.
    Bench b(problemOf({layer(kClay, 0, 40, [](LayerValues& v, int) { v.gamma = 120; v.cu = 2000; v.testType = 3; }, 2)}),
            straightShaft(3));
    expectNear(b.side(0, 20.0f).unitSide, 0.488112f, 2e-5f);
    // Base: suc = (1459.334 + 2772.869)/2 = 2116.10 psf → NC 9; 20 ft ≥ 3·Db, no shallow factor:
    // 2116.10 × 9 × 7.0695 / 2000 = 67.319 tons.
    expectNear(b.base(0, 20.0f).force, 67.319f, 5e-5f);
  }
  {
    SCOPED_TRACE("FHWA 1999, 7 ft base: large-base reduction");
    // cu 4000 psf: s = 2 tsf, NC 9 → 18 tsf; a = min(0.015, 0.0071 + 0.0021 × 20/7) = 0.0131,
    // b = 0.45 × √4 = 0.9, Fr = 2.5/(0.0131 × 84 + 2.5 × 0.9) = 2.5/3.3504 = 0.746180;
    // Ab = 3.142/4 × 49 = 38.4895 ft²: 18 × 0.746180 × 38.4895 = 516.961 tons.
    Bench b(problemOf({layer(kClay, 0, 40, [](LayerValues& v, int) { v.gamma = 120; v.cu = 4000; }, 1)}),
            straightShaft(7));
    expectNear(b.base(0, 20.0f).force, 516.961f, 2e-5f);
  }
}

TEST(ClaySlices, StrengthFromBlowCountsAndTheOncePerCaseWarning) {
  Bench b(clayProblem(kClay, 1, 0.0f, 20.0f), straightShaft(3));
  // cu = 200·N = 4000 psf; alpha from the entered cu of the ends (0): 0.55.
  expectNear(b.side(0, 10.0f).unitSide, 0.55f * 4000.0f / 2000.0f);
  b.side(0, 11.0f);
  // Base: N/10 = 2 tsf times NC 9.
  expectNear(b.base(0, 20.0f).force, 18.0f * 3.142f / 4.0f * 9.0f);
  const std::vector<std::string> want = {"                     WARNING MESSAGE                ",
                                         "   " + std::string(60, '-'),
                                         "THE PREDICTED LOAD TRANSFER IN CLAY BASED ON THE N-VALUE",
                                         "FROM STANDARD PENETRATION TESTS IS NOT RECOMMENDED FOR",
                                         "THE FINAL DESIGN.  PLEASE INPUT THE UNDRAINED SHEAR",
                                         "STRENGTH FOR CLAY LAYERS IN THE FINAL DESIGN.",
                                         "",
                                         ""};
  EXPECT_EQ(b.sink.warnings, want);  // once in the case
  b.newCase();
  b.side(0, 10.0f);
  EXPECT_EQ(countLines(b.sink.warnings, "THE PREDICTED LOAD TRANSFER"), 2);  // again in the next case
  // Clay shale takes 2000·N/53 psf at its slices, no warning.
  Bench shale(clayProblem(kClayShale, 0, 0.0f, 53.0f, 0.5f, 7.0f), straightShaft(3));
  expectNear(shale.side(0, 10.0f).unitSide, 0.5f * 2000.0f / 2000.0f);
  EXPECT_TRUE(shale.sink.warnings.empty());
}

TEST(ClaySlices, Gec10AlphaIsLimitedAtTheSlices) {
  // su = 200 psf (CIUC): alpha 2.0986 at the ends, 1.2 at the slices.
  Bench b(clayProblem(kClay, 2, 200.0f, 0.0f, 0.9f), straightShaft(3));
  const auto& e = b.profile.layers[0].estimates.ends;
  expectNear(e[0].coefficient, 0.3f + 0.17f * 2116.0f / 200.0f);
  EXPECT_TRUE(e[0].coefficientMarked);  // the entered 0.9 is ignored
  expectNear(b.side(0, 10.0f).unitSide, 1.2f * 200.0f / 2000.0f);
}

TEST(ClayBase, Gec10UsesTheCiucStrength) {
  // UU test, cu 3000 psf: the base uses the CIUC strength at the layer ends.
  Bench b(clayProblem(kClay, 2, 3000.0f, 0.0f, 0.0f, 0.0f, 3.0f), straightShaft(3));
  const float suTop = ciucStrength(3000.0f, 240.0f, ClayTest::UU);
  const float suBottom = ciucStrength(3000.0f, 4800.0f, ClayTest::UU);
  expectNear(b.profile.layers[0].estimates.ends[1].ciucStrength, suBottom);
  EXPECT_TRUE(b.profile.layers[0].estimates.ends[1].ciucMarked);
  const float suc = (suTop + suBottom) / 2.0f;
  const float Ab = 3.142f / 4.0f * 9.0f;
  expectNear(b.base(0, 20.0f).force, suc * gec10Nc(suc) * Ab / 2000.0f, 1e-3f);
  // Shallow base: NC times (2/3)(1 + z/(6·Db)).
  const float sucShallow = suTop + (suBottom - suTop) * 6.0f / 40.0f;
  expectNear(b.base(0, 6.0f).force, sucShallow * gec10Nc(sucShallow) * gec10ShallowFactor(6.0f, 3.0f) * Ab / 2000.0f, 1e-3f);
}

TEST(ClayBase, NcEnteredAtOneEndFallsBackToTheEstimate) {
  // NC 9 at the top only: 4.5 at mid-depth, and where it reaches 0 the estimate.
  Problem p = clayProblem(kClay, 1, 2000.0f, 0.0f, 0.55f);
  p.layers[0].ends[0].nc = 9.0f;
  Bench b(std::move(p), straightShaft(3));
  const float Ab = 3.142f / 4.0f * 9.0f;
  expectNear(b.base(0, 20.0f).force, 1.0f * 4.5f * Ab);
  expectNear(b.base(0, 40.0f).force, 1.0f * 9.0f * Ab);
}

TEST(ClayEstimates, EndValuesMarksAndTheHighStrengthWarning) {
  const Profile profile = buildProfile(clayProblem(kClay, 1, 6000.0f, 0.0f));
  const LayerModel& l = profile.layers[0];
  EXPECT_EQ(l.estimates.ends[0].coefficient, 0.4f);
  expectNear(l.estimates.ends[0].nc, 6.0f);
  expectNear(l.estimates.ends[1].nc, 9.0f);
  EXPECT_TRUE(l.estimates.ends[1].ncMarked);
  const std::vector<std::string> want = {"       ..........WARNING..........",
                                         "       THE SHEAR STRENGTH OF THIS MATERIAL MAY BE TOO HIGH",
                                         "       FOR USING CLAY CRITERIA. DESIGN AS INTERMEDIATE",
                                         "       GEOMATERIAL IS RECOMMENDED.",
                                         "",
                                         ""};
  EXPECT_EQ(l.estimates.echoWarnings, want);
  // GEC10 with a high top strength: that end's estimated alpha is 0.4.
  const Profile gec = buildProfile(clayProblem(kClay, 2, 6000.0f, 0.0f));
  EXPECT_EQ(gec.layers[0].estimates.ends[0].coefficient, 0.4f);
  // Clay shale: NC at most 7; no warning below 2.5·pa.
  const Profile shale = buildProfile(clayProblem(kClayShale, 0, 1000.0f, 0.0f));
  expectNear(shale.layers[0].estimates.ends[1].nc, 7.0f);
  EXPECT_TRUE(shale.layers[0].estimates.echoWarnings.empty());
  // Entered values are neither changed nor marked.
  const Profile entered = buildProfile(clayProblem(kClay, 1, 1000.0f, 0.0f, 0.6f, 8.0f));
  EXPECT_FALSE(entered.layers[0].estimates.anyMarked());
}

}  // namespace
}  // namespace pylox::models
