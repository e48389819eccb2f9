// The rock load-settlement relationship of a case as the run writes it.
#pragma once

#include "engine/CaseResults.h"
#include "engine/Engine.h"
#include "engine/models/RockSettlement.h"

namespace pylox {

// Fills curves.curves[0] in report units and writes the heading "LOAD
// SETTLEMENT RELATIONSHIP" to the report (the driver then prints the "TOP
// LOAD     TOP MOVEMENT" table). A case that cannot be analysed keeps zero
// points and the report and run notes say why.
void runRockLoadSettlement(EngineRun& run, const CaseAnalysis& c, SettlementCurves& curves);

}  // namespace pylox
