// The headless runner as a user calls it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Outcome = pylox::test::CommandOutcome;

Outcome runRunner(const std::string& args) {
  return pylox::test::runShellCommand(std::string(PYLOX_RUNNER) + " " + args + " 2>&1");
}

// Runs a copy of an example, named `name` in `dir`.
Outcome runExample(const pylox::test::TempDir& dir, const std::string& example, const std::string& name) {
  const std::string project = dir.file(name);
  fs::copy_file(std::string(PYLOX_EXAMPLES_DIR) + "/" + example, project);
  return runRunner("'" + project + "'");
}

TEST(Runner, AnalysesAProjectAndNamesTheReport) {
  pylox::test::TempDir dir;
  const Outcome o = runExample(dir, "sand-clay-english-asd.px9d", "demo.px9d");
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_NE(o.output.find("status 0"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("report: " + dir.file("demo.px9o")), std::string::npos) << o.output;
  EXPECT_TRUE(fs::exists(dir.file("demo.px9o")));
  EXPECT_TRUE(fs::exists(dir.file("demo.px9p")));
  for (const char* scratch : {"demo.px9w", "demo.px9t", "demo.px9q", "demo.px9l", "names.dat", "TZDIAM.DAT"})
    EXPECT_FALSE(fs::exists(dir.file(scratch))) << scratch;
}

// A run that went through still shows the engine's warnings, each once,
// between its status and the paths of its files.
TEST(Runner, ShowsTheWarningsOfARunThatWentThrough) {
  pylox::test::TempDir dir;
  const Outcome o = runExample(dir, "rock-socket-english.px9d", "socket.px9d");
  EXPECT_EQ(o.exitCode, 0) << o.output;
  const std::string warning = "\n*** WARNING: TOP STRESS P/A 5797 PSI > CONCRETE STRENGTH 4000 PSI\nreport: ";
  EXPECT_NE(o.output.find(warning), std::string::npos) << o.output;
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

// A path the run file cannot frame is refused before anything is written:
// a line break would make the engine take the next line of the path as
// another path (here an unrelated file named by the first line), and the
// engine takes no path longer than 255 characters.
TEST(Runner, PathsTheRunFileCannotFrameAreRefusedBeforeAnythingIsWritten) {
  pylox::test::TempDir dir;
  const std::string example = std::string(PYLOX_EXAMPLES_DIR) + "/sand-clay-english-asd.px9d";
  // A project path of `length` characters, in a folder of its own so that no
  // name in it is longer than the file system takes.
  const auto ofLength = [&dir](size_t length) {
    const std::string folder = dir.file(std::string(150 - dir.path().string().size(), 'f'));
    return folder + "/" + std::string(length - folder.size() - 1 - 5, 'p') + ".px9d";
  };
  struct Case {
    std::string project;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {dir.file("victim\nx.px9d"), 2, "\"" + dir.file("victim\\nx.px9d") + "\" cannot be run: it holds a line feed"},
      {dir.file("victim\rx.px9d"), 2, "cannot be run: it holds a carriage return"},
      {dir.file("victim\tx.px9d"), 2, "cannot be run: it holds the control character 9"},
      {ofLength(255), 0, "status 0"},
      {ofLength(256), 2, "cannot be run: it is 256 characters long, longer than the 255 characters the engine takes"},
      {ofLength(300), 2, "cannot be run: it is 300 characters long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    const std::string victim = dir.write("victim", "not a result file");
    fs::create_directories(fs::path(c.project).parent_path());
    fs::copy_file(example, c.project, fs::copy_options::overwrite_existing);
    const Outcome o = runRunner("'" + c.project + "'");
    EXPECT_EQ(o.exitCode, c.exitCode) << o.output;
    EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
    EXPECT_EQ(pylox::test::readFile(victim), "not a result file");
    if (c.exitCode == 2) {  // the project and the victim alone
      size_t files = 0;
      for (const auto& e : fs::recursive_directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
      EXPECT_EQ(files, 2u) << o.output;
    }
    fs::remove(c.project);
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() != "victim") fs::remove_all(e.path());
  }
}

// A plain run needs no Qt library: the runner links none (the options that
// need one are handed over to a second program), and an unknown option is
// answered by that program with the usage.
TEST(Runner, PlainRunLinksNoQtLibraryAndHandsOptionsOver) {
  FILE* pipe = popen(("ldd " + std::string(PYLOX_RUNNER) + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string libraries;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe) != nullptr) libraries += buf.data();
  pclose(pipe);
  EXPECT_NE(libraries.find("libstdc++"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;

  const Outcome o = runRunner("--no-such-option");
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.output.find("usage: pylox-run"), std::string::npos) << o.output;
}

}  // namespace
