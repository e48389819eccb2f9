// The engine's problem model: the scalar controls of a project and its soil
// layers, as read from the project file and converted to the internal units.
//
// Internal units: lengths ft, unit weights pcf, stresses psf, forces tons
// (2000 lb), rock and concrete moduli tsf, angles degrees, slump inches.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Codes.h"

namespace pylox {

enum class UnitSystem { English, SI };

// The engine's storage is sized for this many layers.
constexpr int kMaxLayers = 48;
// Design-chart settlements and extra t-z depths.
constexpr int kMaxDesignSettlements = 10;
constexpr int kMaxExtraTzDepths = 100;

// "No limit" stand-in for a maximum side load transfer or end bearing of 0.
constexpr float kNoLimitPsf = 1.0e10f;
constexpr float kNoLimitKpa = 4.78802624e8f;

// Every parameter a layer of any kind can carry, at one end of the layer
// (top or bottom). A kind uses the fields its reading order names; the others
// stay 0. Values are in internal units once the problem has been converted.
struct LayerValues {
  // Common to every kind.
  float gamma = 0.0f;     // total unit weight, pcf
  float maxSide = 0.0f;   // TRANLM, maximum unit side resistance, psf
  float maxBase = 0.0f;   // QBMAX, maximum unit base resistance, psf (< 0: fixed value)
  float lrfdSide = 0.0f;  // LRFD resistance factor, side
  float lrfdTip = 0.0f;   // LRFD resistance factor, base

  // Soils.
  float phi = 0.0f;          // friction angle, degrees
  float delta = 0.0f;        // interface friction angle, degrees (also phi_rc of weak rock)
  float blows = 0.0f;        // SPT blow count N
  float nc = 0.0f;           // bearing capacity factor Nc
  float cu = 0.0f;           // undrained shear strength, psf
  float testType = 0.0f;     // clay strength test: 1 CIUC, 2 UC, 3 UU
  float coefficient = 0.0f;  // as read: Ko, beta, alpha, GEC10 exponent m, CFA side coefficient
  float coefInUse = 0.0f;    // the coefficient the models use (estimated when 0)
  float ocr = 0.0f;          // overconsolidation ratio (sand, GEC10)

  // Rock and intermediate geomaterials.
  float quRock = 0.0f;              // QUR, uniaxial compressive strength of rock, psf
  float quConcrete = 0.0f;          // QUCON, compressive strength of concrete, psf
  float spacing = 0.0f;             // CS, spacing of discontinuities, ft
  float thickness = 0.0f;           // DISCT, thickness of discontinuities, ft
  float socketDiameter = 0.0f;      // BDS, ft
  float modulus = 0.0f;             // EL, intact rock or gravel modulus, tsf
  float rqd = 0.0f;                 // rock quality designation, %
  float interfaceCondition = 0.0f;  // ICI of weak rock, 1..4
  float slump = 0.0f;               // slump of concrete, in
  float poisson = 0.0f;             // Poisson's ratio of the gravel

  // CFA piles.
  float soilType = 0.0f;  // 1 sand, 2 silt
  float qc = 0.0f;        // CPT cone resistance, psf
};

struct Layer {
  int kind = 0;        // soil kind code (read as a real and truncated)
  float top = 0.0f;    // depth of the top, ft
  float bottom = 0.0f; // depth of the bottom, ft
  int method = 0;      // side-friction method of sand, clay and the CFA kinds
  std::array<LayerValues, 2> ends{};  // [0] top of the layer, [1] bottom

  const LayerValues& atTop() const { return ends[0]; }
  const LayerValues& atBottom() const { return ends[1]; }
};

// Scalar controls. Names are those of the project file.
struct Controls {
  std::string title;  // at most 72 characters
  UnitSystem units = UnitSystem::English;
  int METHOD = 0;   // 1 find the length for LPD, 2 analyse the length PD
  int KCYCL = 0;    // 1 compression, 2 uplift
  float RCYCL = 0.7f;
  float PINC = 1.0f;
  int IMOD = 0;
  int NLRFD = 0;    // 1 LRFD, 2 ASD
  int IPENT = 0;    // > 0: multiple shaft lengths
  int IChart = 0;   // > 0: design charts
  int UseElevation = 0;
  float ValElevation = 0.0f;
  int PrintTZCurves = 0;
  int CFAPile = 0;

  float DSTART = 0.0f;   // smallest shaft diameter, ft
  float DIALIM = 0.0f;   // largest shaft diameter, ft
  float RATIO = 0.0f;    // bell / shaft diameter; 0 straight
  float BELANGL = 0.0f;  // bell angle from the vertical, degrees
  float TOPLENG = 0.0f;  // top length without side resistance, ft
  float BS = 0.0f;       // bottom length without side resistance, ft
  float EPILE = 0.0f;    // concrete modulus, tsf

  float WTD = 0.0f;      // water table depth, ft
  float LPD = 0.0f;      // design load, tons (METHOD 1)
  float PD = 0.0f;       // proposed depth (shaft length), ft (METHOD 2)
  float FST = 0.0f;      // factor of safety, side
  float FSB = 0.0f;      // factor of safety, base

  float PDMIN = 0.0f;     // shortest length of a series, ft
  float PDMINAsked = 0.0f;  // PDMIN as asked for, before the minimum-length rule raised it, ft
  float PDINCR = 0.0f;    // length step, ft
  float DIAMINCR = 0.0f;  // diameter step of the design charts, ft
  int NPOINTPD = 0;       // number of design-chart settlements
  std::array<float, kMaxDesignSettlements> PDSETT{};  // design settlements, in (or mm)
};

struct Problem {
  Controls controls;
  std::vector<Layer> layers;
  std::vector<float> extraTzDepths;  // ft

  // The scalars and layers exactly as entered, before SI conversion and
  // estimates; the report echoes the input in the project's own units.
  Controls enteredControls;
  std::vector<Layer> enteredLayers;
  std::vector<float> enteredTzDepths;

  bool isSI() const { return controls.units == UnitSystem::SI; }
  // The design load (METHOD 1) or the proposed length (METHOD 2) of line 5.
  float lengthOrLoadEntered = 0.0f;
};

}  // namespace pylox
