// Cohesive soils: clay and clay shale.
#include "engine/models/Cohesive.h"

#include <algorithm>
#include <cmath>

#include "engine/models/Profile.h"

namespace pylox::models {

namespace {
constexpr float kPaClay = 2116.8f;        // psf, alpha of FHWA 1999
constexpr float kPaAdhesion = 2116.0f;    // psf, GEC10 alpha
constexpr float kClayTipMax = 40.0f;      // tsf, FHWA 1999 clay
constexpr float kMinStressGec10 = 240.0f; // psf
}  // namespace

float fhwaAlpha(float cu) {
  const float r = cu / kPaClay;
  if (r <= 1.5f) return 0.55f;
  if (r < 2.5f) return 0.55f - 0.1f * (r - 1.5f);
  return 0.4f;
}

float gec10Alpha(float su) {
  if (su <= 0.0f) return 1.2f;
  return 0.3f + 0.17f / (su / kPaAdhesion);
}

// The UC/UU-to-CIUC correlation is fitted to clays with cu/σ'v from about 0.1
// upward. Below that its denominator falls towards zero (at cu/σ'v ≈ 0.018)
// and then changes sign, which would turn a very soft clay into one many
// times stronger, or give it a negative strength; the ratio is held at the
// end of the fitted range instead.
constexpr float kMinStrengthRatioCiuc = 0.1f;  // dimensionless, cu/σ'v

float ciucStrength(float cu, float sigv, ClayTest test) {
  if (test == ClayTest::CIUC || cu <= 0.0f) return cu;
  const float ratio = std::log10(std::max(kMinStrengthRatioCiuc, cu / std::max(kMinStressGec10, sigv)));
  if (test == ClayTest::UC) return cu / (0.513f * ratio + 0.893f);
  return cu / (0.499f * ratio + 0.911f);
}

float ncEstimate(float z, float D, bool shale) {
  const float nc = D > 0.0f ? 6.0f * (1.0f + 0.2f * z / D) : 6.0f;
  return std::min(nc, shale ? 7.0f : 9.0f);
}

// suc < 500: 6.5; < 1000: 6.5 + 1.5·(suc − 500)/500; < 2000: 8 + (suc − 1000)/1000; else 9.
float gec10Nc(float suc) {
  if (suc < 500.0f) return 6.5f;
  if (suc < 1000.0f) return 6.5f + 1.5f * (suc - 500.0f) / 500.0f;
  if (suc < 2000.0f) return 8.0f + (suc - 1000.0f) / 1000.0f;
  return 9.0f;
}

float gec10ShallowFactor(float z, float Db) {
  return z < 3.0f * Db ? (2.0f / 3.0f) * (1.0f + z / (6.0f * Db)) : 1.0f;
}

// Fr = min(1, 2.5/(a·12·Db + 2.5·b)) for Db > 6.25 ft, with
// a = min(0.015, 0.0071 + 0.0021·z/Db) and b = min(1.5, max(0.5, 0.45·√(2·s))).
float largeBaseReduction(float Db, float s, float z) {
  if (Db <= 6.25f) return 1.0f;
  const float a = std::min(0.015f, 0.0071f + 0.0021f * z / Db);
  const float b = std::min(1.5f, std::max(0.5f, 0.45f * std::sqrt(2.0f * std::max(s, 0.0f))));
  return std::min(1.0f, 2.5f / (a * 12.0f * Db + 2.5f * b));
}

float clayTipFhwa(float s, float nc, float z, float Db, float Ab) {
  return Ab * std::min(kClayTipMax, s * nc) * largeBaseReduction(Db, s, z);
}

float clayTipShale(float s, float nc, float z, float Db, float Ab) {
  return Ab * s * nc * largeBaseReduction(Db, s, z);
}

float clayTipGec10(float suc, float nc, float s, float z, float Db, float Ab) {
  return suc * nc * Ab * largeBaseReduction(Db, s, z) / kPsfPerTsf;
}

std::vector<std::string> clayBlowCountWarning() {
  return {"                     WARNING MESSAGE                ",
          "   " + std::string(60, '-'),
          "THE PREDICTED LOAD TRANSFER IN CLAY BASED ON THE N-VALUE",
          "FROM STANDARD PENETRATION TESTS IS NOT RECOMMENDED FOR",
          "THE FINAL DESIGN.  PLEASE INPUT THE UNDRAINED SHEAR",
          "STRENGTH FOR CLAY LAYERS IN THE FINAL DESIGN.",
          "",
          ""};
}

std::vector<std::string> clayHighStrengthWarning() {
  const std::string indent(7, ' ');
  return {indent + "..........WARNING..........",
          indent + "THE SHEAR STRENGTH OF THIS MATERIAL MAY BE TOO HIGH",
          indent + "FOR USING CLAY CRITERIA. DESIGN AS INTERMEDIATE",
          indent + "GEOMATERIAL IS RECOMMENDED.",
          "",
          ""};
}

}  // namespace pylox::models
