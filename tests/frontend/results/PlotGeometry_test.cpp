// The picture arithmetic: data range, tick spacing, layout, mapping, zoom,
// colours and markers.
#include <gtest/gtest.h>

#include "frontend/results/PlotGeometry.h"

namespace pylox::test {
namespace {

TGraphPlot& Curve(TGraphPlot& g, std::initializer_list<TFloatPoint> points) {
  g.SetLineCount(g.LineCount() + 1);
  TLine& line = g.Lines(g.LineCount() - 1);
  line.Points() = points;
  return g;
}

void ExpectBounds(const TLogicBounds& a, const TLogicBounds& b) {
  EXPECT_NEAR(double(a.left), double(b.left), 1e-12);
  EXPECT_NEAR(double(a.right), double(b.right), 1e-12);
  EXPECT_NEAR(double(a.top), double(b.top), 1e-12);
  EXPECT_NEAR(double(a.bottom), double(b.bottom), 1e-12);
}

TEST(DataRange, RoundsOutwardAndKeepsZero) {
  TGraphPlot zeros;
  Curve(zeros, {{0, 0}, {0, 0}});
  ExpectBounds(DataRange(zeros), {-0.01L, 0.01L, -0.01L, 0.01L});

  TGraphPlot depth;
  Curve(depth, {{12, 6}, {267.3L, 40}});
  // 0..267.3: step 100 is fewer than three, so 10; 0..40: step 10.
  ExpectBounds(DataRange(depth), {0, 270, 0, 40});

  TGraphPlot elevation;  // the vertical range starts at the first point
  elevation.Yreversed = true;
  Curve(elevation, {{1, 100}, {5, 62.5L}});
  ExpectBounds(DataRange(elevation), {0, 5, 100, 60});
}

TEST(DataRange, RangeStepAndTickSpacing) {
  EXPECT_EQ(RangeStep(267), 10);
  EXPECT_EQ(RangeStep(300), 100);
  EXPECT_NEAR(double(RangeStep(0.02L)), 0.001, 1e-15);
  struct Case {
    long double range;
    int count;
    long double minor;
  };
  const Case cases[] = {{270, 10, 4}, {40, 4, 2}, {100, 2, 10}, {0.02L, 3, 0.001L},
                        {95, 1, 20}, {10, 0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(double(MinorTickSpacing(c.range, c.count)), double(c.minor), 1e-12) << double(c.range);
}

TEST(Layout, GraphAreaTitleAndStrip) {
  TGraphPlot g;
  Curve(g, {{0, 0}, {1, 1}});
  const QRect window(0, 0, 960, 720);
  const TPlotLayout depth = LayoutPlot(g, window, 96, 96);
  // h = 14: left 2h + P/8 + h/8, right W - P/4 - h/2, top as left, bottom H - P/4 - h/2.
  EXPECT_EQ(depth.area, QRect(QPoint(41, 41), QPoint(929, 689)));
  g.XOnTop = false;
  EXPECT_EQ(LayoutPlot(g, window, 96, 96).area.top(), 31);
  EXPECT_EQ(LayoutPlot(g, window, 96, 96).area.bottom(), 678);  // H - 2h - P/8 - h/8
  g.UserCaption = "Pier";
  g.UserCaptionOnTop = false;
  EXPECT_EQ(LayoutPlot(g, window, 96, 96).area.bottom(), 678 - 14);
  EXPECT_EQ(LayoutPlot(g, window, 96, 96, true).area.bottom(), 678 - 48);
  g.XOnTop = true;
  g.UserCaptionOnTop = true;
  EXPECT_EQ(LayoutPlot(g, window, 96, 96).area.top(), 41 + 1 + 14);
  g.ShowLayers = true;
  g.SetLayerLineCount(1);
  const TPlotLayout strip = LayoutPlot(g, window, 96, 96);
  EXPECT_EQ(strip.area.right(), 929 - 96);
  EXPECT_EQ(strip.strip.left(), 929 - 96 + 19);
  EXPECT_EQ(strip.strip.right(), 929);
  g.SizeFont = 20;
  EXPECT_EQ(LayoutPlot(g, window, 96, 96).h, 28);
}

TEST(Mapping, AxisOnTopGrowsDownward) {
  const TLogicBounds b{0, 100, 0, 40};
  const QRect area(QPoint(10, 10), QPoint(110, 50));
  EXPECT_EQ(DataToPixel(b, area, true, 50, 10), QPointF(60, 20));
  EXPECT_EQ(DataToPixel(b, area, false, 50, 10), QPointF(60, 40));
  long double x = 0, y = 0;
  PixelToData(b, area, false, QPointF(60, 40), x, y);
  EXPECT_DOUBLE_EQ(double(x), 50);
  EXPECT_DOUBLE_EQ(double(y), 10);
}

TEST(Zoom, NeverNarrowerThanATwentiethAndAlwaysInside) {
  const TLogicBounds full{0, 200, 0, 40};
  // A tiny rectangle near the right edge: 1/20 of the full width, shifted in.
  const TLogicBounds z = ZoomIn({199, 199.5L, 10, 20}, full);
  EXPECT_DOUBLE_EQ(double(z.right - z.left), 10);
  EXPECT_EQ(z.right, 200);
  EXPECT_EQ(z.top, 10);
  EXPECT_EQ(z.bottom, 20);
  // Zooming out doubles the width around the point, at most the full range.
  const TLogicBounds out = ZoomOut(20, 15, {10, 30, 10, 20}, full);
  EXPECT_EQ(out, (TLogicBounds{0, 40, 5, 25}));
  EXPECT_EQ(ZoomOut(100, 20, out, full).top, 0);
  EXPECT_EQ(ZoomOut(100, 20, full, full), full);
  // Reversed vertical ranges keep their orientation.
  const TLogicBounds reversed{0, 10, 100, 60};
  const TLogicBounds r = ZoomIn({2, 4, 80, 90}, reversed);
  EXPECT_GT(r.top, r.bottom);
}

TEST(Curves, ColoursAndMarkers) {
  EXPECT_EQ(CurveColour(0), QColor(0, 0, 0));
  EXPECT_EQ(CurveColour(2), QColor(255, 0, 0));
  EXPECT_EQ(CurveColour(17), CurveColour(0));
  EXPECT_EQ(MarkerShape(10), 1);  // curves 11, 21 and 1
  EXPECT_EQ(MarkerShape(20), 1);
  EXPECT_EQ(MarkerShape(0), 1);
  EXPECT_EQ(MarkerShape(14), 5);  // curve 15
  EXPECT_EQ(MarkerShape(9), 10);
  const QPolygonF triangle = MarkerPolygon(1, {0, 0}, 3, 3);
  ASSERT_EQ(triangle.size(), 4);  // closed
  EXPECT_NEAR(triangle[0].x(), -3, 1e-9);  // the corner at 180 degrees
  EXPECT_EQ(MarkerPolygon(7, {0, 0}, 3, 3).size(), 8);
}

}  // namespace
}  // namespace pylox::test
