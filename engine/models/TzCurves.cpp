#include "engine/models/TzCurves.h"

#include <span>

#include "engine/models/Lookup.h"

namespace pylox {

namespace {

constexpr float kInPerFt = 12.0f;
constexpr float kPsiPerTsf = 2000.0f / 144.0f;

// A normalized relationship: nine points (r, s) after the origin, with one
// row of s for each curve set (trend, upper bound, lower bound).
template <int N>
struct Normalized {
  std::array<float, N> r;
  std::array<std::array<float, N>, 3> s;
};

// A bound of the side relationships at the movements r of a t-z curve: the
// chart's point at each r (a multiple of 0.1 %), its last point beyond 2 %.
constexpr std::array<float, 9> sideBoundAt(const std::array<float, 9>& r, const std::array<float, 21>& chart) {
  std::array<float, 9> s{};
  for (std::size_t k = 0; k < r.size(); ++k) {
    const auto point = static_cast<std::size_t>(r[k] * 1000.0f + 0.5f);
    s[k] = chart[point < chart.size() ? point : chart.size() - 1];
  }
  return s;
}

// t-z relationships of O'Neill and Reese (FHWA 1999): r = z / D (relative
// movement, dimensionless), s = t / tmax (dimensionless). The trend line is
// its own curve; the bounds are those of the side relationships.
// Sand (kind 1): side load transfer in cohesionless soil.
constexpr std::array<float, 9> kSandTzR{0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.1f};
constexpr Normalized<9> kSandTz{
    kSandTzR,
    {{{0.335f, 0.58f, 0.72f, 0.86f, 0.91f, 0.95f, 0.965f, 0.96f, 0.95f},
      sideBoundAt(kSandTzR, kCohesionlessSideUpper),
      sideBoundAt(kSandTzR, kCohesionlessSideLower)}}};
// Cohesive soil, clay shale, gravel, the CFA kinds and the intermediate
// geomaterials (kinds 2 to 6, 9 to 11): peaks near 0.8 % of D, then softens.
constexpr std::array<float, 9> kCohesiveTzR{0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.02f};
constexpr Normalized<9> kCohesiveTz{
    kCohesiveTzR,
    {{{0.51f, 0.72f, 0.9f, 0.925f, 0.945f, 0.955f, 0.925f, 0.9f, 0.835f},
      sideBoundAt(kCohesiveTzR, kCohesiveSideUpper),
      sideBoundAt(kCohesiveTzR, kCohesiveSideLower)}}};
// The samples taken are the chart's own points.
static_assert(sideBoundAt(kSandTzR, kCohesionlessSideLower)[8] == 0.9f);
static_assert(sideBoundAt(kCohesiveTzR, kCohesiveSideUpper)[3] == 1.01f);
// Gravelly sand (kind 8, Rollins et al.): mobilised gradually up to 2.2 % of D.
constexpr Normalized<9> kGravellySandTz{
    {0.001f, 0.002f, 0.003f, 0.005f, 0.008f, 0.012f, 0.016f, 0.022f, 0.1f},
    {{{0.23f, 0.36f, 0.44f, 0.58f, 0.7f, 0.82f, 0.9f, 0.999f, 0.999f},
      {0.3f, 0.45f, 0.55f, 0.74f, 0.86f, 0.92f, 0.97f, 1.0f, 1.0f},
      {0.15f, 0.29f, 0.36f, 0.46f, 0.57f, 0.7f, 0.82f, 0.96f, 0.99f}}}};
// Strong rock with side resistance and end bearing (kind 7).
constexpr Normalized<9> kStrongRockTz{
    {0.001f, 0.002f, 0.003f, 0.005f, 0.008f, 0.012f, 0.016f, 0.022f, 0.1f},
    {{{0.15f, 0.25f, 0.34f, 0.52f, 0.67f, 0.81f, 0.88f, 0.97f, 0.999f},
      {0.32f, 0.43f, 0.52f, 0.67f, 0.8f, 0.9f, 0.95f, 1.0f, 1.0f},
      {0.06f, 0.15f, 0.22f, 0.33f, 0.49f, 0.65f, 0.75f, 0.88f, 1.0f}}}};

// q-w relationships of O'Neill and Reese (FHWA 1999): r = w / Dq, s = Q / QB.
constexpr std::array<float, 9> kQwR{0.005f, 0.01f, 0.015f, 0.025f, 0.03f, 0.04f, 0.05f, 0.07f, 0.1f};
// Cohesionless base (kinds 1, 8 to 11): no clear peak, 1.46·QB at 10 % of Dq
// (QB being the resistance at 5 %).
constexpr Normalized<9> kCohesionlessQw{
    kQwR,
    {{{0.175f, 0.345f, 0.485f, 0.64f, 0.73f, 0.88f, 1.015f, 1.195f, 1.46f},
      {0.25f, 0.48f, 0.67f, 0.76f, 0.84f, 0.96f, 1.08f, 1.28f, 1.61f},
      {0.1f, 0.21f, 0.3f, 0.52f, 0.62f, 0.8f, 0.95f, 1.11f, 1.32f}}}};
// Cohesive base (kinds 2 to 7): QB is reached at about 4 to 5 % of Dq.
constexpr Normalized<9> kCohesiveQw{
    kQwR,
    {{{0.395f, 0.56f, 0.7f, 0.865f, 0.9f, 0.95f, 0.97f, 0.98f, 0.991f},
      {0.59f, 0.75f, 0.86f, 0.96f, 0.98f, 0.995f, 0.995f, 0.994f, 0.992f},
      {0.2f, 0.37f, 0.54f, 0.77f, 0.82f, 0.9f, 0.94f, 0.97f, 0.99f}}}};

const Normalized<9>& tzRelationship(int kind) {
  switch (kind) {
    case kSand: return kSandTz;
    case kGravellySand: return kGravellySandTz;
    case kStrongRockSideAndBase: return kStrongRockTz;
    default: return kCohesiveTz;  // kinds 2 to 6, 9 to 11 (and any other code)
  }
}

const Normalized<9>& qwRelationship(int kind) {
  switch (kind) {
    case kSand:
    case kGravellySand:
    case kGravel:
    case kCfaSand:
    case kCfaClay: return kCohesionlessQw;
    default: return kCohesiveQw;
  }
}

int setIndex(CurveSet set) {
  const int k = static_cast<int>(set) - 1;
  return k >= 0 && k < 3 ? k : 0;
}

// A straight line through two profile points; the mean of their values when
// both lie at the same depth.
float straightLine(float x0, float y0, float x1, float y1, float x) {
  if (x1 == x0) return 0.5f * (y0 + y1);
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// The kind of the layer an extra t-z depth (in) falls in: the first layer's
// kind at or above its first slice, the deepest layer's at or below its last
// slice, else the first layer whose last slice is not above the depth.
int kindAtDepth(const std::vector<TzLayerRecord>& layers, float x) {
  if (x <= layers.front().firstSliceDepth * kInPerFt) return layers.front().kind;
  if (x >= layers.back().lastSliceDepth * kInPerFt) return layers.back().kind;
  for (const TzLayerRecord& l : layers)
    if (l.lastSliceDepth * kInPerFt >= x) return l.kind;
  return layers.back().kind;
}

}  // namespace

LayerEndProfiles layerEndProfiles(const std::vector<TzLayerRecord>& layers) {
  LayerEndProfiles p;
  for (const TzLayerRecord& l : layers) {
    for (DepthProfile* profile : {&p.side, &p.base}) {
      profile->depth.push_back(l.firstSliceDepth * kInPerFt);
      profile->depth.push_back(l.lastSliceDepth * kInPerFt);
    }
    p.side.value.push_back(l.sideFirst * kPsiPerTsf);
    p.side.value.push_back(l.sideLast * kPsiPerTsf);
    p.base.value.push_back(l.baseFirst * kPsiPerTsf);
    p.base.value.push_back(l.baseLast * kPsiPerTsf);
  }
  return p;
}

DepthProfile depthRowProfile(const std::vector<DepthRow>& rows) {
  DepthProfile p;
  for (const DepthRow& r : rows) {
    p.depth.push_back(r.depth * kInPerFt);
    p.value.push_back(r.unitSide * kPsiPerTsf);
  }
  return p;
}

bool layerEndLookup(const DepthProfile& p, float x, float& value) {
  value = 0.0f;
  const size_t n = p.depth.size();
  if (n == 0 || x - p.depth.back() >= kProfileReach) return false;
  size_t k = 0;
  while (k < n && p.depth[k] <= x) ++k;
  if (k == 0 || n == 1) {
    // Above the profile: no side resistance is known above the first slice,
    // so the first slice's value stands for it.
    value = p.value[0];
    return true;
  }
  if (k == n) k = n - 1;  // just below the deepest point: the last segment's line
  value = straightLine(p.depth[k - 1], p.value[k - 1], p.depth[k], p.value[k], x);
  return true;
}

float depthRowLookup(const DepthProfile& p, float x) {
  return models::lookupClamped(p.depth, p.value, x);
}

std::vector<float> tzCurveDepths(const std::vector<TzLayerRecord>& layers) {
  std::vector<float> depths;
  depths.reserve(layers.size() * kTzCurvesPerLayer);
  for (size_t j = 0; j < layers.size(); ++j) {
    const float T = layers[j].firstSliceDepth * kInPerFt;
    float B = layers[j].lastSliceDepth * kInPerFt;
    if (B - T < 1.0e-12f) B = T + 0.1f;  // a layer of one slice: curves 0.1 in apart
    const float M = 0.5f * (T + B);
    float first = T;
    // Below the first layer the first curve sits one foot (and 0.01 in) into
    // the layer, at its second slice, clear of the slice that straddles the
    // boundary. A layer of one slice has no second slice: its first curve
    // stays at that slice, rather than in the layer below or beyond the
    // known profile.
    if (j > 0 && (T + 12.01f) - B < kProfileReach) first = T + 12.01f;
    depths.push_back(first);
    depths.push_back(0.5f * (T + M));
    depths.push_back(M);
    depths.push_back(0.5f * (M + B - 0.01f));
    depths.push_back(B - 0.01f);
  }
  return depths;
}

TzCurve normalizedTzCurve(int kind, CurveSet set, float diameterIn, float tmax) {
  const Normalized<9>& rel = tzRelationship(kind);
  const std::array<float, 9>& s = rel.s[static_cast<size_t>(setIndex(set))];
  TzCurve c;
  c.kind = kind;
  c.tmax = tmax;
  for (size_t i = 0; i < 9; ++i) {
    c.z[i + 1] = rel.r[i] * diameterIn;
    c.t[i + 1] = s[i] * tmax;
  }
  return c;
}

float transferOnCurve(const TzCurve& curve, float z) { return models::lookupClamped(curve.z, curve.t, z); }

TzCurveSet buildTzCurves(const std::vector<TzLayerRecord>& layers, const std::vector<DepthRow>& rows, CurveSet set,
                         float diameterIn) {
  TzCurveSet result;
  const LayerEndProfiles ends = layerEndProfiles(layers);
  const DepthProfile rowProfile = depthRowProfile(rows);
  const std::vector<float> depths = tzCurveDepths(layers);
  result.curves.reserve(depths.size());
  for (size_t k = 0; k < depths.size(); ++k) {
    float atLayerEnds = 0.0f;
    if (!layerEndLookup(ends.side, depths[k], atLayerEnds)) {
      result.inRange = false;
      result.failedDepth = depths[k];
      return result;
    }
    const bool deepest = k + 1 == depths.size();
    const float tmax = deepest ? atLayerEnds : depthRowLookup(rowProfile, depths[k]);
    TzCurve c = normalizedTzCurve(layers[k / kTzCurvesPerLayer].kind, set, diameterIn, tmax);
    c.number = static_cast<int>(k) + 1;
    c.depth = depths[k];
    result.curves.push_back(c);
  }
  return result;
}

TzCurveSet buildExtraTzCurves(const std::vector<TzLayerRecord>& layers, const std::vector<float>& depthsFt,
                              CurveSet set, float diameterIn) {
  TzCurveSet result;
  if (layers.empty()) return result;
  const LayerEndProfiles ends = layerEndProfiles(layers);
  for (size_t k = 0; k < depthsFt.size(); ++k) {
    const float x = depthsFt[k] * kInPerFt;
    float tmax = 0.0f;
    if (!layerEndLookup(ends.side, x, tmax)) {
      result.inRange = false;
      result.failedDepth = x;
      return result;
    }
    TzCurve c = normalizedTzCurve(kindAtDepth(layers, x), set, diameterIn, tmax);
    c.number = static_cast<int>(k) + 1;
    c.depth = x;
    result.curves.push_back(c);
  }
  return result;
}

QwCurve normalizedQwCurve(int kind, CurveSet set, float diameterIn, float baseLoadLb) {
  const Normalized<9>& rel = qwRelationship(kind);
  const std::array<float, 9>& s = rel.s[static_cast<size_t>(setIndex(set))];
  QwCurve c;
  for (size_t i = 0; i < 9; ++i) {
    c.w[i + 1] = rel.r[i] * diameterIn;
    c.q[i + 1] = s[i] * baseLoadLb;
  }
  return c;
}

float baseLoadAt(const QwCurve& curve, float w) { return models::lookupClamped(curve.w, curve.q, w); }

std::array<float, kSettlementPoints> assumedTipMovements(float diameterIn) {
  // Twelve fixed movements (in), then three proportional to the diameter:
  // 1 %, 2.5 % and 5 % of D, each kept above the one before.
  std::array<float, kSettlementPoints> w{0.00001f, 0.00005f, 0.0001f, 0.005f, 0.0075f, 0.01f, 0.025f,
                                         0.05f,    0.075f,   0.1f,    0.25f,  0.5f};
  w[12] = 0.01f * diameterIn;
  if (w[12] < 0.5f) w[12] = 0.625f;
  w[13] = 0.025f * diameterIn;
  if (w[13] < w[12]) w[13] = 1.25f * w[12];
  w[14] = 0.05f * diameterIn;
  if (w[14] < w[13]) w[14] = 1.25f * w[13];
  return w;
}

float tipMovementForSettlement(const std::array<float, kSettlementPoints>& top,
                               const std::array<float, kSettlementPoints>& tip, float settlement) {
  constexpr size_t last = kSettlementPoints - 1;
  if (settlement < top[0]) return 0.0f;
  size_t k = 1;
  while (k < last && settlement > top[k]) ++k;
  // k is the first point at or beyond the settlement, or the last point when
  // the settlement lies beyond it (then the line through points 14 and 15).
  if (top[k] == top[k - 1]) return settlement > top[last] ? tip[k] : 0.5f * (tip[k - 1] + tip[k]);
  return tip[k - 1] + (tip[k] - tip[k - 1]) * (settlement - top[k - 1]) / (top[k] - top[k - 1]);
}

}  // namespace pylox
