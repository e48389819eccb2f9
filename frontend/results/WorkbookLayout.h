// What the graph workbook holds, as pure functions: column letters, axis
// unit labels, the order in which graphs are offered for export, the cell
// ranges and series formulas of each chart, and the capacity tables read
// from the report's result rows. The writer (WorkbookWriter.h) only lays
// these out with libxlsxwriter.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "frontend/results/GraphPlot.h"

namespace pylox {

// Spreadsheet column letters of column n (1-based): 1..26 "A".."Z",
// 27..702 two letters ("AA".."ZZ"). Columns outside 1..702 give "".
QString GetExcelCol(int n);

// The axis unit label of a units code in a unit system (1 English, 2 SI,
// 3 the code itself).
QString UnitsTitle(const QString& code, int units);

// Graph numbers (TGraphSet numbering) in the order the export lists them:
// the three capacity graphs, the three with factors of safety, the two
// combined plots, then load-settlement, t-z, load distribution and charts.
inline constexpr std::array<int, 26> kExportOrder = {1,  2,  3,  5,  6,  7,  4,  8,  9,  10, 11, 12, 13,
                                                     14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// A chart series is one curve; spreadsheets take at most 255 per chart.
inline constexpr int kMaxChartSeries = 255;
// Data rows start at row 6 of a data sheet: caption, axis titles, curve
// names and the "X"/"Y" heads come first.
inline constexpr int kFirstDataRow = 6;

QString DataSheetName(int k);   // "Page_k"
QString ChartSheetName(int k);  // "Plot_k"

// How the k-th exported graph's chart reads its data sheet.
struct TChartLayout {
  int series = 0;       // chart series: min(curves, 255)
  int lastRow = 0;      // last data row, 5 + the largest point count
  bool truncated = false;  // more than 255 curves: only the first 255 are charted
  QString sourceRange;  // "A6:" + column(series + 1) + lastRow
};
TChartLayout ChartLayout(const TGraphPlot& graph);

// The x and y value formulas of series s (1-based) of the k-th graph:
// "=Page_k!$A$6:$A45"; the end row carries no "$".
QString SeriesXValues(int k, int s, int lastRow);
QString SeriesYValues(int k, int s, int lastRow);

// The header row of the "Legend" sheet (row 2, columns B..F).
QStringList LegendHeader();

// The closing message of an export naming the file written.
QString ExportCompletedMessage(const QString& file, bool truncated);

// One capacity table of the report: the case it belongs to, its column
// heads with their units ("LENGTH (FT)") and its rows of numbers.
struct TCapacityTable {
  QString title;
  QStringList heads;
  std::vector<std::vector<double>> rows;
};
// Reads every result table of a report (its fixed-column result rows).
std::vector<TCapacityTable> ReadCapacityTables(const QString& reportText);

}  // namespace pylox
