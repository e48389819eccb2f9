// The --json command of the headless runner.
#pragma once

#include <string>

#include "frontend/results/ResultsJson.h"

namespace pylox {

// Writes the results of the analysed project into `file` as JSON; returns the
// exit status (0 written, 1 not: the reason went to the error stream).
int jsonCommand(int argc, char** argv, const std::string& file, const std::string& project, const TRunOutcome& run);

}  // namespace pylox
