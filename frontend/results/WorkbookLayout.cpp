#include "frontend/results/WorkbookLayout.h"

#include <algorithm>

#include "frontend/results/ReportReader.h"

namespace pylox {

QString GetExcelCol(int n) {
  if (n < 1 || n > 702) return {};
  const auto letter = [](int i) { return QChar(QLatin1Char(static_cast<char>('A' + i - 1))); };
  if (n <= 26) return QString(letter(n));
  return QString(letter((n - 1) / 26)) + letter((n - 1) % 26 + 1);
}

QString UnitsTitle(const QString& code, int units) { return UnitLabel(code, units); }

QString DataSheetName(int k) { return QStringLiteral("Page_%1").arg(k); }
QString ChartSheetName(int k) { return QStringLiteral("Plot_%1").arg(k); }

TChartLayout ChartLayout(const TGraphPlot& graph) {
  int points = graph.Count();
  for (int c = 0; c < graph.LineCount(); ++c) points = std::max(points, graph.Lines(c).Count());
  TChartLayout layout;
  layout.series = std::min(graph.LineCount(), kMaxChartSeries);
  layout.truncated = graph.LineCount() > kMaxChartSeries;
  layout.lastRow = kFirstDataRow - 1 + points;
  layout.sourceRange = QStringLiteral("A%1:%2%3").arg(kFirstDataRow).arg(GetExcelCol(layout.series + 1)).arg(layout.lastRow);
  return layout;
}

namespace {
// "=Page_k!$C$6:$C45": one column of the data sheet from the first data row.
QString ColumnFormula(int k, int column, int lastRow) {
  const QString col = GetExcelCol(column);
  return QStringLiteral("=%1!$%2$%3:$%2%4").arg(DataSheetName(k), col).arg(kFirstDataRow).arg(lastRow);
}
}  // namespace

QString SeriesXValues(int k, int s, int lastRow) { return ColumnFormula(k, 2 * s - 1, lastRow); }
QString SeriesYValues(int k, int s, int lastRow) { return ColumnFormula(k, 2 * s, lastRow); }

QStringList LegendHeader() {
  const QString pad29(29, QLatin1Char(' '));
  const QString pad10(10, QLatin1Char(' '));
  return {QStringLiteral("     N    "), pad29 + QStringLiteral("Plot Name") + pad29, QStringLiteral("  Sheet Name  "),
          QStringLiteral("  Chart Name  "), pad10 + QStringLiteral("Status") + pad10};
}

QString ExportCompletedMessage(const QString& file, bool truncated) {
  QString text = QStringLiteral("Export to Excel Completed\rThe workbook was saved as ") + file + QStringLiteral("\r");
  if (truncated) text += QStringLiteral("Some plots show only 255 series because Excel limitation \rPlease check \r");
  return text;
}

// ---------------------------------------------------------------------------
// Capacity tables of the report. Each table has a line of column names
// (separated by two blanks or more: "LRFD QS" is one name), a line of units
// in parentheses ("(FT)", "( KN /CU.M)"), then one row of eight fixed-width
// numbers per length; the first line that is not such a row ends it. The
// case is named by the last "DIAMETER OF STEM" line before the table.

namespace {

// "LENGTH (FT)": a column's name with its unit.
QStringList ColumnHeads(const QString& names, const QString& units) {
  QStringList heads;
  for (const TReportColumn& c : ReadResultColumns(names, units))
    heads << c.name + QStringLiteral(" (") + c.unit + QStringLiteral(")");
  return heads;
}

}  // namespace

std::vector<TCapacityTable> ReadCapacityTables(const QString& reportText) {
  const QStringList lines = reportText.split(QLatin1Char('\n'));
  std::vector<TCapacityTable> tables;
  QString caseName;
  for (int i = 0; i + 1 < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(QStringLiteral("DIAMETER OF STEM"))) caseName = line.simplified();
    if (!line.startsWith(QStringLiteral("LENGTH "))) continue;
    const QStringList heads = ColumnHeads(lines[i], lines[i + 1]);
    if (heads.isEmpty()) continue;
    TCapacityTable table;
    table.title = QStringLiteral("Case %1").arg(tables.size() + 1);
    if (!caseName.isEmpty()) table.title += QStringLiteral(": ") + caseName;
    table.heads = heads;
    int j = i + 2;
    for (; j < lines.size(); ++j) {
      std::optional<std::vector<double>> row = ReadReportRow(lines[j], kReportResultColumns, false);
      if (!row) break;
      table.rows.push_back(std::move(*row));
    }
    tables.push_back(std::move(table));
    i = j - 1;
  }
  return tables;
}

}  // namespace pylox
