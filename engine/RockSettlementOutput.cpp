#include "engine/RockSettlementOutput.h"

#include "engine/FixedFormat.h"

namespace pylox {

void runRockLoadSettlement(EngineRun& run, const CaseAnalysis& c, SettlementCurves& curves) {
  const RockSettlementResult r = rockLoadSettlement(c, run.problem);
  curves.selector = r.curves.selector;
  curves.curves[0] = r.curves.curves[0];
  if (!r.notComputed.empty()) {
    run.notesAndReport("");
    run.notesAndReport(Line().x(5).a("*** THE LOAD-SETTLEMENT CURVE IS NOT COMPUTED FOR THIS CASE:").str());
    run.notesAndReport(Line().x(5).a(r.notComputed).str());
  }
  if (r.cappedLayers > 0)
    run.notes.line(Line().x(5).a("WARNING: LOAD SETTLEMENT RELATIONSHIP: ").i(r.cappedLayers, 0)
                       .a(" LAYER ITERATION(S) STOPPED AFTER ").i(kMaxLayerPasses, 0)
                       .a(" PASSES; THEIR LAST VALUES WERE USED.").str());
  run.report.lines(2);
  run.report.line(Line().x(15).a("       LOAD SETTLEMENT RELATIONSHIP      ").str());
  run.report.line(Line().x(15).fill('-', 42).x(3).str());
}

}  // namespace pylox
