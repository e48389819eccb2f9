// The Run command: the current project is saved, checked, run through the
// engine with the run steps that the headless runner shares (host/RunSteps.h),
// the user is told how it went, the plot data is read and the scratch files
// are removed.
//
// The window that starts a run implements TRunWindow; the steps and the
// messages are here. Nothing here shows a window: messages go through
// TRunWindow::Tell.
#pragma once

#include <QString>
#include <QStringList>

namespace pylox {

class TProgramData;

// The checks of a project before a run, in order: layer thickness, profile
// depth, rock discontinuities, layers without any strength input, multiple
// lengths. Empty when the project passes, otherwise the message of the first
// failing check.
QString CheckDataMessage(const TProgramData& data);

// The question before an LRFD run with resistance factors of 1 or more (a
// line per layer: which factor, its value); empty when every factor in use
// is below 1 or the project is ASD.
QString LrfdFactorWarning(const TProgramData& data);
// The question before a run whose series of lengths or design-chart
// diameters is longer than the method takes: what is analysed and what is
// dropped; empty when the whole series is analysed.
QString SeriesLimitWarning(const TProgramData& data);

enum class TRunMessageKind { Plain, Information, Warning };

// Results of the last run or open, and the run's own state (the main
// window's fields of the same names).
struct TRunState {
  bool filesaved = false;       // cleared when the user cancels Save As
  bool ShowOutput = false;      // results of the last run or open are available
  bool showtzcurves = false;    // t-z and Q-w curves were read
  bool showloadcurves = false;  // load-distribution curves were read
  QString CurDir;               // the folder the file dialogs offer
};

// What the run needs from the window that starts it.
class TRunWindow {
 public:
  virtual ~TRunWindow() = default;
  virtual TProgramData& Project() = 0;
  // The File Save command. Raises when the project file cannot be written
  // (the run stops with the reason); clears TRunState::filesaved when the
  // user cancels Save As or the question before replacing a file that was
  // not read completely.
  virtual void SaveForRun() = 0;
  virtual void Tell(TRunMessageKind kind, const QString& text) = 0;
  // A question with Yes and No: true for Yes (the run goes on).
  virtual bool Confirm(const QString& text) {
    (void)text;
    return true;
  }
  virtual void SetWaitCursor(bool on) = 0;
  // Reads the plot data file into the graphs; true when results were read.
  // Sets showtzcurves and showloadcurves itself.
  virtual bool ReadPlotData(const QString& plotFile, bool reportErrors) = 0;
  virtual void CheckSpeedButtons() = 0;
  virtual void HideAll() = 0;
};

// The Run command (CompRunClick). `libraryPath` is the engine library's
// full path (EngineLibraryPath() in the program).
void RunAnalysis(TRunWindow& window, TRunState& state, const QString& libraryPath);

// The engine run of one file of a batch: Run's binding of the library, the
// call and the clean-up, without messages (those of the library loader
// aside), wait cursor or plot data. `bound` is false when the library or its
// entry point could not be had, `reinitialize` when a library object was
// still there.
struct TBatchEngineCall {
  bool bound = false;
  bool reinitialize = false;
  int status = 0;
};
TBatchEngineCall RunEngineForBatch(TRunWindow& window, const QString& projectPath, const QString& libraryPath);

// The engine library in the program's own folder.
QString EngineLibraryPath();

// Engine statuses from this one on are failures of the run itself (run
// file, project file, result files); the run notes say what failed.
constexpr int kFirstFailureStatus = 10;
// Lines of the run notes shown for a failed run when none is marked.
constexpr int kFailureNoteLines = 5;

// The messages of a run, for tests and for the batch run. `notes`, the
// run-notes lines that explain a failure, go between the two lines.
QString CompletionMessage(int status, const QStringList& notes = {});
// The lines of a run-notes file that explain a failed run: the ones the
// engine marks with "***", or else its last kFailureNoteLines lines.
QStringList FailureNotes(const QString& notesFile);
// The warnings of a run that went through: the run-notes lines the engine
// starts with kWarningNoteMark (tables that stop above their length, inputs
// that take resistance away, a bell in cohesionless soil, a top stress above
// the concrete strength). At most kFailureNoteLines of them, then a line that
// counts the rest.
QStringList WarningNotes(const QString& notesFile);
inline const char* const kSaveFailedMessage = "An error occured during saving";
inline const char* const kReinitializeMessage = "Attempt to reinitialize DLL";
inline const char* const kInitializeFailedMessage = "Attempt to initialize DLL failed";

}  // namespace pylox
