#include "engine/RunSize.h"

#include <algorithm>

#include "engine/OutputUnits.h"

namespace pylox {

namespace {

constexpr float kRoundingSlack = 1.0e-4f;     // ft, float noise in slice counts
constexpr double kIntervalSlack = 1.0e-3;     // project units: a multiple of PINC a hair beyond the profile
constexpr double kCountBound = 1.0e12;        // printed rows counted, so that a tiny interval cannot overflow
// The report lines of a case besides its result rows: its heading, the shaft
// information, the table header, the warnings and the load-settlement tables
// (three of 15 points with their headings).
constexpr double kCaseReportBytes = 120.0 * 81.0;
// The plot data of a case that writes a curve block: two lines of 86
// characters per stored row and the 45 settlement points; the first case
// also writes its load distribution, 15 lines of 40 characters per segment.
constexpr double kPlotRowBytes = 2.0 * 86.0;
constexpr double kPlotCurveBytes = 45.0 * 60.0;
constexpr double kLoadDistributionRowBytes = 15.0 * 40.0;

}  // namespace

double RunSize::rows() const {
  return static_cast<double>(cases) * std::max(static_cast<double>(slicesPerCase), printedPerCase);
}

LayerSpan layerSpan(const models::Profile& profile, size_t k) {
  const models::LayerModel& layer = profile.layers[k];
  LayerSpan span;
  span.start = std::max(layer.top, profile.controls().TOPLENG);
  if (layer.bottom > span.start) span.slices = static_cast<int>(layer.bottom - span.start + kRoundingSlack);
  return span;
}

RunSize measureRun(const Problem& problem, const models::Profile& profile, const SeriesPlan& plan) {
  const Controls& c = problem.controls;
  RunSize size;
  size.cases = static_cast<long long>(plan.cases.size());
  for (size_t k = 0; k < profile.layers.size(); ++k) size.slicesPerCase += layerSpan(profile, k).slices;
  if (c.PINC > 0.0f && !profile.layers.empty()) {
    const OutputUnits units(problem.isSI());
    const double depth = std::max(static_cast<double>(units.length(profile.layers.back().bottom)), 0.0);
    size.printedPerCase = std::min((depth + kIntervalSlack) / c.PINC, kCountBound);
  }
  // Design by load prints every stored row as well; the stored rows are at
  // most the slices.
  const double slices = static_cast<double>(size.slicesPerCase);
  const double reportRows = size.printedPerCase + (c.METHOD != kAnalyseLength ? slices : 0.0);
  size.reportBytes = static_cast<double>(size.cases) * (reportRows * kReportRowBytes + kCaseReportBytes);
  const double blocks = static_cast<double>(std::count_if(plan.cases.begin(), plan.cases.end(),
                                                          [](const PlannedCase& pc) { return pc.writesPlotBlock; }));
  size.plotBytes = blocks * (slices * kPlotRowBytes + kPlotCurveBytes) + slices * kLoadDistributionRowBytes;
  return size;
}

}  // namespace pylox
