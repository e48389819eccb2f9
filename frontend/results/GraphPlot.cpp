/*
 * Implements the curve model and the graph that owns its curves and soil-layer bands, plus the
 * axis labels. Units codes such as "F2" or "L" become labels for the graph's unit system through
 * UnitLabel; the values themselves are never changed. Resize creates new curves numbered by their
 * position, so their default names follow the graph's CurveName stem. Hide closes the graph's
 * window, including its frame when the window sits in a multiple-document area.
 */
#include "frontend/results/GraphPlot.h"

#include <algorithm>

#include "frontend/components/Misc.h"

namespace pylox {

// A negative count becomes zero.
void TLine::SetCount(int n) { fData.resize(static_cast<size_t>(std::max(0, n))); }

QString TLine::LineName() const {
  if (!fValueS.isEmpty()) return fValueS;
  // An unnamed curve is named from the stem plus its number value, e.g. the second curve, value 2,
  // gives "Curve #2".
  return fOwner->CurveName + FormatGeneral(fValue, 15);
}

namespace {

// Label text for the force codes (F, F1, F2) and the length codes (L, L1, L2) of one unit system.
struct TUnitNames {
  const char* F;
  const char* F1;
  const char* F2;
  const char* L;
  const char* L1;
  const char* L2;
};
constexpr TUnitNames kEnglishNames{"lbs", "kips", "tons", "in", "in", "ft"};
constexpr TUnitNames kSINames{"kN", "kN", "kN", "m", "mm", "m"};

// Replaces the first code of `codes` found in `text` (every occurrence of
// it), trying them in order: "F2" before "F1" before "F".
void ReplaceFirstPresent(QString& text, std::initializer_list<std::pair<const char*, const char*>> codes) {
  // Longer codes are tried first because "F" is also in "F2"; replacing "F" first would turn "F2"
  // into "lbs2". Each call replaces only one code.
  for (const auto& [code, name] : codes) {
    if (text.contains(QLatin1String(code))) {
      text.replace(QLatin1String(code), QLatin1String(name));
      return;
    }
  }
}

}  // namespace

QString UnitLabel(const QString& code, int units) {
  // System 3, or any other value, keeps the code as it is.
  if (units != 1 && units != 2) return code;
  const TUnitNames& n = units == 1 ? kEnglishNames : kSINames;
  QString label = code;
  ReplaceFirstPresent(label, {{"F2", n.F2}, {"F1", n.F1}, {"F", n.F}});
  // Example "F/L^2" in SI: the force pass finds only "F", giving "kN/L^2"; the length pass finds
  // no "L2" or "L1", so "L" becomes "m", giving "kN/m^2".
  ReplaceFirstPresent(label, {{"L2", n.L2}, {"L1", n.L1}, {"L", n.L}});
  return label;
}

TGraphPlot::~TGraphPlot() { Hide(); }

void TGraphPlot::ResetDisplay() {
  // A default-constructed graph supplies the initial values, so they are defined only by the
  // member initializers. It has no window, so its destructor's Hide does nothing. XOnTop, the
  // captions, units and curves are left alone.
  const TGraphPlot initial;
  CurveName = initial.CurveName;
  ShowFontWidth = initial.ShowFontWidth;
  AnyChange = initial.AnyChange;
  ShowLegend = initial.ShowLegend;
  ShowLayers = initial.ShowLayers;
  ShowWall = initial.ShowWall;
  SizeFont = initial.SizeFont;
  LegendFont = initial.LegendFont;
  WidthLine = initial.WidthLine;
  Markers = initial.Markers;
  UserCaption = initial.UserCaption;
  UserCaptionOnTop = initial.UserCaptionOnTop;
  LayersTop = initial.LayersTop;
  Yreversed = initial.Yreversed;
}

// For example, 0 becomes 1 and 5 becomes 3.
void TGraphPlot::SetUnits(int units) { fUnits = std::clamp(units, 1, 3); }

namespace {
QString AxisTitle(const QString& caption, const QString& units, int system) {
  if (units.isEmpty()) return caption;
  // The table's captions end in a space, so "Ultimate Skin Friction " with "F2" in English units
  // gives two spaces before "(tons)".
  return caption + " (" + UnitLabel(units, system) + ")";
}
}  // namespace

QString TGraphPlot::XAxisTitle() const { return AxisTitle(XCaption, XUnits, fUnits); }
QString TGraphPlot::YAxisTitle() const { return AxisTitle(YCaption, YUnits, fUnits); }

// Shrinking drops and frees the trailing curves. Growing appends curves whose value is their
// 1-based position, each with `points` points.
void TGraphPlot::Resize(std::vector<std::unique_ptr<TLine>>& lines, int n, int points, const TGraphPlot& owner) {
  n = std::max(0, n);
  if (static_cast<int>(lines.size()) > n) lines.resize(static_cast<size_t>(n));
  while (static_cast<int>(lines.size()) < n) {
    auto line = std::make_unique<TLine>(owner, static_cast<long double>(lines.size() + 1));
    line->SetCount(points);
    lines.push_back(std::move(line));
  }
}

// Count() is read before the resize, so new curves match the point count of the existing ones; on
// an empty graph they get 0 points.
void TGraphPlot::SetLineCount(int n) { Resize(fData, n, Count(), *this); }
void TGraphPlot::SetLayerLineCount(int n) { Resize(gData, n, LayerCount(), *this); }

// Only existing curves change. On a graph with no curves this does nothing and Count() stays 0, so
// SetLineCount must come first.
void TGraphPlot::SetCount(int n) {
  for (auto& line : fData) line->SetCount(n);
}

void TGraphPlot::SetLayerCount(int n) {
  for (auto& line : gData) line->SetCount(n);
}

void TGraphPlot::Show() {
  if (ShowHandler) ShowHandler();
}

void TGraphPlot::Hide() {
  if (fForm.isNull()) return;
  // In a multiple-document area the window is the child of its frame.
  QWidget* frame = fForm->parentWidget() != nullptr && fForm->parentWidget()->inherits("QMdiSubWindow")
                       ? fForm->parentWidget()
                       : fForm.data();
  // Closing the multiple-document frame removes the whole child window, not just the widget inside
  // it.
  frame->close();
  // QPointer also becomes null by itself when the window is deleted elsewhere.
  fForm = nullptr;
}

}  // namespace pylox
