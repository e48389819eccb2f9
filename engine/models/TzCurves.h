// Load-transfer curves of a drilled shaft or CFA pile whose base rests in
// soil: t-z curves (unit side load transfer t against local movement z) and
// the q-w curve of the base, scaled from the normalized relationships of
// O'Neill and Reese (FHWA 1999) by the shaft diameter and by the unit side
// resistances and the base resistance that the capacity computation found.
//
// Units: depths and movements in inches, unit load transfer in psi, base
// loads in pounds. The records of the capacity computation arrive in feet and
// tsf and are converted here, once.
#pragma once

#include <array>
#include <vector>

#include "engine/CaseResults.h"
#include "engine/Problem.h"

namespace pylox {

constexpr int kTzPoints = 10;  // points of a t-z curve, (0, 0) first
constexpr int kQwPoints = 10;  // points of a q-w curve, (0, 0) first
constexpr int kTzCurvesPerLayer = 5;

// The normalized side relationships of O'Neill and Reese (FHWA 1999), lower
// and upper bound: the fraction t/tmax of the ultimate side resistance
// against the relative movement w/D at 0, 0.1 %, ..., 2 %, constant beyond.
// The load-settlement of the soil above a rock socket reads them directly;
// the t-z curves of sand and of the cohesive kinds take their bounds from
// them at the curves' own movements.
inline constexpr std::array<float, 21> kSideRelativeMovement = {
    0.0f,   0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f, 0.009f, 0.01f,
    0.011f, 0.012f, 0.013f, 0.014f, 0.015f, 0.016f, 0.017f, 0.018f, 0.019f, 0.02f};
inline constexpr std::array<float, 21> kCohesionlessSideLower = {0,    0.22f, 0.4f,  0.54f, 0.67f, 0.74f, 0.82f,
                                                      0.87f, 0.9f, 0.92f, 0.93f, 0.93f, 0.93f, 0.93f,
                                                      0.92f, 0.92f, 0.92f, 0.91f, 0.91f, 0.9f,  0.9f};
inline constexpr std::array<float, 21> kCohesiveSideLower = {0,    0.29f, 0.52f, 0.7f,  0.78f, 0.84f, 0.87f,
                                                  0.89f, 0.89f, 0.88f, 0.87f, 0.86f, 0.85f, 0.84f,
                                                  0.83f, 0.82f, 0.8f,  0.78f, 0.77f, 0.76f, 0.75f};
inline constexpr std::array<float, 21> kCohesionlessSideUpper = {0,    0.45f, 0.76f, 0.9f, 0.95f, 0.98f, 1.0f,
                                                      1.0f, 1.0f,  1.0f,  1.0f, 1.0f,  1.0f,  1.0f,
                                                      1.0f, 1.0f,  1.0f,  1.0f, 1.0f,  1.0f,  1.0f};
inline constexpr std::array<float, 21> kCohesiveSideUpper = {0,     0.74f, 0.92f, 0.97f, 1.0f,  1.01f, 1.02f,
                                                  1.02f, 1.02f, 1.01f, 1.01f, 1.0f,  1.0f,  0.99f,
                                                  0.98f, 0.97f, 0.96f, 0.95f, 0.94f, 0.93f, 0.92f};
// What the capacity computation leaves for one layer along the shaft, from
// the top down: the depths of its first and last slice with the unit side
// and unit base resistance of those slices.
struct TzLayerRecord {
  int kind = 0;                   // soil kind code
  float firstSliceDepth = 0.0f;   // ft
  float lastSliceDepth = 0.0f;    // ft
  float sideFirst = 0.0f;         // tsf
  float sideLast = 0.0f;          // tsf
  float baseFirst = 0.0f;         // tsf
  float baseLast = 0.0f;          // tsf
};

// A depth row of the case: its tip depth and the unit side resistance
// recorded there.
struct DepthRow {
  float depth = 0.0f;     // ft
  float unitSide = 0.0f;  // tsf
};

// A piecewise-linear profile of a value against depth (in).
struct DepthProfile {
  std::vector<float> depth;
  std::vector<float> value;
};

// The layer-end profiles: two points per layer (first slice, last slice) of
// the unit side resistance (psi) and, alike, of the unit base resistance.
struct LayerEndProfiles {
  DepthProfile side;
  DepthProfile base;
};
LayerEndProfiles layerEndProfiles(const std::vector<TzLayerRecord>& layers);

// The depth-row profile of the unit side resistance (psi).
DepthProfile depthRowProfile(const std::vector<DepthRow>& rows);

// A depth this far (in) or more below the deepest point of a layer-end
// profile is out of its range.
constexpr float kProfileReach = 0.1f;

// Look-up on a layer-end profile: the straight line from the point before
// the first point deeper than x (above the profile, its first value; within
// kProfileReach below it, the last segment's line). Returns false, with
// value 0, when x is out of range.
bool layerEndLookup(const DepthProfile& p, float x, float& value);

// Look-up on the depth-row profile: the straight line between the rows that
// enclose x; the first or the deepest row's value outside them.
float depthRowLookup(const DepthProfile& p, float x);

struct TzCurve {
  int number = 0;   // 1, 2, ... down the shaft
  int kind = 0;     // soil kind of its layer
  float depth = 0;  // in
  float tmax = 0;   // psi
  std::array<float, kTzPoints> z{};  // movement, in
  std::array<float, kTzPoints> t{};  // unit load transfer, psi
};

// Depths (in) of the five curves of every layer, in curve order.
std::vector<float> tzCurveDepths(const std::vector<TzLayerRecord>& layers);

// The normalized t-z relationship of a soil kind and curve set, scaled by the
// stem diameter (in) and tmax (psi): z = r·D, t = s·tmax.
TzCurve normalizedTzCurve(int kind, CurveSet set, float diameterIn, float tmax);

// Unit load transfer (psi) on one curve at movement z: straight line between
// its points, the last point's t beyond them.
float transferOnCurve(const TzCurve& curve, float z);

struct TzCurveSet {
  std::vector<TzCurve> curves;
  bool inRange = true;
  float failedDepth = 0.0f;  // in, the first curve depth out of range
};

// Every t-z curve of the shaft (five per layer record). tmax comes from the
// depth-row profile, except for the deepest curve, which takes it from the
// layer-end profile; every depth is first checked against the layer-end
// profile, and the first failure ends the construction.
TzCurveSet buildTzCurves(const std::vector<TzLayerRecord>& layers, const std::vector<DepthRow>& rows, CurveSet set,
                         float diameterIn);

// The t-z curves at the listed depths (ft): kind from the layer at the depth,
// tmax from the layer-end profile.
TzCurveSet buildExtraTzCurves(const std::vector<TzLayerRecord>& layers, const std::vector<float>& depthsFt,
                              CurveSet set, float diameterIn);

struct QwCurve {
  std::array<float, kQwPoints> w{};  // base movement, in
  std::array<float, kQwPoints> q{};  // base load, lb
};

// The q-w curve of a base whose deepest t-z layer is of `kind`: kinds 1 and
// 8 to 11 follow the cohesionless table, kinds 2 to 7 the cohesive one.
// w = r·Dq with Dq the larger of the base and stem diameters (in), Q = s·QB.
QwCurve normalizedQwCurve(int kind, CurveSet set, float diameterIn, float baseLoadLb);

// Base load (lb) on the q-w curve at movement w; the last load beyond it.
float baseLoadAt(const QwCurve& curve, float w);

// The 15 assumed tip movements (in) of a stem diameter (in).
std::array<float, kSettlementPoints> assumedTipMovements(float diameterIn);

// The tip movement (in) that gives a top movement `settlement` (in), from
// the 15 top and tip movements of a solved curve set: 0 below the first top
// movement, a straight line through points 14 and 15 beyond the last, and
// a straight line between the enclosing points otherwise (the mean of their
// tip movements when their top movements are equal).
float tipMovementForSettlement(const std::array<float, kSettlementPoints>& topMovement,
                               const std::array<float, kSettlementPoints>& tipMovement, float settlement);

}  // namespace pylox
