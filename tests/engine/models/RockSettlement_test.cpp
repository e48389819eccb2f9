// Load against settlement of shafts whose base rests in rock: the strong-rock
// socket with the soil above it, weak rock and decomposed rock, and what the
// case of the capacity driver hands over to them.
#include "engine/RockSettlementOutput.h"
#include "engine/models/RockSettlement.h"

#include <gtest/gtest.h>

#include "tests/support/EngineRunFolder.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/models/ModelTesting.h"

namespace pylox {
namespace {

namespace fs = std::filesystem;
using models::testing::expectNear;

TEST(StrongRock, ModulusFactorFromRqd) {
  const std::pair<float, float> cases[] = {{100.0f, 1.0f}, {75.0f, 0.335f}, {0.0f, 0.1f},
                                           {92.5f, 0.79f}, {-5.0f, 0.1f},   {120.0f, 1.0f}};
  for (auto [rqd, k] : cases) expectNear(rqdModulusFactor(rqd), k);
}

TEST(StrongRock, InfluenceFactorBetweenCurves) {
  // At Ls/B = 3 the curves read IA 0.4175, IB 0.315, IC 0.2975, ID 0.28.
  const std::array<float, 3> cases[] = {
      {3.0f, 30.0f, 0.4175f - 20.0f * 0.1025f / 40.0f},  // 0.36625
      {3.0f, 5.0f, 0.4175f},
      {3.0f, 75.0f, 0.315f - 25.0f * 0.0175f / 50.0f},
      {3.0f, 200.0f, 0.2975f - 100.0f * 0.0175f / 4900.0f},
      {3.0f, 6000.0f, 0.28f},
      {25.0f, 30.0f, 0.365f - 20.0f * 0.165f / 40.0f},  // long socket: the flat ends
      {25.0f, 5.0f, 0.385f},
      {0.0f, 300.0f, 1.1f},
  };
  for (const auto& c : cases) expectNear(influenceFactor(c[0], c[1]), c[2]);
  expectNear(influenceFactor(3.0f, 30.0f), 0.36625f);
}

// A 3 ft socket, 9 ft long from the surface (Ls/B = 3, Ec/Em = 30), whose
// ultimate movement is 3 % of B.
StrongRockSocket bareSocket() {
  StrongRockSocket s;
  s.B = s.D = 3.0f;
  s.Ls = 9.0f;
  s.Em = 10000.0f;
  s.Ec = 300000.0f;
  s.Qsoc = 0.03f * 9.0f * 10000.0f / 0.36625f;
  return s;
}

TEST(StrongRock, PointsFollowTheRelativeMovementsUpToTheUltimate) {
  const StrongRockSocket s = bareSocket();
  const StrongRockResult r = strongRockPoints(s);
  expectNear(r.influence, 0.36625f);
  // Q = B²·Em·ρ/I; w = Q·Ls/(Ec·0.7854·B²) + ρ·B.
  auto expected = [](float rho) {
    const float Q = 9.0f * 10000.0f * rho / 0.36625f;
    return std::pair{Q, Q * 9.0f / (300000.0f * 0.7854f * 9.0f) + rho * 3.0f};
  };
  const float rho[] = {0.00018f, 0.00027f, 0.0155696f, 0.025f, 0.03f, 0.03f};
  const int point[] = {0, 1, 11, 12, 13, 14};
  for (int i = 0; i < 6; ++i) {
    const auto [Q, w] = expected(rho[i]);
    const SettlementPoint& p = r.points[static_cast<size_t>(point[i])];
    expectNear(p.topLoad, Q, 2e-4f);
    expectNear(p.topSettlement, w, 2e-4f);
    // A socket from the surface: both pairs are the socket's.
    EXPECT_EQ(p.load2, p.topLoad);
    EXPECT_EQ(p.settlement2, p.topSettlement);
  }
}

TEST(StrongRock, SoilAboveAddsItsSide) {
  // A stiff shaft under one clay layer (20 tons of side, 10 ft): the upper
  // bound adds the side mobilised at the socket's relative movement; the
  // first pair adds the side above in proportion to the settlement up to
  // 0.017 ft.
  StrongRockSocket s = bareSocket();
  s.Ec = 1.0e12f;
  s.Qsoc = 1.0e30f;
  s.Qa = 20.0f;
  s.above = {{OverlyingSoil::Cohesive, 20.0f, 10.0f}};
  const StrongRockResult r = strongRockPoints(s);
  expectNear(r.influence, 0.28f);  // Ec/Em beyond 5000: curve ID
  for (int i : {0, 8, 14}) {
    const SettlementPoint& p = r.points[static_cast<size_t>(i)];
    const float w = p.topSettlement;  // ρ·B, the shortening negligible
    const float Q = w / 3.0f * 9.0f * s.Em / 0.28f;
    expectNear(p.topLoad, Q + 20.0f * std::min(1.0f, w / 0.017f), 1e-3f);
    expectNear(p.load2, Q + 20.0f * overlyingSide(OverlyingSoil::Cohesive, Bound::Upper, w / 3.0f), 1e-3f);
    expectNear(p.settlement2, w, 1e-4f);
  }
  // The relationships themselves: a peak then a softer tail in clay.
  expectNear(overlyingSide(OverlyingSoil::Cohesive, Bound::Lower, 0.0045f), 0.81f);
  expectNear(overlyingSide(OverlyingSoil::Cohesive, Bound::Upper, 0.05f), 0.92f);
  expectNear(overlyingSide(OverlyingSoil::Cohesionless, Bound::Upper, 0.5f), 1.0f);
  EXPECT_EQ(overlyingSoilOf(kGravel), OverlyingSoil::Cohesionless);
  EXPECT_EQ(overlyingSoilOf(kClayShale), OverlyingSoil::Cohesive);
}

TEST(StrongRock, SoilAboveCarriedUpAShaftThatShortens) {
  // The socket of bareSocket() 10 ft down, under 10 ft of clay with 20 tons
  // of side (Qa = 20), far from its ultimate. Point 1, ρ = 0.00018:
  //   Q = 9·10000·0.00018/0.36625 = 44.23208 tons, A = 0.7854·9 = 7.0686 ft²,
  //   w = 44.23208·(10 + 9)/(300000·7.0686) + 0.00054 = 0.00093631 ft;
  //   m = w/D = 0.00031210, Ec·(π/4)·D³ = 6361740 ton·ft.
  // Lower bound (clay 0.29 per 0.1 %): s1 = 0.090510, P' = 46.04228,
  //   tolerance 0.18102; pass 1: mtop = 0.00031210 + 46.04228·10/6361740
  //   = 0.00038448, s2 = 0.111498, Ptop = 46.25217 (off by 0.2099, again);
  //   pass 2: mtop = 0.00038481, s2 = 0.111594, Ptop = 46.25312 (off by
  //   0.00096, accepted); w1 = w + (mtop − m)·D = 0.00115442 ft, so
  //   f = w1/0.017 = 0.067907 and the first pair is (44.23208 + 20·f, w)
  //   = (45.59023, 0.00093631).
  // Upper bound (clay 0.74 per 0.1 %): s1 = 0.230957, P' = 48.85122;
  //   pass 1: mtop = 0.00038889, Ptop = 49.41946 (off by 0.568 > 0.4619);
  //   pass 2: mtop = 0.00038979, s2 = 0.288442, Ptop = 49.42607; second
  //   settlement w + (0.00038979 − 0.00031210)·3 = 0.00116936 ft.
  StrongRockSocket s = bareSocket();
  s.z0 = 10.0f;
  s.Qsoc = 1.0e6f;
  s.Qa = 20.0f;
  s.above = {{OverlyingSoil::Cohesive, 20.0f, 10.0f}};
  const SettlementPoint p = strongRockPoints(s).points[0];
  expectNear(p.topLoad, 45.59023f);
  expectNear(p.topSettlement, 0.00093631f);
  expectNear(p.load2, 49.42607f);
  expectNear(p.settlement2, 0.00116936f);
}

TEST(WeakRock, SideFractionIsContinuousAtYield) {
  for (float n : {0.05f, 0.3f, 0.8f}) {
    EXPECT_FLOAT_EQ(weakRockSideFraction(n, n), n);
    EXPECT_NEAR(weakRockSideFraction(n * 1.0001f, n), n, 1e-4f);
    EXPECT_LT(weakRockSideFraction(1.0e3f, n), 1.0f);
    EXPECT_GT(weakRockSideFraction(1.0e3f, n), 0.99f);
  }
  EXPECT_EQ(weakRockSideFraction(INFINITY, 0.3f), 1.0f);
}

// A rough 3 ft socket 12 ft into weak rock of qu = 20000 psf below 10 ft of
// soil carrying 20 tons, in a shaft of 400 tons of side resistance.
WeakRockSocket roughSocket() {
  WeakRockSocket s;
  s.B = 3.0f;
  s.Ls = 12.0f;
  s.zt = 10.0f;
  s.qu = 20000.0f;
  s.ici = 1;
  s.slump = 6.89f;
  s.rqd = 100.0f;
  s.Ei = 20000.0f;
  s.Ec = 300000.0f;
  s.Qa = 20.0f;
  s.QS = 400.0f;
  return s;
}

TEST(WeakRock, HandCalculation) {
  // zc = 16 ft, M = 0.96 − 2.88/13.13·0.21 = 0.91394, σn = 2193.45 psf,
  // n = σn/qu = 0.10967, fa' = qu/2 = 10000 psf (RQD 100: αE 1), Em = 20000;
  // λ = log10(15) = 1.17609, Ω = 1.78120, Γ = 0.69359, kb = 1846.19.
  const WeakRockResult r = weakRockPoints(roughSocket());
  expectNear(r.n, 0.1096725f, 2e-4f);
  expectNear(r.omega, 1.781195f, 1e-4f);
  expectNear(r.gamma, 0.693586f, 1e-4f);
  expectNear(r.kb, 1846.19f, 1e-3f);
  // Point 1, wt = 0.00027 ft: θ = 0.07357 < n, fs = 735.70 psf,
  // qb = 20.88·1846.19·0.082296^0.67 = 7232.9 psf,
  // P = (40000 + π·3·12·735.70 + 0.7854·9·7232.9)/2000 = 87.166 tons,
  // shortening above the socket 87.166·10·24000/(300000·2000/144·113.0976·9)
  // = 0.0049326 in.
  expectNear(r.points[0].topLoad, 87.1663f, 2e-4f);
  expectNear(r.points[0].topSettlement * 12.0f, 0.0032400f + 0.0049326f, 2e-4f);
  // Point 15, wt = 0.15 ft: the side reaches the shaft's 400 tons and the
  // base 2.5·qu: P = (800000 + 0.7854·9·50000)/2000 = 576.715 tons.
  expectNear(r.points[14].topLoad, 576.715f, 1e-4f);
  expectNear(r.points[14].topSettlement * 12.0f, 1.8f + 0.0326353f, 1e-4f);
  for (const SettlementPoint& p : r.points) {
    EXPECT_EQ(p.load2, 0.0f);
    EXPECT_EQ(p.settlement2, 0.0f);
  }
}

TEST(WeakRock, NoBaseStiffnessWithoutGamma) {
  // A very stiff shaft in soft rock: Γ ≤ 0, so the base carries nothing and
  // the side is fully mobilised from the first point.
  WeakRockSocket s = roughSocket();
  s.Ls = 60.0f;
  s.zt = 0.0f;
  s.Ec = 1.0e9f;
  s.QS = 1.0e6f;
  const WeakRockResult r = weakRockPoints(s);
  ASSERT_LE(r.gamma, 0.0f);
  EXPECT_EQ(r.kb, 0.0f);
  const float side = (2000.0f * 20.0f + 3.1416f * 3.0f * 60.0f * 10000.0f) / 2000.0f;
  for (const SettlementPoint& p : r.points) expectNear(p.topLoad, side);
}

DecomposedRockShaft gravelShaft() {
  DecomposedRockShaft s;
  s.B = 3.0f;
  s.L = 25.0f;
  s.sigv = 3150.0f;
  s.N = 20.0f;
  s.E = 46545.4f * std::pow(20.0f, 0.82f);
  s.rhoG = 1.0f;
  s.Ec = 300000.0f;
  s.Qs = 150.0f;
  return s;
}

TEST(DecomposedRock, ElasticThenPlasticPoints) {
  const DecomposedRockResult r = decomposedRockPoints(gravelShaft());
  ASSERT_TRUE(r.defined);
  // Points 1 to 10: tenths of the point of full side mobilisation.
  for (int k = 0; k < 10; ++k) {
    expectNear(r.points[k].topLoad, r.points[9].topLoad * static_cast<float>(k + 1) / 10.0f);
    expectNear(r.points[k].topSettlement, r.points[9].topSettlement * static_cast<float>(k + 1) / 10.0f);
  }
  // E = 46545.4·20^0.82 = 542901.9 psf, λp = 5200·300000/E = 2873.447,
  // ζ = ln(2·(25/3)·(2.5·1.25 + 0.25)) = ln 56.25 = 4.029806,
  // μL = 2·(25/3)·√(2/(ζ·λp)) = 0.2190383, T = tanh μL = 0.2156013,
  // β = 5.6·(1 + 8·(25/3)·T/(4.7124·λp·μL)) / (26.666666 + 12.5664·(25/3)·T/(ζ·μL))
  //   = 5.627138/52.24526 = 0.1077062,
  // Pt = 300000/(1 − β/(2.1·cosh μL)) = 300000/(1 − 0.1077062/2.150578)
  //   = 315816.9 lb = 157.9084 tons, wt = β·Pt/(E·B) = 0.02088495 ft.
  expectNear(r.points[9].topLoad, 157.9084f);
  expectNear(r.points[9].topSettlement, 0.02088495f);
  // Points 11 to 14: quarters of the way to the ultimate load, side plus
  // QB' = 0.7854·9·3150·2.1459·(423.14·20/3150)^0.8 lb.
  const float QBu = 0.7854f * 9.0f * 3150.0f * 2.1459f * std::pow(423.14f * 20.0f / 3150.0f, 0.8f) / 2000.0f;
  expectNear(r.points[13].topLoad, 150.0f + QBu, 1e-4f);
  expectNear(r.points[11].topLoad - r.points[10].topLoad, 0.25f * (150.0f + QBu - r.points[9].topLoad), 1e-3f);
  // Point 15 repeats the load of point 14 at 1.2 times its settlement.
  EXPECT_EQ(r.points[14].topLoad, r.points[13].topLoad);
  expectNear(r.points[14].topSettlement, 1.2f * r.points[13].topSettlement);
  // QB' = 105345.6 lb, ΔP = 300000 + 105345.6 − 315816.9 = 89528.7 lb,
  // Δw = (0.84·89528.7/3)/(0.4·E) = 0.1154354 ft: point 14 settles
  // 0.02088495 + 0.1154354 = 0.1363203 ft.
  expectNear(r.points[13].topSettlement, 0.1363203f);
  for (const SettlementPoint& p : r.points) EXPECT_EQ(p.load2, 0.0f);
}

TEST(DecomposedRock, NoElasticSolutionForAShortStiffeningLayer) {
  DecomposedRockShaft s = gravelShaft();
  s.rhoG = 0.0f;  // top blow count 0: ln of a negative number
  EXPECT_FALSE(decomposedRockPoints(s).defined);
}

// ---------------------------------------------------------------------------
// The relationship of the tip kind for a case of the capacity driver.

class RockCase : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = pylox::test::makeTempDir("pylox-rock");
    run.names.paths[kReportFile] = (dir_ / "p.px9o").string();
    run.names.paths[kNotesFile] = (dir_ / "p.px9r").string();
    run.report.create(run.names.paths[kReportFile]);
    run.notes.create(run.names.paths[kNotesFile]);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Sets up the case: the layers, a shaft of 3 ft to `length` with its tip in
  // layer `tip`, slices every foot to 40 ft whose side grows by
  // `sidePerFoot[layer]` tons; the project in `units` (the layers stay in
  // internal units).
  void analyse(std::vector<Layer> layers, int tip, float length, std::vector<float> sidePerFoot, float QS,
               float QB, UnitSystem units = UnitSystem::English) {
    run.problem = models::testing::problemOf(std::move(layers));
    run.problem.controls.units = units;
    run.problem.controls.EPILE = 300000.0f;
    profile = models::buildProfile(run.problem);
    c.shaft.D = c.shaft.Db = 3.0f;
    c.shaft.diameterRatio = 1.0f;
    c.length = length;
    c.tipLayer = tip;
    c.QS = QS;
    c.QB = QB;
    c.profile = &profile;
    float qs = 0.0f;
    for (int z = 1; z <= 40; ++z) {
      SliceRecord s;
      s.z = static_cast<float>(z);
      s.layer = 0;
      while (run.problem.layers[static_cast<size_t>(s.layer)].bottom < s.z) ++s.layer;
      qs += sidePerFoot[static_cast<size_t>(s.layer)];
      s.QS = qs;
      c.slices.push_back(s);
    }
    runRockLoadSettlement(run, c, curves);
    run.report.flush();
    run.notes.flush();
  }

  std::string text(FileRole role) {
    std::ifstream in(run.names.paths[role]);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  void expectPoints(const RockPoints& want, float load, float settlement) {
    EXPECT_EQ(curves.selector, kOneCurve);
    for (size_t k = 0; k < want.size(); ++k) {
      expectNear(curves.curves[0][k].topLoad, want[k].topLoad * load, 2e-4f);
      expectNear(curves.curves[0][k].topSettlement, want[k].topSettlement * settlement, 2e-4f);
      expectNear(curves.curves[0][k].load2, want[k].load2 * load, 2e-4f);
      expectNear(curves.curves[0][k].settlement2, want[k].settlement2 * settlement, 2e-4f);
    }
  }

  EngineRun run;
  models::Profile profile;
  CaseAnalysis c;
  SettlementCurves curves;
  fs::path dir_;
};

Layer sandLayer(float top, float bottom) {
  return models::testing::layer(kSand, top, bottom, [](LayerValues& v, int) {
    v.gamma = 120.0f;
    v.blows = 20.0f;
  }, 2);
}

Layer weakRockLayer(float top, float bottom) {
  return models::testing::layer(kWeakRock, top, bottom, [](LayerValues& v, int) {
    v.gamma = 140.0f;
    v.quRock = 20000.0f;
    v.interfaceCondition = 1.0f;
    v.slump = 6.89f;
    v.delta = 30.0f;
    v.socketDiameter = 3.0f;
    v.modulus = 20000.0f;
    v.rqd = 100.0f;
  });
}

TEST_F(RockCase, WeakRockSocketFromTheCase) {
  // The socket of roughSocket(): weak rock from 10 ft, tip at 22 ft, 20 tons
  // of side in the sand above.
  analyse({sandLayer(0, 10), weakRockLayer(10, 40)}, 1, 22.0f, {2.0f, 20.0f}, 400.0f, 100.0f);
  expectPoints(weakRockPoints(roughSocket()).points, 1.0f, 12.0f);
  expectNear(curves.curves[0][14].topLoad, 576.715f, 1e-4f);
  expectNear(curves.curves[0][14].topSettlement, 1.8326353f, 1e-4f);
  // The report gets the heading of the relationship, and nothing else.
  EXPECT_EQ(text(kReportFile), "\n\n" + std::string(15, ' ') + "       LOAD SETTLEMENT RELATIONSHIP      \n" +
                                   std::string(15, ' ') + std::string(42, '-') + "   \n");
}

TEST_F(RockCase, SiLoadsInKilonewtonsAndSettlementsInMetres) {
  analyse({sandLayer(0, 10), weakRockLayer(10, 40)}, 1, 22.0f, {2.0f, 20.0f}, 400.0f, 100.0f, UnitSystem::SI);
  expectPoints(weakRockPoints(roughSocket()).points, 8.896f, 1.0f / 3.2808f);
}

TEST_F(RockCase, StrongRockBelowSandAndClay) {
  // Sand to 10 ft (1 ton/ft), clay to 20 ft (2 tons/ft), strong rock below:
  // the socket runs from 20 ft to the tip at 29 ft.
  Layer rock = models::testing::layer(kStrongRockSideAndBase, 20, 40, [](LayerValues& v, int end) {
    v.gamma = 150.0f;
    v.quRock = v.quConcrete = 500000.0f;
    v.socketDiameter = 3.0f;
    v.modulus = 10000.0f;
    v.rqd = end == 0 ? 60.0f : 90.0f;  // 75 over the layer: k = 0.335
  });
  Layer clay = models::testing::layer(kClay, 10, 20, [](LayerValues& v, int) {
    v.gamma = 120.0f;
    v.cu = 1000.0f;
  }, 1);
  analyse({sandLayer(0, 10), clay, rock}, 2, 29.0f, {1.0f, 2.0f, 30.0f}, 300.0f, 500.0f);
  StrongRockSocket s;
  s.B = s.D = 3.0f;
  s.Ls = 9.0f;
  s.z0 = 20.0f;
  s.Em = 10000.0f * 0.335f;
  s.Ec = 300000.0f;
  s.Qa = 30.0f;
  s.Qsoc = 300.0f - 30.0f + 500.0f;
  s.above = {{OverlyingSoil::Cohesive, 20.0f, 10.0f}, {OverlyingSoil::Cohesionless, 10.0f, 10.0f}};
  expectPoints(strongRockPoints(s).points, 1.0f, 12.0f);
  EXPECT_GT(curves.curves[0][14].load2, curves.curves[0][14].topLoad * 0.5f);
}

TEST_F(RockCase, DecomposedRockWithoutModulus) {
  // N = 20 and no modulus: E = 46545.4·20^0.82 psf; σ'v at the middle of the
  // layer (the march reaches 40 ft, below 25 + 2·3 ft): 120·10 + 130·15 psf.
  Layer gravel = models::testing::layer(kDecomposedRock, 10, 40, [](LayerValues& v, int) {
    v.gamma = 130.0f;
    v.blows = 20.0f;
    v.socketDiameter = 3.0f;
  });
  analyse({sandLayer(0, 10), gravel}, 1, 25.0f, {1.0f, 4.0f}, 150.0f, 0.0f);
  expectPoints(decomposedRockPoints(gravelShaft()).points, 1.0f, 12.0f);
}

TEST_F(RockCase, WeakRockWithoutStrengthIsReported) {
  Layer rock = weakRockLayer(10, 40);
  for (LayerValues& v : rock.ends) v.quRock = 0.0f;
  analyse({sandLayer(0, 10), rock}, 1, 22.0f, {2.0f, 20.0f}, 400.0f, 100.0f);
  const std::string why = "THE COMPRESSIVE STRENGTH OF THE WEAK ROCK MUST BE GREATER THAN ZERO.";
  EXPECT_NE(text(kReportFile).find(why), std::string::npos);
  EXPECT_NE(text(kNotesFile).find(why), std::string::npos);
  for (const SettlementPoint& p : curves.curves[0]) EXPECT_EQ(p.topLoad, 0.0f);
  EXPECT_NE(text(kReportFile).find("LOAD SETTLEMENT RELATIONSHIP"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Whole runs of the engine with the tip in rock.

struct RockRun {
  const char* name;
  const char* project;
};

// A 3 ft shaft 25 ft long through clay into weak rock from 15 ft, and a
// 4 ft shaft 30 ft long through clay into strong rock from 15 ft.
const RockRun kRockRuns[] = {
    {"weak rock",
     "Weak rock tip\n1\n2 1 1 1 1 2 0 0 0 0 0 0\n3 3 0 0 0 0 3600000\n2 10 25 2.5 3\n"
     "2 15\n9 118 0.0 1500 0 2 0 0 1 1\n9 122 0.0 2500 0 2 0 0 1 1\n1\n0 0\n"
     "6 60\n20000 1 6.89 30 3 300000 100 140 0 0 1 1\n20000 1 6.89 30 3 300000 100 140 0 0 1 1\n"},
    {"strong rock",
     "Strong rock tip\n1\n2 1 1 1 1 2 0 0 0 0 0 0\n4 4 0 0 2 0 3600000\n2 8 30 2 3\n"
     "2 15\n9 118 0.0 1500 0 2 0 0 1 1\n9 122 0.0 2500 0 2 0 0 1 1\n1\n0 0\n"
     "7 45\n720000 576000 2 0.01 4 2000000 80 150 0 0 1 1\n720000 576000 2 0.01 4 2000000 90 150 0 0 1 1\n"},
};

TEST(RockEngineRun, OneCurveOfFifteenPointsInPlotFileAndReport) {
  for (const RockRun& r : kRockRuns) {
    SCOPED_TRACE(r.name);
    test::EngineRunFolder folder(r.project, "pylox-rock-run");
    ASSERT_EQ(folder.run(), kStatusOk);

    std::vector<std::vector<float>> plot;
    for (const std::vector<std::string>& line : folder.words(".px9p")) {
      std::vector<float> values;
      for (const std::string& w : line) values.push_back(std::stof(w));
      plot.push_back(values);
    }
    // Selector 0: the block's depth rows are followed by 15 settlement rows,
    // and nothing follows the block.
    ASSERT_EQ(plot[0].size(), 3u);
    EXPECT_EQ(plot[0][2], 0.0f);
    const size_t rows = static_cast<size_t>(plot[0][1]) - 2;
    ASSERT_EQ(plot.size(), 3 + 2 * rows + 15);
    // Loads and settlements grow, up to the ultimate point that the last
    // points may repeat.
    for (size_t k = 3 + 2 * rows + 1; k < plot.size(); ++k) {
      ASSERT_EQ(plot[k].size(), 4u);
      EXPECT_GE(plot[k][0], plot[k - 1][0]);
      EXPECT_GE(plot[k][1], plot[k - 1][1]);
    }
    EXPECT_GT(plot.back()[1], plot[3 + 2 * rows][1]);
    const std::string text = folder.text(".px9o");
    const size_t table = text.find("TOP  LOAD     TOP MOVEMENT");
    ASSERT_NE(table, std::string::npos);
    EXPECT_LT(text.find("LOAD SETTLEMENT RELATIONSHIP"), table);
    EXPECT_EQ(text.find("RESULT FROM TREND"), std::string::npos);
  }
}

}  // namespace
}  // namespace pylox
