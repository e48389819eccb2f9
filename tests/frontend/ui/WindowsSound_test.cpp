// Ordinary actions in the windows never hand the engineer a wrong, stale or
// silently shortened result. One table: each case is an action a user takes
// and the sound result it now has (said, refused, or carried out in full).
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <functional>

#include "ScriptedPrompts.h"
#include "SoundProjects.h"
#include "WindowSandbox.h"
#include "frontend/components/Table.h"
#include "frontend/project/BatchRun.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/project/RunOrchestration.h"
#include "frontend/results/GraphSet.h"
#include "frontend/results/PlotForm.h"
#include "frontend/ui/BatchDlg.h"
#include "frontend/ui/ChildWindows.h"
#include "frontend/ui/DataEdit.h"
#include "frontend/ui/InputForm.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/SoilLayers.h"

using namespace pylox;
using pylox::test::ExampleProject;
using pylox::test::ReadBytes;
using pylox::test::TScriptedPrompts;
using pylox::test::WriteBytes;

namespace {

struct TSound {
  TMainForm& w;
  TScriptedPrompts& prompts;
  QDir dir;

  TProgramData& d() const { return w.Data(); }
  // A copy of an example in the scratch folder, opened.
  QString openCopy(const QString& example, const QString& name) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(ExampleProject(example), path)) return {};
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    w.OpenFileName(path, ffVersion9);
    return path;
  }
  TInputForm* open(TChildKind kind) {
    w.OpenChild(kind);
    auto* form = dynamic_cast<TInputForm*>(w.ChildWidget(kind));
    if (form != nullptr) form->FormActivate();
    return form;
  }
};

// Types `text` into the field as the user would.
void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// ---- The cases ----

// Ctrl+S triggers File > Save without the File menu opening: the value just
// typed into the open window is what the file holds.
void ctrlSCommitsTheActiveWindow(TSound& s) {
  const QString path = s.openCopy("sand-clay-english-asd", "pier.px9d");
  TInputForm* water = s.open(TChildKind::WaterTable);
  QVERIFY(water != nullptr);
  Type(water->Fields()[0], "17.5");
  s.w.Actions().FileSave->trigger();
  QVERIFY(!s.w.DataChanged());
  s.w.HideAll();
  s.w.OpenFileName(path, ffVersion9);
  QCOMPARE(double(s.d().WTD), 17.5);

  // A field that does not validate is said and nothing is written.
  const QByteArray saved = ReadBytes(path);
  water = s.open(TChildKind::WaterTable);
  Type(water->Fields()[0], "2+");
  s.prompts.clear();
  s.w.Actions().FileSave->trigger();
  QCOMPARE(s.prompts.messages.size(), 1);
  QCOMPARE(ReadBytes(path), saved);
}

// A title typed on the combined graph of one project: the next project, or
// a new one, starts with the graphs' own captions and settings.
void graphSettingsStayWithTheirProject(TSound& s) {
  s.openCopy("sand-clay-english-asd", "a.px9d");
  s.w.OpenChild(TChildKind::Graph, gnCombine);
  auto* plot = dynamic_cast<TPlotForm*>(s.w.ChildWidget(TChildKind::Graph, gnCombine));
  QVERIFY(plot != nullptr);
  plot->SetTitle("Pier A, boring 3", false);
  TGraphSet& graphs = *ResultGraphs(s.w);
  graphs.Graph(gnCombine).ShowLegend = false;
  QCOMPARE(graphs.Graph(gnCombine).UserCaption, QString("Pier A, boring 3"));

  s.w.SetDataChanged(false);
  s.openCopy("cfa-pile-english", "b.px9d");
  QCOMPARE(graphs.Graph(gnCombine).UserCaption, QString());
  QVERIFY(graphs.Graph(gnCombine).UserCaptionOnTop);
  QVERIFY(graphs.Graph(gnCombine).ShowLegend);
  QCOMPARE(graphs.Graph(gnCombine).Caption, QString("Combined Plots vs Depth (ultimate)"));

  graphs.Graph(gnSkin).UserCaption = "Pier B";
  s.w.SetDataChanged(false);
  s.w.FileNewClick();
  QCOMPARE(graphs.Graph(gnSkin).UserCaption, QString());
}

// A text file renamed to a project's extension is refused with a message;
// the open project, its caption and the recent list are as before.
void aFileThatIsNotAProjectIsRefused(TSound& s) {
  const QString project = s.openCopy("sand-clay-english-asd", "pier.px9d");
  const QString caption = s.w.windowTitle();
  const int layers = s.w.Tables().LayerCount();
  const auto recent = s.w.Settings().PrevFile;
  const QString notes = WriteBytes(s.dir.filePath("notes.px9d"), "Site visit 12 May\nBoring B-3 cased to 20 ft\n");
  s.prompts.clear();
  s.w.OpenFileName(notes, ffVersion9);
  QCOMPARE(s.prompts.messages.size(), 1);
  QCOMPARE(s.prompts.messages[0].kind, TMsgKind::Warning);
  QVERIFY(s.prompts.messages[0].text.startsWith(notes + "\ris not a PYLOX project"));
  QCOMPARE(s.w.windowTitle(), caption);
  QCOMPARE(s.d().FileName, project);
  QCOMPARE(s.w.Tables().LayerCount(), layers);
  QVERIFY(s.w.Settings().PrevFile == recent);
}

// A belled drilled shaft switched to a CFA pile: the question names the bell
// among what is reset, Yes clears it, No keeps the shaft as it was.
void cfaSwitchNamesAndClearsTheBell(TSound& s) {
  s.openCopy("verify-bell-clay-english", "bell.px9d");
  QCOMPARE(double(s.d().RATIO), 2.5);
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    s.prompts.clear();
    s.prompts.buttons = {answer};
    s.w.Actions().tbCFAPile->trigger();
    QCOMPARE(s.prompts.messages.size(), 1);
    const QString& question = s.prompts.messages[0].text;
    QVERIFY2(question.contains("\rShaft: bell (Ratio of Base Diameter to Shaft Diameter 2.5, Angle of Bell 30 deg)\r"),
             qPrintable(question));
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(s.d().CFAPile, yes ? 1 : 0);
    QCOMPARE(double(s.d().RATIO), yes ? 0.0 : 2.5);
    QCOMPARE(double(s.d().BELANGL), yes ? 0.0 : 30.0);
  }
}

// Save As starts in the project's folder, or in the user's documents for a
// project not saved yet; an example opens as a copy not saved yet, so that
// Save asks where to put it and the installed file stays as shipped.
void saveAsFolderAndExampleCopies(TSound& s) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString project = s.openCopy("sand-clay-english-asd", "pier.px9d");
  QDir::setCurrent(QDir::tempPath());  // the current folder is no guide
  s.w.FileSaveAsClick();               // cancelled
  QCOMPARE(s.prompts.saveRequests.size(), 1);
  QCOMPARE(s.prompts.saveRequests[0].directory, QFileInfo(project).absolutePath());
  s.w.FileNewClick();
  s.prompts.clear();
  s.w.FileSaveAsClick();
  QCOMPARE(s.prompts.saveRequests[0].directory, documents);

  const QString example = ExampleProject("cfa-pile-english");
  const QByteArray shipped = ReadBytes(example);
  s.w.OpenExampleCopy(example);
  QCOMPARE(s.w.windowTitle(), MainCaption("cfa-pile-english.px9d") + " (copy of an example, not saved)");
  QCOMPARE(s.d().FileName, QString(kNewProjectName));
  QCOMPARE(s.d().CFAPile, 1);
  QVERIFY(std::find(s.w.Settings().PrevFile.begin(), s.w.Settings().PrevFile.end(), example) ==
          s.w.Settings().PrevFile.end());
  s.prompts.clear();
  const QString mine = s.dir.filePath("my-cfa.px9d");
  s.prompts.saveAnswers = {mine};
  s.w.Actions().FileSave->trigger();
  QCOMPARE(s.prompts.saveRequests.size(), 1);
  QCOMPARE(s.prompts.saveRequests[0].directory, documents);
  QCOMPARE(s.prompts.saveRequests[0].proposedName, QString("cfa-pile-english.px9d"));
  QCOMPARE(s.d().FileName, mine);
  QVERIFY(QFileInfo::exists(mine));
  QCOMPARE(ReadBytes(example), shipped);
}

// Sand with a friction angle entered, changed to gravelly sand in the layer
// window: the question names the friction angle; No keeps the layer and its
// list entry, Yes changes the kind and carries the unit weight.
void layerKindChangeAsksFirst(TSound& s) {
  TProjectTables& t = s.w.Tables();
  t.D->SetRowCount(1);
  t.SetLayerKind(0, skSand);
  for (int r : {kTopRow, kBottomRow}) {
    t.LayerParams(0)->GetData(0, r)->SetFloat(118);  // unit weight: gravelly sand has one
    t.LayerParams(0)->GetData(1, r)->SetFloat(34);   // friction angle: it has none
  }
  s.w.OpenChild(TChildKind::SoilLayers);
  auto* win = dynamic_cast<TDlgSoilLayers*>(s.w.ChildWidget(TChildKind::SoilLayers));
  QVERIFY(win != nullptr);
  QComboBox* kinds = win->KindList(0);
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    s.prompts.clear();
    s.prompts.buttons = {answer};
    kinds->setCurrentIndex(skGravellySand - skSand);
    emit kinds->activated(skGravellySand - skSand);
    QCOMPARE(s.prompts.texts(), QStringList{LayerKindChangeQuestion(0, skSand, skGravellySand, {"Friction Angle"})});
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(t.LayerKind(0), yes ? skGravellySand : skSand);
    QCOMPARE(kinds->currentIndex(), yes ? skGravellySand - skSand : 0);
    QCOMPARE(double(t.LayerParams(0)->GetData(0, kBottomRow)->Float()), 118.0);
    if (!yes) QCOMPARE(double(t.LayerParams(0)->GetData(1, kBottomRow)->Float()), 34.0);
  }
  // Back to sand: nothing entered is lost, so nothing is asked.
  s.prompts.clear();
  kinds->setCurrentIndex(0);
  emit kinds->activated(0);
  QVERIFY(s.prompts.messages.isEmpty());
  QCOMPARE(t.LayerKind(0), skSand);
}

// A clay for CFA piles without strength, cone resistance or blow count (what
// the CFA switch makes of a rock layer) resists nothing: the run is refused
// before the engine, naming the layer and its kind; one input back, it runs.
void aLayerWithoutStrengthIsRefused(TSound& s) {
  const QString project = s.openCopy("cfa-pile-english", "cfa.px9d");
  TGridTable* clay = s.w.Tables().LayerParams(0);
  QCOMPARE(s.w.Tables().LayerKind(0), skClayCFA);
  for (int r : {kTopRow, kBottomRow}) {
    clay->GetData(parameterColumn(kCfaClay, Parameter::Cohesion), r)->SetFloat(0);
    clay->GetData(parameterColumn(kCfaClay, Parameter::Qc), r)->SetFloat(0);
    clay->GetData(parameterColumn(kCfaClay, Parameter::Blows), r)->SetInt(0);  // a whole number
  }
  s.prompts.clear();
  s.w.CompRunClick();
  QCOMPARE(s.prompts.messages.size(), 1);
  const QString& refusal = s.prompts.messages[0].text;
  QVERIFY2(refusal.startsWith("Layer 1 (clay for CFA piles) has no strength: ") &&
               refusal.endsWith("are all 0 at its top and bottom,\rso its side and base resistance would be 0.\r"
                                "Please check layer 1"),
           qPrintable(refusal));
  QVERIFY(!QFileInfo::exists(s.dir.filePath("cfa.px9o")));

  clay->GetData(parameterColumn(kCfaClay, Parameter::Blows), kBottomRow)->SetInt(4);
  s.prompts.clear();
  s.w.CompRunClick();
  QVERIFY(QFileInfo::exists(s.dir.filePath("cfa.px9o")));
  QVERIFY(!s.prompts.texts().join('|').contains("has no strength"));
  QCOMPARE(s.d().FileName, project);
}

// An LRFD layer with a side resistance factor of 1: the run asks first,
// naming the layer and the factor (No runs nothing), and the report warns.
void lrfdFactorsOfOneAreWarned(TSound& s) {
  s.openCopy("si-lrfd-clay-sand", "lrfd.px9d");
  s.w.Tables().D->SetFloatValue(lcLrfdSide, 0, 1);
  s.w.SetDataChanged(true);
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    s.prompts.clear();
    s.prompts.buttons = {answer};
    s.w.CompRunClick();
    QVERIFY(!s.prompts.messages.isEmpty());
    QCOMPARE(s.prompts.messages[0].kind, TMsgKind::Confirmation);
    QCOMPARE(s.prompts.messages[0].text, LrfdFactorWarning(s.d()));
    QVERIFY(
        s.prompts.messages[0].text.contains("\rLayer 1 (" + SoilKindName(s.w.Tables().LayerKind(0)) + "): side 1\r"));
    QCOMPARE(QFileInfo::exists(s.dir.filePath("lrfd.px9o")), answer == QMessageBox::Yes);
  }
  const QByteArray report = ReadBytes(s.dir.filePath("lrfd.px9o"));
  QCOMPARE(report.count("*** WARNING: THE SIDE RESISTANCE FACTOR IS 1.000, NOT BELOW 1"), 1);
  QVERIFY(!report.contains("*** WARNING: THE TIP RESISTANCE FACTOR"));
}

// A 52 ft shaft with a 7.5 ft bell in a 60 ft profile: the base zone of two
// base diameters needs 67 ft, so the run is refused before the engine.
void aBelledShaftTooLongForItsProfileIsRefused(TSound& s) {
  s.openCopy("verify-bell-clay-english", "bell.px9d");
  s.d().PD = 52;
  s.w.SetDataChanged(true);
  s.prompts.clear();
  s.w.CompRunClick();
  QCOMPARE(s.prompts.texts(), QStringList{"Depth of Bottom Layer, 60 ft\rshould be at least the shaft length plus "
                                          "two base diameters 67 ft\rto perform analysis. \rPlease check !"});
  QVERIFY(!QFileInfo::exists(s.dir.filePath("bell.px9o")));

  // 44 ft passes for the 3 ft stem; the 3.5 and 4 ft stems' larger bells
  // end their tables above 44 ft, and the completion message says so.
  s.d().PD = 44;
  s.d().DIALIM = 4;
  s.w.SetDataChanged(true);
  s.prompts.clear();
  s.w.CompRunClick();
  const QStringList shortTables = {
      "*** WARNING: THE TABLE OF CASE 2 ENDS AT 43.0 FT, ABOVE ITS SHAFT LENGTH OF 44.0 FT.",
      "*** WARNING: THE TABLE OF CASE 3 ENDS AT 40.0 FT, ABOVE ITS SHAFT LENGTH OF 44.0 FT."};
  QCOMPARE(s.prompts.texts(), QStringList{CompletionMessage(0, shortTables)});
  QCOMPARE(ReadBytes(s.dir.filePath("bell.px9o")).count(shortTables[1].toLatin1()), 1);
}

// Design charts of 2 to 12 ft in 0.5 ft steps ask for 21 diameters, one
// more than a chart takes: the run asks first, naming what is dropped; the
// twenty kept run for every length, the report names the dropped one and
// every chart graph has a point per length.
void aDesignChartSeriesCutByItsLimitIsSaid(TSound& s) {
  // Lengths of 40 to 22 ft for a 3 ft shaft with 5 ft of upper exclusion:
  // the shortest length the method takes is 6 x 3 + 5 = 23 ft.
  s.openCopy("sand-clay-english-asd", "lengths.px9d");
  s.d().IPENT = 1;
  s.d().PDMIN = 22;
  s.d().PDINCR = 2;
  s.w.SetDataChanged(true);
  s.prompts.buttons = {QMessageBox::No};
  s.w.CompRunClick();
  QCOMPARE(s.prompts.texts(),
           QStringList{"The shortest length of a series is six diameters plus the exclusion zones, 23 ft: of the 10 "
                       "asked for, 40 to 24 ft are analysed, 22 ft not.\rDo you want to run the analysis with the "
                       "series cut?"});
  QVERIFY(!QFileInfo::exists(s.dir.filePath("lengths.px9o")));

  s.openCopy("sand-clay-english-asd", "chart.px9d");
  test::MakeChartOfTwoToTwelveFeet(s.d(), s.w.Tables());
  s.w.SetDataChanged(true);
  const QString question =
      "A design chart takes at most 20 diameters for each length: of the 21 asked for, 2 to 11.5 ft are analysed, "
      "12 ft not.\rDo you want to run the analysis with the series cut?";
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    s.prompts.clear();
    s.prompts.buttons = {answer};
    s.w.CompRunClick();
    QVERIFY(!s.prompts.messages.isEmpty());
    QCOMPARE(s.prompts.messages[0].text, question);
    QCOMPARE(QFileInfo::exists(s.dir.filePath("chart.px9o")), answer == QMessageBox::Yes);
  }
  const QByteArray report = ReadBytes(s.dir.filePath("chart.px9o"));
  QVERIFY(report.contains("*** NOTE: A DESIGN CHART TAKES AT MOST 20 DIAMETERS FOR EACH LENGTH"));
  QVERIFY(report.contains("ANALYSED 20: 2.00 TO 11.50 FT"));
  QVERIFY(report.contains("DROPPED  1: 12.00 FT"));
  QCOMPARE(report.count("- CASE ANALYZED"), 200);
  const TGraphPlot& chart = ResultGraphs(s.w)->Graph(gnChart1);
  QCOMPARE(chart.LineCount(), 20);
  QCOMPARE(chart.Count(), 10);
}

// A batch of an example, a missing file and an older-format one, run with
// an edited project open: the project stays open with its edits, the
// example is not rewritten, and the closing box counts each outcome.
void aBatchLeavesTheProjectAndItsFiles(TSound& s) {
  const QString mine = s.openCopy("cfa-pile-english", "mine.px9d");
  s.d().Title = "Edited, not saved";
  s.w.SetDataChanged(true);
  const QString listed = s.dir.filePath("pier.px9d");
  QFile::copy(ExampleProject("sand-clay-english-asd"), listed);
  QFile(listed).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray before = ReadBytes(listed);
  const QDateTime written = QFileInfo(listed).lastModified();
  // A version-8 project: converted in memory, not rewritten.
  const QByteArray version8 = test::kVersion8Project;
  const QString old = WriteBytes(s.dir.filePath("pile-2017.px8d"), version8);
  auto* batch = s.w.findChild<TDlgBatch*>();
  QVERIFY(batch != nullptr);
  batch->SetFiles({listed, s.dir.filePath("boring-12.px9d"), old});
  s.prompts.clear();
  batch->Button8Click();
  QCOMPARE(s.prompts.texts(),
           QStringList{"Computations ended: not every file was analysed\r2 of 3 files analysed; 0 failed, 1 missing, "
                       "0 skipped\rPlease check the output file and/or processor notes files"});
  QVERIFY(batch->LogLines().contains(kBatchConverted));
  QCOMPARE(ReadBytes(old), version8);
  QVERIFY(QFileInfo::exists(s.dir.filePath("pile-2017.px9o")));
  QCOMPARE(s.d().FileName, mine);
  QCOMPARE(s.d().Title, QString("Edited, not saved"));
  QVERIFY(s.w.DataChanged());
  QCOMPARE(ReadBytes(listed), before);
  QCOMPARE(QFileInfo(listed).lastModified(), written);
  QVERIFY(QFileInfo::exists(s.dir.filePath("pier.px9o")));
}

struct TCase {
  const char* item;
  const char* action;
  const char* sound;
  void (*run)(TSound&);
};

const TCase kCases[] = {
    {"4", "Ctrl+S with an input window open and its field just edited",
     "the file holds the edited value; a field that does not validate is said and nothing is written",
     ctrlSCommitsTheActiveWindow},
    {"5", "a graph title typed for one project, then another project opened or a new one started",
     "the graphs show their own captions and settings", graphSettingsStayWithTheirProject},
    {"11", "a text file renamed .px9d opened", "refused with a message; the open project and the recent list kept",
     aFileThatIsNotAProjectIsRefused},
    {"1", "a belled drilled shaft switched to a CFA pile",
     "the question names the bell; Yes clears it (and the engine refuses a CFA pile with a bell, status 16)",
     cfaSwitchNamesAndClearsTheBell},
    {"7", "Save As; an example opened from the start panel, then saved",
     "Save As starts in the project's folder (documents for a new project); the example opens as an unsaved copy "
     "and Save asks where to put it",
     saveAsFolderAndExampleCopies},
    {"8", "sand with a friction angle changed to gravelly sand in the layer window",
     "asked first, naming the friction angle; No keeps the layer, Yes carries the unit weight",
     layerKindChangeAsksFirst},
    {"9", "Run with a clay for CFA piles whose strength inputs are all 0",
     "refused by the pre-run check naming layer 1 and its kind; no report written", aLayerWithoutStrengthIsRefused},
    {"6", "an LRFD run with a layer's side resistance factor of 1.0",
     "the run asks first, naming layer and factor; the report warns that the LRFD values are not reduced",
     lrfdFactorsOfOneAreWarned},
    {"2", "Run of a 52 ft shaft with a 7.5 ft bell in a 60 ft profile; then 44 ft with stems up to 4 ft",
     "refused by the pre-run check, which counts two base diameters below the tip; the tables the larger bells "
     "cut short are named in the completion message, the report and the run notes",
     aBelledShaftTooLongForItsProfileIsRefused},
    {"3", "Run of lengths 40 to 22 ft of a 3 ft shaft; of design charts for diameters 2 to 12 ft in 0.5 ft steps",
     "asked first, naming the 22 ft below the shortest length the method takes and the dropped 12 ft diameter; the 20 "
     "kept diameters run for all ten lengths, the report names what "
     "was analysed and dropped, and the chart graphs have a point per length",
     aDesignChartSeriesCutByItsLimitIsSaid},
    {"10", "Run All Analyses of an example, a missing and an older-format file with an edited project open",
     "the project stays open with its edits, no listed file is rewritten, the older format runs converted in "
     "memory (said in the log), the closing box counts analysed, failed, missing and skipped files",
     aBatchLeavesTheProjectAndItsFiles},
};

}  // namespace

class WindowsSoundTest : public QObject {
  Q_OBJECT

 private:
  pylox::test::TWindowSandbox box;

 private slots:
  void init() {
    QLocale::setDefault(QLocale::c());
    box.Open();
    box.window->Start({});
  }
  void cleanup() { box.Close(); }

  void actionGivesSoundResult_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kCases)); ++i)
      QTest::newRow(qPrintable(QStringLiteral("%1: %2 -> %3").arg(kCases[i].item, kCases[i].action, kCases[i].sound)))
          << i;
  }
  void actionGivesSoundResult() {
    QFETCH(int, index);
    TSound s{*box.window, *box.prompts, QDir(box.dir->path())};
    kCases[index].run(s);
  }
};

QTEST_MAIN(WindowsSoundTest)
#include "WindowsSound_test.moc"
