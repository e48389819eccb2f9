#include "engine/models/RockSettlement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/models/Lookup.h"
#include "engine/models/Models.h"
#include "engine/models/Rock.h"
#include "engine/models/TzCurves.h"

namespace pylox {

namespace {

constexpr float kLbPerTon = 2000.0f;
constexpr float kPsfPerTsf = 2000.0f;
constexpr float kUnitWeightWater = 62.4f;  // pcf

// ------------------------------------------------------------ strong rock tables

// Em/Ei against RQD (%), rock mass modulus reduction for a jointed socket.
constexpr std::array<float, 12> kRqd = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100};
constexpr std::array<float, 12> kRqdFactor = {0.1f, 0.105f, 0.11f, 0.12f, 0.13f, 0.14f,
                                              0.17f, 0.2f,   0.47f, 0.73f, 0.85f, 1.0f};

// Settlement influence factor of a rock socket against Ls/B, one curve for
// each of Ec/Em = 1 (IA), 50 (IB), 100 (IC) and 5000 (ID); dimensionless.
constexpr std::array<float, 10> kLsOverB = {0, 1, 2, 4, 5, 6, 8, 10, 12, 20};
constexpr std::array<float, 10> kIA = {1.1f, 0.5f, 0.44f, 0.395f, 0.385f, 0.375f, 0.373f, 0.37f, 0.367f, 0.365f};
constexpr std::array<float, 10> kIB = {1.1f, 0.45f, 0.35f, 0.28f, 0.26f, 0.24f, 0.23f, 0.215f, 0.205f, 0.2f};
constexpr std::array<float, 10> kIC = {1.1f, 0.43f, 0.34f, 0.255f, 0.235f, 0.21f, 0.19f, 0.18f, 0.16f, 0.155f};
constexpr std::array<float, 10> kID = {1.1f, 0.4f, 0.33f, 0.23f, 0.21f, 0.19f, 0.16f, 0.13f, 0.11f, 0.085f};
constexpr float kLongSocket = 20.0f;       // Ls/B from which the curves are flat
constexpr float kLongStiffSocketI = 0.385f;  // I of a long socket with Ec/Em below 10

// Relative socket movements ρ = w/B of the 15 points: 0.00018·1.5^(i−1) for
// the first twelve, then 2.5 %, 5 % and 10 %.
constexpr float kStrongRockFirstMovement = 0.00018f;
constexpr std::array<float, 3> kStrongRockLastMovements = {0.025f, 0.05f, 0.1f};

// The soil above mobilises its side linearly up to this top settlement (ft,
// about 0.2 in) in the first pair.
constexpr float kFullSideSettlement = 0.017f;

// ------------------------------------------------------------ weak rock constants

constexpr float kWeakRockFirstMovement = 0.00009f;  // ρ = w/B of the first point
constexpr std::array<float, 3> kWeakRockLastMovements = {0.0125f, 0.025f, 0.05f};
constexpr float kSqInPerSqFtQuarterPi = 113.0976f;  // π/4 · 144 in² per ft²

// ------------------------------------------------------------ decomposed rock constants

constexpr float kModulusPerBlow = 46545.4f;  // psf, E = 46545.4·N^0.82 without a modulus
constexpr float kModulusExponent = 0.82f;
constexpr float kStiffnessRatioFactor = 5200.0f;  // λp = 5200·Ec(tsf)/E(psf), 2.6·Ec/E

bool isRockZoneKind(int kind) { return kind >= kStrongRockSideOrBase && kind <= kStrongRockSideAndBase; }
bool isWeakRockKind(int kind) { return kind == kWeakRock || kind == kStrongRockSideAndBase; }

float power(float x, float e) { return std::pow(x, e); }

// Points of relative movement ρ: twelve growing by 1.5 from `first`, then three.
std::array<float, kSettlementPoints> relativeMovements(float first, const std::array<float, 3>& last) {
  std::array<float, kSettlementPoints> rho{};
  for (int i = 0; i < 12; ++i) rho[static_cast<size_t>(i)] = first * power(1.5f, static_cast<float>(i));
  for (size_t i = 0; i < 3; ++i) rho[12 + i] = last[i];
  return rho;
}

bool finite(const RockPoints& p) {
  for (const SettlementPoint& q : p)
    if (!std::isfinite(q.topLoad) || !std::isfinite(q.topSettlement) || !std::isfinite(q.load2) ||
        !std::isfinite(q.settlement2))
      return false;
  return true;
}

// A point carried up through the soil above the rock zone.
struct Carried {
  float load = 0.0f;
  float settlement = 0.0f;
  int capped = 0;
};

// Carries the socket load Q and its top settlement w up through the layers
// above the zone: each layer adds its side resistance mobilised at the mean
// of the relative movements at its bottom and top, the top movement growing
// by the layer's elastic shortening under the load at its top.
Carried carryUp(const StrongRockSocket& s, float Q, float w, Bound bound) {
  Carried r;
  const float stiffness = s.Ec * kQuarterPi * s.D * s.D * s.D;  // Ec·(π/4)·D²·D, ton·ft
  float P = Q;
  float m = w / s.D;
  for (const OverlyingLayer& layer : s.above) {
    const float s1 = overlyingSide(layer.soil, bound, m);
    float trial = P + s1 * layer.side;
    const float tolerance = 0.1f * s1 * layer.side;
    float mTop = m;
    float PTop = trial;
    for (int pass = 1;; ++pass) {
      mTop = m + trial * layer.thickness / stiffness;
      const float s2 = overlyingSide(layer.soil, bound, mTop);
      PTop = P + 0.5f * (s1 + s2) * layer.side;
      if (std::fabs(PTop - trial) <= tolerance || layer.side <= 1.0e-20f) break;
      if (pass >= kMaxLayerPasses) {
        ++r.capped;
        break;
      }
      trial = PTop;
    }
    P = PTop;
    m = mTop;
  }
  r.load = P;
  r.settlement = w * s.B / s.D + (m - w / s.D) * s.D;
  return r;
}

// ------------------------------------------------------------ the case

struct CaseView {
  const CaseAnalysis& c;
  const models::Profile& profile;
  const Problem& problem;

  const models::LayerModel& layer(int k) const { return profile.layers[static_cast<size_t>(k)]; }
  int kind(int k) const { return layer(k).kind; }
  float at(int k, float LayerValues::*field, float z) const { return models::interpolate(layer(k), field, z); }
  float mean(int k, float LayerValues::*field) const {
    return 0.5f * (layer(k).ends[0].*field + layer(k).ends[1].*field);
  }
  // Cumulative side resistance down to the last slice of layer k (tons);
  // 0 above the first layer.
  float sideDownTo(int k) const {
    float qs = 0.0f;
    for (const SliceRecord& s : c.slices) {
      if (s.layer > k) break;
      qs = s.QS;
    }
    return k < 0 ? 0.0f : qs;
  }
  // Cumulative side resistance of the slices above depth z (tons).
  float sideAbove(float z) const {
    float qs = 0.0f;
    for (const SliceRecord& s : c.slices) {
      if (s.z > z) break;
      qs = s.QS;
    }
    return qs;
  }
  // Socket diameter in layer k at depth z, scaled to the case's stem; the
  // stem itself when no socket diameter was given.
  float socket(int k, float z) const {
    const float Ds = at(k, &LayerValues::socketDiameter, z) * c.shaft.diameterRatio;
    return Ds >= 0.001f ? Ds : c.shaft.D;
  }
};

// Strong rock: the zone is the run of rock layers (kinds 4 to 7) that ends
// with the tip layer; the socket runs from the top of the zone to the tip,
// and its resistance is the side within the zone plus the base.
//
// Two choices here depart on purpose from a literal count of "layers of kind
// 4 or above" with the zone starting as many layers above the tip: that
// count takes gravelly sand, gravel and the CFA kinds (8 to 11) for rock and,
// with a soil layer between two rock layers, puts the soil into the socket,
// whose mean modulus then mixes soil and rock. And the socket ends at the
// tip rather than at the bottom of the tip layer: the bottom of a thick rock
// layer would give every length of shaft the same socket length and the side
// resistance of rock the shaft never reaches.
std::string strongRock(const CaseView& v, RockPoints& points, int& capped) {
  const int tip = v.c.tipLayer;
  int start = tip;
  while (start > 0 && isRockZoneKind(v.kind(start - 1))) --start;
  const float tipDepth = v.c.length;
  const float z0 = start > 0 ? v.layer(start - 1).bottom : 0.0f;

  // Thickness-weighted means of the intact modulus and of RQD over the zone
  // down to the tip, each layer contributing the mean of its end values.
  float thickness = 0.0f, modulus = 0.0f, rqd = 0.0f;
  for (int k = start; k <= tip; ++k) {
    const float top = std::max(v.layer(k).top, z0);
    const float bottom = k == tip ? tipDepth : v.layer(k).bottom;
    const float h = std::max(0.0f, bottom - top);
    thickness += h;
    modulus += h * v.mean(k, &LayerValues::modulus);
    rqd += h * v.mean(k, &LayerValues::rqd);
  }
  const float Ei = thickness > 0.0f ? modulus / thickness : v.mean(tip, &LayerValues::modulus);
  const float rqdMean = thickness > 0.0f ? rqd / thickness : v.mean(tip, &LayerValues::rqd);

  StrongRockSocket s;
  s.B = v.socket(tip, v.layer(tip).top);
  s.Ls = std::max(0.0f, tipDepth - z0);
  s.z0 = z0;
  s.Em = Ei * rqdModulusFactor(rqdMean);
  s.Ec = v.problem.controls.EPILE;
  s.D = v.c.shaft.D;
  s.Qa = v.sideDownTo(start - 1);
  s.Qsoc = (v.c.QS - s.Qa) + v.c.QB;
  for (int k = start - 1; k >= 0; --k) {
    const OverlyingLayer layer{overlyingSoilOf(v.kind(k)), v.sideDownTo(k) - v.sideDownTo(k - 1),
                               v.layer(k).bottom - v.layer(k).top};
    s.above.push_back(layer);
  }
  if (!(s.Em > 0.0f)) return "THE ROCK MASS MODULUS OF THE SOCKET MUST BE GREATER THAN ZERO.";
  if (!(s.Ec > 0.0f)) return "THE ELASTIC MODULUS OF THE SHAFT, Ec, MUST BE GREATER THAN ZERO.";
  const StrongRockResult r = strongRockPoints(s);
  points = r.points;
  capped = r.cappedLayers;
  return {};
}

// Weak rock: the socket starts at the top of the first weak-rock layer and
// ends at the tip; its mean modulus is that of the weak rock along it.
std::string weakRock(const CaseView& v, RockPoints& points) {
  const int tip = v.c.tipLayer;
  const float zp = v.c.length;
  const int layers = static_cast<int>(v.profile.layers.size());
  int first = tip, reach = tip;
  for (int k = layers - 1; k >= 0; --k)
    if (isWeakRockKind(v.kind(k))) first = k;
  for (int k = layers - 1; k >= 0; --k)
    if (isWeakRockKind(v.kind(k)) && v.layer(k).bottom >= zp) reach = k;
  const float z1 = v.layer(first).top;

  WeakRockSocket s;
  s.Ls = std::max(v.layer(reach).ends[1].socketDiameter, zp - z1);
  if (!(s.Ls > 0.0f)) s.Ls = 1.0f;
  s.zt = zp - s.Ls;
  s.B = v.socket(tip, zp);
  s.qu = v.at(tip, &LayerValues::quRock, zp);
  s.ici = truncatedCode(v.layer(tip).ends[0].interfaceCondition);
  s.slump = v.at(tip, &LayerValues::slump, zp);
  s.phiRcDeg = v.at(tip, &LayerValues::delta, zp);
  s.rqd = v.at(tip, &LayerValues::rqd, zp);
  s.Ec = v.problem.controls.EPILE;
  s.QS = v.c.QS;
  // The side above the weak rock: the slices above its top z1, where the
  // socket starts, so that no stretch of the socket counts twice (once in
  // Qa, once in the socket's own side π·B·Ls·fs).
  s.Qa = v.sideAbove(z1);

  // Mean intact modulus of the weak rock along the socket: each layer's
  // modulus is linear in depth, so its mean over a stretch is its value at
  // the middle of the stretch.
  const float lo = std::max(s.zt, z1);
  float length = 0.0f, sum = 0.0f;
  for (int k = 0; k < layers; ++k) {
    if (v.kind(k) != kWeakRock) continue;
    const float a = std::max(v.layer(k).top, lo);
    const float b = std::min(v.layer(k).bottom, zp);
    if (b <= a) continue;
    length += b - a;
    sum += (b - a) * v.at(k, &LayerValues::modulus, 0.5f * (a + b));
  }
  s.Ei = length > 0.0f ? sum / length : v.at(tip, &LayerValues::modulus, zp);

  if (!(s.Ei > 0.0f)) return "THE ELASTIC MODULUS OF THE WEAK ROCK MUST BE GREATER THAN ZERO.";
  if (!(s.Ec > 0.0f)) return "THE ELASTIC MODULUS OF THE SHAFT, Ec, MUST BE GREATER THAN ZERO.";
  if (!(s.qu > 0.0f)) return "THE COMPRESSIVE STRENGTH OF THE WEAK ROCK MUST BE GREATER THAN ZERO.";
  points = weakRockPoints(s).points;
  return {};
}

// Decomposed rock or gravel: an elastic shaft of the case's length in a soil
// whose modulus at the base is that of the tip layer.
std::string decomposedRock(const CaseView& v, RockPoints& points) {
  const int tip = v.c.tipLayer;
  const float zp = v.c.length;
  const models::LayerModel& t = v.layer(tip);
  DecomposedRockShaft s;
  s.B = v.socket(tip, zp);
  s.N = v.at(tip, &LayerValues::blows, zp);
  // Effective stress at the middle of the tip layer (bounds as entered),
  // or at the deepest slice marched when that is shallower than two
  // diameters below the tip.
  float total = 0.0f;
  for (int k = 0; k < tip; ++k)
    total += v.mean(k, &LayerValues::gamma) * (v.layer(k).enteredBottom - v.layer(k).enteredTop);
  const float half = 0.5f * (t.enteredBottom - t.enteredTop);
  total += v.mean(tip, &LayerValues::gamma) * half;
  const float mid = t.enteredTop + half;
  const float WTD = v.problem.controls.WTD;
  s.sigv = mid >= WTD ? total - kUnitWeightWater * (mid - WTD) : total;
  const float lastSlice = v.c.slices.empty() ? zp : v.c.slices.back().z;
  if (lastSlice < zp + 2.0f * s.B) s.sigv = models::EFFSTRESS(v.profile, lastSlice);

  const float ET = t.ends[0].modulus, EB = t.ends[1].modulus;  // tsf
  if (EB > 0.001f) {
    s.E = EB * kPsfPerTsf;
    s.rhoG = 0.5f * (ET + EB) / EB;
  } else {
    s.E = kModulusPerBlow * power(std::max(0.0f, s.N), kModulusExponent);
    const float NT = t.ends[0].blows, NB = t.ends[1].blows;
    s.rhoG = NB > 0.0f ? NT / NB : 1.0f;
  }
  // The embedded length is the whole shaft: the side resistance of the
  // relationship is that of the whole shaft too.
  s.L = zp;
  s.Ec = v.problem.controls.EPILE;
  s.Qs = v.c.QS;
  if (!(s.E > 0.0f)) return "THE MODULUS OR THE BLOW COUNT OF THE DECOMPOSED ROCK MUST BE GREATER THAN ZERO.";
  if (!(s.Ec > 0.0f)) return "THE ELASTIC MODULUS OF THE SHAFT, Ec, MUST BE GREATER THAN ZERO.";
  const DecomposedRockResult r = decomposedRockPoints(s);
  if (!r.defined) return "THE ELASTIC SOLUTION OF THE DECOMPOSED ROCK HAS NO MEANING FOR THIS SHAFT.";
  points = r.points;
  return {};
}

}  // namespace

// ---------------------------------------------------------------- strong rock

float rqdModulusFactor(float rqd) { return models::lookupClamped(kRqd, kRqdFactor, rqd); }

float influenceFactor(float lsOverB, float ecOverEm) {
  const float r = ecOverEm;
  const float IA = models::lookupClamped(kLsOverB, kIA, lsOverB);
  if (r < 10.0f) return lsOverB >= kLongSocket ? kLongStiffSocketI : IA;
  const float IB = models::lookupClamped(kLsOverB, kIB, lsOverB);
  if (r < 50.0f) return IA - (r - 10.0f) * (IA - IB) / 40.0f;
  const float IC = models::lookupClamped(kLsOverB, kIC, lsOverB);
  if (r < 100.0f) return IB - (r - 50.0f) * (IB - IC) / 50.0f;
  const float ID = models::lookupClamped(kLsOverB, kID, lsOverB);
  if (r < 5000.0f) return IC - (r - 100.0f) * (IC - ID) / 4900.0f;
  return ID;
}

float overlyingSide(OverlyingSoil soil, Bound bound, float relativeMovement) {
  const bool cohesive = soil == OverlyingSoil::Cohesive;
  const std::array<float, 21>& table = bound == Bound::Lower ? (cohesive ? kCohesiveSideLower : kCohesionlessSideLower)
                                                             : (cohesive ? kCohesiveSideUpper : kCohesionlessSideUpper);
  return models::lookupClamped(kSideRelativeMovement, table, relativeMovement);
}

OverlyingSoil overlyingSoilOf(int kind) {
  switch (kind) {
    case kSand:
    case kDecomposedRock:
    case kGravellySand:
    case kGravel:
    case kCfaSand: return OverlyingSoil::Cohesionless;
    default: return OverlyingSoil::Cohesive;  // clays, clay shale, CFA clay, weak and strong rock
  }
}

StrongRockResult strongRockPoints(const StrongRockSocket& s) {
  StrongRockResult r;
  r.influence = influenceFactor(s.Ls / s.B, s.Ec / s.Em);
  const float I = r.influence;
  const float B2Em = s.B * s.B * s.Em;
  const float area = kQuarterPi * s.B * s.B;
  const float rhoUltimate = s.Qsoc * I / B2Em;
  const auto rho = relativeMovements(kStrongRockFirstMovement, kStrongRockLastMovements);
  for (int i = 0; i < kSettlementPoints; ++i) {
    // Socket load at movement ρ·B, and the top settlement: elastic
    // shortening above and within the socket plus the socket movement.
    const float p = std::min(rho[static_cast<size_t>(i)], rhoUltimate);
    const float Q = B2Em * p / I;
    const float w = Q * s.z0 / (s.Ec * area) + Q * s.Ls / (s.Ec * area) + p * s.B;
    SettlementPoint& point = r.points[static_cast<size_t>(i)];
    // Nothing above the zone (rock from the surface): both pairs are the
    // socket's own load and settlement; there is no side to carry them through.
    if (s.above.empty()) {
      point = SettlementPoint{Q, w, Q, w};
      continue;
    }
    // Pass 1, lower bound: only its settlement is kept, to mobilise the
    // side above linearly up to kFullSideSettlement in the first pair.
    const Carried lower = carryUp(s, Q, w, Bound::Lower);
    const float f = lower.settlement <= kFullSideSettlement ? lower.settlement / kFullSideSettlement : 1.0f;
    const Carried upper = carryUp(s, Q, w, Bound::Upper);
    point = SettlementPoint{Q + s.Qa * f, w, upper.load, upper.settlement};
    r.cappedLayers += lower.capped + upper.capped;
  }
  return r;
}

// ---------------------------------------------------------------- weak rock

float weakRockSideFraction(float theta, float n) {
  if (!std::isfinite(theta)) return 1.0f;  // infinitely stiff: fully mobilised
  if (theta <= n) return std::max(0.0f, theta);
  return n + (theta - n) * (1.0f - n) / ((1.0f - n) - n + theta);
}

WeakRockResult weakRockPoints(const WeakRockSocket& s) {
  WeakRockResult r;
  const float zp = s.zt + s.Ls;
  // The concrete normal stress at the middle of the socket, (zp + zt)/2, and
  // Ω and Γ from the whole socket, Ls/B. The checks of the caller reject a
  // zero qu, Ei or Ec, so the formulas stand unguarded.
  models::WeakRockSocketInput in;
  in.qu = s.qu;
  in.ici = s.ici;
  in.slump = s.slump;
  in.phiRcDeg = s.phiRcDeg;
  in.rqd = s.rqd;
  in.Ei = s.Ei;
  in.Ec = s.Ec;
  in.midDepth = 0.5f * (zp + s.zt);
  in.ratio = s.Ls / s.B;
  in.guarded = false;
  const models::WeakRockSocketFactors f = models::weakRockSocketFactors(in);
  // Maximum side shear fa (psf), reduced for the joints by αE.
  r.faReduced = f.fa;
  r.Em = f.Em;  // tsf
  r.n = f.n;

  // Ω and Γ of the socket, and the base stiffness kb.
  r.omega = f.omega;
  r.gamma = f.gamma;
  r.kb = models::weakRockBaseStiffness(r.Em, in.ratio, f.root, r.omega, r.gamma, s.Ls);

  const auto rho = relativeMovements(kWeakRockFirstMovement, kWeakRockLastMovements);
  const float base = kQuarterPi * s.B * s.B;
  // Elastic shortening of the shaft above the socket (in per ton).
  const float shorteningPerTon =
      std::max(0.0f, s.zt) * 24000.0f / (s.Ec * kPsfPerTsf / 144.0f * kSqInPerSqFtQuarterPi * s.B * s.B);
  for (int i = 0; i < kSettlementPoints; ++i) {
    const float wt = rho[static_cast<size_t>(i)] * s.B;  // ft
    const float theta = r.gamma > 0.0f
                            ? kPsfPerTsf * r.Em * r.omega * wt / (r.faReduced * kPiFourPlaces * s.Ls * r.gamma)
                            : std::numeric_limits<float>::infinity();
    const float fs = r.faReduced > 0.0f ? r.faReduced * weakRockSideFraction(theta, r.n) : 0.0f;
    const float qb = models::weakRockBaseStress(r.kb, s.qu, models::kMmPerFt * wt);
    const float side = std::min(kLbPerTon * s.Qa + kPiFourPlaces * s.B * s.Ls * fs, kLbPerTon * s.QS);  // lb
    const float P = (side + base * qb) / kLbPerTon;
    r.points[static_cast<size_t>(i)] = SettlementPoint{P, wt + P * shorteningPerTon / 12.0f, 0.0f, 0.0f};
  }
  return r;
}

// ---------------------------------------------------------------- decomposed rock

DecomposedRockResult decomposedRockPoints(const DecomposedRockShaft& s) {
  DecomposedRockResult r;
  const float ratio = s.L / s.B;
  const float zeta = std::log(2.0f * ratio * (2.5f * (1.5f * s.rhoG - 0.25f) + 0.25f));
  const float lambda = kStiffnessRatioFactor * s.Ec / s.E;
  if (!(zeta > 0.0f) || !(lambda > 0.0f)) {
    r.defined = false;
    return r;
  }
  const float muL = 2.0f * ratio * std::sqrt(2.0f / (zeta * lambda));
  const float T = std::tanh(muL);
  const float beta = 5.6f * (1.0f + 8.0f * ratio * T / (4.7124f * lambda * muL)) /
                     (26.666666f + 12.5664f * ratio * T * s.rhoG / (zeta * muL));
  // Elastic part up to the full side resistance (lb, ft).
  const float Pt = kLbPerTon * s.Qs / (1.0f - beta / (2.1f * std::cosh(muL)));
  const float wt = beta * Pt / (s.E * s.B);
  for (int k = 1; k <= 10; ++k) {
    const float f = static_cast<float>(k) / 10.0f;
    r.points[static_cast<size_t>(k - 1)] = SettlementPoint{f * Pt / kLbPerTon, f * wt, 0.0f, 0.0f};
  }
  // Plastic part: a straight line to the ultimate base resistance.
  const float QBu = s.sigv > 0.0f ? models::decomposedRockBaseLb(s.sigv, s.N, s.B) : 0.0f;  // lb
  const float dP = kLbPerTon * s.Qs + QBu - Pt;
  const float dw = (0.84f * dP / s.B) / (0.4f * s.E);
  for (int k = 1; k <= 4; ++k) {
    const float f = static_cast<float>(k) / 4.0f;
    r.points[static_cast<size_t>(9 + k)] = SettlementPoint{(Pt + f * dP) / kLbPerTon, wt + f * dw, 0.0f, 0.0f};
  }
  r.points[14] = SettlementPoint{r.points[13].topLoad, 1.2f * (wt + dw), 0.0f, 0.0f};
  r.defined = finite(r.points);
  return r;
}

// ---------------------------------------------------------------- entry point

RockSettlementResult rockLoadSettlement(const CaseAnalysis& c, const Problem& problem) {
  RockSettlementResult result;
  SettlementCurves& curves = result.curves;
  curves.selector = kOneCurve;
  curves.curves[0] = {};
  RockPoints points{};
  std::string& why = result.notComputed;
  if (c.profile == nullptr || c.tipLayer < 0 || c.tipLayer >= static_cast<int>(c.profile->layers.size())) {
    why = "THE LAYER AT THE TIP OF THE SHAFT IS UNKNOWN.";
  } else if (!(c.shaft.D > 0.0f) || !(c.length > 0.0f)) {
    why = "THE SHAFT DIAMETER AND LENGTH MUST BE GREATER THAN ZERO.";
  } else {
    const CaseView v{c, *c.profile, problem};
    switch (v.kind(c.tipLayer)) {
      case kStrongRockSideOrBase:
      case kStrongRockSideAndBase: why = strongRock(v, points, result.cappedLayers); break;
      case kWeakRock: why = weakRock(v, points); break;
      case kDecomposedRock: why = decomposedRock(v, points); break;
      default: why = "THE LAYER AT THE TIP OF THE SHAFT IS NOT ROCK."; break;
    }
    if (why.empty() && !finite(points)) why = "THE RELATIONSHIP GIVES NO FINITE SETTLEMENT FOR THIS SHAFT.";
  }
  if (why.empty()) {
    // Report units: tons and inches, or kN and metres.
    const bool si = problem.isSI();
    const float load = si ? 8.896f : 1.0f;
    auto settlement = [si](float ft) { return si ? ft / 3.2808f : ft * 12.0f; };
    for (size_t k = 0; k < points.size(); ++k) {
      const SettlementPoint& p = points[k];
      curves.curves[0][k] = SettlementPoint{p.topLoad * load, settlement(p.topSettlement), p.load2 * load,
                                            settlement(p.settlement2)};
    }
  }
  return result;
}

}  // namespace pylox
