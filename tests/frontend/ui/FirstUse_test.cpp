// The main window on first use: the start panel of an empty window, the
// project's description in the status bar, child windows placed inside the
// document area, and the report window's search.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "WindowSandbox.h"
#include "frontend/project/DataUnit.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/StartPanel.h"
#include "frontend/ui/TextWindow.h"
#include "frontend/ui/WindowPlacement.h"

using namespace pylox;

namespace {

using pylox::test::WriteBytes;

// A long report: 400 numbered lines, "match" on lines 100 and 300.
QByteArray Report() {
  QByteArray text;
  for (int i = 1; i <= 400; ++i)
    text += "line " + QByteArray::number(i) + (i == 100 || i == 300 ? " match" : "") + "\r\n";
  return text;
}

}  // namespace

class FirstUseTest : public QObject {
  Q_OBJECT

 private:
  pylox::test::TWindowSandbox sandbox;
  TMainForm& w() { return *sandbox.window; }
  QTemporaryDir* dir = nullptr;

  QList<QMdiSubWindow*> Children() { return w().MdiArea()->subWindowList(); }
  bool Inside(const QRect& r) { return QRect(QPoint(0, 0), w().MdiArea()->viewport()->size()).contains(r); }

 private slots:
  void init() {
    sandbox.Open();
    dir = sandbox.dir.get();
    w().resize(1000, 700);
    w().ExamplesFolder = QStringLiteral(PYLOX_EXAMPLES_DIR);
    w().Start({});
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
  }
  void cleanup() { sandbox.Close(); }

  void placementRules() {
    const QSize area(800, 600);
    // Cascaded from the top left, each step inside, back to the top left
    // when the next would leave the area.
    QCOMPARE(CascadeRect(area, 0, QSize(500, 400)), QRect(0, 0, 500, 400));
    QCOMPARE(CascadeRect(area, 3, QSize(500, 400)), QRect(72, 72, 500, 400));
    QCOMPARE(CascadeRect(area, 8, QSize(500, 400)), QRect(192, 192, 500, 400));
    QCOMPARE(CascadeRect(area, 9, QSize(500, 400)), QRect(0, 0, 500, 400));
    // Too large: cut to the area; too small: raised to a usable size.
    QCOMPARE(CascadeRect(area, 2, QSize(2000, 2000)), QRect(0, 0, 800, 600));
    QCOMPARE(CascadeRect(area, 1, QSize(50, 30)), QRect(24, 24, 320, 200));
    QCOMPARE(CascadeRect(QSize(200, 100), 5, QSize(500, 400)), QRect(0, 0, 200, 100));
    // Tiles fill the area; too many for usable tiles: none (cascade instead).
    QCOMPARE(TileRects(area, 3), (QVector<QRect>{QRect(0, 0, 400, 300), QRect(400, 0, 400, 300),
                                                 QRect(0, 300, 800, 300)}));
    QVERIFY(TileRects(area, 12).isEmpty());
    QVERIFY(TileRects(area, 0).isEmpty());
  }

  // An empty window offers the first steps; a child window hides the panel
  // and closing the last one brings it back. The status bar describes the
  // project.
  void startPanelAndStatus() {
    TStartPanel* panel = w().StartPanel();
    QVERIFY(panel->isVisible());
    QVERIFY(Inside(panel->geometry()));
    QStringList buttons;
    for (QPushButton* b : panel->findChildren<QPushButton*>()) buttons << b->text();
    QVERIFY(buttons.contains("&New Project"));
    QVERIFY(buttons.contains("&Open Project..."));
    QVERIFY(buttons.contains("sand-clay-english-asd.px9d"));
    // The manual's verification projects are not offered as first steps.
    for (const QString& b : buttons) QVERIFY2(!b.startsWith("verify-"), qPrintable(b));
    QCOMPARE(w().ProjectStatusText(), QString("English units (lbs, ft, in)  |  ASD  |  Drilled shaft"));
    const auto* status = w().findChild<QLabel*>();
    QVERIFY(status != nullptr);

    // Opening an example from the panel.
    for (QPushButton* b : panel->findChildren<QPushButton*>())
      if (b->text() == "si-lrfd-clay-sand.px9d") b->click();
    // (as a copy not saved yet: WindowsSound_test)
    QVERIFY(w().windowTitle().contains("Si-lrfd-clay-sand (copy of an example, not saved)"));
    QCOMPARE(w().ProjectStatusText(), QString("SI units (kN, m)  |  LRFD  |  Drilled shaft"));
    bool shown = false;
    for (QLabel* label : w().findChildren<QLabel*>()) shown = shown || label->text() == w().ProjectStatusText();
    QVERIFY(shown);

    w().ViewTextFile(WriteBytes(dir->filePath("notes.px9r"), "notes\r\n"));
    QVERIFY(!panel->isVisible());
    w().HideAll();
    QTRY_VERIFY(panel->isVisible());
  }

  // Child windows open fully inside the area, cascaded; Cascade and Tile
  // keep them inside at a usable size.
  void childWindowsStayInside() {
    const QString a = WriteBytes(dir->filePath("a.px9o"), Report());
    const QString b = WriteBytes(dir->filePath("b.px9r"), "notes\r\n");
    w().ViewTextFile(a);
    w().ViewTextFile(b);
    QCOMPARE(Children().size(), 2);
    const QRect first = Children()[0]->geometry();
    const QRect second = Children()[1]->geometry();
    QVERIFY(Inside(first));
    QVERIFY(Inside(second));
    QCOMPARE(second.topLeft() - first.topLeft(), QPoint(kCascadeStep, kCascadeStep));

    for (QAction* command : {w().Actions().Tile, w().Actions().Cascade}) {
      command->trigger();
      for (QMdiSubWindow* child : Children()) {
        QVERIFY2(Inside(child->geometry()), qPrintable(command->text()));
        QVERIFY(child->width() >= kUsableChildSize.width());
        QVERIFY(child->height() >= kUsableChildSize.height());
      }
    }
    QCOMPARE(Children()[0]->pos(), QPoint(0, 0));
  }

  // A search that finds nothing leaves the view and the search box as they
  // were; a search past the last match wraps with a note.
  void reportSearch() {
    TTextWindow text;
    text.resize(600, 300);
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    QVERIFY(text.LoadFile(WriteBytes(dir->filePath("r.px9o"), Report())));
    const int fieldWidth = text.FindField()->width();

    text.FindField()->setText("match");
    QVERIFY(text.FindNext());
    QCOMPARE(text.Editor()->textCursor().blockNumber(), 99);
    QCOMPARE(text.FindState()->text(), QString());
    const int scrolled = text.Editor()->verticalScrollBar()->value();

    text.FindField()->setText("absent");
    QVERIFY(!text.FindNext());
    QCOMPARE(text.FindState()->text(), QString(kNotFound));
    QCOMPARE(text.Editor()->textCursor().blockNumber(), 99);
    QCOMPARE(text.Editor()->verticalScrollBar()->value(), scrolled);
    QCOMPARE(text.FindField()->width(), fieldWidth);

    text.FindField()->setText("match");
    QVERIFY(text.FindNext());
    QCOMPARE(text.Editor()->textCursor().blockNumber(), 299);
    QCOMPARE(text.FindState()->text(), QString());
    QVERIFY(text.FindNext());  // past the last: from the top, with a note
    QCOMPARE(text.Editor()->textCursor().blockNumber(), 99);
    QCOMPARE(text.FindState()->text(), QString(kWrapped));
    QCOMPARE(text.FindField()->width(), fieldWidth);
  }
};

QTEST_MAIN(FirstUseTest)
#include "FirstUse_test.moc"
