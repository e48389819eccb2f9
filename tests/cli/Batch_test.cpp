// pylox-run --batch: the log, the messages file, the exit code, and the same
// results whatever the number of parallel runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Outcome = pylox::test::CommandOutcome;

// Runs the runner in `dir` with its standard error thrown away.
Outcome runBatch(const fs::path& dir, const std::string& args) {
  return pylox::test::runShellCommand("cd '" + dir.string() + "' && " + PYLOX_RUNNER + " " + args + " 2>/dev/null");
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The log without its two date lines (each follows a start or completion line).
std::vector<std::string> logWithoutDates(const std::string& text) {
  std::vector<std::string> lines;
  bool skipNext = false;
  for (const std::string& line : linesOf(text)) {
    if (!skipNext) lines.push_back(line);
    skipNext = line.rfind("* Start Multi-File", 0) == 0 || line.rfind("* Multi-File Analysis Completed", 0) == 0;
  }
  return lines;
}

// A result file without the report's date lines.
std::string withoutDateLines(const std::string& path) {
  std::string kept;
  for (const std::string& line : linesOf(pylox::test::readFile(path)))
    if (line.find("Date:") == std::string::npos) kept += line + "\n";
  return kept;
}

const char* const kExamples[] = {"sand-clay-english-asd", "rock-socket-english", "cfa-pile-english"};
const char* const kResultExtensions[] = {".px9o", ".px9p", ".px9r", ".px9z", ".px9c", ".px9k", ".px9m", ".px9n"};

// Three examples, a missing file, an older-format file and a malformed one.
class BatchRun : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kExamples)
      fs::copy_file(std::string(PYLOX_EXAMPLES_DIR) + "/" + name + ".px9d", dir.file(std::string(name) + ".px9d"));
    dir.write("old.px8d", "Title\r\n");
    dir.write("bad.px9d", "Title\r\n1 \r\n2 1 x\r\n");
    dir.write("study.pyb",
              "sand-clay-english-asd.px9d\r\nrock-socket-english.px9d\r\ncfa-pile-english.px9d\r\n"
              "missing.px9d\r\nold.px8d\r\nbad.px9d\r\n\r\n");
  }
  std::string path(const std::string& name) const { return fs::canonical(dir.path()).string() + "/" + name; }

  pylox::test::TempDir dir;
};

TEST_F(BatchRun, LogsEveryFileInListOrderAndFailsWhenAnyFileWasNotAnalysed) {
  const Outcome o = runBatch(dir.path(), "--batch study.pyb --jobs 2");
  EXPECT_EQ(o.exitCode, 1) << o.output;
  std::vector<std::string> expected = {"* Start Multi-File Analysis *", ""};
  int i = 0;
  for (const char* name : kExamples) {
    expected.insert(expected.end(), {"File " + std::to_string(++i) + "/6 : " + path(std::string(name) + ".px9d"),
                                     "- Reading File", "- Analyzing File", "  * Computation completed.",
                                     "    Please check your results", ""});
  }
  expected.insert(expected.end(),
                  {"File 4/6 : " + path("missing.px9d"), "- Reading File",
                   "  * Input file does not exist. Please check", "",
                   "File 5/6 : " + path("old.px8d"), "- Reading File",
                   "  * Older project file format: open it in the program and save it as .px9d first", "",
                   "File 6/6 : " + path("bad.px9d"), "- Reading File", "- Analyzing File",
                   "  * Not analyzed: the project file could not be read",
                   "    Error on Line 3 Item 3 A floating point number was expected but not found.", "",
                   "* Multi-File Analysis Completed *", ""});
  EXPECT_EQ(logWithoutDates(o.output), expected);
  // The messages file holds the same lines, with CR LF ends.
  const std::string messages = pylox::test::readFile(dir.file("study.pym"));
  EXPECT_EQ(linesOf(messages), linesOf(o.output));
  EXPECT_NE(messages.find("* Start Multi-File Analysis *\r\n"), std::string::npos);
  // Nothing but each project's own results and the log was written.
  for (const char* left : {"names.dat", "TZDIAM.DAT", "old.px9o", "bad.px9o", "bad.px9d.bak"})
    EXPECT_FALSE(fs::exists(dir.file(left))) << left;
  EXPECT_EQ(pylox::test::readFile(dir.file("bad.px9d")), "Title\r\n1 \r\n2 1 x\r\n");
}

TEST_F(BatchRun, OneOrTwoRunsAtATimeGiveTheSameLogAndReports) {
  const Outcome one = runBatch(dir.path(), "--batch study.pyb --jobs 1");
  std::map<std::string, std::string> results;
  for (const char* name : kExamples)
    for (const char* ext : kResultExtensions) {
      const std::string file = dir.file(std::string(name) + ext);
      results[file] = withoutDateLines(file);
      fs::remove(file);
    }
  const Outcome two = runBatch(dir.path(), "--batch study.pyb --jobs 2");
  EXPECT_EQ(one.exitCode, two.exitCode);
  EXPECT_EQ(logWithoutDates(one.output), logWithoutDates(two.output));
  for (const auto& [file, content] : results) {
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(withoutDateLines(file), content) << file;
  }
}

TEST_F(BatchRun, TheSameProjectListedTwiceRunsTwiceWithoutCollision) {
  dir.write("twice.pyb", "cfa-pile-english.px9d\r\n" + path("cfa-pile-english.px9d") + "\r\n\r\n");
  const Outcome o = runBatch(dir.path(), "--batch twice.pyb --jobs 2");
  EXPECT_EQ(o.exitCode, 0) << o.output;
  const std::vector<std::string> lines = logWithoutDates(o.output);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "  * Computation completed."), 2) << o.output;
  const Outcome alone = runBatch(dir.path(), "--batch twice.pyb --jobs 1");
  EXPECT_EQ(logWithoutDates(alone.output), lines);
}

// The summary of a study with its JSON documents: one row per listed entry,
// in list order, the analysed projects with the final values their reports
// print (the last row of the first case), the others with their reason; a
// name holding the separator is quoted.
TEST_F(BatchRun, JsonFolderGetsADocumentPerAnalysedProjectAndOneSummaryRowPerEntry) {
  dir.write("repeated.pyb", "sand-clay-english-asd.px9d\r\nmissing.px9d\r\nold.px8d\r\n" +
                                path("sand-clay-english-asd.px9d") + "\r\nsi, lrfd.px9d\r\n");
  fs::copy_file(std::string(PYLOX_EXAMPLES_DIR) + "/si-lrfd-clay-sand.px9d", dir.file("si, lrfd.px9d"));
  const Outcome o = runBatch(dir.path(), "--batch repeated.pyb --jobs 2 --json-dir out");
  EXPECT_EQ(o.exitCode, 1) << o.output;  // a file was missing
  const std::vector<std::string> summary = linesOf(pylox::test::readFile(dir.file("out/summary.csv")));
  // Values of the reports' last rows: sand over clay, 3 ft, 40 ft (ASD, QDN);
  // SI LRFD clay and sand, 1.2 m, 15 m (LRFD QU).
  const std::string sand = path("sand-clay-english-asd.px9d") + ",0,1,3,40,205.83,82.95,288.79,109.98,ASD,English,";
  const std::vector<std::string> expected = {
      "file,status,cases,diameter,length,QS,QB,QU,allowable_or_factored,method,unit_system,json",
      sand + "sand-clay-english-asd.json",
      path("missing.px9d") + ",missing,,,,,,,,,,",
      path("old.px8d") + ",refused,,,,,,,,,,",
      sand + "sand-clay-english-asd-2.json",
      "\"" + path("si, lrfd.px9d") + "\",0,1,1.2,15,1845.3,1789,3634.3,1792.65,LRFD,SI,\"si, lrfd.json\""};
  EXPECT_EQ(summary, expected);
  EXPECT_TRUE(fs::exists(dir.file("out/sand-clay-english-asd-2.json")));
  EXPECT_FALSE(fs::exists(dir.file("out/missing.json")));
}

TEST_F(BatchRun, ListsAndOptionsThatCannotBeUsed) {
  dir.write("empty.pyb", "\r\n");
  const Outcome empty = runBatch(dir.path(), "--batch empty.pyb");
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(logWithoutDates(empty.output),
            (std::vector<std::string>{"* Start Multi-File Analysis *", "", "* Multi-File Analysis Completed *", ""}));
  struct Case {
    std::string args;
    int exitCode;
  };
  const Case cases[] = {
      {"--batch nothing.pyb", 2},        // no list file
      {"--batch .", 2},                  // a folder for a list
      {"--batch study.pyb --jobs 0", 2}, // no runs at a time
      {"--batch study.pyb --jobs x", 2},
      {"--batch", 2},
      {"--batch study.pyb --json-dir", 2},
      {"--batch study.pyb --json-dir a --json-dir b", 2},
      {"--batch study.pyb --jobs 1 --jobs 2", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(runBatch(dir.path(), c.args).exitCode, c.exitCode) << c.args;
}

}  // namespace
