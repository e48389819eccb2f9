// Writing the load-transfer analysis of a case: the report sections, the
// t-z and q-w listings, the detailed listing, the plot records and the
// design-chart data. The curves and solutions themselves come from
// engine/models/LoadTransfer.h.
#include "engine/LoadTransferOutput.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/FixedFormat.h"
#include "engine/PlotFile.h"

namespace pylox {

namespace {

// Output units. The report gives loads in tons or kN and movements in inches
// or metres; the listings give movements and depths in metres by 0.0254 m
// per inch, and the English t-z listing of the curve data file its depths in
// feet.
struct OutUnits {
  bool si = false;
  float load(float lb) const { return si ? lb * 4.448f / 1000.0f : lb / kLbPerTon; }
  float reportMovement(float in) const { return si ? in / 39.37f : in; }
  float listMovement(float in) const { return si ? in * 0.0254f : in; }
  float depthInches(float in) const { return si ? in * 0.0254f : in; }
  float depthFeet(float in) const { return si ? in * 0.0254f : in / kInPerFt; }
  float lengthFeet(float ft) const { return si ? ft / 3.2808f : ft; }
  float stress(float psi) const { return si ? psi * 6.895f : psi; }
  const char* depthWordInches() const { return si ? " M." : "IN."; }
  const char* depthWordFeet() const { return si ? " M." : "FT."; }
  const char* movementWord() const { return si ? " M." : "IN."; }
  const char* loadWord() const { return si ? "KN." : "TON"; }
  const char* stressWord() const { return si ? "KPA" : "PSI"; }
  const char* lengthUnit() const { return si ? " M" : " FT"; }
};

// Depths of a listing: inches (metres) in the detailed listing, feet
// (metres) in the curve data file, the report and the plot data.
enum class DepthIn { Inches, Feet };

const char* curveSetTitle(CurveSet set) {
  switch (set) {
    case kUpperBoundCurve: return "RESULT FROM UPPER-BOUND LINE";
    case kLowerBoundCurve: return "RESULT FROM LOWER-BOUND LINE";
    default: return "RESULT FROM TREND (AVERAGED) LINE";
  }
}

int setSlot(CurveSet set) {
  const int k = static_cast<int>(set) - 1;
  return k >= 0 && k < kCurveSets ? k : 0;
}

std::string freeLine(std::initializer_list<float> values) {
  std::string s;
  for (float v : values) {
    if (!s.empty()) s += ' ';
    s += freeNumber(v);
  }
  return s;
}

// The detailed listing of a load-transfer call. Every call replaces the
// listing and only the last one is kept, so a call keeps its data and the
// listing is written once, when the run ends.
struct DetailedListing {
  OutUnits u;
  std::vector<TzCurve> tz;
  std::optional<QwCurve> qw;
  bool qwHeading = false;
  CurveSetSolution solved;
  bool hasSolution = false;
};

void writeDetailedListing(TextFile& f, const DetailedListing& l);

std::shared_ptr<DetailedListing> replaceDetailedListing(EngineRun& run, const OutUnits& u,
                                                        const std::vector<TzCurve>& tz) {
  auto listing = std::make_shared<DetailedListing>();
  listing->u = u;
  listing->tz = tz;
  run.detailedListing = [listing](TextFile& f) { writeDetailedListing(f, *listing); };
  return listing;
}

bool rangeFailure(int status) { return status == kStatusStrengthCurve || status == kStatusStrengthCurve2; }

void writeTitle(TextFile& f, CurveSet set) {
  f.lines(2);
  f.line(Line().x(8).a(curveSetTitle(set)).str());
}

// A t-z curve look-up beyond the layer-end profile: report only.
void writeCurveRangeWarning(EngineRun& run, float x) {
  run.report.line();
  run.report.line(Line().x(29).a("**** WARNING ****").str());
  run.report.line(
      Line().x(5).a("THE VALUE OF X =").e(x, 10, 3).a(" IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE 1").str());
}

// The tip beyond the layer-end profile: report and run notes.
void writeTipRangeWarning(EngineRun& run, float x) {
  const std::string lines[] = {"", Line().x(29).a("**** WARNING ****").str(),
                               Line().x(5).a("THE VALUE OF X =").e(x, 9, 2)
                                   .a(" IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE").str()};
  for (const std::string& l : lines) run.notesAndReport(l);
}

// The t-z table: heading, unit line and the points of every curve.
void writeTzTable(TextFile& f, const std::vector<TzCurve>& curves, DepthIn depthUnit, const OutUnits& u) {
  const bool inches = depthUnit == DepthIn::Inches;
  f.lines(2);
  f.line(Line().x(8).a("T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT").str());
  f.line(Line()
             .x(11).a("NO.").x(6).a("POINTS").x(8)
             .a(inches ? u.depthWordInches() : u.depthWordFeet()).x(14).a(u.stressWord()).x(13).a(u.movementWord())
             .str());
  f.line();
  for (const TzCurve& c : curves) {
    const float depth = inches ? u.depthInches(c.depth) : u.depthFeet(c.depth);
    f.line(Line().x(8).i(c.number, 5).i(kTzPoints, 11).e(depth, 16, 4).str());
    for (int p = 0; p < kTzPoints; ++p)
      f.line(Line().x(40).e(u.stress(c.t[p]), 17, 4).e(u.listMovement(c.z[p]), 16, 4).str());
  }
}

void writeListingNote(TextFile& f) {
  f.line(Line().x(5).a("NOTE: TZ CURVE DATA ARE AVAILABLE FOR SAND AND CLAY LAYERS ONLY.").str());
  f.lines(2);
}

// The t-z records of the plot data: per curve its number, point count and
// depth, then its points (t, z). The extra section starts with its count;
// the count of the main section is the driver's (five per side layer).
void writeTzPlotRecords(TextFile& f, const std::vector<TzCurve>& curves, bool extra, const OutUnits& u) {
  if (extra) f.line(freeNumber(static_cast<float>(curves.size())));
  for (const TzCurve& c : curves) {
    const float depth = u.depthFeet(c.depth);
    if (extra) f.line(Line().x(8).i(c.number, 5).i(kTzPoints, 11).e(depth, 16, 4).str());
    else f.line(Line().i(c.number, 5).i(kTzPoints, 5).f(depth, 10, 2).str());
    for (int p = 0; p < kTzPoints; ++p) f.line(freeLine({u.stress(c.t[p]), u.listMovement(c.z[p])}));
  }
}

// The "TIP   LOAD" table of a q-w curve.
void writeQwTable(TextFile& f, const QwCurve& qw, bool heading, const OutUnits& u) {
  if (heading) {
    f.line();
    f.line(Line().x(8).a("TIP   LOAD").x(8).a("TIP MOVEMENT").str());
    f.line(Line().x(12).a(u.loadWord()).x(15).a(u.movementWord()).str());
    f.line();
  }
  for (int p = 0; p < kQwPoints; ++p)
    f.line(Line().e(u.load(qw.q[p]), 18, 4).e(u.listMovement(qw.w[p]), 19, 4).str());
}

// Heading and unit line of a load-settlement table.
void writeSettlementHeading(TextFile& f, const OutUnits& u) {
  f.line();
  f.line(Line().x(8).a("TOP  LOAD     TOP MOVEMENT       TIP LOAD  ").x(4).a("TIP  MOVEMENT").str());
  f.line(Line()
             .x(11).a(u.loadWord()).x(13).a(u.movementWord()).x(14).a(u.loadWord()).x(12).a(u.movementWord())
             .str());
}

// The detailed listing of one tip movement: tip values, then every accepted
// segment from the tip up, and the top.
void writeDetailedSolution(TextFile& f, const TipSolution& s, const std::vector<SegmentState>& segments,
                           const OutUnits& u) {
  f.line("1");
  f.lines(3);
  f.line(Line().x(8).a("ASSUMED TIP MOVEMENT").x(8).a("TIP   LOAD").str());
  f.line(Line().x(17).a(u.movementWord()).x(20).a(u.loadWord()).str());
  f.line(Line().e(u.listMovement(s.tipMovement), 23, 4).e(u.load(s.tipLoad), 23, 4).str());
  f.lines(3);
  f.line(Line().x(5).a("DEPTH   LOAD").x(5).a("LOAD").x(6).a("TOTAL").x(6).a("AVG").x(5).a("COMP").x(7)
             .a("TOTAL     AVG").str());
  f.line(Line().x(11).a("TRANSFER   INCR").x(6).a("LOAD").x(7).a("LOAD").x(4).a("OF INCR    MVMNT     MVMNT").str());
  const char* d = u.depthWordInches();
  const char* l = u.loadWord();
  const char* m = u.movementWord();
  f.line(Line().x(6).a(d).x(3).a(u.stressWord()).x(8).a(l).x(7).a(l).x(8).a(l).x(5).a(m).x(8).a(m).x(7).a(m).str());
  auto boundary = [&](float depth, float load, float movement) {
    f.line(Line().x(3).f(u.depthInches(depth), 7, 2).x(19).e(u.load(load), 10, 3).x(20)
               .e(u.listMovement(movement), 10, 3).str());
  };
  for (const SegmentState& g : segments) {
    boundary(g.bottomDepth, g.bottomLoad, g.bottomMovement);
    f.line(Line()
               .x(3).f(u.depthInches(g.midDepth), 7, 2).f(u.stress(g.transfer), 9, 2).e(u.load(g.increment), 10, 3)
               .x(10).e(u.load(g.midLoad), 10, 3).e(u.listMovement(g.shortening), 10, 3)
               .x(10).e(u.listMovement(g.midMovement), 10, 3)
               .str());
  }
  if (!segments.empty()) boundary(segments.back().topDepth, s.topLoad, s.topMovement);
}

// The load distribution of one tip movement for plotting: mid-depth, mean
// load and mid movement (in) of every segment.
void writeDetailedListing(TextFile& f, const DetailedListing& l) {
  writeListingNote(f);
  writeTzTable(f, l.tz, DepthIn::Inches, l.u);
  if (l.qw) writeQwTable(f, *l.qw, l.qwHeading, l.u);
  if (!l.hasSolution) return;
  for (size_t k = 0; k < l.solved.points.size(); ++k)
    writeDetailedSolution(f, l.solved.points[k], l.solved.segments[k], l.u);
}

void writeLoadDistribution(TextFile& f, const std::vector<SegmentState>& segments, const OutUnits& u) {
  for (const SegmentState& g : segments)
    f.line(Line().x(3).e(u.depthFeet(g.midDepth), 10, 3).x(3).e(u.load(g.midLoad), 10, 3).x(3)
               .e(g.midMovement, 10, 3).str());
}

// A case that cannot be analysed keeps zero settlement points; the report
// and the run notes say why (once per case, with the trend set).
void writeNotComputed(EngineRun& run, const std::string& why) {
  run.notesAndReport("");
  run.notesAndReport(Line().x(5).a("*** THE LOAD-SETTLEMENT CURVES ARE NOT COMPUTED FOR THIS CASE:").str());
  run.notesAndReport(Line().x(5).a(why).str());
}

void noteCappedSegments(EngineRun& run, int capped, CurveSet set) {
  if (capped == 0) return;
  run.notes.line(Line().x(5).a("WARNING: LOAD TRANSFER, ").a(curveSetTitle(set)).a(":").str());
  run.notes.line(Line().x(5).i(capped, 0).a(" SEGMENT ITERATION(S) STOPPED AFTER ").i(kMaxSegmentPasses, 0)
                     .a(" PASSES WITHOUT CONVERGING; THEIR LAST VALUES WERE USED.").str());
}

// Loads at the design settlements (trend set of a design-chart run): the tip
// movement of each settlement from the 15 solved points, the solution
// repeated with it, the report table, the chart cells and the design-chart
// data file. That file, which nothing else reads, gets per settlement a free
// line (diameter index, stem diameter in, tip movement in, base area in²)
// and a line of the top movement (in), top load and tip load (lb); after the
// settlements a free line: NPOINTPD, diameter index, length index, shaft
// length (in).
int designSettlements(EngineRun& run, const LoadTransferInput& in, const ShaftModel& shaft,
                      const CurveSetSolution& solved, DesignChartTable& chart, const OutUnits& u) {
  const Controls& c = run.problem.controls;
  const int count = std::max(0, std::min(c.NPOINTPD, kMaxDesignSettlements));
  const int d = in.diameterIndex - 1;
  const int l = in.lengthIndex - 1;
  run.report.lines(2);
  run.report.line(Line().x(8).a("RESULT FOR DEFINED SETTLEMENTS").str());
  writeSettlementHeading(run.report, u);
  const float tipArea = kQuarterPi * in.Db * in.Db * kInPerFt * kInPerFt;  // in²
  int capped = 0;
  for (int s = 0; s < count; ++s) {
    const float settlement = c.PDSETT[static_cast<size_t>(s)] * (u.si ? 39.37f : 1.0f);  // in
    const DesignSettlementSolution design = solveForSettlement(shaft, solved, settlement);
    const float wt = design.tipMovement;
    const TipSolution& r = design.solution;
    capped += r.cappedSegments;
    run.report.line(Line()
                        .e(u.load(r.topLoad), 17, 4).e(u.reportMovement(r.topMovement), 16, 4)
                        .e(u.load(r.tipLoad), 16, 4).e(u.reportMovement(r.tipMovement), 16, 4)
                        .str());
    chart.setLoad(s, d, l, r.topLoad);
    run.designChart.line(freeLine({static_cast<float>(in.diameterIndex), in.D * kInPerFt, wt, tipArea}));
    run.designChart.line(Line().x(3).e(r.topMovement, 10, 3).x(3).e(r.topLoad, 10, 3).x(3).e(r.tipLoad, 10, 3).str());
  }
  run.designChart.line(freeLine({static_cast<float>(c.NPOINTPD), static_cast<float>(in.diameterIndex),
                                 static_cast<float>(in.lengthIndex), in.L * kInPerFt}));
  return capped;
}

}  // namespace

void runExtraTzCurves(EngineRun& run, const LoadTransferInput& in, CurveSet set) {
  if (rangeFailure(run.status) || !loadTransferCurveProblem(in).empty()) return;
  const OutUnits u{run.problem.isSI()};
  if (run.problem.extraTzDepths.empty()) {
    if (set == kTrendCurve) writeTzPlotRecords(run.tzPlot, {}, true, u);
    return;
  }
  const TzCurveSet built = buildExtraTzCurves(in.layers, run.problem.extraTzDepths, set, in.D * kInPerFt);
  if (!built.inRange) {
    writeCurveRangeWarning(run, built.failedDepth);
    run.status = kStatusStrengthCurve;
    return;
  }
  writeTitle(run.report, set);
  writeTzTable(run.report, built.curves, DepthIn::Feet, u);
  if (set == kTrendCurve) writeTzPlotRecords(run.tzPlot, built.curves, true, u);
  replaceDetailedListing(run, u, built.curves);
}

void runLoadTransfer(EngineRun& run, LoadTransferRunState& state, const LoadTransferInput& in, CurveSet set,
                     SettlementCurves& curves, DesignChartTable& chart) {
  if (rangeFailure(run.status)) return;
  if (const std::string why = loadTransferCurveProblem(in); !why.empty()) {
    if (set == kTrendCurve) writeNotComputed(run, why);
    return;
  }
  curves.selector = kThreeCurves;
  const OutUnits u{run.problem.isSI()};
  const Controls& controls = run.problem.controls;
  const float D = in.D * kInPerFt;

  // t-z curves, every depth checked against the layer-end profile.
  TzCurveSet tz = buildTzCurves(in.layers, in.rows, set, D);
  if (!tz.inRange) {
    writeCurveRangeWarning(run, tz.failedDepth);
    run.status = kStatusStrengthCurve;
    return;
  }
  const std::shared_ptr<DetailedListing> listing = replaceDetailedListing(run, u, tz.curves);
  const bool firstCase = in.firstCase();
  if (firstCase) {
    writeTzTable(run.tzListing, tz.curves, DepthIn::Feet, u);
    if (set == kTrendCurve) {
      writeTzPlotRecords(run.tzPlot, tz.curves, false, u);
      state.plotSectionsStarted = true;
    }
  }

  // q-w curve of the base, after the tip is checked against the profile
  // (not in sand, whose base is never looked up on the profile).
  const int baseKind = in.layers.back().kind;
  const float tipDepth = in.L * kInPerFt;
  if (baseKind != kSand && !tipWithinProfile(in, tipDepth)) {
    writeTipRangeWarning(run, tipDepth);
    run.status = kStatusStrengthCurve2;
    return;
  }
  const QwCurve qw = normalizedQwCurve(baseKind, set, std::max(in.Db, in.D) * kInPerFt, in.QB * kLbPerTon);
  listing->qw = qw;
  listing->qwHeading = in.firstLength();
  if (in.firstLength()) {
    TextFile& w = run.qwScratch;
    w.line(Line().x(8).a("VARIATION DIAMETER       =").i(in.diameterIndex, 10).str());
    w.line(Line().x(8).a("SHAFT DIAMETER           =").f(u.lengthFeet(in.D), 10, 4).a(u.lengthUnit()).str());
    w.line(Line().x(8).a("SHAFT LENGTH             =").f(u.lengthFeet(in.L), 10, 4).a(u.lengthUnit()).str());
    writeTitle(w, set);
    writeQwTable(w, qw, true, u);
    if (set == kTrendCurve && state.plotSectionsStarted) {
      ++state.qwPlotCurves;
      run.qwPlot.line(Line().i(state.qwPlotCurves, 5).f(u.lengthFeet(in.D), 10, 2).i(kQwPoints, 5).str());
      for (int p = 0; p < kQwPoints; ++p)
        run.qwPlot.line(freeLine({u.load(qw.q[p]), u.listMovement(qw.w[p])}));
      // The count file holds the number of q-w curves written so far.
      run.extraPlot.discard();
      run.extraPlot.line(freeNumber(static_cast<float>(state.qwPlotCurves)));
    }
  }

  if (const std::string why = loadTransferSolutionProblem(in); !why.empty()) {
    if (set == kTrendCurve) writeNotComputed(run, why);
    return;
  }

  // The 15 tip movements, carried up the shaft.
  const ShaftModel shaft = shaftModel(in, std::move(tz.curves), qw);
  listing->solved = solveCurveSet(shaft, assumedTipMovements(D));
  listing->hasSolution = true;
  const CurveSetSolution& solved = listing->solved;
  const bool distribution = firstCase && set == kTrendCurve;
  int capped = solved.cappedSegments;
  auto& slot = curves.curves[static_cast<size_t>(setSlot(set))];
  for (size_t k = 0; k < solved.points.size(); ++k) {
    const TipSolution& point = solved.points[k];
    if (distribution) writeLoadDistribution(run.loadPlot, solved.segments[k], u);
    slot[k] = SettlementPoint{u.load(point.topLoad), u.reportMovement(point.topMovement), u.load(point.tipLoad),
                              u.reportMovement(point.tipMovement)};
  }

  writeTitle(run.report, set);
  writeSettlementHeading(run.report, u);
  for (const SettlementPoint& p : slot)
    run.report.line(
        Line().pe(p.topLoad, 17, 4).pe(p.topSettlement, 16, 4).pe(p.load2, 16, 4).pe(p.settlement2, 16, 4).str());

  if (set == kTrendCurve && controls.IChart > 0)
    capped += designSettlements(run, in, shaft, solved, chart, u);
  noteCappedSegments(run, capped, set);
}

void runSoilLoadTransfer(EngineRun& run, LoadTransferRunState& state, const CaseAnalysis& c, CurveSet set,
                         SettlementCurves& curves, DesignChartTable& chart) {
  runLoadTransfer(run, state, loadTransferInput(c, run.problem), set, curves, chart);
}

void runExtraTzCurves(EngineRun& run, const CaseAnalysis& c, CurveSet set) {
  runExtraTzCurves(run, loadTransferInput(c, run.problem), set);
}

}  // namespace pylox
