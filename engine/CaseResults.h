// What the capacity driver knows about one case (one shaft: a stem diameter,
// its bell and a length control) once its march down the profile is done,
// and what the load-settlement analyses give back. The driver fills a
// CaseAnalysis per case and hands it to the analysis chosen by the kind of
// the tip layer:
//
//   tip in soil (kinds 1, 2, 3, 8 to 11): the t-z / q-w load transfer, run
//     three times with the curve sets trend, upper bound, lower bound; each
//     run fills its slot of SettlementCurves (selector 3) and, in design-chart
//     runs (curve set 1), its cells of the DesignChartTable; a positive
//     EngineRun::status ends the run. Before it, in the first case only and
//     when extra t-z depths were read, the extra t-z curves run with the same
//     three curve sets.
//   tip in rock (kinds 4 to 7): the closed-form load-settlement relationship
//     of the tip kind fills curve 0 of SettlementCurves (selector 0).
//
// Internal units throughout (ft, tons, tsf), except the settlement points
// (report units: tons and inches, or kN and metres) and the design-chart
// table (inches and pounds whatever the project units).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Pi.h"

namespace pylox {

namespace models {
struct Profile;
struct RunState;
}  // namespace models

// Concrete volume in cubic yards per cubic foot.
constexpr float kCuFtPerCuYd = 27.0f;

// The shaft of one case. Lengths ft, areas ft², volumes cu yd.
struct ShaftGeometry {
  float D = 0.0f;              // stem diameter
  float Db = 0.0f;             // base diameter (D for a straight shaft)
  float bellAngle = 0.0f;      // θ, radians from the vertical
  float toeHeight = 0.0f;      // hT, cylindrical toe of a bell (0 for a straight shaft)
  float H = 0.0f;              // end of the stem to the base (0 for a straight shaft)
  float Ab = 0.0f;             // base area π/4·Db²
  float Vu = 0.0f;             // underream volume
  float steelArea = 0.0f;      // area of one percent steel, sq in
  float perimeter = 0.0f;      // π·D
  int baseZonePoints = 0;      // n = int(2·Db), whole-foot points averaged below a base
  float BSr = 0.0f;            // bottom portion without side resistance, rounded to whole feet
  float diameterRatio = 1.0f;  // D / DSTART, scales rock socket diameters
  bool bell = false;           // a belled shaft (RATIO not 0)
  // Concrete volume of a shaft whose tip is at depth t: the stem down to the
  // top of the bell plus the underream.
  float volumeAt(float t) const { return (t - H) * (kPiCapacity / 4.0f * D * D) / kCuFtPerCuYd + Vu; }
};

// One one-foot slice of the march, its side ending at z.
struct SliceRecord {
  float z = 0.0f;           // depth of the slice's lower end, ft
  int tip = 0;              // tip depth t = round(z + BSr + H) of a shaft whose side ends at z
  int layer = 0;            // 0-based index of the slice's layer
  int kind = 0;             // soil kind of that layer
  float unitSide = 0.0f;    // f, tsf, after uplift, coefficient test and TRANLM
  float QS = 0.0f;          // cumulative side resistance down to z, tons
  float QSFactored = 0.0f;  // cumulative side resistance × LRFD side factors, tons
  float baseForce = 0.0f;   // qb(t): base resistance of a base at t, tons (0 in uplift)
  float baseArea = 0.0f;    // the area that force acts on, ft²
  int rockFlag = 1;         // 1 above the first strong-rock slice of the case, 0 at and below

  // Unit base resistance, tsf.
  float unitBase() const { return baseArea > 0.0f ? baseForce / baseArea : 0.0f; }
};

// The slices of one layer, as indices into CaseAnalysis::slices.
struct LayerSlices {
  int layer = 0;       // 0-based layer index
  int kind = 0;
  int firstSlice = 0;  // index of its shallowest slice
  int lastSlice = 0;   // index of its deepest slice
};

// One result row, in the project's units (ft, cu yd, tons; or m, m³, kN).
// Columns 6 to 8: ASD QBD, QDN, QU/VOLUME; LRFD: LRFD QS, LRFD QB, LRFD QU.
struct ResultRow {
  float length = 0.0f;
  float volume = 0.0f;
  float QS = 0.0f;
  float QB = 0.0f;  // averaged base resistance; shaft weight WT in uplift
  float QU = 0.0f;
  float col6 = 0.0f;
  float col7 = 0.0f;
  float col8 = 0.0f;
};

// A stored row of a case with what the load-transfer analysis needs of it.
struct CaseRow {
  int t = 0;              // shaft length (tip depth), ft
  int layer = 0;          // 0-based index of the layer containing t
  float unitSide = 0.0f;  // f of the slice recorded at t, tsf
  float QS = 0.0f;          // tons
  float QB = 0.0f;          // tons (WT in uplift)
  float QSFactored = 0.0f;  // side resistance × LRFD side factors, tons
  float QBFactored = 0.0f;  // QB × LRFD base factor of the layer containing t (WT in uplift), tons
  ResultRow out;            // project units
};

// Load-settlement points of a case: 15 per curve, in report units.
constexpr int kSettlementPoints = 15;
constexpr int kCurveSets = 3;
enum CurveSet : int { kTrendCurve = 1, kUpperBoundCurve = 2, kLowerBoundCurve = 3 };
// Plot selector of a case: one curve (tip in rock) or three (tip in soil).
constexpr int kOneCurve = 0;
constexpr int kThreeCurves = 3;

struct SettlementPoint {
  float topLoad = 0.0f;
  float topSettlement = 0.0f;
  // Tip in soil: tip load and tip movement of the same point; tip in rock:
  // the second load and settlement pair (0 for weak and decomposed rock).
  float load2 = 0.0f;
  float settlement2 = 0.0f;
};

struct SettlementCurves {
  int selector = kOneCurve;
  // [curve set − 1]: trend, upper bound, lower bound; a rock tip fills [0].
  std::array<std::array<SettlementPoint, kSettlementPoints>, kCurveSets> curves{};
};

// Loads of the design charts: for every design settlement, diameter and
// length, the top load that gives that settlement. Diameters and lengths in
// inches, loads in pounds. Indices are 0-based; diameters in the order of
// the series (smallest first), lengths in the order analysed (longest first).
class DesignChartTable {
 public:
  void reset(int settlements, int diameters, int lengths) {
    settlements_ = settlements;
    diameters_ = diameters;
    lengths_ = lengths;
    diameterIn.assign(static_cast<std::size_t>(diameters), 0.0f);
    lengthIn.assign(static_cast<std::size_t>(lengths), 0.0f);
    loads_.assign(static_cast<std::size_t>(settlements * diameters * lengths), 0.0f);
  }
  int settlements() const { return settlements_; }
  int diameters() const { return diameters_; }
  int lengths() const { return lengths_; }
  bool contains(int s, int d, int l) const {
    return s >= 0 && s < settlements_ && d >= 0 && d < diameters_ && l >= 0 && l < lengths_;
  }
  // Load in pounds; out-of-range indices read 0 and store nothing.
  float load(int s, int d, int l) const { return contains(s, d, l) ? loads_[index(s, d, l)] : 0.0f; }
  void setLoad(int s, int d, int l, float pounds) {
    if (contains(s, d, l)) loads_[index(s, d, l)] = pounds;
  }

  std::vector<float> diameterIn;  // stem diameter of each diameter index, in
  std::vector<float> lengthIn;    // shaft length of each length index, in

 private:
  std::size_t index(int s, int d, int l) const {
    return static_cast<std::size_t>((s * diameters_ + d) * lengths_ + l);
  }
  int settlements_ = 0, diameters_ = 0, lengths_ = 0;
  std::vector<float> loads_;
};

// The results of one case as data: the rows that the report's table prints
// and the plot block writes, the final values, and the load-settlement
// points, kept when the run asks for them (EngineRun::keepCaseResults).
struct CaseResult {
  int caseNumber = 0;     // from 1
  int lengthIndex = 0;    // from 1
  int diameterIndex = 0;  // from 1
  float D = 0.0f;         // stem diameter, ft
  float Db = 0.0f;        // base diameter, ft
  float proposedLength = 0.0f;  // the length the case was started with, ft
  float length = 0.0f;    // final length, ft
  float QS = 0.0f;        // final ultimate side resistance, tons
  float QB = 0.0f;        // final ultimate base resistance, tons (0 in uplift)
  std::vector<CaseRow> rows;
  SettlementCurves curves;  // report units; none when the case ended without them
};

// Everything a load-settlement analysis reads about the case just marched.
struct CaseAnalysis {
  int caseNumber = 0;     // from 1
  int lengthIndex = 0;    // from 1 (design-chart table: lengthIndex − 1)
  int diameterIndex = 0;  // from 1 (design-chart table: diameterIndex − 1)
  bool firstCase = false; // the first case of the run writes the listings

  ShaftGeometry shaft;
  float proposedDepth = 0.0f;  // zp: the length the case was started with, ft
  float length = 0.0f;         // L: final shaft length (tip depth), ft
  float bottomLength = 0.0f;   // Lb: bell height H plus the bottom portion BS as entered, ft
  float QS = 0.0f;             // final ultimate side resistance, tons
  float QB = 0.0f;             // final ultimate base resistance, tons (0 in uplift)
  int tipLayer = 0;            // 0-based index of the layer containing the tip

  std::vector<SliceRecord> slices;      // every slice of the march, top down
  std::vector<LayerSlices> layers;      // every layer the march sliced, top down
  std::vector<LayerSlices> sideLayers;  // layers along the side of the final shaft (slices with tip <= L)
  std::vector<CaseRow> rows;            // stored rows, increasing length; N = rows.size()

  // The models' view of the profile and their run state (mean weak-rock
  // modulus, effective stress), for the rock relationships.
  const models::Profile* profile = nullptr;
  const models::RunState* modelState = nullptr;
};

}  // namespace pylox
