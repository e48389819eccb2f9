/*
 * Builds the input warnings: side coefficients and Nc entered at one end of a layer only, the
 * uplift credit and seating of a bell, and a top stress above the concrete strength. Each check
 * returns an empty string or vector when nothing applies, so the caller can test for emptiness
 * before writing. warningLine gives every message its common prefix, and layerName gives the layer
 * label the messages share. concreteStrength reads the Problem once, and its result is then passed
 * to concreteStressWarning with a case's largest top stress.
 */
#include "engine/models/InputWarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/FixedFormat.h"
#include "engine/models/Profile.h"

namespace pylox::models {

namespace {

// Concrete: Ec = 57,000·√f'c with both in psi (ACI 318), so
// f'c = (Ec / 57,000)² psi; the engine keeps Ec in tsf.
constexpr float kConcreteModulusFactorPsi = 57000.0f;
// Converts the modulus EPILE from tsf to psi: 2000 lb per ton over 144 in² per ft².
constexpr float kPsiPerTsf = 2000.0f / 144.0f;
constexpr float kPsfPerPsi = 144.0f;
constexpr float kKpaPerPsi = 6.895f;

// Every warning passes through here, so all of them start with the same prefix.
std::string warningLine(std::string_view text) { return Line().a("*** WARNING: ").a(text).str(); }

// Layers are numbered from 1 in the messages, so index 0 prints as LAYER 1.
std::string layerName(size_t index) { return Line().a("LAYER ").i(static_cast<long long>(index) + 1, 0).str(); }

// The name of the side coefficient a layer's model takes from its input, or
// nullptr when its model takes none (or estimates it whatever is entered).
const char* sideCoefficientName(const LayerModel& l) {
  switch (l.kind) {
    case kSand:
      if (l.method == kSandBetaMethod) return "BETA";
      // Sand methods numbered at or above the GEC10 method read the exponent m; any other non-beta
      // sand method reads Ko.
      return l.method >= kSandGec10Method ? "EXPONENT M" : "KO";
    case kClay:
      return l.method == kClayGec10Method ? nullptr : "ALPHA";  // GEC10 always estimates alpha
    case kClayShale: return "ALPHA";
    case kGravellySand:
    case kGravel: return "BETA";
    case kCfaSand: return l.method == kCfaFhwaMethod ? "BETA" : nullptr;
    case kCfaClay: return l.method == kCfaFhwaMethod ? "ALPHA" : nullptr;
    default: return nullptr;
  }
}

// Whether the base of a layer takes an entered Nc by the FHWA rules, which
// interpolate an Nc entered at one end towards 0 (GEC10 clay estimates it
// instead).
bool takesFhwaNc(const LayerModel& l) {
  switch (l.kind) {
    case kClay: return l.method != kClayGec10Method;
    case kClayShale: return true;
    case kCfaClay: return l.method != kCfaLpcMethod;
    default: return false;
  }
}

// True only when exactly one end holds an entered value; both ends entered, or neither, gives no
// warning.
bool enteredAtOneEndOnly(const std::array<LayerValues, 2>& ends, float LayerValues::*field) {
  return enteredAtEitherEnd(ends, field) && !enteredAtBothEnds(ends, field);
}

std::string oneEndLine(size_t index, const char* name, const std::array<LayerValues, 2>& ends,
                       float LayerValues::*field, std::string_view consequence) {
  // The end whose value exceeds kCoefficientEntered is the one reported. Otherwise the bottom
  // value is printed and the top is taken as 0.
  const bool atTop = ends[0].*field > kCoefficientEntered;
  return warningLine(Line()
                         .a(layerName(index)).a(": ").a(name).a(" ")
                         .f(ends[atTop ? 0 : 1].*field, 0, 3)
                         .a(atTop ? " AT TOP, 0 AT BOTTOM: " : " AT BOTTOM, 0 AT TOP: ")
                         .a(consequence)
                         .str());
}

const char* kindName(int kind) {
  switch (kind) {
    case kSand: return "SAND";
    case kDecomposedRock: return "DECOMPOSED ROCK OR GRAVEL";
    case kGravellySand: return "GRAVELLY SAND";
    case kGravel: return "GRAVEL";
    case kCfaSand: return "SAND (CFA)";
    default: return nullptr;  // not cohesionless
  }
}

}  // namespace

std::vector<std::string> oneEndCoefficientWarnings(const Profile& profile) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < profile.layers.size(); ++k) {
    const LayerModel& l = profile.layers[k];
    // The coefficient in use is the one the slices read; an estimated one
    // fills both ends.
    if (const char* name = sideCoefficientName(l);
        name != nullptr && !l.coefficientEstimated && enteredAtOneEndOnly(l.ends, &LayerValues::coefInUse))
      lines.push_back(oneEndLine(k, name, l.ends, &LayerValues::coefInUse, "NO SIDE RESISTANCE"));
    // An estimated Nc is left out of this check, like an estimated side coefficient above.
    if (takesFhwaNc(l) && !l.ncEstimated && enteredAtOneEndOnly(l.ends, &LayerValues::nc))
      lines.push_back(oneEndLine(k, "NC", l.ends, &LayerValues::nc, "BASE FALLS TOWARDS 0"));
  }
  return lines;
}

std::string bellUpliftCreditWarning(const Profile& profile, std::span<const int> sideLayers) {
  const Controls& c = profile.controls();
  // Written as !(RATIO > 1) so that a NaN RATIO also gives no warning.
  if (c.KCYCL != kUplift || !(c.RATIO > 1.0f)) return {};
  const bool credited = std::any_of(sideLayers.begin(), sideLayers.end(), [&](int k) {
    // Indexes that are negative or past the last layer are skipped, not read.
    return k >= 0 && static_cast<size_t>(k) < profile.layers.size() && !isBetaSide(profile.layers[static_cast<size_t>(k)]);
  });
  if (!credited) return {};
  return warningLine(Line().a("UPLIFT: SIDE RESISTANCE CREDITED x RATIO ").f(c.RATIO, 0, 3).a(" FOR THE BELL").str());
}

std::string bellInCohesionlessWarning(const Profile& profile, int baseLayer) {
  if (!(profile.controls().RATIO > 1.0f) || baseLayer < 0 || static_cast<size_t>(baseLayer) >= profile.layers.size())
    return {};
  const char* kind = kindName(profile.layers[static_cast<size_t>(baseLayer)].kind);
  // Only the kinds named by kindName count as cohesionless. Any other kind, clay or rock, gives no
  // warning.
  if (kind == nullptr) return {};
  return warningLine(
      Line().a("BELL SEATED IN ").a(layerName(static_cast<size_t>(baseLayer))).a(", ").a(kind).str());
}

ConcreteStrength concreteStrength(const Problem& problem) {
  ConcreteStrength s;
  // Starts at infinity so that isfinite below tells whether any strong-rock end had a positive
  // strength.
  float least = std::numeric_limits<float>::infinity();
  for (const Layer& layer : problem.layers) {
    if (!isStrongRock(layer.kind)) continue;
    for (const LayerValues& v : layer.ends)
      if (v.quConcrete > 0.0f) least = std::min(least, v.quConcrete);
  }
  if (std::isfinite(least)) {
    s.psf = least;
    return s;
  }
  // fcPsi here is Ec/57,000, the square root of f'c. For example, EPILE 259,560 tsf is 3,605,000
  // psi, and 3,605,000/57,000 ≈ 63.25, which squared gives about 4,000 psi, or 576,000 psf.
  const float fcPsi = problem.controls.EPILE * kPsiPerTsf / kConcreteModulusFactorPsi;
  s.psf = fcPsi * fcPsi * kPsfPerPsi;
  s.fromModulus = true;
  return s;
}

std::string concreteStressWarning(float topStressPsf, const ConcreteStrength& strength, bool si) {
  // A strength that is zero or negative disables the check, and so does a stress that does not
  // exceed the strength.
  if (!(strength.psf > 0.0f) || !(topStressPsf > strength.psf)) return {};
  // Divides psf by 144 to get psi, then multiplies by 6.895 for kPa. So 576,000 psf prints as 4000
  // PSI, or 27580 KPA.
  const float scale = (si ? kKpaPerPsi : 1.0f) / kPsfPerPsi;
  const char* unit = si ? " KPA" : " PSI";
  return warningLine(Line()
                         .a("TOP STRESS P/A ").i(std::lround(topStressPsf * scale), 0).a(unit)
                         .a(strength.fromModulus ? " > F'C " : " > CONCRETE STRENGTH ")
                         .i(std::lround(strength.psf * scale), 0).a(unit)
                         .a(strength.fromModulus ? " (EPILE=57000*SQRT(F'C))" : "")
                         .str());
}

}  // namespace pylox::models
