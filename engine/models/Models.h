// The geotechnical models of the engine as the capacity driver sees them:
// one small interface over the per-method functions of Profile.h (profile and
// stresses), Cohesionless.h, Cohesive.h, Rock.h and CfaPiles.h.
//
// How the driver uses it, once per run and then per case and per slice:
//
//   Profile profile = buildProfile(problem);       // after readProject: rounded
//                                                  // bounds and the parameter
//                                                  // estimates of the layer ends
//   profile.layers[k].estimates                    // for the soil echo of the report
//   RunState run;                                  // once per run
//   for each case:
//     CaseGeometry g{D, Db, Ab, n, D / DSTART, L};
//     CaseState cs = startCase(g);                 // once per case (resets the
//                                                  // once-per-case warnings)
//     for each layer k (top down), for each slice z (whole feet, from max(top, TOPLENG) + 1 to the rounded bottom):
//       SliceSide s = sliceSide(profile, run, cs, g, k, z, sink);      // first
//       int kb = baseLayer(profile, k, depth);                         // the base's layer
//       BasePoint b = basePoint(profile, cs, g, kb, depth, sink);      // then
//     after the march: cs.baseArea and cs.baseZonePoints hold the base area and
//     zone length n that the case ended with (strong rock replaces them);
//     rows: QB = baseZoneMean(values, rockFlags, cs.baseZonePoints, D).
//
// Units are the engine's internal ones: ft, pcf, psf, tons, tsf; the
// problem must have been converted (readProject does it). Nothing here
// touches a file: every message goes through MessageSink.
//
// State rules:
// - Profile is immutable after buildProfile; the functions take it by const
//   reference and keep a pointer to the Problem it was built from, which must
//   outlive it.
// - RunState lives for the whole run (all cases): the compressive strength of
//   the last strong-rock slice (the closing rock note of the report) and the
//   once-per-run weak-rock diameter warning. Nothing in it changes a number:
//   a case gives the same values alone or after other cases.
// - CaseState lives for one case: base area and zone after strong rock, the
//   rock flag, the weak-rock modulus sum and count of the case's own socket
//   slices, and the once-per-case warnings (clay strength from N, weak-rock
//   socket length and Ec/Em).
// - sliceSide must be called before basePoint for the same slice: the side
//   call adds the slice to the weak-rock modulus mean that the base then uses,
//   and writes the slice's warnings.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Pi.h"
#include "engine/Problem.h"

namespace pylox::models {

// ---------------------------------------------------------------- messages

// Where the models' messages go. The driver connects run notes to ".px9r" and
// warnings to the warning collector ".px9k" (copied into the report after the
// case's rows). Each call is one whole line, without its line end; empty
// lines are passed as "".
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void runNote(std::string_view line) = 0;  // processor-run notes .px9r
  virtual void warning(std::string_view line) = 0;  // warning collector .px9k
};

// A sink that keeps the lines, for tests and for callers that copy later.
class CollectingSink : public MessageSink {
 public:
  void runNote(std::string_view line) override { notes.emplace_back(line); }
  void warning(std::string_view line) override { warnings.emplace_back(line); }
  std::vector<std::string> notes;
  std::vector<std::string> warnings;
};

// ---------------------------------------------------------------- profile

// Values printed in the soil echo of the report that the models estimated, at
// one end of a layer, in internal units (the report converts psf to kPa for
// SI). Each value has its "(*)" mark flag.
struct EndEstimates {
  float phi = 0.0f;           // sand friction angle, degrees (input or PHIFROMN/PHIGEC10)
  bool phiMarked = false;
  float coefficient = 0.0f;   // Ko, beta, alpha or the GEC10 exponent m shown in the echo
  bool coefficientMarked = false;
  float ocr = 0.0f;           // sand GEC10 OCR
  bool ocrMarked = false;
  float nc = 0.0f;            // clay / clay shale / CFA clay method 3 Nc
  bool ncMarked = false;
  float ciucStrength = 0.0f;  // clay GEC10 strength on a CIUC basis, psf
  bool ciucMarked = false;    // UC or UU test (the report marks it in English projects only)
};

struct LayerEstimates {
  std::array<EndEstimates, 2> ends{};  // [0] top, [1] bottom
  bool anyMarked() const;
  // Lines the report prints after the layer's echo: the clay
  // "strength too high" warning and the gravelly sand / gravel blow-count
  // warnings, complete with their leading blanks and blank lines.
  std::vector<std::string> echoWarnings;
};

// One layer as the models use it.
struct LayerModel {
  int kind = 0;
  int method = 0;
  float top = 0.0f;           // rounded to whole feet, used by interpolation and slices
  float bottom = 0.0f;
  float enteredTop = 0.0f;    // bounds as entered, used by EFFSTRESS
  float enteredBottom = 0.0f;
  // The values the slices interpolate, after the estimates: copies of the
  // problem's layer ends with coefInUse, nc, delta and ocr filled in.
  std::array<LayerValues, 2> ends{};
  std::array<float, 2> ciucStrength{};  // clay GEC10, psf
  bool coefficientEstimated = false;    // recompute (sand beta) or clamp 0.25..1.2 at every slice
  bool ncEstimated = false;
  bool phiEstimated = false;            // sand: PHI is 0 at both ends
  LayerEstimates estimates;             // for the soil echo
};

struct StressWalk;  // Profile.cpp

struct Profile {
  const Problem* problem = nullptr;
  std::vector<LayerModel> layers;
  // The one-foot walk of EFFSTRESS, kept as far down as it has gone once the
  // profile is complete, so that the stress at a depth is looked up instead
  // of walked again from the surface (a march over n slices would otherwise
  // take n²/2 steps).
  std::shared_ptr<StressWalk> walk;
  const Controls& controls() const { return problem->controls; }
};

// Builds the models' view of a converted problem: rounds the layer bounds
// (whole feet, halves up), and makes the estimates of the layer ends (sand
// PHI, beta, Ko and OCR; clay alpha, NC and CIUC strength; gravel beta; CFA
// sand beta) with their "(*)" marks and echo warnings.
Profile buildProfile(const Problem& problem);

// ---------------------------------------------------------------- run and case

struct RunState {
  // min(QUR, QUCON) in psf of the last strong-rock slice (kinds 4 and 7);
  // 0 when there was none. The closing note compares it with kRockNoteLimitPsf.
  float lastStrongRockQuPsf = 0.0f;
  // Once-per-run warning: weak-rock socket diameter outside 1.64..5 ft.
  bool socketDiameterWarned = false;
};

// 1000 psi (144000 psf): the limit of strong rock of kind 4 (side resistance
// or end bearing). Below it the socket carries side resistance only, above
// it end bearing only, in compression; the closing "ROCK WITH COMPRESSIVE
// STRENGTH LESS THAN 1000 PSI" note uses the same limit.
constexpr float kStrongRockLimitPsf = 144000.0f;
constexpr float kRockNoteLimitPsf = kStrongRockLimitPsf;

// What the models need of the case's shaft.
struct CaseGeometry {
  float D = 0.0f;              // stem diameter, ft
  float Db = 0.0f;             // base diameter, ft
  float Ab = 0.0f;             // base area, ft², 3.142/4·Db²
  int baseZonePoints = 0;      // n = int(2·Db)
  float diameterRatio = 1.0f;  // D / DSTART (1 for the first diameter of every length)
  float shaftLength = 0.0f;    // L for kinds 5 and 6 with METHOD 2: the case's proposed length, ft
};

struct CaseState {
  float baseArea = 0.0f;   // starts at Ab; a strong-rock base point sets 0.7854·Ds²
  int baseZonePoints = 0;  // starts at n; a strong-rock base point sets int(2·Ds)
  bool aboveStrongRock = true;  // the rock flag: 1 until the first strong-rock slice
  // Weak rock: running sum of EL (tsf) over the case's weak-rock slices
  // marched so far and their count; Ei = sum / count. Kept per case, so that
  // the socket of one shaft never takes the modulus of another case's slices.
  double weakRockModulusSum = 0.0;
  int weakRockSliceCount = 0;
  float meanWeakRockModulus() const;  // tsf, 0 when no slice yet
  // Once-per-case warnings.
  bool clayBlowCountWarned = false;
  bool socketLengthWarned = false;
  bool modulusRatioWarned = false;
};

CaseState startCase(const CaseGeometry& geometry);

// ---------------------------------------------------------------- per slice

// The unit side resistance of a slice from the model of the layer's kind,
// with the treatment common to every slice: uplift reduction, no resistance
// for a coefficient that is not positive, the TRANLM limit, the perimeter
// (the socket for kinds 4 to 7) and the LRFD side factor.
struct SliceSide {
  float unitSide = 0.0f;       // f, tsf, after uplift, the coefficient test and TRANLM
  float force = 0.0f;          // f · perimeter · 1 ft, tons
  float factoredForce = 0.0f;  // force · LRFD side factor of the layer, tons
  float perimeter = 0.0f;      // ft: 3.142·D, or 3.142·Ds for kinds 4 to 7
};

// Whether the side model of a layer works on the stress (the beta forms of
// sand, gravelly sand, gravel and CFA sand by FHWA): in uplift these reduce
// the stress by RCYCL and take no credit for a bell.
bool isBetaSide(const LayerModel& layer);

// Unit side resistance of the slice whose lower end is at whole-foot depth z
// in layer `layer` (0-based index into profile.layers). Writes the per-slice
// messages (unit weight check, sand N and PHI, clay strength from N, weak
// rock checks) to the sink, and updates the weak-rock run state.
SliceSide sliceSide(const Profile& profile, RunState& run, CaseState& cs, const CaseGeometry& g, int layer,
                    float z, MessageSink& sink);

// Base resistance of a base at whole-foot depth `depth`, from the model of
// layer `layer`, the layer that holds the base (see baseLayer): force in tons for cs.baseArea after QBMAX
// (a negative QBMAX is a fixed unit value) and 0 in uplift. A strong-rock
// layer (kinds 4 and 7) changes cs.baseArea and cs.baseZonePoints and clears
// cs.aboveStrongRock (its slice's sliceSide records run.lastStrongRockQuPsf).
struct BasePoint {
  float force = 0.0f;   // tons
  int rockFlag = 1;     // 1 above the first strong-rock slice of the case, 0 at and below
};
BasePoint basePoint(const Profile& profile, CaseState& cs, const CaseGeometry& g, int layer,
                    float depth, MessageSink& sink);

// The layer that holds a base at whole-foot depth t whose side ends in
// layer `sideLayer`: the first layer from `sideLayer` down whose rounded
// bottom is at or below t, or the deepest layer when t lies below the
// profile. A base at a layer's bottom belongs to that layer, so a straight
// shaft without a bottom portion takes its base from the layer of its last
// slice; a bottom portion or a bell that reaches into the next layer takes
// the base from the soil it sits on.
int baseLayer(const Profile& profile, int sideLayer, float t);

// The base resistance of a base: the weighted mean of the n values below it
// (weights 1.2·r up to r = k/n = 0.5, then (2 − r)·0.6/1.5). A zone that
// starts above strong rock takes, at every point in or below it, the value
// of the last point above it.
// values[k] and rockFlags[k] belong to the k-th point (k = 0 is the first
// point, weight 0); both spans hold at least n values (at least 1 when D < 1).
// With D < 1 ft the first value is returned.
float baseZoneMean(std::span<const float> values, std::span<const int> rockFlags, int n, float D);

// ---------------------------------------------------------------- stresses

// EFFSTRESS: effective vertical stress in psf at depth z
// (truncated to whole feet) from the layers with their bounds as entered.
// When gamz is given (one slot per layer) it receives the last total unit
// weight evaluated in each visited layer (GAMZ).
float EFFSTRESS(const Profile& profile, float z, std::span<float> gamz = {});

// The mid-slice effective stress of the beta-type models
// for a slice at z in layer `layer`.
float midSliceStress(const Profile& profile, int layer, float z);

// A layer parameter at depth z: straight line between the ends, rounded bounds, unclamped.
float interpolate(const LayerModel& layer, float LayerValues::*field, float z);

}  // namespace pylox::models
