// The batch run without its window: the list file (".pyb"), the messages
// file (".pym"), the list edits (add, replace), the log of Check Files and of
// Run All Analyses, and the per-file messages of opening and running.
//
// The windowed program's batch dialog and the headless runner's parallel
// batch write the same log: a log line that holds "\r" is shown as several
// lines, like every message of the program.
//
//   QStringList files = ReadBatchList("study.pyb");
//   TBatchLogLines log;
//   RunAllAnalyses(files, opener, log);     // opener: TBatchFileRunner
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace pylox {

class TProgramData;

inline const char* const kBatchListExtension = ".pyb";
inline const char* const kBatchMessagesExtension = ".pym";

// ---- Messages of the batch (the log's own lines) ----
inline const char* const kBatchFileMissing = "  * Input file does not exist. Please check";
inline const char* const kBatchFileExists = "  Input file Exists ";
inline const char* const kBatchExtensionRefused =
    "  * File extension is not compatible with current version of the program. Please check";
inline const char* const kBatchOlderFormat =
    "  * Older project file format: open it in the program and save it as .px9d first";
inline const char* const kBatchConverted =
    "  Older project file format: converted in memory for this run; the file itself is not changed";
inline const char* const kBatchReinitialize = "  * Attempt to reinitialize DLL. Please check.";
inline const char* const kBatchInitializeFailed = "  * Attempt to initialize DLL failed. Please check.";
inline const char* const kBatchNotConsistent = "  * Executable files are not consistent. Please check.";
inline const char* const kBatchCompleted = "  * Computation completed.\r    Please check your results";
inline const char* const kBatchUntitled = "  * Not analyzed: the project has no file name of its own";

// RunFileBatch's results: the batch goes on, or stops after this file.
constexpr int kBatchGoOn = 0;
constexpr int kBatchStop = 2;

// ---- List file ----
// One path per line, CR LF line ends, then one empty line. False when the
// file cannot be written (an existing file is then left as it was).
bool WriteBatchList(const QString& path, const QStringList& files);
// Every line is an entry (empty lines in between as empty entries) except a
// last line that is empty: the one WriteBatchList ends with. A last path
// without a line end is kept. Line ends may be CR LF or LF. `error` is set
// (and the list empty) when the file cannot be read.
QStringList ReadBatchList(const QString& path, QString* error = nullptr);
// Lines of text, each ending with CR LF, then one empty line ("Save Run
// Messages"). False when the file cannot be written.
bool WriteBatchMessages(const QString& path, const QStringList& lines);

// ---- Editing the list ----
// Appends `file` unless an entry with exactly the same text (letter case
// counts) is listed; true when appended.
bool AddBatchFile(QStringList& files, const QString& file);
// Every entry holding `find` (letter case counts) has every occurrence of
// `find`, in any letter case, replaced by `by`. An empty `find` changes nothing.
void ReplaceInBatchList(QStringList& files, const QString& find, const QString& by);

// ---- The log ----
// Where the batch writes its lines and shows its progress.
class TBatchLog {
 public:
  virtual ~TBatchLog() = default;
  virtual void AddLine(const QString& line) = 0;
  // `done` of `total` files; called with 0 at the start.
  virtual void Progress(int done, int total) { (void)done, (void)total; }
  // A message of the program: "\r" starts a new log line.
  void AddMessage(const QString& message);
};

// A log kept as lines (tests, the headless runner).
class TBatchLogLines : public TBatchLog {
 public:
  QStringList lines;
  void AddLine(const QString& line) override { lines << line; }
};

// The date and time line: the locale's short date and long time, joined by ", ".
QString BatchDateTimeLine(const QDateTime& when);

// The log of one file of a run: "File i/n : path" and "- Reading File".
void LogBatchFileHeader(TBatchLog& log, int i, int n, const QString& fullPath);

// Check Files: whether every entry exists, logged with its start and
// completion lines.
void CheckBatchFiles(const QStringList& files, TBatchLog& log);

// ---- Opening and running one file ----
// What a listed file needs before it can be opened: empty for an existing
// ".px9d" file (any letter case), otherwise the log message: missing (a
// folder counts as missing), a path the engine's run file cannot hold (a
// control character, too long), older format (".px8d", ".pxd"), or another
// extension.
QString BatchOpenRefusal(const QString& fullPath);
// Why an opened project is not run: unread (the reader stopped), untitled,
// or refused by the data checks; empty when it may run. The checks' own
// message follows the log's lead line.
QString BatchRunRefusal(const TProgramData& data);
// The log message and result of a file whose engine call was made (bound
// true) or whose engine could not be bound: status 1 stops the batch, a
// failed run (status 10 and above) says so and names the status.
struct TBatchEngineOutcome {
  int result = kBatchGoOn;
  QString message;
  bool failed = false;  // the file produced no trustworthy results
};
TBatchEngineOutcome BatchEngineOutcome(bool bound, int status);

// The main window's part of a run: OpenFileBatch and RunFileBatch.
class TBatchFileRunner {
 public:
  virtual ~TBatchFileRunner() = default;
  virtual bool OpenFileBatch(const QString& fname, QString& msg) = 0;
  virtual int RunFileBatch(QString& msg) = 0;
};

// Run All Analyses, after the user's confirmation and with the messages file
// set up by the caller: every entry, in order, expanded to a full path
// against the current directory (which opening a file moves to its folder),
// opened and run, with the log lines of each; stops after a file whose run
// returns more than 1. Starts and ends with the start and completion lines.
// Returns how the files went.
struct TBatchTally {
  int total = 0;
  int analysed = 0;  // the engine ran and its results stand
  int failed = 0;    // read, refused by the checks, or the engine's run failed
  int missing = 0;   // no such file
  int skipped = 0;   // not a file the batch takes, or not reached after a stop
};
TBatchTally RunAllAnalyses(const QStringList& files, TBatchFileRunner& runner, TBatchLog& log);
// The closing box of a run: "Computations Completed" only when every file
// was analysed, then the counts.
QString BatchCompletionMessage(const TBatchTally& tally);

// The full paths that RunAllAnalyses gives the entries when it starts in
// `startDirectory`: a relative entry is taken from the folder of the last
// entry before it that could be opened.
QStringList BatchFullPaths(const QStringList& files, const QString& startDirectory);

// The start and completion lines of a run, each followed by the date line
// and an empty line.
void LogBatchRunStart(TBatchLog& log);
void LogBatchRunEnd(TBatchLog& log);

}  // namespace pylox
