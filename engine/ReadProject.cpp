#include "engine/ReadProject.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace pylox {

namespace {

using Statement = ListInput::Statement;

// Where the engine keeps each parameter of a value line; nullptr for a word
// it reads and leaves (the placeholder of a sand line).
using Field = float LayerValues::*;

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

void readValueLine(ListInput& in, std::span<const Parameter> words, LayerValues& values, const char* end) {
  Statement st(in);
  for (Parameter word : words) {
    const float v = st.real(end);
    if (const Field f = fieldOf(word)) values.*f = v;
  }
}

// Codes of the project file and their ranges. A code outside its range is
// an input error naming its line and word: a unit system of 3 is not
// English, nor a kind of 12 a layer without parameters.
struct CodeRange {
  int low;
  int high;
  const char* name;
};
constexpr CodeRange kUnitCodes{kEnglishUnits, kSIUnits, "the unit system"};
constexpr CodeRange kDesignControls{kFindLengthForLoad, kAnalyseLength, "METHOD"};
constexpr CodeRange kLoadingTypes{kCompression, kUplift, "KCYCL"};
constexpr CodeRange kDesignMethods{kLrfd, kAsd, "NLRFD"};
constexpr CodeRange kLayerKinds{kFirstSoilKind, kLastSoilKind, "the layer kind"};

// `value`, the word last taken by `st`, when it lies in `range`.
int checkedCode(int value, const CodeRange& range, const ListInput::Statement& st) {
  if (value < range.low || value > range.high)
    throw InputError(InputError::Kind::OutOfRange,
                     std::string(range.name) + " must be from " + std::to_string(range.low) + " to " +
                         std::to_string(range.high) + ", not " + std::to_string(value),
                     st.lastLine(), st.lastItem());
  return value;
}

void readLayer(ListInput& in, Layer& layer, bool si) {
  {
    Statement st(in);
    layer.kind = checkedCode(static_cast<int>(std::trunc(st.real("the layer kind"))), kLayerKinds, st);
    layer.bottom = st.real("the layer bottom depth");
  }
  const std::span<const Parameter> words = valueLine(layer.kind);
  if (words.empty()) return;
  readValueLine(in, words, layer.ends[0], "the layer values at the top");
  readValueLine(in, words, layer.ends[1], "the layer values at the bottom");

  LayerValues& top = layer.ends[0];
  LayerValues& bot = layer.ends[1];
  switch (layer.kind) {
    case kSand: {
      { Statement st(in); layer.method = st.integer("the sand method"); }
      Statement st(in);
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
        if (top.delta == 0.0f && bot.delta == 0.0f) {
          top.delta = top.phi;
          bot.delta = bot.phi;
        }
      }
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
  for (LayerValues* v : {&top, &bot}) {
    if (std::fabs(v->maxSide) < zero) v->maxSide = noLimit;
    if (std::fabs(v->maxBase) < zero) v->maxBase = noLimit;
  }
}

// Shortest length of a series at least six diameters plus the lengths
// without side resistance.
void applyMinimumSeriesLength(Controls& c) {
  c.PDMIN = std::max(c.PDMIN, 6.0f * c.DSTART + c.TOPLENG + c.BS);
}

}  // namespace

ReadResult readProject(ListInput& in) {
  ReadResult result;
  Problem& p = result.problem;
  Controls& c = p.controls;

  c.title = in.readLine().substr(0, 72);
  {
    Statement st(in);
    c.units = checkedCode(st.integer("the unit system"), kUnitCodes, st) == kSIUnits ? UnitSystem::SI : UnitSystem::English;
  }
  const bool si = c.units == UnitSystem::SI;
  {
    Statement st(in);
    c.METHOD = checkedCode(st.integer("METHOD"), kDesignControls, st);
    c.KCYCL = checkedCode(st.integer("KCYCL"), kLoadingTypes, st);
    c.RCYCL = st.real("RCYCL");
    c.PINC = st.real("PINC");
    c.IMOD = st.integer("IMOD");
    c.NLRFD = checkedCode(st.integer("NLRFD"), kDesignMethods, st);
    c.IPENT = st.integer("IPENT");
    c.IChart = st.integer("IChart");
    c.UseElevation = st.integer("UseElevation");
    c.ValElevation = st.real("ValElevation");
    c.PrintTZCurves = st.integer("PrintTZCurves");
    c.CFAPile = st.integer("CFAPile");
  }
  {
    Statement st(in);
    c.DSTART = st.real("DSTART");
    c.DIALIM = st.real("DIALIM");
    c.RATIO = st.real("RATIO");
    c.BELANGL = st.real("BELANGL");
    c.TOPLENG = st.real("TOPLENG");
    c.BS = st.real("BS");
    c.EPILE = st.real("EPILE");
  }
  int layerCount = 0;
  {
    const int line = in.lineNumber();
    Statement st(in);
    layerCount = st.integer("the number of layers");
    if (layerCount < 0 || layerCount > kMaxLayers)
      throw InputError(InputError::Kind::OutOfRange, "the number of layers must be between 0 and " + std::to_string(kMaxLayers) +
                           ", not " + std::to_string(layerCount),
                       line, 1);
    c.WTD = st.real("WTD");
    p.lengthOrLoadEntered = st.real("LPD or PD");
    c.FST = st.real("FST");
    c.FSB = st.real("FSB");
  }
  const float length = p.lengthOrLoadEntered;
  if (c.IPENT > 0) {
    Statement st(in);
    c.PDMIN = st.real("PDMIN");
    c.PDINCR = st.real("PDINCR");
    if (c.PDMIN == 0.0f) c.PDMIN = 0.7f * length;
    if (c.PDINCR == 0.0f) c.PDINCR = si ? 1.0f : 3.0f;
    applyMinimumSeriesLength(c);
  }
  if (c.IChart > 0) {
    {
      const int line = in.lineNumber();
      Statement st(in);
      c.PDMIN = st.real("PDMIN");
      c.PDINCR = st.real("PDINCR");
      c.DIAMINCR = st.real("DIAMINCR");
      c.NPOINTPD = st.integer("NPOINTPD");
      if (c.NPOINTPD > kMaxDesignSettlements)
        throw InputError(InputError::Kind::OutOfRange, "at most " + std::to_string(kMaxDesignSettlements) + " design settlements are allowed, not " +
                             std::to_string(c.NPOINTPD),
                         line, 4);
      c.NPOINTPD = std::max(c.NPOINTPD, 0);
    }
    Statement st(in);
    for (int k = 0; k < c.NPOINTPD; ++k) c.PDSETT[static_cast<size_t>(k)] = st.real("a design settlement");
    st.end();
    if (c.PDMIN == 0.0f) c.PDMIN = 0.3f * length;
    if (c.PDINCR == 0.0f) c.PDINCR = si ? 1.0f : 3.0f;
    if (c.DIAMINCR == 0.0f) c.DIAMINCR = si ? 0.15f : 0.5f;
    applyMinimumSeriesLength(c);
  }
  if (c.METHOD == kAnalyseLength) c.PD = length;
  else c.LPD = length;

  p.layers.resize(static_cast<size_t>(layerCount));
  float top = 0.0f;
  for (Layer& layer : p.layers) {
    layer.top = top;
    readLayer(in, layer, si);
    top = layer.bottom;
  }

  if (c.PrintTZCurves == 1) {
    int count = 0;
    {
      const int line = in.lineNumber();
      Statement st(in);
      count = st.integer("the number of extra t-z depths");
      if (count < 0 || count > kMaxExtraTzDepths)
        throw InputError(InputError::Kind::OutOfRange, "the number of extra t-z depths must be between 0 and " +
                             std::to_string(kMaxExtraTzDepths) + ", not " + std::to_string(count),
                         line, 1);
    }
    for (int k = 0; k < count; ++k) {
      Statement st(in);
      p.extraTzDepths.push_back(st.real("an extra t-z depth"));
    }
  }

  // Checks and corrections after reading, in the project's units.
  const float profileBottom = p.layers.empty() ? 0.0f : p.layers.back().bottom;
  if (c.PD > profileBottom) result.depthBeyondProfile = true;
  if (c.RATIO == 1.0f) c.RATIO = 0.0f;
  c.DIALIM = std::max(c.DSTART, c.DIALIM);

  p.enteredControls = c;
  p.enteredLayers = p.layers;
  p.enteredTzDepths = p.extraTzDepths;
  convertToInternalUnits(p);
  return result;
}

void convertToInternalUnits(Problem& p) {
  Controls& c = p.controls;
  const bool si = p.isSI();
  const float modulusFactor = si ? kKpaToTsf : kPsiToTsf;
  c.EPILE *= modulusFactor;
  for (Layer& layer : p.layers)
    for (LayerValues& v : layer.ends) v.modulus *= modulusFactor;
  if (!si) return;

  using namespace si;
  for (float* length : {&c.DSTART, &c.DIALIM, &c.WTD, &c.PD, &c.PDMIN, &c.PDINCR, &c.DIAMINCR, &c.TOPLENG, &c.BS})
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
