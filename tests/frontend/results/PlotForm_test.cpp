// The plot window: legend, curve visibility, display commands and their
// change flag, mouse zoom and coordinates, pictures and PDF pages.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include "frontend/results/PlotForm.h"
#include "frontend/results/PlotPainter.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

// Three straight curves down to 40 ft, two soil layers.
void Fill(TGraphPlot& g) {
  g.Caption = "Ultimate Skin Friction vs Depth";
  g.XCaption = "Ultimate Skin Friction ";
  g.XUnits = "F2";
  g.YCaption = "Depth ";
  g.YUnits = "L2";
  g.SetLineCount(3);
  g.SetCount(41);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j <= 40; ++j) g.GetData(i, j) = {j * (i + 1) * 2.5L, static_cast<long double>(j)};
  g.SetLayerLineCount(2);
  g.SetLayerCount(1);
  g.LayerLines(0).SetName(" SAND ");
  g.GetLayerData(0, 0) = {7, 20};
  g.LayerLines(1).SetName(" CLAY ");
  g.GetLayerData(1, 0) = {1, 60};
}

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
  return true;
}

class PlotWindow : public ::testing::Test {
 protected:
  PlotWindow() {
    Fill(graph);
    form = new TPlotForm(graph);
    form->resize(900, 700);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
  }
  ~PlotWindow() override { delete form; }
  QWidget* canvas() { return form->Canvas(); }
  TGraphPlot graph;
  TPlotForm* form = nullptr;
};

TEST_F(PlotWindow, LegendDoubleClickHidesACurveWithoutMarkingAChange) {
  TPlotLegend* legend = form->Legend();
  ASSERT_EQ(legend->Rows().size(), 3u);
  EXPECT_EQ(legend->RowText(1), "Curve #2 *");
  const int rowHeight = legend->height() / 3;
  QTest::mouseDClick(legend, Qt::LeftButton, {}, QPoint(5, rowHeight + rowHeight / 2));
  EXPECT_FALSE(graph.Lines(1).Visible);
  EXPECT_EQ(legend->RowText(1), "Curve #2");
  EXPECT_FALSE(form->CurveItems()[1]->isChecked());
  EXPECT_FALSE(graph.AnyChange);
  // The menu item toggles it back.
  form->CurveItems()[1]->trigger();
  EXPECT_TRUE(graph.Lines(1).Visible);
  // The legend starts in the bottom-right corner of the graph area.
  EXPECT_EQ(legend->geometry().bottomRight().x() + 1, form->Layout().area.right());
}

TEST_F(PlotWindow, DisplayCommandsMarkTheGraphChanged) {
  struct Command {
    const char* name;
    std::function<void()> run;
    std::function<bool()> applied;
  };
  const Command commands[] = {
      {"markers", [&] { form->SetMarkers(5); }, [&] { return graph.Markers == 5; }},
      {"font", [&] { form->SetFontSize(20); }, [&] { return graph.SizeFont == 20 && form->Layout().h == 28; }},
      {"width", [&] { form->SetLineWidth(4); }, [&] { return graph.WidthLine == 4; }},
      {"legend", [&] { form->SetShowLegend(false); }, [&] { return !form->Legend()->isVisible(); }},
      {"layers", [&] { form->SetShowLayers(true); }, [&] { return !form->Layout().strip.isEmpty(); }},
      {"names", [&] { form->SetCurveNames({"A", "B", "C"}); }, [&] { return form->CurveItems()[2]->text() == "C"; }},
      {"active", [&] { form->SetActiveCurves({true, false, true}); }, [&] { return form->CurveItems().size() == 2u; }},
  };
  for (const Command& c : commands) {
    graph.AnyChange = false;
    c.run();
    EXPECT_TRUE(graph.AnyChange) << c.name;
    EXPECT_TRUE(c.applied()) << c.name;
  }
}

TEST_F(PlotWindow, RubberBandZoomsInAndTheRightButtonZoomsOut) {
  const QRect area = form->Layout().area;
  const TLogicBounds full = form->MaxLogicBounds();
  const QPoint from = area.topLeft() + QPoint(area.width() / 4, area.height() / 4);
  const QPoint to = area.center();
  QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
  QTest::mouseMove(canvas(), to);
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
  const TLogicBounds zoomed = form->LogicBounds();
  EXPECT_NEAR(double(zoomed.right - zoomed.left), double(full.right - full.left) / 4, 1);
  EXPECT_LT(zoomed.bottom - zoomed.top, full.bottom - full.top);
  EXPECT_TRUE(form->windowTitle().startsWith("Ultimate Skin Friction vs Depth X: "));
  EXPECT_TRUE(form->windowTitle().contains(" Y: "));
  // A click without a rectangle changes nothing.
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, to);
  EXPECT_EQ(form->LogicBounds(), zoomed);
  for (int k = 0; k < 4; ++k) QTest::mouseClick(canvas(), Qt::RightButton, {}, to);
  EXPECT_EQ(form->LogicBounds(), full);
  EXPECT_FALSE(graph.AnyChange);
}

TEST_F(PlotWindow, PicturesAndPdfPagesCarryTheGraph) {
  form->SetTitle("Pier 4", false);
  const QImage picture = form->Picture(6, 4, 72);
  EXPECT_EQ(picture.size(), QSize(432, 288));
  EXPECT_FALSE(AllWhite(picture));
  TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(dir.file("page.pdf")));
  form->PrintOn(printer);
  EXPECT_GT(QFileInfo(QString::fromStdString(dir.file("page.pdf"))).size(), 1000);
  // Printing is offered only with a printer; the PDF file always.
  QStringList enabled;
  for (QAction* a : form->PlotMenu()->actions())
    if (a->isEnabled() && !a->isSeparator()) enabled << a->text();
  EXPECT_TRUE(enabled.contains("Print to P&DF File..."));
  EXPECT_TRUE(enabled.contains("&Save To Disk..."));
}

TEST(Picture, SmallTargetsStayWhite) {
  TGraphPlot g;
  Fill(g);
  EXPECT_TRUE(AllWhite(GraphImage(g, QSize(80, 300))));
  EXPECT_FALSE(AllWhite(GraphImage(g, QSize(300, 300))));
  TGraphPlot empty;  // no curves: frame and axes only, never a crash
  EXPECT_FALSE(AllWhite(GraphImage(empty, QSize(300, 300))));
}

}  // namespace
}  // namespace pylox::test
