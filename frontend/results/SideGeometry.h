// Unit PileSide, geometry: the to-scale elevation of the shaft in its soil
// layers as plain numbers, with no painting and no windows.
//
// World coordinates are the project's length unit (ft or m): x across the
// section with 0 on the shaft axis, y downwards. The drawing starts two shaft
// diameters above the ground, so a depth d lies at y = d + 2B.
//
//   TSideProject p = ReadSideProject(data, tables);
//   TSideDrawing drawing = BuildSideDrawing(p);          // the parts and extents
//   std::optional<TWorldWindow> w = FitWorldWindow(drawing.extent, width, height);
//   // no window: the drawing cannot be scaled (NoDraw)
#pragma once

#include <QColor>
#include <QString>
#include <Qt>

#include <array>
#include <optional>
#include <vector>

namespace pylox {

class TProgramData;
class TProjectTables;

// ---- Soil kinds as drawn ----

struct TSoilLook {
  const char* name;       // the band's label text
  Qt::BrushStyle hatch;   // drawn in `colour` over the window colour
  QColor colour;
};
// The look of soil kind code `kind` (1..11); a code outside the range (a
// damaged project) gets no name and a plain band.
const TSoilLook& SoilLook(int kind);

// ---- What the view reads from the project ----

struct TSideLayer {
  int kind = 0;             // soil kind code
  long double bottom = 0;   // depth of the layer's bottom
};

struct TSideProject {
  long double DSTART = 0;   // shaft diameter B
  long double RATIO = 0;    // bell diameter / shaft diameter
  long double BELANGL = 0;  // bell angle from the vertical, degrees
  long double TOPLENG = 0;  // upper zone without side friction
  long double BS = 0;       // bottom zone without side friction
  long double PD = 0;       // shaft length; below 0.0001 the analysis finds it
  int fUnits = 1;           // 1 English (ft), 2 SI (m)
  std::vector<TSideLayer> layers;  // top layer first
};

// A copy of the values the view needs; the project is only read.
TSideProject ReadSideProject(const TProgramData& data, const TProjectTables& tables);

// ---- The shaft and the extents ----

struct TWorldPoint {
  long double x = 0;
  long double y = 0;
};

// One part of the shaft: a quadrilateral, top edge then bottom edge.
struct TShaftPart {
  TWorldPoint topLeft, topRight, bottomLeft, bottomRight;
};

// The four parts, top to bottom.
enum TShaftPartIndex : int { spTopZone = 0, spShaft = 1, spBottomZone = 2, spBell = 3 };

struct TWorldExtent {
  long double left = -10, right = 10, top = 0, bottom = 10;  // DLeft, DRight, DTop, DBottom
};

struct TSideDrawing {
  std::vector<TShaftPart> parts;  // empty when the project has no layers
  TWorldExtent extent;
};

// The drawn length of the shaft: PD, or the bottom of the last layer when PD
// is below 0.0001 (the length is left to the analysis).
long double DrawnShaftLength(const TSideProject& p);
// Height of the bell cone: (RATIO − 1)/2 × B / tan(BELANGL), 0 for a straight
// shaft (RATIO ≤ 1 or BELANGL ≤ 0).
long double BellHeight(const TSideProject& p);
// The bottom of the last layer, 0 without layers.
long double ProfileBottom(const TSideProject& p);

// The four parts from y = 2B down: top zone (TOPLENG), shaft (the rest),
// bottom zone (BS), bell (widening from B to B × RATIO; as wide as the shaft
// when it has no height), each centred on x = 0;
// and the extents over the parts, the origin and the profile's bottom, 3B
// deeper. Without layers: no parts and the default extents.
TSideDrawing BuildSideDrawing(const TSideProject& p);

// ---- Fitting the drawing to a window ----

struct TWorldWindow {
  long double left = 0, right = 0, top = 0, bottom = 0;  // Left, Right, Top, Bottom
};

// The world window shown in a client area of width × height pixels: the
// extents widened to the left and right when the area is relatively wider
// than the drawing, deepened when it is relatively taller, so that both
// directions have the same scale. Empty (nothing to map) when the area has no
// pixels or the extents have no width or no height: such a drawing cannot be
// scaled.
std::optional<TWorldWindow> FitWorldWindow(const TWorldExtent& e, int width, int height);
// Whether the client area has pixels to map onto.
inline bool HasPixels(int width, int height) { return width > 0 && height > 0; }

// World y at pixel row `row` of a client area `height` pixels high.
long double WorldYAtRow(const TWorldWindow& w, int row, int height);

// ---- Texts ----

// A number in fixed notation with `decimals` decimals and the user's decimal
// separator, never "-0.0".
QString FormatFixed(long double value, int decimals);
// "Layer 1; depth= 0.00 - 10.00 ft; Sand" for layer row `row` of `p`.
QString LayerLabel(const TSideProject& p, int row);
// The caption while the pointer is at world y: "  Depth: 0.0".
QString PointerDepthCaption(const TSideProject& p, long double worldY);

}  // namespace pylox
