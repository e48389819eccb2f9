// Warnings for inputs that the models accept but that take resistance away
// without a word, or that ask more of the shaft than its materials carry.
// Each warning is one line of at most 80 columns that starts with
// "*** WARNING: " and names the layer and the value; the driver writes it to
// the case's warning collector (and so into the report) and to the run notes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/models/Models.h"

namespace pylox::models {

constexpr int kWarningColumns = 80;

// A side coefficient (Ko, beta, alpha, the GEC10 exponent m) entered at one
// end of a layer and 0 at the other is used as 0 along the whole layer: the
// layer has no side resistance. An FHWA bearing factor Nc entered at one end
// only falls in a straight line towards 0 across the layer, and the base
// resistance with it. One line per such coefficient, top layer first.
std::vector<std::string> oneEndCoefficientWarnings(const Profile& profile);

// Uplift of a belled shaft: the side resistance of every layer along the
// shaft whose model is not a beta form is multiplied by RATIO, a credit for
// the pull-out of the bell. Empty when no such layer lies along the side.
std::string bellUpliftCreditWarning(const Profile& profile, std::span<const int> sideLayers);

// A bell seated in cohesionless soil or gravel, which cannot be relied on to
// stand open while the bell is cut. Empty for any other base layer.
std::string bellInCohesionlessWarning(const Profile& profile, int baseLayer);

// The compressive strength of the concrete of the shaft: the least strength
// entered with a strong-rock socket, or, where none is, the strength that the
// shaft's modulus corresponds to by Ec = 57,000·√f'c (psi).
struct ConcreteStrength {
  float psf = 0.0f;
  bool fromModulus = false;
};
ConcreteStrength concreteStrength(const Problem& problem);

// The largest top stress P/A of a case's load-settlement points (psf)
// against the concrete strength; empty when it does not exceed it.
// Stresses are printed in psi, or kPa for an SI project.
std::string concreteStressWarning(float topStressPsf, const ConcreteStrength& strength, bool si);

}  // namespace pylox::models
