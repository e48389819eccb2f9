/*
 * Gathers a project's run into one JSON object: ProjectResultsJson reads the project model first,
 * then the plot data beside it into a TGraphSet, then the report text through ReadReport, and
 * finally the run notes, and small helpers turn each part into JSON. A run of status 0 must have
 * every file readable and throws EInOutError otherwise, while a failed run yields nulls or empty
 * parts wherever its files fall short. WriteProjectResultsJson serialises that object compactly
 * and writes it through QSaveFile.
 */
#include "frontend/results/ResultsJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <cstdint>
#include <memory>

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/project/RunOrchestration.h"
#include "frontend/results/GraphSet.h"
#include "frontend/results/PlotDataReader.h"
#include "frontend/results/ReportReader.h"

namespace pylox {

namespace {

// A number as the files give it: values read from text keep their digits
// (15 significant digits hold every number the engine prints), a value the
// report could not print is null.
QJsonValue Number(long double v) {
  // Asterisk fields come out of the report reader as NaN, and JSON has no NaN, so any non-finite
  // value becomes null.
  if (!std::isfinite(static_cast<double>(v))) return QJsonValue::Null;
  // Rounding through 15 significant digits removes binary noise left by arithmetic: 0.1 + 0.2 =
  // 0.30000000000000004 is written as 0.3.
  return QString::number(static_cast<double>(v), 'g', 15).toDouble();
}

QJsonValue Optional(const std::optional<double>& v) { return v ? Number(*v) : QJsonValue(QJsonValue::Null); }

QJsonArray Row(const std::vector<double>& row) {
  QJsonArray a;
  for (double v : row) a.append(Number(v));
  return a;
}

// Copies the half-open range [from, to), clipped to the vector; the default `to` means the end,
// which lets CaseObject split one table at intervalRow.
QJsonArray Rows(const std::vector<std::vector<double>>& rows, size_t from = 0, size_t to = SIZE_MAX) {
  QJsonArray a;
  for (size_t r = from; r < rows.size() && r < to; ++r) a.append(Row(rows[r]));
  return a;
}

QJsonArray Columns(const std::vector<TReportColumn>& columns) {
  QJsonArray a;
  for (const TReportColumn& c : columns) a.append(QJsonObject{{"name", c.name}, {"unit", c.unit}});
  return a;
}

QJsonArray Strings(const QStringList& lines) { return QJsonArray::fromStringList(lines); }

// completeBaseName drops only the last suffix, so "dir/a.b.x" with ".px9o" gives "dir/a.b.px9o".
QString SiblingFile(const QString& projectFile, const char* extension) {
  const QFileInfo info(projectFile);
  return info.dir().filePath(info.completeBaseName() + QLatin1String(extension));
}

// The project's units of the results, as words for scripts; the tables carry
// the report's own unit texts.
QJsonObject UnitsObject(bool si) {
  if (si) return {{"length", "m"}, {"force", "kN"}, {"movement", "m"}, {"volume", "cu.m"}, {"stress", "kPa"}};
  return {{"length", "ft"}, {"force", "tons"}, {"movement", "in"}, {"volume", "cu.yd"}, {"stress", "psf"}};
}

// METHOD 1 means control by total load and any other value means proposed depth; KCYCL above 1
// means uplift, and the factors of safety are added only when the method is not LRFD.
QJsonObject DesignObject(const TProgramData& d) {
  QJsonObject design{{"method", d.NLRFD == kLrfd ? "LRFD" : "ASD"},
                     {"loading", d.KCYCL > 1 ? "uplift" : "compression"},
                     {"shaft", d.CFAPile == 1 ? "CFA pile" : "drilled shaft"}};
  if (d.METHOD == 1) {
    design.insert("control", "total load");
    design.insert("designLoad", Number(d.LPD));
  } else {
    design.insert("control", "proposed depth");
    design.insert("proposedDepth", Number(d.PD));
  }
  if (d.NLRFD != kLrfd) {
    design.insert("factorOfSafetySide", Number(d.FST));
    design.insert("factorOfSafetyBase", Number(d.FSB));
  }
  return design;
}

// The final values of a case: the last row it prints, except for a design
// load that no row carried (those rows are no design).
QJsonValue FinalValues(const TReportCase& c) {
  // A case whose design load was missed gives null even when it printed rows, because its last row
  // does not carry the load.
  if (c.results.rows.empty() || c.designLoadMissed) return QJsonValue::Null;
  return Row(c.results.rows.back());
}

QJsonObject CaseObject(const TReportCase& c, const std::vector<TReportWarning>& warnings, bool totalLoad) {
  const auto& rows = c.results.rows;
  // An intervalRow of -1 puts every row under "rows" and leaves "interval" empty; with 12 rows and
  // intervalRow 9, "rows" holds 0..8 and "interval" holds 9..11.
  const size_t interval = c.intervalRow < 0 ? rows.size() : static_cast<size_t>(c.intervalRow);
  QJsonArray settlement;
  for (const TLoadSettlementTable& t : c.loadSettlement)
    settlement.append(
        QJsonObject{{"curve", t.curve}, {"columns", Columns(t.table.columns)}, {"rows", Rows(t.table.rows)}});
  QJsonArray caseWarnings;
  // Warnings are matched by case number, so warnings of the input stage (case 0) never land here;
  // the top-level "warnings" collects them.
  for (const TReportWarning& w : warnings)
    if (w.caseNumber == c.number) caseWarnings.append(Strings(w.lines));
  // "designLoadReached" is null unless the design is by total load, and true only when rows exist
  // and the load was not missed.
  return {{"case", c.number},
          {"lengthIndex", c.lengthIndex},
          {"diameterIndex", c.diameterIndex},
          {"stemDiameter", Optional(c.stemDiameter)},
          {"baseDiameter", Optional(c.baseDiameter)},
          {"length", Optional(c.length)},
          {"columns", Columns(c.results.columns)},
          {"rows", Rows(rows, 0, interval)},
          {"interval", Rows(rows, interval)},
          {"final", FinalValues(c)},
          {"designLoadReached", totalLoad ? QJsonValue(!c.designLoadMissed && !rows.empty()) : QJsonValue::Null},
          {"warnings", caseWarnings},
          {"loadSettlement", settlement}};
}

QJsonArray DesignChartsArray(const std::vector<TDesignChartTable>& charts) {
  QJsonArray a;
  for (const TDesignChartTable& c : charts) {
    QJsonArray diameters, lengths;
    for (double d : c.diameters) diameters.append(Number(d));
    for (double l : c.lengths) lengths.append(Number(l));
    a.append(QJsonObject{{"settlement", Number(c.settlement)},
                         {"settlementUnit", c.settlementUnit},
                         {"diameterUnit", c.diameterUnit},
                         {"lengthUnit", c.lengthUnit},
                         {"loadUnit", c.loadUnit},
                         {"diameters", diameters},
                         {"lengths", lengths},
                         {"loads", Rows(c.loads)}});
  }
  return a;
}

// The load distribution of the first case (trend curve): one curve per load
// level, points of depth and axial load.
QJsonValue LoadDistribution(const TGraphSet& graphs) {
  // Null when the plot data had no load curves, or when reading it failed on a failed run
  // (showloadcurves is cleared there).
  if (!graphs.showloadcurves) return QJsonValue::Null;
  const TGraphPlot& g = graphs.Graph(gnLoad);
  QJsonArray levels;
  for (int i = 0; i < g.LineCount(); ++i) {
    QJsonArray points;
    // The plot points hold load in x and depth in y; they are written as [depth, load] to match
    // the "columns" given below.
    for (const TFloatPoint& p : g.Lines(i).Points()) points.append(QJsonArray{Number(p.y), Number(p.x)});
    levels.append(points);
  }
  return QJsonObject{{"case", 1}, {"columns", QJsonArray{"depth", "load"}}, {"levels", levels}};
}

QString ReadTextFile(const QString& file, bool required) {
  QFile f(file);
  // Latin-1 maps every byte to a character, so decoding cannot fail on odd bytes.
  if (f.open(QIODevice::ReadOnly)) return QString::fromLatin1(f.readAll());
  // Only clean runs require the file; on a failed run a missing report or notes file reads as
  // empty text and so yields no cases and no warnings.
  if (required) throw EInOutError(QStringLiteral("Cannot read ") + file + QStringLiteral(": ") + f.errorString());
  return {};
}

// The run notes' lines that explain a failed run (those the window shows)
// and their warnings: the blocks they share with the report, then the
// one-line "WARNING: ..." notes.
QJsonObject RunNotes(const QString& notesFile, int status) {
  // Below kFirstFailureStatus only the lines starting with "***" are kept, and status 0 keeps
  // none.
  QStringList errors = FailureNotes(notesFile);
  if (status < kFirstFailureStatus) errors = errors.filter(QRegularExpression(QStringLiteral("^\\*\\*\\*")));
  if (status == 0) errors.clear();
  const QString text = ReadTextFile(notesFile, false);
  QJsonArray warnings;
  // Warning blocks are found with the report reader; it skips "WARNING:" lines as block headings,
  // so the loop below adds those lines exactly once.
  for (const TReportWarning& w : ReadReport(text).warnings) warnings.append(Strings(w.lines));
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.trimmed().startsWith(QLatin1String("WARNING:"))) warnings.append(QJsonArray{line.simplified()});
  return {{"errors", Strings(errors)}, {"warnings", warnings}};
}

}  // namespace

QJsonObject ProjectResultsJson(const QString& projectFile, const TRunOutcome& run) {
  TProjectTables tables;
  const std::unique_ptr<TProgramData> data =
      TProgramData::CreateFromFile(tables, projectFile, FilterOfFileName(projectFile));
  const bool clean = run.status == 0;
  const QString readError = data->ReadError();
  // A clean run whose project cannot be read is an error, while a failed run carries on and
  // reports readError in "projectError".
  if (!readError.isEmpty() && clean) throw EInOutError(readError);
  // A project the model cannot read (the engine refused it too) gives no
  // title, units or design: the document says why and keeps the run notes.
  const bool projectRead = readError.isEmpty();

  TGraphSet graphs;
  const QString plotFile = SiblingFile(projectFile, ".px9p");
  // The plot file needs a readable project; on a failed run it is read only if it exists, and a
  // read failure there just drops the load distribution.
  if (projectRead && (clean || QFileInfo::exists(plotFile))) {
    const TPlotDataResult r = ReadPlotData(graphs, *data, plotFile);
    if (!r.ok && clean) throw EInOutError(QString::fromLatin1(kPlotReadError) + " (" + plotFile + ": " + r.error + ")");
    if (!r.ok) graphs.showloadcurves = false;
  }
  // The report is required only when the run was clean.
  const TReportContent report = ReadReport(ReadTextFile(SiblingFile(projectFile, ".px9o"), clean));

  QJsonArray cases;
  // An unreadable project counts as not total load, which makes every case's designLoadReached
  // null.
  const bool totalLoad = projectRead && data->METHOD == 1;
  for (const TReportCase& c : report.cases) cases.append(CaseObject(c, report.warnings, totalLoad));
  QJsonArray inputWarnings;
  for (const TReportWarning& w : report.warnings)
    if (w.caseNumber == 0) inputWarnings.append(Strings(w.lines));

  const QJsonValue none = QJsonValue::Null;
  return {{"format", kResultsJsonFormat},
          {"version", kResultsJsonVersion},
          {"project", projectFile},
          {"projectError", projectRead ? none : QJsonValue(readError)},
          {"title", projectRead ? QJsonValue(data->Title.trimmed()) : none},
          {"unitSystem", projectRead ? QJsonValue(data->fUnits == kSIUnits ? "SI" : "English") : none},
          {"units", projectRead ? QJsonValue(UnitsObject(data->fUnits == kSIUnits)) : none},
          {"design", projectRead ? QJsonValue(DesignObject(*data)) : none},
          {"status", QJsonObject{{"code", run.status}, {"meaning", run.meaning}}},
          {"runNotes", RunNotes(SiblingFile(projectFile, ".px9r"), run.status)},
          {"warnings", inputWarnings},
          {"cases", cases},
          {"loadDistribution", LoadDistribution(graphs)},
          {"designCharts", DesignChartsArray(report.designCharts)}};
}

void WriteProjectResultsJson(const QString& projectFile, const TRunOutcome& run, const QString& jsonFile) {
  const QByteArray bytes = QJsonDocument(ProjectResultsJson(projectFile, run)).toJson(QJsonDocument::Compact);
  QSaveFile file(jsonFile);
  // QSaveFile writes to a temporary file and only commit() replaces jsonFile, so a short write or
  // a failed commit throws and leaves any earlier file unchanged.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EInOutError(QStringLiteral("Cannot write ") + jsonFile + QStringLiteral(": ") + file.errorString());
}

}  // namespace pylox
