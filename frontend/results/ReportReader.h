// The engine's report (".px9o") read as data: the cases with their shaft
// information, result rows, copied warnings and load-settlement tables, the
// warnings of the input stage and the design-chart tables.
//
//   const TReportContent report = ReadReport(text);
//   report.cases[0].results.rows.back();   // the last row printed for case 1
//
// Numbers are taken as the report prints them, in the project's units; a
// field the engine filled with asterisks (a value too wide for it) is read
// as not-a-number, so that a table never ends early at such a row. The
// column names and units are the report's own ("QDN", "TONS").
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pylox {

// The result tables of the report have eight columns; an eight-number row
// continues a table.
inline constexpr int kReportResultColumns = 8;

struct TReportColumn {
  QString name;  // "LENGTH", "LRFD QS", "QU/VOLUME"
  QString unit;  // "FT", "CU.YDS", "KN /CU.M"
};

struct TReportTable {
  std::vector<TReportColumn> columns;
  std::vector<std::vector<double>> rows;  // NaN where the report printed asterisks
};

// One curve of a case's load-settlement section: "trend", "upper bound",
// "lower bound" (tip in soil: top and tip load and movement) or "rock" (tip
// in rock: top load and movement).
struct TLoadSettlementTable {
  QString curve;
  TReportTable table;
};

// A warning block of the report: its lines without the heading ("WARNING
// MESSAGE", "****WARNING****") and the underlines; `caseNumber` 0 for the
// input stage.
struct TReportWarning {
  int caseNumber = 0;
  QStringList lines;
};

struct TReportCase {
  int number = 0;                      // the case analysed, from 1
  int lengthIndex = 0;                 // its length variation, from 1
  int diameterIndex = 0;               // its diameter variation, from 1
  std::optional<double> stemDiameter;  // "DIAMETER OF STEM"
  std::optional<double> baseDiameter;  // "DIAMETER OF BASE"
  std::optional<double> length;        // "SHAFT LENGTH" (design by proposed depth only)
  QString lengthUnit;                  // "FT." or "M" as printed after the diameters
  // Every row the report prints for the case, in its order: with design by
  // total load the evaluated rows up to the one that carries the load, then
  // (when the load was not reached) the interval table; with design by
  // proposed depth the interval table only.
  TReportTable results;
  int intervalRow = -1;  // index of the first row of the interval table, -1 none
  // Design by total load: the report's "NEED ANOTHER SOIL LAYER" after the
  // case (no row carries the design load; the run ends there).
  bool designLoadMissed = false;
  std::vector<TLoadSettlementTable> loadSettlement;
};

// A design chart: for one design settlement, the top load of every diameter
// (columns) at every length (rows, shortest first), in the project's units.
struct TDesignChartTable {
  double settlement = 0;
  QString settlementUnit;  // "IN" or "M"
  QString lengthUnit;      // "FT" or "M"
  QString diameterUnit;    // "FT" or "M"
  QString loadUnit;        // "TONS" or "KN"
  std::vector<double> diameters;
  std::vector<double> lengths;
  std::vector<std::vector<double>> loads;  // [length][diameter]
};

struct TReportContent {
  std::vector<TReportCase> cases;
  std::vector<TReportWarning> warnings;
  std::vector<TDesignChartTable> designCharts;
};

TReportContent ReadReport(const QString& reportText);

// The columns of a result table from its two head lines: the names
// (separated by two blanks or more: "LRFD QS" is one name) and the units in
// parentheses. Empty unless both lines give eight.
std::vector<TReportColumn> ReadResultColumns(const QString& names, const QString& units);

// The numbers of a line of exactly `count` words (asterisk words read as
// NaN when `overflowAllowed`); nothing when the line is not such a row.
std::optional<std::vector<double>> ReadReportRow(const QString& line, int count, bool overflowAllowed);

}  // namespace pylox
