// The graph workbook written with libxlsxwriter: the index sheet "Legend",
// then for each exported graph a data sheet "Page_k" and a chart sheet
// "Plot_k", and, when given, the capacity tables on a sheet "Capacity".
//
// The file is written under a temporary name beside the target and renamed
// only once complete, so a failure never leaves a half-written workbook
// under the chosen name (and an older file of that name stays as it was).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "frontend/results/GraphSet.h"
#include "frontend/results/WorkbookLayout.h"

namespace pylox {

struct TWorkbookContent {
  std::vector<const TGraphPlot*> graphs;   // in export order
  bool markers = true;                      // "Add markers in plots"
  std::vector<TCapacityTable> capacity;     // the "Capacity" sheet when not empty
};

struct TWorkbookResult {
  bool truncated = false;  // a graph had more than 255 curves
};

// Raises EInOutError with the reason when the workbook cannot be written.
TWorkbookResult WriteGraphWorkbook(const TWorkbookContent& content, const QString& file);

// The graphs of `graphs` that hold results, in export order.
std::vector<const TGraphPlot*> GraphsWithResults(const TGraphSet& graphs);

// Reads the project, its plot data and its report (beside it) and writes the
// workbook of every graph with results plus the capacity tables. Raises
// EInOutError with the reason.
TWorkbookResult WriteProjectWorkbook(const QString& projectFile, const QString& file);

}  // namespace pylox
