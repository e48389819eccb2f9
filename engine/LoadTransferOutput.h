// The load-transfer analysis of a case as the run writes it: the report
// sections, the listings, the plot records and the design-chart data, from
// the curves and solutions of engine/models/LoadTransfer.h.
#pragma once

#include "engine/CaseResults.h"
#include "engine/Engine.h"
#include "engine/models/LoadTransfer.h"

namespace pylox {

// State of the load-transfer output that lasts for the whole run.
struct LoadTransferRunState {
  // The t-z, q-w and load-distribution plot sections follow the curve blocks
  // only when the first case of the run wrote its t-z section; the q-w
  // curves of later cases are written only then, so that the counts the plot
  // reader takes stay true.
  bool plotSectionsStarted = false;
  int qwPlotCurves = 0;  // q-w curves in the plot scratch file
};

// One curve set of a case: the report section, the listings and plot
// records, the curve set's slot of `curves` and, for the trend set of a
// design-chart run, the case's cells of `chart`. The first case of the run
// writes the t-z listing of the curve data file and, for the trend set, the
// t-z curves of the plot scratch file after the count the driver wrote (five
// per side layer); the first length writes the q-w listing and, after a
// first case that wrote its t-z curves, the q-w plot curves and their count.
// On a range failure it writes the warning, sets run.status to 2 or 4 and
// returns at once (the driver then ends the run); it also returns at once,
// writing nothing, when run.status already holds such a failure.
void runLoadTransfer(EngineRun& run, LoadTransferRunState& state, const LoadTransferInput& in, CurveSet set,
                     SettlementCurves& curves, DesignChartTable& chart);
// The same for the case the capacity driver just marched.
void runSoilLoadTransfer(EngineRun& run, LoadTransferRunState& state, const CaseAnalysis& c, CurveSet set,
                         SettlementCurves& curves, DesignChartTable& chart);

// The extra t-z curves at the depths the project lists, for one curve set
// (first case only): the report table and, for the trend set, the extra t-z
// section of the plot scratch file (its count first). A depth beyond the
// side layers writes the warning and sets run.status to 2. A project that
// asks for extra curves but lists no depth gets only the count, 0, which
// the plot reader expects.
void runExtraTzCurves(EngineRun& run, const LoadTransferInput& in, CurveSet set);
void runExtraTzCurves(EngineRun& run, const CaseAnalysis& c, CurveSet set);

}  // namespace pylox
