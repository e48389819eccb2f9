// Rock and intermediate geomaterials.
#include "engine/models/Rock.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/FixedFormat.h"
#include "engine/models/Lookup.h"
#include "engine/models/Profile.h"

namespace pylox::models {

namespace {
constexpr float kLowStrengthPsf = 40320.0f;   // 280 psi: Horvath and Kenney's lower range
constexpr float kPaIgm = 2115.7f;             // psf, atmospheric pressure of the IGM charts
constexpr float kConcreteUnitWeight = 150.0f; // pcf, fluid concrete
constexpr float kMaxConcreteHead = 40.0f;     // ft, depth of full fluid pressure
constexpr float kTan30 = 0.57735187f;

// MFACTOR (FHWA 1999, fluid concrete pressure factor): curves at zc (ft), over slump (in).
constexpr std::array<float, 4> kMZc = {0.0f, 13.12f, 26.25f, 39.37f};
constexpr std::array<float, 3> kMSlump = {5.0f, 6.89f, 8.86f};
constexpr std::array<float, 12> kM = {1.0f, 0.52f, 0.47f, 0.35f,   // slump 5
                                      1.0f, 0.96f, 0.75f, 0.65f,   // slump 6.89
                                      1.0f, 1.0f,  1.0f,  0.9f};   // slump 8.86

// ALPHAIGM (FHWA 1999, cohesive IGM adhesion): curves at σn/pa = 1..7, over qu (psf).
constexpr std::array<float, 7> kAlphaSn = {1, 2, 3, 4, 5, 6, 7};
constexpr std::array<float, 6> kAlphaQu = {10415, 20830, 41660, 62490, 83320, 104150};
constexpr std::array<float, 42> kAlpha = {
    0.2f,   0.34f,  0.45f,  0.5f,   0.5f,  0.5f,   0.5f,    // 10415
    0.145f, 0.235f, 0.3f,   0.36f,  0.4f,  0.44f,  0.47f,   // 20830
    0.107f, 0.16f,  0.208f, 0.245f, 0.26f, 0.275f, 0.29f,   // 41660
    0.085f, 0.14f,  0.16f,  0.185f, 0.21f, 0.22f,  0.225f,  // 62490
    0.07f,  0.118f, 0.14f,  0.155f, 0.16f, 0.168f, 0.172f,  // 83320
    0.066f, 0.1f,   0.122f, 0.14f,  0.15f, 0.153f, 0.156f}; // 104150

// NFACTOR (FHWA 1999, smooth IGM sockets): curves at Em/σn, over qu/pa. Beyond
// the 3000 curve the 3000 curve is used (the chart has nothing beyond it).
constexpr std::array<float, 7> kNEm = {400, 500, 600, 1000, 1500, 2000, 3000};
constexpr std::array<float, 6> kNQu = {5, 14, 24, 28, 36, 48};
constexpr std::array<float, 42> kN = {
    0.5f,   0.5f,  0.5f,   0.46f, 0.42f,  0.405f, 0.4f,    // 5
    0.5f,   0.48f, 0.45f,  0.38f, 0.35f,  0.375f, 0.24f,   // 14
    0.472f, 0.42f, 0.375f, 0.29f, 0.255f, 0.145f, 0.075f,  // 24
    0.458f, 0.4f,  0.345f, 0.26f, 0.22f,  0.11f,  0.0f,    // 28
    0.43f,  0.36f, 0.29f,  0.18f, 0.15f,  0.04f,  0.0f,    // 36
    0.4f,   0.3f,  0.21f,  0.08f, 0.05f,  0.018f, 0.0f};   // 48

// Em/Ei against RQD (FHWA 1999): table A closed joints, table B open joints.
constexpr std::array<float, 4> kRqd = {20, 50, 70, 100};
constexpr std::array<float, 4> kEmEiClosed = {0.05f, 0.15f, 0.7f, 1.0f};
constexpr std::array<float, 4> kEmEiOpen = {0.05f, 0.1f, 0.3f, 0.6f};
// Table C: αE against Em/Ei.
constexpr std::array<float, 6> kEmEi = {0.02f, 0.05f, 0.1f, 0.3f, 0.5f, 1.0f};
constexpr std::array<float, 6> kAlphaE = {0.3f, 0.45f, 0.55f, 0.7f, 0.8f, 1.0f};

std::vector<std::string> weakRockWarning(const std::string& valueLine, std::vector<std::string> limits) {
  std::vector<std::string> lines = {"                     WARNING MESSAGE                ",
                                    "   " + std::string(60, '-'), valueLine};
  for (auto& l : limits) lines.push_back(std::move(l));
  lines.push_back("");
  lines.push_back("");
  return lines;
}
}  // namespace

float strongRockSide(float qur, float qucon, bool sideOrBaseKind, bool compression, float reduction) {
  const float qmin = std::min(qur, qucon);
  float coefficient = 0.15f;
  float strength = qmin;
  if (qmin > kLowStrengthPsf) {
    coefficient = 2.5f;
    strength = 144.0f * std::sqrt(qmin / 144.0f);  // √qu in psi, back to psf
  }
  if (sideOrBaseKind && compression && qmin > kStrongRockLimitPsf) strength = 0.0f;
  return coefficient * strength * reduction / kPsfPerTsf;
}

// Ksp = (3 + s/Ds)/(10·√(1 + 300·δ/s)); with no spacing (s ≤ 0) its limit:
// 0.3 for closed discontinuities (δ = 0), 0 for open ones.
float strongRockBase(float qu, float s, float delta, float Ds) {
  float ksp = 0.0f;
  if (s > 0.0f) ksp = (3.0f + s / Ds) / (10.0f * std::sqrt(1.0f + 300.0f * delta / s));
  else if (delta <= 0.0f) ksp = 0.3f;
  return (qu / kPsfPerTsf) * 2.3562f * Ds * Ds * ksp;
}

float MFACTOR(float zc, float slump) { return lookupChart(kMZc, kMSlump, kM, zc, slump); }
float ALPHAIGM(float sigmaNOverPa, float qu) { return lookupChart(kAlphaSn, kAlphaQu, kAlpha, sigmaNOverPa, qu); }
float NFACTOR(float emOverSigmaN, float quOverPa) { return lookupChart(kNEm, kNQu, kN, emOverSigmaN, quOverPa); }

float modulusRatio(float rqd, bool openJoints) {
  return openJoints ? lookupClamped(kRqd, kEmEiOpen, rqd) : lookupClamped(kRqd, kEmEiClosed, rqd);
}

float alphaE(float emOverEi) { return lookupClamped(kEmEi, kAlphaE, emOverEi); }

WeakRockSocketFactors weakRockSocketFactors(const WeakRockSocketInput& in) {
  WeakRockSocketFactors r;
  const bool smooth = in.ici == 2 || in.ici == 4;
  const bool open = in.ici == 3 || in.ici == 4;
  // Normal stress of the fluid concrete at the middle of the socket, at most 40 ft down.
  r.zc = std::min(kMaxConcreteHead, in.midDepth);
  r.M = MFACTOR(r.zc, in.slump);
  r.sigmaN = kConcreteUnitWeight * r.zc * r.M;
  r.alpha = ALPHAIGM(r.sigmaN / kPaIgm, in.qu);
  // fa = qu/2 (rough) or α·qu·tan φrc / tan 30° (smooth), times αE.
  float fa = smooth ? r.alpha * in.qu * std::tan(in.phiRcDeg * kPiFourPlaces / 180.0f) / kTan30 : 0.5f * in.qu;
  const float emOverEi = modulusRatio(in.rqd, open);
  fa *= alphaE(emOverEi);
  r.fa = fa;
  r.Em = in.Ei * emOverEi;
  const float emPsf = kPsfPerTsf * r.Em;
  if (smooth) r.n = (!in.guarded || r.sigmaN > 0.0f) ? NFACTOR(emPsf / r.sigmaN, in.qu / kPaIgm) : 0.0f;
  else r.n = (!in.guarded || in.qu > 0.0f) ? r.sigmaN / in.qu : 0.0f;
  // Ω and Γ with r = length/diameter and e = log10(Ec/Em).
  const float sr = std::sqrt(in.guarded ? std::max(in.ratio, 0.0f) : in.ratio);
  r.root = sr;
  const float e = (!in.guarded || (r.Em > 0.0f && in.Ec > 0.0f)) ? std::log10(in.Ec / r.Em) : 0.0f;
  r.omega = 1.14f * sr - 0.44f - 0.05f * (sr - 1.0f) * e;
  r.gamma = 0.37f * sr + 0.13f - 0.15f * (sr - 1.0f) * e;
  return r;
}

WeakRockResult WEAKROCK(const WeakRockInput& in) {
  WeakRockResult r;
  const bool smooth = in.ici == 2 || in.ici == 4;
  // The middle of the stretch from the top of the first weak-rock layer to
  // the shaft length L, written L − (L − ztop)/2; Ω and Γ from the length
  // used for the slice, Lz/Ds (0 without a diameter).
  WeakRockSocketInput s;
  s.qu = in.qu;
  s.ici = in.ici;
  s.slump = in.slump;
  s.phiRcDeg = in.phiRcDeg;
  s.rqd = in.rqd;
  s.Ei = in.Ei;
  s.Ec = in.Ec;
  s.midDepth = in.L - (in.L - in.ztop) / 2.0f;
  s.ratio = in.Ds > 0.0f ? in.Lz / in.Ds : 0.0f;
  const WeakRockSocketFactors f = weakRockSocketFactors(s);
  r.zc = f.zc;
  r.M = f.M;
  r.sigmaN = f.sigmaN;
  r.alpha = f.alpha;
  r.fa = f.fa;
  r.Em = f.Em;
  r.n = f.n;
  r.omega = f.omega;
  r.gamma = f.gamma;
  const float fa = f.fa;
  const float emPsf = kPsfPerTsf * r.Em;
  const float ratio = s.ratio;
  const float sr = f.root;
  // K = Em·Ω·(0.05·Ds)/(π·Lz·fa·Γ): no stiffness (Em ≤ 0) or no shear or Γ ≤ 0 gives 0.
  const float denominator = kPiFourPlaces * in.Lz * fa * r.gamma;
  r.K = (emPsf > 0.0f && denominator > 0.0f) ? emPsf * r.omega * (0.05f * in.Ds) / denominator : 0.0f;
  const float n = r.n;
  r.g = r.K > n ? n + (r.K - n) * (1.0f - n) / ((1.0f - n) - n + r.K) : r.K;
  r.mobilised = r.g * fa;
  r.side = smooth ? fa : r.mobilised;
  // Base at a movement of 5 % of the socket diameter.
  const float kb = weakRockBaseStiffness(r.Em, ratio, sr, r.omega, r.gamma, in.Lz);
  if (kb > 0.0f) r.qb = weakRockBaseStress(kb, in.qu, kMmPerFt * 0.05f * in.Ds);
  r.baseForce = kQuarterPi * in.Ds * in.Ds * r.qb / kPsfPerTsf;
  return r;
}

namespace {
constexpr float kBaseStiffness = 0.64159197f;  // dimensionless
constexpr float kBaseExponent = 0.67f;
constexpr float kPsfPerKpa = 20.88f;
constexpr float kMaxBaseRatio = 2.5f;          // qb ≤ 2.5·qu
}  // namespace

float weakRockBaseStiffness(float Em, float ratio, float root, float omega, float gamma, float Lz) {
  if (!(gamma > 0.0f)) return 0.0f;
  const float t = 200.0f * (ratio + 1.0f) * (root - omega) / (gamma * kPiFourPlaces * Lz * kMmPerFt);
  if (!(t > 0.0f)) return 0.0f;
  return 2.0f * Em * kBaseStiffness * ratio * std::pow(t, kBaseExponent) / (ratio + 1.0f);
}

float weakRockBaseStress(float kb, float qu, float movementMm) {
  return std::min(kMaxBaseRatio * qu, kPsfPerKpa * kb * std::pow(movementMm, kBaseExponent));
}

float decomposedRockOcr(float N, float sigv) { return 423.14f * N / sigv; }

float decomposedRockBaseLb(float sigv, float N, float d) {
  constexpr float kBaseBearing = 2.1459f;
  return kQuarterPi * d * d * sigv * kBaseBearing * std::pow(decomposedRockOcr(N, sigv), 0.8f);
}

std::vector<std::string> socketLengthWarning(float ratio) {
  return weakRockWarning("                SOCKET LENGTH/SOCKET DIAMETER = " + fmtF(ratio, 9, 2),
                         {"     L/D SHOULD BE GREATER THAN 2.0 AND LESS THAN 20.0"});
}

std::vector<std::string> modulusRatioWarning(float ecOverEm) {
  return weakRockWarning("                         Ec/Em = " + fmtF(ecOverEm, 9, 2),
                         {"     Ec/Em SHOULD BE GREATER THAN 10.0 AND LESS THAN 500.0"});
}

std::vector<std::string> socketDiameterWarning(float Ds) {
  return weakRockWarning("                         Diameter (FT) = " + fmtF(Ds, 9, 2),
                         {"     SOCKET DIAMETER SHOULD BE GREATER THAN 0.5 m or 1.64 ft",
                          "     AND LESS THAN 1.53 m or 5 ft."});
}

// φ = arctan((N/(12.2 + 20.3·σ'v/pa))^0.34); fmax = (1 − sin φ)·X^(sin φ)·tan(0.75·φ)·σ'v psf;
// the base from decomposedRockBaseLb, in tons.
DecompRockResult DECOMPROCK(float sigv, float N, float d) {
  DecompRockResult r;
  if (sigv <= 0.0f || N <= 0.0f) return r;  // no stress or no blow count: no resistance
  r.X = decomposedRockOcr(N, sigv);
  r.phiRad = std::atan(std::pow(N / (12.2f + 20.3f * sigv / kPaIgm), 0.34f));
  const float s = std::sin(r.phiRad);
  r.side = (1.0f - s) * std::pow(r.X, s) * std::tan(0.75f * r.phiRad) * sigv;
  r.baseForce = decomposedRockBaseLb(sigv, N, d) / kPsfPerTsf;
  return r;
}

}  // namespace pylox::models
