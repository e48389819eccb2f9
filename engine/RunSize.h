// The size of a run, measured before any case is analysed: how many cases it
// has, how many rows each computes, and how much it writes. The engine
// refuses a run whose report or plot data would exceed what one run may
// write (kMaxReportBytes, kMaxPlotBytes): such a run would fill a disk and
// run for hours, and no series the windows describe comes near it.
#pragma once

#include "engine/CaseGeometry.h"
#include "engine/Problem.h"
#include "engine/models/Models.h"

namespace pylox {

// Bytes of one printed result row of the report (73 columns and the line end).
constexpr double kReportRowBytes = 74.0;

struct RunSize {
  long long cases = 0;
  long long slicesPerCase = 0;  // one-foot slices of the profile below TOPLENG
  double printedPerCase = 0.0;  // interval rows at every PINC down the profile
  double reportBytes = 0.0;     // estimated from above
  double plotBytes = 0.0;       // estimated from above
  // The rows a run computes: its cases times the larger of the slices every
  // case marches and the rows it prints.
  double rows() const;
};

// The first slice of layer k (ft): its top or TOPLENG, whichever is deeper,
// and its one-foot slices down to its rounded bottom.
struct LayerSpan {
  float start = 0.0f;
  int slices = 0;
};
LayerSpan layerSpan(const models::Profile& profile, size_t k);

RunSize measureRun(const Problem& problem, const models::Profile& profile, const SeriesPlan& plan);

}  // namespace pylox
