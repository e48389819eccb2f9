// The user's data is never changed or lost behind the user's back: the
// change of shaft type asks before resetting entered layer values, a project
// read only in part is marked and not written over its file without asking,
// and recent files that are gone leave the list.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "WindowSandbox.h"
#include "frontend/components/Table.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/Main.h"

using namespace pylox;
using pylox::test::TScriptedPrompts;

namespace {

using pylox::test::ExampleProject;
using pylox::test::ReadBytes;
using pylox::test::WriteBytes;

// The example asking for extra t-z depths and giving 51 of the 50 a
// project holds: every layer is read, then reading stops at the count
// (line 16) with the reader's message.
QByteArray PartlyReadable() {
  QByteArray text = ReadBytes(ExampleProject("sand-clay-english-asd"));
  text.replace("\r\n2 1 1 1 1 2 0 0 0 0 0 0\r\n", "\r\n2 1 1 1 1 2 0 0 0 0 1 0\r\n");
  return text + "51\r\n";
}

}  // namespace

class DataSafetyTest : public QObject {
  Q_OBJECT

 private:
  pylox::test::TWindowSandbox sandbox;
  TMainForm& w() { return *sandbox.window; }
  TScriptedPrompts* prompts = nullptr;
  QTemporaryDir* dir = nullptr;

 private slots:
  void init() {
    sandbox.Open();
    prompts = sandbox.prompts.get();
    dir = sandbox.dir.get();
    w().Start({});
  }
  void cleanup() { sandbox.Close(); }

  // A change of shaft type that would reset entered values asks first and
  // names them; No changes nothing, Yes converts and carries what both kinds
  // share. Template values alone are converted without a question.
  void shaftTypeChangeAsksBeforeResettingValues_data() {
    QTest::addColumn<bool>("entered");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("converted");
    QTest::newRow("entered values, No") << true << int(QMessageBox::No) << true << false;
    QTest::newRow("entered values, Yes") << true << int(QMessageBox::Yes) << true << true;
    QTest::newRow("template values") << false << int(QMessageBox::No) << false << true;
  }
  void shaftTypeChangeAsksBeforeResettingValues() {
    QFETCH(bool, entered);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, converted);
    TProjectTables& t = w().Tables();
    t.D->SetRowCount(2);
    t.SetLayerKind(0, skSand);
    t.SetLayerKind(1, skClay);
    TGridTable* sand = t.LayerParams(0);
    TGridTable* clay = t.LayerParams(1);
    for (int r : {kTopRow, kBottomRow}) {
      sand->GetData(0, r)->SetFloat(115 + r);  // unit weight: carried
      clay->GetData(1, r)->SetFloat(1500 + r);  // cohesion: carried
      if (!entered) continue;
      sand->GetData(1, r)->SetFloat(32 + r);  // friction angle: no place in CFA sand
      clay->GetData(3, r)->SetFloat(0.55L);   // alpha: none in CFA clay
    }
    w().SetDataChanged(false);
    prompts->buttons = {QMessageBox::StandardButton(answer)};

    w().Actions().tbCFAPile->trigger();
    QCOMPARE(prompts->messages.size(), asked ? 1 : 0);
    if (asked) {
      QCOMPARE(prompts->messages[0].kind, TMsgKind::Confirmation);
      QCOMPARE(prompts->messages[0].text,
               ShaftTypeChangeQuestion(true, {"Layer 1 (sand (FHWA Spec.)): Friction Angle",
                                              "Layer 2 (clay (FHWA Spec.)): Alpha Factor"}));
    }
    QCOMPARE(w().Data().CFAPile, converted ? 1 : 0);
    QCOMPARE(w().Actions().tbCFAPile->isChecked(), converted);
    QCOMPARE(w().Actions().tbDrilledShaft->isChecked(), !converted);
    QCOMPARE(w().DataChanged(), converted);
    QCOMPARE(t.LayerKind(0), converted ? skSandCFA : skSand);
    QCOMPARE(t.LayerKind(1), converted ? skClayCFA : skClay);
    QVERIFY(w().ProjectStatusText().contains(converted ? "CFA pile" : "Drilled shaft"));
    const int cohesion = converted ? 2 : 1;  // its column in the kind in force
    QCOMPARE(double(t.LayerParams(0)->GetData(0, kBottomRow)->Float()), 116.0);
    QCOMPARE(double(t.LayerParams(1)->GetData(cohesion, kTopRow)->Float()), 1500.0);
    if (!converted) QCOMPARE(double(t.LayerParams(0)->GetData(1, kTopRow)->Float()), entered ? 32.0 : 0.0);

    // And back: the CFA kinds hold nothing a drilled shaft cannot keep.
    prompts->clear();
    w().Actions().DrilledShaft->trigger();
    QVERIFY(prompts->messages.isEmpty());
    QCOMPARE(t.LayerKind(1), skClay);
    QCOMPARE(double(t.LayerParams(1)->GetData(1, kBottomRow)->Float()), 1501.0);
  }

  // A project read only in part: the caption says so, and the first Save or
  // Run asks before replacing its file (Yes replaces and keeps the original
  // as .bak, No offers Save As, Cancel writes nothing and runs nothing).
  void partlyReadProjectAsksBeforeReplacingItsFile_data() {
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("saveAsOffered");
    for (bool run : {false, true}) {
      const char* command = run ? "Run" : "Save";
      QTest::newRow(QByteArray(command).append(", Yes")) << run << int(QMessageBox::Yes) << true << false;
      QTest::newRow(QByteArray(command).append(", No")) << run << int(QMessageBox::No) << false << true;
      QTest::newRow(QByteArray(command).append(", Cancel")) << run << int(QMessageBox::Cancel) << false << false;
    }
  }
  void partlyReadProjectAsksBeforeReplacingItsFile() {
    QFETCH(bool, run);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(bool, saveAsOffered);
    const QString path = WriteBytes(dir->filePath("pier.px9d"), PartlyReadable());
    w().OpenFileName(path, ffVersion9);
    QCOMPARE(prompts->texts(), QStringList{"Error on Line 16 Item 1\rThe number of t-z depths must be from 0 to 50, not 51."});
    QCOMPARE(w().windowTitle(), QString("PYLOX 2023.9.01 - Pier (not read completely)"));

    prompts->clear();
    prompts->buttons = {QMessageBox::StandardButton(answer)};
    if (run)
      w().CompRunClick();
    else
      w().FileSaveClick();
    QVERIFY(!prompts->messages.isEmpty());
    QCOMPARE(prompts->messages[0].text, IncompleteSaveQuestion(path, w().Data().ReadError()));
    QCOMPARE(prompts->saveRequests.size(), saveAsOffered ? 1 : 0);  // cancelled in the test
    QCOMPARE(ReadBytes(path) == PartlyReadable(), !replaced);
    QCOMPARE(QFileInfo::exists(path + ".bak"), replaced);
    if (replaced) {
      QCOMPARE(ReadBytes(path + ".bak"), PartlyReadable());
      QCOMPARE(w().windowTitle(), QString("PYLOX 2023.9.01 - Pier"));
    } else {
      QVERIFY(w().windowTitle().endsWith("(not read completely)"));
    }
    // The engine runs only on a file the user let replace; asked once.
    QCOMPARE(QFileInfo::exists(dir->filePath("pier.px9o")), run && replaced);
    if (replaced) {
      prompts->clear();
      w().FileSaveClick();
      QVERIFY(prompts->messages.isEmpty());
    }
  }

  // A Run whose save fails stops with the save's reason.
  void runAfterAFailedSaveStops() {
    const QString path = dir->filePath("pier.px9d");
    QVERIFY(QFile::copy(ExampleProject("sand-clay-english-asd"), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    w().OpenFileName(path, ffVersion9);
    // A folder where the project file should be: it cannot be written, and
    // the file beside it must not be run in its place.
    const QString blocked = dir->filePath("blocked.px9d");
    QVERIFY(QDir().mkpath(blocked + "/inside"));
    w().Data().FileName = blocked;
    w().SetDesignMethod(1);
    prompts->clear();
    w().CompRunClick();
    QCOMPARE(prompts->messages.size(), 1);
    QVERIFY2(prompts->messages[0].text.startsWith("An error occured during saving\rCannot write file \"" + blocked),
             qPrintable(prompts->messages[0].text));
    QVERIFY(!QFileInfo::exists(dir->filePath("blocked.px9o")));
    QVERIFY(!QFileInfo::exists(dir->filePath("blocked.px9r")));
    QVERIFY(w().DataChanged());
  }

  // A recent file that is gone is reported once and leaves the list.
  void aMissingRecentFileLeavesTheList() {
    const QString a = dir->filePath("a.px9d");
    const QString b = dir->filePath("b.px9d");
    QVERIFY(QFile::copy(ExampleProject("sand-clay-english-asd"), a));
    QVERIFY(QFile::copy(ExampleProject("rock-socket-english"), b));
    w().OpenFileName(a, ffVersion9);
    w().OpenFileName(b, ffVersion9);
    QVERIFY(QFile::remove(a));
    prompts->clear();
    emit w().Actions().FileMenu->aboutToShow();
    w().Actions().Recent[1]->trigger();
    QCOMPARE(prompts->texts(), QStringList{"Input file: \r" + a + "\rdoes not exists, Please Check!!"});
    QCOMPARE(w().Data().FileName, b);  // the project stays
    QCOMPARE(w().Settings().NumberPrevFile(), 1);
    QCOMPARE(w().Settings().PrevFile[0], b);
    emit w().Actions().FileMenu->aboutToShow();
    QVERIFY(!w().Actions().Recent[1]->isVisible());
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Telmor", "PYLOX");
    QCOMPARE(store.value("2023.9.01/File2").toString(), QString());
  }
};

QTEST_MAIN(DataSafetyTest)
#include "DataSafety_test.moc"
