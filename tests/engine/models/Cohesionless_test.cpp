// Cohesionless soils: beta of sand, gravelly sand and gravel; the Ko, beta
// and GEC10 side forms; PHIFROMN and PHIGEC10; SANDTIP; the estimates at the
// layer ends and the warnings.
#include "engine/models/Cohesionless.h"

#include <cmath>

#include "engine/models/Profile.h"
#include "tests/engine/models/ModelTesting.h"

namespace pylox::models {
namespace {

using namespace testing;

TEST(Beta, EstimatesWithTheirLimits) {
  expectEach({
      {"sand, 100 ft, N 30: 0.15 raised", sandBeta(100.0f, 30.0f), 0.25f},
      {"sand, 4 ft, N 6", sandBeta(4.0f, 6.0f), (1.5f - 0.27f) * 6.0f / 15.0f},  // 0.492
      {"sand, 1 ft, N 20: 1.365 limited", sandBeta(1.0f, 20.0f), 1.2f},
      {"sand, N 0 keeps the depth form", sandBeta(16.0f, 0.0f), 1.5f - 0.54f},
      {"gravelly sand at 0 ft: 2.0 limited", gravellySandBeta(0.0f), 1.8f},
      {"gravelly sand at 20 ft", gravellySandBeta(20.0f), 2.0f - 0.15f * std::pow(6.096f, 0.75f)},
      {"gravel at 0 ft: 3.4 limited", gravelBeta(0.0f), 3.0f},
      {"gravel at 20 ft", gravelBeta(20.0f), 3.4f * std::exp(-0.085f * 6.096f)},
      {"gravel at 200 ft", gravelBeta(200.0f), 0.25f},
  });
  expectNear(sandBeta(4.0f, 6.0f), 0.492f);
}

TEST(Beta, SideFormCaps) {
  expectNear(betaSide(1.0f, 5000.0f, true), 2.1f);   // sand, gravelly sand
  expectNear(betaSide(1.0f, 5000.0f, false), 2.5f);  // gravel: no cap
  expectNear(betaSide(0.5f, 2000.0f, true), 0.5f);
}

TEST(FrictionAngle, PhiFromN) {
  struct Case {
    float psi, N, want;
  };
  const Case cases[] = {
      {10, 20, 45.0f - 10.0f * 9.0f / 20.0f},  // 40.5
      {50, 95, 45.0f},
      {0, 1, 16.0f},                          // 0 psi row between 0 and 32
      {0, 4, 34.0f},
      {10, 4, 34.0f - 0.5f * 4.0f},            // N < 6: towards 30
      {10, 40, 41.0f + 10.0f * 4.0f / 20.0f},  // 20 < N ≤ 55
      {10, 60, 45.0f},
      {30, 5, 25.0f},                          // 20 < s < 40, N ≤ 6
      {30, 8, 31.0f},
      {30, 20, 36.0f - 10.0f * 2.0f / 20.0f},  // between the 20 and 40 psi rows
      {30, 60, 40.0f + 10.0f * 5.0f / 20.0f},
      {45, 8, 24.0f},                          // s ≥ 40
      {45, 20, 34.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.psi << " psi, N " << c.N);
    expectNear(PHIFROMN(c.N, c.psi * 144.0f), c.want);
  }
}

TEST(FrictionAngle, PhiGec10UsesAtLeast240Psf) {
  expectNear(PHIGEC10(20.0f, 100.0f), 27.5f + 9.2f * std::log10(20.0f * std::sqrt(2115.7f / 240.0f)));
  expectNear(PHIGEC10(20.0f, 100.0f), 43.8f, 1e-3f);
  expectNear(PHIGEC10(20.0f, 2115.7f), 27.5f + 9.2f * std::log10(20.0f));
}

TEST(SandTip, BlowCountsFrictionAngleAndReductions) {
  const float Ab = 7.0695f;
  struct Case {
    const char* what;
    float N, phi, z, Db;
    int IMOD;
    float want;
  };
  const Case cases[] = {
      {"N 60", 60, 0, 40, 3, 0, 30.0f * Ab},
      {"N 20", 20, 0, 40, 3, 0, 12.0f * Ab},
      {"N 0, PHI 38", 0, 38, 40, 3, 0, 21.6f * Ab},
      {"N 0, PHI 33", 0, 33, 40, 3, 0, 2.667f * 3.0f * Ab},
      {"N 0, PHI 45", 0, 45, 40, 3, 0, 30.0f * Ab},
      {"N 0, PHI 30: a token force", 0, 30, 40, 3, 0, 1.0e-5f},
      {"IMOD: Db 6 ft at 30 ft", 60, 0, 30, 6, 1, 30.0f * Ab * 50.0f / 72.0f * 30.0f / 60.0f},
      {"IMOD: token force has no large-base factor", 0, 20, 70, 6, 1, 1.0e-5f},
      {"IMOD: small deep base", 20, 0, 40, 3, 1, 12.0f * Ab},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectNear(SANDTIP(c.N, c.phi, c.z, c.Db, Ab, c.IMOD), c.want, 1e-4f, 1e-10f);
  }
}

TEST(Gec10Sand, OcrAndEarthPressure) {
  // A high blow count in shallow sand: large OCR, K0 limited by Kp.
  const float phi = 40.0f / 57.29f;
  const float ocr = gec10Ocr(50.0f, 0.8f, 200.0f);
  EXPECT_GT(ocr, 100.0f);
  const float kp = std::pow(std::tan(45.0f / 57.29f + phi / 2.0f), 2.0f);
  expectNear(gec10K(phi, ocr), kp);
  // Normally consolidated: K0 = 1 − sin φ.
  expectNear(gec10K(phi, 1.0f), 1.0f - std::sin(phi));
  EXPECT_EQ(gec10Ocr(5.0f, 0.5f, 1.0e6f), 1.0f);
}

// A sand layer 0..40 ft, 120 pcf, dry, with the given method and ends.
Problem sandProblem(int method, float N, float phi, float coef, float ocr = 0.0f) {
  return problemOf({layer(kSand, 0, 40, [=](LayerValues& v, int) {
    v.gamma = 120; v.blows = N; v.phi = phi; v.coefficient = coef; v.ocr = ocr;
    if (method < 3) v.delta = phi;  // the reader's copy of PHI
  }, method)});
}

TEST(SandSlices, EachMethodByHand) {
  const float perimeter = 3.142f * 3.0f;
  {
    SCOPED_TRACE("beta estimated at 4 ft, N 6: 0.492 · (480 − 60) / 2000");
    Bench b(sandProblem(2, 6, 0, 0), straightShaft(3));
    const SliceSide s = b.side(0, 4.0f);
    expectNear(s.unitSide, 0.492f * 420.0f / 2000.0f);
    expectNear(s.force, s.unitSide * perimeter);
  }
  {
    SCOPED_TRACE("beta entered 0.6, capped at 2.1 tsf deep down");
    Bench b(problemOf({layer(kSand, 0, 200, [](LayerValues& v, int) { v.gamma = 130; v.blows = 30; v.coefficient = 1.0f; }, 2)}),
            straightShaft(3));
    expectNear(b.side(0, 100.0f).unitSide, 2.1f);
  }
  {
    SCOPED_TRACE("Ko estimated 0.25 with PHI 30 at 10 ft");
    Bench b(sandProblem(1, 10, 30, 0), straightShaft(3));
    expectNear(b.side(0, 10.0f).unitSide, 0.25f * 1200.0f * std::tan(30.0f / 57.29f) / 2000.0f);
  }
  {
    SCOPED_TRACE("Ko method with PHI from N at the slice");
    Bench b(sandProblem(1, 20, 0, 0.5f), straightShaft(3));
    const float phi = PHIFROMN(20.0f, 1200.0f) / 57.29f;
    expectNear(b.side(0, 10.0f).unitSide, 0.5f * 1200.0f * std::tan(phi) / 2000.0f);
  }
  {
    SCOPED_TRACE("GEC10 without m: OCR as entered, δ = PHI");
    Bench b(sandProblem(3, 20, 35, 0, 2.0f), straightShaft(3));
    const float phi = 35.0f / 57.29f;
    expectNear(b.side(0, 10.0f).unitSide, gec10K(phi, 2.0f) * 1200.0f * std::tan(phi) / 2000.0f);
  }
  {
    SCOPED_TRACE("GEC10 with m and PHI from N");
    Bench b(sandProblem(3, 20, 0, 0.6f), straightShaft(3));
    const float phi = PHIGEC10(20.0f, 1200.0f) / 57.29f;
    const float ocr = gec10Ocr(20.0f, 0.6f, 1200.0f);
    expectNear(b.side(0, 10.0f).unitSide, gec10K(phi, ocr) * 1200.0f * std::tan(phi) / 2000.0f);
  }
  {
    SCOPED_TRACE("GEC10 exponent m entered at one end only: no side resistance");
    // m 0.6 at the top, 0 at the bottom: m is not interpolated, so the slices
    // get no OCR from it and contribute nothing (with m = 0 taken at face value
    // the slice at 10 ft would have OCR = 994.37897/1200 < 1, K0 = 1 − sin 35°
    // and f = 0.4264 × 1200 × 0.7002 / 2000 = 0.179 tsf).
    Problem p = sandProblem(3, 16, 35, 0);
    p.layers[0].ends[0].coefficient = 0.6f;
    Bench b(std::move(p), straightShaft(3));
    EXPECT_EQ(b.side(0, 10.0f).unitSide, 0.0f);
    EXPECT_EQ(b.side(0, 30.0f).unitSide, 0.0f);
  }
  {
    SCOPED_TRACE("beta entered at one end only: no side resistance");
    Problem p = sandProblem(2, 10, 32, 0);
    p.layers[0].ends[0].coefficient = 0.5f;
    Bench b(std::move(p), straightShaft(3));
    EXPECT_EQ(b.side(0, 10.0f).unitSide, 0.0f);
  }
}

TEST(CohesionlessSlices, HandCalculationsAtTwentyFeetBelowAWaterTable) {
  // One layer 0..40 ft of 120 pcf, water table at 10 ft, 3 ft shaft, slice at 20 ft:
  //   σ'v = 10 × 120 + 10 × (120 − 62.4) = 1776 psf; σ'mid = 1776 − 57.6/2 = 1747.2 psf.
  struct Case {
    const char* what;
    int kind, method;
    float N, phi, coefTop, coefBottom;
    int KCYCL;
    float want;  // tsf
  };
  const Case cases[] = {
      // β = (1.5 − 0.135·√20)·10/15 = 0.597508; f = 0.597508 × 1747.2 / 2000
      {"sand, beta estimated, N 10", kSand, 2, 10, 0, 0, 0, 1, 0.521983f},
      // the same with RCYCL 0.7 on σ'mid: 0.597508 × 0.7 × 1747.2 / 2000
      {"sand, beta estimated, uplift", kSand, 2, 10, 0, 0, 0, 2, 0.365388f},
      // β 0.4 at 0 ft to 0.6 at 40 ft: 0.5 × 1747.2 / 2000
      {"sand, beta entered", kSand, 2, 10, 0, 0.4f, 0.6f, 1, 0.4368f},
      // Ko 0.8, δ = PHI = 32°: 0.8 × 1776 × tan(32/57.29) / 2000 = 0.8 × 1776 × 0.624948 / 2000
      {"sand, Ko entered, PHI 32", kSand, 1, 10, 32, 0.8f, 0.8f, 1, 0.443963f},
      // PHIFROMN at s = 1776/144 = 12.333 psi, N 20: 45 − 12.333 × (45 − 36)/20 = 39.45°;
      // 0.8 × 1776 × tan(39.45/57.29) / 2000
      {"sand, Ko entered, PHI from N 20", kSand, 1, 20, 0, 0.8f, 0.8f, 1, 0.584651f},
      // GEC10, m 0.6, N 16, PHI 35: OCR = 994.37897 × 16^0.6 / 1776 = 2.955160;
      // K0 = (1 − sin 35°) × 2.955160^(sin 35°) = 0.793830 < Kp = 3.692156;
      // 0.793830 × 1776 × tan 35° / 2000
      {"sand, GEC10 with m", kSand, 3, 16, 35, 0.6f, 0.6f, 1, 0.493656f},
      // Rollins gravel: β = 3.4·e^(−0.025908 × 20) = 2.025093; 2.025093 × 1747.2 / 2000
      {"gravel, N 40", kGravel, 0, 40, 0, 0, 0, 1, 1.769121f},
      // Rollins gravelly sand: β = 2 − 0.15 × 6.096^0.75 = 1.418064; 1.418064 × 1747.2 / 2000
      {"gravelly sand, N 40", kGravellySand, 0, 40, 0, 0, 0, 1, 1.238821f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Problem p = problemOf({layer(c.kind, 0, 40, [&](LayerValues& v, int i) {
      v.gamma = 120; v.blows = c.N; v.phi = c.phi; v.coefficient = i == 0 ? c.coefTop : c.coefBottom;
    }, c.method)}, 10.0f);
    p.controls.KCYCL = c.KCYCL;
    Bench b(std::move(p), straightShaft(3));
    const SliceSide s = b.side(0, 20.0f);
    expectNear(s.unitSide, c.want, 2e-5f);
    expectNear(s.force, c.want * 3.142f * 3.0f, 2e-5f);
  }
  // GEC10 in shallow sand: at 2 ft σ'v = 240 psf, N 50, m 0.8, PHI 40:
  // OCR = 994.37897 × 50^0.8 / 240 = 94.736; K0 = 6.6596 is limited by Kp = tan²(65°) = 4.601659;
  // f = 4.601659 × 240 × tan 40° / 2000 = 0.463416 tsf.
  Bench shallow(problemOf({layer(kSand, 0, 40, [](LayerValues& v, int) {
                  v.gamma = 120; v.blows = 50; v.phi = 40; v.coefficient = 0.8f;
                }, 3)}),
                straightShaft(3));
  expectNear(shallow.side(0, 2.0f).unitSide, 0.463416f, 2e-5f);
  // SANDTIP at 20 ft with N 20: 0.6 × 20 = 12 tsf on 3.142/4 × 9 = 7.0695 ft², 84.834 tons.
  Bench tip(problemOf({layer(kSand, 0, 40, [](LayerValues& v, int) { v.gamma = 120; v.blows = 20; v.coefficient = 0.5f; }, 1)}, 10.0f),
            straightShaft(3));
  expectNear(tip.base(0, 20.0f).force, 84.834f);
}

TEST(GravelSlices, BetaFormsAndBase) {
  auto gravelly = [](int kind, float N) {
    return problemOf({layer(kind, 0, 40, [=](LayerValues& v, int) { v.gamma = 125; v.blows = N; }, 0)});
  };
  Bench sandy(gravelly(kGravellySand, 40), straightShaft(3));
  expectNear(sandy.side(0, 20.0f).unitSide, gravellySandBeta(20.0f) * (2500.0f - 62.5f) / 2000.0f);
  Bench gravel(gravelly(kGravel, 40), straightShaft(3));
  expectNear(gravel.side(0, 20.0f).unitSide, gravelBeta(20.0f) * (2500.0f - 62.5f) / 2000.0f);
  expectNear(gravel.base(0, 20.0f).force, 24.0f * 3.142f / 4.0f * 9.0f);
  // N = 0: SANDTIP's token force, the friction angle is not used.
  Bench none(gravelly(kGravel, 0), straightShaft(3));
  expectNear(none.base(0, 20.0f).force, 1.0e-5f, 1e-4f, 1e-12f);
}

TEST(SandEstimates, EndValuesAndMarks) {
  {
    SCOPED_TRACE("beta method: beta at both ends, marked");
    Problem p = problemOf({layer(kSand, 4, 40, [](LayerValues& v, int i) { v.gamma = 120; v.blows = i == 0 ? 6.0f : 30.0f; }, 2)});
    const Profile profile = buildProfile(p);
    const auto& e = profile.layers[0].estimates.ends;
    expectNear(e[0].coefficient, 0.492f);
    expectNear(e[1].coefficient, std::max(0.25f, 1.5f - 0.135f * std::sqrt(40.0f)));
    EXPECT_TRUE(e[0].coefficientMarked && e[1].coefficientMarked);
    // PHI from N at both ends (PHIFROMN), marked; they become δ.
    expectNear(e[0].phi, PHIFROMN(6.0f, 480.0f));
    EXPECT_TRUE(e[0].phiMarked && e[1].phiMarked);
    expectNear(profile.layers[0].ends[1].delta, e[1].phi);
    EXPECT_TRUE(profile.layers[0].estimates.anyMarked());
  }
  {
    SCOPED_TRACE("Ko method: 0.25 without a mark");
    const Profile profile = buildProfile(sandProblem(1, 10, 32, 0));
    EXPECT_EQ(profile.layers[0].estimates.ends[0].coefficient, 0.25f);
    EXPECT_FALSE(profile.layers[0].estimates.anyMarked());
  }
  {
    SCOPED_TRACE("GEC10 with m: OCR = 994.37897·N^m / max(120, σ'v), PHIGEC10");
    Problem p = sandProblem(3, 16, 0, 0.5f);
    const Profile profile = buildProfile(p);
    const auto& e = profile.layers[0].estimates.ends;
    expectNear(e[0].ocr, 994.37897f * 4.0f / 120.0f);
    expectNear(e[1].ocr, std::max(1.0f, 994.37897f * 4.0f / 4800.0f));
    EXPECT_TRUE(e[0].ocrMarked);
    expectNear(e[1].phi, PHIGEC10(16.0f, 4800.0f));
  }
  {
    SCOPED_TRACE("GEC10 without m: an OCR below 1 is raised, unmarked");
    const Profile profile = buildProfile(sandProblem(3, 16, 34, 0, 0.5f));
    EXPECT_EQ(profile.layers[0].estimates.ends[0].ocr, 1.0f);
    EXPECT_FALSE(profile.layers[0].estimates.ends[0].ocrMarked);
  }
}

TEST(SandMessages, NoBlowCountAndNoFrictionAngle) {
  Bench b(sandProblem(1, 0, 0, 0.5f), straightShaft(3));
  EXPECT_EQ(b.side(0, 5.0f).unitSide, 0.0f);  // no friction angle: the slice contributes nothing
  b.side(0, 6.0f);
  const std::vector<std::string> want = {"", "", "*********************ERROR**********************",
                                         "PLEASE INPUT EITHER THE N-VALUE FROM STANDARD PENETRATION TESTS",
                                         "OR THE INTERNAL FRICTION ANGLE FOR SAND LAYERS", "", ""};
  ASSERT_EQ(b.sink.notes.size(), 14u);
  EXPECT_EQ(std::vector<std::string>(b.sink.notes.begin(), b.sink.notes.begin() + 7), want);
  // The beta form needs no friction angle: it still gives its resistance.
  Bench beta(sandProblem(2, 0, 0, 0), straightShaft(3));
  EXPECT_GT(beta.side(0, 5.0f).unitSide, 0.0f);
  EXPECT_EQ(countLines(beta.sink.notes, "PLEASE INPUT EITHER"), 1);
}

TEST(GravelWarnings, BlowCountTexts) {
  const std::vector<std::string> high = gravelBlowCountWarnings(60.0f, 40.0f);
  const std::string indent(7, ' ');
  const std::vector<std::string> wantHigh = {
      indent + "                     WARNING MESSAGE                ",
      indent + std::string(59, '-'),
      indent + "             BLOWS PER FOOT IS = " + "   60.00" + " AT TOP",
      indent + "             BLOWS PER FOOT IS = " + "   40.00" + " AT BOTTOM",
      "       UNIT TIP RESISTANCE IS LIMITED TO 30 TSF IF SPT-N IS OVER 50",
      "       LOADING TEST IS RECOMMENDED FOR USING HIGHER VALUE.",
      "",
      ""};
  EXPECT_EQ(high, wantHigh);
  const std::vector<std::string> low = gravelBlowCountWarnings(30.0f, 25.0f);
  ASSERT_EQ(low.size(), 6u);
  EXPECT_EQ(low[0], "");
  EXPECT_EQ(low[1], "       *****************WARNING*********************");
  EXPECT_EQ(low[4], "       Blow counts should be greater than 25 for this criterion.");
  EXPECT_EQ(low[5], "       Select other soil criteria and do not use this output data.");
  EXPECT_TRUE(gravelBlowCountWarnings(30.0f, 50.0f).empty());
  EXPECT_EQ(gravelBlowCountWarnings(60.0f, 10.0f).size(), 14u);
  // The layer carries them for the echo.
  const Profile profile = buildProfile(problemOf({layer(kGravel, 0, 20, [](LayerValues& v, int) { v.gamma = 125; v.blows = 60; })}));
  EXPECT_EQ(profile.layers[0].estimates.echoWarnings, gravelBlowCountWarnings(60.0f, 60.0f));
}

}  // namespace
}  // namespace pylox::models
