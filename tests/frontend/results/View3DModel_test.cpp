// The 3D view's arithmetic without OpenGL: extents and projection, labels,
// the shaft's sections, the diagram depths and scan, the mouse modes, the
// size-factor steps, the menu enabling and the dialog's placement.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/results/GraphPlot.h"
#include "frontend/results/View3DModel.h"

namespace pylox::test {
namespace {

// Builds a project for the extent and diagram tests. PD defaults to 40 and METHOD to 2, and the
// layer list is moved in rather than copied.
TView3DProject Project(double DSTART, double WTD, std::vector<TView3DLayer> layers, double PD = 40, int METHOD = 2) {
  TView3DProject p;
  p.DSTART = DSTART;
  p.WTD = WTD;
  p.PD = PD;
  p.METHOD = METHOD;
  p.layers = std::move(layers);
  return p;
}

// Each case gives the project inputs and the extents GetMaxDims must return. Across the cases, Z
// is the larger of L and the last layer's bottom: 40 against 60 gives 60, and 80 against 60 gives
// 80. L is PD under METHOD 2 but the profile's bottom under METHOD 1. Raising WTD to 30 widens
// only xHalf, to 30.
TEST(View3DExtents, BlockAndModelSize) {
  struct Case {
    double DSTART, WTD, PD;
    int METHOD;
    double lastBottom;
    double xHalf, yHalf, L, Z, Hm;
  };
  const Case cases[] = {
      {2, 30, 40, 2, 60, 30, 25, 40, 60, 120},   // 60 wide along X, 50 along Y
      {2, 10, 40, 2, 60, 25, 25, 40, 60, 120},   // 50 by 50
      {2, -5, 40, 2, 60, 25, 25, 40, 60, 120},   // no water table
      {3, 0, 80, 2, 60, 37.5, 37.5, 80, 80, 160},  // the shaft below the profile
      {3, 0, 80, 1, 60, 37.5, 37.5, 60, 60, 120},  // length found: the profile's bottom
      {4, 0, 10, 2, 5, 50, 50, 10, 10, 50},      // a short model is as high as it is wide
  };
  for (const Case& c : cases) {
    // Two layers of kinds 1 and 2; the first ends halfway down to lastBottom. Only the last bottom
    // appears in the expectations.
    const TSceneExtents e = GetMaxDims(Project(c.DSTART, c.WTD, {{1, c.lastBottom / 2}, {2, c.lastBottom}}, c.PD, c.METHOD));
    SCOPED_TRACE(testing::Message() << "DSTART " << c.DSTART << " WTD " << c.WTD << " METHOD " << c.METHOD);
    EXPECT_DOUBLE_EQ(e.xHalf, c.xHalf);
    EXPECT_DOUBLE_EQ(e.yHalf, c.yHalf);
    EXPECT_DOUBLE_EQ(e.L, c.L);
    EXPECT_DOUBLE_EQ(e.Z, c.Z);
    EXPECT_DOUBLE_EQ(e.Wm, 2 * c.xHalf);
    EXPECT_DOUBLE_EQ(e.Hm, c.Hm);
    // The radius is tied to DSTART alone, e.g. 25 × 3 = 75.
    EXPECT_DOUBLE_EQ(e.R, 25 * c.DSTART);
  }
}

// The orthographic box is centred on the viewport: 800 × 600 gives left −400 and top 300. The far
// plane depends on Hm and R. Once R and Wm are zero, zFar falls to 400, and the fit is capped at 1
// although 550/120 is about 4.58.
TEST(View3DExtents, ProjectionAndFit) {
  TSceneExtents e;
  e.Wm = 60;
  e.Hm = 120;
  e.R = 50;
  const TOrtho o = SetOrtho(800, 600, e);
  EXPECT_DOUBLE_EQ(o.left, -400);
  EXPECT_DOUBLE_EQ(o.top, 300);
  EXPECT_DOUBLE_EQ(o.zFar, 300.0 * 640 * 120 / 50);
  EXPECT_DOUBLE_EQ(o.zNear, -o.zFar);
  EXPECT_DOUBLE_EQ(FitScale(800, 600, e), 550.0 / 120);
  e.R = 0;
  e.Wm = 0;
  EXPECT_DOUBLE_EQ(SetOrtho(800, 600, e).zFar, 400);
  EXPECT_DOUBLE_EQ(FitScale(800, 600, e), std::min(1.0, 550.0 / 120));
}

// Values with magnitude up to 0.001, those of 100000 and above, and zero use exponent form with
// three decimals. Others are fixed with three decimals, so 0.0011 gives "0.001" while 0.001 itself
// gives "1.000E-03".
TEST(View3DLabels, ValueLabelsLayerNamesAndColours) {
  const std::pair<double, const char*> values[] = {
      {0.0001, "1.000E-04"}, {0, "0.000E+00"},  {12.5, "12.500"},       {0.001, "1.000E-03"},
      {0.0011, "0.001"},     {-3.25, "-3.250"}, {99999.5, "99999.500"}, {100000, "1.000E+05"},
      {-250000, "-2.500E+05"}};
  for (const auto& [v, text] : values) EXPECT_EQ(GetValueLabel(v), QString::fromLatin1(text)) << v;

  // LayerLabel takes a kind and a zero-based index. Kinds 0 and 12 fall back to "Layer n" with n =
  // index + 1.
  EXPECT_EQ(LayerLabel(1, 0), "Sand");
  EXPECT_EQ(LayerLabel(4, 2), "Strong Rock(FHWA)");
  EXPECT_EQ(LayerLabel(11, 7), "CFA Clay");
  EXPECT_EQ(LayerLabel(0, 4), "Layer 5");
  EXPECT_EQ(LayerLabel(12, 4), "Layer 5");
  // Colours repeat every ten layers, so index 11 shares index 1's colour.
  EXPECT_EQ(LayerColour(11), LayerColour(1));  // the 12th layer takes the 2nd colour
  EXPECT_EQ(LayerColour(0), QColor::fromRgbF(0.8f, 0.55f, 0));
  EXPECT_EQ(LayerColour(9), QColor::fromRgbF(0.65f, 0.4f, 0.2f));
}

// BellHeight3D takes the shaft diameter, the bell ratio and the angle. Here (3, 2, 30) gives a 6
// ft bell, whose half-difference of 1.5 is divided by tan(30 × 3.14 / 180). The result, 2.59967,
// must stay more than 1e-3 away from the value with the true pi.
TEST(View3DShaft, BellHeightUsesTheDrawnPi) {
  // 3 ft shaft, 6 ft bell at 30 degrees: 1.5 / tan(30 x 3.14 / 180).
  EXPECT_NEAR(BellHeight3D(3, 2, 30), 2.59967, 1e-5);
  EXPECT_GT(std::fabs(BellHeight3D(3, 2, 30) - 1.5 / std::tan(std::acos(-1.0) / 6)), 1e-3);
  EXPECT_NEAR(BellHeight3D(3, 2, 45), 1.50119, 1e-5);
}

// With TOPLENG 5, BS 2 and PD 40, the shaft splits top-down into four sections. The top zone spans
// 0 to 5, and the middle runs to 40 − 2 − hb, about 36.499 for hb ≈ 1.501. The bottom zone is a
// BS-long stretch above the bell, and the bell takes the last hb feet.
TEST(View3DShaft, SectionsOfABelledAndAStraightShaft) {
  TView3DProject belled = Project(3, 0, {{1, 20}, {2, 60}});
  belled.RATIO = 2;
  belled.BELANGL = 45;
  belled.TOPLENG = 5;
  belled.BS = 2;
  const TShaftGeometry g = ShaftGeometry(belled);
  const double hb = BellHeight3D(3, 2, 45);
  ASSERT_TRUE(g.belled);
  // The bell's base is the shaft diameter times RATIO: 3 × 2 = 6.
  EXPECT_DOUBLE_EQ(g.Bb, 6);
  EXPECT_EQ(g.zoneColour, QColor::fromRgbF(0.25f, 0.25f, 0));
  ASSERT_EQ(g.sections.size(), 4U);
  const TShaftSection expected[] = {{TSectionKind::TopZone, 0, 5, 3, 3},
                                    {TSectionKind::Middle, 5, 40 - 2 - hb, 3, 3},
                                    {TSectionKind::BottomZone, 40 - hb - 2, 40 - hb, 3, 3},
                                    {TSectionKind::Bell, 40 - hb, 40, 3, 6}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g.sections[i].kind, expected[i].kind) << i;
    EXPECT_DOUBLE_EQ(g.sections[i].top, expected[i].top) << i;
    EXPECT_DOUBLE_EQ(g.sections[i].bottom, expected[i].bottom) << i;
    EXPECT_DOUBLE_EQ(g.sections[i].bottomDiameter, expected[i].bottomDiameter) << i;
  }

  // A zero ratio or a zero angle each makes the shaft straight. TOPLENG 0 removes the top zone,
  // leaving only the middle and bottom zone.
  for (const auto& [ratio, angle] : {std::pair{0.0, 30.0}, std::pair{2.0, 0.0}}) {
    TView3DProject straight = belled;
    straight.RATIO = ratio;
    straight.BELANGL = angle;
    straight.TOPLENG = 0;
    const TShaftGeometry s = ShaftGeometry(straight);
    EXPECT_FALSE(s.belled);
    EXPECT_DOUBLE_EQ(s.Bb, 3);  // the base disk has the shaft's diameter
    EXPECT_DOUBLE_EQ(s.hb, 0);
    EXPECT_EQ(s.zoneColour, QColor::fromRgbF(0.5f, 0.5f, 0));
    ASSERT_EQ(s.sections.size(), 2U);  // middle and bottom zone
    EXPECT_EQ(s.sections[0].kind, TSectionKind::Middle);
    EXPECT_DOUBLE_EQ(s.sections[0].top, 0);
    EXPECT_DOUBLE_EQ(s.sections[1].bottom, 40);
  }
}

TEST(View3DDiagrams, DepthRule) {
  struct Case {
    double BS;
    int UseElevation;
    double ValElevation, y, depth;
  };
  const Case cases[] = {{2, 0, 0, 1.5, 0},      {2, 0, 0, 10, 8},        {0, 1, 100, 87.5, 12.5},
                        {2, 1, 100, 87.5, 10.5}, {0, 0, 100, 87.5, 87.5}, {0, 1, 100, 101, -1}};
  for (const Case& c : cases) {
    TView3DProject p;
    p.BS = c.BS;
    p.UseElevation = c.UseElevation;
    p.ValElevation = c.ValElevation;
    EXPECT_DOUBLE_EQ(DiagramDepth(c.y, p), c.depth) << c.BS << " " << c.UseElevation << " " << c.y;
  }
}

TEST(View3DDiagrams, ScanFindsExtremesAndTheScale) {
  TGraphPlot g;
  g.SetLineCount(3);
  g.SetCount(3);
  const double side[3][2] = {{0, 0}, {-50, 10}, {50, 20}};  // tie: the first wins, sign kept
  const double tip[3][2] = {{10, 0}, {20, 10}, {30, 20}};
  const double total[3][2] = {{10, 0}, {-70, 10}, {80, 20}};
  for (int j = 0; j < 3; ++j) {
    g.GetData(0, j) = {side[j][0], side[j][1]};
    g.GetData(1, j) = {tip[j][0], tip[j][1]};
    g.GetData(2, j) = {total[j][0], total[j][1]};
  }
  TView3DProject p;
  p.BS = 2;
  const TDiagrams d = ScanDiagrams(g, p);
  EXPECT_DOUBLE_EQ(d.M, 80);
  EXPECT_DOUBLE_EQ(d.curves[0].extreme, -50);
  EXPECT_DOUBLE_EQ(d.curves[0].extremeDepth, 8);
  EXPECT_DOUBLE_EQ(d.curves[1].extreme, 30);
  EXPECT_DOUBLE_EQ(d.curves[2].extreme, 80);
  EXPECT_DOUBLE_EQ(d.curves[2].extremeDepth, 18);
  ASSERT_EQ(d.curves[1].points.size(), 3U);
  EXPECT_DOUBLE_EQ(d.curves[1].points[0].y(), 0);  // above the bottom zone's reach: at the ground

  // A plot of only zero values, or one with no lines at all, leaves M at 0.
  TGraphPlot zero;
  zero.SetLineCount(3);
  zero.SetCount(4);
  EXPECT_DOUBLE_EQ(ScanDiagrams(zero, p).M, 0);  // nothing to draw
  EXPECT_DOUBLE_EQ(ScanDiagrams(TGraphPlot(), p).M, 0);
}

// ---- Mouse modes ----

class View3DMouse : public testing::Test {
 protected:
  // The model is 60 deep and drawn at 2 screen units per world unit. These are the only settings
  // the fixture changes from the defaults.
  TSceneExtents e;
  TViewState s;
  void SetUp() override {
    e.Z = 60;
    s.fit = 2;
  }
  QMatrix4x4 mv() const { return ModelView(s, e); }
};

// The front view scales every axis by the fit of 2. It sends world Z to screen up and world Y into
// the screen. The point at half of Z, −30, lands on the origin.
TEST_F(View3DMouse, FrontViewAxes) {
  const QMatrix4x4 m = mv();
  const auto near = [](const QVector3D& a, const QVector3D& b) { return (a - b).length() < 1e-5f; };
  EXPECT_TRUE(near(m.mapVector({1, 0, 0}), {2, 0, 0}));   // X to the right
  EXPECT_TRUE(near(m.mapVector({0, 0, 1}), {0, 2, 0}));   // up the screen, depth downwards
  EXPECT_TRUE(near(m.mapVector({0, 1, 0}), {0, 0, -2}));  // Y away from the viewer
  EXPECT_TRUE(near(m.map({0, 0, -30}), {0, 0, 0}));       // the model centred vertically
}

// A drag from (100, 100) to (110, 80) moves 10 px right and 20 px up. At 2 px per unit that adds
// (5, 0, 10) to the starting pan of (1, 1, 1). With shift, only the larger screen component is
// kept, and equal components keep the vertical one.
TEST_F(View3DMouse, PanFollowsThePointer) {
  struct Case {
    QPoint at;
    bool shift;
    QVector3D pan;
  };
  // 10 px right, 20 px up at 2 px per unit.
  const Case cases[] = {{{110, 80}, false, {5, 0, 10}},
                        {{110, 80}, true, {0, 0, 10}},
                        {{130, 80}, true, {15, 0, 0}},
                        {{120, 80}, true, {0, 0, 10}}};  // a tie keeps the vertical part
  for (const Case& c : cases) {
    const QVector3D pan = PanDrag({1, 1, 1}, mv(), s.Scale(), {100, 100}, c.at, c.shift);
    EXPECT_LT((pan - (c.pan + QVector3D(1, 1, 1))).length(), 1e-5f) << c.at.x() << "," << c.at.y() << " " << c.shift;
  }
}

// Dragging up from row 100 to 50 raises the zoom from 2 to 3, and dragging down to 150 lowers it
// to 1. A drag that would reach zero or less stops at 0.1.
TEST_F(View3DMouse, ZoomDragStaysPositive) {
  const std::pair<int, double> cases[] = {{50, 3}, {150, 1}, {100, 2}, {200, 0.1}, {500, 0.1}};
  for (const auto& [y, zoom] : cases) EXPECT_NEAR(ZoomDrag(2, {0, 100}, {0, y}, 100), zoom, 1e-12) << y;
}

// Over a 400 × 200 window, a 100 px sideways drag turns 22.5° about Z. A 50 px vertical drag turns
// 22.5° about X. With shift, only the larger turn is applied. Starting angles are added to, as (1,
// 2, 3) becomes 23.5 and 25.5.
TEST_F(View3DMouse, RotateTurnsAboutTheScreenAxes) {
  struct Case {
    QPoint at;
    bool shift;
    std::array<double, 3> angles;
  };
  // W 400, H 200: across the window is 90 degrees; from the front a sideways
  // drag turns about the shaft axis (Z), an upward one about X.
  const Case cases[] = {{{300, 100}, false, {0, 0, 22.5}},
                        {{200, 150}, false, {22.5, 0, 0}},
                        {{300, 120}, true, {0, 0, 22.5}},
                        {{300, 150}, true, {0, 0, 22.5}}};  // a tie keeps the sideways turn
  for (const Case& c : cases) {
    const auto a = RotateDrag({0, 0, 0}, mv(), {200, 100}, c.at, 400, 200, c.shift);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], c.angles[i], 1e-4) << c.at.x() << "," << c.at.y() << " axis " << i;
  }
  const auto both = RotateDrag({1, 2, 3}, mv(), {200, 100}, {300, 150}, 400, 200, false);
  EXPECT_NEAR(both[0], 23.5, 1e-4);
  EXPECT_NEAR(both[2], 25.5, 1e-4);
}

// The 100 × 50 px box is scaled to fill the 400 × 300 window. The zoom is multiplied by
// min(300/50, 400/100) = 4 and the box's centre is panned to the middle. A box with zero height or
// zero width gives no result.
TEST_F(View3DMouse, ZoomWindowCentresTheBox) {
  s.fit = 1;
  const auto r = ZoomWindow({0, 0, 0}, 1.5, mv(), s.Scale(), {100, 100}, {200, 150}, 400, 300);
  ASSERT_TRUE(r.has_value());
  EXPECT_DOUBLE_EQ(r->zoom, 1.5 * 4);  // min(300 / 50, 400 / 100)
  EXPECT_LT((r->pan - QVector3D(50, 0, -25)).length(), 1e-4f);
  EXPECT_FALSE(ZoomWindow({}, 1, mv(), 1, {100, 100}, {200, 100}, 400, 300).has_value());  // only sideways
  EXPECT_FALSE(ZoomWindow({}, 1, mv(), 1, {100, 100}, {100, 200}, 400, 300).has_value());
}

// ---- Menu, dialog ----

TEST(View3DCommands, SizeFactorSteps) {
  // Each case checks one step up and one step down from v. Zero and negative inputs go to 1 in
  // both directions, and 10 steps up to 20 and down to 9.
  struct Case {
    double v, up, down;
  };
  const Case cases[] = {{1, 2, 0.9},   {2.5, 3, 1}, {9, 10, 8},    {10, 20, 9},       {25, 30, 10},
                        {0.9, 1, 0.8}, {0.3, 0.4, 0.2}, {0, 1, 1}, {-5, 1, 1}, {150, 200, 90}};
  for (const Case& c : cases) {
    EXPECT_NEAR(StepSizeFactor(c.v, true), c.up, 1e-12) << c.v;
    EXPECT_NEAR(StepSizeFactor(c.v, false), c.down, 1e-12) << c.v;
  }
}

// Layer labels and depths follow ShowSoilLayers only. Combined plots are enabled only with the
// shaft shown, an output and a plot data file. They are checked only when ultimate effects are
// also on.
TEST(View3DCommands, MenuEnabling) {
  struct Case {
    bool soil, shaft, effects, output, plotFile;
    TShow3DMenuStates s;
  };
  const Case cases[] = {
      {true, true, false, true, true, {true, true, true, false}},
      {true, true, true, true, true, {true, true, true, true}},
      {false, true, true, true, true, {false, false, true, true}},
      {true, true, true, false, true, {true, true, false, false}},  // before a run
      {true, true, true, true, false, {true, true, false, false}},  // no plot data file
      {true, false, true, true, true, {true, true, false, false}},  // the shaft hidden
  };
  for (const Case& c : cases) {
    TView3DOptions o;
    o.ShowSoilLayers = c.soil;
    o.ShowShaft = c.shaft;
    o.ShowUltimateEffects = c.effects;
    const TShow3DMenuStates s = Show3DMenuStates(o, c.output, c.plotFile);
    EXPECT_EQ(s.LayerLabelsEnabled, c.s.LayerLabelsEnabled);
    EXPECT_EQ(s.LayerDepthsEnabled, c.s.LayerDepthsEnabled);
    EXPECT_EQ(s.CombinedPlotsEnabled, c.s.CombinedPlotsEnabled);
    EXPECT_EQ(s.CombinedPlotsChecked, c.s.CombinedPlotsChecked);
  }
}

// The first case expects (700, 250) for a 300 × 400 dialog in the given area. The second area is
// shorter than the dialog, so the expected y is negative.
TEST(View3DCommands, CombinedPlotsPlacement) {
  EXPECT_EQ(CombinedPlotsPlacement({100, 50, 1000, 800}, {300, 400}), QPoint(700, 250));
  EXPECT_EQ(CombinedPlotsPlacement({0, 0, 400, 300}, {300, 400}), QPoint(100, -100));  // kept inside
}

}  // namespace
}  // namespace pylox::test
