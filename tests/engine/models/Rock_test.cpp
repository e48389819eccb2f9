// Rock and intermediate geomaterials: strong rock side and base, the socket
// base area and zone, the weak-rock charts, WEAKROCK with its warnings and
// their once-per-run and once-per-case rules, DECOMPROCK.
#include "engine/models/Rock.h"

#include <cmath>

#include "engine/models/Profile.h"
#include "tests/engine/models/ModelTesting.h"

namespace pylox::models {
namespace {

using namespace testing;

TEST(StrongRock, SideRangesAndKindFourExclusions) {
  struct Case {
    const char* what;
    float qur, qucon;
    bool kind4, compression;
    float want;
  };
  const Case cases[] = {
      {"low strength: 0.15·qmin", 30000, 576000, false, true, 0.15f * 30000 / 2000},  // 2.25
      {"400 psi: 2.5·√qu", 57600, 576000, false, true, 2.5f * 20 * 144 / 2000},       // 3.6
      {"concrete weaker than rock", 576000, 57600, false, true, 3.6f},
      {"kind 4 above 1000 psi in compression", 150000, 576000, true, true, 0.0f},
      {"kind 4 above 1000 psi in uplift", 150000, 576000, true, false, 2.5f * 144 * std::sqrt(150000.0f / 144) / 2000},
      {"kind 4 below 1000 psi", 100000, 576000, true, true, 2.5f * 144 * std::sqrt(100000.0f / 144) / 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectNear(strongRockSide(c.qur, c.qucon, c.kind4, c.compression), c.want);
  }
}

TEST(StrongRock, BaseFormula) {
  // s = Ds, δ = 0: Ksp = 0.4.
  expectNear(strongRockBase(100000, 4, 0, 4), 3 * 100000 * 0.4f * 0.7854f * 16 / 2000);
  const float ksp = (3 + 2.0f / 4) / (10 * std::sqrt(1 + 300 * 0.01f / 2));
  expectNear(strongRockBase(100000, 2, 0.01f, 4), 100000.0f / 2000 * 2.3562f * 16 * ksp);
  // No spacing: the limit of Ksp, 0.3 closed, 0 open.
  expectNear(strongRockBase(100000, 0, 0, 4), 100000.0f / 2000 * 2.3562f * 16 * 0.3f);
  EXPECT_EQ(strongRockBase(100000, 0, 0.01f, 4), 0.0f);
}

// Clay over strong rock (kind 4 or 7) from 10 to 40 ft, socket 2.5 ft.
Problem clayOverRock(int kind, float qu) {
  auto clay = layer(kClay, 0, 10, [](LayerValues& v, int) { v.gamma = 120; v.cu = 2000; v.nc = 9; v.coefficient = 0.55f; }, 1);
  auto rock = layer(kind, 10, 40, [=](LayerValues& v, int) {
    v.quRock = qu; v.quConcrete = 576000; v.spacing = 2.5f; v.thickness = 0; v.socketDiameter = 2.5f;
    v.modulus = 20000; v.rqd = 80; v.gamma = 150;
  });
  return problemOf({clay, rock});
}

TEST(StrongRock, SocketPerimeterBaseAreaZoneAndRockFlag) {
  // Stem 3.6 ft, the second diameter of a series starting at 3 ft: socket 2.5 × 1.2 = 3 ft.
  Bench b(clayOverRock(kStrongRockSideAndBase, 100000), straightShaft(3.6f, 0, 3.0f));
  const float Ds = 3.0f;
  EXPECT_EQ(b.base(0, 9.0f).rockFlag, 1);
  const float soilArea = b.cs.baseArea;
  expectNear(soilArea, 3.142f / 4 * 3.6f * 3.6f);
  const SliceSide s = b.side(1, 12.0f);
  expectNear(s.perimeter, 3.142f * Ds);
  expectNear(s.unitSide, 2.5f * 144 * std::sqrt(100000.0f / 144) / 2000);
  const BasePoint bp = b.base(1, 12.0f);
  EXPECT_EQ(bp.rockFlag, 0);
  expectNear(bp.force, strongRockBase(100000, 2.5f, 0, Ds));
  expectNear(b.cs.baseArea, 0.7854f * Ds * Ds);
  EXPECT_EQ(b.cs.baseZonePoints, 6);
  EXPECT_EQ(b.run.lastStrongRockQuPsf, 100000.0f);
  // A new case starts above the rock again with the shaft's own base.
  b.newCase();
  EXPECT_EQ(b.cs.baseArea, soilArea);
  EXPECT_TRUE(b.cs.aboveStrongRock);
}

TEST(StrongRock, KindFourIsSideOrBase) {
  Bench hard(clayOverRock(kStrongRockSideOrBase, 150000), straightShaft(3));
  EXPECT_EQ(hard.side(1, 12.0f).unitSide, 0.0f);
  EXPECT_GT(hard.base(1, 12.0f).force, 0.0f);
  Bench soft(clayOverRock(kStrongRockSideOrBase, 100000), straightShaft(3));
  EXPECT_GT(soft.side(1, 12.0f).unitSide, 0.0f);
  EXPECT_EQ(soft.base(1, 12.0f).force, 0.0f);
}

TEST(WeakRockCharts, ReadWithinAndBetweenCurves) {
  expectEach({
      {"MFACTOR at zc 0", MFACTOR(0.0f, 6.0f), 1.0f},
      {"MFACTOR at 50 ft, slump 6.89", MFACTOR(50.0f, 6.89f), 0.65f},
      {"MFACTOR between curves", MFACTOR(19.685f, 5.0f), 0.495f},
      {"MFACTOR below the slumps", MFACTOR(13.12f, 3.0f), 0.52f},
      {"ALPHAIGM at 2.5, 20830", ALPHAIGM(2.5f, 20830.0f), 0.2675f},
      {"ALPHAIGM below the first curve", ALPHAIGM(0.5f, 10415.0f), 0.2f},
      {"ALPHAIGM beyond the last qu", ALPHAIGM(7.5f, 200000.0f), 0.156f},
      {"NFACTOR at 400, qu/pa 24", NFACTOR(300.0f, 24.0f), 0.472f},
      {"NFACTOR between curves", NFACTOR(750.0f, 5.0f), 0.485f},
      {"NFACTOR beyond 3000: the 3000 curve", NFACTOR(5000.0f, 14.0f), 0.24f},
      {"Em/Ei closed, RQD 60", modulusRatio(60.0f, false), 0.425f},
      {"Em/Ei open, RQD 10", modulusRatio(10.0f, true), 0.05f},
      {"Em/Ei open, RQD 100", modulusRatio(100.0f, true), 0.6f},
      {"alphaE at 0.2", alphaE(0.2f), 0.625f},
      {"alphaE below 0.02", alphaE(0.01f), 0.3f},
  });
}

TEST(WeakRock, SideAndBaseByHand) {
  // Rough socket, closed joints, RQD 100: αE = 1, Em = Ei.
  WeakRockInput in;
  in.qu = 20830; in.ici = 1; in.slump = 6.89f; in.rqd = 100; in.Ds = 3; in.L = 30; in.ztop = 10; in.Lz = 12;
  in.Ei = 10000; in.Ec = 500000;
  const WeakRockResult r = WEAKROCK(in);
  const float zc = 30 - 10;  // L − (L − ztop)/2
  expectNear(r.zc, zc);
  expectNear(r.sigmaN, 150 * zc * MFACTOR(zc, 6.89f));
  expectNear(r.fa, 0.5f * 20830);
  const float rr = 4, sr = 2, e = std::log10(50.0f);
  const float omega = 1.14f * sr - 0.44f - 0.05f * (sr - 1) * e;
  const float gamma = 0.37f * sr + 0.13f - 0.15f * (sr - 1) * e;
  expectNear(r.omega, omega);
  expectNear(r.gamma, gamma);
  const float K = 20000000 * omega * 0.15f / (3.1416f * 12 * r.fa * gamma);
  expectNear(r.K, K);
  const float n = r.sigmaN / 20830;
  expectNear(r.n, n);
  const float g = K > n ? n + (K - n) * (1 - n) / ((1 - n) - n + K) : K;
  expectNear(r.side, g * r.fa);
  const float t = 200 * (1 + rr) * (sr - omega) / (957.5597f * 12 * gamma);
  const float q = 20.88f * std::pow(15.24f * 3, 0.67f) * (2 * 10000 * 0.6415919f * rr * std::pow(t, 0.67f)) / (1 + rr);
  expectNear(r.qb, std::min(2.5f * 20830, q), 1e-3f);
  expectNear(r.baseForce, 0.7854f * 9 * r.qb / 2000, 1e-3f);
  // Smooth socket: fa = α·qu·tan φrc / tan 30°, returned whole.
  in.ici = 2; in.phiRcDeg = 30;
  const WeakRockResult smooth = WEAKROCK(in);
  expectNear(smooth.fa, smooth.alpha * 20830 * std::tan(30 * 3.1416f / 180) / 0.57735187f);
  expectNear(smooth.side, smooth.fa);
}

// Clay 0..10 ft over weak rock 10..30 ft with a socket of diameter Ds.
Problem weakRockProblem(float Ds, float EL, float EPILE) {
  auto clay = layer(kClay, 0, 10, [](LayerValues& v, int) { v.gamma = 120; v.cu = 2000; v.nc = 9; v.coefficient = 0.55f; }, 1);
  auto rock = layer(kWeakRock, 10, 30, [=](LayerValues& v, int) {
    v.quRock = 20830; v.interfaceCondition = 1; v.slump = 7; v.socketDiameter = Ds; v.modulus = EL; v.rqd = 100;
    v.gamma = 140;
  });
  Problem p = problemOf({clay, rock});
  p.controls.EPILE = EPILE;
  return p;
}

TEST(WeakRock, SliceAndBaseOfARoughSocketByHand) {
  // Weak rock 10..30 ft below clay, 3 ft socket, shaft length 30 ft, slice at 20 ft:
  //   ztop = 10, Lz = max(3, 20 − 10) = 10 ft; zc = min(40, 30 − 20/2) = 20 ft.
  //   MFACTOR(20 ft, 7 in): 13.12 ft curve 0.96 + 0.04 × 0.11/1.97 = 0.962234,
  //     26.25 ft curve 0.75 + 0.25 × 0.11/1.97 = 0.763959, at 20 ft (t = 6.88/13.13):
  //     M = 0.858340; σn = 150 × 20 × 0.858340 = 2575.02 psf.
  //   Rough, closed joints, RQD 100: αE = 1, fa = 0.5 × 20830 = 10415 psf; n = 2575.02/20830 = 0.123621.
  //   Em = Ei = 10000 tsf (2.0E7 psf); r = 10/3, √r = 1.825742, e = log10(500000/10000) = 1.69897:
  //     Ω = 1.14 × 1.825742 − 0.44 − 0.05 × 0.825742 × 1.69897 = 1.571200,
  //     Γ = 0.37 × 1.825742 + 0.13 − 0.15 × 0.825742 × 1.69897 = 0.595088.
  //   K = 2.0E7 × 1.571200 × 0.15 / (3.1416 × 10 × 10415 × 0.595088) = 24.2081 > n:
  //     g = n + (K − n)(1 − n)/((1 − n) − n + K) = 0.969230; f = 0.969230 × 10415 / 2000 = 5.047267 tsf.
  Bench b(weakRockProblem(3.0f, 10000.0f, 500000.0f), straightShaft(3, 30.0f));
  const SliceSide s = b.side(1, 20.0f);
  expectNear(s.unitSide, 5.047267f, 5e-5f);
  expectNear(s.force, 5.047267f * 3.142f * 3.0f, 5e-5f);
  // Base: t = 200 × (1 + r)(√r − Ω)/(957.5597 × 10 × Γ) = 0.0387136; w = 304.8 × 0.05 × 3 = 45.72 mm;
  // 20.88 × 45.72^0.67 × (2 × 10000 × 0.6415919 × r × t^0.67)/(1 + r) = 302145 psf, above
  // 2.5 × qu = 52075 psf: force = 0.7854 × 9 × 52075 / 2000 = 184.0487 tons.
  expectNear(b.base(1, 20.0f).force, 184.0487f);
}

TEST(WeakRock, WarningsOncePerRunAndOncePerCase) {
  // Socket 1 ft (below 1.64 ft), length 11 ft: Ls/Ds = 1; Ec/Em = 1000.
  Bench b(weakRockProblem(1.0f, 500.0f, 500000.0f), straightShaft(3, 11.0f));
  b.side(1, 11.0f);
  b.side(1, 12.0f);
  b.newCase();
  b.side(1, 11.0f);
  const std::string lengthLine = "                SOCKET LENGTH/SOCKET DIAMETER = ";
  const std::string modulusLine = "                         Ec/Em = ";
  const std::string diameterLine = "                         Diameter (FT) = ";
  EXPECT_EQ(countLines(b.sink.notes, lengthLine), 3);    // every slice
  EXPECT_EQ(countLines(b.sink.notes, diameterLine), 3);
  EXPECT_EQ(countLines(b.sink.warnings, lengthLine), 2);   // once per case
  EXPECT_EQ(countLines(b.sink.warnings, modulusLine), 2);  // once per case
  EXPECT_EQ(countLines(b.sink.warnings, diameterLine), 1); // once per run
  const std::vector<std::string> want = {"                     WARNING MESSAGE                ",
                                         "   " + std::string(60, '-'),
                                         lengthLine + "     1.00",
                                         "     L/D SHOULD BE GREATER THAN 2.0 AND LESS THAN 20.0",
                                         "",
                                         ""};
  EXPECT_EQ(std::vector<std::string>(b.sink.warnings.begin(), b.sink.warnings.begin() + 6), want);
  EXPECT_EQ(b.sink.warnings[8], modulusLine + "  1000.00");
  EXPECT_EQ(b.sink.warnings[9], "     Ec/Em SHOULD BE GREATER THAN 10.0 AND LESS THAN 500.0");
  EXPECT_EQ(b.sink.warnings[14], diameterLine + "     1.00");
  EXPECT_EQ(b.sink.warnings[15], "     SOCKET DIAMETER SHOULD BE GREATER THAN 0.5 m or 1.64 ft");
  EXPECT_EQ(b.sink.warnings[16], "     AND LESS THAN 1.53 m or 5 ft.");
  // A socket within every range writes nothing.
  Bench ok(weakRockProblem(3.0f, 10000.0f, 500000.0f), straightShaft(3, 30.0f));
  ok.side(1, 20.0f);
  EXPECT_TRUE(ok.sink.notes.empty());
  EXPECT_TRUE(ok.sink.warnings.empty());
}

TEST(WeakRock, DesignByLoadTakesTheMiddleOfTheLayerAsTheShaftLength) {
  // METHOD 1, TOPLENG 2 ft: L = (10 + 30)/2 + 2 = 22 ft whatever the case's length;
  // Ls = 22 − 10 = 12 ft; with a 0.8 ft socket under a 3 ft stem (Ls + 2·D)/Ds = 18/0.8 = 22.50 > 20.
  Problem p = weakRockProblem(0.8f, 10000.0f, 500000.0f);
  p.controls.METHOD = 1;
  p.controls.TOPLENG = 2.0f;
  Bench b(std::move(p), straightShaft(3, 100.0f));
  b.side(1, 20.0f);
  EXPECT_EQ(countLines(b.sink.warnings, "                SOCKET LENGTH/SOCKET DIAMETER =     22.50"), 1);
}

// The intact modulus of a weak-rock slice is the mean over the case's own
// socket slices down to it: a second case starts the mean again, so that
// its values do not depend on the shafts analysed before it.
TEST(WeakRock, MeanModulusOfTheCaseSocketSlices) {
  Problem p = weakRockProblem(3.0f, 0.0f, 500000.0f);
  p.layers[1].ends[0].modulus = 10000;  // 10000 tsf at 10 ft to 30000 tsf at 30 ft
  p.layers[1].ends[1].modulus = 30000;
  Bench b(std::move(p), straightShaft(3, 30.0f));
  const SliceSide first = b.side(1, 11.0f);
  b.side(1, 12.0f);
  expectNear(b.cs.meanWeakRockModulus(), (11000.0f + 12000.0f) / 2);
  const float base = b.base(1, 12.0f).force;
  EXPECT_GT(base, 0.0f);
  EXPECT_EQ(b.cs.weakRockSliceCount, 2);  // the base does not count again
  b.newCase();
  EXPECT_EQ(b.side(1, 11.0f).unitSide, first.unitSide);
  // A base in the rock before any socket slice of the case takes the
  // modulus at its own depth.
  b.newCase();
  EXPECT_EQ(b.cs.weakRockSliceCount, 0);
  const float alone = b.base(1, 12.0f).force;
  EXPECT_GT(alone, 0.0f);
  b.side(1, 12.0f);
  EXPECT_EQ(b.base(1, 12.0f).force, alone);  // mean of the one slice at 12 ft: its own modulus
}

TEST(DecomposedRock, FrictionAngleSideAndBase) {
  // N 30 at σ'v = pa: X = 423.14 × 30 / 2115.7 = 6.0; φ = atan((30/32.5)^0.34) = 44.216°;
  // fmax = (1 − sin φ) × 6^(sin φ) × tan(0.75 φ) × 2115.7 = 1459.653 psf;
  // base on 3 ft: 1.6853898 × 2115.7 × 6^0.8 × 9 / 2000 = 67.2803 tons.
  const DecompRockResult r = DECOMPROCK(2115.7f, 30.0f, 3.0f);
  expectNear(r.side, 1459.653f);
  expectNear(r.baseForce, 67.2803f);
  expectNear(r.X, 6.0f, 1e-3f);
  expectNear(r.phiRad * 57.29f, 44.2f, 1e-3f);
  const float s = std::sin(r.phiRad);
  expectNear(r.side, (1 - s) * std::pow(r.X, s) * std::tan(0.75f * r.phiRad) * 2115.7f);
  expectNear(r.baseForce, 1.6853898f * 2115.7f * std::pow(r.X, 0.8f) * 9 / 2000);
  EXPECT_EQ(DECOMPROCK(2115.7f, 0.0f, 3.0f).side, 0.0f);
}

TEST(DecomposedRock, StressNearAndBelowTheBase) {
  // Sand 0..10 ft (120 pcf), decomposed rock 10..50 ft (130 pcf), dry; shaft length 20 ft, socket 2 ft.
  auto sand = layer(kSand, 0, 10, [](LayerValues& v, int) { v.gamma = 120; v.blows = 20; v.phi = 34; v.delta = 34; v.coefficient = 0.5f; }, 1);
  auto rock = layer(kDecomposedRock, 10, 50, [](LayerValues& v, int) { v.gamma = 130; v.blows = 40; v.socketDiameter = 2; });
  Bench b(problemOf({sand, rock}), straightShaft(3, 20.0f));
  // Above L + 2·Ds = 24 ft: EFFSTRESS at z.
  const float near = 1200 + 130 * 12;
  expectNear(b.side(1, 22.0f).unitSide, DECOMPROCK(near, 40, 2).side / 2000);
  // Deeper: the stress at the middle of the layer (30 ft), 1200 + 130·20.
  expectNear(b.side(1, 30.0f).unitSide, DECOMPROCK(1200 + 2600, 40, 2).side / 2000);
  expectNear(b.base(1, 30.0f).force, DECOMPROCK(1200 + 2600, 40, 2).baseForce);
}

}  // namespace
}  // namespace pylox::models
