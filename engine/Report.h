// The text report (".px9o") below its header: the input echo, the case
// sections with their result tables, the load-settlement headings, the
// closing notes and the design-chart tables. Fixed-column lines throughout;
// numbers in the project's units. Many lines are also copied to the console
// (only when PYLOX_ENGINE_CONSOLE is set) and some to the run notes.
#pragma once

#include <string>
#include <vector>

#include "engine/CaseGeometry.h"
#include "engine/CaseResults.h"
#include "engine/Engine.h"
#include "engine/OutputUnits.h"
#include "engine/models/Models.h"

namespace pylox {

// The shaft the report names as the most efficient of the run.
struct BestShaft {
  bool found = false;
  float measure = 0.0f;  // what decides: QU / volume (ASD) or LRFD QU / volume (LRFD)
  float D = 0.0f;        // stem diameter, ft
  float Db = 0.0f;       // base diameter, ft
  float length = 0.0f;   // ft
  float volume = 0.0f;   // cu yd
  float QU = 0.0f;       // tons
};

class ReportWriter {
 public:
  explicit ReportWriter(EngineRun& run);

  // Input echo, in the project's units as entered.
  void generalInput(const Problem& p);        // title, design control, uplift, layers, water table
  void factorsOfSafety(const Problem& p);     // ASD only
  void soilInformation(const Problem& p, const models::Profile& profile);
  void shaftInput(const Problem& p);          // shaft or pile, length series, design charts
  void computationResults();

  // One case.
  void caseLines(const PlannedCase& pc);
  void shaftInformation(const Problem& p, const ShaftGeometry& g, float caseLength);
  void legendAndHeader(const Problem& p);
  std::string rowLine(const ResultRow& r) const;
  void tableRow(const ResultRow& r, bool toReport);
  void needAnotherLayer();
  void additionalTzHeading();
  void settlementHeading();
  void rockSettlementTable(const SettlementCurves& curves);
  void proposedDepthNote();  // SI projects, console only
  // After the last case: the last case's table, when it ended a foot or more
  // above its shaft length, is said (report and run notes; each earlier case
  // is said as the next one starts).
  void finishCases();

  // After the last case.
  void mostEfficientShaft(const BestShaft& best);
  void clayShaleNote();
  void designCharts(const DesignChartTable& table, const Controls& entered);

  // Lines to the report, and to the console as well.
  void report(const std::string& line);
  void both(const std::string& line);

 private:
  // One layer of the soil echo; returns true when a value carries the mark.
  bool layerEcho(const Problem& p, size_t k, const models::LayerEstimates* est);
  // The warnings of an LRFD layer whose resistance factors do not reduce its
  // resistance (a factor of 1 or more); none for factors below 1.
  std::vector<std::string> unreducingFactorWarnings(float side, float tip) const;
  // The lengths or design-chart diameters a run drops by their limit
  // (Codes.h): what the series asked for, what is analysed and what is not;
  // none when nothing is dropped. `c` in ft.
  std::vector<std::string> seriesLimitNotes(const Controls& c) const;

  // The note of the case just ended, when its rows stopped above its length.
  void shortTableNote();

  EngineRun& run_;
  OutputUnits units_;
  // The case whose rows are being written: its number, its length and the
  // length of its last row (output units; below 0 before any row).
  int caseNumber_ = 0;
  float caseLength_ = 0.0f;
  float lastRowLength_ = -1.0f;
  bool lrfd_ = false;
  bool uplift_ = false;
  bool cfa_ = false;
};

}  // namespace pylox
