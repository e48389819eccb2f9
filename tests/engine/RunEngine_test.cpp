// The engine library as a host sees it: the entry point, the run file, the
// report header blocks, the merges and the failures of a run.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/RunSteps.h"
#include "tests/support/TempDir.h"

namespace pylox {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;

std::vector<std::string> linesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(readFile(path));
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

// Calls IPYLOX of a freshly loaded engine with the given folder as the
// current directory.
int callEngine(const fs::path& dir, int a = 9, int b = 1) {
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  DynamicLibrary engine;
  EXPECT_TRUE(engine.load(PYLOX_ENGINE_LIBRARY)) << engine.error();
  auto* entry = reinterpret_cast<int (*)(int, int)>(engine.procedure("IPYLOX"));
  const int status = entry != nullptr ? entry(a, b) : -1;
  engine.release();
  fs::current_path(saved);
  return status;
}

std::string example(const std::string& name) {
  return std::string(PYLOX_EXAMPLES_DIR) + "/" + name + ".px9d";
}

TEST(EngineEntry, WrongArgumentsReturnOneAndTouchNothing) {
  TempDir dir;
  writeRunFile(dir.file("names.dat"), dir.file("p.px9d"));
  fs::copy_file(example("sand-clay-english-asd"), dir.file("p.px9d"));
  EXPECT_EQ(callEngine(dir.path(), 9, 2), kStatusBadArguments);
  EXPECT_EQ(callEngine(dir.path(), 8, 1), kStatusBadArguments);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"names.dat", "p.px9d"}));
}

TEST(EngineEntry, RunsTwiceInOneProcessAndWritesTheHeaderBlocks) {
  TempDir dir;
  const std::string project = dir.file("shaft.px9d");
  fs::copy_file(example("sand-clay-english-asd"), project);
  for (int run = 0; run < 2; ++run) {
    const EngineCallResult r = runEngine(project, dir.path().string(), PYLOX_ENGINE_LIBRARY);
    ASSERT_EQ(r.outcome, EngineCallResult::Outcome::Ran) << r.detail;
    EXPECT_EQ(r.status, kStatusOk);
  }
  const std::vector<std::string> report = linesOf(dir.file("shaft.px9o"));
  ASSERT_GE(report.size(), 22u);
  const std::string expected[] = {
      "     " + std::string(73, '='),
      "",
      "                      PYLOX for Windows, Version 2023.9.01   ",
      "",
      "                    VERTICALLY LOADED DRILLED SHAFT ANALYSIS",
      "",
      "     " + std::string(73, '='),
      "",
      "",
      "     Path to file locations      : " + dir.path().string() + "/",
      "     Name of input data file     : shaft.px9d",
      "     Name of output file         : shaft.px9o",
      "     Name of plot output file    : shaft.px9p",
      "     Name of runtime file        : shaft.px9r",
      "",
      "",
      "     " + std::string(73, '-'),
      "                          Time and Date of Analysis",
      "     " + std::string(73, '-'),
      ""};
  for (size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(report[k], expected[k]) << "line " << k + 1;
  EXPECT_EQ(report[20].rfind("               Date:  ", 0), 0u) << report[20];
  // The t-z listing starts with the same header, then the date block.
  const std::vector<std::string> listing = linesOf(dir.file("shaft.px9z"));
  ASSERT_GE(listing.size(), 14u);
  EXPECT_EQ(listing[2], expected[2]);
  EXPECT_EQ(listing[10], expected[17]);
  // The host's scratch files and the run file are gone.
  for (const char* ext : {".px9w", ".px9t", ".px9q", ".px9l"}) EXPECT_FALSE(fs::exists(dir.file(std::string("shaft") + ext))) << ext;
  EXPECT_FALSE(fs::exists(dir.file("names.dat")));
}

TEST(EngineEntry, DateBlock) {
  TempDir dir;
  EngineRun run;
  run.report.create(dir.file("r.txt"));
  run.tzListing.create(dir.file("z.txt"));
  std::tm when{};
  when.tm_year = 2023 - 1900;
  when.tm_mon = 4;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 7;
  when.tm_sec = 3;
  writeRunDateTime(run, when);
  when.tm_mon = 12;  // outside January to December: no date line
  writeRunDateTime(run, when);
  run.report.close();
  run.tzListing.close();
  const std::vector<std::string> lines = linesOf(dir.file("r.txt"));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[4], "               Date:  May 05, 2023     Time:  09:07:03");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(readFile(dir.file("z.txt")), readFile(dir.file("r.txt")));
}

TEST(EngineEntry, MergedLinesAreExactlyEightyColumns) {
  TempDir dir;
  const std::string side = dir.write("side.txt", std::string(100, 'x') + "\n\nshort\n");
  TextFile target;
  target.create(dir.file("target.txt"));
  target.line("first");
  mergeSideFile(side, target);
  mergeSideFile(dir.file("missing.txt"), target);  // nothing to merge
  target.close();
  const std::vector<std::string> lines = linesOf(dir.file("target.txt"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], std::string(80, 'x'));
  EXPECT_EQ(lines[2], std::string(80, ' '));
  EXPECT_EQ(lines[3], "short" + std::string(75, ' '));
}

// Failures of the run itself: a nonzero status, a line in the run notes where
// their path is known, and no crash.
TEST(EngineEntry, RunFailuresGiveAStatusAndARunNote) {
  TempDir dir;
  // No run file at all.
  EXPECT_EQ(callEngine(dir.path()), kStatusNoRunFile);

  // A run file of fewer than 14 lines: the run notes (line 5) say why.
  dir.write("names.dat", "2023.9.01\n" + dir.file("p.px9d") + "\n" + dir.file("p.px9o") + "\n" +
                             dir.file("p.px9p") + "\n" + dir.file("p.px9r") + "\n");
  EXPECT_EQ(callEngine(dir.path()), kStatusShortRunFile);
  EXPECT_NE(readFile(dir.file("p.px9r")).find("names.dat"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.file("p.px9o")));

  // A path longer than 255 characters is refused whole, never cut to the
  // name of another file: nothing is written, not even the run notes.
  for (const size_t length : {size_t{255}, size_t{256}, size_t{300}}) {
    SCOPED_TRACE(length);
    TempDir run;
    const std::string folder = run.file(std::string(200 - run.path().string().size() - 1, 'f'));
    fs::create_directory(folder);
    const std::string project = folder + "/" + std::string(length - folder.size() - 1 - 5, 'p') + ".px9d";
    ASSERT_EQ(project.size(), length);
    std::ofstream(project) << readFile(example("sand-clay-english-asd"));
    writeRunFile(run.file("names.dat"), project);  // the host's check is bypassed here
    const int status = callEngine(run.path());
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
    if (length == 255) {
      EXPECT_NE(status, kStatusNoRunFile);
      EXPECT_GT(files, 1u);
    } else {
      EXPECT_EQ(status, kStatusNoRunFile);
      EXPECT_EQ(files, 1u);  // the project alone
    }
  }

  // A missing project file: only the run notes are written.
  writeRunFile(dir.file("names.dat"), dir.file("p.px9d"));
  EXPECT_EQ(callEngine(dir.path()), kStatusNoProjectFile);
  EXPECT_NE(readFile(dir.file("p.px9r")).find("p.px9d cannot be opened"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.file("p.px9o")));
  EXPECT_FALSE(fs::exists(dir.file("p.px9p")));
}

// A project file that is not a regular file (a folder, a link to an endless
// device) or that is larger than any project is refused before it is read.
TEST(EngineEntry, ProjectsThatAreNoRegularFileOrTooLargeAreRefused) {
  struct Case {
    std::function<void(const std::string&)> make;
    std::string note;
  };
  const Case cases[] = {
      {[](const std::string& p) { fs::create_directory(p); }, "is not a regular file"},
      {[](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
      {[](const std::string& p) {
         std::ofstream(p).put(' ');
         fs::resize_file(p, 16u * 1024u * 1024u + 1u);
       },
       "is larger than 16 MB"},
      {[](const std::string& p) { std::ofstream(p) << std::string(100001, '\n'); }, "has more than 100000 lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    TempDir dir;
    c.make(dir.file("p.px9d"));
    writeRunFile(dir.file("names.dat"), dir.file("p.px9d"));
    EXPECT_EQ(callEngine(dir.path()), kStatusNoProjectFile);
    EXPECT_NE(readFile(dir.file("p.px9r")).find("p.px9d " + c.note), std::string::npos) << readFile(dir.file("p.px9r"));
    EXPECT_FALSE(fs::exists(dir.file("p.px9o")));
  }
}

TEST(EngineEntry, MalformedAndTruncatedProjectsNameTheFileLineAndWord) {
  struct Case {
    std::string content;
    int status;
    std::string note;
  };
  const std::string good = readFile(example("sand-clay-english-asd"));
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const Case cases[] = {
      {replaced("3 3 0 0 5", "3 3 0 x 5"), kStatusMalformedInput,
       "p.px9d, line 4, item 4: a number was expected for BELANGL but \"x\" was found"},
      {replaced("\r\n1 \r\n", "\r\n3 \r\n"), kStatusInputOutOfRange,
       "p.px9d, line 2, item 1: The unit system must be from 1 to 2, not 3"},
      {replaced("1 20 \r\n", "12 20 \r\n"), kStatusInputOutOfRange,
       "p.px9d, line 6, item 1: The soil kind must be from 1 to 11, not 12"},
      {good.substr(0, good.find("2 60")), kStatusTruncatedInput, "p.px9d, line 11: the file ends before the value of the layer kind"},
      {"", kStatusTruncatedInput, "p.px9d, line 1: the file is empty"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("p.px9d", c.content);
    writeRunFile(dir.file("names.dat"), dir.file("p.px9d"));
    EXPECT_EQ(callEngine(dir.path()), c.status);
    EXPECT_NE(readFile(dir.file("p.px9r")).find(c.note), std::string::npos) << readFile(dir.file("p.px9r"));
    // The report keeps its header and says what went wrong.
    EXPECT_NE(readFile(dir.file("p.px9o")).find("*** INPUT ERROR"), std::string::npos);
  }
}

TEST(EngineEntry, DeepProposedLengthWarnsInNotesAndReport) {
  TempDir dir;
  std::string text = readFile(example("sand-clay-english-asd"));
  text.replace(text.find("2 10 40 2.5 3"), 13, "2 10 70 2.5 3");
  dir.write("p.px9d", text);
  writeRunFile(dir.file("names.dat"), dir.file("p.px9d"));
  callEngine(dir.path());
  for (const char* ext : {"p.px9r", "p.px9o"}) {
    const std::string content = readFile(dir.file(ext));
    EXPECT_NE(content.find("\n\n     *********************WARNING**********************\n"
                           "     PLEASE PROVIDE THE SOIL DEPTH THAT IS TWO-DIAMETER DEEPER\n"
                           "     THAN THE TIP OF DRILLED SHAFTS\n\n\n"),
              std::string::npos)
        << ext;
  }
}

}  // namespace
}  // namespace pylox
