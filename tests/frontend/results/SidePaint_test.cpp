// The painting routine on the window's layout and on the page's: where the
// world lands in device pixels, and what colours come out.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "frontend/results/SidePaint.h"
#include "tests/frontend/results/ElevationProjects.h"

namespace pylox::test {
namespace {

// Pixels of `colour` in the rows top..bottom of `image` (all columns).
int CountColour(const QImage& image, const QColor& colour, int top, int bottom) {
  int n = 0;
  for (int y = std::max(0, top); y <= std::min(image.height() - 1, bottom); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}

QImage PaintWindow(const TSideProject& p, int width, int height, bool omitHatches, TSideLayout* layoutOut = nullptr) {
  const TSideDrawing d = BuildSideDrawing(p);
  const TSideLayout layout = ScreenLayout(*FitWorldWindow(d.extent, width, height), width, height);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  PaintSide(painter, p, d, layout, omitHatches);
  painter.end();
  if (layoutOut != nullptr) *layoutOut = layout;
  return image;
}

TEST(SidePaint, ScreenMappingOfTheWorldWindow) {
  // World −20..20 across 400 pixels, 0..10 down 100 pixels.
  const TSideLayout l = ScreenLayout({-20, 20, 0, 10}, 400, 100);
  struct Case {
    long double x, y;
    int column, row;
  };
  for (const Case& c : {Case{-20, 0, 0, 0}, Case{0, 5, 200, 50}, Case{20, 10, 400, 100}, Case{1.26L, 2.34L, 213, 23}}) {
    EXPECT_EQ(l.column(c.x), c.column);
    EXPECT_EQ(l.row(c.y), c.row);
  }
  EXPECT_NEAR(l.row.WorldAt(50), 5, 1e-12);
  EXPECT_EQ(l.labelX, 10);
  EXPECT_EQ(l.ticks.first, 20);
  EXPECT_EQ(l.ticks.step, 20);
  EXPECT_EQ(l.ticks.limit, 375);
  EXPECT_EQ(l.ticks.size, 5);
}

TEST(SidePaint, ShaftPartsInTheirColours) {
  TSideLayout l;
  const QImage image = PaintWindow(BelledShaft(), 754, 422, false, &l);
  const int axis = l.column(0);
  const long double hb = BellHeight(BelledShaft());
  struct Case {
    const char* part;
    long double y;  // world y inside the part
    QColor colour;
  };
  const Case cases[] = {
      {"top zone", 8.5L, QColor(255, 0, 0)},
      {"shaft", 35, QColor(128, 128, 128)},
      {"bottom zone", 64.5L - hb, QColor(0, 0, 255)},
      {"bell", 66 - hb / 2, QColor(128, 128, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(image.pixelColor(axis, l.row(c.y)), c.colour);
  }
  // The bell's base is 7.5 wide: grey near its bottom corners, not beside
  // the shaft above it.
  const int base = l.row(66) - 2;
  EXPECT_EQ(image.pixelColor(l.column(3), base), QColor(128, 128, 128));
  EXPECT_EQ(image.pixelColor(l.column(-3), base), QColor(128, 128, 128));
  EXPECT_NE(image.pixelColor(l.column(3), l.row(40)), QColor(128, 128, 128));
}

TEST(SidePaint, BandsHatchedOrPlain) {
  TSideLayout l;
  // Weak rock from 35 to 50 ft: cyan hatch lines over white.
  const QImage hatched = PaintWindow(BelledShaft(), 754, 422, false, &l);
  const int top = l.row(6 + 35) + 2, bottom = l.row(6 + 50) - 2;
  const QColor cyan(0, 255, 255);
  EXPECT_GT(CountColour(hatched, cyan, top, bottom), 1000);
  EXPECT_GT(CountColour(hatched, Qt::white, top, bottom), 1000);
  // With hatches omitted the band is white with its black outline: none of
  // the soil colours that the shaft and the lettering do not use.
  const QImage plain = PaintWindow(BelledShaft(), 754, 422, true);
  for (int kind : {skClay, skWeakRock, skStrongRockBoth})
    EXPECT_EQ(CountColour(plain, SoilLook(kind).colour, 0, 421), 0) << "kind " << kind;
  EXPECT_GT(CountColour(plain, Qt::white, top, bottom), 20 * 700);
}

TEST(SidePaint, LayerFarBelowTheDrawingIsHatchedOnlyWhereSeen) {
  // Layer 1 ends 10 million feet down, layer 2 (the last) at 60: the drawing
  // is scaled to the last layer, and layer 1's band runs far off the window.
  TSideProject p = StraightShaft();
  p.layers = {{skClay, 1e7L}, {skSand, 60}};
  const QImage image = PaintWindow(p, 754, 422, false);
  EXPECT_GT(CountColour(image, SoilLook(skClay).colour, 0, 421), 1000);
}

TEST(SidePaint, GroundLineAndLabels) {
  TSideLayout l;
  const QImage image = PaintWindow(StraightShaft(), 754, 422, true, &l);
  const int ground = l.row(6);
  // The ground line runs across the window (left of the first tick).
  for (int x : {0, 5, 15}) EXPECT_EQ(image.pixelColor(x, ground), QColor(Qt::black)) << x;
  // A tick goes down and to the right from x = 20.
  EXPECT_EQ(image.pixelColor(23, ground + 3), QColor(Qt::black));
  // Above the ground: white, the drawing's two diameters of air.
  EXPECT_EQ(image.pixelColor(200, ground - 5), QColor(Qt::white));
  // Each label is written from x = 10, centred on its band.
  for (auto [top, bottom] : {std::pair<long double, long double>{0, 20}, {20, 60}}) {
    const int centre = (l.row(top + 6) + l.row(bottom + 6)) / 2;
    int dark = 0;
    for (int x = 10; x < 60; ++x) dark += image.pixelColor(x, centre).lightness() < 128;
    EXPECT_GT(dark, 3) << "label of the band " << double(top) << " - " << double(bottom);
  }
}

TEST(SidePaint, PageLayoutByHand) {
  // Printable area 11000 × 8500 pixels at 1000 dpi; W = 2B + 60 = 66 ft.
  const TSideProject p = StraightShaft();
  const std::optional<TSideLayout> l = PageLayout(p, BuildSideDrawing(p), 11000, 8500, 1000);
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->background, QRect(QPoint(1100, 850), QPoint(9900, 7650)));
  EXPECT_EQ(l->bandLeft, 1100);
  EXPECT_EQ(l->bandRight, 9900);
  EXPECT_EQ(l->row(0), 850);
  EXPECT_EQ(l->row(6), 850 + 618);    // the ground: 6/66 × 6800 = 618.2
  EXPECT_EQ(l->row(66), 7650);        // the profile's bottom fills the frame
  EXPECT_EQ(l->column(1.5L), 5655);   // 5500 + 1.5/66 × 6800 = 5500 + 154.5
  EXPECT_EQ(l->column(-1.5L), 5345);
  EXPECT_EQ(l->labelPlace, TLabelPlace::BelowTop);
  EXPECT_EQ(l->labelX, 1275);         // 0.15 × 8500
  EXPECT_EQ(l->ticks.first, 1440);    // 1100 + 2 × 170
  EXPECT_EQ(l->ticks.step, 170);
  EXPECT_EQ(l->ticks.limit, 9390);    // 9900 − 3 × 170
  EXPECT_EQ(l->ticks.size, 85);
  EXPECT_EQ(l->penWidth, 10);         // 12 pixels at 1200 dpi
}

TEST(SidePaint, PageHeightAndCases) {
  struct Case {
    const char* name;
    TSideProject project;
    long double W;  // 0: the page cannot be scaled
  };
  TSideProject deep = StraightShaft();
  deep.PD = 80;  // the shaft ends at 86, below the 66 of the profile
  TSideProject empty;
  empty.layers = {{skSand, 0}};
  const Case cases[] = {
      {"straight", StraightShaft(), 66},
      {"belled", BelledShaft(), 76},
      {"shaft below the profile", deep, 86},
      {"diameter 0 and no depth", empty, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSideDrawing d = BuildSideDrawing(c.project);
    EXPECT_NEAR(PageWorldHeight(c.project, d), c.W, 1e-9);
    EXPECT_EQ(PageLayout(c.project, d, 1100, 850, 100).has_value(), c.W > 0);
  }
}

TEST(SidePaint, LabelFontIsTheWindowsOrItsNearestRelative) {
  // Liberation Sans (fonts-liberation2) stands in for the old bitmap font,
  // at 10 pixels on a 96-dpi screen.
  const QFontInfo info(SideFont());
  EXPECT_TRUE(info.family() == "MS Sans Serif" || info.family() == "Arial" || info.family() == "Liberation Sans")
      << info.family().toStdString();
  QImage screen(10, 10, QImage::Format_RGB32);
  screen.setDotsPerMeterX(3780);
  screen.setDotsPerMeterY(3780);
  EXPECT_EQ(QFontInfo(QFont(SideFont(), &screen)).pixelSize(), 10);
}

TEST(SidePaint, PageImageIsALandscapeSheet) {
  const QImage page = SidePageImage(BelledShaft(), false, QPageSize(QPageSize::Letter), 100);
  ASSERT_EQ(page.size(), QSize(1100, 850));
  EXPECT_EQ(page.pixelColor(20, 20), QColor(Qt::white));             // the margin
  EXPECT_EQ(page.pixelColor(550, 425), QColor(128, 128, 128));       // the shaft in the middle
  EXPECT_GT(CountColour(page, QColor(0, 255, 255), 0, 849), 1000);   // weak rock hatch
  TSideProject empty;
  empty.layers = {{skSand, 0}};
  EXPECT_TRUE(SidePageImage(empty, false, QPageSize(QPageSize::Letter), 100).isNull());
}

}  // namespace
}  // namespace pylox::test
