#include "engine/CapacityDriver.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

#include "engine/CaseGeometry.h"
#include "engine/FixedFormat.h"
#include "engine/OutputUnits.h"
#include "engine/PlotFile.h"
#include "engine/LoadTransferOutput.h"
#include "engine/RockSettlementOutput.h"
#include "engine/RunSize.h"
#include "engine/models/InputWarnings.h"

namespace pylox {

namespace {

// A side resistance sum never falls below this, tons.
constexpr float kSmallestSideResistance = 1.0e-10f;
// Uplift: weight of concrete, pounds per cubic yard, and the buoyancy of the
// stem below the water table: 62.4 pcf × π/4 per ft of depth and ft² of D²,
// in tons (62.4 × 0.7854 / 2000).
constexpr float kConcreteLbPerCuYd = 4050.0f;
constexpr float kBuoyancyTonsPerFtD2 = 0.02450448f;
// A row whose interpolated side resistance is below this is taken as lying
// above the first slice of side resistance.
constexpr float kNoSideResistance = 1.0e-5f;
constexpr int kWarningLineWidth = 80;
// Interval rows of one case: never more than a report may hold, so that the
// count of a tiny interval cannot overflow.
constexpr double kMaxIntervalRows = static_cast<double>(kMaxReportBytes) / kReportRowBytes;

// Interval rows at multiples of PINC: a multiple that float arithmetic puts
// a hair beyond the deepest length (50 × 0.3 m) still prints.
constexpr float kIntervalSlack = 1.0e-3f;  // project units

bool isSoilTip(int kind) {
  return kind == kSand || kind == kClay || kind == kClayShale || kind == kGravellySand || kind == kGravel ||
         kind == kCfaSand || kind == kCfaClay;
}
bool isRockTip(int kind) { return kind >= kStrongRockSideOrBase && kind <= kStrongRockSideAndBase; }

// An input the run cannot go on with: the message in the run notes, the
// report and the console, and the status of an input out of range.
void refuseInput(EngineRun& run, std::string_view problem) {
  const std::string text = Line().x(5).a("*** INPUT ERROR: ").a(problem).a(".");
  run.notes.line(text);
  run.report.line(text);
  run.console(text);
  run.status = kStatusInputOutOfRange;
}

// ---------------------------------------------------------------- messages of the models

// Run notes go straight to ".px9r"; warnings to the case's warning collector
// ".px9k", which the report takes over after the case's rows.
class DriverSink : public models::MessageSink {
 public:
  DriverSink(EngineRun& run, TextFile& warnings) : run_(run), warnings_(warnings) {}
  void runNote(std::string_view line) override { run_.notes.line(line); }
  void warning(std::string_view line) override { warnings_.line(line); }

 private:
  EngineRun& run_;
  TextFile& warnings_;
};

// What the march leaves at a whole-foot tip depth t.
struct DepthRecord {
  bool set = false;
  float QS = 0.0f;
  float QSFactored = 0.0f;
  float qb = 0.0f;
  float unitSide = 0.0f;
  int rockFlag = 1;
  float volume = 0.0f;
};

class CapacityDriver {
 public:
  CapacityDriver(EngineRun& run, const models::Profile& profile, ReportWriter& report)
      : run_(run),
        p_(run.problem),
        c_(run.problem.controls),
        profile_(profile),
        report_(report),
        plot_(run.plot),
        units_(run.problem.isSI()) {}

  void run();

 private:
  bool runSizeAllowed();
  int layerContaining(float t) const;
  float lrfdTipFactor(int layer, float t) const;
  void march(const PlannedCase& pc, const ShaftGeometry& g, CaseAnalysis& ca, models::CaseState& cs,
             models::MessageSink& sink);
  ResultRow outputRow(const CaseRow& row, float volume) const;
  void intervalTable(const std::vector<CaseRow>& rows, float limit, const ShaftGeometry& g);
  void copyWarnings();
  void warn(const std::string& line);
  void noteOnce(const std::string& line);
  void caseWarnings(const CaseAnalysis& ca);
  void concreteStressCheck(const ShaftGeometry& g, const SettlementCurves& curves);
  void keepResult(const CaseAnalysis& ca, const SettlementCurves& curves);
  bool loadSettlement(CaseAnalysis& ca, SettlementCurves& curves);
  struct RowsOutcome {
    bool reached = false;  // design by load: a row carried more than LPD
    int kept = -1;         // tip on top of rock: the row kept at the proposed depth
  };
  const DepthRecord& record(int t) const;
  RowsOutcome evaluateRows(const PlannedCase& pc, const ShaftGeometry& g, int n, CaseAnalysis& ca);
  void recordBestShaft(const ShaftGeometry& g, const CaseRow& row);
  bool runCase(const PlannedCase& pc);

  EngineRun& run_;
  const Problem& p_;
  Controls c_;  // FSB becomes 1 in uplift for the rest of the run
  const models::Profile& profile_;
  ReportWriter& report_;
  PlotFileWriter plot_;
  OutputUnits units_;
  SeriesPlan plan_;
  models::RunState modelState_;
  DesignChartTable chart_;
  LoadTransferRunState loadTransferState_;
  BestShaft best_;
  // Warnings of the layer input, found once per run and given to every case.
  std::vector<std::string> inputWarnings_;
  models::ConcreteStrength concrete_;
  // Warnings already in the run notes: each text is noted once per run.
  std::set<std::string> noted_;
  // The records of the case's tip depths from recordsFirst_ down. They
  // start at the first slice's tip, not at the surface: a bell of almost no
  // angle puts every tip miles down, and the records take only as many
  // depths as the slices reach.
  std::vector<DepthRecord> records_;
  int recordsFirst_ = 0;
  DepthRecord& recordToSet(int t);
};

int CapacityDriver::layerContaining(float t) const {
  for (size_t k = 0; k < profile_.layers.size(); ++k)
    if (profile_.layers[k].bottom > t) return static_cast<int>(k);
  return p_.layers.empty() ? 0 : static_cast<int>(p_.layers.size()) - 1;
}

float CapacityDriver::lrfdTipFactor(int layer, float t) const {
  const size_t k = static_cast<size_t>(layer);
  if (k < profile_.layers.size()) return models::interpolate(profile_.layers[k], &LayerValues::lrfdTip, t);
  return k < p_.layers.size() ? p_.layers[k].atTop().lrfdTip : 1.0f;
}

// The one-foot slices of every layer from TOPLENG down to the bottom of the
// profile. Each slice adds its side resistance to the sums and records the
// base resistance a base at its tip depth would have.
void CapacityDriver::march(const PlannedCase& pc, const ShaftGeometry& g, CaseAnalysis& ca,
                           models::CaseState& cs, models::MessageSink& sink) {
  const models::CaseGeometry mg{g.D, g.Db, g.Ab, g.baseZonePoints, g.diameterRatio, pc.length};
  records_.clear();
  recordsFirst_ = 0;
  float QS = kSmallestSideResistance;
  float QSFactored = kSmallestSideResistance;
  for (size_t k = 0; k < p_.layers.size(); ++k) {
    const auto [start, slices] = layerSpan(profile_, k);
    if (slices <= 0) continue;
    LayerSlices span{static_cast<int>(k), p_.layers[k].kind, static_cast<int>(ca.slices.size()), 0};
    for (int j = 1; j <= slices; ++j) {
      const float z = start + static_cast<float>(j);
      // The side ends at z; the bottom portion and the bell lie below it.
      const int t = roundHalfAway(z + g.BSr + g.H);
      const models::SliceSide side = models::sliceSide(profile_, modelState_, cs, mg, static_cast<int>(k), z, sink);
      QS = std::max(QS + side.force, kSmallestSideResistance);
      QSFactored = std::max(QSFactored + side.factoredForce, kSmallestSideResistance);
      const int baseLayer = models::baseLayer(profile_, static_cast<int>(k), static_cast<float>(t));
      const models::BasePoint base = models::basePoint(profile_, cs, mg, baseLayer, static_cast<float>(t), sink);

      SliceRecord s;
      s.z = z;
      s.tip = t;
      s.layer = static_cast<int>(k);
      s.kind = p_.layers[k].kind;
      s.unitSide = side.unitSide;
      s.QS = QS;
      s.QSFactored = QSFactored;
      s.baseForce = base.force;
      s.baseArea = cs.baseArea;
      s.rockFlag = base.rockFlag;
      ca.slices.push_back(s);

      if (t < 0) continue;
      DepthRecord& r = recordToSet(t);
      r.set = true;
      r.QS = QS;
      r.QSFactored = QSFactored;
      r.qb = base.force;
      r.unitSide = side.unitSide;
      r.rockFlag = base.rockFlag;
      r.volume = g.volumeAt(static_cast<float>(t));
    }
    span.lastSlice = static_cast<int>(ca.slices.size()) - 1;
    ca.layers.push_back(span);
  }
}

// The columns of a row in the project's units from its internal values.
ResultRow CapacityDriver::outputRow(const CaseRow& row, float volume) const {
  const float t = static_cast<float>(row.t);
  ResultRow r;
  r.length = units_.length(t);
  r.volume = units_.volume(volume);
  r.QS = units_.force(row.QS);
  r.QB = units_.force(row.QB);
  r.QU = units_.force(row.QS + row.QB);
  if (c_.NLRFD == kLrfd) {
    r.col6 = units_.force(row.QSFactored);
    r.col7 = units_.force(row.QBFactored);
    r.col8 = units_.force(row.QSFactored + row.QBFactored);
  } else {
    r.col6 = units_.force(row.QS + row.QB / c_.FSB);
    r.col7 = units_.force(row.QS / c_.FST + row.QB / c_.FSB);
    r.col8 = units_.forcePerVolume((row.QS + row.QB) / volume);
  }
  return r;
}

// Rows at every PINC of shaft length, interpolated between the stored rows.
// `limit` is the deepest length printed, in project units.
void CapacityDriver::intervalTable(const std::vector<CaseRow>& rows, float limit, const ShaftGeometry& g) {
  const float pinc = c_.PINC;  // project units
  // Design by load may come with no print interval: nothing to print then.
  if (rows.empty() || !(pinc > 0.0f)) return;
  const float shallowest = units_.length(c_.TOPLENG + g.BSr + g.H);
  const float last = rows.back().out.length;
  if (rows.size() == 1) {
    // Nothing to interpolate between: the one row stands for itself.
    if (shallowest < last) report_.report(report_.rowLine(rows.front().out));
    return;
  }
  limit = std::min(limit, last);  // nothing is known below the last stored row
  // Counted in double and bounded, so that a tiny interval can neither
  // overflow the count nor print rows without end.
  const int count = static_cast<int>(std::min(static_cast<double>(last) / pinc + 1.0, kMaxIntervalRows));
  const size_t third = std::min<size_t>(2, rows.size() - 1);
  const size_t second = std::min<size_t>(1, rows.size() - 1);
  // The stored row at or below each printed depth. The depths grow with m,
  // so the search goes on from the row found for the last one.
  size_t k = 1;
  for (int m = 1; m <= count; ++m) {
    const float d = static_cast<float>(m) * pinc;
    if (!(shallowest < d) || d > limit + kIntervalSlack) continue;
    ResultRow r;
    {
      while (k + 1 < rows.size() && rows[k].out.length < d) ++k;
      const ResultRow& a = rows[k - 1].out;
      const ResultRow& b = rows[k].out;
      const float span = b.length - a.length;
      const float w = span != 0.0f ? (d - a.length) / span : 0.0f;
      auto lerp = [w](float x, float y) { return x + (y - x) * w; };
      r.volume = lerp(a.volume, b.volume);
      r.QS = lerp(a.QS, b.QS);
      r.QB = lerp(a.QB, b.QB);
      r.QU = lerp(a.QU, b.QU);
      r.col6 = lerp(a.col6, b.col6);
      r.col7 = lerp(a.col7, b.col7);
      r.col8 = lerp(a.col8, b.col8);
      if (k == 1 && r.QS < kNoSideResistance) {
        // Above the first slice of side resistance: half the side resistance
        // of the third row with its base resistance.
        const ResultRow& t3 = rows[third].out;
        const ResultRow& t2 = rows[second].out;
        r.QS = t3.QS / 2.0f;
        r.QB = t3.QB;
        r.QU = r.QS + r.QB;
        r.col6 = t3.col6 / 2.0f;
        r.col7 = c_.NLRFD == kLrfd ? t3.col7 : t3.col7 / 2.0f;
        r.volume = t2.length != 0.0f ? t2.volume * d / t2.length : t2.volume;
        r.col8 = c_.NLRFD == kLrfd ? r.col6 + r.col7 : (r.volume != 0.0f ? r.QU / r.volume : 0.0f);
      }
    }
    r.length = d;
    report_.report(report_.rowLine(r));
  }
}

// The warning collector of the case goes into the report as 80-column lines.
void CapacityDriver::copyWarnings() {
  run_.warnings.forEachLine([this](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    report_.report(fmtA(line, kWarningLineWidth));
  });
}

// A warning of the case: into its warning collector, which the report takes
// over after the case's rows, and once per run into the run notes.
void CapacityDriver::warn(const std::string& line) {
  if (line.empty()) return;
  run_.warnings.line(line);
  noteOnce(line);
}

void CapacityDriver::noteOnce(const std::string& line) {
  if (noted_.insert(line).second) run_.notes.line(line);
}

// The warnings of inputs that take resistance away or that ask for a bell
// where it cannot be built, for the shaft the case ended with.
void CapacityDriver::caseWarnings(const CaseAnalysis& ca) {
  for (const std::string& line : inputWarnings_) warn(line);
  std::vector<int> sideLayers;
  for (const LayerSlices& span : ca.sideLayers) sideLayers.push_back(span.layer);
  warn(models::bellUpliftCreditWarning(profile_, sideLayers));
  if (!ca.rows.empty()) warn(models::bellInCohesionlessWarning(profile_, ca.tipLayer));
}

// The largest top load of the case's load-settlement points against the
// strength of the concrete of the stem, in the report and the run notes.
void CapacityDriver::concreteStressCheck(const ShaftGeometry& g, const SettlementCurves& curves) {
  const int sets = curves.selector == kThreeCurves ? kCurveSets : 1;
  float topLoad = 0.0f;  // report units
  for (int k = 0; k < sets; ++k)
    for (const SettlementPoint& p : curves.curves[static_cast<size_t>(k)]) topLoad = std::max(topLoad, p.topLoad);
  const float tons = units_.si() ? topLoad * si_out::kTonsPerKn : topLoad;
  const float area = kQuarterPi * g.D * g.D;  // ft²
  if (!(area > 0.0f)) return;
  const std::string line = models::concreteStressWarning(tons * kLbPerTon / area, concrete_, units_.si());
  if (line.empty()) return;
  report_.report(fmtA(line, models::kWarningColumns));
  noteOnce(line);
}

void CapacityDriver::keepResult(const CaseAnalysis& ca, const SettlementCurves& curves) {
  if (!run_.keepCaseResults) return;
  CaseResult r;
  r.caseNumber = ca.caseNumber;
  r.lengthIndex = ca.lengthIndex;
  r.diameterIndex = ca.diameterIndex;
  r.D = ca.shaft.D;
  r.Db = ca.shaft.Db;
  r.proposedLength = ca.proposedDepth;
  r.length = ca.length;
  r.QS = ca.QS;
  r.QB = ca.QB;
  r.rows = ca.rows;
  r.curves = curves;
  run_.caseResults.push_back(std::move(r));
}

// Load against settlement by the kind of the tip layer. Returns false when
// an analysis reported a positive status.
bool CapacityDriver::loadSettlement(CaseAnalysis& ca, SettlementCurves& curves) {
  const int kind = p_.layers.empty() ? 0 : p_.layers[static_cast<size_t>(ca.tipLayer)].kind;
  if (isSoilTip(kind)) {
    curves.selector = kThreeCurves;
    constexpr CurveSet kSets[] = {kTrendCurve, kUpperBoundCurve, kLowerBoundCurve};
    if (ca.firstCase && c_.PrintTZCurves == 1) {
      report_.additionalTzHeading();
      for (CurveSet set : kSets) runExtraTzCurves(run_, ca, set);
    }
    report_.settlementHeading();
    if (ca.firstCase) {
      run_.qwScratch.lines(2);
      run_.qwScratch.line(Line().x(8).a("QW CURVE DATA").str());
      run_.qwScratch.line(Line().x(8).fill('-', 13).str());
      run_.tzListing.lines(2);
      run_.tzListing.line(Line().x(8).a("TZ CURVE DATA").str());
      run_.tzListing.line(Line().x(8).fill('-', 13).str());
      run_.tzListing.lines(2);
      // Five t-z curves for every layer along the side of the shaft.
      run_.tzPlot.line(std::to_string(5 * ca.sideLayers.size()));
    }
    for (CurveSet set : kSets) {
      runSoilLoadTransfer(run_, loadTransferState_, ca, set, curves, chart_);
      if (run_.status > 0) return false;
    }
  } else if (isRockTip(kind)) {
    curves.selector = kOneCurve;
    report_.settlementHeading();
    runRockLoadSettlement(run_, ca, curves);
    report_.rockSettlementTable(curves);
  }
  return true;
}

DepthRecord& CapacityDriver::recordToSet(int t) {
  if (records_.empty()) recordsFirst_ = t;
  if (t < recordsFirst_) {  // tips go down with the slices; kept whole for any order
    records_.insert(records_.begin(), static_cast<size_t>(recordsFirst_ - t), DepthRecord{});
    recordsFirst_ = t;
  }
  const size_t index = static_cast<size_t>(t - recordsFirst_);
  if (index >= records_.size()) records_.resize(index + 1);
  return records_[index];
}

const DepthRecord& CapacityDriver::record(int t) const {
  static const DepthRecord none;
  if (t < recordsFirst_ || records_.empty()) return none;
  const size_t index = static_cast<size_t>(t - recordsFirst_);
  return index < records_.size() ? records_[index] : none;
}

// One row per whole-foot length t1..t2, stopping by the design control.
CapacityDriver::RowsOutcome CapacityDriver::evaluateRows(const PlannedCase& pc, const ShaftGeometry& g, int n,
                                                         CaseAnalysis& ca) {
  RowsOutcome outcome;
  const int tLast = ca.slices.empty() ? 0 : ca.slices.back().tip;
  const int t1 = roundHalfAway(c_.TOPLENG + g.BSr + g.H) + 1;
  const int t2 = tLast - n - wholeFeet(g.BSr + g.H) - 1;
  if (t2 < 0) {
    run_.notes.line(Line().x(7).a("INCREASE THE SOIL DEPTH TO GIVE ENOUGH LENGTH FOR").str());
    run_.notes.line(Line().x(7).a("COMPUTING THE BASE RESISTANCE- AT LEAST TWO DIAMETER").str());
  }
  const bool byLoad = c_.METHOD != kAnalyseLength;
  const bool uplift = c_.KCYCL == kUplift;
  std::vector<float> zone;
  std::vector<int> flags;
  for (int t = std::max(t1, 0); t <= t2; ++t) {
    const DepthRecord& rec = record(t);
    const float ft = static_cast<float>(t);
    const float volume = g.volumeAt(ft);
    // Base resistance: the weighted mean over the n points below the base.
    zone.clear();
    flags.clear();
    for (int k = 1; k <= std::max(n, 1); ++k) {
      zone.push_back(record(t + k).qb);
      flags.push_back(record(t + k).rockFlag);
    }
    float QB = models::baseZoneMean(std::span<const float>(zone), std::span<const int>(flags), n, g.D);
    const int layer = layerContaining(ft);
    if (uplift) {
      // Shaft weight less the buoyancy of the stem below the water table.
      const float buoyancy = ft > c_.WTD ? (ft - c_.WTD) * g.D * g.D * kBuoyancyTonsPerFtD2 : 0.0f;
      QB = volume * kConcreteLbPerCuYd / kLbPerTon - buoyancy;
      c_.FSB = 1.0f;
    }
    CaseRow row;
    row.t = t;
    row.layer = layer;
    row.unitSide = rec.unitSide;
    row.QS = rec.QS;
    row.QB = QB;
    row.QSFactored = rec.QSFactored;
    row.QBFactored = uplift ? QB : QB * lrfdTipFactor(layer, ft);
    row.out = outputRow(row, volume);
    report_.tableRow(row.out, byLoad);
    const int previousTipLayer = ca.rows.empty() ? layerContaining(ft - 1.0f) : ca.rows.back().layer;
    ca.rows.push_back(row);
    ca.tipLayer = layer;

    if (byLoad) {
      // Design load: QDN under ASD, LRFD QS + LRFD QB under LRFD.
      const float design = c_.NLRFD == kLrfd ? row.QSFactored + row.QBFactored : row.QS / c_.FST + row.QB / c_.FSB;
      if (design > c_.LPD) {
        outcome.reached = true;
        break;
      }
      continue;
    }
    if (outcome.kept >= 0) break;
    const size_t below = static_cast<size_t>(previousTipLayer) + 1;
    if (ft == pc.length && below < p_.layers.size() && isRockTip(p_.layers[below].kind)) {
      // A tip on top of rock: keep this row's values and look one row further.
      outcome.kept = static_cast<int>(ca.rows.size()) - 1;
      continue;
    }
    if (ft >= pc.length) break;
  }
  return outcome;
}

// The most efficient shaft among the plotted ones: the largest capacity per
// cubic yard of concrete of the case's final row, the factored capacity
// under LRFD. A later case replaces it only with a strictly larger value.
void CapacityDriver::recordBestShaft(const ShaftGeometry& g, const CaseRow& row) {
  const float volume = g.volumeAt(static_cast<float>(row.t));
  const float qu = row.QS + row.QB;
  const float measure = (c_.NLRFD == kLrfd ? row.QSFactored + row.QBFactored : qu) / volume;
  if (!best_.found || measure > best_.measure)
    best_ = BestShaft{true, measure, g.D, g.Db, static_cast<float>(row.t), volume, qu};
}

// One case. Returns false when the run must end.
bool CapacityDriver::runCase(const PlannedCase& pc) {
  report_.caseLines(pc);
  const ShaftGeometry g = shaftGeometry(c_, pc.D);
  report_.shaftInformation(p_, g, pc.length);
  run_.warnings.discard();
  run_.warnings.line();
  report_.legendAndHeader(p_);

  CaseAnalysis ca;
  ca.caseNumber = pc.caseNumber;
  ca.lengthIndex = pc.lengthIndex;
  ca.diameterIndex = pc.diameterIndex;
  ca.firstCase = pc.caseNumber == 1;
  ca.shaft = g;
  ca.proposedDepth = pc.length;
  ca.bottomLength = g.H + c_.BS;  // the bottom portion as entered: where the stem ends
  ca.profile = &profile_;
  ca.modelState = &modelState_;

  DriverSink sink(run_, run_.warnings);
  models::CaseState cs = models::startCase({g.D, g.Db, g.Ab, g.baseZonePoints, g.diameterRatio, pc.length});
  march(pc, g, ca, cs, sink);
  const RowsOutcome rows = evaluateRows(pc, g, cs.baseZonePoints, ca);

  // Final values of the case.
  const bool byLoad = c_.METHOD != kAnalyseLength;
  const float marchLength = ca.rows.empty() ? 0.0f : static_cast<float>(ca.rows.back().t);
  const CaseRow* finalRow = ca.rows.empty() ? nullptr : &ca.rows.back();
  if (rows.kept >= 0) finalRow = &ca.rows[static_cast<size_t>(rows.kept)];
  ca.length = marchLength;
  ca.QS = finalRow != nullptr ? finalRow->QS : 0.0f;
  ca.QB = finalRow != nullptr && c_.KCYCL != kUplift ? finalRow->QB : 0.0f;
  if (!byLoad || !rows.reached) {
    const float limit = !byLoad && units_.si() ? units_.length(pc.length) : units_.length(marchLength);
    intervalTable(ca.rows, limit, g);
    if (!byLoad) ca.length = std::min(pc.length, marchLength);
  }
  if (rows.kept >= 0) ca.length = pc.length;
  // The layers along the side of the final shaft.
  for (const LayerSlices& span : ca.layers) {
    LayerSlices side = span;
    while (side.lastSlice >= side.firstSlice &&
           static_cast<float>(ca.slices[static_cast<size_t>(side.lastSlice)].tip) > ca.length)
      --side.lastSlice;
    if (side.lastSlice >= side.firstSlice) ca.sideLayers.push_back(side);
  }

  caseWarnings(ca);
  copyWarnings();
  if ((byLoad && !rows.reached) || finalRow == nullptr) {
    keepResult(ca, SettlementCurves{});
    report_.needAnotherLayer();
    run_.status = kStatusNeedLayer;
    return false;
  }

  if (c_.IChart > 0) {
    const size_t d = static_cast<size_t>(pc.diameterIndex - 1);
    const size_t l = static_cast<size_t>(pc.lengthIndex - 1);
    if (d < chart_.diameterIn.size()) chart_.diameterIn[d] = pc.D * 12.0f;
    if (l < chart_.lengthIn.size()) chart_.lengthIn[l] = pc.length * 12.0f;
  }
  SettlementCurves curves;
  if (!loadSettlement(ca, curves)) return false;
  concreteStressCheck(g, curves);
  keepResult(ca, curves);

  if (pc.writesPlotBlock) {
    std::vector<ResultRow> out;
    out.reserve(ca.rows.size());
    for (const CaseRow& r : ca.rows) out.push_back(r.out);
    plot_.writeCurveBlock(pc.curveCount, out, DepthRowRule{c_.NLRFD == kLrfd, c_.FST, c_.FSB}, curves);
    if (units_.si() && !byLoad && pc.length > marchLength) report_.proposedDepthNote();
    recordBestShaft(g, *finalRow);
  }
  return true;
}

// A run whose report or plot data would exceed what one run may write is
// refused before any case, with the size and what to change.
bool CapacityDriver::runSizeAllowed() {
  const RunSize size = measureRun(p_, profile_, plan_);
  const bool reportTooLarge = size.reportBytes > static_cast<double>(kMaxReportBytes);
  if (!reportTooLarge && size.plotBytes <= static_cast<double>(kMaxPlotBytes)) return true;
  const double megabytes = (reportTooLarge ? size.reportBytes : size.plotBytes) / 1.0e6;
  const long long limit = (reportTooLarge ? kMaxReportBytes : kMaxPlotBytes) / 1'000'000;
  refuseInput(run_, Line()
                        .a("the run is too large: its ").a(reportTooLarge ? "report" : "plot data")
                        .a(" would take about ").i(static_cast<long long>(megabytes + 0.5), 0).a(" MB, more than the ")
                        .i(limit, 0).a(" MB one run writes (")
                        .i(size.cases, 0).a(size.cases == 1 ? " case of " : " cases of ")
                        .i(static_cast<long long>(std::max(static_cast<double>(size.slicesPerCase), size.printedPerCase)), 0)
                        .a(" rows); analyse fewer lengths or diameters, end the profile nearer the deepest tip or"
                           " lengthen the print interval")
                        .str());
  return false;
}

void CapacityDriver::run() {
  plan_ = planSeries(c_);
  if (!runSizeAllowed()) return;
  inputWarnings_ = models::oneEndCoefficientWarnings(profile_);
  concrete_ = models::concreteStrength(p_);
  if (c_.IChart > 0) chart_.reset(c_.NPOINTPD, plan_.diameters, plan_.lengths);
  for (const PlannedCase& pc : plan_.cases)
    if (!runCase(pc)) return;
  report_.finishCases();

  if (plan_.plotBlocks > 1) report_.mostEfficientShaft(best_);
  const bool chartRun = c_.IChart > 0;
  if (!chartRun && !plan_.endedByLimit && !p_.layers.empty() && p_.layers.back().kind == kClayShale &&
      modelState_.lastStrongRockQuPsf < models::kRockNoteLimitPsf)
    report_.clayShaleNote();
  if (chartRun) {
    std::vector<float> settlements(p_.enteredControls.PDSETT.begin(),
                                   p_.enteredControls.PDSETT.begin() + std::max(c_.NPOINTPD, 0));
    plot_.writeDesignCharts(chart_, settlements, units_.si());
    report_.designCharts(chart_, p_.enteredControls);
  }
  run_.report.close();
}

}  // namespace

bool checkShaftControls(EngineRun& run) {
  const Controls& c = run.problem.enteredControls;
  std::string problem;
  if (!(c.DSTART > 0.0f)) problem = "the smallest shaft diameter must be greater than 0";
  else if (c.CFAPile == 1 && c.RATIO != 0.0f)
    // An auger-cast pile is drilled and concreted through the hollow stem:
    // it cannot be underreamed, so its base is the stem's.
    problem = "a CFA pile has no bell: the ratio of base to shaft diameter must be 0";
  else if (c.RATIO != 0.0f && !(c.RATIO > 1.0f))
    problem = "the ratio of base to shaft diameter must be 0 (straight shaft) or greater than 1";
  else if (c.RATIO != 0.0f && !(c.BELANGL > 0.0f && c.BELANGL < 90.0f))
    problem = "the angle of a bell must lie between 0 and 90 degrees";
  else if (c.TOPLENG < 0.0f || c.BS < 0.0f) problem = "the ignored top and bottom portions cannot be negative";
  else if (c.NLRFD != kLrfd && !(c.FST > 0.0f)) problem = "the factor of safety on side resistance must be greater than 0";
  else if (c.NLRFD != kLrfd && c.KCYCL != kUplift && !(c.FSB > 0.0f))
    problem = "the factor of safety on base resistance must be greater than 0";
  else if (c.METHOD == kAnalyseLength && !(c.PINC > 0.0f)) problem = "the depth interval of the printed rows must be greater than 0";
  else if (c.RATIO != 0.0f && !(c.RATIO * c.DIALIM <= kMaxDiameter))
    // The base is evaluated over a zone of two base diameters below every
    // tip; a bell wider than the widest shaft is no real design.
    problem = Line().a("the base diameter, RATIO times the largest stem diameter, must be at most ")
                  .i(static_cast<int>(kMaxDiameter), 0).str();
  if (problem.empty()) return true;
  refuseInput(run, problem);
  return false;
}

void runCapacityAnalysis(EngineRun& run, const models::Profile& profile, ReportWriter& report) {
  CapacityDriver driver(run, profile, report);
  driver.run();
}

}  // namespace pylox
