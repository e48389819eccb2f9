/*
 * Plot geometry with no state: the full data range rounded outward to tidy steps, tick spacing,
 * text height and the plot area inside a window, conversion between data values and pixels in both
 * directions, zooming clipped to the full range, and curve colours and marker polygons. DataRange
 * gives the full bounds the window keeps, and LayoutPlot gives the area. DataToPixel and
 * PixelToData both scale over right - left and bottom - top of that area, so each undoes the
 * other.
 */
#include "frontend/results/PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pylox {

long double RangeStep(long double span) {
  // Zero, negative, NaN or infinite spans give 1. Otherwise the step is the power of ten at or
  // below the span, or a tenth of it when the span holds fewer than 3 steps: 700 gives 100, while
  // 250 gives 100, then 10.
  if (!(span > 0) || !std::isfinite(span)) return 1;
  long double step = std::pow(10.0L, std::floor(std::log10(span)));
  if (span / step < 3) step /= 10;
  return step;
}

namespace {

// A quotient within rounding noise of a whole number is that number, so that
// a value already on a step is not rounded a step further.
long double Snapped(long double q) {
  const long double whole = std::round(q);
  // The tolerance is absolute, 1e-9 in quotient units.
  return std::fabs(q - whole) < 1e-9L ? whole : q;
}

// Widens an empty range and rounds it outward to its step.
void RoundRange(long double& lo, long double& hi) {
  // A range of one value becomes 0.02 wide, whose step is 0.001, so 5..5 becomes 4.99..5.01.
  // Snapping keeps a bound already on a step from moving a step further.
  if (lo == hi) {
    hi += 0.01L;
    lo -= 0.01L;
  }
  const long double s = RangeStep(hi - lo);
  lo = std::floor(Snapped(lo / s)) * s;
  hi = std::ceil(Snapped(hi / s)) * s;
}

bool Finite(const TFloatPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

TLogicBounds DataRange(const TGraphPlot& g) {
  long double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  // Every bound starts at 0, so the x range always includes 0. With Yreversed and a finite first
  // point from GetData(0, 0), y starts at that point instead and need not include 0.
  if (g.Yreversed && g.LineCount() > 0 && g.Count() > 0 && Finite(g.GetData(0, 0)))
    ymin = ymax = g.GetData(0, 0).y;
  for (int i = 0; i < g.LineCount(); ++i)
    for (const TFloatPoint& p : g.Lines(i).Points()) {
      if (!Finite(p)) continue;
      xmin = std::min(xmin, p.x);
      xmax = std::max(xmax, p.x);
      ymin = std::min(ymin, p.y);
      ymax = std::max(ymax, p.y);
    }
  // For example x values 1 to 7.3 give 0..7.3, then step 1 and 0..8.
  RoundRange(xmin, xmax);
  RoundRange(ymin, ymax);
  TLogicBounds b{xmin, xmax, ymin, ymax};
  // With Yreversed, top holds the larger value.
  if (g.Yreversed) std::swap(b.top, b.bottom);
  return b;
}

long double MinorTickSpacing(long double range, int count) {
  // d is range per interval, e the power of ten at or below it and f its leading digit. Major
  // spacing is e, 2e, 5e or 10e, and the minor spacing is a fifth of that. Range 100 with count 7
  // gives d 14.29, e 10, f 1, major 10, minor 2. A zero or negative range or count gives 0.
  if (count <= 0 || !(range > 0)) return 0;
  const long double d = range / count;
  const long double e = std::pow(10.0L, std::floor(std::log10(d)));
  const long double f = std::floor(d / e);
  const long double major = f < 2 ? e : f <= 4 ? 2 * e : f <= 8 ? 5 * e : 10 * e;
  return major / 5;
}

// 14 pixels at 96 DPI for size 10, scaled by DPI and size, at least 1: size 15 at 96 DPI gives 21.
int TextHeight(int sizeFont, double py) { return std::max(1, static_cast<int>(std::lround(14.0 * py / 96.0 * sizeFont / 10.0))); }

TPlotLayout LayoutPlot(const TGraphPlot& g, const QRect& window, double px, double py, bool printing) {
  TPlotLayout l;
  l.window = window;
  l.px = px;
  l.py = py;
  const int h = l.h = TextHeight(g.SizeFont, py);
  const int W = window.width(), H = window.height();
  // The labelled sides get 2h + px/8 + h/8, the others py/4 + h/2 or px/4 + h/2. XOnTop moves the
  // larger vertical margin from the bottom to the top. With W 800, px 96 and h 14, left is 41 and
  // right is 769.
  int left = static_cast<int>(2 * h + px / 8 + h / 8.0);
  int right = static_cast<int>(W - px / 4 - h / 2.0);
  int top, bottom;
  if (g.XOnTop) {
    top = static_cast<int>(2 * h + py / 8 + h / 8.0);
    bottom = static_cast<int>(H - py / 4 - h / 2.0);
  } else {
    top = static_cast<int>(h / 2.0 + py / 4);
    bottom = static_cast<int>(H - 2 * h - py / 8 - h / 8.0);
  }
  if (!g.UserCaption.isEmpty()) {
    // A title adds h/8 + h on screen, or a quarter inch when printing, at the top; at the bottom
    // it adds h, or half an inch when printing.
    if (g.UserCaptionOnTop)
      top += printing ? static_cast<int>(py / 4) : h / 8 + h;
    else
      bottom -= printing ? static_cast<int>(py / 2) : h;
  }
  if (g.ShowLayers && g.LayerLineCount() > 0) {
    const int oldRight = right;
    // The layer strip takes one inch from the right and starts a fifth of an inch after the area's
    // new right edge.
    right -= static_cast<int>(px);
    l.strip = QRect(QPoint(window.left() + oldRight - static_cast<int>(px) + static_cast<int>(px / 5), window.top() + top),
                    QPoint(window.left() + oldRight, window.top() + bottom));
  }
  // Margins are offsets inside the window, so the area moves with the window's origin.
  l.area = QRect(QPoint(window.left() + left, window.top() + top), QPoint(window.left() + right, window.top() + bottom));
  return l;
}

QPointF DataToPixel(const TLogicBounds& b, const QRect& area, bool xOnTop, long double x, long double y) {
  // Widths as right - left: the right and bottom edges are the range's ends.
  const long double fx = (x - b.left) / (b.right - b.left) * (area.right() - area.left());
  const long double fy = (y - b.top) / (b.bottom - b.top) * (area.bottom() - area.top());
  const double px = area.left() + static_cast<double>(fx);
  // y counts down from the top edge when the x axis is on top, otherwise up from the bottom. With
  // bounds 0..10 over area x 40..440, x = 5 lands at 240.
  const double py = xOnTop ? area.top() + static_cast<double>(fy) : area.bottom() - static_cast<double>(fy);
  return {px, py};
}

void PixelToData(const TLogicBounds& b, const QRect& area, bool xOnTop, QPointF pixel, long double& x,
                 long double& y) {
  // max(1, ...) avoids dividing by zero for an empty area. Pixels are not clamped, so points
  // outside the area give values outside the bounds.
  const long double fx = (pixel.x() - area.left()) / static_cast<long double>(std::max(1, area.right() - area.left()));
  const long double fy = (xOnTop ? pixel.y() - area.top() : area.bottom() - pixel.y()) /
                         static_cast<long double>(std::max(1, area.bottom() - area.top()));
  x = b.left + fx * (b.right - b.left);
  y = b.top + fy * (b.bottom - b.top);
}

namespace {

// One axis: a range lo..hi placed inside the full range fa..fb and given in
// the full range's orientation.
void PlaceAxis(long double lo, long double hi, long double fa, long double fb, long double& a, long double& b) {
  // The range is first shifted inside the full range, keeping its width; one wider than the full
  // range ends as the full range. For full 0..100, 90..110 becomes 80..100. The result keeps the
  // full axis's direction, so a reversed full axis gives a reversed range.
  const long double flo = std::min(fa, fb), fhi = std::max(fa, fb);
  if (lo < flo) {
    hi += flo - lo;
    lo = flo;
  }
  if (hi > fhi) {
    lo -= hi - fhi;
    hi = fhi;
  }
  lo = std::max(lo, flo);
  if (fa <= fb) {
    a = lo;
    b = hi;
  } else {
    a = hi;
    b = lo;
  }
}

void ZoomAxis(long double wa, long double wb, long double fa, long double fb, long double& a, long double& b) {
  // A band narrower than a twentieth of the full span is widened about its centre: with full
  // 0..100, 40..42 becomes 38.5..43.5.
  long double lo = std::min(wa, wb), hi = std::max(wa, wb);
  const long double least = std::fabs(fb - fa) / 20;
  if (hi - lo < least) {
    const long double c = (lo + hi) / 2;
    lo = c - least / 2;
    hi = c + least / 2;
  }
  PlaceAxis(lo, hi, fa, fb, a, b);
}

void ZoomOutAxis(long double at, long double ca, long double cb, long double fa, long double fb, long double& a,
                 long double& b) {
  // Doubles the current width, at most the full span, centred on the point: current 20..40 at 30
  // with full 0..100 gives 10..50.
  const long double width = std::min(2 * std::fabs(cb - ca), std::fabs(fb - fa));
  PlaceAxis(at - width / 2, at + width / 2, fa, fb, a, b);
}

}  // namespace

TLogicBounds ZoomIn(const TLogicBounds& w, const TLogicBounds& full) {
  TLogicBounds r;
  // Each axis is zoomed on its own, so one may be clipped while the other is not.
  ZoomAxis(w.left, w.right, full.left, full.right, r.left, r.right);
  ZoomAxis(w.top, w.bottom, full.top, full.bottom, r.top, r.bottom);
  return r;
}

TLogicBounds ZoomOut(long double x, long double y, const TLogicBounds& c, const TLogicBounds& full) {
  TLogicBounds r;
  ZoomOutAxis(x, c.left, c.right, full.left, full.right, r.left, r.right);
  ZoomOutAxis(y, c.top, c.bottom, full.top, full.bottom, r.top, r.bottom);
  return r;
}

QColor CurveColour(int n) {
  static constexpr QRgb kColours[17] = {0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x800000,
                                        0x000080, 0xFF00FF, 0x808000, 0x008080, 0x808080, 0x00FF00,
                                        0x808080, 0xC0C0C0, 0xC0C0C0, 0xFFFF00, 0x00FFFF};
  // The double modulo maps negative n into 0..16: -1 gives 16.
  return QColor(kColours[((n % 17) + 17) % 17]);
}

int MarkerShape(int curveIndex) {
  // Cycles through shapes 1 to 10: curve 0 gives 1, curve 9 gives 10 and curve 10 gives 1 again.
  const int k = (curveIndex + 1) % 10;
  return k == 0 ? 10 : k;
}

QPolygonF MarkerPolygon(int shape, QPointF c, double rx, double ry) {
  // Corner angles in degrees: a triangle at 180, 300 and 60; a square at
  // 45, 135, 225, 315; any other k a regular k-gon from 0.
  auto corner = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    // y is subtracted because pixel y grows downward, so angles turn counter-clockwise on screen.
    return QPointF(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
  };
  QPolygonF polygon;
  if (shape == 1) {
    for (double d : {180.0, 300.0, 60.0}) polygon << corner(d);
  } else if (shape == 2) {
    for (double d : {45.0, 135.0, 225.0, 315.0}) polygon << corner(d);
  } else {
    for (int k = 0; k < shape; ++k) polygon << corner(360.0 * k / shape);
  }
  // Repeating the first corner closes the outline.
  polygon << polygon.front();
  return polygon;
}

}  // namespace pylox
