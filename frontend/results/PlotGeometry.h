// The arithmetic of a graph picture, as pure functions: the data range and
// its rounding, tick spacing, the layout of the graph area on a target of
// any resolution, the mapping of data to pixels and back, the zoom rules,
// curve colours and marker shapes. The painting routine (PlotPainter.h) and
// the window (PlotForm.h) are built on them.
#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRect>

#include "frontend/results/GraphPlot.h"

namespace pylox {

// A data range: left..right horizontally, top..bottom vertically (top is the
// value drawn at the top of the area when the axis is on top, else at the
// bottom; with Yreversed, top holds the largest value).
struct TLogicBounds {
  long double left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const TLogicBounds&) const = default;
};

// The step to which a range of width `span` is rounded: 10^floor(log10 span),
// a tenth of it when span is less than three of those.
long double RangeStep(long double span);
// The full range of a graph's points (every curve, active or not), rounded
// outward to RangeStep; always containing 0 (but for Yreversed vertically).
TLogicBounds DataRange(const TGraphPlot& graph);

// Minor tick spacing for `range` shown over `count` major intervals: the raw
// step range / count taken to 1, 2, 5 or 10 times a power of ten, divided by
// five (every fifth minor tick is a major one). 0 when count is 0.
long double MinorTickSpacing(long double range, int count);

// The areas of a picture on a target rectangle with px, py pixels per inch.
struct TPlotLayout {
  QRect window;  // the whole target
  QRect area;    // the graph area
  QRect strip;   // the soil-layer strip (empty when not shown)
  int h = 14;    // text height of the graph's font size
  double px = 96, py = 96;
};
// printing: a title on top takes Py/4 more and one at the bottom Py/2 more
// (the page layout), in place of one text height on screen.
TPlotLayout LayoutPlot(const TGraphPlot& graph, const QRect& window, double px, double py, bool printing = false);
// Text height of a graph's font size at py pixels per inch (14 pixels at 96).
int TextHeight(int sizeFont, double py);

// Data to pixels and back for a graph area.
QPointF DataToPixel(const TLogicBounds& b, const QRect& area, bool xOnTop, long double x, long double y);
void PixelToData(const TLogicBounds& b, const QRect& area, bool xOnTop, QPointF pixel, long double& x,
                 long double& y);

// Zoom into `wanted` (any orientation): each axis at least 1/20 of the full
// range, centred on the wanted centre, shifted to lie inside the full range.
TLogicBounds ZoomIn(const TLogicBounds& wanted, const TLogicBounds& full);
// Zoom out around a data point: twice the current width (at most the full
// one), centred on the point, shifted to lie inside the full range.
TLogicBounds ZoomOut(long double x, long double y, const TLogicBounds& current, const TLogicBounds& full);

// Colour of the n-th active curve (modulo 17).
QColor CurveColour(int n);
// Marker shape of curve i (0-based): (i + 1) mod 10, 0 read as 10.
int MarkerShape(int curveIndex);
// Outline of a marker shape around `centre` with radii rx, ry: 1 a
// triangle, 2 a square standing on a corner... see the shapes in the source.
QPolygonF MarkerPolygon(int shape, QPointF centre, double rx, double ry);

}  // namespace pylox
