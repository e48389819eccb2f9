// The elevation view's window: its controls, the depth under the pointer,
// "Omit Hatches", the rebuild on every activation, NoDraw, printing into a
// PDF file with no printer installed, and the window inside the main window
// (its command and button, a project left as it was).
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ScriptedPrompts.h"
#include "frontend/results/PileSide.h"
#include "frontend/ui/Main.h"
#include "tests/frontend/results/ElevationProjects.h"

using namespace pylox;
using pylox::test::TScriptedPrompts;

namespace {

// Pixels of `colour` in a picture.
int CountColour(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}

QImage Picture(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

void MovePointer(QWidget& w, int row) {
  QMouseEvent move(QEvent::MouseMove, QPointF(300, row), w.mapToGlobal(QPointF(300, row)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
}

QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page size of a one-page PDF file, in points.
QSizeF MediaBox(const QByteArray& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])").match(QString::fromLatin1(pdf));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

}  // namespace

class SideViewTest : public QObject {
  Q_OBJECT

 private:
  // The project the view reads; tests change it between activations.
  TSideProject project;
  int reads = 0;
  std::unique_ptr<TDlgSideView> view;

  TDlgSideView& v() { return *view; }
  void makeView() {
    view = std::make_unique<TDlgSideView>([this] {
      ++reads;
      return project;
    });
  }

 private slots:
  void init() {
    project = pylox::test::StraightShaft();
    reads = 0;
    makeView();
  }
  void cleanup() { view.reset(); }

  void controls() {
    QCOMPARE(v().windowTitle(), QString("Elevation View"));
    QCOMPARE(v().size(), QSize(754, 422));
    QCOMPARE(v().Button1->text(), QString("Print"));
    QCOMPARE(v().OmitHatchCheckBox->text(), QString("Omit Hatches"));
    QCOMPARE(v().OmitHatchCheckBox->toolTip(), QString("Click to omit hatches from printing"));
    QVERIFY(!v().OmitHatchCheckBox->isChecked());
    QCOMPARE(v().OK_Button->text(), QString("Close"));
    QCOMPARE(v().OK_Button->toolTip(), QString("Press to Close"));
    QCOMPARE(v().Label1->text(), QString("Pile Geometry"));
    QVERIFY(v().Label1->isHidden());
    // The controls stand at the right, over the drawing.
    v().show();
    QCOMPARE(v().Button1->x(), v().width() - 2 * v().Button1->sizeHint().width());
  }

  void pointerDepth_data() {
    QTest::addColumn<double>("worldY");
    QTest::addColumn<QString>("caption");
    // Straight shaft, B = 3: the ground at y = 6, layer 1's bottom at 26.
    QTest::newRow("ground line") << 6.0 << "  Depth: 0.0";
    QTest::newRow("bottom of layer 1") << 26.0 << "  Depth: 20.0";
    QTest::newRow("top of the window") << 0.0 << "  Depth: -6.0";
  }
  void pointerDepth() {
    QFETCH(double, worldY);
    QFETCH(QString, caption);
    v().show();
    MovePointer(v(), v().RowOf(worldY));
    QCOMPARE(v().windowTitle(), caption);
  }

  void omitHatches() {
    project = pylox::test::BelledShaft();
    v().FormActivate();
    v().show();
    const QColor weakRock = SoilLook(skWeakRock).colour;
    QVERIFY(CountColour(Picture(v()), weakRock) > 1000);
    v().OmitHatchCheckBox->click();
    QCOMPARE(CountColour(Picture(v()), weakRock), 0);
    QCOMPARE(CountColour(Picture(v()), SoilLook(skClay).colour), 0);
  }

  void rebuildsOnEveryActivation() {
    QMdiArea area;
    area.resize(1000, 800);
    auto* other = area.addSubWindow(new QWidget);
    view.reset();  // this test's view lives in the area
    auto* sub = area.addSubWindow(new TDlgSideView([this] {
      ++reads;
      return project;
    }));
    auto* side = static_cast<TDlgSideView*>(sub->widget());
    area.show();
    other->show();
    sub->show();
    area.setActiveSubWindow(sub);
    QCOMPARE(side->Drawing().parts[spShaft].bottomLeft.y, 46.0L);
    // An edit made elsewhere shows when the view is active again.
    project.PD = 50;
    area.setActiveSubWindow(other);
    QCOMPARE(side->Drawing().parts[spShaft].bottomLeft.y, 46.0L);
    area.setActiveSubWindow(sub);
    QCOMPARE(side->Drawing().parts[spShaft].bottomLeft.y, 56.0L);
    // "Close" closes the sub-window.
    side->OK_Button->click();
    QVERIFY(sub->isHidden());
  }

  void noDrawWhenTheDrawingHasNoScale() {
    project = TSideProject{};
    project.layers = {{skSand, 0}};
    makeView();
    v().show();
    QVERIFY(v().NoDraw());
    QVERIFY(!v().Button1->isEnabled());
    // Nothing is drawn: left of the controls the window is blank.
    const QImage empty = Picture(v()).copy(0, 0, v().Button1->x(), v().height());
    QCOMPARE(CountColour(empty, Qt::white), empty.width() * empty.height());
    // NoDraw lasts until the window is closed: a usable project is not read.
    project = pylox::test::StraightShaft();
    const int before = reads;
    v().FormActivate();
    QCOMPARE(reads, before);
    QVERIFY(v().NoDraw());
    MovePointer(v(), 100);
    QCOMPARE(v().windowTitle(), QString("Elevation View"));
  }

  void fitsWideAndTallWindows_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("wide");
    QTest::newRow("wide") << QSize(754, 422) << true;
    QTest::newRow("tall") << QSize(40, 600) << false;  // 40/600 below the drawing's 7.5/79
  }
  void fitsWideAndTallWindows() {
    QFETCH(QSize, client);
    QFETCH(bool, wide);
    project = pylox::test::BelledShaft();
    v().FormActivate();
    v().show();
    v().resize(client);
    QCOMPARE(v().size(), client);
    const TWorldExtent e = v().Drawing().extent;  // ±3.75, 0 to 79
    const TWorldWindow w = *v().World();
    // A wide window shows more on both sides; a tall one more below, never
    // above the top of the drawing.
    QCOMPARE(w.left < e.left, wide);
    QCOMPARE(w.right > e.right, wide);
    QCOMPARE(w.top, 0.0L);
    QCOMPARE(w.bottom > e.bottom, !wide);
    QVERIFY(qAbs(double((w.right - w.left) / client.width() - (w.bottom - w.top) / client.height())) < 1e-12);
  }

  void emptyClientAreaMapsNothing() {
    v().show();
    v().resize(0, 0);
    QVERIFY(!v().World().has_value());
    QVERIFY(!v().NoDraw());
    v().resize(400, 300);
    QVERIFY(v().World().has_value());
  }

  void printsIntoAPdfFileWithoutAPrinter_data() {
    QTest::addColumn<QString>("answer");  // the file named by the user, relative to a scratch folder
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("error");
    QTest::newRow("named file") << "page.pdf" << true << "";
    QTest::newRow("cancelled") << "" << false << "";
    QTest::newRow("unwritable folder") << "no/such/page.pdf" << false << "Cannot write";
  }
  void printsIntoAPdfFileWithoutAPrinter() {
    QFETCH(QString, answer);
    QFETCH(bool, written);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString file = answer.isEmpty() ? QString() : dir.filePath(answer);
    QString shown;
    v().AskPdfFileName = [&] { return file; };
    v().ShowError = [&](const QString& text) { shown = text; };
    v().Button1->click();
    QCOMPARE(QFile::exists(file), written);
    QVERIFY2(error.isEmpty() ? shown.isEmpty() : shown.startsWith(error), qPrintable(shown));
    if (!written) return;
    const QSizeF page = MediaBox(Bytes(file));
    QVERIFY2(page.width() > page.height(), "a landscape page");
  }

  // ---- Inside the main window ----

  void openedByTheCommandAndTheButtonOnce() {
    TScriptedPrompts prompts;
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Telmor", "PYLOX").clear();
    TMainForm w;
    QVERIFY(w.Actions().ViewElevation->isEnabled());
    QVERIFY(w.Actions().tbSoilProfile->isEnabled());
    QCOMPARE(w.Actions().ViewElevation->text(), QString("&View Shaft Elevation"));
    w.show();
    w.Actions().ViewElevation->trigger();
    QVERIFY(w.ChildExists(TChildKind::ElevationView));
    w.Actions().tbSoilProfile->trigger();
    QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
    auto* side = qobject_cast<TDlgSideView*>(w.MdiArea()->subWindowList().first()->widget());
    QVERIFY(side != nullptr);
    side->OK_Button->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.ChildExists(TChildKind::ElevationView));
  }

  void leavesTheProjectAsItWas() {
    TScriptedPrompts prompts;
    TMainForm w;
    // A project whose length the analysis is to find, layers down to 60 ft.
    pylox::test::FillProject(pylox::test::LengthToFind(), w.Data(), w.Tables());
    w.Data().LPD = 50;
    w.Data().METHOD = 1;
    w.Data().FileName = QStringLiteral("unchanged.px9d");
    const QByteArray before = w.Data().SaveToBytes();
    w.SetDataChanged(false);
    w.show();
    w.Actions().ViewElevation->trigger();
    auto* side = qobject_cast<TDlgSideView*>(w.MdiArea()->subWindowList().first()->widget());
    // The shaft is drawn 60 ft long: from y = 6 to 66.
    QCOMPARE(side->Drawing().parts[spBell].bottomLeft.y, 66.0L);
    QCOMPARE(w.Data().PD, 0.0L);
    QCOMPARE(w.Data().METHOD, 1);
    QCOMPARE(w.Data().LPD, 50.0L);
    QVERIFY(!w.DataChanged());
    QCOMPARE(w.Data().SaveToBytes(), before);
  }

  void printsThroughTheProgramsSaveDialog() {
    TScriptedPrompts prompts;
    TMainForm w;
    QTemporaryDir dir;
    w.Data().FileName = dir.filePath("pier 3.px9d");
    w.Data().DSTART = 3;
    w.show();
    w.Actions().ViewElevation->trigger();
    auto* side = qobject_cast<TDlgSideView*>(w.MdiArea()->subWindowList().first()->widget());
    prompts.saveAnswers.push_back(dir.filePath("pier 3.pdf"));
    side->Button1->click();
    QCOMPARE(prompts.saveRequests.size(), 1);
    QCOMPARE(prompts.saveRequests.first().proposedName, QString("pier 3.pdf"));
    QCOMPARE(prompts.saveRequests.first().defaultSuffix, QString("pdf"));
    QVERIFY(Bytes(dir.filePath("pier 3.pdf")).startsWith("%PDF"));
    QVERIFY(prompts.messages.isEmpty());
  }
};

QTEST_MAIN(SideViewTest)
#include "SideView_test.moc"
