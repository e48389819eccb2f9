#include "frontend/results/ReportReader.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace pylox {

namespace {

const QRegularExpression& Blanks() {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return blanks;
}

QStringList Words(const QString& line) { return line.split(Blanks(), Qt::SkipEmptyParts); }

bool IsOverflow(const QString& word) { return !word.isEmpty() && word.count(QLatin1Char('*')) == word.size(); }

// The number after the "=" of a shaft line ("DIAMETER OF STEM = 3.000 FT.")
// and the unit after it.
std::optional<double> ValueAfterEquals(const QString& line, QString* unit = nullptr) {
  const QStringList words = Words(line.mid(line.indexOf(QLatin1Char('=')) + 1));
  if (words.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = words[0].toDouble(&ok);
  if (unit != nullptr) *unit = words.mid(1).join(QLatin1Char(' '));
  if (!ok) return IsOverflow(words[0]) ? std::optional<double>(std::nan("")) : std::nullopt;
  return v;
}

// The integer after the ":" of a case line ("- CASE ANALYZED      :     3").
int IntegerAfterColon(const QString& line) { return line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed().toInt(); }

// A line of numbers in which a field too wide for its value was printed as
// asterisks, in words that cannot be told apart (two such fields side by
// side): it still holds a row.
bool IsOverflowedRow(const QString& line) {
  static const QRegularExpression numbersAndStars(QStringLiteral("^[\\s0-9.E+*-]*\\*[\\s0-9.E+*-]*$"));
  return numbersAndStars.match(line).hasMatch() && line.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

// Rows of `count` numbers from line `from` on; returns the first line after
// them. A row whose overflowed fields cannot be placed is kept as a row of
// NaN, so that neither the table nor its last row ends early.
int ReadRows(const QStringList& lines, int from, int count, std::vector<std::vector<double>>& rows) {
  int j = from;
  for (; j < lines.size(); ++j) {
    std::optional<std::vector<double>> row = ReadReportRow(lines[j], count, true);
    if (!row && IsOverflowedRow(lines[j])) row = std::vector<double>(count, std::numeric_limits<double>::quiet_NaN());
    if (!row) break;
    rows.push_back(std::move(*row));
  }
  return j;
}

// The first row of the interval table of a case: all of them with design
// by proposed depth (a case that prints its shaft length), else the first
// row whose length does not exceed the one before (the interval table of a
// design load not reached follows the evaluated rows and starts again at
// the top).
int IntervalStart(const TReportCase& c) {
  const auto& rows = c.results.rows;
  if (rows.empty()) return -1;
  if (c.length) return 0;
  for (size_t r = 1; r < rows.size(); ++r)
    if (!(rows[r][0] > rows[r - 1][0])) return static_cast<int>(r);
  return -1;
}

// The load-settlement curve that a "RESULT FROM ..." line announces.
QString SettlementCurveName(const QString& heading) {
  static const std::pair<const char*, const char*> names[] = {{"TREND", "trend"},
                                                              {"UPPER-BOUND", "upper bound"},
                                                              {"LOWER-BOUND", "lower bound"},
                                                              {"DEFINED SETTLEMENTS", "defined settlements"}};
  for (const auto& [text, name] : names)
    if (heading.contains(QLatin1String(text))) return QString::fromLatin1(name);
  return heading.simplified().toLower();
}

// Column names of a load-settlement table by its number of columns: tip in
// soil gives the tip's load and movement beside the top's.
std::vector<TReportColumn> SettlementColumns(const QString& unitLine) {
  static const char* const names[] = {"TOP LOAD", "TOP MOVEMENT", "TIP LOAD", "TIP MOVEMENT"};
  const QStringList units = Words(unitLine);
  std::vector<TReportColumn> columns;
  if (units.size() != 2 && units.size() != 4) return columns;
  for (int k = 0; k < units.size(); ++k) {
    QString unit = units[k];
    if (unit.endsWith(QLatin1Char('.'))) unit.chop(1);
    columns.push_back({QString::fromLatin1(names[k]), unit.toUpper()});
  }
  return columns;
}

// A warning heading: a line naming WARNING and made only of that word,
// "MESSAGE" and decoration ("*****WARNING*****", "..........WARNING.........."),
// or the heading of a run-notes line ("WARNING: ...", kept as text).
bool IsWarningHeading(const QString& trimmed) {
  if (!trimmed.contains(QLatin1String("WARNING")) || trimmed.startsWith(QLatin1String("WARNING:"))) return false;
  QString rest = trimmed;
  rest.remove(QLatin1String("WARNING")).remove(QLatin1String("MESSAGE"));
  for (const QChar ch : rest)
    if (ch != QLatin1Char('*') && ch != QLatin1Char('.') && ch != QLatin1Char('-') && !ch.isSpace()) return false;
  return true;
}

bool IsUnderline(const QString& trimmed) {
  return !trimmed.isEmpty() && trimmed.count(QLatin1Char('-')) == trimmed.size();
}

// The lines of a warning block from `from` (after its heading) to the first
// empty line; returns the first line after them.
int ReadWarning(const QStringList& lines, int from, TReportWarning& warning) {
  int j = from;
  for (; j < lines.size(); ++j) {
    const QString t = lines[j].trimmed();
    if ((t.isEmpty() && !warning.lines.isEmpty()) || t.startsWith(QLatin1String("LAYER NO"))) break;
    if (t.isEmpty() || IsUnderline(t)) continue;
    warning.lines << t.simplified();
  }
  return j;
}

// The design-chart section: a chart per "- SETTLEMENT," line, its diameters
// in blocks of up to seven, each block a head of diameters and a row per length.
class TDesignChartReader {
 public:
  explicit TDesignChartReader(std::vector<TDesignChartTable>& charts) : fCharts(charts) {}

  // Reads what line i starts; returns the last line used.
  int Read(const QStringList& lines, int i) {
    const QString t = lines[i].trimmed();
    if (t.startsWith(QLatin1String("- SETTLEMENT,"))) {
      TDesignChartTable chart;
      const QStringList words = Words(t.mid(t.indexOf(QLatin1Char(',')) + 1));
      chart.settlement = words.value(0).toDouble();
      chart.settlementUnit = words.value(1);
      fCharts.push_back(chart);
      return i;
    }
    if (fCharts.empty() || !t.startsWith(QLatin1String("LENGTH")) || !t.contains(QLatin1String("DIAMETER,")) ||
        i + 2 >= lines.size())
      return i;
    TDesignChartTable& chart = fCharts.back();
    chart.diameterUnit = t.mid(t.indexOf(QLatin1Char(',')) + 1).trimmed();
    QStringList head = Words(lines[i + 1]);
    if (head.isEmpty()) return i;
    chart.lengthUnit = head.value(0).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    head.removeFirst();
    for (const QString& d : head) chart.diameters.push_back(d.toDouble());
    const QString loadHead = lines[i + 2].trimmed();
    chart.loadUnit = loadHead.mid(loadHead.indexOf(QLatin1Char(',')) + 1).trimmed();
    std::vector<std::vector<double>> rows;
    const int end = ReadRows(lines, i + 3, static_cast<int>(head.size()) + 1, rows);
    const bool firstBlock = chart.lengths.empty();
    for (size_t r = 0; r < rows.size(); ++r) {
      if (firstBlock) {
        chart.lengths.push_back(rows[r][0]);
        chart.loads.emplace_back();
      }
      if (r < chart.loads.size()) chart.loads[r].insert(chart.loads[r].end(), rows[r].begin() + 1, rows[r].end());
    }
    return end - 1;
  }

 private:
  std::vector<TDesignChartTable>& fCharts;
};

}  // namespace

std::optional<std::vector<double>> ReadReportRow(const QString& line, int count, bool overflowAllowed) {
  // A field of asterisks may touch the number before or after it.
  static const QRegularExpression starsApart(QStringLiteral("(\\*+)"));
  const QStringList words = Words(overflowAllowed ? QString(line).replace(starsApart, QStringLiteral(" \\1 ")) : line);
  if (words.size() != count) return std::nullopt;
  std::vector<double> row;
  row.reserve(words.size());
  for (const QString& w : words) {
    bool ok = false;
    const double v = w.toDouble(&ok);  // the C locale: the report always writes "."
    if (ok) {
      row.push_back(v);
    } else if (overflowAllowed && IsOverflow(w)) {
      row.push_back(std::numeric_limits<double>::quiet_NaN());
    } else {
      return std::nullopt;
    }
  }
  return row;
}

std::vector<TReportColumn> ReadResultColumns(const QString& names, const QString& units) {
  static const QRegularExpression nameGap(QStringLiteral("\\s{2,}"));
  static const QRegularExpression afterParen(QStringLiteral("(?<=\\))\\s+"));
  const QStringList n = names.trimmed().split(nameGap, Qt::SkipEmptyParts);
  const QStringList u = units.trimmed().split(afterParen, Qt::SkipEmptyParts);
  if (n.size() != kReportResultColumns || u.size() != kReportResultColumns) return {};
  std::vector<TReportColumn> columns;
  for (int i = 0; i < kReportResultColumns; ++i) {
    QString unit = u[i];
    unit.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    columns.push_back({n[i], unit.simplified()});
  }
  return columns;
}

TReportContent ReadReport(const QString& reportText) {
  const QStringList lines = reportText.split(QLatin1Char('\n'));
  TReportContent content;
  TDesignChartReader charts(content.designCharts);
  TReportCase* current = nullptr;
  bool inCharts = false;
  bool inSettlement = false;  // the case's "AXIAL LOAD VS SETTLEMENT CURVES"
  QString curve;              // the curve the last "RESULT FROM" line announced
  for (int i = 0; i < lines.size(); ++i) {
    const QString t = lines[i].trimmed();
    if (IsWarningHeading(t)) {
      TReportWarning warning;
      warning.caseNumber = current != nullptr ? current->number : 0;
      i = ReadWarning(lines, i + 1, warning) - 1;
      content.warnings.push_back(warning);
      continue;
    }
    if (t.startsWith(QLatin1String("- CASE ANALYZED"))) {
      content.cases.emplace_back();
      current = &content.cases.back();
      current->number = IntegerAfterColon(t);
      inSettlement = false;
      curve.clear();
      continue;
    }
    if (t.startsWith(QLatin1String("DESIGN CHART CURVES"))) {
      inCharts = true;
      current = nullptr;
      continue;
    }
    // The closing notes (the most efficient shaft of the series, with its own
    // "DIAMETER OF STEM") belong to no case.
    if (t.startsWith(QLatin1String("THE MOST EFFICIENT SHAFT"))) current = nullptr;
    if (inCharts) {
      i = charts.Read(lines, i);
      continue;
    }
    if (current == nullptr) continue;
    if (t.contains(QLatin1String("NEED ANOTHER SOIL LAYER"))) {
      current->designLoadMissed = true;
    } else if (t.startsWith(QLatin1String("VARIATION LENGTH"))) {
      current->lengthIndex = IntegerAfterColon(t);
    } else if (t.startsWith(QLatin1String("VARIATION DIAMETER"))) {
      current->diameterIndex = IntegerAfterColon(t);
    } else if (t.startsWith(QLatin1String("DIAMETER OF STEM"))) {
      current->stemDiameter = ValueAfterEquals(t, &current->lengthUnit);
    } else if (t.startsWith(QLatin1String("DIAMETER OF BASE"))) {
      current->baseDiameter = ValueAfterEquals(t);
    } else if (t.startsWith(QLatin1String("SHAFT LENGTH")) || t.startsWith(QLatin1String("PILE LENGTH"))) {
      current->length = ValueAfterEquals(t);
    } else if (t.startsWith(QLatin1String("LENGTH ")) && current->results.columns.empty() && i + 1 < lines.size()) {
      current->results.columns = ReadResultColumns(lines[i], lines[i + 1]);
      if (current->results.columns.empty()) continue;
      i = ReadRows(lines, i + 2, kReportResultColumns, current->results.rows) - 1;
      current->intervalRow = IntervalStart(*current);
    } else if (t.startsWith(QLatin1String("AXIAL LOAD VS SETTLEMENT CURVES"))) {
      inSettlement = true;
      curve.clear();
    } else if (inSettlement &&
               (t.startsWith(QLatin1String("RESULT FROM")) || t.startsWith(QLatin1String("RESULT FOR")))) {
      curve = SettlementCurveName(t);
    } else if (inSettlement && t.startsWith(QLatin1String("TOP  LOAD")) && i + 1 < lines.size()) {
      TLoadSettlementTable table;
      table.curve = curve.isEmpty() ? QStringLiteral("rock") : curve;
      table.table.columns = SettlementColumns(lines[i + 1]);
      if (table.table.columns.empty()) continue;
      i = ReadRows(lines, i + 2, static_cast<int>(table.table.columns.size()), table.table.rows) - 1;
      current->loadSettlement.push_back(std::move(table));
      curve.clear();
    }
  }
  return content;
}

}  // namespace pylox
