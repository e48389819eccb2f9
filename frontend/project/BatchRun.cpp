/*
 * Implements the batch list and messages files, the list edits, the batch log, the checks that
 * refuse a file before or after it is opened, and the run loop. RunAllAnalyses takes each entry in
 * order, makes it a full path against QDir::current(), asks the TBatchFileRunner to open it and
 * then run it, writes the returned messages to the log and counts the outcome in a TBatchTally.
 * The loop stops after a file whose run returns more than 1. BatchFullPaths repeats the same path
 * expansion without opening anything.
 */
#include "frontend/project/BatchRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>

#include "frontend/project/DataUnit.h"
#include "frontend/project/RunOrchestration.h"
#include "host/RunSteps.h"

namespace pylox {

namespace {

// IPYLOX refused the version arguments (9, 1).
constexpr int kVersionRefusedStatus = 1;

// Writes lines with CR LF ends, then one empty line, replacing the file only
// when everything was written.
bool WriteLinesWithEmptyLast(const QString& path, const QStringList& lines) {
  // QSaveFile writes to a temporary file and replaces `path` only at commit, so a failed open or
  // write leaves any existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  // The extra CR LF is the empty last line, which ReadBatchList drops again: {"a","b"} gives
  // "a\r\nb\r\n\r\n".
  bytes += "\r\n";
  file.write(bytes);
  return file.commit();
}

// A message of several lines on one line (for a log line that quotes it).
QString OneLine(const QString& message) {
  QString text = message;
  // simplified() then collapses runs of spaces and trims the ends, so "a\r\n  b" becomes "a b".
  text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.simplified();
}

QString NotAnalyzed(const QString& why, const QString& detail) {
  // The "\r" puts the detail on its own indented log line when the message goes through
  // AddMessage.
  return QStringLiteral("  * Not analyzed: ") + why + "\r    " + OneLine(detail);
}

// A list entry as a full path against `current`; an empty entry names the
// folder itself.
QString FullPath(const QDir& current, const QString& file) {
  // cleanPath removes "." and "..": with current "/p" and entry "../q/x.px9d" the result is
  // "/q/x.px9d".
  return QDir::cleanPath(file.isEmpty() ? current.absolutePath() : QFileInfo(current, file).absoluteFilePath());
}

void LogClosingLines(TBatchLog& log, const QString& first) {
  log.AddLine(first);
  log.AddLine(BatchDateTimeLine(QDateTime::currentDateTime()));
  log.AddLine(QString());
}

}  // namespace

// ---------------------------------------------------------------------------
// Files

bool WriteBatchList(const QString& path, const QStringList& files) { return WriteLinesWithEmptyLast(path, files); }

bool WriteBatchMessages(const QString& path, const QStringList& lines) { return WriteLinesWithEmptyLast(path, lines); }

QStringList ReadBatchList(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error != nullptr) *error = file.errorString();
    return {};
  }
  const QString text = QString::fromUtf8(file.readAll());
  // An empty file gives an empty list without setting `error`.
  if (text.isEmpty()) return {};
  // Worked through: "a\r\nb\r\n\r\n" splits into "a\r","b\r","\r","" and loses its CRs; the
  // trailing-newline rule and the empty-last rule each drop one piece, leaving "a","b".
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  // The text after the last line end is the last line; a file that ends
  // with a line end therefore gives an empty last piece.
  if (text.endsWith(QLatin1Char('\n'))) lines.removeLast();
  // The empty line that the list writer puts last is not an entry.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// ---------------------------------------------------------------------------
// Editing

bool AddBatchFile(QStringList& files, const QString& file) {
  if (files.contains(file, Qt::CaseSensitive)) return false;
  files << file;
  return true;
}

void ReplaceInBatchList(QStringList& files, const QString& find, const QString& by) {
  if (find.isEmpty()) return;
  // A match is found with case counted, but the replace ignores case: with find "Run", entry
  // "Run/run.px9d" becomes "X/X.px9d" for by "X".
  for (QString& file : files)
    if (file.contains(find, Qt::CaseSensitive)) file.replace(find, by, Qt::CaseInsensitive);
}

// ---------------------------------------------------------------------------
// The log

void TBatchLog::AddMessage(const QString& message) {
  // Only CR starts a new log line; an LF stays inside the line.
  for (const QString& line : message.split(QLatin1Char('\r'))) AddLine(line);
}

QString BatchDateTimeLine(const QDateTime& when) {
  const QLocale locale;
  // A default-built QLocale follows the program's default locale, so the line's format changes
  // with it.
  return locale.toString(when.date(), QLocale::ShortFormat) + ", " + locale.toString(when.time(), QLocale::LongFormat);
}

void LogBatchFileHeader(TBatchLog& log, int i, int n, const QString& fullPath) {
  log.AddLine("File " + QString::number(i) + "/" + QString::number(n) + " : " + fullPath);
}

void CheckBatchFiles(const QStringList& files, TBatchLog& log) {
  const int n = static_cast<int>(files.size());
  log.Progress(0, n);
  LogClosingLines(log, QStringLiteral("* Start Multi-File Check *"));
  for (int i = 1; i <= n; ++i) {
    const QString& file = files[i - 1];
    log.Progress(i, n);
    LogBatchFileHeader(log, i, n, file);
    log.AddLine(QStringLiteral("- Checking File"));
    // isFile() is false for a folder, which is therefore logged as missing.
    log.AddLine(QFileInfo(file).isFile() ? kBatchFileExists : kBatchFileMissing);
    log.AddLine(QString());
  }
  LogClosingLines(log, QStringLiteral("* Multi-File Check Completed *"));
  log.Progress(n, n);
}

// ---------------------------------------------------------------------------
// One file

QString BatchOpenRefusal(const QString& fullPath) {
  const QFileInfo file(fullPath);
  if (!file.isFile()) return kBatchFileMissing;
  // The run file frames each path by line breaks and the engine takes no
  // longer path: such a project would be refused at the run, so it is
  // refused here, with the reason, before anything is read or written.
  if (const std::string problem = runFilePathProblem(fullPath.toStdString()); !problem.empty())
    return NotAnalyzed(QStringLiteral("the project path cannot be given to the engine"),
                       QString::fromStdString(problem));
  // suffix() is the text after the last dot, so "x.tar.px9d" counts as ".px9d". For a name that is
  // only ".px9d" the base name is empty, and the name is refused as another extension.
  const QString extension = "." + file.suffix().toLower();
  if (extension == QLatin1String(".px9d") && !file.completeBaseName().isEmpty()) return {};
  if (extension == QLatin1String(".px8d") || extension == QLatin1String(".pxd")) return kBatchOlderFormat;
  return kBatchExtensionRefused;
}

QString BatchRunRefusal(const TProgramData& data) {
  // Order of checks: a read error is reported first, then the untitled project, then
  // CheckDataMessage.
  if (!data.ReadError().isEmpty()) return NotAnalyzed(QStringLiteral("the project file could not be read"), data.ReadError());
  if (data.FileName == QLatin1String(kNewProjectName)) return kBatchUntitled;
  if (const QString problem = CheckDataMessage(data); !problem.isEmpty())
    return NotAnalyzed(QStringLiteral("the data checks failed"), problem);
  return {};
}

TBatchEngineOutcome BatchEngineOutcome(bool bound, int status) {
  // Without a bound engine there is no result to keep, and the batch stops.
  if (!bound) return {kBatchStop, kBatchInitializeFailed, true};
  if (status == kVersionRefusedStatus) return {kBatchStop, kBatchNotConsistent, true};
  if (status >= kFirstFailureStatus)
    return {kBatchGoOn,
            "  * Computation failed (status " + QString::number(status) +
                "): " + QString::fromStdString(statusMeaning(status)) + "\r    Please check the processor-run notes",
            true};
  // Any other status, 0 among them, counts as completed.
  return {kBatchGoOn, kBatchCompleted, false};
}

// ---------------------------------------------------------------------------
// The run

void LogBatchRunStart(TBatchLog& log) { LogClosingLines(log, QStringLiteral("* Start Multi-File Analysis *")); }

void LogBatchRunEnd(TBatchLog& log) { LogClosingLines(log, QStringLiteral("* Multi-File Analysis Completed *")); }

TBatchTally RunAllAnalyses(const QStringList& files, TBatchFileRunner& runner, TBatchLog& log) {
  const int n = static_cast<int>(files.size());
  TBatchTally tally;
  tally.total = n;
  log.Progress(0, n);
  LogBatchRunStart(log);
  // `i` outlives the loop so that, after a break, it still holds the number of the file that
  // stopped the run.
  int i = 1;
  for (; i <= n; ++i) {
    const QString fullPath = FullPath(QDir::current(), files[i - 1]);
    log.Progress(i, n);
    LogBatchFileHeader(log, i, n, fullPath);
    log.AddLine(QStringLiteral("- Reading File"));
    QString msg;
    if (runner.OpenFileBatch(fullPath, msg)) {
      log.AddLine(QStringLiteral("- Analyzing File"));
      const int result = runner.RunFileBatch(msg);
      log.AddMessage(msg);
      // Success is judged by the message text: only a message ending in kBatchCompleted counts as
      // analysed.
      ++(msg.endsWith(QLatin1String(kBatchCompleted)) ? tally.analysed : tally.failed);
      // The stop comes after this file's messages are logged, so its closing empty line is not
      // written.
      if (result > 1) break;
    } else {
      log.AddMessage(msg);
      // A refusal is counted as missing only when its message is exactly kBatchFileMissing.
      ++(msg == QLatin1String(kBatchFileMissing) ? tally.missing : tally.skipped);
    }
    log.AddLine(QString());
  }
  // A stop at file 2 of 5 leaves 3 files unreached. A full loop ends with i = n + 1, so n - i is
  // -1, which max turns into 0.
  tally.skipped += std::max(0, n - i);  // after a stop
  LogBatchRunEnd(log);
  log.Progress(n, n);
  return tally;
}

QString BatchCompletionMessage(const TBatchTally& t) {
  // The head says completed only when every file was analysed, so a single failed, missing or
  // skipped file changes it.
  const QString head = t.analysed == t.total ? QStringLiteral("Computations Completed")
                                             : QStringLiteral("Computations ended: not every file was analysed");
  return head +
         QStringLiteral("\r%1 of %2 files analysed; %3 failed, %4 missing, %5 skipped")
             .arg(t.analysed)
             .arg(t.total)
             .arg(t.failed)
             .arg(t.missing)
             .arg(t.skipped) +
         QStringLiteral("\rPlease check the output file and/or processor notes files");
}

QStringList BatchFullPaths(const QStringList& files, const QString& startDirectory) {
  QStringList paths;
  QDir current(startDirectory);
  for (const QString& file : files) {
    const QString path = FullPath(current, file);
    paths << path;
    // The folder moves only after an entry that BatchOpenRefusal accepts; later relative entries
    // resolve against that folder.
    if (BatchOpenRefusal(path).isEmpty()) current = QFileInfo(path).absoluteDir();
  }
  return paths;
}

}  // namespace pylox
