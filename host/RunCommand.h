// The headless runner's run of one project: the engine analyses the project
// and the result files are written beside it.
#pragma once

#include <ostream>
#include <string>

namespace pylox {

// Runs the engine library found beside the running program on `project`,
// with the run file in a private temporary folder so that two runs never
// collide. Tells the status and the result files on `out`, a failure on
// `err`, naming the project. Returns the runner's exit status: 0 a clean
// run, 1 a run with a flagged condition, 2 no such project, a name the file
// system or the run file cannot take, or no temporary folder, 3 the engine
// could not be run. When the engine ran, its status goes to `engineStatus`
// (when given).
int runProjectCommand(const std::string& project, std::ostream& out, std::ostream& err, int* engineStatus = nullptr);

// The runner's options that need the project model or drawing live in a
// second program beside the runner, so that a plain run loads none of their
// libraries. Replaces the running program by `program` (a file name in the
// runner's folder) with the same arguments; the arguments are passed as they
// are, never through a shell. Returns only when the program cannot be
// started: 2 when it is not installed, 3 when it does not start.
int handOverCommand(const std::string& program, char** argv, std::ostream& err);

}  // namespace pylox
