/*
 * Formats the run's output as fixed-column text lines and sends them to the report, the console
 * and the notes stream. The writer is built from an EngineRun and caches the SI, LRFD, uplift and
 * CFA flags. The input echo (general input, factors of safety, soil information layer by layer,
 * shaft input) prints the values as they were entered. Each case then opens with caseLines, adds
 * rows through tableRow and ends with shortTableNote. caseNumber_, caseLength_ and lastRowLength_
 * carry a case's state until the next caseLines or finishCases prints its note. The closing tables
 * convert internal English values to the output units through units_.
 */
#include "engine/Report.h"

#include <algorithm>

#include "engine/FixedFormat.h"

namespace pylox {

namespace {

// Width of the label field in the soil echo, so that the "=" and the values of all labels line up
// in one column.
constexpr int kLabelWidth = 50;       // soil echo labels
// Five characters, the same as the mark field width in valueLine, so marked and unmarked lines
// stay the same length.
constexpr const char* kMark = "  (*)";  // a value estimated by the program

// Dashes start one column right of the heading's 5 blanks; callers pass a count that matches the
// heading text, e.g. 16 for "PROPOSED DEPTH =".
std::string underline(int n) { return Line().x(5).fill('-', n); }

// A heading at 5 blanks with its underline.
void headed(std::vector<std::string>& out, const char* text, int dashes) {
  out.push_back(Line().x(5).a(text));
  out.push_back(underline(dashes));
}

// 6X + label + "=" + F9.3 + 2X + unit: the shaft and series lines.
std::string shaftLine(const char* label, float value, const char* unit) {
  return Line().x(6).a(label).a("=").f(value, 9, 3).x(2).a(unit);
}

// Prints Ec in E format, width 10 with 3 decimals; the unit text follows the input system because
// the value echoed is the entered one.
std::string modulusLine(float value, bool si) {
  return Line().x(6).a("ELASTIC MODULUS, Ec       =").pe(value, 10, 3).x(1).a(si ? "KN/SQ M" : "LB/SQ IN");
}

// One value line of the soil echo; `marked` < 0 prints no mark field.
std::string valueLine(std::string_view label, float value, int marked = -1) {
  Line l;
  l.x(7).a(label, kLabelWidth).a("=").pe(value, 10, 3);
  if (marked >= 0) l.a(marked ? kMark : "", 5);
  return l.str();
}

// Same layout as valueLine up to the "=", but for a text choice rather than a number.
std::string choiceLine(std::string_view label, std::string_view choice) {
  return Line().x(7).a(label, kLabelWidth).a("= ").a(choice);
}

// An unknown method returns an empty text, so the CFA heading ends right after "CFA PILES ".
const char* cfaMethodText(int method) {
  switch (method) {
    case kCfaColemanArcementMethod: return "USING COLEMAN AND ARCEMENT METHOD";
    case kCfaLpcMethod: return "USING EUROPEAN LPC METHOD";
    case kCfaFhwaMethod: return "USING FHWA ONEIL AND REESE (1999) METHOD";
    default: return "";
  }
}

// The heading of a layer in the soil echo. Both strong rock kinds share one heading, and the clay
// heading depends on the method. An unknown kind prints its code and says no parameters are used,
// which matches layerEcho stopping after the heading.
std::string kindText(const Layer& layer) {
  switch (layer.kind) {
    case kSand: return "----SAND";
    case kClay: return layer.method == kClayGec10Method ? "----CLAY USING FHWA GEC10 METHOD" : "----CLAY USING FHWA 1999";
    case kClayShale: return "----CLAY SHALE";
    case kStrongRockSideOrBase:
    case kStrongRockSideAndBase: return "----STRONG ROCK";
    case kDecomposedRock: return "----DECOMPOSED ROCK";
    case kWeakRock: return "----WEAK ROCK";
    case kGravellySand: return "----GRAVELLEY SAND";
    case kGravel: return "----GRAVEL";
    case kCfaSand: return std::string("----SAND FOR CFA PILES ") + cfaMethodText(layer.method);
    case kCfaClay: return std::string("----CLAY FOR CFA PILES ") + cfaMethodText(layer.method);
    default: return "----SOIL KIND " + std::to_string(layer.kind) + " IS NOT KNOWN: NO PARAMETERS ARE USED";
  }
}

// The code is stored as a float and cut to an integer by truncatedCode; any code other than UC or
// UU is reported as CIUC.
const char* testText(float testType) {
  switch (truncatedCode(testType)) {
    case static_cast<int>(ClayTest::UC): return "UC ";
    case static_cast<int>(ClayTest::UU): return "UU ";
    default: return "CIUC ";
  }
}

// Unit texts of the soil echo, English and SI.
struct EchoLabels {
  const char* unitWeight;
  const char* maxTransfer;
  const char* depth;
  const char* cu;
  const char* ciuc;
  const char* qc;
  const char* strongSocket;
  const char* spacing;
  const char* thickness;
  const char* rockStrength;
  const char* concreteStrength;
  const char* intactModulus;
  const char* gravelModulus;
  const char* weakSocket;
  const char* slump;
};

// The echo prints entered values, so the label units follow the file's input system: English here.
constexpr EchoLabels kEnglishLabels = {
    "SOIL UNIT WEIGHT, LB/CU FT",
    "MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT",
    "DEPTH, FT",
    "UNDRAINED SHEAR STRENGTH, LB/SQ FT",
    "CIUC STRENGTH, LB/SQ FT",
    "QC, FROM CONE PENETRATION DATA LB/SQ FT",
    "DIAMETER OF SOCKET, FT",
    "SPACING OF DISCONTINUITIES,FT",
    "THICKNESS OF INDIVIDUAL DISCONTINUITIES,FT",
    "UNIAXIAL COMPRESSION STRENGTH OF ROCK,LB/SQ FT",
    "UNIAXIAL COMPRESSION STRENGTH OF CONCRETE,LB/SQ FT",
    "ELASTIC MODULUS FOR THE INTACT ROCK, LB/SQ IN.",
    "ELASTIC MODULUS OF GRAVEL, LB/SQ IN",
    "DIAMETER OF SOCKET, FT",
    "SLUMP OF CONCRETE, IN",
};

// SI counterparts of kEnglishLabels, field for field in the same order.
constexpr EchoLabels kSiLabels = {
    "SOIL UNIT WEIGHT, KN/CU M",
    "MAXIMUM LOAD TRANSFER FOR SOIL, KN/SQ M",
    "DEPTH, M",
    "UNDRAINED SHEAR STRENGTH, KN/SQ M",
    "CIUC STRENGTH, KN/SQ M",
    "QC, FROM CONE PENETRATION DATA KN/SQ M",
    "DIAMETER OF SOCKET,M",
    "SPACING OF DISCONTINUITIES,M",
    "THICKNESS OF INDIVIDUAL DISCONTINUITIES,M",
    "UNIAXIAL COMPRESSION STRENGTH OF ROCK,KN/SQ M",
    "UNIAXIAL COMPRESSION STRENGTH OF CONCRETE,KN/SQ M",
    "ELASTIC MODULUS FOR THE INTACT ROCK, KN/SQ M",
    "ELASTIC MODULUS OF GRAVEL, KN/SQ M",
    "DIAMETER OF SOCKET, M",
    "SLUMP OF CONCRETE, M",
};

// Labels shared by several soil kinds and by both unit systems.
constexpr const char* kBlowsLabel = "BLOWS PER FOOT FROM STANDARD PENETRATION TEST";
constexpr const char* kBetaLabel = "SKIN FRICTION COEFFICIENT- BETA";
constexpr const char* kBetaProcedure = "SIDE FRICTION PROCEDURE, BETA METHOD";

}  // namespace

// The flags come from run.problem.controls, while the echo methods read the entered controls of
// the Problem passed to them.
ReportWriter::ReportWriter(EngineRun& run)
    : run_(run),
      units_(run.problem.isSI()),
      lrfd_(run.problem.controls.NLRFD == kLrfd),
      uplift_(run.problem.controls.KCYCL == kUplift),
      cfa_(run.problem.controls.CFAPile == 1) {}

// To the report file only; both() also writes to the console.
void ReportWriter::report(const std::string& line) { run_.report.line(line); }

// The report gets the line first, then the console.
void ReportWriter::both(const std::string& line) {
  run_.report.line(line);
  run_.console(line);
}

// ---------------------------------------------------------------- input echo

void ReportWriter::generalInput(const Problem& p) {
  // Echoes the entered controls, not the converted ones, so values appear in the file's own units
  // with matching unit texts.
  const Controls& c = p.enteredControls;
  const bool si = p.isSI();
  std::vector<std::string> out;
  out.push_back(Line().x(5).a(c.title, 72));
  out.insert(out.end(), {"", ""});
  // METHOD decides whether the run analyses a given length or a given load, and so which quantity
  // is echoed.
  if (c.METHOD == kAnalyseLength) {
    out.push_back(Line().x(5).a("PROPOSED DEPTH =").f(p.lengthOrLoadEntered, 10, 1).a(si ? " M" : " FT"));
    out.push_back(underline(16));
  } else {
    out.push_back(Line().x(5).a("TOTAL LOAD =").f(p.lengthOrLoadEntered, 10, 1).a(si ? " KN" : " TONS"));
    out.push_back(underline(12));
  }
  out.insert(out.end(), {"", ""});
  // The uplift reduction factor means something only for uplift, so it is echoed only then.
  if (c.KCYCL == kUplift) {
    out.push_back(Line().x(5).a("REDUCTION FACTOR APPLIED FOR UPLIFT FRICTION =").f(c.RCYCL, 6, 3));
    out.push_back(underline(46));
    out.insert(out.end(), {"", ""});
  }
  // The layer count is taken from p.layers, and the widths of 5 follow the fixed layout of the
  // report.
  out.push_back(Line().x(5).a("NUMBER OF LAYERS =").i(static_cast<long long>(p.layers.size()), 5));
  out.push_back(underline(18));
  out.insert(out.end(), {"", ""});
  out.push_back(Line().x(5).a("WATER TABLE DEPTH =").f(c.WTD, 10, 1).a(si ? " M" : " FT."));
  out.push_back(underline(19));
  out.insert(out.end(), {"", ""});
  // The whole general input is sent to both the report and the console.
  for (const std::string& l : out) both(l);
}

void ReportWriter::factorsOfSafety(const Problem& p) {
  const Controls& c = p.enteredControls;
  if (c.NLRFD == kLrfd) return;  // LRFD: resistance factors, printed per layer
  // ASD only: factors for side and base are printed as whole lines with underlines of matching
  // length.
  both("");
  both(Line().x(5).a("FACTOR OF SAFETY APPLIED TO THE ULTIMATE SIDE ").a("FRICTION CAPACITY =").f(c.FST, 5, 2));
  both(underline(55));
  both(Line().x(5).a("FACTOR OF SAFETY APPLIED TO THE ULTIMATE BASE CAPACITY =").f(c.FSB, 5, 2));
  both(underline(54));
}

void ReportWriter::soilInformation(const Problem& p, const models::Profile& profile) {
  // The soil information goes to the console only as far as its heading; layerEcho writes each
  // layer to the report alone.
  both("");
  both("");
  both(Line().x(5).a("SOIL INFORMATION"));
  both(underline(15));
  both("");
  bool anyMarked = false;
  for (size_t k = 0; k < p.enteredLayers.size(); ++k) {
    // A layer beyond the models' profile gets a null estimate pointer, and layerEcho then echoes
    // its entered values without marks.
    const models::LayerEstimates* est = k < profile.layers.size() ? &profile.layers[k].estimates : nullptr;
    // layerEcho is called first so that it runs for every layer; written the other way round,
    // short-circuiting would skip the echo of each layer after the first mark.
    anyMarked = layerEcho(p, k, est) || anyMarked;
  }
  // The footnote that explains "(*)" appears only if some layer printed a mark.
  if (anyMarked) {
    report("");
    report(Line().x(5).a("(*) ESTIMATED BY THE PROGRAM BASED ON OTHER PARAMETERS"));
    report("");
  }
}

// Writes one layer's entered parameters for its top and its bottom to the report and returns
// whether any value was marked as estimated. Which lines appear depends on the kind and the
// method; est, when given, supplies the estimated values and their marks.
bool ReportWriter::layerEcho(const Problem& p, size_t k, const models::LayerEstimates* est) {
  const Layer& layer = p.enteredLayers[k];
  const bool si = p.isSI();
  const EchoLabels& lb = si ? kSiLabels : kEnglishLabels;
  const int kind = layer.kind;
  // True for the kinds whose codes lie from kStrongRockSideOrBase to kGravel inclusive; their
  // heading starts one column further left.
  const bool rockLike = kind >= kStrongRockSideOrBase && kind <= kGravel;
  bool anyMarked = false;

  report(Line().x(rockLike ? 4 : 5).a("LAYER NO").i(static_cast<long long>(k + 1), 3).a(kindText(layer)));
  report("");
  // Kinds outside kSand to kCfaClay get only their heading, and nothing can be marked.
  if (kind < kSand || kind > kCfaClay) return false;  // read without parameters
  report(Line().x(7).a("AT THE TOP"));
  report("");

  // A zero at both ends counts as not entered; this decides whether the optional friction angle
  // and M lines are printed at all.
  const bool phiEnteredSomewhere = layer.atTop().phi != 0.0f || layer.atBottom().phi != 0.0f;
  const bool mEnteredSomewhere = layer.atTop().coefficient != 0.0f || layer.atBottom().coefficient != 0.0f;
  // Blank lines after each end: one for sand and FHWA CFA sand, two for every other kind.
  const int emptyAfter = (kind == kSand || (kind == kCfaSand && layer.method == kCfaFhwaMethod)) ? 1 : 2;

  // end 0 is the top of the layer and end 1 the bottom, matching ends[0] and ends[1].
  for (int end = 0; end < 2; ++end) {
    const LayerValues& v = layer.ends[static_cast<size_t>(end)];
    // What the models estimated at this end; the entered values otherwise.
    models::EndEstimates e;
    e.phi = v.phi;
    e.coefficient = v.coefficient;
    e.ocr = v.ocr;
    e.nc = v.nc;
    e.ciucStrength = si ? v.cu * si_out::kPsfPerKpa : v.cu;
    // With estimates, every field of e comes from the models, including the marks, and the entered
    // copies above are unused.
    if (est != nullptr) e = est->ends[static_cast<size_t>(end)];
    const float depth = end == 0 ? layer.top : layer.bottom;
    // Records that a mark was printed and turns the flag into the field code 1 or 0 for valueLine.
    auto mark = [&](bool m) {
      anyMarked = anyMarked || m;
      return m ? 1 : 0;
    };
    std::vector<std::string> lines;
    // With marks false the mark field is still printed, but blank (code 0).
    auto clayCoefficients = [&](bool marks) {
      lines.push_back(valueLine("STRENGTH REDUCTION FACTOR-ALPHA", e.coefficient, marks ? mark(e.coefficientMarked) : 0));
      lines.push_back(valueLine("END BEARING COEFFICIENT-Nc", e.nc, marks ? mark(e.ncMarked) : 0));
    };
    // The friction angle line; where the method can do without one, it is
    // left out when no angle was entered at either end.
    auto frictionAngle = [&](bool required) {
      if (required || phiEnteredSomewhere) lines.push_back(valueLine("INTERNAL FRICTION ANGLE, DEG.", e.phi, mark(e.phiMarked)));
    };
    // Blow count, unit weight, maximum load transfer and depth are printed as entered, without
    // marks.
    auto soilTail = [&](bool blows) {
      if (blows) lines.push_back(valueLine(kBlowsLabel, v.blows));
      lines.push_back(valueLine(lb.unitWeight, v.gamma));
      lines.push_back(valueLine(lb.maxTransfer, v.maxSide));
      lines.push_back(valueLine(lb.depth, depth));
    };
    // Strong and weak rock end with the intact modulus, RQD, unit weight and depth.
    auto rockTail = [&] {
      lines.push_back(valueLine(lb.intactModulus, v.modulus));
      lines.push_back(valueLine("ROCK QUALITY DESIGNATION (RQD) %", v.rqd));
      lines.push_back(valueLine(lb.unitWeight, v.gamma));
      lines.push_back(valueLine(lb.depth, depth));
    };

    switch (kind) {
      case kSand:
        // Any method other than Ko and beta falls to the GEC10 branch.
        if (layer.method == kSandKoMethod) {
          lines.push_back(Line().x(7).a("SIDE FRICTION PROCEDURE: Ko METHOD"));
          lines.push_back(valueLine("LATERAL EARTH-PRESSURE COEFFICIENT - Ko", e.coefficient, mark(e.coefficientMarked)));
        } else if (layer.method == kSandBetaMethod) {
          lines.push_back(Line().x(7).a(kBetaProcedure));
          lines.push_back(valueLine(kBetaLabel, e.coefficient, mark(e.coefficientMarked)));
        } else {
          lines.push_back(Line().x(7).a("SIDE FRICTION PROCEDURE, FHWA GEC10 METHOD"));
          // M is printed as entered, without a mark, and only when it was entered at either end.
          if (mEnteredSomewhere) lines.push_back(valueLine("PRECONSOLIDATION STRESS EXPONENT - M", v.coefficient));
          lines.push_back(valueLine("OVER CONSOLIDATION RATIO - OCR", e.ocr, mark(e.ocrMarked)));
        }
        // The beta method may do without a friction angle; Ko and GEC10 print
        // the one entered or estimated from the blow count.
        frictionAngle(layer.method != kSandBetaMethod);
        soilTail(true);
        break;
      case kClay:
        // For the GEC10 method the bottom end prints alpha and Nc without marks; the top and the
        // other methods print their marks.
        clayCoefficients(!(layer.method == kClayGec10Method && end == 1));
        lines.push_back(valueLine(lb.cu, v.cu));
        if (layer.method == kClayGec10Method) {
          lines.push_back(choiceLine("TYPE OF TEST", testText(v.testType)));
          // With estimates, the CIUC strength comes from the models in internal units and
          // units_.stress converts it for output; without them, the entered cu is repeated.
          const float ciuc = est != nullptr ? units_.stress(e.ciucStrength) : v.cu;
          // No mark is printed for the CIUC strength in SI runs.
          lines.push_back(valueLine(lb.ciuc, ciuc, mark(e.ciucMarked && !si)));
          soilTail(false);
        } else {
          soilTail(true);
        }
        break;
      case kClayShale:
        clayCoefficients(true);
        lines.push_back(valueLine(lb.cu, v.cu));
        soilTail(true);
        break;
      case kStrongRockSideOrBase:
      case kStrongRockSideAndBase:
        lines.push_back(valueLine(lb.strongSocket, v.socketDiameter));
        lines.push_back(valueLine(lb.spacing, v.spacing));
        lines.push_back(valueLine(lb.thickness, v.thickness));
        lines.push_back(valueLine(lb.rockStrength, v.quRock));
        lines.push_back(valueLine(lb.concreteStrength, v.quConcrete));
        rockTail();
        break;
      case kDecomposedRock:
        // Decomposed rock is echoed with the gravel modulus label and a Poisson ratio.
        lines.push_back(valueLine(lb.gravelModulus, v.modulus));
        lines.push_back(valueLine("POISSION RATIO OF GRAVEL", v.poisson));
        soilTail(true);
        break;
      case kWeakRock:
        lines.push_back(valueLine(lb.weakSocket, v.socketDiameter));
        lines.push_back(valueLine(lb.slump, v.slump));
        lines.push_back(valueLine("ANGLE OF INTERFACE FRICTION, DEG.", v.delta));
        lines.push_back(valueLine(lb.rockStrength, v.quRock));
        rockTail();
        break;
      case kGravellySand:
      case kGravel:
        lines.push_back(Line().x(7).a(kBetaProcedure));
        lines.push_back(valueLine(kBetaLabel, e.coefficient, mark(e.coefficientMarked)));
        soilTail(true);
        break;
      case kCfaSand:
      case kCfaClay:
        // The LPC method applies to both CFA kinds. Sand then splits into FHWA and the other
        // methods, and clay into FHWA and the other methods.
        if (layer.method == kCfaLpcMethod) {
          // European LPC: both kinds from the cone resistance.
          lines.push_back(valueLine(lb.qc, v.qc));
          soilTail(false);
        } else if (kind == kCfaSand && layer.method == kCfaFhwaMethod) {
          // FHWA: the friction angle, when one was entered, as for sand.
          lines.push_back(valueLine(kBetaLabel, e.coefficient, mark(e.coefficientMarked)));
          // false: the friction angle line is printed only when an angle was entered at either
          // end.
          frictionAngle(false);
          soilTail(true);
        } else if (kind == kCfaSand) {
          lines.push_back(valueLine(kBlowsLabel, v.blows));
          // The soil type at the top of the layer decides for the whole layer.
          lines.push_back(choiceLine("SOIL TYPE", truncatedCode(layer.atTop().soilType) == kCfaSandSoil ? "SAND" : "SILT"));
          soilTail(false);
        } else if (layer.method == kCfaFhwaMethod) {
          clayCoefficients(true);
          lines.push_back(valueLine(lb.cu, v.cu));
          soilTail(true);
        } else {
          lines.push_back(valueLine(lb.cu, v.cu));
          soilTail(false);
        }
        break;
      default:
        break;
    }
    // The parameter lines go to the report only.
    for (const std::string& l : lines) report(l);
    for (int n = 0; n < emptyAfter; ++n) report("");
    // The bottom heading is printed once, between the two ends.
    if (end == 0) {
      report(Line().x(7).a("AT THE BOTTOM"));
      report("");
    }
  }

  // LRFD factors are read from the top end only and printed once per layer, followed by the
  // warnings for factors not below 1.
  if (lrfd_) {
    report(valueLine("LRFD RESISTANCE FACTOR (SIDE FRICTION)", layer.atTop().lrfdSide));
    report(valueLine("LRFD RESISTANCE FACTOR (TIP RESISTANCE)", layer.atTop().lrfdTip));
    for (const std::string& l : unreducingFactorWarnings(layer.atTop().lrfdSide, layer.atTop().lrfdTip)) report(l);
    report("");
    report("");
  }
  // The models' warnings for this layer follow its echo.
  if (est != nullptr)
    for (const std::string& l : est->echoWarnings) report(l);
  return anyMarked;
}

// Example: side 0.55 and tip 1.0 give a single warning, for the tip; with uplift the tip is not
// checked at all.
std::vector<std::string> ReportWriter::unreducingFactorWarnings(float side, float tip) const {
  // A resistance factor below 1 is what makes an LRFD value a design value:
  // at 1 the "factored" columns repeat the nominal ones, above 1 they
  // exceed them. Uplift has no base resistance, so its tip factor is unused.
  std::vector<std::string> out;
  const auto warn = [&out](std::string_view what, float factor) {
    // Exactly 1 also warns, since at 1 the factored value equals the nominal one.
    if (factor >= 1.0f)
      out.push_back(Line()
                        .x(7)
                        .a("*** WARNING: THE ")
                        .a(what)
                        .a(" RESISTANCE FACTOR IS ")
                        .f(factor, 5, 3)
                        .a(", NOT BELOW 1: THE LRFD VALUES ARE NOT REDUCED FROM THE NOMINAL ONES.")
                        .str());
  };
  warn("SIDE", side);
  if (!uplift_) warn("TIP", tip);
  return out;
}

void ReportWriter::shaftInput(const Problem& p) {
  // Echoes the entered shaft controls. CFA piles have no base-to-shaft ratio or bell, so those two
  // lines are left out.
  const Controls& c = p.enteredControls;
  const bool si = p.isSI();
  const char* len = si ? "M" : "FT.";
  std::vector<std::string> out = {"", ""};
  if (cfa_) {
    headed(out, "INPUT CFA PILE INFORMATION", 30);
    out.push_back("");
    out.push_back(shaftLine("MINIMUM CFA PILE DIAMETER ", c.DSTART, len));
    out.push_back(shaftLine("MAXIMUM CFA PILE DIAMETER ", c.DIALIM, len));
  } else {
    headed(out, "INPUT DRILLED SHAFT INFORMATION", 30);
    out.push_back("");
    out.push_back(shaftLine("MINIMUM SHAFT DIAMETER    ", c.DSTART, len));
    out.push_back(shaftLine("MAXIMUM SHAFT DIAMETER    ", c.DIALIM, len));
    out.push_back(shaftLine("RATIO BASE/SHAFT DIAMETER ", c.RATIO, len));
    out.push_back(shaftLine("ANGLE OF BELL             ", c.BELANGL, "DEG."));
  }
  out.push_back(shaftLine("IGNORED TOP PORTION       ", c.TOPLENG, len));
  out.push_back(shaftLine("IGNORED BOTTOM PORTION    ", c.BS, len));
  out.push_back(modulusLine(c.EPILE, si));
  out.insert(out.end(), {"", ""});

  const char* shaftOrPile = cfa_ ? "PILE" : "SHAFT";
  // The length series lines are used by both the length variation block and the chart block, so
  // with both active they are printed twice.
  auto lengthLines = [&] {
    if (cfa_) {
      out.push_back(shaftLine("MAXIMUM PILE LENGTH       ", c.PD, len));
      out.push_back(shaftLine("MINIMUM PILE LENGTH       ", c.PDMIN, len));
      out.push_back(shaftLine("PILE LENGTH INCREMENT     ", c.PDINCR, len));
    } else {
      out.push_back(shaftLine("MAXIMUM SHAFT LENGTH      ", c.PD, len));
      out.push_back(shaftLine("MINIMUM SHAFT LENGTH      ", c.PDMIN, len));
      out.push_back(shaftLine("SHAFT LENGTH INCREMENT    ", c.PDINCR, len));
    }
  };
  // IPENT > 0 asks for lengths to be varied at the initial diameter.
  if (c.IPENT > 0) {
    out.insert(out.end(), {"", ""});
    const std::string heading = std::string("VARY ") + shaftOrPile + " LENGTH FOR INITIAL DIAMETER";
    out.push_back(Line().x(5).a(heading));
    out.push_back(underline(38));
    out.push_back("");
    lengthLines();
    out.insert(out.end(), {"", ""});
  }
  // IChart > 0 asks for design charts; the settlement list gives one table per settlement in
  // designCharts.
  if (c.IChart > 0) {
    out.insert(out.end(), {"", ""});
    headed(out, "COMPUTATION OF LRFD CHARTS", 26);
    lengthLines();
    out.push_back(shaftLine("DIAMETER INCREMENT        ", c.DIAMINCR, len));
    out.insert(out.end(), {"", "", ""});
    out.push_back(Line().x(6).a("   POINT    SETTLEMENT VALUES").a(si ? ", M" : ", IN"));
    for (int i = 0; i < c.NPOINTPD; ++i)
      out.push_back(Line().x(7).i(i + 1, 5).x(5).f(c.PDSETT[static_cast<size_t>(i)], 9, 4));
  }
  // The CFA input goes to the report only; the drilled shaft input also goes to the console.
  for (const std::string& l : out) {
    if (cfa_) report(l);
    else both(l);
  }
  // The series limits are checked against p.controls, the controls after reading, not the entered
  // ones; the notes go to the report and the notes stream.
  for (const std::string& l : seriesLimitNotes(p.controls)) {
    report(l);
    run_.notes.line(l);
  }
}

// Builds a note for each series that was shortened. The series bounds are in internal units and
// converted for output; each note gives the values analysed and the values dropped.
std::vector<std::string> ReportWriter::seriesLimitNotes(const Controls& c) const {
  std::vector<std::string> out;
  const char* unit = units_.si() ? " M" : " FT";
  // Keeps the first kept values of s and drops the rest. Example: a span of 120 lengths with 100
  // kept shows "ANALYSED 100" from s.first to s.at(99) and "DROPPED 20" from s.at(100) to
  // s.at(119).
  const auto note = [&](const char* rule, const SeriesSpan& s, int kept) {
    const float keptFirst = units_.length(s.first), keptLast = units_.length(s.at(kept - 1));
    const float droppedFirst = units_.length(s.at(kept)), droppedLast = units_.length(s.at(s.count - 1));
    out.push_back("");
    out.push_back(Line().x(5).a("*** NOTE: ").a(rule).str());
    out.push_back(
        Line().x(5).a("    ANALYSED ").i(kept, 0).a(": ").f(keptFirst, 0, 2).a(" TO ").f(keptLast, 0, 2).a(unit).str());
    Line dropped;
    dropped.x(5)
        .a("    DROPPED  ")
        .i(s.count - kept, 0)
        .a(s.count >= kSeriesCountLimit ? " OR MORE" : "")
        .a(": ")
        .f(droppedFirst, 0, 2);
    // A single dropped value is printed alone, without a range.
    if (s.count - kept > 1) dropped.a(" TO ").f(droppedLast, 0, 2);
    out.push_back(dropped.a(unit).str());
  };
  if (c.IPENT > 0 || c.IChart > 0) {
    // The series from PD down to PDMIN is compared with the series down to the minimum originally
    // asked for; fewer lengths mean the minimum was raised, and the note lists the asked series
    // with the analysed count kept.
    const SeriesSpan lengths = fallingSeries(c.PD, c.PDMIN, c.PDINCR);
    const SeriesSpan asked = fallingSeries(c.PD, c.PDMINAsked, c.PDINCR);
    if (lengths.count < asked.count)
      note("A SERIES IS NO SHORTER THAN SIX DIAMETERS PLUS THE EXCLUSION ZONES", asked, lengths.count);
    // The length cap is checked after the minimum was applied, so both notes can appear for one
    // series.
    if (lengths.count > kMaxLengthVariations)
      note("A SERIES TAKES AT MOST 100 SHAFT LENGTHS", lengths, kMaxLengthVariations);
  }
  if (c.IChart > 0) {
    // Chart diameters rise from DSTART to DIALIM in steps of DIAMINCR.
    const SeriesSpan diameters = risingSeries(c.DSTART, c.DIALIM, c.DIAMINCR);
    if (diameters.count > kMaxChartDiameters)
      note("A DESIGN CHART TAKES AT MOST 20 DIAMETERS FOR EACH LENGTH", diameters, kMaxChartDiameters);
  }
  return out;
}

void ReportWriter::computationResults() {
  // Four blank lines separate the echo from the results.
  for (int k = 0; k < 4; ++k) both("");
  both(Line().x(5).a("COMPUTATION RESULTS"));
  both(underline(19));
}

// ---------------------------------------------------------------- cases

void ReportWriter::caseLines(const PlannedCase& pc) {
  // Prints the note of the previous case first, while caseNumber_ and lastRowLength_ still hold
  // its values; the lines below reset them for this case.
  shortTableNote();
  caseNumber_ = pc.caseNumber;
  // Stored in output units, like the row lengths it is compared with in shortTableNote.
  caseLength_ = units_.length(pc.length);
  // -1 means no row yet; shortTableNote only writes a note after a row has been recorded.
  lastRowLength_ = -1.0f;
  const std::string lines[] = {"", "", "",
                               Line().x(5).a("- CASE ANALYZED      : ").i(pc.caseNumber, 5),
                               Line().x(5).a("  VARIATION LENGTH   : ").i(pc.lengthIndex, 5),
                               Line().x(5).a("  VARIATION DIAMETER : ").i(pc.diameterIndex, 5)};
  // The case heading goes to the report, the console and the notes; the notes also get a blank
  // line after it.
  for (const std::string& l : lines) {
    both(l);
    run_.notes.line(l);
  }
  run_.notes.line();
}

// The geometry g is in internal units and is converted through units_; the controls are the
// entered ones and are printed as they are.
void ReportWriter::shaftInformation(const Problem& p, const ShaftGeometry& g, float caseLength) {
  const Controls& c = p.enteredControls;
  const bool si = p.isSI();
  const char* len = si ? "M" : "FT.";
  for (int k = 0; k < 3; ++k) both("");
  if (cfa_) {
    both(Line().x(5).a("CFA PILE INFORMATION"));
    both("");
    both(underline(20));
  } else {
    both(Line().x(5).a("DRILLED SHAFT INFORMATION"));
    both("");
    both(underline(25));
  }
  const std::string stem = shaftLine("DIAMETER OF STEM          ", units_.length(g.D), len);
  const std::string base = shaftLine("DIAMETER OF BASE          ", units_.length(g.Db), len);
  const std::string lines[] = {
      "",
      stem,
      base,
      shaftLine("END OF STEM TO BASE       ", units_.length(g.H), len),
      shaftLine("ANGLE OF BELL             ", c.BELANGL, "DEG."),
      shaftLine("IGNORED TOP PORTION       ", c.TOPLENG, len),
      shaftLine("IGNORED BOTTOM PORTION    ", c.BS, len),
      shaftLine("AREA OF ONE PERCENT STEEL ", units_.steelArea(g.steelArea), si ? "SQ. M" : "SQ.IN."),
      modulusLine(c.EPILE, si),
      shaftLine("VOLUME OF UNDERREAM       ", units_.volume(g.Vu), si ? "CU. M" : "CU.YDS."),
  };
  for (const std::string& l : lines) both(l);
  // The notes keep only the stem and base diameters from this block.
  run_.notes.line();
  run_.notes.line(stem);
  run_.notes.line(base);
  // A shaft length exists only when a length is analysed; it is written to the report and the
  // notes, but not to the console.
  if (c.METHOD == kAnalyseLength) {
    const std::string l = shaftLine("SHAFT LENGTH              ", units_.length(caseLength), len);
    report(l);
    run_.notes.line(l);
  }
}

// Prints the result legend and the two column header lines. The legend follows ASD or LRFD, and
// with uplift column four is the shaft weight instead of the base resistance.
void ReportWriter::legendAndHeader(const Problem& p) {
  const bool si = p.isSI();
  std::vector<std::string> out;
  const char* const asdLegend[] = {
      "QS     = ULTIMATE SIDE RESISTANCE;",
      "QB     = ULTIMATE BASE RESISTANCE;",
      "WT     = WEIGHT OF DRILLED SHAFT (FOR UPLIFT CAPACITY ONLY);",
      "QU     = TOTAL ULTIMATE RESISTANCE;",
      "QBD    = TOTAL ALLOWABLE LOAD USING A FACTOR OF SAFETY",
      "         APPLIED TO THE ULTIMATE BASE RESISTANCE;",
      "QDN    = TOTAL ALLOWABLE LOAD USING FACTORS OF SAFETY",
      "         APPLIED TO THE ULTIMATE SIDE RESISTANCE AND",
      "         THE ULTIMATE BASE RESISTANCE.",
  };
  const char* const lrfdLegend[] = {
      "QS      = ULTIMATE SIDE RESISTANCE;",
      "QB      = ULTIMATE BASE RESISTANCE;",
      "WT      = WEIGHT OF DRILLED SHAFT (UPLIFT CAPACITY ONLY);",
      "QU      = TOTAL ULTIMATE RESISTANCE;",
      "LRFD QS = TOTAL SIDE FRICTION USING LRFD RESISTANCE FACTOR",
      "          TO THE ULTIMATE SIDE RESISTANCE;",
      "LRFD QB = TOTAL BASE BEARING USING LRFD RESISTANCE FACTOR",
      "          TO THE ULTIMATE BASE RESISTANCE",
      "LRFD QU = TOTAL CAPACITY WITH LRFD RESISTANCE FACTOR.",
  };
  // Two blank lines for LRFD and three for ASD before the heading.
  for (int k = 0; k < (lrfd_ ? 2 : 3); ++k) out.push_back("");
  headed(out, "PREDICTED RESULTS", 17);
  out.push_back("");
  if (lrfd_)
    for (const char* l : lrfdLegend) out.push_back(Line().x(5).a(l));
  else
    for (const char* l : asdLegend) out.push_back(Line().x(5).a(l));

  out.push_back("");
  const char* c4 = uplift_ ? "WT" : "QB";
  if (!si) {
    Line first;
    first.x(5).a("LENGTH").x(2).a("VOLUME").x(5).a("QS").x(6).a(c4).x(6).a("QU");
    // ASD adds allowable loads and QU per volume; LRFD adds the factored columns, with WT
    // replacing LRFD QB under uplift in English units.
    if (!lrfd_) first.x(7).a("QBD").x(6).a("QDN").x(6).a("QU/VOLUME");
    else if (uplift_) first.x(5).a("LRFD QS").x(6).a("WT").x(3).a("LRFD QU");
    else first.x(5).a("LRFD QS").x(2).a("LRFD QB").x(3).a("LRFD QU");
    out.push_back(first);
    Line second;
    second.x(5).a(" (FT) ").x(2).a("(CU.YDS)").x(1).a("(TONS)").x(3).a("(TONS)").x(2).a("(TONS)").x(3).a("(TONS)").x(3).a("(TONS)");
    if (lrfd_) second.x(4).a("(TONS)");
    else second.x(2).a("(TONS/CU.YDS)");
    out.push_back(second);
  } else {
    Line first;
    first.x(5).a("LENGTH").x(2).a("VOLUME").x(4).a("QS").x(5).a(c4).x(8).a("QU");
    if (lrfd_) first.x(6).a("LRFD QS").x(2).a("LRFD QB").x(3).a("LRFD QU");
    else first.x(7).a("QBD").x(5).a("QDN").x(5).a("QU/VOLUME");
    out.push_back(first);
    Line second;
    second.x(6).a("( M ) ").x(1).a("(CU.M ) ").x(1).a("( KN )").x(3).a("( KN )").x(2).a("( KN )").x(3).a("( KN )").x(3).a("( KN )");
    if (lrfd_) second.x(2).a("( KN ) ");
    else second.x(2).a("( KN /CU.M) ");
    out.push_back(second);
  }
  for (const std::string& l : out) both(l);
}

std::string ReportWriter::rowLine(const ResultRow& r) const {
  // Example: an English volume of 12.3456 prints as "   12.35" (width 8), an SI one as "    12.3".
  const int vd = units_.si() ? 1 : 2;  // decimals of the volume and the forces
  Line l;
  l.x(1).f(r.length, 8, 1).x(1).f(r.volume, 8, vd);
  // QS, QB, QU and columns 6 and 7 are each 9 wide with the unit's decimals; column 8 always has 2
  // decimals.
  for (float v : {r.QS, r.QB, r.QU, r.col6, r.col7}) l.f(v, 9, vd);
  l.x(1).f(r.col8, 9, 2);
  return l.str();
}

void ReportWriter::tableRow(const ResultRow& r, bool toReport) {
  // Recorded before the early return, so rows shown only on the console still count for the
  // short-table check.
  lastRowLength_ = r.length;
  // Rows that only the console shows are not formatted when it is off: a
  // design chart evaluates hundreds of thousands of them.
  if (!toReport && !run_.consoleOn()) return;
  const std::string l = rowLine(r);
  run_.console(l);
  if (toReport) report(l);
}

void ReportWriter::shortTableNote() {
  // Writes a note, at most once per case, when the case's rows stopped short of its length, and
  // closes the case.
  const Controls& c = run_.problem.controls;
  // Rows stand at whole feet: an SI length ends its table up to a foot
  // above it. A run that needed another layer has said so already; a design
  // load ends its rows where the load is carried.
  const bool cutShort = caseNumber_ > 0 && lastRowLength_ >= 0.0f && c.METHOD == kAnalyseLength &&
                        run_.status != kStatusNeedLayer && caseLength_ - lastRowLength_ > 0.99f * units_.length(1.0f);
  const int caseNumber = caseNumber_;
  // Cleared before the test so that a later call, from caseLines or finishCases, cannot print the
  // same note again.
  caseNumber_ = 0;
  if (!cutShort) return;
  const char* unit = units_.si() ? " M" : " FT";
  const std::string lines[] = {
      "",
      Line()
          .x(5)
          .a(kShortTableNote)
          .a(" ")
          .i(caseNumber, 0)
          .a(" ENDS AT ")
          .f(lastRowLength_, 0, 1)
          .a(unit)
          .a(", ABOVE ITS SHAFT LENGTH OF ")
          .f(caseLength_, 0, 1)
          .a(unit)
          .a(".")
          .str(),
      Line().x(5).a("    THE BASE RESISTANCE OF A TIP NEEDS TWO BASE DIAMETERS OF PROFILE BELOW IT;").str(),
      Line().x(5).a("    DEEPEN THE LAST LAYER TO ANALYSE THE FULL LENGTH.").str(),
  };
  // The note goes to the report, the notes stream and the console alike.
  for (const std::string& l : lines) {
    report(l);
    run_.notes.line(l);
    run_.console(l);
  }
}

// The last case has no following caseLines to print its note, so it must be flushed here.
void ReportWriter::finishCases() { shortTableNote(); }

// Written to the console, the notes and the report in that order, each line preceded by a blank
// one.
void ReportWriter::needAnotherLayer() {
  const std::string message = "   *********** NEED ANOTHER SOIL LAYER ************";
  for (const std::string& l : {std::string(), message}) {
    run_.console(l);
    run_.notes.line(l);
    report(l);
  }
}

// Report only; the note limits the extra curves to sand and clay layers.
void ReportWriter::additionalTzHeading() {
  for (int k = 0; k < 3; ++k) report("");
  report(Line().x(5).a("ADDITIONAL TZ CURVES"));
  report(underline(20));
  report("");
  report("");
  report(Line().x(5).a("NOTE: TZ AND QW CURVES DATA ARE AVAILABLE ONLY ").a("FOR SAND AND CLAY LAYERS."));
  report("");
  report("");
}

void ReportWriter::settlementHeading() {
  for (int k = 0; k < 3; ++k) report("");
  report(Line().x(5).a("AXIAL LOAD VS SETTLEMENT CURVES"));
  report(underline(31));
}

// Only the first curve of curves is printed, its load and movement in E format of width 17 with 4
// decimals.
void ReportWriter::rockSettlementTable(const SettlementCurves& curves) {
  report("");
  if (units_.si()) {
    report(Line().x(22).a("TOP  LOAD     TOP MOVEMENT        "));
    report(Line().x(22).a("   kN              M             "));
  } else {
    report(Line().x(22).a("TOP  LOAD     TOP MOVEMENT     "));
    report(Line().x(22).a("   TONS             IN.       "));
  }
  for (const SettlementPoint& pt : curves.curves[0])
    report(Line().x(13).pe(pt.topLoad, 17, 4).pe(pt.topSettlement, 17, 4));
}

// Console only; the report receives no copy of this note.
void ReportWriter::proposedDepthNote() {
  for (const char* l : {"", "", " NOTE: Please add at least 2-diameter depth to the ",
                        "       soil profile for program to compute the tip",
                        "       resistance at the proposed shaft length."})
    run_.console(l);
}

// ---------------------------------------------------------------- closing

void ReportWriter::mostEfficientShaft(const BestShaft& best) {
  // Nothing is printed when no shaft was found.
  if (!best.found) return;
  std::vector<std::string> out = {"", "", ""};
  // English values are already in internal units and are printed directly; the SI branch converts
  // each one through units_.
  if (!units_.si()) {
    out.push_back(std::string(" THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE") + " APPEARS TO BE THE FOLLOWING ONE:");
    out.push_back("");
    const std::string lines[] = {
        Line().x(1).a(" DIAMETER OF STEM       =").f(best.D, 5, 2).x(1).a("FT."),
        Line().x(1).a(" DIAMETER OF BASE       =").f(best.Db, 5, 2).x(1).a("FT."),
        Line().x(1).a(" ESTIMATED SHAFT LENGTH =").f(best.length, 5, 0).x(1).a("FT."),
        Line().x(1).a(" VOLUME OF CONCRETE     =").f(best.volume, 7, 2).x(1).a("CU.YDS."),
        Line().x(1).a(" ULTIMATE LOAD CAPACITY =").f(best.QU, 10, 2).x(1).a("TONS"),
    };
    for (const std::string& l : lines) {
      out.push_back(l);
      out.push_back("");
    }
    out.push_back(Line().x(1).a(" QU/VOLUME OF CONCRETE  =").f(best.QU / best.volume, 7, 2).x(1).a("TONS/CU.YD."));
  } else {
    out.push_back(std::string(" THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE ") + " APPEARS TO BE THE FOLLOWING ONE:");
    out.push_back("");
    const std::string lines[] = {
        Line().a(" DIAMETER OF STEM       = ").f(units_.length(best.D), 5, 1).a(" M"),
        Line().a(" DIAMETER OF BASE       = ").f(units_.length(best.Db), 5, 1).a(" M"),
        Line().a(" ESTIMATED SHAFT LENGTH = ").f(units_.length(best.length), 5, 0).a(" M"),
        Line().a(" VOLUME OF CONCRETE     = ").f(units_.volume(best.volume), 7, 2).a(" CU.M"),
        Line().a(" ULTIMATE LOAD CAPACITY = ").f(units_.force(best.QU), 10, 2).a(" KN  "),
    };
    for (const std::string& l : lines) {
      out.push_back(l);
      out.push_back("");
    }
    // The ratio is taken in internal units and then converted as a whole by forcePerVolume.
    out.push_back(Line().a(" QU/VOLUME OF CONCRETE  = ").f(units_.forcePerVolume(best.QU / best.volume), 7, 2).a(" KN /CU.M"));
  }
  for (const std::string& l : out) both(l);
}

// A fixed explanatory block, written to the report only.
void ReportWriter::clayShaleNote() {
  const char* const lines[] = {
      "", "", "ROCK WITH COMPRESSIVE STRENGTH LESS THAN 1000 PSI (6894 kPA)",
      "------------------------------------------------------------",
      "IF THE SETTLEMENT IS LESS THAN 0.4 IN. (10 mm), THE LOAD IS",
      "CARRIED ENTIRELY IN SIDE RESISTANCE.  IF THE SETTLEMENT IS",
      "GREATER THAN 0.4 IN. (10 MM), THE LOAD IS CARRIED ENTIRELY",
      "IN END BEARING."};
  for (const char* l : lines) report(l);
}

void ReportWriter::designCharts(const DesignChartTable& table, const Controls& entered) {
  // Diameters are printed in blocks of seven columns. Example: 20 diameters give blocks for
  // indices 0-6, 7-13 and 14-19, and last caps the final block.
  constexpr int kDiametersPerBlock = 7;
  const bool si = units_.si();
  for (int k = 0; k < 3; ++k) report("");
  report(Line().x(5).a("DESIGN CHART CURVES"));
  report(underline(19));
  for (int s = 0; s < table.settlements(); ++s) {
    report("");
    report("");
    // The settlement is taken from the entered controls, so it is printed in entered units, with 4
    // decimals for metres and 3 for inches.
    const float settlement = entered.PDSETT[static_cast<size_t>(s)];
    if (si) report(Line().x(5).a("- SETTLEMENT, ").f(settlement, 9, 4).a(" M"));
    else report(Line().x(5).a("- SETTLEMENT, ").f(settlement, 9, 3).a(" IN"));
    run_.report.flush();
    // The report is flushed after the settlement heading, after each block header and after each
    // row.
    for (int first = 0; first < table.diameters(); first += kDiametersPerBlock) {
      const int last = std::min(table.diameters(), first + kDiametersPerBlock);
      report("");
      report(Line().x(3).a("LENGTH").x(10).a(si ? "DIAMETER, M" : "DIAMETER, FT"));
      Line diameters;
      diameters.x(3).a(si ? "  (M) " : " (FT) ");
      // Diameters and lengths are stored in internal units and converted by chartLength; the loads
      // are converted by chartLoad.
      for (int d = first; d < last; ++d) diameters.f(units_.chartLength(table.diameterIn[static_cast<size_t>(d)]), 9, 2);
      report(diameters);
      report(Line().x(3).x(6).x(10).a(si ? "TOP LOAD, KN" : "TOP LOAD, TONS"));
      run_.report.flush();
      // Shortest length first: the table holds them longest first.
      for (int l = table.lengths() - 1; l >= 0; --l) {
        Line row;
        row.f(units_.chartLength(table.lengthIn[static_cast<size_t>(l)]), 9, 2);
        for (int d = first; d < last; ++d) row.f(units_.chartLoad(table.load(s, d, l)), 9, 2);
        report(row);
        run_.report.flush();
      }
    }
  }
}

}  // namespace pylox
