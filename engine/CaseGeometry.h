// Shaft geometry of a case and the series of cases of a run.
//
// A run analyses one or more shafts: lengths form the outer series (from the
// proposed length PD down to PDMIN in steps of PDINCR, when several lengths
// or design charts are asked for) and stem diameters the inner one (from
// DSTART up to DIALIM in steps of DIAMINCR for design charts, else 0.5 ft).
#pragma once

#include <vector>

#include "engine/CaseResults.h"
#include "engine/Problem.h"

namespace pylox {

// Rounds to the nearest whole number, halves away from zero (0.5 → 1);
// saturated at ±1e9.
int roundHalfAway(float v);
// The whole part (toward zero), saturated at ±1e9.
int wholeFeet(float v);

// The geometry of a shaft of stem diameter D (ft) with the bell and bottom
// portion of the controls. Uses π = 3.142 and degrees / 57.29 for radians.
ShaftGeometry shaftGeometry(const Controls& c, float D);

// One case of the series.
struct PlannedCase {
  int caseNumber = 0;     // from 1
  int lengthIndex = 0;    // from 1
  int diameterIndex = 0;  // from 1
  float D = 0.0f;         // stem diameter, ft
  float length = 0.0f;    // proposed length of the case, ft
  bool writesPlotBlock = true;
  int curveCount = 0;     // NCURVES printed in the case's plot block
};

struct SeriesPlan {
  float diameterStep = 0.5f;  // ft
  std::vector<PlannedCase> cases;
  int diameters = 0;          // diameters of the first length
  int lengths = 0;            // lengths analysed
  bool endedByLimit = false;  // lengths or design-chart diameters dropped by their limit
  int plotBlocks = 0;         // curve blocks the run writes
};

// Runs the series rules once without analysing anything, so that the
// number of curves the plot file announces is the number of blocks it holds:
// a DIALIM (or PDMIN) within 0.02 ft of a step still gets its case.
SeriesPlan planSeries(const Controls& c);

}  // namespace pylox
