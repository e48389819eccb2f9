// The elevation's geometry: the four shaft parts, the extents, the fitting to
// a window, the layer labels and the pointer's depth.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/results/SideGeometry.h"
#include "tests/frontend/components/LocaleGuard.h"
#include "tests/frontend/components/QtPrinters.h"
#include "tests/frontend/results/ElevationProjects.h"

namespace pylox::test {
namespace {

// Tolerance for the x values and the extents; the y values use 1e-5 instead, because kBellHeight
// is rounded to six decimals.
constexpr long double kTol = 1e-9L;

// The bell of the belled shaft: hb = (2.5 − 1)/2 × 3 / tan(30 × 3.1416/180)
// = 2.25 / 0.5773519 = 3.897103.
constexpr long double kBellHeight = 3.897103L;

// A part by its top and bottom y and its top and bottom widths.
struct PartRow {
  long double top, bottom, topWidth, bottomWidth;
};

// One shaft with its four expected parts in order and the extent of the whole drawing.
struct DrawingCase {
  std::string name;
  TSideProject project;
  std::vector<PartRow> parts;  // top zone, shaft, bottom zone, bell
  TWorldExtent extent;
};

// Every part starts at y = 2B = 6. Straight: 5 ft top zone, 35 ft shaft, no
// bottom zone, no bell; extents ±1.5 and the 60 ft profile + 3B = 69.
// Belled: 5 + (60 − 5 − 3 − hb) + 3 + hb = 60 ft, the bell 3 → 7.5 wide;
// extents ±3.75 and the 70 ft profile + 9 = 79. PD 0: the shaft reaches the
// profile's bottom, 60 ft, so the drawing ends at 6 + 60 + 9 = 75.
std::vector<DrawingCase> DrawingCases() {
  // Belled: the shaft ends at 6 + 5 + (60 − 5 − 3 − hb) = 63 − hb, the 3 ft bottom zone at 66 − hb
  // and the bell at 66; absent parts keep zero height at the shaft's width.
  return {
      {"straight",
       StraightShaft(),
       {{6, 11, 3, 3}, {11, 46, 3, 3}, {46, 46, 3, 3}, {46, 46, 3, 3}},
       {-1.5, 1.5, 0, 69}},
      {"belled",
       BelledShaft(),
       {{6, 11, 3, 3}, {11, 63 - kBellHeight, 3, 3}, {63 - kBellHeight, 66 - kBellHeight, 3, 3}, {66 - kBellHeight, 66, 3, 7.5}},
       {-3.75, 3.75, 0, 79}},
      {"PD 0 takes the profile's bottom",
       LengthToFind(),
       {{6, 11, 3, 3}, {11, 66, 3, 3}, {66, 66, 3, 3}, {66, 66, 3, 3}},
       {-1.5, 1.5, 0, 75}},
  };
}

TEST(SideGeometry, PartsAndExtentsOfEachShaft) {
  for (const DrawingCase& c : DrawingCases()) {
    SCOPED_TRACE(c.name);
    // Each part is checked corner by corner, in the order top zone, shaft, bottom zone, bell.
    const TSideDrawing d = BuildSideDrawing(c.project);
    ASSERT_EQ(d.parts.size(), c.parts.size());
    for (size_t i = 0; i < c.parts.size(); ++i) {
      SCOPED_TRACE("part " + std::to_string(i));
      const TShaftPart& p = d.parts[i];
      const PartRow& e = c.parts[i];
      EXPECT_NEAR(p.topLeft.y, e.top, 1e-5);
      EXPECT_NEAR(p.topRight.y, e.top, 1e-5);
      EXPECT_NEAR(p.bottomLeft.y, e.bottom, 1e-5);
      EXPECT_NEAR(p.bottomRight.y, e.bottom, 1e-5);
      // Centred on the axis.
      EXPECT_NEAR(p.topLeft.x, -e.topWidth / 2, kTol);
      EXPECT_NEAR(p.topRight.x, e.topWidth / 2, kTol);
      EXPECT_NEAR(p.bottomLeft.x, -e.bottomWidth / 2, kTol);
      EXPECT_NEAR(p.bottomRight.x, e.bottomWidth / 2, kTol);
    }
    EXPECT_NEAR(d.extent.left, c.extent.left, kTol);
    EXPECT_NEAR(d.extent.right, c.extent.right, kTol);
    EXPECT_NEAR(d.extent.top, c.extent.top, kTol);
    EXPECT_NEAR(d.extent.bottom, c.extent.bottom, kTol);
  }
}

TEST(SideGeometry, BellOfThePartsExample) {
  const TSideProject p = BelledShaft();
  // The bell's base is 2.5 × 3 = 7.5 wide, RATIO times the 3 ft shaft.
  EXPECT_NEAR(BellHeight(p), 3.897, 0.0005);
  const TShaftPart bell = BuildSideDrawing(p).parts[spBell];
  EXPECT_NEAR(bell.bottomLeft.y - bell.topLeft.y, 3.897, 0.0005);
  EXPECT_NEAR(bell.bottomRight.x - bell.bottomLeft.x, 7.5, kTol);
}

TEST(SideGeometry, NoVisibleBellWithoutRatioOrAngle) {
  struct Case {
    const char* name;
    long double RATIO, BELANGL;
  };
  // Each case removes the bell another way: RATIO 1, BELANGL 0 or both zero; the bell part then
  // has zero height and the shaft's width, and it ends at 66 = 6 + 60.
  for (const Case& c : {Case{"RATIO 1", 1, 30}, Case{"BELANGL 0", 2.5, 0}, Case{"straight", 0, 0}}) {
    SCOPED_TRACE(c.name);
    TSideProject p = BelledShaft();
    p.RATIO = c.RATIO;
    p.BELANGL = c.BELANGL;
    EXPECT_EQ(BellHeight(p), 0);
    const TSideDrawing d = BuildSideDrawing(p);
    const TShaftPart& bell = d.parts[spBell];
    EXPECT_EQ(bell.bottomLeft.y, bell.topLeft.y);
    EXPECT_NEAR(bell.bottomRight.x - bell.bottomLeft.x, 3, kTol);  // no wider than the shaft
    EXPECT_NEAR(d.extent.right, 1.5, kTol);                         // nor the drawing
    EXPECT_NEAR(bell.bottomLeft.y, 66, kTol);                       // the shaft still 60 long
  }
}

TEST(SideGeometry, WithoutLayersNoPartsAndTheDefaultExtents) {
  TSideProject p = StraightShaft();
  p.layers.clear();
  const TSideDrawing d = BuildSideDrawing(p);
  EXPECT_TRUE(d.parts.empty());
  // With no layers there are no parts, and the extent falls back to ±10 across and 0 to 10 down.
  EXPECT_EQ(d.extent.left, -10);
  EXPECT_EQ(d.extent.right, 10);
  EXPECT_EQ(d.extent.top, 0);
  EXPECT_EQ(d.extent.bottom, 10);
}

TEST(SideGeometry, ShaftBelowTheProfileSetsTheBottom) {
  TSideProject p = StraightShaft();
  p.PD = 80;  // 6 + 80 = 86, deeper than the 60 ft profile
  // The extent's bottom follows the shaft's tip, 86, plus 3B = 9 once the tip is below the
  // profile.
  EXPECT_NEAR(BuildSideDrawing(p).extent.bottom, 86 + 9, kTol);
}

// ---- Fitting ----

struct FitCase {
  const char* name;
  TWorldExtent extent;
  int width, height;
  TWorldWindow expected;
};

TEST(SideGeometry, FittingKeepsTheScaleEqualAcrossAndDown) {
  // Wide: a = (754/422) / (3/69) = 41.094..., so ±1.5 becomes ±61.64.
  const long double aWide = (754.0L / 422) / (3.0L / 69);
  // Tall: a = (100/400) / (40/10) = 1/16: the bottom goes to 160, the top
  // stays at 0.
  const FitCase cases[] = {
      {"wide window widens", {-1.5, 1.5, 0, 69}, 754, 422, {-1.5L * aWide, 1.5L * aWide, 0, 69}},
      {"tall window deepens", {-20, 20, 0, 10}, 100, 400, {-20, 20, 0, 160}},
      {"same proportions", {-10, 10, 0, 10}, 200, 100, {-10, 10, 0, 10}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TWorldWindow> w = FitWorldWindow(c.extent, c.width, c.height);
    ASSERT_TRUE(w.has_value());
    EXPECT_NEAR(w->left, c.expected.left, 1e-9);
    EXPECT_NEAR(w->right, c.expected.right, 1e-9);
    EXPECT_NEAR(w->top, c.expected.top, 1e-9);
    EXPECT_NEAR(w->bottom, c.expected.bottom, 1e-9);
    // The scale check: world units per pixel across equal those down.
    EXPECT_NEAR((w->right - w->left) / c.width, (w->bottom - w->top) / c.height, 1e-12);
  }
}

TEST(SideGeometry, FittingFailsWhereNothingCanBeScaled) {
  struct Case {
    const char* name;
    TWorldExtent extent;
    int width, height;
  };
  // Any zero width or height, in the world or in pixels, an infinite depth or a NaN depth yields
  // no window.
  const Case cases[] = {
      {"no width and no height", {0, 0, 0, 0}, 754, 422},
      {"no width (diameter 0)", {0, 0, 0, 60}, 754, 422},
      {"no height", {-1.5, 1.5, 0, 0}, 754, 422},
      {"minimised window", {-1.5, 1.5, 0, 69}, 0, 0},
      {"no client height", {-1.5, 1.5, 0, 69}, 754, 0},
      {"endless depth", {-1.5, 1.5, 0, HUGE_VALL}, 754, 422},
      {"no number", {-1.5, 1.5, 0, NAN}, 754, 422},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(FitWorldWindow(c.extent, c.width, c.height).has_value());
  }
  // A project of diameter 0 and no depth: the view's NoDraw case.
  TSideProject p;
  // A default project with one sand layer ending at 0 has diameter 0 and no depth.
  p.layers = {{skSand, 0}};
  const TSideDrawing d = BuildSideDrawing(p);
  EXPECT_FALSE(FitWorldWindow(d.extent, 754, 422).has_value());
}

// ---- Texts ----

TEST(SideGeometry, LayerLabels) {
  struct Case {
    int units;
    std::vector<TSideLayer> layers;
    int row;
    QString label;
  };
  // Labels read "Layer n; depth= top - bottom unit; kind", the top being the previous layer's
  // bottom or 0, with two decimals; units 1 print ft, 2 print m, some kinds share a name and kind
  // code 0 prints none.
  const Case cases[] = {
      {1, {{skSand, 10}}, 0, "Layer 1; depth= 0.00 - 10.00 ft; Sand"},
      {1, {{skSand, 10}, {skClay, 22.456L}}, 1, "Layer 2; depth= 10.00 - 22.46 ft; Clay"},
      {2, {{skClay, 3}, {skShale, 6}, {skGravel, 12.5L}}, 2, "Layer 3; depth= 6.00 - 12.50 m; Decomposed Rock/Gravel"},
      {1, {{skStrongRock, 5}, {skStrongRockBoth, 9}}, 1, "Layer 2; depth= 5.00 - 9.00 ft; Strong Rock"},
      {2, {{skSandCFA, 4}, {skClayCFA, 8}}, 1, "Layer 2; depth= 4.00 - 8.00 m; CFA Clay"},
      {1, {{skWeakRock, 1}, {skGravellySand, 2}, {skRollinsGravel, 3}}, 2, "Layer 3; depth= 2.00 - 3.00 ft; Gravel"},
      {1, {{0, 7}}, 0, "Layer 1; depth= 0.00 - 7.00 ft; "},  // a damaged kind code
  };
  for (const Case& c : cases) {
    TSideProject p;
    p.fUnits = c.units;
    p.layers = c.layers;
    EXPECT_EQ(LayerLabel(p, c.row), c.label);
  }
  // Under a locale with a decimal comma, the label uses the comma and no group separator.
  LocaleGuard comma(LocaleGuard::Comma());
  TSideProject p;
  p.layers = {{skSand, 1234.5L}};
  EXPECT_EQ(LayerLabel(p, 0), "Layer 1; depth= 0,00 - 1234,50 ft; Sand");  // no thousands separator
}

TEST(SideGeometry, PointerDepthIsMeasuredFromTheGround) {
  const TSideProject p = StraightShaft();  // ground at y = 6
  struct Case {
    long double worldY;
    QString caption;
  };
  // Depth is worldY − 6 to one decimal: 18.36 gives 12.4, 5.97 gives −0.03 shown as 0.0, and 0,
  // above the ground, gives −6.0.
  const Case cases[] = {
      {6, "  Depth: 0.0"},       {6.04L, "  Depth: 0.0"},  {5.97L, "  Depth: 0.0"},  // never "-0.0"
      {18.36L, "  Depth: 12.4"}, {0, "  Depth: -6.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(PointerDepthCaption(p, c.worldY), c.caption);
}

TEST(SideGeometry, ReadsTheProjectWithoutChangingIt) {
  TProjectTables tables;
  auto data = TProgramData::Create(tables);
  FillProject(BelledShaft(), *data, tables);
  // The units are changed after filling, and the read must carry the change into fUnits.
  data->fUnits = kSIUnits;
  const TSideProject p = ReadSideProject(*data, tables);
  EXPECT_EQ(p.DSTART, 3);
  EXPECT_EQ(p.RATIO, 2.5L);
  EXPECT_EQ(p.BELANGL, 30);
  EXPECT_EQ(p.TOPLENG, 5);
  EXPECT_EQ(p.BS, 3);
  EXPECT_EQ(p.PD, 60);
  EXPECT_EQ(p.fUnits, kSIUnits);
  ASSERT_EQ(p.layers.size(), 5u);
  EXPECT_EQ(p.layers[3].kind, skWeakRock);
  // The last layer ends at 70, the bottom of the 70 ft profile.
  EXPECT_EQ(p.layers[4].bottom, 70);
}

TEST(SideGeometry, SoilLooks) {
  EXPECT_EQ(SoilLook(skSand).hatch, Qt::VerPattern);
  EXPECT_EQ(SoilLook(skClay).hatch, Qt::BDiagPattern);
  EXPECT_EQ(SoilLook(skWeakRock).colour, QColor(0, 255, 255));
  EXPECT_EQ(SoilLook(skGravellySand).hatch, Qt::DiagCrossPattern);
  EXPECT_EQ(SoilLook(skClayCFA).colour, QColor(128, 128, 0));
  // A kind code with no look of its own, 12 here, gets no hatch.
  EXPECT_EQ(SoilLook(12).hatch, Qt::NoBrush);
}

}  // namespace
}  // namespace pylox::test
