// The batch run in the window: OpenFileBatch and RunFileBatch, the dialog's
// run over example projects, its list and messages files, its sizes and the
// menu item.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ScriptedPrompts.h"
#include "frontend/project/BatchRun.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/BatchDlg.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/TextWindow.h"
#include "tests/frontend/project/BatchLogLines.h"

using namespace pylox;
using pylox::test::WithoutDateLines;

namespace {


QStringList Completed(const QString& path, int i, int n) {
  return {"File " + QString::number(i) + "/" + QString::number(n) + " : " + path, "- Reading File",
          "- Analyzing File", "  * Computation completed.", "    Please check your results", ""};
}

// A version-8 project: one sand layer, Ko method.
const QByteArray kVersion8 =
    "Old Pile\r\n1 \r\n2 1 1 1 1 2 0 0 0 0\r\n3 0 0 0 0 0 4000000\r\n1 10 40 2.5 3\r\n"
    "1 60 \r\n0.0 120 32 30 10 0 0 1 1 \r\n0.0 120 32 30 10 0 0 1 1 \r\n1 \r\n0.5 0.5 \r\n";

const char* const kExamples[] = {"sand-clay-english-asd", "rock-socket-english", "cfa-pile-english"};

}  // namespace

class BatchTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> work;
  std::unique_ptr<test::TScriptedPrompts> prompts;
  std::unique_ptr<TMainForm> form;

  QString Path(const QString& name) const { return work->filePath(name); }
  QString Example(const char* name) {
    const QString path = Path(QString::fromLatin1(name) + ".px9d");
    if (!QFileInfo::exists(path)) QFile::copy(QStringLiteral(PYLOX_EXAMPLES_DIR "/") + name + ".px9d", path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return Path(name);
  }
  TDlgBatch& Dialog() { return *form->findChild<TDlgBatch*>(); }
  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private slots:
  void init() {
    work = std::make_unique<QTemporaryDir>();
    prompts = std::make_unique<test::TScriptedPrompts>();
    form = std::make_unique<TMainForm>();
    form->EngineLibrary = QStringLiteral(PYLOX_ENGINE_LIBRARY);
    form->Settings().WordProcessor.clear();
  }
  void cleanup() {
    form.reset();
    prompts.reset();
    work.reset();
  }

  void openAndRunOneFile() {
    struct Case {
      QString file;
      bool opens;
      QString openMessage;
    };
    Write("notes.txt", "x");
    const Case cases[] = {
        {Example("cfa-pile-english"), true, ""},
        {Path("missing.px9d"), false, kBatchFileMissing},
        {Path("notes.txt"), false, kBatchExtensionRefused},
    };
    for (const Case& c : cases) {
      QString msg;
      QCOMPARE(form->OpenFileBatch(c.file, msg), c.opens);
      QCOMPARE(msg, c.openMessage);
    }
    // A file opened for the batch runs as it is on disk; the open project
    // stays what it was, and the file is not rewritten.
    QString msg;
    const QByteArray listed = ReadAll(Example("cfa-pile-english"));
    const QDateTime written = QFileInfo(Example("cfa-pile-english")).lastModified();
    QVERIFY(form->OpenFileBatch(Example("cfa-pile-english"), msg));
    QCOMPARE(form->Data().FileName, QString(kNewProjectName));
    QCOMPARE(QDir::currentPath(), work->path());
    QCOMPARE(form->RunFileBatch(msg), kBatchGoOn);
    QCOMPARE(ReadAll(Example("cfa-pile-english")), listed);
    QCOMPARE(QFileInfo(Example("cfa-pile-english")).lastModified(), written);
    QCOMPARE(msg, QString(kBatchCompleted));
    QVERIFY(QFileInfo::exists(Path("cfa-pile-english.px9o")));
    QVERIFY(!QFileInfo::exists(Path("names.dat")));
    QVERIFY(prompts->messages.isEmpty());

    // Opened but not run: refused by the checks (warned as by Run), or
    // read only in part (the reader's message); neither file is rewritten.
    QByteArray thin = ReadAll(Example("sand-clay-english-asd"));
    QVERIFY(thin.contains("\r\n1 20 \r\n"));
    thin.replace("\r\n1 20 \r\n", "\r\n1 1.5 \r\n");
    QVERIFY(form->OpenFileBatch(Write("thin.px9d", thin), msg));
    QCOMPARE(form->RunFileBatch(msg), kBatchGoOn);
    QVERIFY(msg.startsWith("  * Not analyzed: the data checks failed\r    Thickness of layer"));
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages.last().kind, TMsgKind::Warning);
    const QByteArray malformed = "Title\r\n1 \r\n2 1 x\r\n";
    QVERIFY(form->OpenFileBatch(Write("bad.px9d", malformed), msg));
    QCOMPARE(prompts->messages.size(), 2);  // the reader's message
    QCOMPARE(form->RunFileBatch(msg), kBatchGoOn);
    QVERIFY(msg.startsWith("  * Not analyzed: the project file could not be read\r    Error on Line 3"));
    QFile bad(Path("bad.px9d"));
    QVERIFY(bad.open(QIODevice::ReadOnly));
    QCOMPARE(bad.readAll(), malformed);
    form->OpenNewFile();
    QCOMPARE(form->RunFileBatch(msg), kBatchGoOn);
    QCOMPARE(msg, QString(kBatchUntitled));
  }

  void engineThatCannotGoOnStopsTheBatch() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
      QString library;
      QString message;
    };
    const Case cases[] = {
        {Path("nowhere/Pylox2023_DLL.so"), kBatchInitializeFailed},
        {QStringLiteral(PYLOX_FAKE_ENGINE_STATUS1), kBatchNotConsistent},
    };
    for (const Case& c : cases) {
      form->EngineLibrary = c.library;
      QString msg;
      QVERIFY(form->OpenFileBatch(Example("cfa-pile-english"), msg));
      QCOMPARE(form->RunFileBatch(msg), kBatchStop);
      QCOMPARE(msg, c.message);
      QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
      QVERIFY(!QFileInfo::exists(Path("names.dat")));
    }
    // The engine binds again afterwards.
    form->EngineLibrary = QStringLiteral(PYLOX_ENGINE_LIBRARY);
    QString msg;
    QVERIFY(form->OpenFileBatch(Example("cfa-pile-english"), msg));
    QCOMPARE(form->RunFileBatch(msg), kBatchGoOn);
    QCOMPARE(msg, QString(kBatchCompleted));
    QLocale::setDefault(QLocale::c());
  }

  void dialogRunsTheListAndWritesItsMessages() {
    TDlgBatch& dialog = Dialog();
    dialog.show();
    QVERIFY(dialog.ListFileName().isEmpty());
    // Added through the open dialog: the same path twice is listed once.
    QStringList examples;
    for (const char* name : kExamples) examples << Example(name);
    prompts->openFilesAnswers.push_back(examples + QStringList{examples.first()});
    dialog.DlgBatchClick();
    QCOMPARE(dialog.Files(), examples);
    const QByteArray older = Write("old.px8d", kVersion8).isEmpty() ? QByteArray() : kVersion8;
    Write("bad.px9d", "Title\r\n1 \r\n2 1 x\r\n");
    dialog.SetFiles(examples + QStringList{Path("missing.px9d"), Path("old.px8d"), Path("bad.px9d")});
    QCOMPARE(dialog.Label1->text(), QStringLiteral("Number of Files: 6"));
    prompts->saveAnswers.push_back(Path("study.pyb"));
    dialog.Button6Click();
    QCOMPARE(dialog.ListFileName(), Path("study.pyb"));

    // An open project with unsaved changes: the batch neither asks about it
    // nor replaces it, and rewrites none of the listed files.
    QFile::copy(QStringLiteral(PYLOX_EXAMPLES_DIR "/si-lrfd-clay-sand.px9d"), Path("mine.px9d"));
    QFile(Path("mine.px9d")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    form->OpenFileName(Path("mine.px9d"), ffVersion9);
    form->Data().Title = "Edited, not saved";
    form->SetDataChanged(true);
    QList<QByteArray> listed;
    for (const QString& e : examples) listed << ReadAll(e);
    prompts->clear();
    dialog.Button8Click();
    QStringList expected{"* Start Multi-File Analysis *", ""};
    for (int i = 0; i < 3; ++i) expected << Completed(examples[i], i + 1, 6);
    expected << "File 4/6 : " + Path("missing.px9d") << "- Reading File" << kBatchFileMissing << ""
             << "File 5/6 : " + Path("old.px8d") << "- Reading File"
             << "- Analyzing File" << kBatchConverted << "  * Computation completed."
             << "    Please check your results"
             << ""
             << "File 6/6 : " + Path("bad.px9d") << "- Reading File"
             << "- Analyzing File"
             << "  * Not analyzed: the project file could not be read"
             << "    Error on Line 3 Item 3 A floating point number was expected but not found."
             << ""
             << "* Multi-File Analysis Completed *"
             << "";
    QCOMPARE(WithoutDateLines(dialog.LogLines()), expected);
    QCOMPARE(dialog.ProgressBar1->value(), 6);
    // The messages file beside the list, the new project, the closing box.
    QFile messages(Path("study.pym"));
    QVERIFY(messages.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(messages.readAll()), dialog.LogLines().join("\r\n") + "\r\n");
    QCOMPARE(form->Data().FileName, Path("mine.px9d"));
    QCOMPARE(form->Data().Title, QString("Edited, not saved"));
    QVERIFY(form->DataChanged());
    for (int i = 0; i < examples.size(); ++i) QCOMPARE(ReadAll(examples[i]), listed[i]);
    QVERIFY(!prompts->texts().contains("Do you want to save any changes?"));
    QCOMPARE(prompts->texts().last(),
             QString("Computations ended: not every file was analysed\r4 of 6 files analysed; 1 failed, 1 missing, "
                     "0 skipped\rPlease check the output file and/or processor notes files"));
    // The older-format file ran from a converted copy: its results beside it,
    // the file itself unchanged.
    QCOMPARE(ReadAll(Path("old.px8d")), older);
    QVERIFY(ReadAll(Path("old.px9o")).contains("COMPUTATION RESULTS"));
    QVERIFY(!QFileInfo::exists(Path("old.px9d")));
    for (const char* name : kExamples) QVERIFY(QFileInfo::exists(Path(QString::fromLatin1(name) + ".px9o")));

    // The list reads back; Check Files logs without writing the messages.
    dialog.Button4Click();
    QCOMPARE(dialog.Label1->text(), QStringLiteral("Number of Files: 0"));
    prompts->openAnswers.push_back({Path("study.pyb"), 1});
    dialog.Button5Click();
    QCOMPARE(dialog.Files().size(), 6);
    QFile::remove(Path("study.pym"));
    dialog.Button12Click();
    QCOMPARE(WithoutDateLines(dialog.LogLines()).mid(2, 4),
             QStringList({"File 1/6 : " + examples[0], "- Checking File", kBatchFileExists, ""}));
    QVERIFY(!QFileInfo::exists(Path("study.pym")));
    // Showing the dialog again forgets the list file.
    dialog.hide();
    dialog.show();
    QVERIFY(dialog.ListFileName().isEmpty());
    dialog.hide();
  }

  void openRunMessagesNeedsNoShell() {
    TDlgBatch& dialog = Dialog();
    const QString messages = Write(R"(run "one" $(two); three.pym)", "* Start Multi-File Analysis *\r\n");
    // Without a viewer: the program's own text window, above the dialog.
    prompts->openAnswers.push_back({messages, 1});
    dialog.Button9Click();
    QTRY_COMPARE(dialog.findChildren<TTextWindow*>().size(), 1);
    // A viewer gets the path as its one argument.
    const QString viewer = Write("viewer.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out\"\n");
    QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    form->Settings().WordProcessor = viewer;
    prompts->openAnswers.push_back({messages, 1});
    dialog.Button9Click();
    QFile out(viewer + ".out");
    QTRY_VERIFY(out.size() > 0);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(out.readAll()), "1\n" + messages + "\n");
    QVERIFY(prompts->messages.isEmpty());
  }

  void dialogSizes() {
    TDlgBatch& dialog = Dialog();
    dialog.show();
    dialog.resize(500, 300);
    QCOMPARE(dialog.size(), QSize(640, 500));
    dialog.resize(800, 601);  // half the height rounds to 301 (300.5 rounds up)
    QTest::qWait(10);
    QCOMPARE(dialog.ListBox1->size(), QSize(617, 221));
    QCOMPARE(dialog.Memo1->geometry(), QRect(8, 328, 617, 221));
    QCOMPARE(dialog.ProgressBar1->y(), 305);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      QCOMPARE(button->x(), button->text() == "Close" ? 800 - 128 : 800 - 144);
    dialog.hide();
  }

  void menuItemFollowsBatchIn() {
    // The build puts batch.in holding 1 beside the programs, this test's too.
    const TMainActions& a = form->Actions();
    emit a.ComputationMenu->aboutToShow();
    QVERIFY(a.BatchRun->isVisible());
    QVERIFY(a.BatchRun->isEnabled());
  }
};

QTEST_MAIN(BatchTest)
#include "Batch_test.moc"
