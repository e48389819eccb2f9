// The --xlsx command of the headless runner.
#pragma once

#include <string>

namespace pylox {

// Writes the workbook of the analysed project's graphs and capacity tables
// into `file`; returns the exit status (0 written, 1 not: the reason went to
// the error stream).
int xlsxCommand(int argc, char** argv, const std::string& file, const std::string& project);

}  // namespace pylox
