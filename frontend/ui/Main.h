// TMainForm, the program's one top-level window. It owns the
// project (the tables for the whole run of the program, the scalar model
// replaced on New and Open), the user settings, the recent files and the
// result state of the last run, and carries out the file commands, the Run
// command and the opening of every child window inside its QMdiArea.
//
// The window is split over several files: Main.cpp (project, caption, file
// commands, closing, settings), MainCommands.cpp (menus, toolbar and their
// enabling), MainRun.cpp (the Run command's window side and text viewing),
// MainBatch.cpp (opening and running a file of the batch run).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "frontend/project/RunOrchestration.h"
#include "frontend/ui/MainCommands.h"
#include "frontend/ui/Settings.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace pylox {

class TAboutBox;
class TProgramData;
class TProjectTables;
class TStartPanel;
class TTextWindow;

// A child window that edits the project: before a command reads the project,
// the active one writes its values back.
class TInputWindow {
 public:
  virtual ~TInputWindow() = default;
  // False when the window refused (a field that does not validate, said to
  // the user): the project does not hold what the window shows.
  virtual bool CommitToProject() = 0;
  // The project was replaced or its unit system switched: an open window
  // shows the project's values again.
  virtual void ReloadFromProject() {}
};

class TMainForm : public QMainWindow, private TRunWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Start-up: reads the settings (placing the window), then opens the file
  // named by the first argument (".px9d" appended to a name without a dot)
  // when it exists, or says that it does not and makes a new project; shows
  // the window.
  void Start(const QStringList& arguments);

  // ---- The project ----
  TProgramData& Data() const { return *fData; }
  TProjectTables& Tables() const { return *fTables; }
  bool DataChanged() const;
  void SetDataChanged(bool value);
  // The caption's project name: the file name without folder, without
  // ".px9d", first letter upper case.
  QString ProjectDisplayName() const;

  // ---- Commands ----
  void FileNewClick();
  // Replaces the project with a new one without asking.
  void OpenNewFile();
  void FileOpenClick();
  void FileSaveClick();    // reports a failed write
  void FileSaveAsClick();  // reports a failed write
  void CompRunClick();
  void ViewTextFile(const QString& file);
  bool ConfirmAction();
  void OpenFileName(const QString& file, int filter);
  // Opens by extension (".px9d", ".px8d", ".pxd"); false when the extension
  // is none of them (nothing is opened).
  bool OpenByExtension(const QString& file);
  // 0-based; a file that is gone is reported and taken off the list.
  void OpenRecentFile(int index);
  // Asks to save, then opens an example as a copy not saved yet: Save and
  // Run ask where to save it, so the installed examples are never written.
  void OpenExampleCopy(const QString& file);
  // Dropped files: asks to save, then opens the first one by extension.
  void FilesDropped(const QStringList& files);
  void SetDesignMethod(int NLRFD);
  // Converts the layers (asking first when entered values would be reset;
  // on No nothing changes) and opens the properties window of the type.
  void SetShaftType(int CFAPile);
  void SetDesignControl(int METHOD);
  void SetUnitSystem(int units);

  // ---- Batch run (MainBatch.cpp) ----
  // Reads an existing ".px9d" file, or an older-format one (".px8d",
  // ".pxd") by its own reader, into the batch's own project (the open
  // project is not touched); otherwise false with the log message in `msg`.
  bool OpenFileBatch(const QString& fname, QString& msg);
  // Runs the file last opened for the batch as it is on disk (it is not
  // saved; an older format runs from a converted scratch copy whose results
  // are placed beside the file); kBatchGoOn or kBatchStop, with the log
  // message in `msg`.
  int RunFileBatch(QString& msg);

  // ---- Window management ----
  void HideAll() override;
  // The active input window writes its values into the project; false when
  // it refused.
  bool CommitActiveChild();
  void CheckSpeedButtons() override;
  QMdiArea* MdiArea() const { return fMdiArea; }
  // Adds a child window to the document area, placed by the cascade rule
  // (WindowPlacement.h) fully inside the visible area.
  QMdiSubWindow* AddChildWindow(QWidget* widget);
  // Window > Cascade and Tile: every window inside the area at a usable size.
  void CascadeChildren();
  void TileChildren();
  TStartPanel* StartPanel() const { return fStartPanel; }
  // The status bar's description of the project: units, design method and
  // shaft type.
  QString ProjectStatusText() const;
  const TMainActions& Actions() const { return fActions; }
  // The program's own text window showing `file`, or nullptr.
  TTextWindow* TextWindowOf(const QString& file) const;

  // Child windows register how they are made (ChildWindows.cpp). A kind with a
  // factory has its commands enabled; OpenChild shows it (at most once per
  // kind and index; a QDialog is shown modally, a widget made as a window of
  // its own with the main window as parent is shown as a separate window
  // without blocking).
  using TChildFactory = std::function<QWidget*(int index)>;
  void SetChildFactory(TChildKind kind, TChildFactory factory);
  bool ChildAvailable(TChildKind kind) const;
  void OpenChild(TChildKind kind, int index = 0);
  bool ChildExists(TChildKind kind, int index = 0) const;
  void CloseChild(TChildKind kind, int index = 0);
  // The window of an open child (inside its frame), or nullptr.
  QWidget* ChildWidget(TChildKind kind, int index = 0) const;

  // The plot data reader (results of a run or of an opened project): returns
  // true when results were read, and sets showtzcurves, showloadcurves and
  // the count of additional t-z curves. Unset: results are never shown.
  struct TPlotReadResult {
    bool ok = false;
    bool showtzcurves = false;
    bool showloadcurves = false;
    int extraTzCurves = 0;
  };
  std::function<TPlotReadResult(const QString& plotFile, bool reportErrors)> PlotDataReader;
  // The graph settings file (".px9g") of the shown results: written when the
  // project is saved (raising on a failed write), read after the plot data
  // of an opened project. Unset: no settings file.
  std::function<void(const QString& settingsFile)> GraphSettingsWriter;
  std::function<void(const QString& settingsFile)> GraphSettingsReader;
  // Another project replaces the current one: the graphs forget the old
  // project's curves and display settings.
  std::function<void()> GraphSettingsReset;

  // ---- Settings and state ----
  void ReadRegister();
  void UpdateRegister();
  TMainSettings& Settings() { return fSettings; }
  TRunState& RunState() { return fRun; }
  // The engine library used by Run (the program's folder unless changed).
  QString EngineLibrary;
  // The folder of the example projects offered by the start panel.
  QString ExamplesFolder;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend void BuildMainCommands(QMainWindow&, TMainActions&);

  // Main.cpp
  void ConnectCommands();
  void ReplaceProject(std::unique_ptr<TProgramData> data);
  bool ConfirmLayerConversion(bool cfa);
  void SetCaption();
  void ShowProjectStatus();
  // The start panel shows exactly while no child window is open.
  void UpdateStartPanel();
  void BuildStartPanel();
  void ShowLrfdColumns();
  void ClearResults();
  // Open input windows show the project again (replaced, or units switched).
  void ReloadInputWindows();
  void UpdatePrevFile(const QString& file);
  // Writes the project; raises on a failed write (DataChanged stays true).
  void SaveProject();
  // Save and Save As without reporting a failed write.
  void DoSave();
  void DoSaveAs();
  void ReportSaveError(const std::exception& e);
  bool IsUntitled() const;
  // The file the caption names: the project's, or the copied example's.
  QString CaptionFile() const;
  void ReportMissingFile(const QString& file);
  // Reads the file into a new project, replacing the current one; false
  // (after saying why, the current project kept) when the file is not one.
  bool ReadProjectFile(const QString& path, int filter);
  // Where Save As starts: the project's folder, or the user's documents for
  // a project not saved yet.
  QString SaveAsFolder() const;
  bool ResultsShown() const;
  QString ResultFile(const char* extension) const;

  // MainCommands.cpp
  void FileMenuShow();
  void DataMenuShow();
  void ComputationMenuShow();
  void GraphicsMenuShow();
  void WindowMenuShow();
  void HelpMenuShow();
  void ArrangeIcons();
  void OpenManual(const QString& name);
  QString ProgramFile(const QString& name) const;

  // TRunWindow (MainRun.cpp)
  TProgramData& Project() override { return *fData; }
  void SaveForRun() override;
  void Tell(TRunMessageKind kind, const QString& text) override;
  bool Confirm(const QString& text) override;
  void SetWaitCursor(bool on) override;
  bool ReadPlotData(const QString& plotFile, bool reportErrors) override;

  std::unique_ptr<TProjectTables> fTables;
  std::unique_ptr<TProgramData> fData;
  TMainSettings fSettings;
  TRunState fRun;
  int fExtraTzCurves = 0;
  // The file name Save As proposes for a project not saved yet that was
  // opened as a copy of an example; empty otherwise.
  QString fCopyName;
  // The batch run's own tables and the project of the file it runs.
  std::unique_ptr<TProjectTables> fBatchTables;
  std::unique_ptr<TProgramData> fBatchData;
  // The older-format file fBatchData was converted from; empty otherwise.
  QString fBatchSource;
  QMdiArea* fMdiArea = nullptr;
  TStartPanel* fStartPanel = nullptr;
  QLabel* fProjectStatus = nullptr;
  TMainActions fActions;
  TAboutBox* fAbout = nullptr;
  std::map<TChildKind, TChildFactory> fFactories;
  // The frame of each open child: its QMdiSubWindow, or the separate window.
  std::map<std::pair<TChildKind, int>, QPointer<QWidget>> fChildren;
};

// The message of an exception: the program's own text, or what() of another.
QString ExceptionText(const std::exception& e);
// The caption's project name of a project file path.
QString ProjectDisplayName(const QString& fileName);
// The window caption: "PYLOX 2023.9.01 - " + display name.
QString MainCaption(const QString& fileName);
// The question before a change of shaft type that would reset entered
// layer values (`lost`: one line per layer, TProgramData::ShaftTypeChangeLosses).
QString ShaftTypeChangeQuestion(bool cfa, const QStringList& lost);
// The question before the first save over a file that was not read
// completely (Yes replace, No Save As, Cancel nothing).
QString IncompleteSaveQuestion(const QString& fileName, const QString& readError);
// The refusal of a file whose first lines are not a project's.
QString NotAProjectMessage(const QString& fileName, const QString& readError);
// The name of a file given at start-up: ".px9d" appended when the file name
// has no dot.
QString StartupFileName(const QString& argument);

}  // namespace pylox
