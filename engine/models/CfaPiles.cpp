// CFA piles: Coleman and Arcement, European LPC, cone base.
#include "engine/models/CfaPiles.h"

#include <array>

#include "engine/models/Lookup.h"
#include "engine/models/Profile.h"

namespace pylox::models {

namespace {
// CACLAY, Coleman and Arcement adhesion factor of clay against cu (psf).
constexpr std::array<float, 10> kCaCu = {0, 552, 835, 1044, 1462, 1880, 2611, 3133, 4177, 5221};
constexpr std::array<float, 10> kCaAlpha = {3.5f, 2.25f, 1.32f, 1.09f, 0.76f, 0.62f, 0.4f, 0.35f, 0.27f, 0.25f};
constexpr float kCaAlphaBeyond = 0.25f;

// CASAND and CASILT, Coleman and Arcement beta against depth (ft, whole metres).
constexpr std::array<float, 13> kCaZ = {0,      3.281f,  6.562f,  9.843f,  13.124f, 16.405f, 19.686f,
                                        22.967f, 26.248f, 32.81f, 49.215f, 65.62f,  82.025f};
constexpr std::array<float, 13> kCaSand = {3.0f, 3.0f, 3.0f, 2.5f, 1.75f, 1.4f, 1.15f, 0.85f, 0.75f, 0.62f, 0.38f, 0.25f, 0.2f};
constexpr std::array<float, 13> kCaSilt = {3.0f, 2.2f, 1.4f, 1.1f, 0.9f, 0.78f, 0.68f, 0.62f, 0.58f, 0.5f, 0.38f, 0.25f, 0.2f};
constexpr float kCaBetaBeyond = 0.2f;

// A European LPC chart: unit side resistance qs (psf) against qc (psf), two
// curves on the same qc points, each with its value beyond the last point.
// Below the qc limit `low` curve 1 holds, from `high` on curve 2, and in
// between the two are blended linearly in qc.
struct LpcChart {
  std::array<float, 10> qc;
  std::array<float, 10> curve1;
  std::array<float, 10> curve2;
  float beyond1, beyond2;  // psf
  float low, high;         // psf
};

// LPCCLAY, European LPC unit side resistance of clay.
constexpr LpcChart kLpcClay = {
    {0, 10442.5f, 20885, 31327.5f, 41770, 62655, 83540, 104425, 125310, 146195},
    {0, 626.6f, 1148.7f, 1566.4f, 1629.0f, 1670.8f, 1712.6f, 1733.5f, 1743.9f, 1754.3f},
    {0, 1044.3f, 1629.0f, 1775.2f, 2088.5f, 2401.8f, 2506.2f, 2548.0f, 2569.0f, 2589.7f},
    1754.3f, 2589.7f, 25062.0f, 104425.0f};

// LPCSAND, European LPC unit side resistance of sand; the last abscissa is
// listed three times, as in the method's table.
constexpr LpcChart kLpcSand = {
    {0, 104425, 208850, 313275, 417700, 522125, 626550, 730975, 730975, 730975},
    {0, 584.8f, 626.6f, 668.3f, 689.2f, 710.1f, 710.1f, 710.1f, 710.1f, 710.1f},
    {0, 1253.1f, 1566.4f, 1629.0f, 1670.8f, 1691.7f, 1691.7f, 1691.7f, 1691.7f, 1691.7f},
    710.1f, 1691.7f, 73097.5f, 104425.0f};

constexpr float kCptTipSand = 0.375f;  // dimensionless, LPC sand
constexpr float kCptTipClay = 0.15f;   // dimensionless, LPC clay

// The CFA tables: below the first abscissa the first segment's line is used.
float table(std::span<const float> x, std::span<const float> y, float at, float beyond) {
  if (at < x[0]) return y[0] + (y[1] - y[0]) * (at - x[0]) / (x[1] - x[0]);
  return lookup(x, y, at, y[0], beyond);
}

float lpcCurve(const LpcChart& chart, int curve, float qc) {
  return curve == 1 ? table(chart.qc, chart.curve1, qc, chart.beyond1) : table(chart.qc, chart.curve2, qc, chart.beyond2);
}

// qs = q2 + (high − qc)·(q1 − q2)/(high − low) between the two qc limits.
float lpcBlend(const LpcChart& chart, float qc) {
  if (qc < chart.low) return lpcCurve(chart, 1, qc);
  if (qc >= chart.high) return lpcCurve(chart, 2, qc);
  const float q1 = lpcCurve(chart, 1, qc);
  const float q2 = lpcCurve(chart, 2, qc);
  return q2 + (chart.high - qc) * (q1 - q2) / (chart.high - chart.low);
}
}  // namespace

float CACLAY(float cu) { return table(kCaCu, kCaAlpha, cu, kCaAlphaBeyond); }
float CASAND(float z) { return table(kCaZ, kCaSand, z, kCaBetaBeyond); }
float CASILT(float z) { return table(kCaZ, kCaSilt, z, kCaBetaBeyond); }

float lpcClayCurve(int curve, float qc) { return lpcCurve(kLpcClay, curve, qc); }
float lpcSandCurve(int curve, float qc) { return lpcCurve(kLpcSand, curve, qc); }
float LPCCLAY(float qc) { return lpcBlend(kLpcClay, qc); }
float LPCSAND(float qc) { return lpcBlend(kLpcSand, qc); }

float CPTTIP(float qc, bool sand, float Ab) { return (sand ? kCptTipSand : kCptTipClay) * qc / kPsfPerTsf * Ab; }

}  // namespace pylox::models
