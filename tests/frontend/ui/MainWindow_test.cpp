// The main window: caption, file commands, unsaved changes, recent files,
// settings, dropped files and start-up, the Data-menu commands, the Run
// command through the real engine library, and text viewing.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include "ScriptedPrompts.h"
#include "frontend/components/Table.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/TextWindow.h"

using namespace pylox;
using pylox::test::TScriptedPrompts;

namespace {

const QString kSave = QStringLiteral("Do you want to save any changes?");

QString Example(const QString& name) { return QStringLiteral(PYLOX_EXAMPLES_DIR "/") + name + ".px9d"; }

// A copy of an example in `dir`, named `name`.
QString CopyExample(const QTemporaryDir& dir, const QString& example, const QString& name) {
  const QString path = dir.filePath(name);
  QFile::remove(path);
  if (!QFile::copy(Example(example), path)) return {};
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(bytes);
  return path;
}

// A version-8 project: one sand layer, Ko method.
const QByteArray kVersion8 =
    "Old Pile\r\n1 \r\n2 1 1 1 1 2 0 0 0 0\r\n3 0 0 0 0 0 4000000\r\n1 10 40 2.5 3\r\n"
    "1 60 \r\n0.0 120 32 30 10 0 0 1 1 \r\n0.0 120 32 30 10 0 0 1 1 \r\n1 \r\n0.5 0.5 \r\n";

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<TScriptedPrompts> prompts;
  std::unique_ptr<TMainForm> window;

  TMainForm& w() { return *window; }
  void makeWindow() {
    window.reset();
    window = std::make_unique<TMainForm>();
    window->EngineLibrary = QStringLiteral(PYLOX_ENGINE_LIBRARY);
  }
  void changeSomething() { w().SetDesignMethod(w().Data().NLRFD == 1 ? 2 : 1); }

 private slots:
  void init() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Telmor", "PYLOX").clear();
    dir = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(dir->path());
    prompts = std::make_unique<TScriptedPrompts>();
    makeWindow();
  }
  void cleanup() {
    window.reset();
    prompts.reset();
    dir.reset();
  }

  void settingsAreIsolated() {
    // The test runs with its own configuration folder, never the user's.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY2(config.startsWith(QStringLiteral(PYLOX_TEST_HOME)), qPrintable(config));
  }

  void displayName_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("new project") << "NewShaft.px9d" << "NewShaft";
    QTest::newRow("folder and extension go") << "/data/piles/shaft one.px9d" << "Shaft one";
    QTest::newRow("extension in capitals") << "/data/bridge.PX9D" << "Bridge";
    QTest::newRow("older extension stays") << "/data/old.px8d" << "Old.px8d";
    QTest::newRow("one letter stays") << "/data/x.px9d" << "x";
    QTest::newRow("only a to z") << "/data/\u00e9tude.px9d" << "\u00e9tude";
    QTest::newRow("already upper case") << "/data/Pier 3.px9d" << "Pier 3";
  }
  void displayName() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(ProjectDisplayName(file), name);
    QCOMPARE(MainCaption(file), "PYLOX 2023.9.01 - " + name);
  }

  void startupFileName() {
    QCOMPARE(StartupFileName("shaft"), QString("shaft.px9d"));
    QCOMPARE(StartupFileName("runs.v2/shaft"), QString("runs.v2/shaft.px9d"));
    QCOMPARE(StartupFileName("shaft.px8d"), QString("shaft.px8d"));
  }

  void startsWithTheNamedFileOrANewProject() {
    const QString project = CopyExample(*dir, "sand-clay-english-asd", "pier.px9d");
    w().Start({dir->filePath("pier")});  // no dot: ".px9d" is added
    QCOMPARE(w().Data().FileName, project);
    QCOMPARE(w().windowTitle(), QString("PYLOX 2023.9.01 - Pier"));
    QCOMPARE(w().Settings().PrevFile[0], project);

    // A file that is not there is said to be missing, as from the menu.
    makeWindow();
    w().Start({dir->filePath("missing")});
    QCOMPARE(w().Data().FileName, QString("NewShaft.px9d"));
    QCOMPARE(w().windowTitle(), QString("PYLOX 2023.9.01 - NewShaft"));
    QCOMPARE(prompts->texts(),
             QStringList{"Input file: \r" + dir->filePath("missing.px9d") + "\rdoes not exists, Please Check!!"});
  }

  void newProjectAsksBeforeDroppingChanges() {
    w().Start({});
    QVERIFY(!w().DataChanged());
    w().FileNewClick();  // nothing to save: no question
    QVERIFY(prompts->messages.isEmpty());

    w().SetDesignMethod(1);
    QVERIFY(w().DataChanged());
    prompts->buttons = {QMessageBox::Cancel};
    w().FileNewClick();
    QCOMPARE(prompts->texts(), QStringList{kSave});
    QCOMPARE(w().Data().NLRFD, 1);  // kept

    prompts->buttons = {QMessageBox::No};
    w().FileNewClick();
    QCOMPARE(w().Data().NLRFD, 2);
    QVERIFY(!w().DataChanged());
  }

  void saveOfANewProjectAsksForAName() {
    w().Start({});
    changeSomething();
    w().FileSaveClick();  // cancelled
    QCOMPARE(prompts->saveRequests.size(), 1);
    QCOMPARE(prompts->saveRequests[0].caption, QString("Save NewShaft As"));
    QCOMPARE(prompts->saveRequests[0].proposedName, QString("NewShaft.px9d"));
    QCOMPARE(w().Data().FileName, QString("NewShaft.px9d"));
    QVERIFY(w().DataChanged());
    QVERIFY(!w().RunState().filesaved);

    const QString path = dir->filePath("abutment.px9d");
    prompts->saveAnswers = {path};
    w().FileSaveClick();
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(w().Data().FileName, path);
    QCOMPARE(w().windowTitle(), QString("PYLOX 2023.9.01 - Abutment"));
    QVERIFY(!w().DataChanged());
    QCOMPARE(w().Settings().PrevFile[0], path);

    changeSomething();
    w().FileSaveClick();  // has a name now: no dialog
    QCOMPARE(prompts->saveRequests.size(), 2);
    QVERIFY(!w().DataChanged());
  }

  void savingAnOlderFileProposesTheCurrentExtension() {
    const QString old = WriteFile(dir->filePath("legacy.px8d"), kVersion8);
    w().OpenFileName(old, ffVersion8);
    QCOMPARE(w().Data().Title, QString("Old Pile"));
    QCOMPARE(static_cast<double>(w().Data().EPILE), 4000000.0);
    w().FileSaveClick();
    QCOMPARE(prompts->saveRequests.size(), 1);
    QCOMPARE(prompts->saveRequests[0].proposedName, QString("legacy.px9d"));
    QCOMPARE(prompts->saveRequests[0].caption, QString("Save Legacy.px8d As"));
  }

  void aFailedSaveKeepsTheProjectAndSaysSo() {
    const QString project = CopyExample(*dir, "sand-clay-english-asd", "pier.px9d");
    w().OpenFileName(project, ffVersion9);
    changeSomething();
    // A folder where the file should be: the project file cannot be written.
    const QString blocked = dir->filePath("blocked.px9d");
    QVERIFY(QDir().mkpath(blocked + "/inside"));
    prompts->saveAnswers = {blocked};
    w().FileSaveAsClick();
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages[0].kind, TMsgKind::Warning);
    QCOMPARE(w().Data().FileName, project);  // still the old name
    QVERIFY(w().DataChanged());

    // Asked to save before New, the failing save stops the New.
    prompts->clear();
    const QString title = w().Data().Title;
    w().Data().FileName = blocked;
    prompts->buttons = {QMessageBox::Yes};
    w().FileNewClick();
    QCOMPARE(prompts->messages.size(), 2);  // the question, then the failure
    QCOMPARE(prompts->messages[0].text, kSave);
    QCOMPARE(w().Data().Title, title);  // the project is still here
    QVERIFY(w().DataChanged());
  }

  void openingAMissingFileWarns() {
    w().Start({});
    w().OpenFileName(dir->filePath("gone.px9d"), ffVersion9);
    QCOMPARE(prompts->texts(), QStringList{"Input file: \r" + dir->filePath("gone.px9d") + "\rdoes not exists, Please Check!!"});
    QCOMPARE(prompts->messages[0].kind, TMsgKind::Warning);
    QCOMPARE(w().Data().FileName, QString("NewShaft.px9d"));
  }

  void openUsesTheChosenFileType() {
    w().Start({});
    const QString project = CopyExample(*dir, "si-lrfd-clay-sand", "si.px9d");
    prompts->openAnswers = {{project, 1}};
    w().FileOpenClick();
    QCOMPARE(prompts->openRequests.size(), 1);
    QCOMPARE(prompts->openRequests[0].filters,
             (QStringList{"PYLOX 2023(*.px9d)", "PYLOX 2017(*.px8d)", "PYLOX 2012(*.pxd)", "PYLOX 6.0(*.pxd)",
                          "All Files(*.*)"}));
    QCOMPARE(w().Data().FileName, project);
    QCOMPARE(w().Data().fUnits, 2);
    QCOMPARE(w().Settings().DefSIUnits, 2);  // new projects follow the opened one
    QCOMPARE(QDir::currentPath(), dir->path());
    QCOMPARE(w().Settings().CurDir, dir->path());
    // LRFD project: the layer table shows its LRFD columns.
    QVERIFY(w().Tables().D->GetColumn(lcLrfdSide)->Visible());
  }

  void droppedFilesOpenByExtension() {
    w().Start({});
    const QString old = WriteFile(dir->filePath("dropped.px8d"), kVersion8);
    const QString text = WriteFile(dir->filePath("notes.txt"), "not a project");
    changeSomething();
    prompts->buttons = {QMessageBox::No};
    w().FilesDropped({text});  // asked, then nothing opened
    QCOMPARE(prompts->texts(), QStringList{kSave});
    QCOMPARE(w().Data().FileName, QString("NewShaft.px9d"));

    prompts->buttons = {QMessageBox::No};
    w().FilesDropped({old, text});
    QCOMPARE(w().Data().FileName, old);
    QCOMPARE(w().Data().Title, QString("Old Pile"));  // read as version 8
  }

  void recentFiles() {
    std::array<QString, 10> list;
    for (int i = 0; i < 10; ++i) list[i] = QString("f%1").arg(i + 1);
    auto moved = list;
    UpdatePrevFile(moved, "f1");
    QCOMPARE(moved, list);
    UpdatePrevFile(moved, "f4");
    QCOMPARE(moved, (std::array<QString, 10>{"f4", "f1", "f2", "f3", "f5", "f6", "f7", "f8", "f9", "f10"}));
    UpdatePrevFile(moved, "new");
    QCOMPARE(moved, (std::array<QString, 10>{"new", "f4", "f1", "f2", "f3", "f5", "f6", "f7", "f8", "f9"}));

    // The number is the item's accelerator (the last digit of 10).
    QCOMPARE(RecentFileCaption(2, "/work/piles/a.px9d", "/work/piles"), QString("&2 a.px9d"));
    QCOMPARE(RecentFileCaption(3, "/other/R&D.px9d", "/work"), QString("&3 /other/R&&D.px9d"));
    QCOMPARE(RecentFileCaption(10, "/work/z.px9d", "/work"), QString("1&0 z.px9d"));

    // Through the window: opening moves the file to the top; the File menu
    // lists the files, shortened when they lie in the current folder.
    w().Start({});
    const QString a = CopyExample(*dir, "sand-clay-english-asd", "a.px9d");
    const QString b = CopyExample(*dir, "rock-socket-english", "b.px9d");
    w().OpenFileName(a, ffVersion9);
    w().OpenFileName(b, ffVersion9);
    w().OpenFileName(a, ffVersion9);
    QCOMPARE(w().Settings().PrevFile[0], a);
    QCOMPARE(w().Settings().PrevFile[1], b);
    QCOMPARE(w().Settings().NumberPrevFile(), 2);
    emit w().Actions().FileMenu->aboutToShow();
    QCOMPARE(w().Actions().Recent[0]->text(), QString("&1 a.px9d"));
    QVERIFY(w().Actions().Recent[1]->isVisible());
    QVERIFY(!w().Actions().Recent[2]->isVisible());
    QVERIFY(w().Actions().RecentSeparator->isVisible());
    w().Actions().Recent[1]->trigger();
    QCOMPARE(w().Data().FileName, b);
  }

  void settingsAreWrittenAndReadBack() {
    w().Start({});
    w().Settings().WordProcessor = "/usr/bin/viewer";
    w().Settings().DefSIUnits = 2;
    w().Settings().PrevFile[0] = "/p/one.px9d";
    w().Settings().PrevFile[1] = "/p/two.px9d";
    w().setGeometry(40, 60, 900, 700);
    w().UpdateRegister();

    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Telmor", "PYLOX");
    store.beginGroup("2023.9.01");
    QCOMPARE(store.value("Word Processor").toString(), QString("/usr/bin/viewer"));
    QCOMPARE(store.value("SIUnits").toInt(), 2);
    QCOMPARE(store.value("WindowsPos").toInt(), 1);
    QCOMPARE(store.value("BoundWidth").toInt(), 900);
    QCOMPARE(store.value("File2").toString(), QString("/p/two.px9d"));
    store.endGroup();

    makeWindow();
    w().ReadRegister();
    const TMainSettings& s = w().Settings();
    QCOMPARE(s.WordProcessor, QString("/usr/bin/viewer"));
    QCOMPARE(s.DefSIUnits, 2);
    QCOMPARE(s.NumberPrevFile(), 2);
    QCOMPARE(s.DefBoundLeft, 40);
    QCOMPARE(s.DefBoundHeight, 700);
    QVERIFY(s.PlacementValid());
    w().FileNewClick();  // new projects in the stored default system
    QCOMPARE(w().Data().fUnits, 2);

    // Defaults when nothing is stored; a placement with a missing value is
    // not used.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Telmor", "PYLOX").clear();
    TMainSettings fresh;
    fresh.CurDir = "/start";
    {
      QSettings partial(QSettings::NativeFormat, QSettings::UserScope, "Telmor", "PYLOX");
      ReadSettings(partial, fresh);
      QCOMPARE(fresh.DefSIUnits, 1);
      QCOMPARE(fresh.DefWindowsPos, 0);
      QCOMPARE(fresh.WordProcessor, QString());
      QCOMPARE(fresh.CurDir, QString("/start"));
      partial.beginGroup("2023.9.01");
      partial.setValue("WindowsPos", 1);
      partial.setValue("BoundLeft", 1);
      partial.setValue("BoundTop", 1);
      partial.setValue("BoundWidth", 1);  // no BoundHeight, no WindowsState
      partial.endGroup();
      ReadSettings(partial, fresh);
      QVERIFY(!fresh.PlacementValid());
    }
  }

  void placementIsKeptOnScreen_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("fitted");
    // Desktop 0,0 1280x1024.
    QTest::newRow("inside") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
    QTest::newRow("off to the right") << QRect(900, 100, 800, 600) << QRect(480, 100, 800, 600);
    QTest::newRow("left of the desktop") << QRect(-300, 100, 800, 600) << QRect(0, 100, 800, 600);
    QTest::newRow("beyond the right edge") << QRect(1500, 100, 800, 600) << QRect(0, 100, 800, 600);
    QTest::newRow("wider than the desktop") << QRect(200, 100, 1500, 600) << QRect(0, 100, 1280, 600);
    QTest::newRow("below the bottom") << QRect(100, 700, 800, 600) << QRect(100, 424, 800, 600);
    QTest::newRow("above and too tall") << QRect(100, -50, 800, 2000) << QRect(100, 0, 800, 1024);
  }
  void placementIsKeptOnScreen() {
    QFETCH(QRect, stored);
    QFETCH(QRect, fitted);
    int left = stored.left(), top = stored.top(), height = stored.height(), width = stored.width();
    CheckFormIsEntireVisible(left, top, height, width, QRect(0, 0, 1280, 1024));
    QCOMPARE(QRect(left, top, width, height), fitted);
  }

  void dataMenuRules_data() {
    QTest::addColumn<int>("NLRFD");
    QTest::addColumn<int>("METHOD");
    QTest::addColumn<int>("IPENT");
    QTest::addColumn<int>("IChart");
    // factor of safety, lengths enabled/checked, charts enabled/checked
    QTest::addColumn<QString>("states");
    QTest::newRow("ASD, length given, none") << 2 << 2 << 0 << 0 << "F L- C-";
    QTest::newRow("LRFD, length given, none") << 1 << 2 << 0 << 0 << "- L- C-";
    QTest::newRow("multiple lengths on") << 2 << 2 << 1 << 0 << "F LX -";
    QTest::newRow("design charts on") << 2 << 2 << 0 << 1 << "F - CX";
    QTest::newRow("design load given") << 2 << 1 << 1 << 0 << "F - -";
  }
  void dataMenuRules() {
    QFETCH(int, NLRFD);
    QFETCH(int, METHOD);
    QFETCH(int, IPENT);
    QFETCH(int, IChart);
    QFETCH(QString, states);
    const TDataMenuStates s = DataMenuStates(NLRFD, METHOD, IPENT, IChart);
    const auto item = [](bool enabled, bool checked, char letter) {
      return enabled ? QString(letter) + (checked ? "X" : "-") : QString(checked ? "X" : "-");
    };
    const QString got = QString(s.FactorOfSafetyEnabled ? "F" : "-") + " " +
                        item(s.MultipleLengthsEnabled, s.MultipleLengthsChecked, 'L') + " " +
                        item(s.DesignChartsEnabled, s.DesignChartsChecked, 'C');
    QCOMPARE(got, states);
  }

  void resultRules() {
    TResultInputs in;
    in.ReportExists = true;
    TResultStates s = ResultStates(in);
    QVERIFY(s.ViewOutput);
    QVERIFY(!s.Graph[1]);
    in.ShowOutput = true;  // results read, but the plot file is gone
    QVERIFY(!ResultStates(in).Graph[1]);
    in.PlotFileExists = true;
    s = ResultStates(in);
    for (int n = 1; n <= 9; ++n) QVERIFY(s.Graph[n]);
    for (int n = 10; n <= 16; ++n) QVERIFY2(!s.Graph[n], qPrintable(QString::number(n)));
    in.ID2 = 1;
    in.showtzcurves = true;
    in.showloadcurves = true;
    in.PrintTZCurves = 1;  // but the extra t-z graph holds nothing
    s = ResultStates(in);
    for (int n = 10; n <= 14; ++n) QVERIFY(s.Graph[n]);
    QVERIFY(!s.Graph[15]);
    QVERIFY(s.Graph[16]);
    in.ExtraTzCurves = 3;
    QVERIFY(ResultStates(in).Graph[15]);
  }

  void dataCommands() {
    w().Start({});
    TProjectTables& t = w().Tables();
    t.D->SetRowCount(3);
    t.SetLayerKind(0, skSand);
    t.SetLayerKind(1, skGravel);
    t.SetLayerKind(2, skClay);
    w().SetDataChanged(false);
    w().SetShaftType(1);
    QCOMPARE(w().Data().CFAPile, 1);
    QCOMPARE((QList<int>{t.LayerKind(0), t.LayerKind(1), t.LayerKind(2)}), (QList<int>{10, 11, 11}));
    QVERIFY(w().Actions().tbCFAPile->isChecked());
    QVERIFY(!w().Actions().tbDrilledShaft->isChecked());
    QVERIFY(w().DataChanged());
    w().Actions().tbDrilledShaft->trigger();
    QCOMPARE((QList<int>{t.LayerKind(0), t.LayerKind(1), t.LayerKind(2)}), (QList<int>{1, 2, 2}));
    QVERIFY(w().Actions().tbDrilledShaft->isChecked());

    w().Actions().MethodLRFD->trigger();
    QCOMPARE(w().Data().NLRFD, 1);
    QVERIFY(t.D->GetColumn(lcLrfdBase)->Visible());
    QVERIFY(t.D->Comments().contains("LRFD Resistance Factors"));
    emit w().Actions().DataMenu->aboutToShow();
    QVERIFY(!w().Actions().FactorOfSafety->isEnabled());
    w().Actions().MethodASD->trigger();
    QVERIFY(!t.D->GetColumn(lcLrfdBase)->Visible());
    QVERIFY(!t.D->Comments().contains("LRFD"));

    w().Actions().SpecifyLoad->trigger();
    QCOMPARE(w().Data().METHOD, 1);
    w().Actions().SpecifyLength->trigger();
    QCOMPARE(w().Data().METHOD, 2);

    w().Data().DSTART = 3;
    w().Actions().UnitsSI->trigger();
    QCOMPARE(w().Data().fUnits, 2);
    QVERIFY(std::fabs(w().Data().DSTART - 0.9144L) < 1e-9L);
    QCOMPARE(w().Settings().DefSIUnits, 2);

    QVERIFY(w().Actions().SoilLayers->isEnabled());
    QVERIFY(w().Actions().tb3DView->isEnabled());  // the 3D view is always offered
    for (QAction* graph : w().Actions().tbGraphs) QVERIFY(!graph->isEnabled());
  }

  void menusCommitTheActiveInputWindow() {
    struct Input : QWidget, TInputWindow {
      int commits = 0;
      bool CommitToProject() override {
        ++commits;
        return true;
      }
    };
    w().Start({});
    auto* input = new Input;
    w().SetChildFactory(TChildKind::Title, [input](int) { return input; });
    w().Actions().DataTitle->trigger();
    QVERIFY(w().ChildExists(TChildKind::Title));
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().first());
    emit w().Actions().ComputationMenu->aboutToShow();
    QCOMPARE(input->commits, 1);
    w().Actions().tbSave->trigger();  // the toolbar's Save commits first
    QCOMPARE(input->commits, 2);
    w().HideAll();
    QVERIFY(!w().ChildExists(TChildKind::Title));
  }

  void runsAnExampleThroughTheEngine() {
    // The user's number format has a comma; the engine still gets "." and
    // the format is the same afterwards.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString project = CopyExample(*dir, "sand-clay-english-asd", "pier.px9d");
    w().OpenFileName(project, ffVersion9);
    int plotReads = 0;
    w().PlotDataReader = [&plotReads](const QString& file, bool reportErrors) {
      ++plotReads;
      TMainForm::TPlotReadResult r;
      r.ok = QFileInfo(file).size() > 0 && reportErrors;
      r.showtzcurves = true;
      return r;
    };
    w().SetChildFactory(TChildKind::Graph, [](int) { return new QWidget; });
    QVERIFY(!w().Actions().tbViewOutput->isEnabled());
    QVERIFY(!w().Actions().tbGraphs[0]->isEnabled());
    w().Data().Title += " (checked)";  // Run saves first
    w().SetDataChanged(true);

    w().Actions().tbRun->trigger();

    QCOMPARE(prompts->texts(),
             QStringList{"Computations are completed.\rPlease, check output file for results or error messages."});
    QCOMPARE(prompts->messages[0].kind, TMsgKind::Information);
    QVERIFY(!w().DataChanged());
    QCOMPARE(QLocale().decimalPoint(), QString(","));
    QLocale::setDefault(QLocale::c());
    for (const char* ext : {".px9o", ".px9p", ".px9r"})
      QVERIFY2(QFileInfo::exists(dir->filePath(QString("pier") + ext)), ext);
    for (const char* gone : {"pier.px9w", "pier.px9t", "pier.px9q", "pier.px9l", "names.dat", "TZDIAM.DAT"})
      QVERIFY2(!QFileInfo::exists(dir->filePath(gone)), gone);
    QCOMPARE(plotReads, 1);
    QVERIFY(w().RunState().ShowOutput);
    QVERIFY(w().RunState().showtzcurves);
    QCOMPARE(w().RunState().CurDir, dir->path());
    QVERIFY(w().Actions().tbViewOutput->isEnabled());
    QVERIFY(w().Actions().tbGraphs[0]->isEnabled());    // ultimate skin friction
    QVERIFY(w().Actions().tbGraphs[12]->isEnabled());   // t-z curves
    QVERIFY(!w().Actions().tbGraphs[15]->isEnabled());  // no load distribution read
    emit w().Actions().ComputationMenu->aboutToShow();
    QVERIFY(w().Actions().ViewOutput->isEnabled());
    QVERIFY(w().Actions().ViewNotes->isEnabled());

    // With no viewer program the report opens in the program's own window.
    w().Actions().tbViewOutput->trigger();
    TTextWindow* report = w().TextWindowOf(dir->filePath("pier.px9o"));
    QVERIFY(report != nullptr);
    QVERIFY(report->Editor()->isReadOnly());
    QVERIFY(report->Editor()->toPlainText().contains("PYLOX for Windows, Version 2023.9.01"));
    report->findChild<QLineEdit*>()->setText("VERTICALLY LOADED");
    QVERIFY(report->FindNext());
    QCOMPARE(report->Editor()->textCursor().selectedText(), QString("VERTICALLY LOADED"));

    // A second run loads the library again; its windows are closed.
    prompts->clear();
    w().CompRunClick();
    QCOMPARE(prompts->messages.size(), 1);
    QVERIFY(w().TextWindowOf(dir->filePath("pier.px9o")) == nullptr);
  }

  void runStopsBeforeTheEngine() {
    w().Start({});
    // Untitled and Save As cancelled: no run, no message.
    w().CompRunClick();
    QVERIFY(prompts->messages.isEmpty());
    QCOMPARE(prompts->saveRequests.size(), 1);

    // A failing check: its warning, no run file.
    const QString project = CopyExample(*dir, "sand-clay-english-asd", "pier.px9d");
    w().OpenFileName(project, ffVersion9);
    w().Tables().D->SetFloatValue(lcDepth, 0, 1.5);
    w().CompRunClick();
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages[0].kind, TMsgKind::Warning);
    QVERIFY(prompts->messages[0].text.startsWith("Thickness of layer should be at least 2 ft\r"));
    QVERIFY(!QFileInfo::exists(dir->filePath("pier.px9o")));
    QVERIFY(!QFileInfo::exists(dir->filePath("names.dat")));
  }

  void runWithoutALibrary() {
    const QString project = CopyExample(*dir, "sand-clay-english-asd", "pier.px9d");
    w().OpenFileName(project, ffVersion9);
    w().EngineLibrary = dir->filePath("Pylox2023_DLL.so");  // not there
    w().CompRunClick();
    QCOMPARE(prompts->texts(), QStringList{"Attempt to initialize DLL failed"});
    QVERIFY(!QFileInfo::exists(dir->filePath("names.dat")));
    QVERIFY(!QFileInfo::exists(dir->filePath("pier.px9o")));

    // Not a library at all: the loader's own message, nothing run.
    prompts->clear();
    w().EngineLibrary = WriteFile(dir->filePath("junk.so"), "not a shared library");
    w().CompRunClick();
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages[0].kind, TMsgKind::Plain);
    QVERIFY(prompts->messages[0].text.startsWith("Error Loading Library, error code = "));
    QVERIFY(!QFileInfo::exists(dir->filePath("names.dat")));
  }

  void viewerProgramGetsTheFileAsOneArgument() {
    // A file name a shell would split and run; the viewer must see it whole.
    const QString project = CopyExample(*dir, "sand-clay-english-asd", "a b'; touch hacked; '.px9d");
    w().OpenFileName(project, ffVersion9);
    const QString record = dir->filePath("arguments.txt");
    const QString viewer = WriteFile(dir->filePath("viewer.sh"),
                                     "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/arguments.tmp\"\n"
                                     "mv \"$(dirname \"$0\")/arguments.tmp\" \"$(dirname \"$0\")/arguments.txt\"\n");
    QFile(viewer).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    w().Settings().WordProcessor = viewer;
    emit w().Actions().ComputationMenu->aboutToShow();
    QVERIFY(w().Actions().ViewInput->isEnabled());
    w().Actions().ViewInput->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), "1\n" + project + "\n");
    QVERIFY(!QFileInfo::exists(dir->filePath("hacked")));
    QVERIFY(prompts->messages.isEmpty());

    w().Settings().WordProcessor = dir->filePath("no-such-viewer");
    w().ViewTextFile(project);
    QCOMPARE(prompts->texts(), QStringList{"An error occurred in running the Word Processor"});
  }

  // The manuals are built beside the program; the Help items hand them to the
  // desktop's viewer and, when there is none, say where the file is.
  void helpOpensTheManuals() {
    const QList<std::pair<QAction*, QString>> items = {
        {w().Actions().UsersManual, "Pylox 2023 Users Manual.pdf"},
        {w().Actions().TechnicalManual, "Pylox 2023 Technical Manual.pdf"}};
    emit w().Actions().HelpMenu->aboutToShow();
    for (const auto& [action, name] : items) {
      const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(name);
      QFile pdf(file);
      QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(file));
      QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
      QVERIFY(action->isEnabled());
      prompts->clear();
      prompts->viewerOpens = true;
      action->trigger();
      QCOMPARE(prompts->viewed, QStringList{file});
      QVERIFY(prompts->messages.isEmpty());
      prompts->viewerOpens = false;
      action->trigger();
      QCOMPARE(prompts->texts(), QStringList{"No program is set up to show PDF files. The manual is the file\r" + file});
    }
  }

  // The report window writes its pages to PDF under the name the user gives;
  // without a printer, Print points to Export PDF.
  void textWindowExportsPdfAndPrints() {
    const QString report = WriteFile(dir->filePath("shaft.px9o"), "     LENGTH  VOLUME\r\n      6.0     1.57\r\n");
    TTextWindow text;
    text.SetProjectTitle("Sand over clay");
    QVERIFY(text.LoadFile(report));
    prompts->saveAnswers = {dir->filePath("review.pdf")};
    QVERIFY(text.ExportPdf());
    QCOMPARE(prompts->saveRequests.size(), 1);
    QCOMPARE(prompts->saveRequests[0].proposedName, QStringLiteral("shaft.pdf"));
    QCOMPARE(prompts->saveRequests[0].defaultSuffix, QStringLiteral("pdf"));
    QFile pdf(dir->filePath("review.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    QVERIFY(!text.ExportPdf());  // cancelled
    QVERIFY(prompts->messages.isEmpty());

    prompts->saveAnswers = {dir->filePath("no/such/folder/review.pdf")};
    QVERIFY(!text.ExportPdf());
    QCOMPARE(prompts->texts().size(), 1);
    QVERIFY(prompts->texts()[0].startsWith("Cannot write"));

    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is installed");
    prompts->clear();
    text.Print();
    QCOMPARE(prompts->texts(),
             QStringList{"No printer is installed. Use Export PDF to write the pages to a PDF file."});
  }

  void closingAsksAndKeepsTheWindowOnCancel() {
    w().Start({});
    changeSomething();
    prompts->buttons = {QMessageBox::Cancel};
    QVERIFY(!w().close());
    QCOMPARE(prompts->texts(), QStringList{kSave});
    prompts->buttons = {QMessageBox::No};
    QVERIFY(w().close());
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Telmor", "PYLOX");
    QCOMPARE(store.value("2023.9.01/WindowsPos").toInt(), 1);  // placement written on close
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindow_test.moc"
