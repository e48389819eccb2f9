#include "frontend/ui/Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/About.h"
#include "frontend/ui/ChildWindows.h"
#include "frontend/ui/Prompts.h"

namespace pylox {

namespace {

const QString kProjectExtension = QStringLiteral(".px9d");

const QStringList& OpenFilters() {
  static const QStringList filters = {QStringLiteral("PYLOX 2023(*.px9d)"), QStringLiteral("PYLOX 2017(*.px8d)"),
                                      QStringLiteral("PYLOX 2012(*.pxd)"), QStringLiteral("PYLOX 6.0(*.pxd)"),
                                      QStringLiteral("All Files(*.*)")};
  return filters;
}

// Help text under the layer table; the LRFD lines only under LRFD.
QString LayerTableComments(int NLRFD) {
  QString text = QStringLiteral("Max. Side Friction and Max. End Bearing:\r") +
                 QString::fromUtf8("\u00b7 If entries are left as zero, the program assumes no limits in side "
                                   "friction and end bearing computed by the program.");
  if (NLRFD == 1)
    text += QStringLiteral("\rLRFD Resistance Factors\r") +
            QString::fromUtf8("\u00b7 Options for entering LRFD resistance factors for side friction and for for "
                              "tip resistance in each layer.");
  return text;
}

}  // namespace

QString ProjectDisplayName(const QString& fileName) {
  QString name = QFileInfo(fileName).fileName();
  if (name.endsWith(kProjectExtension, Qt::CaseInsensitive)) name.chop(kProjectExtension.size());
  if (name.size() > 1 && name[0] >= QLatin1Char('a') && name[0] <= QLatin1Char('z')) name[0] = name[0].toUpper();
  return name;
}

QString MainCaption(const QString& fileName) {
  return QStringLiteral("PYLOX ") + QLatin1String(kProgramVersion) + " - " + ProjectDisplayName(fileName);
}

QString StartupFileName(const QString& argument) {
  return QFileInfo(argument).fileName().contains(QLatin1Char('.')) ? argument : argument + kProjectExtension;
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setAcceptDrops(true);
  fTables = std::make_unique<TProjectTables>();
  fTables->OnHideAll = [this] { HideAll(); };
  fMdiArea = new QMdiArea(this);
  fMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  fMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(fMdiArea);
  statusBar();  // shows the hints of the menus and buttons
  BuildMainCommands(*this, fActions);
  ConnectCommands();
  fAbout = new TAboutBox(this);
  connect(fActions.About, &QAction::triggered, fAbout, &TAboutBox::ShowModal);
  EngineLibrary = EngineLibraryPath();
  fSettings.CurDir = QCoreApplication::applicationDirPath();
  ReplaceProject(TProgramData::Create(*fTables, kEnglishUnits));
  RegisterChildWindows(*this);
  CheckSpeedButtons();
}

TMainForm::~TMainForm() {
  // Child windows go before the project they show: input windows commit as
  // they close, and closed windows are deleted now, not after the project.
  HideAll();
  delete fMdiArea;
  fMdiArea = nullptr;
  fTables->OnHideAll = nullptr;
}

void TMainForm::Start(const QStringList& arguments) {
  ReadRegister();
  switch (fSettings.DefWindowsState) {
    case wsMinimized: showMinimized(); break;
    case wsMaximized: showMaximized(); break;
    default: show(); break;
  }
  bool opened = false;
  if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
    const QFileInfo file(StartupFileName(arguments.first()));
    if (file.isFile()) opened = OpenByExtension(file.absoluteFilePath());
  }
  if (!opened) ReplaceProject(TProgramData::Create(*fTables, fSettings.DefSIUnits));
  CheckSpeedButtons();
}

// ---------------------------------------------------------------------------
// The project

bool TMainForm::DataChanged() const { return fData->DataChanged(); }

void TMainForm::SetDataChanged(bool value) { fData->SetDataChanged(value); }

QString TMainForm::ProjectDisplayName() const { return pylox::ProjectDisplayName(fData->FileName); }

bool TMainForm::IsUntitled() const { return fData->FileName == QLatin1String(kNewProjectName); }

QString TMainForm::ResultFile(const char* extension) const {
  if (IsUntitled()) return {};
  const QFileInfo project(fData->FileName);
  return project.dir().filePath(project.completeBaseName() + QLatin1String(extension));
}

void TMainForm::ReplaceProject(std::unique_ptr<TProgramData> data) {
  fData = std::move(data);
  SetCaption();
  ShowLrfdColumns();
}

void TMainForm::SetCaption() { setWindowTitle(MainCaption(fData->FileName)); }

void TMainForm::ShowLrfdColumns() {
  TGridTable* D = fTables->D;
  const bool lrfd = fData->NLRFD == 1;
  D->GetColumn(lcLrfdSide)->SetVisible(lrfd);
  D->GetColumn(lcLrfdBase)->SetVisible(lrfd);
  D->SetComments(LayerTableComments(fData->NLRFD));
  if (D->FormVisible()) D->Update();
}

void TMainForm::ClearResults() {
  fRun.ShowOutput = false;
  fRun.showtzcurves = false;
  fRun.showloadcurves = false;
  fExtraTzCurves = 0;
}

// ---------------------------------------------------------------------------
// File commands

bool TMainForm::ConfirmAction() {
  if (!DataChanged()) return true;
  switch (Prompts().Message(TMsgKind::Confirmation, QStringLiteral("Do you want to save any changes?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::No: return true;
    case QMessageBox::Yes:
      FileSaveClick();
      // Go on only when the project really is on disk: a cancelled Save As
      // or a failed write keeps the project (and the question) here.
      return !IsUntitled() && !DataChanged();
    default: return false;
  }
}

void TMainForm::FileNewClick() {
  if (!ConfirmAction()) return;
  HideAll();
  ReplaceProject(TProgramData::Create(*fTables, fSettings.DefSIUnits));
  ClearResults();
  CheckSpeedButtons();
  CloseChild(TChildKind::View3D);
}

void TMainForm::FileOpenClick() {
  if (!ConfirmAction()) return;
  const TOpenFileAnswer answer = Prompts().OpenFile({QStringLiteral("Open"), fSettings.CurDir, OpenFilters()});
  if (!answer.file.isEmpty()) OpenFileName(answer.file, answer.filterIndex);
}

void TMainForm::OpenFileName(const QString& file, int filter) {
  const QFileInfo info(file);
  if (!info.isFile()) {
    Prompts().Message(TMsgKind::Warning,
                      QStringLiteral("Input file: \r") + file + "\r" + "does not exists, Please Check!!");
    return;
  }
  const QString path = info.absoluteFilePath();
  QDir::setCurrent(info.absolutePath());
  fSettings.CurDir = info.absolutePath();
  HideAll();
  ReplaceProject(TProgramData::CreateFromFile(*fTables, path, filter));
  if (!fData->ReadError().isEmpty()) Prompts().Message(TMsgKind::Information, fData->ReadError());
  ClearResults();
  if (const QString plot = ResultFile(".px9p"); QFileInfo::exists(plot)) fRun.ShowOutput = ReadPlotData(plot, false);
  CheckSpeedButtons();
  UpdatePrevFile(path);
  CloseChild(TChildKind::View3D);
  fSettings.DefSIUnits = fData->fUnits;
}

bool TMainForm::OpenByExtension(const QString& file) {
  const int filter = FilterOfFileName(file);
  if (filter == 0) return false;
  OpenFileName(file, filter);
  return true;
}

void TMainForm::OpenRecentFile(int index) {
  if (index < 0 || index >= kRecentItems) return;
  const QString file = fSettings.PrevFile[index];
  if (file.isEmpty() || !ConfirmAction()) return;
  OpenByExtension(file);
}

void TMainForm::FilesDropped(const QStringList& files) {
  if (files.isEmpty() || !ConfirmAction()) return;
  const QFileInfo first(files.first());
  QDir::setCurrent(first.absolutePath());
  fSettings.CurDir = first.absolutePath();
  OpenByExtension(first.absoluteFilePath());
}

void TMainForm::SaveProject() { fData->Save(); }

void TMainForm::DoSave() {
  if (IsUntitled() || !fData->FileName.endsWith(kProjectExtension, Qt::CaseInsensitive)) {
    DoSaveAs();
    return;
  }
  SaveProject();
}

void TMainForm::DoSaveAs() {
  const QFileInfo current(fData->FileName);
  TSaveFileRequest request;
  request.caption = "Save " + ProjectDisplayName() + " As";
  request.directory = fSettings.CurDir;
  request.proposedName = current.completeBaseName() + kProjectExtension;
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
    fRun.filesaved = false;
    return;
  }
  const QString previous = fData->FileName;
  fData->FileName = QFileInfo(chosen).absoluteFilePath();
  SetCaption();
  try {
    SaveProject();
  } catch (...) {
    // Not written: the project keeps its old name (and stays unsaved).
    fData->FileName = previous;
    SetCaption();
    throw;
  }
  UpdatePrevFile(fData->FileName);
}

void TMainForm::ReportSaveError(const std::exception& e) {
  const auto* ours = dynamic_cast<const Exception*>(&e);
  Prompts().Message(TMsgKind::Warning, ours != nullptr ? ours->Message() : QString::fromLocal8Bit(e.what()));
}

void TMainForm::FileSaveClick() {
  try {
    DoSave();
  } catch (const std::exception& e) {
    ReportSaveError(e);
  }
}

void TMainForm::FileSaveAsClick() {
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
  const int previous = fData->fUnits;
  fData->ChangeUnitSystem(units);
  if (fData->fUnits != previous) SetDataChanged(true);
  fSettings.DefSIUnits = fData->fUnits;
}

void TMainForm::SetDesignMethod(int NLRFD) {
  if (fData->NLRFD != NLRFD) SetDataChanged(true);
  fData->NLRFD = NLRFD;
  ShowLrfdColumns();
}

void TMainForm::SetShaftType(int CFAPile) {
  const bool cfa = CFAPile == 1;
  CloseChild(cfa ? TChildKind::DrilledShaft : TChildKind::CFAPile);
  if (fData->CFAPile != (cfa ? 1 : 0)) {
    fData->UpdateLayers(cfa ? 1 : 0);
    fData->CFAPile = cfa ? 1 : 0;
    SetDataChanged(true);
  }
  const TChildKind window = cfa ? TChildKind::CFAPile : TChildKind::DrilledShaft;
  if (ChildAvailable(window)) OpenChild(window);
  CheckSpeedButtons();
}

void TMainForm::SetDesignControl(int METHOD) {
  const bool length = METHOD != 1;
  fData->METHOD = length ? 2 : 1;
  CloseChild(length ? TChildKind::DesignLoad : TChildKind::ShaftLength);
  const TChildKind window = length ? TChildKind::ShaftLength : TChildKind::DesignLoad;
  if (ChildAvailable(window)) OpenChild(window);
}

// ---------------------------------------------------------------------------
// Child windows

void TMainForm::HideAll() {
  fMdiArea->closeAllSubWindows();
  fTables->CloseTableWindows();
}

void TMainForm::CommitActiveChild() {
  QMdiSubWindow* active = fMdiArea->activeSubWindow();
  if (active == nullptr) return;
  if (auto* input = dynamic_cast<TInputWindow*>(active->widget())) input->CommitToProject();
}

void TMainForm::SetChildFactory(TChildKind kind, TChildFactory factory) {
  fFactories[kind] = std::move(factory);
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
  if (ChildExists(kind, index)) {
    QMdiSubWindow* existing = fChildren[{kind, index}];
    existing->showNormal();
    fMdiArea->setActiveSubWindow(existing);
    return;
  }
  if (!ChildAvailable(kind)) return;
  QWidget* widget = fFactories[kind](index);
  if (widget == nullptr) return;
  if (auto* dialog = qobject_cast<QDialog*>(widget)) {  // modal windows
    dialog->exec();
    delete dialog;
    return;
  }
  QMdiSubWindow* sub = fMdiArea->addSubWindow(widget);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  fChildren[{kind, index}] = sub;
  widget->show();
}

void TMainForm::CloseChild(TChildKind kind, int index) {
  if (ChildExists(kind, index)) fChildren[{kind, index}]->close();
}

void TMainForm::CheckSpeedButtons() {
  if (fData == nullptr) return;
  const TProgramData& d = *fData;
  const TResultStates s = ResultStates({fRun.ShowOutput, QFileInfo::exists(ResultFile(".px9p")),
                                        QFileInfo::exists(ResultFile(".px9o")), fRun.showtzcurves,
                                        fRun.showloadcurves, d.ID2, d.PrintTZCurves, fExtraTzCurves});
  TMainActions& a = fActions;
  a.tbViewOutput->setEnabled(s.ViewOutput);
  const bool graphs = ChildAvailable(TChildKind::Graph);
  for (int i = 0; i < static_cast<int>(a.tbGraphs.size()); ++i) a.tbGraphs[i]->setEnabled(graphs && s.Graph[i + 1]);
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
  if (!fSettings.PlacementValid()) return;
  int left = fSettings.DefBoundLeft, top = fSettings.DefBoundTop;
  int width = fSettings.DefBoundWidth, height = fSettings.DefBoundHeight;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    CheckFormIsEntireVisible(left, top, height, width, screen->availableVirtualGeometry());
  if (width > 0 && height > 0) setGeometry(left, top, width, height);
}

void TMainForm::UpdateRegister() {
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
  QSettings store = OpenSettingsStore();
  WriteSettings(store, fSettings);
}

// ---------------------------------------------------------------------------
// Closing and dropping

void TMainForm::closeEvent(QCloseEvent* event) {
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
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  event->acceptProposedAction();
  FilesDropped(files);
}

}  // namespace pylox
