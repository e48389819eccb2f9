#include "frontend/results/SidePaint.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pylox {

namespace {

// Screen layout: labels 10 pixels from the left edge; a tick of 5 pixels
// every 20 pixels, none in the last 25 pixels.
constexpr int kScreenLabelX = 10;
constexpr int kScreenTickStep = 20;
constexpr int kScreenTickSize = 5;
constexpr int kScreenTickMargin = 25;

// Page layout, as fractions of the printable width PW and height PH: the
// frame from 0.1 to 0.9 of both, labels at 0.15 PH from the left edge, ticks
// 0.01 PH long every 0.02 PH.
constexpr long double kFrameStart = 0.1L;
constexpr long double kFrameEnd = 0.9L;
constexpr long double kFrameSpan = kFrameEnd - kFrameStart;
constexpr long double kPageLabelX = 0.15L;
constexpr long double kPageTickStep = 0.02L;
constexpr long double kPageTickSize = 0.01L;
// The page's pen is 12 device pixels at the printer resolution used for PDF
// files (1200 dpi, a quarter of a millimetre); other resolutions keep its
// width on paper.
constexpr int kPagePenPixels = 12;
constexpr int kPagePenDpi = 1200;
// Hatch lines are 8 pixels apart and 1 pixel wide on a 96-dpi screen; on
// paper they keep that spacing, at half that width.
constexpr int kScreenDpi = 96;
constexpr int kHatchSpacing = 8;
// The window's font is 10 pixels high at 96 dpi: 7.5 points.
constexpr qreal kSideFontPoints = 7.5;

// Device coordinates are kept well inside the range of int: a point far
// outside the device is drawn at its edge of that range, never wrapped round.
constexpr long double kFarOff = 1e8L;
int Round(long double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -kFarOff, kFarOff)));
}

// The first multiple of `spacing` at or before v: hatches are anchored at the
// device origin, so that the hatches of neighbouring bands line up.
int GridAtOrBefore(int v, int spacing) { return v - ((v % spacing) + spacing) % spacing; }

enum class THatchLine { Vertical, Horizontal, Rising, Falling };

// One family of hatch lines across `band`, `spacing` pixels apart across the
// band (the 45° lines measured along a row).
void PaintHatchLines(QPainter& painter, const QRect& band, int spacing, THatchLine line) {
  const int top = band.top(), bottom = band.bottom(), h = bottom - top;
  switch (line) {
    case THatchLine::Vertical:
      for (int x = GridAtOrBefore(band.left(), spacing); x <= band.right(); x += spacing)
        painter.drawLine(x, top, x, bottom);
      break;
    case THatchLine::Horizontal:
      for (int y = GridAtOrBefore(top, spacing); y <= bottom; y += spacing)
        painter.drawLine(band.left(), y, band.right(), y);
      break;
    case THatchLine::Rising:  // "/": up to the right
      for (int x = GridAtOrBefore(band.left(), spacing); x <= band.right() + h; x += spacing)
        painter.drawLine(x, top, x - h, bottom);
      break;
    case THatchLine::Falling:  // "\": down to the right
      for (int x = GridAtOrBefore(band.left() - h, spacing); x <= band.right(); x += spacing)
        painter.drawLine(x, top, x + h, bottom);
      break;
  }
}

// The hatch styles as line families. The lines are drawn rather than left
// to a pattern brush so that their spacing is the same on every device (a
// PDF file keeps a brush pattern at the printer's pixel size).
std::vector<THatchLine> HatchLines(Qt::BrushStyle hatch) {
  switch (hatch) {
    case Qt::VerPattern: return {THatchLine::Vertical};
    case Qt::HorPattern: return {THatchLine::Horizontal};
    case Qt::CrossPattern: return {THatchLine::Horizontal, THatchLine::Vertical};
    case Qt::BDiagPattern: return {THatchLine::Rising};
    case Qt::FDiagPattern: return {THatchLine::Falling};
    case Qt::DiagCrossPattern: return {THatchLine::Rising, THatchLine::Falling};
    default: return {};
  }
}

void PaintHatch(QPainter& painter, const QRect& band, const TSoilLook& look, const TSideLayout& layout) {
  if (band.isEmpty()) return;
  painter.save();
  painter.setClipRect(band);
  painter.setPen(QPen(look.colour, layout.hatchPenWidth, Qt::SolidLine, Qt::FlatCap));
  for (const THatchLine line : HatchLines(look.hatch)) PaintHatchLines(painter, band, layout.hatchSpacing, line);
  painter.restore();
}

// The band: the window colour, the kind's hatch over it, a black outline.
void PaintBand(QPainter& painter, const QRect& band, const TSoilLook& look, const TSideLayout& layout,
               bool omitHatches) {
  painter.fillRect(band, SideWindowColour());
  // Hatch lines only where they can be seen: a band reaching far outside the
  // drawing (a layer deeper than the last one) costs no more than a visible one.
  if (!omitHatches) PaintHatch(painter, band.intersected(layout.background), look, layout);
  painter.setPen(QPen(Qt::black, layout.penWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(band);
}

void PaintLabel(QPainter& painter, const QString& text, int yt, int yb, const TSideLayout& layout) {
  const QFontMetrics metrics = painter.fontMetrics();
  const int height = metrics.height();
  const int top = layout.labelPlace == TLabelPlace::Centred ? Round((yt + yb) / 2.0L) - Round(height / 2.0L)
                                                             : yt + height;
  // Written on the window colour, whatever is behind it.
  const QRect box(layout.labelX, top, metrics.horizontalAdvance(text), height);
  painter.fillRect(box, SideWindowColour());
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void PaintGround(QPainter& painter, int yg, const TSideLayout& layout) {
  painter.setPen(QPen(Qt::black, layout.penWidth));
  painter.drawLine(layout.bandLeft, yg, layout.bandRight, yg);
  const TGroundTicks& t = layout.ticks;
  for (int x = t.first; x < t.limit; x += t.step) painter.drawLine(x, yg, x + t.size, yg + t.size);
}

void PaintShaft(QPainter& painter, const TSideDrawing& d, const TSideLayout& layout) {
  const auto point = [&](const TWorldPoint& p) { return QPoint(layout.column(p.x), layout.row(p.y)); };
  painter.setPen(QPen(Qt::black, layout.penWidth));
  for (size_t i = 0; i < d.parts.size(); ++i) {
    const TShaftPart& part = d.parts[i];
    painter.setBrush(ShaftPartColour(static_cast<int>(i)));
    painter.drawPolygon(
        QPolygon({point(part.topLeft), point(part.topRight), point(part.bottomRight), point(part.bottomLeft)}));
  }
}

}  // namespace

int TAxisMap::operator()(long double v) const { return offset + Round((v - origin) * scale); }

long double TAxisMap::WorldAt(int pixel) const { return origin + (pixel - offset) / scale; }

QColor SideWindowColour() { return QColor(255, 255, 255); }

QColor ShaftPartColour(int part) {
  switch (part) {
    case spTopZone: return QColor(255, 0, 0);
    case spBottomZone: return QColor(0, 0, 255);
    default: return QColor(128, 128, 128);  // shaft and bell
  }
}

QFont SideFont() {
  QFont font;
  // Where the old bitmap font is missing, Arial or its metric twin
  // Liberation Sans (fonts-liberation2) is the nearest relative.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPointSizeF(kSideFontPoints);
  return font;
}

TSideLayout ScreenLayout(const TWorldWindow& world, int width, int height) {
  TSideLayout l;
  l.column = {0, world.left, width / (world.right - world.left)};
  l.row = {0, world.top, height / (world.bottom - world.top)};
  l.background = QRect(0, 0, width, height);
  l.bandLeft = 0;
  l.bandRight = width;
  l.penWidth = 1;
  l.labelPlace = TLabelPlace::Centred;
  l.labelX = kScreenLabelX;
  l.ticks = {kScreenTickStep, kScreenTickStep, width - kScreenTickMargin, kScreenTickSize};
  l.hatchSpacing = kHatchSpacing;
  l.hatchPenWidth = 1;
  return l;
}

long double PageWorldHeight(const TSideProject& p, const TSideDrawing& d) {
  long double W = 2 * p.DSTART + ProfileBottom(p);
  // A shaft longer than the profile would run off the frame: the page then
  // reaches down to its lowest point.
  for (const TShaftPart& part : d.parts) W = std::max({W, part.bottomLeft.y, part.bottomRight.y});
  return W;
}

std::optional<TSideLayout> PageLayout(const TSideProject& p, const TSideDrawing& d, int pageWidth, int pageHeight,
                                      int dpi) {
  const long double W = PageWorldHeight(p, d);
  if (!(W > 0) || !std::isfinite(W) || !HasPixels(pageWidth, pageHeight)) return std::nullopt;
  const long double PW = pageWidth;
  const long double PH = pageHeight;
  const long double scale = kFrameSpan * PH / W;
  const int step = Round(kPageTickStep * PH);
  TSideLayout l;
  l.column = {Round(0.5L * PW), 0, scale};
  l.row = {Round(kFrameStart * PH), 0, scale};
  l.background = QRect(QPoint(Round(kFrameStart * PW), Round(kFrameStart * PH)),
                       QPoint(Round(kFrameEnd * PW), Round(kFrameEnd * PH)));
  l.bandLeft = Round(kFrameStart * PW);
  l.bandRight = Round(kFrameEnd * PW);
  l.penWidth = std::max(1, Round(static_cast<long double>(kPagePenPixels) * dpi / kPagePenDpi));
  l.labelPlace = TLabelPlace::BelowTop;
  l.labelX = Round(kPageLabelX * PH);
  l.ticks = {l.bandLeft + 2 * step, std::max(1, step), l.bandRight - 3 * step, Round(kPageTickSize * PH)};
  l.hatchSpacing = std::max(kHatchSpacing, Round(static_cast<long double>(kHatchSpacing) * dpi / kScreenDpi));
  l.hatchPenWidth = std::max(1, Round(static_cast<long double>(dpi) / (2 * kScreenDpi)));
  return l;
}

void PaintSide(QPainter& painter, const TSideProject& p, const TSideDrawing& d, const TSideLayout& layout,
               bool omitHatches) {
  painter.save();
  painter.fillRect(layout.background, SideWindowColour());
  painter.setFont(SideFont());
  const long double ground = 2 * p.DSTART;  // world y of depth 0
  for (size_t i = 0; i < p.layers.size(); ++i) {
    const long double top = i == 0 ? 0 : p.layers[i - 1].bottom;
    const int yt = layout.row(top + ground);
    const int yb = layout.row(p.layers[i].bottom + ground);
    painter.setPen(QPen(Qt::black, layout.penWidth));
    painter.drawLine(layout.bandLeft, yb, layout.bandRight, yb);
    PaintBand(painter, QRect(QPoint(layout.bandLeft, yt), QPoint(layout.bandRight, yb)).normalized(),
              SoilLook(p.layers[i].kind), layout, omitHatches);
    PaintLabel(painter, LayerLabel(p, static_cast<int>(i)), yt, yb, layout);
    if (i == 0) PaintGround(painter, layout.row(ground), layout);
  }
  PaintShaft(painter, d, layout);
  painter.restore();
}

QString SideCannotScaleText() {
  return QStringLiteral("The elevation cannot be drawn to scale: the shaft diameter and the layer depths give it no size.");
}

QString PrintSidePage(QPrinter& printer, const TSideProject& p, bool omitHatches) {
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QStringLiteral("Soil-Pile Profile"));
  const TSideDrawing drawing = BuildSideDrawing(p);
  const std::optional<TSideLayout> layout =
      PageLayout(p, drawing, printer.width(), printer.height(), printer.resolution());
  if (!layout) return SideCannotScaleText();
  QPainter painter;
  if (!painter.begin(&printer)) {
    const QString file = printer.outputFileName();
    return file.isEmpty() ? QStringLiteral("The printer could not be started.")
                          : QStringLiteral("Cannot write \"%1\".").arg(file);
  }
  PaintSide(painter, p, drawing, *layout, omitHatches);
  return painter.end() ? QString() : QStringLiteral("The page could not be finished.");
}

QImage SidePageImage(const TSideProject& p, bool omitHatches, const QPageSize& pageSize, int dpi) {
  const QSize portrait = pageSize.sizePixels(dpi);
  const QSize landscape(std::max(portrait.width(), portrait.height()), std::min(portrait.width(), portrait.height()));
  const TSideDrawing drawing = BuildSideDrawing(p);
  const std::optional<TSideLayout> layout = PageLayout(p, drawing, landscape.width(), landscape.height(), dpi);
  if (!layout) return {};
  QImage image(landscape, QImage::Format_RGB32);
  // The image's resolution sizes the font as on paper.
  const int dotsPerMeter = Round(dpi / 0.0254L);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintSide(painter, p, drawing, *layout, omitHatches);
  return image;
}

}  // namespace pylox
