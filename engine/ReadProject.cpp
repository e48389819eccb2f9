/*
 * Reads a project file statement by statement: the title, unit system, control lines, the optional
 * series and design-chart lines, then each layer's kind line, two value lines and kind-specific
 * lines, and finally the extra t-z depths. Range checks throw InputError naming the line and word.
 * Defaults and corrections are applied in the project's own units. Then the entered state is
 * copied and convertToInternalUnits rescales the working copy, so the copy must be taken before
 * conversion.
 */
#include "engine/ReadProject.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <span>
#include <string>

namespace pylox {

namespace {

using Statement = ListInput::Statement;

// The ranges that cap the counts must fit the fixed arrays, such as PDSETT, which is indexed by
// NPOINTPD without a further check.
static_assert(kMaxLayerCount <= kMaxLayers && kMaxSettlementCount <= kMaxDesignSettlements &&
                  kMaxTzDepthCount <= kMaxExtraTzDepths,
              "the counts a project file may give fit the engine's storage");

// A bound or a value as the range message shows it.
std::string shown(double v) {
  // Default stream formatting, up to six significant figures, so a bound of 0.5 shows as "0.5".
  std::ostringstream out;
  out << v;
  return out.str();
}

// `value`, the word last taken by `st`, when it lies in `range`; otherwise an
// input error naming its line and word.
template <class T>
T inRange(T value, const ValueRange& range, const Statement& st) {
  // The message uses the line and word of the last word read, so this must be called right after
  // the value is taken from st.
  if (!range.holds(static_cast<double>(value)))
    throw InputError(InputError::Kind::OutOfRange,
                     std::string(range.what) + " must be from " + shown(range.low) + " to " + shown(range.high) +
                         ", not " + shown(static_cast<double>(value)),
                     st.lastLine(), st.lastItem());
  return value;
}

float realIn(Statement& st, const char* name, const ValueRange& range) { return inRange(st.real(name), range, st); }
int integerIn(Statement& st, const char* name, const ValueRange& range) {
  return inRange(st.integer(name), range, st);
}

// Where the engine keeps each parameter of a value line; nullptr for a word
// it reads and leaves (the placeholder of a sand line).
using Field = float LayerValues::*;

// Maps a parameter to a member pointer; a parameter with no field returns nullptr, so its word is
// still read and checked but then dropped.
Field fieldOf(Parameter parameter) {
  switch (parameter) {
    case Parameter::UnitWeight: return &LayerValues::gamma;
    case Parameter::FrictionAngle: return &LayerValues::phi;
    case Parameter::InterfaceAngle: return &LayerValues::delta;
    case Parameter::Blows: return &LayerValues::blows;
    case Parameter::Nc: return &LayerValues::nc;
    case Parameter::Cohesion: return &LayerValues::cu;
    case Parameter::TestType: return &LayerValues::testType;
    case Parameter::RockStrength: return &LayerValues::quRock;
    case Parameter::ConcreteStrength: return &LayerValues::quConcrete;
    case Parameter::Spacing: return &LayerValues::spacing;
    case Parameter::Thickness: return &LayerValues::thickness;
    case Parameter::SocketDiameter: return &LayerValues::socketDiameter;
    case Parameter::Modulus: return &LayerValues::modulus;
    case Parameter::Rqd: return &LayerValues::rqd;
    case Parameter::InterfaceCondition: return &LayerValues::interfaceCondition;
    case Parameter::Slump: return &LayerValues::slump;
    case Parameter::Poisson: return &LayerValues::poisson;
    case Parameter::SoilType: return &LayerValues::soilType;
    case Parameter::Qc: return &LayerValues::qc;
    case Parameter::SideCoefficient: return &LayerValues::coefficient;
    case Parameter::MaxSide: return &LayerValues::maxSide;
    case Parameter::MaxBase: return &LayerValues::maxBase;
    case Parameter::LrfdSide: return &LayerValues::lrfdSide;
    case Parameter::LrfdBase: return &LayerValues::lrfdTip;
    default: return nullptr;  // placeholders, and what the method and coefficient lines carry
  }
}

// One word of a value line: a code or count as a whole number, any other
// value as a real within its range.
float valueWord(Statement& st, Parameter word, const char* end) {
  // Code parameters are read as whole numbers; other parameters are checked only when they have a
  // range.
  if (isWholeCodeParameter(word)) return static_cast<float>(st.wholeCode(end));
  const ValueRange* range = parameterRange(word);
  return range != nullptr ? realIn(st, end, *range) : st.real(end);
}

void readValueLine(ListInput& in, std::span<const Parameter> words, LayerValues& values, const char* end) {
  Statement st(in);
  for (Parameter word : words) {
    const float v = valueWord(st, word, end);
    if (const Field f = fieldOf(word)) values.*f = v;
  }
}

// The value lines take their words from valueLine for the kind, so the kind must be read first.
void readLayer(ListInput& in, Layer& layer, bool si) {
  {
    Statement st(in);
    layer.kind = inRange(st.wholeCode("the layer kind"), ranges::kSoilKind, st);
    layer.bottom = realIn(st, "the layer bottom depth", ranges::kLength);
  }
  // Both ends of the layer use the same word list.
  const std::span<const Parameter> words = valueLine(layer.kind);
  readValueLine(in, words, layer.ends[0], "the layer values at the top");
  readValueLine(in, words, layer.ends[1], "the layer values at the bottom");

  LayerValues& top = layer.ends[0];
  LayerValues& bot = layer.ends[1];
  switch (layer.kind) {
    case kSand: {
      { Statement st(in); layer.method = st.integer("the sand method"); }
      Statement st(in);
      // Methods above the beta method read four words (m and OCR at each end) instead of two.
      if (layer.method > kSandBetaMethod) {
        // GEC10: exponent m and OCR at the top, then at the bottom.
        top.coefficient = st.real("m at the top");
        top.ocr = st.real("OCR at the top");
        bot.coefficient = st.real("m at the bottom");
        bot.ocr = st.real("OCR at the bottom");
      } else {
        top.coefficient = st.real("the coefficient at the top");
        bot.coefficient = st.real("the coefficient at the bottom");
      }
      if (layer.method == kSandKoMethod || layer.method == kSandBetaMethod) {
        // Delta falls back to phi only when both ends were entered as 0; a single nonzero end
        // keeps both ends as entered.
        if (top.delta == 0.0f && bot.delta == 0.0f) {
          top.delta = top.phi;
          bot.delta = bot.phi;
        }
      }
      // Only the beta method uses the coefficient directly; other sand methods leave coefInUse at
      // 0.
      if (layer.method == kSandBetaMethod) {
        top.coefInUse = top.coefficient;
        bot.coefInUse = bot.coefficient;
      }
      break;
    }
    case kClay: {
      { Statement st(in); layer.method = st.integer("the clay method"); }
      Statement st(in);
      top.coefficient = st.real("alpha at the top");
      bot.coefficient = st.real("alpha at the bottom");
      // The GEC10 clay method gets coefInUse 0 even when alpha is entered, so the entered alpha is
      // not used.
      const bool estimated = layer.method == kClayGec10Method;
      top.coefInUse = estimated ? 0.0f : top.coefficient;
      bot.coefInUse = estimated ? 0.0f : bot.coefficient;
      break;
    }
    case kClayShale: {
      Statement st(in);
      top.coefficient = st.real("alpha at the top");
      bot.coefficient = st.real("alpha at the bottom");
      top.coefInUse = top.coefficient;
      bot.coefInUse = bot.coefficient;
      break;
    }
    case kCfaSand:
    case kCfaClay: {
      Statement st(in);
      // The CFA coefficient comes from the value lines; this statement carries only the method.
      layer.method = st.integer("the CFA method");
      top.coefInUse = top.coefficient;
      bot.coefInUse = bot.coefficient;
      break;
    }
    default:
      break;
  }

  // A maximum of 0 means no limit (the SI stand-in becomes 1e10 psf once converted).
  const float zero = si ? 4.7880263e-12f : 1.0e-10f;
  const float noLimit = si ? kNoLimitKpa : kNoLimitPsf;
  // Negative maxBase values (fixed values) are above the threshold in magnitude and are kept.
  for (LayerValues* v : {&top, &bot}) {
    if (std::fabs(v->maxSide) < zero) v->maxSide = noLimit;
    if (std::fabs(v->maxBase) < zero) v->maxBase = noLimit;
  }
}

// Shortest length of a series at least six diameters plus the lengths
// without side resistance.
void applyMinimumSeriesLength(Controls& c) {
  // Stored before the raise, so the report can compare the length asked for with the one used.
  c.PDMINAsked = c.PDMIN;  // the report names the lengths the rule drops
  // DSTART 3 ft, TOPLENG 2 ft and BS 1 ft give 21 ft, so a PDMIN of 15 becomes 21.
  c.PDMIN = std::max(c.PDMIN, 6.0f * c.DSTART + c.TOPLENG + c.BS);
}

}  // namespace

ReadResult readProject(ListInput& in) {
  ReadResult result;
  Problem& p = result.problem;
  Controls& c = p.controls;

  // The title is clipped to 72 characters.
  c.title = in.readLine().substr(0, 72);
  {
    Statement st(in);
    // The unit system is read early because the later defaults and the no-limit threshold depend
    // on it.
    c.units = integerIn(st, "the unit system", ranges::kUnitSystem) == kSIUnits ? UnitSystem::SI : UnitSystem::English;
  }
  const bool si = c.units == UnitSystem::SI;
  {
    Statement st(in);
    c.METHOD = integerIn(st, "METHOD", ranges::kDesignControl);
    c.KCYCL = integerIn(st, "KCYCL", ranges::kLoadingType);
    c.RCYCL = st.real("RCYCL");
    c.PINC = st.real("PINC");
    c.IMOD = st.integer("IMOD");
    c.NLRFD = integerIn(st, "NLRFD", ranges::kDesignBasis);
    c.IPENT = st.integer("IPENT");
    c.IChart = st.integer("IChart");
    c.UseElevation = st.integer("UseElevation");
    c.ValElevation = st.real("ValElevation");
    c.PrintTZCurves = st.integer("PrintTZCurves");
    c.CFAPile = st.integer("CFAPile");
  }
  {
    Statement st(in);
    c.DSTART = realIn(st, "DSTART", ranges::kDiameter);
    c.DIALIM = realIn(st, "DIALIM", ranges::kDiameter);
    c.RATIO = realIn(st, "RATIO", ranges::kBellRatio);
    c.BELANGL = st.real("BELANGL");
    c.TOPLENG = realIn(st, "TOPLENG", ranges::kLength);
    c.BS = realIn(st, "BS", ranges::kLength);
    c.EPILE = st.real("EPILE");
  }
  int layerCount = 0;
  {
    Statement st(in);
    layerCount = integerIn(st, "the number of layers", ranges::kLayerCount);
    c.WTD = realIn(st, "WTD", ranges::kLength);
    // A design load (METHOD 1) or a proposed length (METHOD 2).
    p.lengthOrLoadEntered = c.METHOD == kAnalyseLength ? realIn(st, "PD", ranges::kLength) : st.real("LPD");
    c.FST = st.real("FST");
    c.FSB = st.real("FSB");
  }
  const float length = p.lengthOrLoadEntered;
  // When both IPENT and IChart are set, the chart line is read second and overwrites PDMIN, PDINCR
  // and PDMINAsked.
  if (c.IPENT > 0) {
    Statement st(in);
    c.PDMIN = realIn(st, "PDMIN", ranges::kLength);
    c.PDINCR = realIn(st, "PDINCR", ranges::kLengthStep);
    // PD or LPD of 50 gives a PDMIN of 35.
    if (c.PDMIN == 0.0f) c.PDMIN = 0.7f * length;
    if (c.PDINCR == 0.0f) c.PDINCR = si ? 1.0f : 3.0f;
    applyMinimumSeriesLength(c);
  }
  if (c.IChart > 0) {
    {
      Statement st(in);
      c.PDMIN = realIn(st, "PDMIN", ranges::kLength);
      c.PDINCR = realIn(st, "PDINCR", ranges::kLengthStep);
      c.DIAMINCR = realIn(st, "DIAMINCR", ranges::kDiameter);
      c.NPOINTPD = integerIn(st, "NPOINTPD", ranges::kSettlementCount);
    }
    Statement st(in);
    // With no settlements the line must still be present and empty; st.end then checks that no
    // words are left over.
    if (c.NPOINTPD == 0) st.expectNoWords(kSettlementLineNotEmpty);
    for (int k = 0; k < c.NPOINTPD; ++k) c.PDSETT[static_cast<size_t>(k)] = st.real("a design settlement");
    st.end();
    // The chart default is smaller than the series default: 50 gives 15.
    if (c.PDMIN == 0.0f) c.PDMIN = 0.3f * length;
    if (c.PDINCR == 0.0f) c.PDINCR = si ? 1.0f : 3.0f;
    if (c.DIAMINCR == 0.0f) c.DIAMINCR = si ? 0.15f : 0.5f;
    applyMinimumSeriesLength(c);
  }
  // Only one of PD and LPD is set; the other stays 0.
  if (c.METHOD == kAnalyseLength) c.PD = length;
  else c.LPD = length;

  p.layers.resize(static_cast<size_t>(layerCount));
  // Layers are contiguous: the first starts at 0 and each later one starts at the previous bottom.
  float top = 0.0f;
  for (Layer& layer : p.layers) {
    layer.top = top;
    readLayer(in, layer, si);
    top = layer.bottom;
  }

  // Each extra depth is a statement of its own, after the layers.
  if (c.PrintTZCurves == 1) {
    int count = 0;
    {
      Statement st(in);
      count = integerIn(st, "the number of extra t-z depths", ranges::kTzDepthCount);
    }
    for (int k = 0; k < count; ++k) {
      Statement st(in);
      p.extraTzDepths.push_back(realIn(st, "an extra t-z depth", ranges::kLength));
    }
  }

  // Checks and corrections after reading, in the project's units.
  const float profileBottom = p.layers.empty() ? 0.0f : p.layers.back().bottom;
  // Compared before conversion, in the entered units; an empty profile has a bottom of 0.
  if (c.PD > profileBottom) result.depthBeyondProfile = true;
  // A bell ratio of 1 is treated as a straight shaft.
  if (c.RATIO == 1.0f) c.RATIO = 0.0f;
  // The diameter range is never inverted: a DIALIM below DSTART becomes DSTART.
  c.DIALIM = std::max(c.DSTART, c.DIALIM);

  // The copies keep the entered units and the defaults already applied, for the report's input
  // echo.
  p.enteredControls = c;
  p.enteredLayers = p.layers;
  p.enteredTzDepths = p.extraTzDepths;
  convertToInternalUnits(p);
  return result;
}

void convertToInternalUnits(Problem& p) {
  Controls& c = p.controls;
  const bool si = p.isSI();
  // Moduli are converted in both systems (psi or kPa to tsf); the English branch returns only
  // after this step.
  const float modulusFactor = si ? kKpaToTsf : kPsiToTsf;
  c.EPILE *= modulusFactor;
  for (Layer& layer : p.layers)
    for (LayerValues& v : layer.ends) v.modulus *= modulusFactor;
  if (!si) return;

  using namespace si;
  // PDMINAsked is converted with PDMIN so that the two stay comparable.
  for (float* length :
       {&c.DSTART, &c.DIALIM, &c.WTD, &c.PD, &c.PDMIN, &c.PDMINAsked, &c.PDINCR, &c.DIAMINCR, &c.TOPLENG, &c.BS})
    *length *= kMetreToFt;
  c.LPD *= kKnToTons;
  for (float& depth : p.extraTzDepths) depth *= kMetreToFt;
  for (Layer& layer : p.layers) {
    layer.top *= kMetreToFt;
    layer.bottom *= kMetreToFt;
    for (LayerValues& v : layer.ends) {
      v.gamma *= kKnPerM3ToPcf;
      for (float* stress : {&v.cu, &v.maxSide, &v.maxBase, &v.quRock, &v.quConcrete, &v.qc}) *stress *= kKpaToPsf;
      for (float* len : {&v.spacing, &v.thickness, &v.socketDiameter}) *len *= kMetreToFt;
      v.slump *= kMetreToInch;
    }
  }
}

}  // namespace pylox
