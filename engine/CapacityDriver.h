// The capacity computation of a run: the series of cases (stem diameters
// within shaft lengths), for each case the one-foot slice march down the
// profile, one result row per whole-foot shaft length, the design control,
// the load-settlement analysis of the tip kind and the case's plot block;
// after the last case the closing notes and the design charts.
#pragma once

#include "engine/Engine.h"
#include "engine/Report.h"
#include "engine/models/Models.h"

namespace pylox {

// Checks the shaft controls the computation divides by or steps with. On a
// bad value writes a message to the run notes, the report and the console,
// sets the status and returns false.
bool checkShaftControls(EngineRun& run);

// Runs every case of the problem in `run` after the input echo. Returns
// early, leaving run.status positive, when a case needs soil below the last
// layer (status 7) or a load-transfer analysis reports a positive status.
void runCapacityAnalysis(EngineRun& run, const models::Profile& profile, ReportWriter& report);

}  // namespace pylox
