/*
 * Carries out the main window's project handling: building the window, the file commands, saving,
 * the Data-menu switches, the child windows and the stored settings. Open, New, recent files,
 * examples and dropped files go through ConfirmAction, then ReadProjectFile or ReplaceProject,
 * which swaps fData and refreshes the caption, the LRFD columns and the open input windows. Every
 * save goes through CommitActiveChild, then DoSave or DoSaveAs, then SaveProject. Child windows
 * are made by factories registered per kind and tracked in fChildren by kind and index, so each
 * one is open at most once. Settings are read in Start and written on close and whenever the
 * recent list changes.
 */
#include "frontend/ui/Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUrl>

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/tableview/TableFormController.h"
#include "frontend/ui/About.h"
#include "frontend/ui/ChildWindows.h"
#include "frontend/ui/Prompts.h"
#include "frontend/ui/StartPanel.h"
#include "frontend/ui/WindowPlacement.h"

namespace pylox {

namespace {

// The project extension. It is appended to bare start-up names, trimmed from captions and required
// by DoSave; ProjectDisplayName and DoSave compare it case-insensitively.
const QString kProjectExtension = QStringLiteral(".px9d");

// Built once, on the first call. Save As offers only the first entry; the Open dialog offers all
// of them.
const QStringList& OpenFilters() {
  static const QStringList filters = {QStringLiteral("PYLOX 2023(*.px9d)"), QStringLiteral("PYLOX 2017(*.px8d)"),
                                      QStringLiteral("PYLOX 2012(*.pxd)"), QStringLiteral("PYLOX 6.0(*.pxd)"),
                                      QStringLiteral("All Files(*.*)")};
  return filters;
}

// Help text under the layer table; the LRFD lines only under LRFD.
QString LayerTableComments(int NLRFD) {
  // "\r" separates the lines of this help text, as in the other messages of this file.
  QString text = QStringLiteral("Max. Side Friction and Max. End Bearing:\r") +
                 QString::fromUtf8("\u00b7 If entries are left as zero, the program assumes no limits in side "
                                   "friction and end bearing computed by the program.");
  // The LRFD lines are added only when the design method is kLrfd; under ASD the text ends after
  // the friction note.
  if (NLRFD == kLrfd)
    text += QStringLiteral("\rLRFD Resistance Factors\r") +
            QString::fromUtf8("\u00b7 Options for entering LRFD resistance factors for side friction and for for "
                              "tip resistance in each layer.");
  return text;
}

}  // namespace

// Example: "/p/myproj.PX9D" gives "myproj.PX9D", the case-insensitive chop removes 5 characters to
// give "myproj", and the first letter is raised to give "Myproj".
QString ProjectDisplayName(const QString& fileName) {
  QString name = QFileInfo(fileName).fileName();
  if (name.endsWith(kProjectExtension, Qt::CaseInsensitive)) name.chop(kProjectExtension.size());
  // Only an ASCII lower-case first letter is raised, and only when the name has more than one
  // character, so "a" stays "a".
  if (name.size() > 1 && name[0] >= QLatin1Char('a') && name[0] <= QLatin1Char('z')) name[0] = name[0].toUpper();
  return name;
}

QString MainCaption(const QString& fileName) {
  return QStringLiteral("PYLOX ") + QLatin1String(kProgramVersion) + " - " + ProjectDisplayName(fileName);
}

// The lost values are joined one per line between the explanation and the question.
QString ShaftTypeChangeQuestion(bool cfa, const QStringList& lost) {
  return QStringLiteral("Changing to ") + (cfa ? "a CFA pile" : "a drilled shaft") +
         " converts the kind of every soil layer. The values carried by both kinds are kept; these values "
         "have no place in the new type and will be reset to their defaults:\r" +
         lost.join(QLatin1Char('\r')) + "\rDo you want to convert the layers?";
}

QString IncompleteSaveQuestion(const QString& fileName, const QString& readError) {
  return QStringLiteral("The project was not read completely from\r") + fileName + "\r(" + readError +
         ")\rSaving replaces that file with what was read; the original is kept as " +
         QFileInfo(fileName).fileName() + ".bak.\rYes replaces the file, No saves the project under another name, "
         "Cancel saves nothing.";
}

QString NotAProjectMessage(const QString& fileName, const QString& readError) {
  return fileName +
         QStringLiteral(
             "\ris not a PYLOX project: its first lines are not a title, a unit system and "
             "the switches of a project (") +
         readError + QStringLiteral(").\rThe file was not opened; the open project is kept.");
}

// Only the file-name part is searched for a dot. "dir.v2/proj" becomes "dir.v2/proj.px9d", while
// "proj.txt" is kept as given.
QString StartupFileName(const QString& argument) {
  return QFileInfo(argument).fileName().contains(QLatin1Char('.')) ? argument : argument + kProjectExtension;
}

// The tables come first because ReplaceProject reads them (ShowLrfdColumns uses the layer table).
// The project made here uses English units; Start replaces it with one in the saved default units
// when no file is opened.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  InstallTableWindows();
  setAcceptDrops(true);
  fTables = std::make_unique<TProjectTables>();
  // Both callbacks capture this; the destructor clears them so the tables never call into a
  // destroyed window.
  fTables->OnHideAll = [this] { HideAll(); };
  fTables->OnUnitSystemChanged = [this](TProgramData& data) {
    // A unit change in any other project built on these tables leaves the open windows alone.
    if (&data == fData.get()) ReloadInputWindows();
  };
  fMdiArea = new QMdiArea(this);
  fMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  fMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(fMdiArea);
  // The first call creates the status bar; the project label is then added at its right end.
  statusBar();  // shows the hints of the menus and buttons
  fProjectStatus = new QLabel(this);
  statusBar()->addPermanentWidget(fProjectStatus);
  BuildMainCommands(*this, fActions);
  ConnectCommands();
  BuildStartPanel();
  fAbout = new TAboutBox(this);
  connect(fActions.About, &QAction::triggered, fAbout, &TAboutBox::ShowModal);
  EngineLibrary = EngineLibraryPath();
  fSettings.CurDir = QCoreApplication::applicationDirPath();
  ReplaceProject(TProgramData::Create(*fTables, kEnglishUnits));
  RegisterChildWindows(*this);
  CheckSpeedButtons();
  UpdateStartPanel();
}

void TMainForm::BuildStartPanel() {
  // The panel sits on the area's viewport. The event filter keeps it sized to the viewport, and
  // each activation of a sub-window re-decides whether it shows.
  ExamplesFolder = DefaultExamplesFolder();
  fStartPanel = new TStartPanel(fMdiArea->viewport());
  connect(fStartPanel, &TStartPanel::NewProject, this, &TMainForm::FileNewClick);
  connect(fStartPanel, &TStartPanel::OpenProject, this, &TMainForm::FileOpenClick);
  connect(fStartPanel, &TStartPanel::OpenRecent, this, &TMainForm::OpenRecentFile);
  connect(fStartPanel, &TStartPanel::OpenExample, this, &TMainForm::OpenExampleCopy);
  fMdiArea->viewport()->installEventFilter(this);
  connect(fMdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::UpdateStartPanel);
}

// The panel is visible only while every sub-window is hidden, or none exists. The recent and
// example lists are rebuilt only when the panel is about to show.
void TMainForm::UpdateStartPanel() {
  if (fStartPanel == nullptr) return;
  bool empty = true;
  for (QMdiSubWindow* sub : fMdiArea->subWindowList())
    if (!sub->isHidden()) empty = false;
  if (empty) {
    QStringList recent;
    // Empty slots of the recent list are skipped, so the panel gets only real file names.
    for (const QString& file : fSettings.PrevFile)
      if (!file.isEmpty()) recent << file;
    fStartPanel->SetRecentFiles(recent);
    fStartPanel->SetExamples(ExampleProjects(ExamplesFolder));
    fStartPanel->PlaceIn(fMdiArea->viewport()->rect());
  }
  fStartPanel->setVisible(empty);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of the viewport re-place the panel; every event is still passed on, so none is
  // swallowed.
  if (fMdiArea != nullptr && fStartPanel != nullptr && watched == fMdiArea->viewport() &&
      event->type() == QEvent::Resize)
    fStartPanel->PlaceIn(fMdiArea->viewport()->rect());
  return QMainWindow::eventFilter(watched, event);
}

TMainForm::~TMainForm() {
  // Child windows go before the project they show: input windows commit as
  // they close, and closed windows are deleted now, not after the project.
  HideAll();
  // Without this, deleting the area emits subWindowActivated into a window that is already being
  // destroyed.
  disconnect(fMdiArea, nullptr, this, nullptr);
  // The panel is a child of the viewport and is deleted with the area; the pointer is cleared
  // first so UpdateStartPanel returns early.
  fStartPanel = nullptr;  // goes with the area
  delete fMdiArea;
  // The destroyed handler of each sub-window (AddChildWindow) checks this pointer before queuing a
  // panel update.
  fMdiArea = nullptr;
  fTables->OnHideAll = nullptr;
  fTables->OnUnitSystemChanged = nullptr;
}

// The settings are read before anything else: they give the placement, the window state and the
// default units used when no file is opened.
void TMainForm::Start(const QStringList& arguments) {
  ReadRegister();
  switch (fSettings.DefWindowsState) {
    case wsMinimized: showMinimized(); break;
    case wsMaximized: showMaximized(); break;
    default: show(); break;
  }
  bool opened = false;
  // opened becomes true once a file with a known extension has been handed to OpenFileName; a
  // missing file is reported and a new project is made.
  if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
    const QFileInfo file(StartupFileName(arguments.first()));
    if (file.isFile())
      opened = OpenByExtension(file.absoluteFilePath());
    else
      ReportMissingFile(file.filePath());
  }
  if (!opened) ReplaceProject(TProgramData::Create(*fTables, fSettings.DefSIUnits));
  CheckSpeedButtons();
}

// ---------------------------------------------------------------------------
// The project

bool TMainForm::DataChanged() const { return fData->DataChanged(); }

void TMainForm::SetDataChanged(bool value) { fData->SetDataChanged(value); }

QString TMainForm::ProjectDisplayName() const { return pylox::ProjectDisplayName(CaptionFile()); }

// The example's copy name is used only while the project has no file of its own.
QString TMainForm::CaptionFile() const { return IsUntitled() && !fCopyName.isEmpty() ? fCopyName : fData->FileName; }

// A project is untitled while its file name equals kNewProjectName, the name set for new projects
// and example copies.
bool TMainForm::IsUntitled() const { return fData->FileName == QLatin1String(kNewProjectName); }

// The result file beside the project, e.g. "C:/p/a.b.px9d" with ".px9p" gives "C:/p/a.b.px9p",
// because completeBaseName drops only the last suffix. An untitled project gives an empty name,
// which QFileInfo::exists reports as missing.
QString TMainForm::ResultFile(const char* extension) const {
  if (IsUntitled()) return {};
  const QFileInfo project(fData->FileName);
  return project.dir().filePath(project.completeBaseName() + QLatin1String(extension));
}

// The project is swapped before the caption, the columns and the windows are refreshed, because
// all of them read fData. The result flags are left to the callers' ClearResults.
void TMainForm::ReplaceProject(std::unique_ptr<TProgramData> data) {
  fData = std::move(data);
  fCopyName.clear();
  if (GraphSettingsReset) GraphSettingsReset();
  SetCaption();
  ShowLrfdColumns();
  // A window that refused to close keeps no value of the old project.
  ReloadInputWindows();
}

// Both suffixes can appear together; the status label is refreshed with the caption.
void TMainForm::SetCaption() {
  QString caption = MainCaption(CaptionFile());
  if (IsUntitled() && !fCopyName.isEmpty()) caption += QStringLiteral(" (copy of an example, not saved)");
  if (fData->ReadIncompletely()) caption += QStringLiteral(" (not read completely)");
  setWindowTitle(caption);
  ShowProjectStatus();
}

QString TMainForm::ProjectStatusText() const {
  const TProgramData& d = *fData;
  return QStringLiteral("%1  |  %2  |  %3")
      .arg(d.fUnits == kSIUnits ? QStringLiteral("SI units (kN, m)") : QStringLiteral("English units (lbs, ft, in)"),
           d.NLRFD == kLrfd ? QStringLiteral("LRFD") : QStringLiteral("ASD"),
           d.CFAPile == 1 ? QStringLiteral("CFA pile") : QStringLiteral("Drilled shaft"));
}

void TMainForm::ShowProjectStatus() {
  if (fProjectStatus != nullptr && fData != nullptr) fProjectStatus->setText(ProjectStatusText());
}

// The two LRFD columns and the LRFD help lines follow the design method; the table is redrawn only
// when its window is visible.
void TMainForm::ShowLrfdColumns() {
  TGridTable* D = fTables->D;
  const bool lrfd = fData->NLRFD == kLrfd;
  D->GetColumn(lcLrfdSide)->SetVisible(lrfd);
  D->GetColumn(lcLrfdBase)->SetVisible(lrfd);
  D->SetComments(LayerTableComments(fData->NLRFD));
  if (D->FormVisible()) D->Update();
}

// With ShowOutput false, ResultsShown is false, so CheckSpeedButtons disables the output and graph
// buttons.
void TMainForm::ClearResults() {
  fRun.ShowOutput = false;
  fRun.showtzcurves = false;
  fRun.showloadcurves = false;
  fExtraTzCurves = 0;
}

// ---------------------------------------------------------------------------
// File commands

bool TMainForm::ConfirmAction() {
  // An unchanged project goes on without a question.
  if (!DataChanged()) return true;
  switch (Prompts().Message(TMsgKind::Confirmation, QStringLiteral("Do you want to save any changes?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::No: return true;
    case QMessageBox::Yes:
      FileSaveClick();
      // Go on only when the project really is on disk: a cancelled Save As
      // or a failed write keeps the project (and the question) here.
      return !IsUntitled() && !DataChanged();
    // Cancel, or closing the question box, stops the command.
    default: return false;
  }
}

void TMainForm::FileNewClick() {
  if (ConfirmAction()) OpenNewFile();
}

void TMainForm::OpenNewFile() {
  // The windows close, and input windows commit, while the old project still exists.
  HideAll();
  ReplaceProject(TProgramData::Create(*fTables, fSettings.DefSIUnits));
  ClearResults();
  CheckSpeedButtons();
  CloseChild(TChildKind::View3D);
}

void TMainForm::FileOpenClick() {
  if (!ConfirmAction()) return;
  // An empty file name means the dialog was cancelled; the filter index chosen there picks the
  // reader.
  const TOpenFileAnswer answer = Prompts().OpenFile({QStringLiteral("Open"), fSettings.CurDir, OpenFilters()});
  if (!answer.file.isEmpty()) OpenFileName(answer.file, answer.filterIndex);
}

bool TMainForm::ReadProjectFile(const QString& path, int filter) {
  // A file that does not even start as a project (a text file renamed, a
  // file of another program) is refused before anything of the open project
  // is replaced, and stays off the recent list.
  if (const QString notAProject = TProgramData::ProjectHeadError(*fTables, path, filter); !notAProject.isEmpty()) {
    Prompts().Message(TMsgKind::Warning, NotAProjectMessage(path, notAProject));
    return false;
  }
  // The windows close only after the head check passes, so a refused file leaves them open.
  HideAll();
  ReplaceProject(TProgramData::CreateFromFile(*fTables, path, filter));
  // A partial read still replaces the project; the error is only shown, and the caption marks the
  // project as not read completely.
  if (!fData->ReadError().isEmpty()) Prompts().Message(TMsgKind::Information, fData->ReadError());
  ClearResults();
  return true;
}

void TMainForm::OpenFileName(const QString& file, int filter) {
  const QFileInfo info(file);
  if (!info.isFile()) {
    ReportMissingFile(file);
    return;
  }
  const QString path = info.absoluteFilePath();
  // A refused file returns before the current folder, the recent list or the default units change.
  if (!ReadProjectFile(path, filter)) return;
  QDir::setCurrent(info.absolutePath());
  fSettings.CurDir = info.absolutePath();
  // Results are shown only when the plot file beside the project exists and the reader accepts it.
  if (const QString plot = ResultFile(".px9p"); QFileInfo::exists(plot)) fRun.ShowOutput = ReadPlotData(plot, false);
  // Graph settings are read only after plot data was accepted, and only when a reader is
  // registered and the file exists.
  if (const QString settings = ResultFile(".px9g"); ResultsShown() && GraphSettingsReader && QFileInfo::exists(settings))
    GraphSettingsReader(settings);
  CheckSpeedButtons();
  UpdatePrevFile(path);
  CloseChild(TChildKind::View3D);
  // The opened project's units become the default for the next New.
  fSettings.DefSIUnits = fData->fUnits;
}

void TMainForm::OpenExampleCopy(const QString& file) {
  const QFileInfo info(file);
  if (!info.isFile()) {
    ReportMissingFile(file);
    return;
  }
  // The file must exist before the save question is asked; a refused file leaves the current
  // project and its name untouched.
  if (!ConfirmAction() || !ReadProjectFile(info.absoluteFilePath(), FilterOfFileName(file))) return;
  // The copy has no file yet: nothing is read from or written beside the
  // installed example, and it stays off the recent list.
  fData->FileName = QString::fromLatin1(kNewProjectName);
  // Example: "/ex/Pier1.px9d" gives "Pier1.px9d", which the caption and Save As use in place of
  // the untitled name.
  fCopyName = QFileInfo(info.completeBaseName() + kProjectExtension).fileName();
  SetCaption();
  CheckSpeedButtons();
  CloseChild(TChildKind::View3D);
  fSettings.DefSIUnits = fData->fUnits;
}

bool TMainForm::OpenByExtension(const QString& file) {
  const int filter = FilterOfFileName(file);
  // Filter 0 means the extension is not one the program reads.
  if (filter == 0) return false;
  OpenFileName(file, filter);
  return true;
}

void TMainForm::OpenRecentFile(int index) {
  // Indexes outside the recent list and empty slots are ignored.
  if (index < 0 || index >= kRecentItems) return;
  const QString file = fSettings.PrevFile[index];
  if (file.isEmpty()) return;
  if (!QFileInfo(file).isFile()) {
    // Gone since it was last opened: said once, then off the list.
    ReportMissingFile(file);
    RemovePrevFile(fSettings.PrevFile, index);
    UpdateRegister();
    UpdateStartPanel();
    return;
  }
  // The save question comes only after the file is known to exist, so a vanished entry never
  // discards changes.
  if (!ConfirmAction()) return;
  OpenByExtension(file);
}

void TMainForm::ReportMissingFile(const QString& file) {
  Prompts().Message(TMsgKind::Warning, QStringLiteral("Input file: \r") + file + "\r" + "does not exists, Please Check!!");
}

void TMainForm::FilesDropped(const QStringList& files) {
  if (files.isEmpty() || !ConfirmAction()) return;
  // Only the first dropped file is used; the current folder follows it even when its extension is
  // not recognized.
  const QFileInfo first(files.first());
  QDir::setCurrent(first.absolutePath());
  fSettings.CurDir = first.absolutePath();
  OpenByExtension(first.absoluteFilePath());
}

// Both conditions are needed: the flag from the last read or run, and a plot file still on disk.
bool TMainForm::ResultsShown() const { return fRun.ShowOutput && QFileInfo::exists(ResultFile(".px9p")); }

void TMainForm::SaveProject() {
  // A failed write throws here, so the caption and the graph settings are not touched.
  fData->Save();
  SetCaption();
  if (ResultsShown() && GraphSettingsWriter) GraphSettingsWriter(ResultFile(".px9g"));
}

void TMainForm::DoSave() {
  // An untitled project, or one read from an older format, is saved under a new ".px9d" name.
  if (IsUntitled() || !fData->FileName.endsWith(kProjectExtension, Qt::CaseInsensitive)) {
    DoSaveAs();
    return;
  }
  // The question is asked only when saving would overwrite a file that was not read completely.
  if (fData->SaveReplacesIncompleteSource()) {
    switch (Prompts().Message(TMsgKind::Confirmation, IncompleteSaveQuestion(fData->FileName, fData->ReadError()),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
      case QMessageBox::Yes: break;
      case QMessageBox::No: DoSaveAs(); return;
      default: fRun.filesaved = false; return;  // nothing written; a Run stops
    }
  }
  SaveProject();
}

QString TMainForm::SaveAsFolder() const {
  if (!IsUntitled()) return QFileInfo(fData->FileName).absolutePath();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}

void TMainForm::DoSaveAs() {
  const QFileInfo current(fData->FileName);
  TSaveFileRequest request;
  request.caption = "Save " + ProjectDisplayName() + " As";
  request.directory = SaveAsFolder();
  // An example copy proposes its own name; any other project proposes its base name with ".px9d".
  request.proposedName =
      IsUntitled() && !fCopyName.isEmpty() ? fCopyName : current.completeBaseName() + kProjectExtension;
  request.filters = QStringList{OpenFilters().first()};
  request.defaultSuffix = kProjectExtension.mid(1);
  const QString chosen = Prompts().SaveFile(request);
  // Whatever happens, the results of the old name are no longer shown.
  struct Afterwards {
    TMainForm& w;
    ~Afterwards() {
      w.ClearResults();
      w.CheckSpeedButtons();
      w.HideAll();
    }
  } afterwards{*this};
  if (chosen.isEmpty()) {
    // filesaved false tells a Run that started this save to stop.
    fRun.filesaved = false;
    return;
  }
  const QString previous = fData->FileName;
  // The name is set before SaveProject because Save writes to FileName.
  fData->FileName = QFileInfo(chosen).absoluteFilePath();
  SetCaption();
  try {
    SaveProject();
  } catch (...) {
    // Not written: the project keeps its old name (and stays unsaved).
    fData->FileName = previous;
    SetCaption();
    // The caller, FileSaveClick or FileSaveAsClick, reports the error.
    throw;
  }
  // The recent list takes the new name only after the write succeeded.
  UpdatePrevFile(fData->FileName);
}

QString ExceptionText(const std::exception& e) {
  // The program's own Exception carries a message of its own; any other exception gives what()
  // decoded in the local 8-bit encoding.
  const auto* ours = dynamic_cast<const Exception*>(&e);
  return ours != nullptr ? ours->Message() : QString::fromLocal8Bit(e.what());
}

void TMainForm::ReportSaveError(const std::exception& e) { Prompts().Message(TMsgKind::Warning, ExceptionText(e)); }

// Every way to save (menu, Ctrl+S, toolbar, the question before New, Open or
// closing) writes what the active window shows, never the value the project
// held before the last edit; a window that refuses its values saves nothing.
void TMainForm::FileSaveClick() {
  // A refusing window has already told the user why; nothing is saved.
  if (!CommitActiveChild()) return;
  try {
    DoSave();
  } catch (const std::exception& e) {
    ReportSaveError(e);
  }
}

void TMainForm::FileSaveAsClick() {
  if (!CommitActiveChild()) return;
  try {
    DoSaveAs();
  } catch (const std::exception& e) {
    ReportSaveError(e);
  }
}

void TMainForm::UpdatePrevFile(const QString& file) {
  pylox::UpdatePrevFile(fSettings.PrevFile, file);
  UpdateRegister();
}

// ---------------------------------------------------------------------------
// Project commands of the Data menu

void TMainForm::SetUnitSystem(int units) {
  // DataChanged is set only when ChangeUnitSystem really switched; the default units follow the
  // project either way.
  const int previous = fData->fUnits;
  fData->ChangeUnitSystem(units);
  if (fData->fUnits != previous) SetDataChanged(true);
  fSettings.DefSIUnits = fData->fUnits;
  ShowProjectStatus();
}

void TMainForm::SetDesignMethod(int NLRFD) {
  // The old method is compared before it is overwritten, so choosing the current method does not
  // mark the project changed.
  if (fData->NLRFD != NLRFD) SetDataChanged(true);
  fData->NLRFD = NLRFD;
  ShowLrfdColumns();
  ShowProjectStatus();
}

bool TMainForm::ConfirmLayerConversion(bool cfa) {
  const QStringList lost = fData->ShaftTypeChangeLosses(cfa ? 1 : 0);
  // No entered value would be lost, so the change goes ahead without a question.
  if (lost.isEmpty()) return true;
  return Prompts().Message(TMsgKind::Confirmation, ShaftTypeChangeQuestion(cfa, lost),
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TMainForm::SetShaftType(int CFAPile) {
  const bool cfa = CFAPile == 1;
  // Example: a drilled shaft (CFAPile 0) asked to become CFA gives cfa true and changes true; on
  // No only the buttons are reset.
  const bool changes = fData->CFAPile != (cfa ? 1 : 0);
  if (changes && !ConfirmLayerConversion(cfa)) {
    CheckSpeedButtons();  // the type buttons show the type kept
    return;
  }
  // The other type's properties window closes even when the type stays the same.
  CloseChild(cfa ? TChildKind::DrilledShaft : TChildKind::CFAPile);
  if (changes) {
    fData->ChangeShaftType(cfa ? 1 : 0);
    SetDataChanged(true);
    ShowProjectStatus();
  }
  const TChildKind window = cfa ? TChildKind::CFAPile : TChildKind::DrilledShaft;
  if (ChildAvailable(window)) OpenChild(window);
  CheckSpeedButtons();
}

void TMainForm::SetDesignControl(int METHOD) {
  // Any value other than kFindLengthForLoad becomes kAnalyseLength. DataChanged is not set here,
  // and the window for the method is opened.
  const bool length = METHOD != kFindLengthForLoad;
  fData->METHOD = length ? kAnalyseLength : kFindLengthForLoad;
  CloseChild(length ? TChildKind::DesignLoad : TChildKind::ShaftLength);
  const TChildKind window = length ? TChildKind::ShaftLength : TChildKind::DesignLoad;
  if (ChildAvailable(window)) OpenChild(window);
}

// ---------------------------------------------------------------------------
// Child windows

void TMainForm::HideAll() {
  // Sub-windows close first, then the separate windows still alive, then the table windows; the
  // panel is updated last.
  fMdiArea->closeAllSubWindows();
  for (auto& [key, frame] : fChildren)
    if (!frame.isNull() && frame->isWindow()) frame->close();
  fTables->CloseTableWindows();
  UpdateStartPanel();
}

QWidget* TMainForm::ChildWidget(TChildKind kind, int index) const {
  const auto found = fChildren.find({kind, index});
  if (found == fChildren.end() || found->second.isNull()) return nullptr;
  // For an MDI child the inner widget is returned; a separate window is returned itself.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(found->second.data())) return sub->widget();
  return found->second;
}

void TMainForm::ReloadInputWindows() {
  // A null frame gives a null ChildWidget, and the cast of null stays null, so the check stops
  // before frame->isHidden(). Hidden frames are being deleted and are skipped.
  for (const auto& [key, frame] : fChildren)
    if (auto* input = dynamic_cast<TInputWindow*>(ChildWidget(key.first, key.second)); input && !frame->isHidden())
      input->ReloadFromProject();
}

bool TMainForm::CommitActiveChild() {
  QMdiSubWindow* active = fMdiArea->activeSubWindow();
  // With no active sub-window, or one that edits nothing, there is nothing to commit; separate
  // windows are not committed here.
  if (active == nullptr) return true;
  auto* input = dynamic_cast<TInputWindow*>(active->widget());
  return input == nullptr || input->CommitToProject();
}

void TMainForm::SetChildFactory(TChildKind kind, TChildFactory factory) {
  fFactories[kind] = std::move(factory);
  // The buttons are re-enabled because registering a factory makes its commands available.
  CheckSpeedButtons();
}

bool TMainForm::ChildAvailable(TChildKind kind) const {
  const auto found = fFactories.find(kind);
  return found != fFactories.end() && found->second != nullptr;
}

bool TMainForm::ChildExists(TChildKind kind, int index) const {
  // A closed window is on its way out (deleted later): it no longer counts.
  const auto found = fChildren.find({kind, index});
  return found != fChildren.end() && !found->second.isNull() && !found->second->isHidden();
}

void TMainForm::OpenChild(TChildKind kind, int index) {
  // An already open child is restored and brought forward instead of being made twice.
  if (ChildExists(kind, index)) {
    QWidget* existing = fChildren[{kind, index}];
    existing->showNormal();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(existing)) {
      fMdiArea->setActiveSubWindow(sub);
    } else {
      existing->raise();
      existing->activateWindow();
    }
    return;
  }
  if (!ChildAvailable(kind)) return;
  QWidget* widget = fFactories[kind](index);
  if (widget == nullptr) return;
  // A modal dialog is deleted after exec and is never kept in fChildren.
  if (auto* dialog = qobject_cast<QDialog*>(widget)) {  // modal windows
    dialog->exec();
    delete dialog;
    return;
  }
  // A widget with a parent that is still a window of its own is a separate window; it deletes
  // itself when closed.
  if (widget->parentWidget() != nullptr && widget->isWindow()) {  // a separate window, without blocking
    widget->setAttribute(Qt::WA_DeleteOnClose);
    fChildren[{kind, index}] = widget;
    widget->show();
    return;
  }
  fChildren[{kind, index}] = AddChildWindow(widget);
}

QMdiSubWindow* TMainForm::AddChildWindow(QWidget* widget) {
  // The count of visible sub-windows is the step of the cascade for the new one.
  int open = 0;
  for (QMdiSubWindow* w : fMdiArea->subWindowList())
    if (!w->isHidden()) ++open;
  // A window sized by its maker keeps that size; others get their own hint.
  const QSize content = widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint();
  QMdiSubWindow* sub = fMdiArea->addSubWindow(widget);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The frame's share of the size is the difference of the two hints, clamped so neither side is
  // negative.
  const QSize frame = (sub->sizeHint() - widget->sizeHint()).expandedTo(QSize(0, 0));
  connect(sub, &QObject::destroyed, this, [this] {
    // Queued, so the panel is re-decided after the deletion has finished.
    if (fMdiArea != nullptr) QMetaObject::invokeMethod(this, &TMainForm::UpdateStartPanel, Qt::QueuedConnection);
  });
  // CascadeRect places the frame, content plus border, by the cascade step fully inside the
  // viewport.
  sub->setGeometry(CascadeRect(fMdiArea->viewport()->size(), open, content + frame));
  sub->show();
  UpdateStartPanel();
  return sub;
}

void TMainForm::CascadeChildren() {
  const QSize area = fMdiArea->viewport()->size();
  // Two thirds of the area leaves room for a few steps of the cascade.
  const QSize preferred(area.width() * 2 / 3, area.height() * 2 / 3);
  int i = 0;
  // i counts only the windows placed, so hidden or minimized ones leave no gap in the cascade.
  for (QMdiSubWindow* w : fMdiArea->subWindowList()) {
    if (w->isHidden() || w->isMinimized()) continue;
    w->showNormal();
    w->setGeometry(CascadeRect(area, i++, preferred));
    w->raise();
  }
}

void TMainForm::TileChildren() {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : fMdiArea->subWindowList())
    if (!w->isHidden() && !w->isMinimized()) windows << w;
  const QVector<QRect> cells = TileRects(fMdiArea->viewport()->size(), static_cast<int>(windows.size()));
  // No tiling for this area and count: the windows are cascaded instead.
  if (cells.isEmpty()) {
    CascadeChildren();
    return;
  }
  for (int i = 0; i < windows.size(); ++i) {
    windows[i]->showNormal();
    windows[i]->setGeometry(cells[i]);
  }
}

void TMainForm::CloseChild(TChildKind kind, int index) {
  // An absent or already closing child is left alone.
  if (ChildExists(kind, index)) fChildren[{kind, index}]->close();
}

void TMainForm::CheckSpeedButtons() {
  // Guards calls made before the first project exists, such as SetChildFactory during
  // construction.
  if (fData == nullptr) return;
  const TProgramData& d = *fData;
  const TResultStates s = ResultStates({fRun.ShowOutput, QFileInfo::exists(ResultFile(".px9p")),
                                        QFileInfo::exists(ResultFile(".px9o")), fRun.showtzcurves,
                                        fRun.showloadcurves, d.ID2, d.PrintTZCurves, fExtraTzCurves});
  TMainActions& a = fActions;
  a.tbViewOutput->setEnabled(s.ViewOutput);
  const bool graphs = ChildAvailable(TChildKind::Graph);
  // Button i follows s.Graph[i + 1], so Graph[0] drives no button here; all graph buttons stay
  // disabled without a graph factory.
  for (int i = 0; i < static_cast<int>(a.tbGraphs.size()); ++i) a.tbGraphs[i]->setEnabled(graphs && s.Graph[i + 1]);
  // The two shaft-type buttons are always checked opposite each other.
  a.tbDrilledShaft->setChecked(d.CFAPile != 1);
  a.tbCFAPile->setChecked(d.CFAPile == 1);
  a.tbTitle->setEnabled(ChildAvailable(TChildKind::Title));
  a.tbSoilLayers->setEnabled(ChildAvailable(TChildKind::SoilLayers));
  a.tbFactorOfSafety->setEnabled(ChildAvailable(TChildKind::FactorOfSafety));
  a.tbSoilProfile->setEnabled(ChildAvailable(TChildKind::ElevationView));
  a.tb3DView->setEnabled(ChildAvailable(TChildKind::View3D));
}

// ---------------------------------------------------------------------------
// Settings

void TMainForm::ReadRegister() {
  QSettings store = OpenSettingsStore();
  ReadSettings(store, fSettings);
  if (fSettings.CurDir.isEmpty()) fSettings.CurDir = QCoreApplication::applicationDirPath();
  // Without a stored placement the window keeps its default geometry.
  if (!fSettings.PlacementValid()) return;
  int left = fSettings.DefBoundLeft, top = fSettings.DefBoundTop;
  int width = fSettings.DefBoundWidth, height = fSettings.DefBoundHeight;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    CheckFormIsEntireVisible(left, top, height, width, screen->availableVirtualGeometry());
  if (width > 0 && height > 0) setGeometry(left, top, width, height);
}

void TMainForm::UpdateRegister() {
  // The normal geometry keeps the restored size of a maximized or minimized window; geometry() is
  // used when it is not valid.
  QRect normal = normalGeometry();
  if (!normal.isValid() || normal.isEmpty()) normal = geometry();
  if (normal.width() > 0 && normal.height() > 0) {
    fSettings.DefWindowsPos = 1;
    fSettings.DefWindowsState = isMinimized() ? wsMinimized : isMaximized() ? wsMaximized : wsNormal;
    fSettings.DefBoundLeft = normal.left();
    fSettings.DefBoundTop = normal.top();
    fSettings.DefBoundWidth = normal.width();
    fSettings.DefBoundHeight = normal.height();
  }
  // The settings, recent list included, are written even when no usable geometry was found.
  QSettings store = OpenSettingsStore();
  WriteSettings(store, fSettings);
}

// ---------------------------------------------------------------------------
// Closing and dropping

void TMainForm::closeEvent(QCloseEvent* event) {
  // The active window commits first so the save question sees its values.
  CommitActiveChild();
  if (!ConfirmAction()) {
    event->ignore();
    return;
  }
  UpdateRegister();
  HideAll();
  event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are accepted; non-local ones are dropped on release.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  // The drop is accepted even when no local file remains; FilesDropped returns on an empty list.
  event->acceptProposedAction();
  FilesDropped(files);
}

}  // namespace pylox
