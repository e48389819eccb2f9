// Rock and intermediate geomaterials. Strong rock (kinds 4 and 7,
// Horvath and Kenney side, Canadian Foundation Manual base), weak rock as a
// cohesive intermediate geomaterial (WEAKROCK, FHWA O'Neill and Reese 1999
// charts), decomposed rock or gravel as a cohesionless one (DECOMPROCK).
// Stresses in psf, moduli in tsf, lengths in ft, forces in tons.
#pragma once

#include <string>
#include <vector>

namespace pylox::models {

// Strong rock side: qmin = min(QUR, QUCON) psf; qmin ≤ 40320 psf (280 psi):
// f = 0.15·qmin/2000; else f = 2.5·144·√(qmin/144)/2000 tsf. Kind 4 in
// compression with qmin > 144000 psf (1000 psi): 0. `reduction` multiplies
// the strength (uplift: RCYCL, and RATIO for a bell).
float strongRockSide(float qur, float qucon, bool sideOrBaseKind, bool compression, float reduction = 1.0f);

// Strong rock base force (tons) on a socket of diameter Ds:
// (qu/2000)·2.3562·Ds²·(3 + s/Ds) / (10·√(1 + 300·δ/s)); s spacing and δ
// thickness of the discontinuities (ft).
float strongRockBase(float qu, float s, float delta, float Ds);

// The weak-rock charts (straight-line within and between curves).
float MFACTOR(float zc, float slump);    // zc ft, slump in
float ALPHAIGM(float sigmaNOverPa, float qu);  // qu psf
float NFACTOR(float emOverSigmaN, float quOverPa);
// Em/Ei from RQD (%), closed joints (ICI 1, 2) or open joints (ICI 3, 4).
float modulusRatio(float rqd, bool openJoints);
// αE, the reduction of fa, from Em/Ei.
float alphaE(float emOverEi);

// The steps the weak-rock side and base resistance (WEAKROCK) and the
// weak-rock load-settlement relationship share: the normal stress of the
// fluid concrete, the maximum side shear fa, the rock mass modulus Em, n,
// and Ω and Γ of the socket. The two callers differ in the depth of the
// middle of the socket, in the length over diameter of the socket and in
// the guards, so each passes its own (see there).
struct WeakRockSocketInput {
  float qu = 0.0f;        // psf
  int ici = 1;            // interface condition 1..4 (1, 3 rough; 2, 4 smooth; 3, 4 open joints)
  float slump = 0.0f;     // in
  float phiRcDeg = 0.0f;  // interface friction angle, degrees
  float rqd = 0.0f;       // %
  float Ei = 0.0f;        // mean intact modulus, tsf
  float Ec = 0.0f;        // shaft concrete modulus, tsf
  float midDepth = 0.0f;  // depth of the middle of the socket, ft (zc is this, at most 40 ft)
  float ratio = 0.0f;     // length over diameter of the socket
  // true: n is 0 where σn (smooth) or qu (rough) is not positive,
  // log10(Ec/Em) is 0 where Em or Ec is not positive, and a negative ratio
  // counts as 0; false: the formulas as they stand, for a caller that has
  // already rejected such values.
  bool guarded = true;
};

struct WeakRockSocketFactors {
  float zc = 0.0f, M = 0.0f, sigmaN = 0.0f;  // ft, -, psf
  float alpha = 0.0f;   // ALPHAIGM
  float fa = 0.0f;      // maximum side shear after αE, psf
  float Em = 0.0f;      // rock mass modulus, tsf
  float n = 0.0f;
  float root = 0.0f;    // √ of the length over diameter
  float omega = 0.0f, gamma = 0.0f;
};

WeakRockSocketFactors weakRockSocketFactors(const WeakRockSocketInput& in);

// The base of a socket in weak rock (cohesive IGM, O'Neill and Reese 1999),
// in the law's own units (kPa and mm, results in psf):
//   t  = 200·(1 + r)·(√r − Ω)/(Γ·π·Lz·304.8)     r = socket length / diameter
//   kb = 2·Em·0.64159197·r·t^0.67/(1 + r)        Em in tsf
//   qb = min(2.5·qu, 20.88·kb·w^0.67)            w the base movement in mm
// kb is 0 where Γ or t is not positive (the base has no stiffness).
float weakRockBaseStiffness(float Em, float ratio, float root, float omega, float gamma, float Lz);
float weakRockBaseStress(float kb, float qu, float movementMm);
constexpr float kMmPerFt = 304.8f;

// Inputs of WEAKROCK at one slice.
struct WeakRockInput {
  float qu = 0.0f;       // psf
  int ici = 1;           // interface condition 1..4 (1, 3 rough; 2, 4 smooth; 3, 4 open joints)
  float slump = 0.0f;    // in
  float phiRcDeg = 0.0f; // interface friction angle, degrees
  float rqd = 0.0f;      // %
  float Ds = 0.0f;       // socket diameter, ft
  float L = 0.0f;        // shaft length, ft
  float ztop = 0.0f;     // top of the first layer of kind 6 or 7, ft
  float Lz = 0.0f;       // length used for the slice, ft
  float Ei = 0.0f;       // mean intact modulus, tsf
  float Ec = 0.0f;       // shaft concrete modulus, tsf
};

struct WeakRockResult {
  float zc = 0.0f, M = 0.0f, sigmaN = 0.0f;  // ft, -, psf
  float alpha = 0.0f;   // ALPHAIGM
  float fa = 0.0f;      // maximum side shear after αE, psf
  float Em = 0.0f;      // rock mass modulus, tsf
  float n = 0.0f;
  float omega = 0.0f, gamma = 0.0f, K = 0.0f;
  float g = 0.0f;       // mobilised fraction
  float mobilised = 0.0f;  // g·fa, psf
  float side = 0.0f;    // unit side resistance, psf: fa (smooth) or g·fa (rough)
  float qb = 0.0f;      // unit base resistance, psf
  float baseForce = 0.0f;  // tons, 0.7854·Ds²·qb/2000
};

WeakRockResult WEAKROCK(const WeakRockInput& in);

// Warning lines of WEAKROCK (run notes every time, warning collector once).
std::vector<std::string> socketLengthWarning(float ratio);
std::vector<std::string> modulusRatioWarning(float ecOverEm);
std::vector<std::string> socketDiameterWarning(float Ds);

struct DecompRockResult {
  float X = 0.0f;       // σ'p/σ'v
  float phiRad = 0.0f;
  float side = 0.0f;    // fmax, psf
  float baseForce = 0.0f;  // tons
};
// DECOMPROCK at effective stress σ'v (psf), blow count N and base diameter d (ft).
DecompRockResult DECOMPROCK(float sigv, float N, float d);

// The law of the decomposed-rock base shared by the capacity and the
// load-settlement relationship (σ'v > 0):
//   X  = σ'p/σ'v = 423.14·N/σ'v     (σ'p = 0.2·N·pa, pa = 2115.7 psf)
//   QB = π/4·d²·σ'v·2.1459·X^0.8    lb, d in ft, σ'v in psf
float decomposedRockOcr(float N, float sigv);
float decomposedRockBaseLb(float sigv, float N, float d);

}  // namespace pylox::models
