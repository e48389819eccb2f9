// Projects made from the examples with a few fields changed, analysed by the
// headless runner, and their plot data read into a set of graphs.
#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/results/GraphSet.h"
#include "frontend/results/PlotDataReader.h"

namespace pylox::test {

struct TAnalysedProject {
  std::unique_ptr<TProjectTables> tables;
  std::unique_ptr<TProgramData> data;
  TGraphSet graphs;
  TPlotDataResult read;
  QString plotFile;
};

// Copies the example `example` (name without extension) into `folder` as
// `name`.px9d after `change` has edited it, runs the engine on it with
// pylox-run and reads the plot data. Empty `change`: the example as it is.
std::unique_ptr<TAnalysedProject> Analyse(const QString& folder, const QString& example, const QString& name,
                                          const std::function<void(TProgramData&)>& change = {});

// Runs pylox-run with `arguments` (no shell); the exit code, -1 when it did
// not run; its output goes to `output` when given.
int RunRunner(const QStringList& arguments, QString* output = nullptr);

// A project with the tables of an example (no engine run), for hand-made
// plot files.
struct TExampleProject {
  std::unique_ptr<TProjectTables> tables;
  std::unique_ptr<TProgramData> data;
};
TExampleProject LoadExample(const QString& example);

// The three-diameter sand and clay project (3, 3.5 and 4 ft).
void ThreeDiameters(TProgramData& d);
// A 6 ft bell at 30 degrees on the 3 ft shaft, 5 ft top and 2 ft bottom zones.
void Belled(TProgramData& d);
// Design charts: 3 settlements, diameters 3 to 4 ft by 0.5 ft.
void DesignCharts(TProgramData& d);

}  // namespace pylox::test
