/*
 * Pure arithmetic behind the 3D view. ReadView3DProject copies the project's values and layer
 * table into a TView3DProject. GetMaxDims derives the scene extents from it, and SetOrtho,
 * FitScale and ModelView turn those extents into the projection, the fit scale and the model-view
 * matrix. ShaftGeometry splits the shaft into depth sections, and ScanDiagrams turns a graph's
 * curves into (value, depth) points with their extremes, both for the scene code to draw. Each
 * drag function starts from the state saved at the mouse press and the matrix of the last frame,
 * so every mouse move recomputes the result instead of adding to it.
 */
#include "frontend/results/View3DModel.h"

#include <algorithm>
#include <cmath>

#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/results/GraphPlot.h"

namespace pylox {

// Values are widened to double, and one TView3DLayer is read per layer-table row in row order,
// taking its bottom from the lcDepth column; LayerTop and ProfileBottom rely on that top-first
// order.
TView3DProject ReadView3DProject(const TProgramData& data, const TProjectTables& tables) {
  TView3DProject p;
  p.DSTART = static_cast<double>(data.DSTART);
  p.RATIO = static_cast<double>(data.RATIO);
  p.BELANGL = static_cast<double>(data.BELANGL);
  p.TOPLENG = static_cast<double>(data.TOPLENG);
  p.BS = static_cast<double>(data.BS);
  p.WTD = static_cast<double>(data.WTD);
  p.PD = static_cast<double>(data.PD);
  p.METHOD = data.METHOD;
  p.UseElevation = data.UseElevation;
  p.ValElevation = static_cast<double>(data.ValElevation);
  p.FileName = data.FileName;
  for (int row = 0; row < tables.LayerCount(); ++row)
    p.layers.push_back({tables.LayerKind(row), static_cast<double>(tables.D->GetFloatValue(lcDepth, row))});
  return p;
}

namespace {
// With no layers the profile bottom is 0, so the extents stay finite for an empty table.
double ProfileBottom(const TView3DProject& p) { return p.layers.empty() ? 0 : p.layers.back().bottom; }
}  // namespace

double GetWallLength(const TView3DProject& p) { return p.METHOD == 1 ? ProfileBottom(p) : p.PD; }

TSceneExtents GetMaxDims(const TView3DProject& p) {
  TSceneExtents e;
  e.L = GetWallLength(p);
  // The block is 25 diameters wide, wider where the water table is deep.
  e.yHalf = p.DSTART * 5 * 2.5;
  // xHalf grows to the water-table depth when that is larger; a zero or negative WTD leaves it at
  // yHalf. Example: DSTART 3 gives yHalf 37.5; WTD 50 makes xHalf 50.
  e.xHalf = std::max(e.yHalf, p.WTD > 0 ? p.WTD : 0.0);
  // Z covers whichever is deeper, the shaft or the layer profile.
  e.Z = std::max(e.L, ProfileBottom(p));
  e.Wm = 2 * e.xHalf;
  // Hm takes the full depth twice over or either half width, whichever is largest, so FitScale
  // fits the block in any of these directions.
  e.Hm = std::max({2 * e.Z, e.xHalf, e.yHalf});
  // R scales the depth range in SetOrtho.
  e.R = 25 * p.DSTART;
  return e;
}

TOrtho SetOrtho(int w, int h, const TSceneExtents& e) {
  const double m = std::min(w, h) / 2.0;
  // The depth range grows with Hm / R so that a deep scene stays between the clip planes after
  // rotation; with R 0 it falls back to half the larger window side. Example: 800 x 600, Hm 100, R
  // 75: m 300, zr = 300 * 640 * 100 / 75 = 256000.
  const double zr = e.R != 0 ? m * 640 * e.Hm / e.R : std::max(w, h) / 2.0;
  return {-w / 2.0, w / 2.0, -h / 2.0, h / 2.0, -zr, zr};
}

double FitScale(int w, int h, const TSceneExtents& e) {
  // A zero model size gives scale 1 in that direction. Example: 850 x 650 window, Wm 75, Hm 200:
  // sx 10.67, sy 3, so the fit is 3 pixels per unit.
  const double sx = e.Wm != 0 ? (w - 50) / e.Wm : 1;
  const double sy = e.Hm != 0 ? (h - 50) / e.Hm : 1;
  return std::min(sx, sy);
}

QString GetValueLabel(double v) {
  // Zero falls in the exponent branch as well and prints as 0.000E+00.
  const double a = std::fabs(v);
  // asprintf formats with "." whatever the locale.
  if (a <= 0.001 || a >= 100000) return QString::asprintf("%.3E", v);
  return QString::asprintf("%.3f", v);
}

QColor LayerColour(int row) {
  static const std::array<std::array<float, 3>, 10> kColours{{{0.8f, 0.55f, 0},
                                                              {0.55f, 0.4f, 0.2f},
                                                              {0.4f, 0.4f, 0.2f},
                                                              {0.4f, 0.4f, 0.55f},
                                                              {0, 0.5f, 0.5f},
                                                              {0.2f, 0.2f, 0.55f},
                                                              {0.8f, 0, 0.8f},
                                                              {0.4f, 0.4f, 0.55f},
                                                              {0.15f, 0.15f, 0.45f},
                                                              {0.65f, 0.4f, 0.2f}}};
  // The second modulo maps negative rows into 0..9 too: row -3 gives ((-3 % 10) + 10) % 10 = 7.
  const auto& c = kColours[static_cast<size_t>(((row % 10) + 10) % 10)];
  return QColor::fromRgbF(c[0], c[1], c[2]);
}

QString LayerLabel(int kind, int row) {
  static const std::array<const char*, 11> kNames{"Sand",        "Clay",          "Shale",  "Strong Rock(FHWA)",
                                                  "Decomposed Rock", "Weak Rock", "Strong Rock", "Gravelly Sand",
                                                  "Gravel",      "CFA Sand",      "CFA Clay"};
  // Kind codes 1..11 index the names from 1; any other code, 0 included, falls back to a label
  // numbered from 1, so row 4 reads "Layer 5".
  if (kind >= 1 && kind <= 11) return QString::fromLatin1(kNames[static_cast<size_t>(kind - 1)]);
  return QStringLiteral("Layer %1").arg(row + 1);
}

double LayerTop(const TView3DProject& p, int row) {
  // A layer starts at the previous layer's bottom, and the first at the ground. The row must lie
  // in 0..layers.size().
  return row == 0 ? 0 : p.layers[static_cast<size_t>(row - 1)].bottom;
}

double BellHeight3D(double B, double RATIO, double BELANGL) {
  const double Bb = B * RATIO;
  // Half the change in diameter over the tangent of the bell angle; fabs keeps a RATIO below 1
  // positive. Example: B 3, RATIO 2, 45 degrees: 1.5 / tan(0.785) ≈ 1.501.
  return std::fabs(Bb - B) / 2 / std::tan(BELANGL * 3.14 / 180);
}

TShaftGeometry ShaftGeometry(const TView3DProject& p) {
  TShaftGeometry g;
  g.B = p.DSTART;
  g.L = GetWallLength(p);
  g.Lt = p.TOPLENG;
  g.Lb = p.BS;
  // A bell needs both a ratio and an angle above zero; otherwise the base keeps diameter B and no
  // height, and the tangent is never taken at 0.
  g.belled = p.RATIO > 0 && p.BELANGL > 0;
  g.Bb = g.belled ? g.B * p.RATIO : g.B;
  g.hb = g.belled ? BellHeight3D(g.B, p.RATIO, p.BELANGL) : 0;
  g.zoneColour = g.belled ? QColor::fromRgbF(0.25f, 0.25f, 0) : QColor::fromRgbF(0.5f, 0.5f, 0);
  const double B = g.B;
  // Sections meet without gaps. Example: L 30, Lt 5, Lb 3, hb 1.5 give top zone 0-5, middle
  // 5-25.5, bottom zone 25.5-28.5 and bell 28.5-30.
  if (g.Lt > 0) g.sections.push_back({TSectionKind::TopZone, 0, g.Lt, B, B});
  g.sections.push_back({TSectionKind::Middle, g.Lt, g.L - g.Lb - g.hb, B, B});
  if (g.Lb > 0) g.sections.push_back({TSectionKind::BottomZone, g.L - g.hb - g.Lb, g.L - g.hb, B, B});
  if (g.belled) g.sections.push_back({TSectionKind::Bell, g.L - g.hb, g.L, B, g.Bb});
  return g;
}

double DiagramDepth(double y, const TView3DProject& p) {
  // Example: UseElevation 1, ValElevation 100, y 80, BS 3: 100 - 80 = 20, less 3 gives 17; y 98
  // would give 2 - 3, clamped to 0.
  double d = p.UseElevation == 1 ? p.ValElevation - y : y;
  if (p.BS > 0) d = std::max(0.0, d - p.BS);
  return d;
}

TDiagrams ScanDiagrams(const TGraphPlot& graph, const TView3DProject& p) {
  TDiagrams r;
  // Only the first three lines are read, as side, tip and total; with fewer lines the remaining
  // curves stay empty.
  const int curves = std::min(3, graph.LineCount());
  for (int k = 0; k < curves; ++k) {
    TDiagramCurve& c = r.curves[static_cast<size_t>(k)];
    for (const TFloatPoint& pt : graph.Lines(k).Points()) {
      const double x = static_cast<double>(pt.x);
      const double d = DiagramDepth(static_cast<double>(pt.y), p);
      c.points.emplace_back(x, d);
      // M spans all curves, so every diagram shares one horizontal scale.
      r.M = std::max(r.M, std::fabs(x));
      if (std::fabs(x) > std::fabs(c.extreme)) {  // the first of equal magnitudes wins
        c.extreme = x;
        c.extremeDepth = d;
      }
    }
    // An all-zero curve never beats 0, so its label depth falls back to the first point's depth.
    if (!c.points.empty() && c.extreme == 0) c.extremeDepth = c.points.front().y();
  }
  return r;
}

QColor DiagramColour(int curve) {
  switch (curve) {
    case 0: return QColor::fromRgbF(1, 0, 0);
    case 1: return QColor::fromRgbF(0, 1, 0);
    default: return QColor::fromRgbF(0, 0, 1);
  }
}

QMatrix4x4 ModelView(const TViewState& s, const TSceneExtents& e) {
  QMatrix4x4 m;
  // Qt's rotate, scale and translate multiply on the right, so the last call acts on a vertex
  // first: the pan, then the shift by half the depth, the scale and the turns, and finally -90
  // degrees about X, which brings model Z up the screen.
  m.rotate(-90, 1, 0, 0);
  m.rotate(static_cast<float>(s.angles[0]), 1, 0, 0);
  m.rotate(static_cast<float>(s.angles[1]), 0, 1, 0);
  m.rotate(static_cast<float>(s.angles[2]), 0, 0, 1);
  m.scale(static_cast<float>(s.zoom));
  m.scale(static_cast<float>(s.fit));
  // Shifting up by Z / 2 brings the middle of the depth range, z = -Z / 2, to the origin.
  m.translate(0, 0, static_cast<float>(e.Z / 2));
  m.translate(s.pan);
  return m;
}

QVector3D ScreenToModel(const QMatrix4x4& mv, double s, double dx, double dy) {
  // The upper-left 3 x 3 block is rotation x scale: its transpose maps a
  // screen direction back to the model frame, scaled once more by s.
  const QVector3D v(static_cast<float>(dx), static_cast<float>(dy), 0);
  QVector3D r;
  for (int i = 0; i < 3; ++i) r[i] = mv(0, i) * v[0] + mv(1, i) * v[1] + mv(2, i) * v[2];
  // The transposed block gives s R^T v; dividing by s squared leaves R^T v / s, the model
  // displacement that moves a point by v pixels.
  return r / static_cast<float>(s * s);
}

QVector3D PanDrag(const QVector3D& savedPan, const QMatrix4x4& mv, double s, QPoint press, QPoint at, bool shift) {
  double dx = at.x() - press.x();
  // Window y runs down, so the vertical drag is flipped to point up.
  double dy = press.y() - at.y();
  if (shift) {
    // Shift keeps only the dominant axis; on a tie dx is dropped.
    if (std::fabs(dx) > std::fabs(dy)) dy = 0;
    else dx = 0;
  }
  return savedPan + ScreenToModel(mv, s, dx, dy);
}

double ZoomDrag(double savedZoom, QPoint press, QPoint at, int H) {
  // Dragging down by a window height or more would reach zero or turn the
  // picture inside out: the factor stops at a twentieth.
  const double factor = std::max(0.05, 1 - static_cast<double>(at.y() - press.y()) / std::max(H, 1));
  // Example: H 600 and a drag up of 300 pixels gives 1 + 0.5 = 1.5; a drag down of 300 gives 0.5.
  return savedZoom * factor;
}

std::array<double, 3> RotateDrag(const std::array<double, 3>& savedAngles, const QMatrix4x4& mv, QPoint press,
                                 QPoint at, int W, int H, bool shift) {
  // A vertical drag turns about screen X and a horizontal one about screen Y. Example: H 600 and a
  // drag down of 150 give ax 22.5.
  double ax = (at.y() - press.y()) * 90.0 / std::max(H, 1);
  double ay = (at.x() - press.x()) * 90.0 / std::max(W, 1);
  if (shift) {
    if (std::fabs(ax) > std::fabs(ay)) ay = 0;
    else ax = 0;
  }
  // The screen axis of the turn is mapped into the model frame and rescaled to the drag's angle;
  // its components are added to the saved angles about X, Y and Z.
  QVector3D v = ScreenToModel(mv, 1, ax, ay);
  const double length = std::hypot(ax, ay);
  // A zero drag leaves v zero and skips the division.
  if (v.length() > 0) v *= static_cast<float>(length / v.length());
  return {savedAngles[0] + v.x(), savedAngles[1] + v.y(), savedAngles[2] + v.z()};
}

std::optional<TZoomWindowResult> ZoomWindow(const QVector3D& savedPan, double savedZoom, const QMatrix4x4& mv, double s,
                                            QPoint press, QPoint at, int W, int H) {
  // A box with no width or height would give an infinite factor.
  if (at.x() == press.x() || at.y() == press.y()) return std::nullopt;
  // The offset in pixels, y up, from the box centre to the window centre; panning by it brings the
  // box centre to the middle.
  const double cx = W / 2.0 - (at.x() + press.x()) / 2.0;
  const double cy = (at.y() + press.y()) / 2.0 - H / 2.0;
  // The smaller ratio fits the whole box. Example: 800 x 600 window, box 200 x 100: min(6, 4) = 4.
  const double factor = std::min(static_cast<double>(H) / std::abs(at.y() - press.y()),
                                 static_cast<double>(W) / std::abs(at.x() - press.x()));
  // The pan uses the current scale s, because the offsets were measured in the current frame.
  return TZoomWindowResult{savedPan + ScreenToModel(mv, s, cx, cy), savedZoom * factor};
}

TShow3DMenuStates Show3DMenuStates(const TView3DOptions& o, bool showOutput, bool plotFileExists) {
  TShow3DMenuStates s;
  s.LayerLabelsEnabled = o.ShowSoilLayers;
  s.LayerDepthsEnabled = o.ShowSoilLayers;
  // Checking additionally needs ShowUltimateEffects, so a disabled item is never checked.
  s.CombinedPlotsEnabled = showOutput && o.ShowShaft && plotFileExists;
  s.CombinedPlotsChecked = s.CombinedPlotsEnabled && o.ShowUltimateEffects;
  return s;
}

double StepSizeFactor(double v, bool up) {
  // A zero or negative factor restarts the ladder at 1.
  if (v <= 0) return 1;
  const double lg = std::log10(v);
  // One more decade down below 1 so that the leading digit is 1..9.
  const double p = std::pow(10.0, lg < 0 ? std::trunc(lg) - 1 : std::trunc(lg));
  // A small allowance keeps 0.3 / 0.1 from truncating to 2.
  const int f = static_cast<int>(std::trunc(v / p + 1e-9));
  // Example: v 0.3 gives p 0.1 and f 3, so 0.4 up and 0.2 down. v 0.1 has lg exactly -1, so p is
  // 0.01 and f is 10: up jumps to 0.2, down gives 0.09. v 1 down gives 0.9.
  if (up) return f == 10 ? p * 20 : p * (f + 1);
  return f == 1 ? p * 0.9 : p * (f - 1);
}

QPoint CombinedPlotsPlacement(const QRect& mainFrame, const QSize& own) {
  // Centres the dialog on a point three quarters across and half down. Only the right and bottom
  // edges are pulled back. Example: frame 0,0 1000 x 800 and dialog width 600: left 750 - 300 =
  // 450 ends at 1050, so it moves to 400.
  int left = mainFrame.left() + static_cast<int>(std::lround(0.75 * mainFrame.width())) -
             static_cast<int>(std::lround(own.width() / 2.0));
  int top = mainFrame.top() + static_cast<int>(std::lround(mainFrame.height() / 2.0)) -
            static_cast<int>(std::lround(own.height() / 2.0));
  const int mainRight = mainFrame.left() + mainFrame.width();
  const int mainBottom = mainFrame.top() + mainFrame.height();
  if (left + own.width() > mainRight) left = mainRight - own.width();
  if (top + own.height() > mainBottom) top = mainBottom - own.height();
  return {left, top};
}

}  // namespace pylox
