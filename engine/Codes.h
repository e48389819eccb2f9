// The codes a project file carries, shared by the engine and the front end:
// soil kinds, the scalar switches of line 3, side-resistance methods, the
// columns of each kind's parameter table and the order of the words on a
// layer's value lines. Plain C++ with no dependencies, so both sides read
// and write one and the same set of numbers.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace pylox {

// ---------------------------------------------------------------------------
// Soil kinds: the first word of a layer record.

enum SoilKind : int {
  kSand = 1,
  kClay = 2,
  kClayShale = 3,
  kStrongRockSideOrBase = 4,  // side resistance or end bearing, whichever is larger
  kDecomposedRock = 5,        // decomposed rock or gravel
  kWeakRock = 6,
  kStrongRockSideAndBase = 7,  // side resistance and end bearing together
  kGravellySand = 8,
  kGravel = 9,
  kCfaSand = 10,
  kCfaClay = 11,
};
constexpr int kFirstSoilKind = kSand;
constexpr int kLastDrilledShaftKind = kGravel;  // kinds 1..9: drilled shafts
constexpr int kLastSoilKind = kCfaClay;         // kinds 10, 11: CFA piles

constexpr bool isStrongRock(int kind) { return kind == kStrongRockSideOrBase || kind == kStrongRockSideAndBase; }
constexpr bool isCfaKind(int kind) { return kind == kCfaSand || kind == kCfaClay; }

// ---------------------------------------------------------------------------
// Scalar switches.

// Line 2: the unit system of every value in the file.
enum UnitSystemCode : int { kEnglishUnits = 1, kSIUnits = 2 };
// METHOD: what the design solves for.
enum DesignMethod : int {
  kFindLengthForLoad = 1,  // the length that carries the design load LPD
  kAnalyseLength = 2,      // the capacity of the proposed length PD
};
// KCYCL: direction of the load.
enum LoadingType : int { kCompression = 1, kUplift = 2 };
// NLRFD: factored resistances or factors of safety.
enum DesignBasis : int { kLrfd = 1, kAsd = 2 };
// IMOD: end bearing in sand reduced for a large base and, above ten base
// diameters, in proportion to the depth (0: the full value at any depth).
enum SandBaseOption : int { kSandBaseFull = 0, kSandBaseReduced = 1 };

// ---------------------------------------------------------------------------
// Side-resistance methods of a layer (the method line after the value lines).

// Sand: the lateral earth pressure coefficient Ko, the beta coefficient, or
// the GEC 10 beta from the exponent m and the OCR. Any value above kSandBeta
// is taken as GEC 10.
enum SandMethod : int { kSandKoMethod = 1, kSandBetaMethod = 2, kSandGec10Method = 3 };
// Clay: the FHWA 1999 alpha, or the GEC 10 alpha from the CIUC strength.
enum ClayMethod : int { kClayFhwa1999Method = 1, kClayGec10Method = 2 };
// CFA piles: Coleman and Arcement, the French LPC method from the CPT, or FHWA.
enum CfaMethod : int { kCfaColemanArcementMethod = 1, kCfaLpcMethod = 2, kCfaFhwaMethod = 3 };
// Clay strength tests: consolidated-isotropically undrained, unconfined,
// unconsolidated-undrained.
enum class ClayTest : int { CIUC = 1, UC = 2, UU = 3 };
// The soil of a CFA sand layer.
enum CfaSoilType : int { kCfaSandSoil = 1, kCfaSiltSoil = 2 };

// ---------------------------------------------------------------------------
// Layer parameters, by what they are. A kind's parameter table holds some of
// them in its own column order; its value lines hold some of them in the
// file's order.

enum class Parameter : int {
  None,  // a word written as 0.0 and never read back (a placeholder)
  UnitWeight,
  FrictionAngle,
  InterfaceAngle,
  Blows,
  Nc,
  Cohesion,
  TestType,
  Ko,
  Beta,
  Alpha,
  ExponentM,
  Ocr,
  Method,
  RockStrength,
  ConcreteStrength,
  Spacing,
  Thickness,
  SocketDiameter,
  Modulus,
  Rqd,
  InterfaceCondition,
  Slump,
  Poisson,
  SoilType,
  Qc,
  // The side coefficient of a value line: beta of the gravels and CFA sand,
  // alpha of CFA clay.
  SideCoefficient,
  // The four values every kind ends its value line with; held by the layer
  // table, not by the parameter table.
  MaxSide,
  MaxBase,
  LrfdSide,
  LrfdBase,
};

// Columns of the layer table.
enum LayerColumn : int {
  kLayerKindColumn = 0,      // soil kind code
  kLayerBottomColumn = 1,    // depth of the layer's bottom
  kLayerParamsColumn = 2,    // parameter table: row 0 top of the layer, row 1 bottom
  kLayerMaxSideColumn = 3,   // maximum unit side resistance, 0 = no limit
  kLayerMaxBaseColumn = 4,   // maximum unit end bearing, 0 = no limit
  kLayerLrfdSideColumn = 5,  // LRFD resistance factor, side
  kLayerLrfdBaseColumn = 6,  // LRFD resistance factor, base
};
constexpr int kTopRow = 0;     // rows of a parameter table
constexpr int kBottomRow = 1;

namespace codes {

using P = Parameter;

// The parameter table of each kind, column by column.
inline constexpr Parameter kSandColumns[] = {P::UnitWeight, P::FrictionAngle, P::Blows, P::Ko, P::Beta,
                                             P::Method, P::InterfaceAngle, P::ExponentM, P::Ocr};
inline constexpr Parameter kClayColumns[] = {P::UnitWeight, P::Cohesion, P::Blows, P::Alpha,
                                             P::Nc, P::Method, P::TestType};
inline constexpr Parameter kShaleColumns[] = {P::UnitWeight, P::Cohesion, P::Blows, P::Alpha, P::Nc};
inline constexpr Parameter kStrongRockColumns[] = {P::RockStrength, P::ConcreteStrength, P::Spacing,
                                                   P::Thickness, P::SocketDiameter, P::Modulus,
                                                   P::Rqd, P::UnitWeight};
inline constexpr Parameter kDecomposedRockColumns[] = {P::UnitWeight, P::Blows, P::Poisson, P::Modulus,
                                                       P::SocketDiameter};
inline constexpr Parameter kWeakRockColumns[] = {P::RockStrength, P::InterfaceCondition, P::Slump,
                                                 P::InterfaceAngle, P::SocketDiameter, P::Modulus,
                                                 P::Rqd, P::UnitWeight};
inline constexpr Parameter kGravelColumns[] = {P::UnitWeight, P::Blows, P::SideCoefficient};
inline constexpr Parameter kCfaSandColumns[] = {P::UnitWeight, P::Method, P::Blows, P::SoilType,
                                                P::Qc, P::SideCoefficient, P::FrictionAngle};
inline constexpr Parameter kCfaClayColumns[] = {P::UnitWeight, P::Method, P::Cohesion, P::Nc,
                                                P::Qc, P::Blows, P::SideCoefficient};

// The words of one value line of each kind (the top of the layer, then a
// second line alike for its bottom), in the order of the file.
inline constexpr Parameter kSandLine[] = {P::None, P::UnitWeight, P::FrictionAngle, P::InterfaceAngle, P::Blows,
                                          P::MaxSide, P::MaxBase, P::LrfdSide, P::LrfdBase};
// The third word of a clay line is a friction angle that no clay method uses.
inline constexpr Parameter kClayLine[] = {P::Nc, P::UnitWeight, P::FrictionAngle, P::Cohesion, P::Blows,
                                          P::TestType, P::MaxSide, P::MaxBase, P::LrfdSide, P::LrfdBase};
inline constexpr Parameter kShaleLine[] = {P::Nc, P::UnitWeight, P::FrictionAngle, P::Cohesion, P::Blows,
                                           P::MaxSide, P::MaxBase, P::LrfdSide, P::LrfdBase};
inline constexpr Parameter kStrongRockLine[] = {P::RockStrength, P::ConcreteStrength, P::Spacing, P::Thickness,
                                                P::SocketDiameter, P::Modulus, P::Rqd, P::UnitWeight,
                                                P::MaxSide, P::MaxBase, P::LrfdSide, P::LrfdBase};
inline constexpr Parameter kDecomposedRockLine[] = {P::UnitWeight, P::Blows, P::Poisson, P::Modulus,
                                                    P::SocketDiameter, P::MaxSide, P::MaxBase,
                                                    P::LrfdSide, P::LrfdBase};
inline constexpr Parameter kWeakRockLine[] = {P::RockStrength, P::InterfaceCondition, P::Slump,
                                              P::InterfaceAngle, P::SocketDiameter, P::Modulus,
                                              P::Rqd, P::UnitWeight, P::MaxSide, P::MaxBase,
                                              P::LrfdSide, P::LrfdBase};
inline constexpr Parameter kGravelLine[] = {P::UnitWeight, P::Blows, P::SideCoefficient, P::MaxSide,
                                            P::MaxBase, P::LrfdSide, P::LrfdBase};
inline constexpr Parameter kCfaSandLine[] = {P::UnitWeight, P::Blows, P::SoilType, P::Qc,
                                             P::SideCoefficient, P::FrictionAngle, P::MaxSide,
                                             P::MaxBase, P::LrfdSide, P::LrfdBase};
inline constexpr Parameter kCfaClayLine[] = {P::UnitWeight, P::Cohesion, P::Nc, P::Qc, P::Blows,
                                             P::SideCoefficient, P::MaxSide, P::MaxBase,
                                             P::LrfdSide, P::LrfdBase};

}  // namespace codes

// The parameter table of a kind, column by column; empty outside 1..11.
constexpr std::span<const Parameter> parameterColumns(int kind) {
  switch (kind) {
    case kSand: return codes::kSandColumns;
    case kClay: return codes::kClayColumns;
    case kClayShale: return codes::kShaleColumns;
    case kStrongRockSideOrBase:
    case kStrongRockSideAndBase: return codes::kStrongRockColumns;
    case kDecomposedRock: return codes::kDecomposedRockColumns;
    case kWeakRock: return codes::kWeakRockColumns;
    case kGravellySand:
    case kGravel: return codes::kGravelColumns;
    case kCfaSand: return codes::kCfaSandColumns;
    case kCfaClay: return codes::kCfaClayColumns;
    default: return {};
  }
}

// The words of a value line of a kind in the current project file; empty
// outside 1..11 (such a layer has no value lines).
constexpr std::span<const Parameter> valueLine(int kind) {
  switch (kind) {
    case kSand: return codes::kSandLine;
    case kClay: return codes::kClayLine;
    case kClayShale: return codes::kShaleLine;
    case kStrongRockSideOrBase:
    case kStrongRockSideAndBase: return codes::kStrongRockLine;
    case kDecomposedRock: return codes::kDecomposedRockLine;
    case kWeakRock: return codes::kWeakRockLine;
    case kGravellySand:
    case kGravel: return codes::kGravelLine;
    case kCfaSand: return codes::kCfaSandLine;
    case kCfaClay: return codes::kCfaClayLine;
    default: return {};
  }
}

// The column of a parameter in a kind's parameter table, or -1.
constexpr int parameterColumn(int kind, Parameter parameter) {
  const std::span<const Parameter> columns = parameterColumns(kind);
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c] == parameter) return static_cast<int>(c);
  return -1;
}

// The column of the layer table that holds one of the four values ending
// every value line, or -1 for any other parameter.
constexpr int layerTableColumn(Parameter parameter) {
  switch (parameter) {
    case Parameter::MaxSide: return kLayerMaxSideColumn;
    case Parameter::MaxBase: return kLayerMaxBaseColumn;
    case Parameter::LrfdSide: return kLayerLrfdSideColumn;
    case Parameter::LrfdBase: return kLayerLrfdBaseColumn;
    default: return -1;
  }
}

// ---------------------------------------------------------------------------
// Ranges of the values of a project file, read alike by the engine and the
// front end. A word outside its range stops the reading with the line and
// word where it stands and "<what> must be from <low> to <high>, not <value>."
// The bounds lie far beyond any real foundation, so they refuse only damaged
// or absurd files, and they bound the work of a run: the depth march, the
// series of lengths and diameters and the number formatting all loop over
// lengths divided by steps of at least an inch.

struct ValueRange {
  double low;
  double high;
  const char* what;  // the subject of the message, capitalised
  constexpr bool holds(double v) const { return v >= low && v <= high; }
};

// Counts: one limit for each, the rows of the front end's tables; the
// engine's storage holds at least as many.
inline constexpr int kMaxLayerCount = 40;
inline constexpr int kMaxSettlementCount = 10;
inline constexpr int kMaxTzDepthCount = 50;
// What one run may write, estimated before any case: the engine refuses a
// run whose report or plot data would be larger, and the front end's readers
// take what a run of this size writes. Every series the windows describe
// stays far below: a design chart of 20 diameters and 100 lengths over a
// 600-ft profile writes a report of about 100 MB and 2 MB of plot data.
inline constexpr long long kMaxReportBytes = 2'000'000'000;
inline constexpr long long kMaxPlotBytes = 64'000'000;

// The series of a run, formed step by step in single precision as the
// engine forms them. Lengths step down from PD by PDINCR while a length stays
// above PDMIN; design-chart diameters step up from DSTART by DIAMINCR while a
// diameter stays below DIALIM; a step that lands within kSeriesTolerance
// beyond the end still counts. A series of lengths (also of design charts)
// takes at most kMaxLengthVariations lengths, a design chart at most
// kMaxChartDiameters diameters for each length; the rest is dropped.
inline constexpr int kMaxLengthVariations = 100;
inline constexpr int kMaxChartDiameters = 20;
inline constexpr float kSeriesTolerance = 0.02f;  // ft
// Counting stops here: a step too small to matter forms no end of values.
inline constexpr int kSeriesCountLimit = 100000;

// The values a series rule forms: how many, and the value at an index.
struct SeriesSpan {
  int count = 0;  // up to kSeriesCountLimit
  float first = 0.0f;
  float step = 0.0f;  // signed: negative for lengths
  constexpr float at(int index) const {
    float v = first;
    for (int k = 0; k < index; ++k) v += step;
    return v;
  }
};

// Diameters from `first` up to `last` in steps of `step` (ft).
constexpr SeriesSpan risingSeries(float first, float last, float step) {
  SeriesSpan s{1, first, step};
  for (float v = first; s.count < kSeriesCountLimit && v < last; ++s.count) {
    v += step;
    if (!(v < last + kSeriesTolerance)) break;
  }
  return s;
}

// Lengths from `first` down to `last` in steps of `step` (ft).
constexpr SeriesSpan fallingSeries(float first, float last, float step) {
  SeriesSpan s{1, first, -step};
  for (float v = first - step; s.count < kSeriesCountLimit && v > last - kSeriesTolerance; v -= step) ++s.count;
  return s;
}

// Every real number of a project file is finite and within single precision,
// the engine's storage; the front end refuses what the engine would.
inline constexpr double kLargestReal = 3.4028234663852886e38;
// False for NaN, the infinities and magnitudes beyond kLargestReal.
constexpr bool isStorableReal(double v) { return v >= -kLargestReal && v <= kLargestReal; }

// Lengths and depths in the project's units (ft or m): shaft lengths,
// exclusion zones, water table, series increments, layer bottoms and extra
// t-z depths. A few thousand feet is deeper than any drilled shaft.
inline constexpr double kMaxLength = 5000.0;
// Diameters (ft or m), as large as the property windows accept.
inline constexpr double kMaxDiameter = 30.0;
// The bell's diameter over the stem's (0 or 1: a straight shaft), as large
// as the property window accepts. The base zone holds two points per foot of
// the bell's diameter, so this bounds the work of every row.
inline constexpr double kMaxBellRatio = 10.0;

namespace ranges {
inline constexpr ValueRange kUnitSystem{kEnglishUnits, kSIUnits, "The unit system"};
inline constexpr ValueRange kDesignControl{1, 2, "The design control METHOD"};
inline constexpr ValueRange kLoadingType{1, 2, "The type of loading KCYCL"};
inline constexpr ValueRange kDesignBasis{1, 2, "The design method NLRFD"};
inline constexpr ValueRange kSoilKind{kFirstSoilKind, kLastSoilKind, "The soil kind"};
inline constexpr ValueRange kDrilledShaftSoilKind{kFirstSoilKind, kLastDrilledShaftKind, "The soil kind"};
inline constexpr ValueRange kLayerCount{0, kMaxLayerCount, "The number of layers"};
inline constexpr ValueRange kSettlementCount{0, kMaxSettlementCount, "The number of design settlements"};
inline constexpr ValueRange kTzDepthCount{0, kMaxTzDepthCount, "The number of t-z depths"};
inline constexpr ValueRange kLength{-kMaxLength, kMaxLength, "A length or depth"};
inline constexpr ValueRange kDiameter{-kMaxDiameter, kMaxDiameter, "A diameter"};
inline constexpr ValueRange kBellRatio{-kMaxBellRatio, kMaxBellRatio, "The bell diameter ratio RATIO"};
// The step of a series of lengths shortens the shaft (0: the default step).
inline constexpr ValueRange kLengthStep{0.0, kMaxLength, "A length increment"};
}  // namespace ranges

// Counts and codes, read alike by the engine and the front end.
//
// Words the engine reads as integers (the unit system, the codes and flags
// of line 3, the numbers of layers, settlements and t-z depths, the method
// lines) are decimal integers: an optional sign and digits. "2.0", "2." or
// "2E0" is no integer there; the writer never writes one.
constexpr bool isIntegerWord(std::string_view word) {
  std::size_t i = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
  if (i == word.size()) return false;
  for (; i < word.size(); ++i)
    if (word[i] < '0' || word[i] > '9') return false;
  return true;
}

// A number word of a project file, read alike by the engine and the front
// end: an optional sign, digits with an optional "." (a leading or trailing
// point is taken: ".5", "3."), and an optional exponent written with E or D
// (the exponent letter of double precision: "1.5D2" is 150). Independent of
// the locale. False when the whole word is not a number or its magnitude is
// beyond the range of Real.
template <class Real>
bool parseNumberWord(std::string_view text, Real& value) {
  std::string s(text);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'E';
  std::size_t start = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    start = 1;
  }
  if (start >= s.size() || s[start] == '+' || s[start] == '-') return false;
  if (s.back() == '.') s += '0';
  std::string body = s.substr(start);
  if (body[0] == '.') body = "0" + body;
  Real v = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return false;
  value = negative ? -v : v;
  return true;
}
// The engine reads numbers in double precision: a word is a number when it
// is one there.
inline bool parseReal(std::string_view text, double& value) { return parseNumberWord(text, value); }

// A decimal integer word (isIntegerWord) and its value.
inline bool parseInteger(std::string_view text, long long& value) {
  if (!isIntegerWord(text)) return false;
  const std::size_t start = text[0] == '+' ? 1 : 0;
  long long v = 0;
  const auto r = std::from_chars(text.data() + start, text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  value = v;
  return true;
}

// Codes and counts that stand among the reals of a layer record: the kind,
// blow counts, the clay test type, the interface condition of weak rock and
// the soil type of CFA sand. The front end's tables hold them as integers,
// so any number form is taken when it is a whole number within the 32-bit
// range ("12", "12.0", "1.2E1"), and a fraction ("12.5") is refused: it
// could only be kept by changing it.
constexpr bool isWholeCode(double v) {
  return v >= -2147483648.0 && v <= 2147483647.0 && v == static_cast<double>(static_cast<long long>(v));
}
constexpr bool isWholeCodeParameter(Parameter parameter) {
  switch (parameter) {
    case Parameter::Blows:
    case Parameter::TestType:
    case Parameter::InterfaceCondition:
    case Parameter::SoilType: return true;
    default: return false;
  }
}

// The settlements of a design chart are one list after their count; a count
// of 0 is followed by the empty line the writer leaves for the list, and a
// line with words there is refused rather than taken for the list.
inline constexpr char kSettlementLineNotEmpty[] =
    "The number of design settlements is 0, so the line of settlements must be empty";

// A code carried by a real word (a test type, an interface condition, a soil
// type), as an integer: truncated toward zero and saturated at the ends of
// int, so that no value read converts out of range.
constexpr int truncatedCode(double v) {
  if (!(v > -2147483649.0)) return -2147483647 - 1;
  if (!(v < 2147483648.0)) return 2147483647;
  return static_cast<int>(v);
}

// The range of a layer parameter beyond single precision, or nullptr.
constexpr const ValueRange* parameterRange(Parameter parameter) {
  switch (parameter) {
    case Parameter::SocketDiameter: return &ranges::kDiameter;
    default: return nullptr;
  }
}

}  // namespace pylox
