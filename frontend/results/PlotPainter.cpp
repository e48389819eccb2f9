/*
 * Paints one graph picture onto any QPainter: white background, captions, ticks and dotted grid,
 * curves with markers, the soil-layer strip, the frame and an optional legend box. Every size is
 * derived from the layout's pixels per inch, so the screen, an image and a PDF page all share this
 * one routine. PaintGraph computes the layout and the full data range and calls PaintPlot, which
 * wraps the references in a short-lived TPicture. GraphImage and WriteGraphPdf only provide the
 * target device. Layer fills are either Qt hatch brushes or small tiles drawn here.
 */
#include "frontend/results/PlotPainter.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "frontend/components/Misc.h"

namespace pylox {

QFont GraphFont(int textHeight, bool bold) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  // The text height includes the font's leading: the glyphs take about 85 %.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(textHeight * 0.85))));
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

// ---------------------------------------------------------------------------
// Soil-layer fills. The six pictured soils are drawn on a 16-pixel tile
// (scaled four times for printers): sand dots, shale broken lines, rock
// brickwork, weak rock brickwork with diagonal strokes, gravelly sand dots
// with pebbles, gravel pebbles.

namespace {

void Dots(QPainter& p, int s) {
  // Coordinates are on the 16-unit tile and are multiplied by s; each dot is an s-by-s square.
  static constexpr int kDots[][2] = {{2, 2}, {9, 4}, {5, 9}, {13, 11}, {1, 13}, {11, 0}, {7, 14}};
  for (const auto& d : kDots) p.drawRect(QRectF(d[0] * s, d[1] * s, s, s));
}

void Pebbles(QPainter& p, int s) {
  p.drawEllipse(QRectF(1 * s, 1 * s, 5 * s, 4 * s));
  p.drawEllipse(QRectF(9 * s, 7 * s, 5 * s, 4 * s));
  p.drawEllipse(QRectF(3 * s, 11 * s, 4 * s, 3 * s));
}

void Bricks(QPainter& p, int s) {
  p.drawLine(QLineF(0, 0, 16 * s, 0));
  p.drawLine(QLineF(0, 8 * s, 16 * s, 8 * s));
  p.drawLine(QLineF(4 * s, 0, 4 * s, 8 * s));
  p.drawLine(QLineF(12 * s, 8 * s, 12 * s, 16 * s));
}

// The tile starts white with black strokes s wide; a pattern number outside 7..12 leaves it plain
// white.
QPixmap PatternTile(int pattern, bool large) {
  const int s = large ? 4 : 1;
  QPixmap tile(16 * s, 16 * s);
  tile.fill(Qt::white);
  QPainter p(&tile);
  p.setPen(QPen(Qt::black, s));
  switch (pattern) {
    case 7: p.setBrush(Qt::black); Dots(p, s); break;
    case 8:
      p.drawLine(QLineF(0, 4 * s, 9 * s, 4 * s));
      p.drawLine(QLineF(6 * s, 12 * s, 15 * s, 12 * s));
      break;
    case 9: Bricks(p, s); break;
    case 10:
      Bricks(p, s);
      p.drawLine(QLineF(6 * s, 6 * s, 10 * s, 2 * s));
      p.drawLine(QLineF(0, 14 * s, 4 * s, 10 * s));
      break;
    case 11:
      p.setBrush(Qt::black);
      Dots(p, s);
      p.setBrush(Qt::NoBrush);
      Pebbles(p, s);
      break;
    case 12: Pebbles(p, s); break;
    default: break;
  }
  return tile;
}

}  // namespace

QBrush LayerBrush(int pattern, bool large) {
  static constexpr Qt::BrushStyle kHatches[6] = {Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern,
                                                 Qt::DiagCrossPattern, Qt::HorPattern, Qt::VerPattern};
  // Numbers 1..6 map in order onto the six hatch styles; 7..12 repeat a drawn tile as a texture
  // brush.
  if (pattern >= 1 && pattern <= 6) return QBrush(Qt::black, kHatches[pattern - 1]);
  if (pattern >= 7 && pattern <= 12) return QBrush(PatternTile(pattern, large));
  return Qt::NoBrush;
}

// ---------------------------------------------------------------------------

namespace {

// Values closer to zero than 1e-12 are labelled as 0, so a tick at k * spacing carrying rounding
// noise does not print a tiny number.
QString Label(long double v) { return FormatGeneral(std::fabs(v) < 1e-12L ? 0 : v, 4); }

// The indices k of the ticks k * spacing inside lo..hi.
struct TTickIndices {
  // The default first > last is an empty range: a loop from first to last runs zero times.
  long long first = 1, last = 0;
};
TTickIndices TickIndices(long double a, long double b, long double spacing) {
  const long double lo = std::min(a, b), hi = std::max(a, b);
  // A spacing that is zero, negative or NaN, or a range of more than 100000 ticks, gives no ticks
  // at all.
  if (!(spacing > 0) || (hi - lo) / spacing > 100000) return {};
  // The range is widened by a millionth of a step, so an end tick lost to rounding is kept.
  // Example: with lo 0.6 and spacing 0.2, (0.6 - eps) / 0.2 is just under 3, and ceil gives 3.
  const long double eps = spacing * 1e-6L;
  return {static_cast<long long>(std::ceil((lo - eps) / spacing)), static_cast<long long>(std::floor((hi + eps) / spacing))};
}

class TPicture {
 public:
  TPicture(QPainter& p, const TGraphPlot& g, const TLogicBounds& b, const TPlotLayout& l, const TPictureOptions& o)
      : p(p), g(g), b(b), l(l), o(o) {}

  void Paint() {
    p.save();
    p.fillRect(l.window, Qt::white);
    // On a target smaller than one inch in either direction, or with an empty area, only the white
    // fill is painted.
    if (l.window.width() >= l.px && l.window.height() >= l.py && l.area.width() > 0 && l.area.height() > 0) {
      Captions();
      Ticks();
      Curves();
      Layers();
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::NoBrush);
      // The frame is drawn after the curves and layer bands, so it lies over their ends; the
      // legend box goes on top of everything.
      p.drawRect(l.area);
      if (o.legendBox) LegendBox();
    }
    p.restore();
  }

 private:
  QPointF Pixel(long double x, long double y) const { return DataToPixel(b, l.area, g.XOnTop, x, y); }

  void Captions() {
    const QFont bold = GraphFont(l.h, true);
    p.setFont(bold);
    p.setPen(Qt::black);
    const int h = l.h;
    const QRect& w = l.window;
    const bool title = !g.UserCaption.isEmpty();
    // A title on top takes h / 8 + h in integer pixels: with h = 14 that is 1 + 14 = 15.
    const int topTitle = title && g.UserCaptionOnTop ? h / 8 + h : 0;
    const int bottomTitle = title && !g.UserCaptionOnTop ? h : 0;
    if (title) {
      const QRect line = g.UserCaptionOnTop ? QRect(w.left(), w.top(), w.width(), h)
                                            : QRect(w.left(), w.bottom() - h, w.width(), h);
      p.drawText(line, Qt::AlignCenter, g.UserCaption);
    }
    const QRect xLine = g.XOnTop ? QRect(w.left(), w.top() + topTitle, w.width(), h)
                                 : QRect(w.left(), w.bottom() - bottomTitle - h, w.width(), h);
    p.drawText(xLine, Qt::AlignCenter, g.XAxisTitle());
    p.save();
    // The origin moves to the middle of the left edge and turns -90°, so the y title reads upward.
    // The rectangle from -height/2 with a width of height centres the title along the side.
    p.translate(w.left(), w.top() + w.height() / 2.0);
    p.rotate(-90);
    p.drawText(QRectF(-w.height() / 2.0, 0, w.height(), h), Qt::AlignCenter, g.YAxisTitle());
    p.restore();
  }

  void Ticks() {
    // There is one major interval per six text heights: a 600-pixel area with h = 14 gives 600 /
    // 84 = 7. If either axis gets none, no ticks or labels are drawn at all.
    const int nx = std::abs(l.area.width()) / (6 * l.h);
    const int ny = std::abs(l.area.height()) / (6 * l.h);
    if (nx == 0 || ny == 0) return;
    p.setFont(GraphFont(l.h, false));
    const QFontMetrics fm(p.font());
    // One screen pixel wide at any resolution, so that the grid stays dotted
    // on a printer page.
    const double thin = std::max(1.0, std::round(l.px / 96));
    const QPen tick(Qt::black, thin);
    const QPen grid(Qt::black, thin, Qt::DotLine);
    constexpr double kEdge = 0.5;  // a tick on the frame, up to rounding
    const QRect& a = l.area;

    const long double sx = MinorTickSpacing(std::fabs(b.right - b.left), nx);
    const TTickIndices ix = TickIndices(b.left, b.right, sx);
    // Ticks sit at integer multiples of the minor spacing, so they fall on round values whatever
    // b.left is. Every k divisible by 5, negative k included, is a major tick with a grid line and
    // a label.
    for (long long k = ix.first; k <= ix.last; ++k) {
      const long double v = k * sx;
      const double x = Pixel(v, b.top).x();
      if (x < a.left() - kEdge || x > a.right() + kEdge) continue;
      p.setPen(tick);
      const double edge = g.XOnTop ? a.top() : a.bottom();
      // Ticks point into the area, one sixteenth of an inch, from whichever edge carries the x
      // axis.
      const double inward = g.XOnTop ? l.py / 16 : -l.py / 16;
      p.drawLine(QPointF(x, edge), QPointF(x, edge + inward));
      if (k % 5 != 0) continue;
      p.setPen(grid);
      p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
      p.setPen(tick);
      const QString text = Label(v);
      const double width = fm.horizontalAdvance(text);
      // Labels sit above the top edge with a 1/32-inch gap, or 1/16 inch below the bottom edge.
      const double top = g.XOnTop ? a.top() - l.py / 32 - fm.height() : a.bottom() + l.py / 16;
      p.drawText(QRectF(x - width / 2 - 2, top, width + 4, fm.height()), Qt::AlignCenter, text);
    }

    const long double sy = MinorTickSpacing(std::fabs(b.bottom - b.top), ny);
    const TTickIndices iy = TickIndices(b.top, b.bottom, sy);
    for (long long k = iy.first; k <= iy.last; ++k) {
      const long double v = k * sy;
      const double y = Pixel(b.left, v).y();
      if (y < a.top() - kEdge || y > a.bottom() + kEdge) continue;
      p.setPen(tick);
      p.drawLine(QPointF(a.left(), y), QPointF(a.left() + l.px / 16, y));
      if (k % 5 != 0) continue;
      p.setPen(grid);
      p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
      p.setPen(tick);
      const QString text = Label(v);
      const double width = fm.horizontalAdvance(text);
      p.save();
      // Each y label is turned to read upward and placed one text height plus 1/32 inch left of
      // the area.
      p.translate(a.left() - l.px / 32 - fm.height(), y);
      p.rotate(-90);
      p.drawText(QRectF(-width / 2 - 2, 0, width + 4, fm.height()), Qt::AlignCenter, text);
      p.restore();
    }
  }

  void Marker(int curve, QPointF at) {
    // The marker radii are 1/32 inch in each direction: 3 pixels at 96 dpi.
    p.drawPolygon(MarkerPolygon(MarkerShape(curve), at, l.px / 32, l.py / 32));
  }

  void Curves() {
    if (g.LineCount() == 0 || g.Count() < 2) return;
    p.save();
    p.setClipRect(l.area);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The line width is WidthLine times (round(px / 300) + 1): times 1 at 96 dpi, times 2 at 300
    // dpi.
    const double width = (std::round(l.px / 300) + 1) * g.WidthLine;
    // n counts active curves, hidden ones included, so a curve keeps its colour when others are
    // hidden. LegendBox counts the same way, so the colours match.
    int n = 0;
    for (int i = 0; i < g.LineCount(); ++i) {
      const TLine& line = g.Lines(i);
      if (!line.Active) continue;
      const QColor colour = CurveColour(n++);
      if (!line.Visible) continue;
      p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      QPolygonF points;
      for (const TFloatPoint& pt : line.Points())
        if (std::isfinite(pt.x) && std::isfinite(pt.y)) points << Pixel(pt.x, pt.y);
      p.drawPolyline(points);
      if (g.Markers <= 0) continue;
      p.setPen(QPen(colour, std::max(1.0, width / 2)));
      for (int j = 0; j < points.size(); ++j)
        if (j == 0 || j % g.Markers == 0) Marker(i, points[j]);
    }
    p.restore();
  }

  void Layers() {
    if (!g.ShowLayers || g.LayerLineCount() == 0 || l.strip.isEmpty()) return;
    p.save();
    p.setClipRect(l.strip);
    // Layer names use the text height of size 10, whatever the graph's font size is.
    const QFont font = GraphFont(TextHeight(10, l.py), false);
    p.setFont(font);
    // The bands are stacked. Each one runs from the previous depth (the first from LayersTop) down
    // to the y of its first point. The x of that point holds the pattern number.
    double top = Pixel(b.left, g.LayersTop).y();
    for (int i = 0; i < g.LayerLineCount(); ++i) {
      const TLine& layer = g.LayerLines(i);
      if (layer.Count() < 1) continue;
      const double bottom = Pixel(b.left, layer.Point(0).y).y();
      const QRectF band(QPointF(l.strip.left(), std::min(top, bottom)), QPointF(l.strip.right(), std::max(top, bottom)));
      p.setPen(QPen(Qt::black, 1));
      // White is filled first because the hatch and tile brushes are drawn over it as a second
      // pass.
      p.setBrush(Qt::white);
      p.drawRect(band);
      p.setBrush(LayerBrush(static_cast<int>(std::lround(layer.Point(0).x)), o.largePatterns));
      p.drawRect(band);
      // The name goes in the middle of the part of the band in view.
      const QRectF shown = band.intersected(QRectF(l.strip));
      const QString name = layer.LineName().trimmed();
      const QFontMetrics fm(font);
      const QRectF label(shown.center().x() - fm.horizontalAdvance(name) / 2.0 - 2, shown.center().y() - fm.height() / 2.0,
                         fm.horizontalAdvance(name) + 4, fm.height());
      // The name is written only when the visible part of the band is at least one text line tall.
      if (shown.height() >= fm.height()) {
        p.fillRect(label, Qt::white);
        p.drawText(label, Qt::AlignCenter, name);
      }
      top = bottom;
    }
    p.restore();
  }

  void LegendBox() {
    if (!g.ShowLegend) return;
    p.setFont(GraphFont(TextHeight(g.LegendFont, l.py), false));
    const QFontMetrics fm(p.font());
    struct Row {
      int curve;
      QColor colour;
      QString name;
    };
    std::vector<Row> rows;
    int n = 0, widest = 0;
    for (int i = 0; i < g.LineCount(); ++i) {
      const TLine& line = g.Lines(i);
      if (!line.Active) continue;
      const QColor colour = CurveColour(n++);
      if (!line.Visible) continue;
      rows.push_back({i, colour, line.LineName().trimmed()});
      widest = std::max(widest, fm.horizontalAdvance(rows.back().name));
    }
    if (rows.empty()) return;
    // Each row's pitch is the text height plus 1/32 inch. The width adds room for the marker
    // column and gap (3/16 inch) plus 1/16 inch.
    const double pitch = fm.height() + l.py / 32;
    const double width = widest + 3 * l.px / 16 + l.px / 16;
    const double height = pitch * rows.size() + l.py / 32;
    const QRect& a = l.area;
    // The negative default puts the box 2 pixels inside the bottom-right corner; otherwise the
    // fractions are taken of the area's width and height.
    QPointF at = o.legendFraction.x() < 0
                     ? QPointF(a.right() - width - 2, a.bottom() - height - 2)
                     : QPointF(a.left() + o.legendFraction.x() * a.width(), a.top() + o.legendFraction.y() * a.height());
    // The clamps keep the box inside the area. When the box is wider than the area, the max pins
    // it to the area's left edge.
    at.setX(std::clamp(at.x(), double(a.left()), std::max(double(a.left()), a.right() - width)));
    at.setY(std::clamp(at.y(), double(a.top()), std::max(double(a.top()), a.bottom() - height)));
    const QRectF box(at, QSizeF(width, height));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    for (size_t r = 0; r < rows.size(); ++r) {
      const double y = box.top() + l.py / 64 + pitch * r;
      p.setPen(QPen(rows[r].colour, std::max(1.0, std::round(l.px / 300))));
      p.setBrush(Qt::NoBrush);
      Marker(rows[r].curve, QPointF(box.left() + l.px / 16, y + pitch / 2));
      p.drawText(QRectF(box.left() + 2 * l.px / 16, y, widest + l.px / 16, pitch), Qt::AlignVCenter | Qt::AlignLeft,
                 rows[r].name);
    }
  }

  QPainter& p;
  const TGraphPlot& g;
  const TLogicBounds& b;
  const TPlotLayout& l;
  const TPictureOptions& o;
};

}  // namespace

void PaintPlot(QPainter& p, const TGraphPlot& graph, const TLogicBounds& bounds, const TPlotLayout& layout,
               const TPictureOptions& options) {
  // The temporary TPicture holds only references and lives just for this call.
  TPicture(p, graph, bounds, layout, options).Paint();
}

void PaintGraph(QPainter& p, const TGraphPlot& graph, const QRect& rect, double dpiX, double dpiY, bool printing) {
  const TPlotLayout layout = LayoutPlot(graph, rect, dpiX, dpiY, printing);
  TPictureOptions options;
  options.legendBox = true;
  // Printing uses the four-times tiles, so the 16-pixel patterns keep a visible size at printer
  // resolution.
  options.largePatterns = printing;
  PaintPlot(p, graph, DataRange(graph), layout, options);
}

QImage GraphImage(const TGraphPlot& graph, QSize size, double dpi) {
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return image;
  // Pixels per inch become dots per metre: 96 / 0.0254 ≈ 3779.5, rounded to 3780.
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  QPainter p(&image);
  PaintGraph(p, graph, image.rect(), dpi, dpi);
  return image;
}

bool WriteGraphPdf(const TGraphPlot& graph, const QString& file, QString* error) {
  QPdfWriter pdf(file);
  pdf.setTitle(graph.Caption);
  // A landscape letter page with one-inch margins leaves 9 × 6.5 inches, i.e. 2700 × 1950 pixels
  // at 300 dpi.
  pdf.setResolution(300);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(1, 1, 1, 1),
                                QPageLayout::Inch));
  QPainter p;
  if (!p.begin(&pdf)) {
    if (error != nullptr) *error = QStringLiteral("cannot write ") + file;
    return false;
  }
  // The picture is drawn from the painter origin at the size of the page's paint rectangle, with
  // printing set so the title uses the page formulas.
  PaintGraph(p, graph, QRect(QPoint(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size()),
             pdf.resolution(), pdf.resolution(), true);
  // The result is end()'s; error is filled in only when begin fails.
  return p.end();
}

}  // namespace pylox
