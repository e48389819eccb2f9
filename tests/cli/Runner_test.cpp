// The headless runner as a user calls it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;
};

Outcome runRunner(const std::string& args) {
  Outcome o;
  const std::string command = std::string(PYLOX_RUNNER) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return o;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe) != nullptr) o.output += buf.data();
  const int status = pclose(pipe);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

TEST(Runner, AnalysesAProjectAndNamesTheReport) {
  pylox::test::TempDir dir;
  const std::string project = dir.file("demo.px9d");
  fs::copy_file(std::string(PYLOX_EXAMPLES_DIR) + "/sand-clay-english-asd.px9d", project);
  const Outcome o = runRunner("'" + project + "'");
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_NE(o.output.find("status 0"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("report: " + dir.file("demo.px9o")), std::string::npos) << o.output;
  EXPECT_TRUE(fs::exists(dir.file("demo.px9o")));
  EXPECT_TRUE(fs::exists(dir.file("demo.px9p")));
  for (const char* scratch : {"demo.px9w", "demo.px9t", "demo.px9q", "demo.px9l", "names.dat", "TZDIAM.DAT"})
    EXPECT_FALSE(fs::exists(dir.file(scratch))) << scratch;
}

TEST(Runner, FailuresExitNonzeroWithTheirMeaning) {
  pylox::test::TempDir dir;
  EXPECT_EQ(runRunner("'" + dir.file("missing.px9d") + "'").exitCode, 2);
  EXPECT_EQ(runRunner("").exitCode, 2);
  const std::string bad = dir.write("bad.px9d", "Title\r\n1 \r\n2 1 x\r\n");
  const Outcome o = runRunner("'" + bad + "'");
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.output.find("status 14: the project file holds a malformed number"), std::string::npos) << o.output;
}

TEST(Runner, ANameTheFileSystemCannotTakeIsReportedNotAborted) {
  pylox::test::TempDir dir;
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {
      {dir.file(std::string(300, 'a') + ".px9d"), "cannot be used: File name too long"},
      {dir.write("plain.txt", "x") + "/inside.px9d", "cannot be used: Not a directory"},
  };
  for (const Case& c : cases) {
    const Outcome o = runRunner("'" + c.path + "'");
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_NE(o.output.find(c.path), std::string::npos) << o.output;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
  }
}

// A conversion needs no display and no GUI platform plugin: none is found
// here, and none is asked for.
TEST(Runner, ConvertsWithoutDisplayOrPlatformPlugin) {
  pylox::test::TempDir dir;
  const std::string converted = dir.file("converted.px9d");
  const Outcome o = runRunner("--convert '" + std::string(PYLOX_EXAMPLES_DIR) + "/rock-socket-english.px9d' '" +
                              converted + "'");
  ASSERT_EQ(o.exitCode, 0) << o.output;
  const std::string bare = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "
                           "QT_QPA_PLATFORM_PLUGIN_PATH=/nonexistent QT_PLUGIN_PATH=/nonexistent ";
  const std::string again = dir.file("again.px9d");
  FILE* pipe = popen((bare + PYLOX_RUNNER + " --convert '" + converted + "' '" + again + "' 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe) != nullptr) output += buf.data();
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_EQ(pylox::test::readFile(again), pylox::test::readFile(converted));
}

}  // namespace
