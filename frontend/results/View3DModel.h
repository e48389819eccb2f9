// Unit View3dUnit1, the arithmetic of the 3D view with no OpenGL: what the
// view reads from the project, the scene extents, the projection, the shaft's
// sections, the result diagrams, the mouse modes and the size-factor steps.
//
// Model coordinates: X and Y horizontal, Z upwards; the ground surface at the
// shaft axis is the origin and a depth d lies at z = -d. Lengths are in the
// project's unit (ft or m); nothing is converted.
//
//   TView3DProject p = ReadView3DProject(data, tables);
//   TSceneExtents e = GetMaxDims(p);                 // once per window
//   QMatrix4x4 mv = ModelView(state, e);             // every frame
#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector3D>

#include <array>
#include <optional>
#include <vector>

namespace pylox {

class TProgramData;
class TProjectTables;
class TGraphPlot;

// ---- What the view reads ----

struct TView3DLayer {
  int kind = 0;       // soil kind code (column 0 of the layer table)
  double bottom = 0;  // depth of the layer bottom (column 1)
};

struct TView3DProject {
  double DSTART = 0, RATIO = 0, BELANGL = 0, TOPLENG = 0, BS = 0, WTD = 0, PD = 0;
  int METHOD = 0;  // 1: the length is found by the analysis
  int UseElevation = 0;
  double ValElevation = 0;
  QString FileName;
  std::vector<TView3DLayer> layers;  // top layer first
};

TView3DProject ReadView3DProject(const TProgramData& data, const TProjectTables& tables);

// The display choices of a 3D window (all start as below).
struct TView3DOptions {
  bool ShowShaft = true;
  bool ShowSoilLayers = true;
  bool ShowWaterLevel = true;
  bool ShowSoilLayerLabels = false;
  bool ShowSoilLayerDepthLabels = false;
  bool ShowLocalAxes = true;
  bool ShowUltimateEffects = false;
  int ShowUltimateResults = 0;  // 0 ultimate graph, 1 ASD/LRFD graph
  bool ShowSkinFriction = true;
  bool ShowTipResistance = true;
  bool ShowTotalCapacity = true;
  bool ShowUltimateEffectsValues = false;
  double UltimateEffectsFactor = 1.0;
};

// ---- Extents and projection ----

// GetWallLength: PD, or the bottom of the last layer when the analysis finds
// the length (METHOD 1).
double GetWallLength(const TView3DProject& p);

struct TSceneExtents {
  double L = 0;      // shaft length
  double xHalf = 0;  // half block width along X
  double yHalf = 0;  // half block width along Y
  double Z = 0;      // depth of the model
  double Wm = 0;     // model width
  double Hm = 0;     // model height
  double R = 0;      // reference width
};
TSceneExtents GetMaxDims(const TView3DProject& p);

// One unit per pixel, centred on the window; the depth range holds the scene.
struct TOrtho {
  double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
};
TOrtho SetOrtho(int w, int h, const TSceneExtents& e);
// Pixels per model unit so the model fits with a 25-pixel margin.
double FitScale(int w, int h, const TSceneExtents& e);

// "12.500", or "1.000E-04" for tiny and huge magnitudes.
QString GetValueLabel(double v);

// ---- Soil layers ----

QColor LayerColour(int row);                 // by row modulo 10
QString LayerLabel(int kind, int row);       // "Sand", ..., "Layer 5"
// Top and bottom depth of a row of the layer table.
double LayerTop(const TView3DProject& p, int row);

// ---- The shaft ----

constexpr int kRoundSections = 20;  // facets of every round shape

enum class TSectionKind { TopZone, Middle, BottomZone, Bell };
struct TShaftSection {
  TSectionKind kind;
  double top = 0, bottom = 0;                  // depths
  double topDiameter = 0, bottomDiameter = 0;  // a frustum for the bell
};

struct TShaftGeometry {
  double B = 0, Bb = 0, hb = 0, L = 0, Lt = 0, Lb = 0;
  bool belled = false;
  std::vector<TShaftSection> sections;  // top to bottom
  QColor zoneColour;                    // exclusion zones
};
// The bell height uses 3.14 for pi, as the drawn bell always has.
double BellHeight3D(double B, double RATIO, double BELANGL);
TShaftGeometry ShaftGeometry(const TView3DProject& p);

inline const QColor kOutlineColour = QColor::fromRgbF(1, 0.5f, 0);
inline const QColor kShaftColour = QColor::fromRgbF(0.25f, 0.25f, 0.25f);

// ---- Result diagrams ----

// Depth at which a graph point is drawn: the graph's y (or the top elevation
// minus y), less the bottom exclusion zone, never above the ground.
double DiagramDepth(double y, const TView3DProject& p);

struct TDiagramCurve {
  std::vector<QPointF> points;  // (value, depth)
  double extreme = 0;           // value of largest magnitude, sign kept
  double extremeDepth = 0;
};
struct TDiagrams {
  double M = 0;  // largest magnitude over the three curves; 0: nothing to draw
  std::array<TDiagramCurve, 3> curves;  // side, tip, total
};
TDiagrams ScanDiagrams(const TGraphPlot& graph, const TView3DProject& p);
QColor DiagramColour(int curve);  // red, green, blue

// ---- View state and mouse modes ----

enum TMouseOption : int { moNone = 0, moPan = 1, moZoom = 2, moRotate = 3, moZoomWindow = 4 };

struct TViewState {
  std::array<double, 3> angles{};  // degrees about X, Y, Z
  double zoom = 1;
  double fit = 1;
  QVector3D pan;
  double Scale() const { return zoom * fit; }
};

// Model-view transform of a frame: front view (model Z up the screen), the
// three turns, zoom and fit, the model centred vertically, then the pan.
QMatrix4x4 ModelView(const TViewState& s, const TSceneExtents& e);
// A screen direction (pixels, y up) in model units: R^T v / s^2.
QVector3D ScreenToModel(const QMatrix4x4& mv, double s, double dx, double dy);

// Pan drag from the press point (X0, Y0) to (X, Y), window pixels, y down.
QVector3D PanDrag(const QVector3D& savedPan, const QMatrix4x4& mv, double s, QPoint press, QPoint at, bool shift);
// Zoom drag: dragging up enlarges; the factor never reaches zero.
double ZoomDrag(double savedZoom, QPoint press, QPoint at, int H);
// Rotation drag: a drag across the whole window turns by 90 degrees.
std::array<double, 3> RotateDrag(const std::array<double, 3>& savedAngles, const QMatrix4x4& mv, QPoint press,
                                 QPoint at, int W, int H, bool shift);
// Zoom window: the new pan and zoom, or nothing when the box has no area.
struct TZoomWindowResult {
  QVector3D pan;
  double zoom = 1;
};
std::optional<TZoomWindowResult> ZoomWindow(const QVector3D& savedPan, double savedZoom, const QMatrix4x4& mv, double s,
                                            QPoint press, QPoint at, int W, int H);
constexpr double kZoomStep = 1.4142;

// ---- Menu and dialog ----

struct TShow3DMenuStates {
  bool LayerLabelsEnabled = false;
  bool LayerDepthsEnabled = false;
  bool CombinedPlotsEnabled = false;
  bool CombinedPlotsChecked = false;
};
TShow3DMenuStates Show3DMenuStates(const TView3DOptions& o, bool showOutput, bool plotFileExists);

// The size factor one step up or down its 1-2-...-9-10-20 ladder.
double StepSizeFactor(double v, bool up);

// Where the "Combined Plots" dialog opens: three quarters across the main
// window, half down, kept inside it.
QPoint CombinedPlotsPlacement(const QRect& mainFrame, const QSize& own);

}  // namespace pylox
