// Runs a command line through the shell as a user types it, for the tests of
// the headless runner, and collects its standard output.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace pylox::test {

struct CommandOutcome {
  int exitCode = -1;  // -1 when it did not end normally
  std::string output;
};

inline CommandOutcome runShellCommand(const std::string& command) {
  CommandOutcome o;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return o;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe) != nullptr) o.output += buf.data();
  const int status = pclose(pipe);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

}  // namespace pylox::test
