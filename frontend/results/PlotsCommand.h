// The --plots command of the headless runner.
#pragma once

#include <string>

namespace pylox {

// Writes the result graphs of an analysed project into `folder`; returns the
// exit status (0 written, 1 not: the reason went to the error stream).
int plotsCommand(int argc, char** argv, const std::string& folder, const std::string& project);

}  // namespace pylox
