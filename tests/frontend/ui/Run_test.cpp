// The run: the checks before it, the library loader, and the order of the
// steps as the window sees them (through a recording window).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/project/RunOrchestration.h"
#include "frontend/project/dynlib.h"

using namespace pylox;

namespace {

struct Layer {
  int kind;
  double bottom;
};

// A window that records what the run asks of it.
class RecordingWindow : public TRunWindow {
 public:
  explicit RecordingWindow(TProgramData& data) : fData(data) {}
  QStringList log;  // "save", "tell:<text>", "cursor:on", "cursor:off", "plot:<file>", "buttons", "hide"
  std::function<void()> onSave;
  std::function<void(const QString&)> onTell;

  TProgramData& Project() override { return fData; }
  void SaveForRun() override {
    log << "save";
    if (onSave) onSave();
  }
  void Tell(TRunMessageKind, const QString& text) override {
    log << "tell:" + text;
    if (onTell) onTell(text);
  }
  void SetWaitCursor(bool on) override { log << (on ? "cursor:on" : "cursor:off"); }
  bool ReadPlotData(const QString& plotFile, bool reportErrors) override {
    log << "plot:" + QFileInfo(plotFile).fileName() + (reportErrors ? "" : " silently");
    return true;
  }
  void CheckSpeedButtons() override { log << "buttons"; }
  void HideAll() override { log << "hide"; }

 private:
  TProgramData& fData;
};

const QString kCompleted = QStringLiteral("Computations are completed.\rPlease, check output file for results or error messages.");

}  // namespace

class RunTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TProjectTables> tables;
  std::unique_ptr<TProgramData> data;

  void project(int units, std::initializer_list<Layer> layers) {
    data = TProgramData::Create(*tables, units);
    tables->D->SetRowCount(static_cast<int>(layers.size()));
    int row = 0;
    for (const Layer& l : layers) {
      tables->SetLayerKind(row, l.kind);
      tables->D->SetFloatValue(lcDepth, row, l.bottom);
      // A strength for every layer, so that only the check under test speaks.
      const Parameter strength = l.kind == kSand        ? Parameter::FrictionAngle
                                 : isStrongRock(l.kind) ? Parameter::RockStrength
                                                        : Parameter::Cohesion;
      tables->LayerParams(row)->SetFloatValue(parameterColumn(l.kind, strength), kTopRow, 1);
      ++row;
    }
  }
  // The sand and clay example copied into `dir` as "pier.px9d" and opened.
  QString openExample(const QTemporaryDir& dir) {
    const QString path = dir.filePath("pier.px9d");
    if (!QFile::copy(PYLOX_EXAMPLES_DIR "/sand-clay-english-asd.px9d", path)) return {};
    data = TProgramData::CreateFromFile(*tables, path, ffVersion9);
    return path;
  }
  void rockJoints(int row, double spacingTop, double spacingBottom, double thicknessTop, double thicknessBottom) {
    TGridTable* p = tables->LayerParams(row);
    p->SetFloatValue(2, kTopRow, spacingTop);
    p->SetFloatValue(2, kBottomRow, spacingBottom);
    p->SetFloatValue(3, kTopRow, thicknessTop);
    p->SetFloatValue(3, kBottomRow, thicknessBottom);
  }

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    tables = std::make_unique<TProjectTables>();
  }
  void cleanupTestCase() {
    data.reset();
    tables.reset();
  }

  void checkData() {
    const QString again = QStringLiteral("to avoid numerical errors. \rPlease check layer ");
    // Thickness: 2 ft in English units, 0.6 m in SI.
    project(1, {{1, 1.5}, {2, 40}});
    QCOMPARE(CheckDataMessage(*data),
             "Thickness of layer should be at least 2 ft\r" + again + "1 . Thickness = 1.5 ft");
    project(1, {{1, 10}, {2, 11.5}, {2, 40}});
    QCOMPARE(CheckDataMessage(*data),
             "Thickness of layer should be at least 2 ft\r" + again + "2 . Thickness = 1.5 ft");
    project(2, {{1, 0.5}, {2, 20}});
    QCOMPARE(CheckDataMessage(*data),
             "Thickness of layer should be at least 0.6 m\r" + again + "1 . Thickness = 0.5 m");
    // A thickness that is the minimum up to the rounding of its arithmetic.
    project(2, {{1, 1.2}, {1, 1.8}, {2, 20}});
    tables->D->SetFloatValue(lcDepth, 0, 1.2L);
    tables->D->SetFloatValue(lcDepth, 1, 1.8L);
    QVERIFY(1.8L - 1.2L < 0.6L);
    QCOMPARE(CheckDataMessage(*data), QString());

    // Profile depth: shaft length plus two diameters.
    project(1, {{1, 10}, {2, 35}});
    data->DSTART = 3;
    data->PD = 30;
    QCOMPARE(CheckDataMessage(*data),
             QString("Depth of Bottom Layer, 35 ft\rshould be at least the shaft length plus two shaft diameters "
                     "36 ft\rto perform analysis. \rPlease check !"));
    tables->D->SetFloatValue(lcDepth, 1, 36);
    QCOMPARE(CheckDataMessage(*data), QString());
    project(1, {{1, 5}});  // a design-load project (PD 0) needs two diameters
    data->DSTART = 3;
    QVERIFY(CheckDataMessage(*data).startsWith("Depth of Bottom Layer, 5 ft\r"));

    // Rock discontinuities: one of top and bottom above zero is enough.
    project(1, {{1, 10}, {4, 40}});
    rockJoints(1, 0, 0.5, 0, 0.1);
    QCOMPARE(CheckDataMessage(*data), QString());
    rockJoints(1, 0, 0, 0, 0.1);
    QCOMPARE(CheckDataMessage(*data),
             "Discontinuity spacing should be greater than zero \r" + again + "2");
    project(1, {{7, 10}, {1, 40}});
    rockJoints(0, 1, 1, 0, 0);
    QCOMPARE(CheckDataMessage(*data),
             "Discontinuity thickness should be greater than zero \r" + again + "1");

    // A layer without any strength input (top and bottom) resists nothing.
    project(1, {{1, 10}, {2, 40}});
    tables->LayerParams(1)->SetFloatValue(parameterColumn(kClay, Parameter::Cohesion), kTopRow, 0);
    QVERIFY(CheckDataMessage(*data).startsWith("Layer 2 (clay (FHWA Spec.)) has no strength: Cohesion"));
    QVERIFY(CheckDataMessage(*data).endsWith("Please check layer 2"));
    tables->LayerParams(1)->SetFloatValue(parameterColumn(kClay, Parameter::Cohesion), kBottomRow, 500);
    QCOMPARE(CheckDataMessage(*data), QString());

    // Profile depth below a bell: two base diameters.
    project(1, {{1, 10}, {2, 60}});
    data->DSTART = 3;
    data->RATIO = 2.5L;
    data->PD = 52;
    QCOMPARE(CheckDataMessage(*data),
             QString("Depth of Bottom Layer, 60 ft\rshould be at least the shaft length plus two base diameters "
                     "67 ft\rto perform analysis. \rPlease check !"));
    data->PD = 45;
    QCOMPARE(CheckDataMessage(*data), QString());

    // Multiple lengths: six diameters plus the exclusion zones.
    project(1, {{1, 10}, {2, 40}});
    data->IPENT = 1;
    data->DSTART = 3;
    data->TOPLENG = 5;
    data->BS = 1;
    data->PD = 20;
    QCOMPARE(CheckDataMessage(*data),
             QString("Minimum Depth for Mutiple Shaft Lengths should be \rat least six shaft diameters plus exclusion "
                     "zone\rto perform analysis. \rDefined maximum length: 20  ft\ris smaller than minimum required: "
                     "24  ft\rPlease check !"));
    data->PD = 24;
    QCOMPARE(CheckDataMessage(*data), QString());
    data->PD = std::nanl("");
    QVERIFY(!CheckDataMessage(*data).isEmpty());
  }

  void dynamicLibrary() {
    QStringList told;
    TDynamicLibrary lib;
    lib.OnMessage = [&told](const QString& t) { told << t; };
    QVERIFY_THROWS_EXCEPTION(EDLLNotOpenError, lib.FindProcedure("IPYLOX"));
    try {
      lib.OpenFile("/nowhere/Pylox2023_DLL.so");
      QFAIL("no exception");
    } catch (const EFileNotFoundError& e) {
      QCOMPARE(e.Message(), QString("Library could not be located"));
    }
    QVERIFY(!lib.IsOpen());

    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.so"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    lib.OpenFile(junk.fileName());  // told, not raised
    QVERIFY(!lib.IsOpen());
    QCOMPARE(told.size(), 1);
    QVERIFY(told[0].startsWith("Error Loading Library, error code = "));

    told.clear();
    TDynamicLibrary engine(PYLOX_ENGINE_LIBRARY, true);
    engine.OnMessage = [&told](const QString& t) { told << t; };
    QVERIFY(engine.IsOpen());
    QVERIFY(engine.FindProcedure("IPYLOX") != nullptr);
    QVERIFY(engine.FindProcedure("AnalyzeProject") == nullptr);  // hidden
    QCOMPARE(told.size(), 1);
    QVERIFY(told[0].startsWith("Error Getting Function, error code = "));
    engine.SetFileName("/elsewhere.so");  // closes
    QVERIFY(!engine.IsOpen());
  }

  void stepsInOrder() {
    QTemporaryDir dir;
    const QString path = openExample(dir);
    QVERIFY(data->ReadError().isEmpty());
    RecordingWindow window(*data);
    TRunState state;
    RunAnalysis(window, state, PYLOX_ENGINE_LIBRARY);
    QCOMPARE(window.log, (QStringList{"save", "cursor:on", "cursor:off", "tell:" + kCompleted, "plot:pier.px9p",
                                      "buttons", "hide"}));
    QVERIFY(state.ShowOutput);
    QCOMPARE(state.CurDir, dir.path());
    QCOMPARE(QDir::currentPath(), dir.path());
    QVERIFY(!QFileInfo::exists(dir.filePath("names.dat")));
  }

  // The file on disk is not the project when its save failed: the run stops
  // with the reason and the engine never sees the stale file.
  void aFailedSaveStopsTheRun() {
    QTemporaryDir dir;
    const QString path = openExample(dir);
    RecordingWindow window(*data);
    window.onSave = [] { throw EInOutError("Cannot write file \"pier.px9d\". The disk may be full."); };
    TRunState state;
    RunAnalysis(window, state, PYLOX_ENGINE_LIBRARY);
    QCOMPARE(window.log, (QStringList{"save", "tell:An error occured during saving\rCannot write file \"pier.px9d\". "
                                              "The disk may be full."}));
    QVERIFY(!state.ShowOutput);
    QVERIFY(!QFileInfo::exists(dir.filePath("pier.px9o")));
  }

  // A failure of the run itself (status 10 and above) shows the run-notes
  // lines that explain it; other statuses keep the two-line message.
  void aFailedRunShowsItsRunNotes() {
    QTemporaryDir dir;
    const QString path = openExample(dir);
    // What the engine reads is not what was saved: a layer kind of 12.
    RecordingWindow window(*data);
    window.onSave = [&path] {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QByteArray text = file.readAll();
      file.close();
      text.replace("\r\n1 20 \r\n", "\r\n12 20 \r\n");
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(text);
    };
    TRunState state;
    RunAnalysis(window, state, PYLOX_ENGINE_LIBRARY);
    const QString told = window.log.filter("tell:").value(0);
    QVERIFY2(told.startsWith("tell:Computations are completed, but there may be errors.\r*** INPUT ERROR in "),
             qPrintable(told));
    QVERIFY2(told.contains("pier.px9d, line 6, item 1: The soil kind must be from 1 to 11, not 12\r"
                           "Please, check output file for results or error messages."),
             qPrintable(told));

    struct Case {
      int status;
      QStringList notes;
      QString message;
    };
    const QString second = QStringLiteral("Please, check output file for results or error messages.");
    const Case cases[] = {
        {0, {}, "Computations are completed.\r" + second},
        {7, {}, "Computations are completed, but there may be errors.\r" + second},
        {12, {"*** INPUT ERROR: the project file p.px9d cannot be opened."},
         "Computations are completed, but there may be errors.\r*** INPUT ERROR: the project file p.px9d cannot be "
         "opened.\r" + second},
    };
    for (const Case& c : cases) QCOMPARE(CompletionMessage(c.status, c.notes), c.message);

    // Notes without a marked line: their last lines.
    const QString notes = dir.filePath("notes.px9r");
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("  one\r\n\r\n  two\r\n three\r\nfour\r\nfive\r\nsix\r\n");
    file.close();
    QCOMPARE(FailureNotes(notes), (QStringList{"two", "three", "four", "five", "six"}));
    QCOMPARE(FailureNotes(dir.filePath("none.px9r")), QStringList());

    // A run that went through shows the engine's warnings, and only them:
    // the first five, then how many more.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("  CASE 1\r\n*** WARNING: BELL SEATED IN LAYER 2, SAND\r\nWARNING: LOAD TRANSFER\r\n");
    for (int k = 1; k <= 6; ++k)
      file.write(QStringLiteral("     - CASE ANALYZED      : %1\r\n     *** WARNING: THE TABLE OF CASE %1 ENDS AT "
                                "40.0 FT, ABOVE ITS SHAFT LENGTH OF 44.0 FT.\r\n         THE BASE RESISTANCE\r\n")
                     .arg(k)
                     .toLatin1());
    file.close();
    const QStringList warned = WarningNotes(notes);
    QCOMPARE(warned.size(), 6);
    QCOMPARE(warned[0], QString("*** WARNING: BELL SEATED IN LAYER 2, SAND"));
    QCOMPARE(warned[1], QString("*** WARNING: THE TABLE OF CASE 1 ENDS AT 40.0 FT, ABOVE ITS SHAFT LENGTH OF 44.0 FT."));
    QCOMPARE(warned[5], QString("... and 2 more warnings: see the run notes"));
    QCOMPARE(WarningNotes(dir.filePath("none.px9r")), QStringList());
  }

  void aRunInsideARunIsRefused() {
    // A second Run while the first one's message is up (its library still
    // loaded) is refused; the first one finishes normally.
    QTemporaryDir dir;
    const QString path = openExample(dir);
    RecordingWindow window(*data);
    TRunState state;
    bool nested = false;
    window.onTell = [&](const QString& text) {
      if (text != kCompleted || nested) return;
      nested = true;
      RunAnalysis(window, state, PYLOX_ENGINE_LIBRARY);
    };
    RunAnalysis(window, state, PYLOX_ENGINE_LIBRARY);
    QVERIFY2(window.log.contains("tell:Attempt to reinitialize DLL"), qPrintable(window.log.join(" | ")));
    QCOMPARE(window.log.count("hide"), 1);
    QCOMPARE(window.log.last(), QString("hide"));
    QVERIFY(!QFileInfo::exists(dir.filePath("names.dat")));
    // And the next run loads the library afresh.
    window.log.clear();
    RunAnalysis(window, state, PYLOX_ENGINE_LIBRARY);
    QVERIFY(window.log.contains("tell:" + kCompleted));
  }

  void aPathTheRunFileCannotFrameIsRefusedBeforeTheRun() {
    // The line after the line feed would be read by the engine as another
    // path; "victim", named by the first line, must stay as it is.
    QTemporaryDir dir;
    const QString path = dir.filePath("victim\npier.px9d");
    QVERIFY(QFile::copy(PYLOX_EXAMPLES_DIR "/sand-clay-english-asd.px9d", path));
    QFile victim(dir.filePath("victim"));
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.write("kept");
    victim.close();
    data = TProgramData::CreateFromFile(*tables, path, ffVersion9);
    QVERIFY(data->ReadError().isEmpty());
    RecordingWindow window(*data);
    TRunState state;
    RunAnalysis(window, state, PYLOX_ENGINE_LIBRARY);
    QCOMPARE(window.log.size(), 2);
    QCOMPARE(window.log[0], QString("save"));
    QVERIFY2(window.log[1].startsWith("tell:The project \"" + path + "\" cannot be analysed under this name: it "
                                      "holds a line feed."),
             qPrintable(window.log[1]));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("kept"));
  }
};

QTEST_MAIN(RunTest)
#include "Run_test.moc"
