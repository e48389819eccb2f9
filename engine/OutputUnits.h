// Conversion of computed values from the engine's internal English units
// (ft, cu yd, tons, psf, pcf) to the units of the project for printing and
// plotting. English projects print the internal values unchanged; SI projects
// print metres, cubic metres, kN, kPa and kN/m³. This is the one place where
// results leave the internal units.
#pragma once

namespace pylox {

namespace si_out {
constexpr float kFtPerMetre = 3.2808f;         // ft in one metre
constexpr float kCuYdPerCuM = 1.3078f;         // cubic yards in one cubic metre
constexpr float kTonsPerKn = 0.1124f;          // tons (2000 lb) in one kN
constexpr float kTonsPerCuYdPerKnPerCuM = 0.08594586f;  // (tons/cu yd) in one kN/m³ of concrete volume
constexpr float kPsfPerKpa = 20.885f;          // psf in one kPa
constexpr float kSqMPerSqIn = 0.00064516f;     // square metres in one square inch
constexpr float kInPerMetre = 39.37f;          // inches in one metre (design charts)
constexpr float kLbPerKn = 224.82014f;         // pounds in one kN (design charts)
}  // namespace si_out

class OutputUnits {
 public:
  explicit OutputUnits(bool si) : si_(si) {}
  bool si() const { return si_; }

  float length(float ft) const { return si_ ? ft / si_out::kFtPerMetre : ft; }
  float volume(float cuYd) const { return si_ ? cuYd / si_out::kCuYdPerCuM : cuYd; }
  float force(float tons) const { return si_ ? tons / si_out::kTonsPerKn : tons; }
  float forcePerVolume(float tonsPerCuYd) const {
    return si_ ? tonsPerCuYd / si_out::kTonsPerCuYdPerKnPerCuM : tonsPerCuYd;
  }
  float stress(float psf) const { return si_ ? psf / si_out::kPsfPerKpa : psf; }
  // Steel area: square inches, or square metres in SI projects.
  float steelArea(float sqIn) const { return si_ ? sqIn * si_out::kSqMPerSqIn : sqIn; }
  // Design-chart values, kept in inches and pounds by the load-transfer
  // analysis: feet or metres, tons or kN.
  float chartLength(float inches) const { return si_ ? inches / si_out::kInPerMetre : inches / 12.0f; }
  float chartLoad(float pounds) const { return si_ ? pounds / si_out::kLbPerKn : pounds / 2000.0f; }

 private:
  bool si_;
};

}  // namespace pylox
