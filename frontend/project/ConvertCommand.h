// The --convert command of the headless runner.
#pragma once

#include <string>

namespace pylox {

// Converts the project OLD to the current format in NEW; returns the exit
// status (0 converted, 1 not: the reason went to the error stream).
int convertCommand(int argc, char** argv, const std::string& oldName, const std::string& newName);

}  // namespace pylox
