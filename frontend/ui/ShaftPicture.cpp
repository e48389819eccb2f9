#include "frontend/ui/ShaftPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace pylox {

namespace {

// The sketch is drawn in a frame of 230 x 330 units and scaled to the area.
constexpr double kWidth = 230;
constexpr double kHeight = 330;
constexpr double kGround = 42;        // ground surface
constexpr double kShaftLeft = 100;    // shaft of width B
constexpr double kShaftRight = 140;
constexpr double kUpperZone = 88;     // bottom of Lue
constexpr double kBellTop = 232;      // top of the bell / bottom of the stem
constexpr double kBellFoot = 278;     // where the bell reaches Bb
constexpr double kBase = 292;         // base of the shaft
constexpr double kBellLeft = 66;      // bell of diameter Bb
constexpr double kBellRight = 174;
constexpr double kLowerZone = 196;    // top of Lle (above the bell)
constexpr double kDimX = 40;          // vertical dimension lines

const QColor kSoil(0xe8, 0xdc, 0xc0);
const QColor kConcrete(0xc8, 0xc8, 0xc8);
const QColor kZone(0xa0, 0x40, 0x30);

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const QPointF d = to - from;
  const double length = std::max(1e-9, std::hypot(d.x(), d.y()));
  const QPointF u = d / length, n(-u.y(), u.x());
  for (const QPointF& tip : {to, from}) {
    const QPointF back = tip == to ? -u : u;
    p.drawPolygon(QPolygonF{tip, tip + back * 6 + n * 2.5, tip + back * 6 - n * 2.5});
  }
}

// A vertical dimension from y1 to y2 at x, labelled at its middle.
void VerticalDimension(QPainter& p, double x, double y1, double y2, const QString& label) {
  Arrow(p, QPointF(x, y1), QPointF(x, y2));
  p.drawText(QRectF(x - 38, (y1 + y2) / 2 - 8, 34, 16), Qt::AlignRight | Qt::AlignVCenter, label);
}

// A horizontal dimension from x1 to x2 at y, labelled below it.
void HorizontalDimension(QPainter& p, double y, double x1, double x2, const QString& label) {
  Arrow(p, QPointF(x1, y), QPointF(x2, y));
  p.drawText(QRectF(x1, y + 2, x2 - x1, 16), Qt::AlignHCenter | Qt::AlignTop, label);
}

// Side-resistance exclusion zone: hatched strips along both sides of the stem.
void ExclusionZone(QPainter& p, double top, double bottom) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QBrush(kZone, Qt::BDiagPattern));
  p.drawRect(QRectF(kShaftLeft - 7, top, 7, bottom - top));
  p.drawRect(QRectF(kShaftRight, top, 7, bottom - top));
  p.restore();
}

void GroundAndSoil(QPainter& p) {
  p.fillRect(QRectF(0, kGround, kWidth, kHeight - kGround - 12), kSoil);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(0, kGround), QPointF(kWidth, kGround));
  p.setPen(QPen(Qt::black, 1));
  for (double x = 4; x < kWidth; x += 12) p.drawLine(QPointF(x, kGround), QPointF(x - 7, kGround + 7));
}

QPainterPath ShaftOutline(TShaftSketch kind) {
  QPainterPath path;
  if (kind == TShaftSketch::CFAPile) {
    path.addRect(QRectF(kShaftLeft, kGround - 6, kShaftRight - kShaftLeft, kBase - kGround + 6));
    return path;
  }
  path.moveTo(kShaftLeft, kGround - 6);
  path.lineTo(kShaftRight, kGround - 6);
  path.lineTo(kShaftRight, kBellTop);
  path.lineTo(kBellRight, kBellFoot);
  path.lineTo(kBellRight, kBase);
  path.lineTo(kBellLeft, kBase);
  path.lineTo(kBellLeft, kBellFoot);
  path.lineTo(kShaftLeft, kBellTop);
  path.closeSubpath();
  return path;
}

}  // namespace

void PaintShaftSketch(QPainter& p, const QRectF& area, TShaftSketch kind) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double scale = std::min(area.width() / kWidth, area.height() / kHeight);
  p.translate(area.center() - QPointF(kWidth * scale / 2, kHeight * scale / 2));
  p.scale(scale, scale);
  p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  p.setFont(font);

  GroundAndSoil(p);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(kConcrete);
  p.drawPath(ShaftOutline(kind));

  const bool cfa = kind == TShaftSketch::CFAPile;
  // Where the lower exclusion zone starts: from the top of the bell, or
  // from the base of a straight pile.
  const double lowerBottom = cfa ? kBase : kBellTop;
  const double lowerTop = cfa ? kBase - (kBellTop - kLowerZone) : kLowerZone;
  ExclusionZone(p, kGround, kUpperZone);
  ExclusionZone(p, lowerTop, lowerBottom);

  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::black);
  VerticalDimension(p, kDimX, kGround, kUpperZone, QStringLiteral("Lue"));
  VerticalDimension(p, kDimX, lowerTop, lowerBottom, QStringLiteral("Lle"));
  HorizontalDimension(p, (kUpperZone + lowerTop) / 2, kShaftLeft, kShaftRight, QStringLiteral("B"));
  if (!cfa) {
    HorizontalDimension(p, kBase + 6, kBellLeft, kBellRight, QStringLiteral("Bb"));
    // The bell angle, measured from the vertical at the foot of the stem.
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(QPointF(kShaftRight, kBellTop), QPointF(kShaftRight, kBellFoot + 4));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kShaftRight - 22, kBellTop - 22, 44, 44), -90 * 16, 37 * 16);
    p.drawText(QRectF(kShaftRight + 24, kBellTop + 12, 40, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ang"));
  }
  p.setPen(Qt::black);
  p.drawText(QRectF(0, 2, kWidth, 18), Qt::AlignHCenter,
             cfa ? QStringLiteral("CFA Pile") : QStringLiteral("Drilled Shaft"));
  p.drawText(QRectF(kShaftRight + 8, kGround - 18, 80, 16), Qt::AlignLeft, QStringLiteral("Ground"));
  p.restore();
}

TShaftPicture::TShaftPicture(TShaftSketch kind, QWidget* parent) : QWidget(parent), fKind(kind) {
  setMinimumSize(170, 245);
}

void TShaftPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintShaftSketch(p, QRectF(rect()), fKind);
}

}  // namespace pylox
