#include "frontend/results/SideGeometry.h"

#include <algorithm>
#include <cmath>

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"

namespace pylox {

namespace {

// Hatch and colour of every soil kind code 1..11. Rock kinds share the
// square cross-hatch and differ by colour; the CFA kinds look like the
// drilled-shaft sand and clay.
const std::array<TSoilLook, 11> kSoilLooks = {{
    {"Sand", Qt::VerPattern, QColor(192, 192, 192)},
    {"Clay", Qt::BDiagPattern, QColor(128, 128, 0)},
    {"Shale", Qt::DiagCrossPattern, QColor(128, 0, 128)},
    {"Strong Rock", Qt::CrossPattern, QColor(166, 202, 240)},
    {"Decomposed Rock/Gravel", Qt::CrossPattern, QColor(128, 0, 0)},
    {"Weak Rock", Qt::CrossPattern, QColor(0, 255, 255)},
    {"Strong Rock", Qt::CrossPattern, QColor(166, 202, 240)},
    {"Gravelly Sand", Qt::DiagCrossPattern, QColor(0, 0, 255)},
    {"Gravel", Qt::DiagCrossPattern, QColor(255, 0, 255)},
    {"CFA Sand", Qt::VerPattern, QColor(192, 192, 192)},
    {"CFA Clay", Qt::BDiagPattern, QColor(128, 128, 0)},
}};
const TSoilLook kUnknownSoil = {"", Qt::NoBrush, QColor(255, 255, 255)};

// Bell angle in degrees to radians with the drawing's own value of π.
constexpr long double kPi = 3.1416L;
// Below this the shaft length is taken as not given (the analysis finds it).
constexpr long double kNoLength = 0.0001L;

TShaftPart CentredPart(long double top, long double height, long double topWidth, long double bottomWidth) {
  const long double bottom = top + height;
  return {{-topWidth / 2, top}, {topWidth / 2, top}, {-bottomWidth / 2, bottom}, {bottomWidth / 2, bottom}};
}

TWorldExtent ExtentOf(const std::vector<TShaftPart>& parts, long double profileBottom, long double B) {
  TWorldExtent e{0, 0, 0, 0};
  for (const TShaftPart& part : parts) {
    for (const TWorldPoint& pt : {part.topLeft, part.topRight, part.bottomLeft, part.bottomRight}) {
      e.left = std::min(e.left, pt.x);
      e.right = std::max(e.right, pt.x);
    }
    e.top = std::min({e.top, part.topLeft.y, part.topRight.y});
    e.bottom = std::max({e.bottom, part.bottomLeft.y, part.bottomRight.y});
  }
  // The profile's bottom counts as a plain depth, without the 2B offset.
  e.bottom = std::max(e.bottom, profileBottom) + 3 * B;
  return e;
}

}  // namespace

const TSoilLook& SoilLook(int kind) {
  if (kind < kFirstSoilKind || kind > kLastSoilKind) return kUnknownSoil;
  return kSoilLooks[static_cast<size_t>(kind - kFirstSoilKind)];
}

TSideProject ReadSideProject(const TProgramData& data, const TProjectTables& tables) {
  TSideProject p;
  p.DSTART = data.DSTART;
  p.RATIO = data.RATIO;
  p.BELANGL = data.BELANGL;
  p.TOPLENG = data.TOPLENG;
  p.BS = data.BS;
  p.PD = data.PD;
  p.fUnits = data.fUnits;
  for (int row = 0; row < tables.LayerCount(); ++row)
    p.layers.push_back({tables.LayerKind(row), tables.D->GetFloatValue(lcDepth, row)});
  return p;
}

long double ProfileBottom(const TSideProject& p) { return p.layers.empty() ? 0 : p.layers.back().bottom; }

long double DrawnShaftLength(const TSideProject& p) { return p.PD < kNoLength ? ProfileBottom(p) : p.PD; }

long double BellHeight(const TSideProject& p) {
  if (p.BELANGL <= 0 || p.RATIO <= 1) return 0;
  // hb = (Bb − B)/2 / tan(θ): the bell widens by (RATIO − 1)B/2 on each side.
  return (p.RATIO - 1) / 2 * p.DSTART / std::tan(p.BELANGL * kPi / 180);
}

TSideDrawing BuildSideDrawing(const TSideProject& p) {
  TSideDrawing d;
  if (p.layers.empty()) return d;
  const long double B = p.DSTART;
  const long double hb = BellHeight(p);
  const long double Lt = p.TOPLENG;
  const long double Lb = p.BS;
  const long double Lm = DrawnShaftLength(p) - Lb - Lt - hb;
  long double y = 2 * B;
  const auto append = [&](long double height, long double bottomWidth) {
    d.parts.push_back(CentredPart(y, height, B, bottomWidth));
    y += height;
  };
  append(Lt, B);            // top zone
  append(Lm, B);            // shaft
  append(Lb, B);            // bottom zone
  // A bell of no height (RATIO or BELANGL not set) keeps the shaft's width,
  // so that it neither shows as a line nor widens the drawing.
  append(hb, hb > 0 ? B * p.RATIO : B);  // bell
  d.extent = ExtentOf(d.parts, ProfileBottom(p), B);
  return d;
}

std::optional<TWorldWindow> FitWorldWindow(const TWorldExtent& e, int width, int height) {
  if (!HasPixels(width, height)) return std::nullopt;
  const long double drawingWidth = e.right - e.left;
  const long double drawingHeight = e.bottom - e.top;
  const auto usable = [](long double size) { return size > 0 && std::isfinite(size); };
  if (!usable(drawingWidth) || !usable(drawingHeight)) return std::nullopt;
  TWorldWindow w{e.left, e.right, e.top, e.bottom};
  const long double a = (static_cast<long double>(width) / height) / (drawingWidth / drawingHeight);
  if (!usable(a)) return std::nullopt;
  if (a >= 1) {
    w.left *= a;
    w.right *= a;
  } else {
    w.top /= a;
    w.bottom /= a;
  }
  return w;
}

long double WorldYAtRow(const TWorldWindow& w, int row, int height) {
  return w.top + static_cast<long double>(row) * (w.bottom - w.top) / height;
}

QString FormatFixed(long double value, int decimals) {
  // A value that rounds to zero shows no sign.
  if (std::round(value * std::pow(10.0L, decimals)) == 0) value = 0;
  return QString::number(static_cast<double>(value), 'f', decimals).replace(QLatin1Char('.'), DecimalSeparator());
}

QString LayerLabel(const TSideProject& p, int row) {
  const long double top = row == 0 ? 0 : p.layers[static_cast<size_t>(row - 1)].bottom;
  const TSideLayer& layer = p.layers[static_cast<size_t>(row)];
  const QString unit = p.fUnits == kEnglishUnits ? QStringLiteral(" ft") : QStringLiteral(" m");
  return QStringLiteral("Layer %1; depth= %2 - %3%4; %5")
      .arg(row + 1)
      .arg(FormatFixed(top, 2), FormatFixed(layer.bottom, 2), unit, QString::fromLatin1(SoilLook(layer.kind).name));
}

QString PointerDepthCaption(const TSideProject& p, long double worldY) {
  return QStringLiteral("  Depth: ") + FormatFixed(worldY - 2 * p.DSTART, 1);
}

}  // namespace pylox
