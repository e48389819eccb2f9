// Cohesionless soils: sand, gravelly sand, gravel.
#include "engine/models/Cohesionless.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/FixedFormat.h"
#include "engine/models/Lookup.h"
#include "engine/models/Profile.h"

namespace pylox::models {

namespace {
constexpr float kBetaMin = 0.25f;            // dimensionless, every beta estimate
constexpr float kSandBetaMax = 1.2f;         // FHWA 1999 sand
constexpr float kGravellySandBetaMax = 1.8f; // Rollins et al. gravelly sand
constexpr float kGravelBetaMax = 3.0f;       // Rollins et al. gravel
constexpr float kBetaSideCap = 2.1f;         // tsf, sand and gravelly sand
constexpr float kGec10OcrConstant = 994.37897f;  // psf, 0.47 × 2115.7
constexpr float kPaPhi = 2115.7f;            // psf, atmospheric pressure of the PHI estimates
constexpr float kSandTipMax = 30.0f;         // tsf

// PHIFROMN chart: PHI (degrees) against N at σ'v = 0, 20 and 40 psi.
constexpr std::array<float, 7> kN0 = {0, 2, 4, 6, 10, 15, 20};
constexpr std::array<float, 7> kPhi0 = {0, 32, 34, 36, 38, 42, 45};
constexpr std::array<float, 11> kN20 = {6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr std::array<float, 11> kPhi20 = {30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45};
constexpr std::array<float, 17> kN40 = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr std::array<float, 17> kPhi40 = {31, 32, 34, 35, 36, 36, 37, 38, 39, 39, 40, 41, 42, 42, 43, 44, 44};

float row0(float N) { return lookupClamped(kN0, kPhi0, N); }
float row20(float N) { return lookupClamped(kN20, kPhi20, N); }
float row40(float N) { return lookupClamped(kN40, kPhi40, N); }
}  // namespace

float sandBeta(float z, float N) {
  float beta = 1.5f - 0.135f * std::sqrt(z);
  if (N > 0.0f && N < 15.0f) beta *= N / 15.0f;
  return std::clamp(beta, kBetaMin, kSandBetaMax);
}

float gravellySandBeta(float z) {
  const float beta = 2.0f - 0.15f * std::pow(0.3048f * z, 0.75f);
  return std::clamp(beta, kBetaMin, kGravellySandBetaMax);
}

float gravelBeta(float z) {
  const float beta = 3.4f * std::exp(-0.025908f * z);
  return std::clamp(beta, kBetaMin, kGravelBetaMax);
}

float betaSide(float beta, float sigmaMid, bool capped) {
  const float f = beta * sigmaMid / kPsfPerTsf;
  return capped ? std::min(f, kBetaSideCap) : f;
}

float koSide(float Ko, float sigv, float deltaRad) { return Ko * sigv * std::tan(deltaRad) / kPsfPerTsf; }

// OCR = 994.37897·N^m / σ'v; a stress that is not positive leaves OCR at 1.
float gec10Ocr(float N, float m, float sigv) {
  if (sigv <= 0.0f) return 1.0f;
  return std::max(1.0f, kGec10OcrConstant * std::pow(N, m) / sigv);
}

// K0 = (1 − sin φ)·OCR^(sin φ); Kp = tan²(45° + φ/2); K = min(K0, Kp).
float gec10K(float phiRad, float ocr) {
  const float s = std::sin(phiRad);
  const float k0 = (1.0f - s) * std::pow(ocr, s);
  const float t = std::tan(45.0f / kDegreesPerRadian + phiRad / 2.0f);
  return std::min(k0, t * t);
}

// s = σ'v/144 psi; the three stress ranges of the chart.
float PHIFROMN(float N, float sigv) {
  const float s = sigv / 144.0f;
  if (s <= 20.0f) {
    if (N < 6.0f) {
      const float p0 = row0(N);
      return p0 - (s / 20.0f) * (p0 - 30.0f);
    }
    if (N <= 20.0f) {
      const float p0 = row0(N);
      return p0 - s * (p0 - row20(N)) / 20.0f;
    }
    if (N <= 55.0f) {
      const float p20 = row20(N);
      return p20 + (20.0f - s) * (45.0f - p20) / 20.0f;
    }
    return 45.0f;
  }
  if (s < 40.0f) {
    if (N <= 6.0f) return 30.0f * N / 6.0f;
    if (N < 10.0f) return 30.0f + 0.5f * (N - 6.0f);
    if (N <= 55.0f) {
      const float p20 = row20(N);
      return p20 - (s - 20.0f) * (p20 - row40(N)) / 20.0f;
    }
    if (N <= 90.0f) {
      const float p40 = row40(N);
      return p40 + (40.0f - s) * (45.0f - p40) / 20.0f;
    }
    return 45.0f;
  }
  if (N <= 10.0f) return 30.0f * N / 10.0f;
  if (N <= 90.0f) return row40(N);
  return 45.0f;
}

float PHIGEC10(float N, float sigv) {
  return 27.5f + 9.2f * std::log10(N * std::sqrt(kPaPhi / std::max(sigv, 240.0f)));
}

float SANDTIP(float N, float phiDeg, float z, float Db, float Ab, int IMOD) {
  float force = 0.0f;
  if (N != 0.0f) {
    const float q = N >= 50.0f ? kSandTipMax : std::min(0.6f * N, kSandTipMax);
    force = q * Ab;
  } else if (phiDeg <= 30.0f) {
    force = 1.0e-5f;  // tons, no area factor
  } else {
    float q = kSandTipMax;
    if (phiDeg <= 36.0f) q = 2.667f * (phiDeg - 30.0f);
    else if (phiDeg <= 41.0f) q = 16.0f + 2.8f * (phiDeg - 36.0f);
    force = q * Ab;
  }
  if (IMOD == kSandBaseReduced) {
    const bool smallForce = N == 0.0f && phiDeg <= 30.0f;
    if (Db > 4.17f && !smallForce) force *= 50.0f / (12.0f * Db);  // 50 in
    if (z < 10.0f * Db) force *= z / (10.0f * Db);
  }
  return force;
}

std::vector<std::string> sandNoStrengthMessage() {
  return errorMessage({"PLEASE INPUT EITHER THE N-VALUE FROM STANDARD PENETRATION TESTS",
                       "OR THE INTERNAL FRICTION ANGLE FOR SAND LAYERS"});
}

std::vector<std::string> gravelBlowCountWarnings(float topN, float bottomN) {
  std::vector<std::string> lines;
  const std::string indent(7, ' ');
  const std::string blowsTop = indent + "             BLOWS PER FOOT IS = " + fmtF(topN, 8, 2) + " AT TOP";
  const std::string blowsBottom = indent + "             BLOWS PER FOOT IS = " + fmtF(bottomN, 8, 2) + " AT BOTTOM";
  if (topN > 50.0f || bottomN > 50.0f) {
    lines.push_back(indent + "                     WARNING MESSAGE                ");
    lines.push_back(indent + std::string(59, '-'));
    lines.push_back(blowsTop);
    lines.push_back(blowsBottom);
    lines.push_back(indent + "UNIT TIP RESISTANCE IS LIMITED TO 30 TSF" + " IF SPT-N IS OVER 50");
    lines.push_back(indent + "LOADING TEST IS RECOMMENDED FOR USING HIGHER VALUE.");
    lines.push_back("");
    lines.push_back("");
  }
  if (topN <= 25.0f || bottomN <= 25.0f) {
    lines.push_back("");
    lines.push_back(indent + "*****************WARNING*********************");
    lines.push_back(blowsTop);
    lines.push_back(blowsBottom);
    lines.push_back(indent + "Blow counts should be greater than 25 for this criterion.");
    lines.push_back(indent + "Select other soil criteria and do not use this output data.");
  }
  return lines;
}

}  // namespace pylox::models
