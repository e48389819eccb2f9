// Reading a project file into the problem model: the reading order of the
// file, the defaults and corrections made while reading, and the conversion
// of SI input to the internal English units.
#pragma once

#include <string>
#include <vector>

#include "engine/ListInput.h"
#include "engine/Problem.h"

namespace pylox {

// SI to internal English units.
namespace si {
constexpr float kMetreToFt = 3.2808f;
constexpr float kKnPerM3ToPcf = 6.3659f;
constexpr float kKpaToPsf = 20.885f;
constexpr float kKnToTons = 0.1124f;
constexpr float kMetreToInch = 1000.0f / 25.4f;  // slump of concrete
}  // namespace si

// Moduli are kept in tsf: English input is in psi, SI input in kPa.
constexpr float kPsiToTsf = 144.0f / 2000.0f;
constexpr float kKpaToTsf = si::kKpaToPsf / 2000.0f;

struct ReadResult {
  Problem problem;
  // The proposed depth lies below the bottom of the last layer.
  bool depthBeyondProfile = false;
};

// Reads the statements of a project file (its lines, without line ends).
// Throws InputError for a malformed number, a file that ends early, or a
// count outside the engine's storage.
ReadResult readProject(ListInput& in);

// Converts an SI problem to the internal units in place (lengths, unit
// weights, stresses, forces, moduli); English problems get their moduli in
// tsf. Keeps nothing else.
void convertToInternalUnits(Problem& problem);

}  // namespace pylox
