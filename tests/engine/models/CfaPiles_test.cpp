// CFA piles: the Coleman and Arcement and LPC tables with their blends, the
// side of every kind and method, CPTTIP and the beta estimate.
#include "engine/models/CfaPiles.h"

#include "engine/models/Cohesionless.h"
#include "engine/models/Profile.h"
#include "tests/engine/models/ModelTesting.h"

namespace pylox::models {
namespace {

using namespace testing;

TEST(CfaTables, PublishedPoints) {
  expectEach({
      {"CASAND 5 ft", CASAND(5.0f), 3.0f},
      {"CASAND 12 ft", CASAND(12.0f), 2.0069f},
      {"CASAND 20 ft", CASAND(20.0f), 1.1213f},
      {"CASAND 100 ft", CASAND(100.0f), 0.2f},
      {"CASILT 5 ft", CASILT(5.0f), 1.7809f},
      {"CASILT 12 ft", CASILT(12.0f), 0.9685f},
      {"CACLAY 0", CACLAY(0.0f), 3.5f},
      {"CACLAY 1000 psf", CACLAY(1000.0f), 1.1384f},
      {"CACLAY 6000 psf", CACLAY(6000.0f), 0.25f},
      {"CACLAY at a point", CACLAY(1462.0f), 0.76f},
      {"LPCCLAY 20000", LPCCLAY(20000.0f), 1104.45f},
      {"LPCCLAY 25062", LPCCLAY(25062.0f), 1315.78f},
      {"LPCCLAY just below 25062", LPCCLAY(25061.99f), 1315.78f},
      {"LPCCLAY 60000", LPCCLAY(60000.0f), 1972.10f},
      {"LPCCLAY 104425", LPCCLAY(104425.0f), 2548.0f},
      {"LPCCLAY just below 104425", LPCCLAY(104424.99f), 2548.0f},
      {"LPCCLAY 200000", LPCCLAY(200000.0f), 2589.7f},
      {"LPCSAND 50000", LPCSAND(50000.0f), 280.01f},
      {"LPCSAND 73097.5", LPCSAND(73097.5f), 409.36f},
      {"LPCSAND just below 73097.5", LPCSAND(73097.49f), 409.36f},
      {"LPCSAND 90000", LPCSAND(90000.0f), 814.78f},
      {"LPCSAND 800000", LPCSAND(800000.0f), 1691.7f},
      {"LPCSAND at the repeated point", LPCSAND(730975.0f), 1691.7f},
  }, 2e-4f);
  expectNear(lpcClayCurve(1, 25062.0f), 1315.78f, 1e-4f);
  // The expected 37.5 and 15.0 are 0.375 and 0.15 times 200000/2000, the same factors the sand and
  // clay LPC base cases below apply to qc.
  expectNear(CPTTIP(200000.0f, true, 1.0f), 37.5f);
  expectNear(CPTTIP(200000.0f, false, 1.0f), 15.0f);
}

// Builds one layer of the given kind from 0 to 40 ft, where fill sets the values at end 0 (top)
// and end 1 (bottom), and method 1, 2 or 3 selects Coleman and Arcement, LPC or FHWA as the traces
// below name them.
Problem cfa(int kind, int method, const std::function<void(LayerValues&, int)>& fill) {
  return problemOf({layer(kind, 0, 40, fill, method)});
}

TEST(CfaSlices, EveryKindAndMethod) {
  const auto geometry = straightShaft(1.5f);
  {
    SCOPED_TRACE("sand, Coleman and Arcement, 20 ft, σ'v 2000 psf");
    // At 100 pcf the 20 ft slice has σ'v 2000 psf, so the CASAND value comes back unscaled.
    Bench b(cfa(kCfaSand, 1, [](LayerValues& v, int) { v.gamma = 100; v.blows = 20; v.soilType = 1; }), geometry);
    expectNear(b.side(0, 20.0f).unitSide, 1.1213f, 2e-4f);
  }
  {
    SCOPED_TRACE("silt, Coleman and Arcement");
    Bench b(cfa(kCfaSand, 1, [](LayerValues& v, int) { v.gamma = 100; v.blows = 20; v.soilType = 2; }), geometry);
    // Silt scales CASILT by σ'v/2000, and at 12 ft with 100 pcf σ'v is 1200 psf.
    expectNear(b.side(0, 12.0f).unitSide, CASILT(12.0f) * 1200.0f / 2000.0f);
    // 2.25 ft² is the 1.5 ft diameter squared, and the 12 tsf unit base is 0.6 × N 20, the rate
    // the cohesionless SANDTIP cases show.
    expectNear(b.base(0, 12.0f).force, 12.0f * 3.142f / 4.0f * 2.25f);  // SANDTIP with N
  }
  {
    SCOPED_TRACE("sand, LPC: qs/2000; qc 0 at the bottom gives 0 there");
    // qc runs linearly from 100000 psf at the top to 0 at the bottom, so it is 50000 at 20 ft and
    // 0 at 40 ft.
    Bench b(cfa(kCfaSand, 2, [](LayerValues& v, int i) { v.gamma = 110; v.qc = i == 0 ? 100000.0f : 0.0f; }), geometry);
    expectNear(b.side(0, 20.0f).unitSide, LPCSAND(50000.0f) / 2000.0f);
    EXPECT_EQ(b.side(0, 40.0f).unitSide, 0.0f);
    // The sand LPC base takes 0.375 × qc/2000, which is 0.375 × 25 = 9.375 tsf here.
    expectNear(b.base(0, 20.0f).force, 0.375f * 50000.0f / 2000.0f * b.cs.baseArea);
  }
  {
    SCOPED_TRACE("sand, FHWA: beta form with the 2.1 tsf cap, estimated beta");
    Bench b(cfa(kCfaSand, 3, [](LayerValues& v, int) { v.gamma = 120; v.blows = 10; v.phi = 34; }), geometry);
    // β = (1.5 − 0.135 × √4) × 10/15 = 0.82; σ'mid = 480 − 60: f = 0.82 × 420 / 2000.
    expectNear(b.side(0, 4.0f).unitSide, 0.1722f);
  }
  {
    SCOPED_TRACE("sand, FHWA, entered beta in uplift");
    // β 0.5, σ'mid at 20 ft = 2400 − 60 = 2340 psf, times RCYCL 0.7: 0.5 × 0.7 × 2340 / 2000.
    Problem p = cfa(kCfaSand, 3, [](LayerValues& v, int) { v.gamma = 120; v.blows = 10; v.coefficient = 0.5f; });
    // KCYCL 2 selects the uplift case, in which σ'mid is multiplied by RCYCL 0.7.
    p.controls.KCYCL = 2;
    Bench b(std::move(p), geometry);
    expectNear(b.side(0, 20.0f).unitSide, 0.4095f);
  }
  {
    SCOPED_TRACE("clay, FHWA, NC left to the program");
    // cu 2000 psf: s = 1 tsf; NC = 6 × (1 + 0.2 × 10/3) = 10 → 9; 9 tsf on 3.142/4 × 2.25 = 1.767375 ft².
    Bench b(cfa(kCfaClay, 3, [](LayerValues& v, int) { v.gamma = 115; v.cu = 2000; }), geometry);
    expectNear(b.base(0, 10.0f).force, 9.0f * 1.767375f);
  }
  {
    SCOPED_TRACE("clay, Coleman and Arcement");
    Bench b(cfa(kCfaClay, 1, [](LayerValues& v, int) { v.gamma = 115; v.cu = 1000; v.nc = 9; }), geometry);
    // CACLAY at 1000 psf is scaled by cu/2000, a factor of 0.5 here.
    expectNear(b.side(0, 10.0f).unitSide, 1.1384f * 1000.0f / 2000.0f, 2e-4f);
    // The base is cu/2000 = 0.5 tsf times the entered NC of 9.
    expectNear(b.base(0, 10.0f).force, 0.5f * 9.0f * b.cs.baseArea);
  }
  {
    SCOPED_TRACE("clay, LPC");
    Bench b(cfa(kCfaClay, 2, [](LayerValues& v, int) { v.gamma = 115; v.qc = 60000; }), geometry);
    expectNear(b.side(0, 10.0f).unitSide, 1972.10f / 2000.0f, 2e-4f);
    // The clay LPC base takes 0.15 × qc/2000, which is 0.15 × 30 = 4.5 tsf.
    expectNear(b.base(0, 10.0f).force, 0.15f * 60000.0f / 2000.0f * b.cs.baseArea);
  }
  {
    SCOPED_TRACE("clay, FHWA, alpha 0 at both ends: 0.25");
    Bench b(cfa(kCfaClay, 3, [](LayerValues& v, int) { v.gamma = 115; v.cu = 2000; }), geometry);
    // With a constant cu of 2000 psf, the unit side is 0.25 tsf at both 10 and 30 ft, so it does
    // not change with depth.
    expectNear(b.side(0, 10.0f).unitSide, 0.25f);
    expectNear(b.side(0, 30.0f).unitSide, 0.25f);
  }
  {
    SCOPED_TRACE("clay without cu: no side, the base from N");
    Bench b(cfa(kCfaClay, 3, [](LayerValues& v, int) { v.gamma = 115; v.blows = 20; v.nc = 9; }), geometry);
    // Without cu there is no side resistance, yet the base still uses N: 20/10 = 2 tsf times NC 9.
    EXPECT_EQ(b.side(0, 10.0f).unitSide, 0.0f);
    expectNear(b.base(0, 10.0f).force, 2.0f * 9.0f * b.cs.baseArea);
  }
  {
    SCOPED_TRACE("sand, Coleman and Arcement, N 0: the token base force");
    Bench b(cfa(kCfaSand, 1, [](LayerValues& v, int) { v.gamma = 100; v.phi = 38; }), geometry);
    // With N 0 the PHI of 38 does not raise the base above the token 1e-5 force, so the check uses
    // a tiny absolute tolerance.
    expectNear(b.base(0, 10.0f).force, 1.0e-5f, 1e-4f, 1e-12f);
  }
}

TEST(CfaEstimates, SandBetaByFhwaAtTheEnds) {
  // The ends differ only in blow count, 10 at the top and 30 at the bottom.
  const Profile profile = buildProfile(cfa(kCfaSand, 3, [](LayerValues& v, int i) { v.gamma = 120; v.blows = i == 0 ? 10.0f : 30.0f; }));
  const auto& e = profile.layers[0].estimates.ends;
  // At the top the depth term vanishes and N 10 scales the result by 10/15, so 1.5 × 10/15 = 1.0.
  expectNear(e[0].coefficient, 1.0f);
  EXPECT_TRUE(e[0].coefficientMarked);
  // At the bottom N 30 applies no blow-count scaling, leaving 1.5 − 0.135 × √40 ≈ 0.646.
  expectNear(e[1].coefficient, 1.5f - 0.135f * std::sqrt(40.0f));
  // No estimate for the other methods or for clay.
  const Profile clay = buildProfile(cfa(kCfaClay, 3, [](LayerValues& v, int) { v.gamma = 115; v.cu = 2000; }));
  // For clay under method 3, the profile marks no estimated value at either end.
  EXPECT_FALSE(clay.layers[0].estimates.anyMarked());
}

}  // namespace
}  // namespace pylox::models
