// Load against settlement of a drilled shaft whose base rests in rock or an
// intermediate geomaterial, by closed-form relationships:
//
//   strong rock (kinds 4, 7): rock socket by the elastic settlement
//     influence factor of a socket, with the rock mass modulus reduced by
//     RQD; the soil above the socket by normalized side relationships
//     (lower and upper bound);
//   weak rock (kind 6): cohesive intermediate geomaterial of O'Neill and
//     Reese (FHWA 1999): side by the factors Ω and Γ, base by a power law of
//     the movement;
//   decomposed rock or gravel (kind 5): cohesionless intermediate
//     geomaterial (FHWA 1999, after Randolph and Wroth): an elastic pile in
//     a soil whose modulus grows with depth, then a straight line to the
//     ultimate capacity.
//
// Each gives 15 points of a first and a second load-settlement pair. Units
// inside: ft, tons, tsf (psf where stated); π = 3.1416. Results leave in
// report units: tons and inches, or kN and metres.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/CaseResults.h"
#include "engine/Problem.h"

namespace pylox {

using RockPoints = std::array<SettlementPoint, kSettlementPoints>;  // tons, ft

// Iterations of the shortening of one overlying layer before its last value
// is accepted (and the run notes say so).
constexpr int kMaxLayerPasses = 100;

// ---------------------------------------------------------------- strong rock

// Rock mass modulus factor Em/Ei from RQD (%); RQD outside 0 to 100 takes
// the end of the table.
float rqdModulusFactor(float rqd);

// Influence factor I of a rock socket from Ls/B and Ec/Em.
float influenceFactor(float lsOverB, float ecOverEm);

// Normalized side relationships of the soil above a socket: mobilised
// fraction of the ultimate side resistance against the relative movement
// w/D (constant beyond 2 %).
enum class OverlyingSoil { Cohesionless, Cohesive };
enum class Bound { Lower, Upper };
float overlyingSide(OverlyingSoil soil, Bound bound, float relativeMovement);
// The relationship a layer kind follows: cohesionless for sand, gravelly
// sand, gravel, CFA sand and decomposed rock or gravel; cohesive otherwise.
OverlyingSoil overlyingSoilOf(int kind);

// A layer above the rock zone.
struct OverlyingLayer {
  OverlyingSoil soil = OverlyingSoil::Cohesionless;
  float side = 0.0f;       // Qℓ: its ultimate side resistance, tons
  float thickness = 0.0f;  // ft
};

struct StrongRockSocket {
  float B = 0.0f;     // socket diameter, ft
  float Ls = 0.0f;    // socket length, ft
  float z0 = 0.0f;    // depth of the top of the rock zone, ft
  float Em = 0.0f;    // rock mass modulus, tsf
  float Ec = 0.0f;    // concrete modulus, tsf
  float Qsoc = 0.0f;  // ultimate socket resistance (side in the zone + base), tons
  float D = 0.0f;     // stem diameter above the socket, ft
  float Qa = 0.0f;    // side resistance above the zone, tons
  std::vector<OverlyingLayer> above;  // from the lowest layer upward
};

struct StrongRockResult {
  RockPoints points{};  // tons, ft
  float influence = 0.0f;
  int cappedLayers = 0;
};
StrongRockResult strongRockPoints(const StrongRockSocket& s);

// ---------------------------------------------------------------- weak rock

struct WeakRockSocket {
  float B = 0.0f;       // socket diameter, ft
  float Ls = 0.0f;      // socket length, ft
  float zt = 0.0f;      // depth of the socket top, ft
  float qu = 0.0f;      // psf
  int ici = 1;          // interface condition: 1, 3 rough; 2, 4 smooth; 3, 4 open joints
  float slump = 0.0f;   // in
  float phiRcDeg = 0.0f;
  float rqd = 0.0f;     // %
  float Ei = 0.0f;      // mean intact modulus along the socket, tsf
  float Ec = 0.0f;      // tsf
  float Qa = 0.0f;      // side resistance above the weak rock, tons
  float QS = 0.0f;      // ultimate side resistance of the shaft, tons
};

struct WeakRockResult {
  RockPoints points{};  // tons, ft (settlement at the top, shortening above the socket included)
  float faReduced = 0.0f, n = 0.0f, Em = 0.0f, omega = 0.0f, gamma = 0.0f, kb = 0.0f;
};
WeakRockResult weakRockPoints(const WeakRockSocket& s);

// Mobilised side resistance fs/fa' at θ for the yield ratio n.
float weakRockSideFraction(float theta, float n);

// ---------------------------------------------------------------- decomposed rock

struct DecomposedRockShaft {
  float B = 0.0f;      // diameter, ft
  float L = 0.0f;      // embedded length, ft
  float sigv = 0.0f;   // effective vertical stress at the base, psf
  float N = 0.0f;      // blow count at the base
  float E = 0.0f;      // soil modulus at the base, psf
  float rhoG = 1.0f;   // stiffness ratio of the layer (mid to base)
  float Ec = 0.0f;     // tsf
  float Qs = 0.0f;     // ultimate side resistance, tons
};

struct DecomposedRockResult {
  RockPoints points{};  // tons, ft
  bool defined = true;  // false when the elastic solution has no meaning (ζ ≤ 0, no modulus)
};
DecomposedRockResult decomposedRockPoints(const DecomposedRockShaft& s);

// ---------------------------------------------------------------- entry point

// The relationship of the tip kind for the case the capacity driver just
// marched: curve 0 in report units, or zero points and the reason why the
// case cannot be analysed.
struct RockSettlementResult {
  SettlementCurves curves;
  std::string notComputed;  // empty when the curve was computed
  int cappedLayers = 0;     // overlying layers accepted after kMaxLayerPasses
};
RockSettlementResult rockLoadSettlement(const CaseAnalysis& c, const Problem& problem);

}  // namespace pylox
