// The batch run without its window: list and messages files, list edits, the
// logs of Check Files and Run All Analyses, and the per-file messages.
#include <QDir>

#include <deque>
#include <filesystem>
#include <utility>

#include "frontend/project/BatchRun.h"
#include "tests/frontend/project/BatchLogLines.h"
#include "tests/frontend/project/ProjectFixture.h"

using namespace pylox;
using pylox::test::WithoutDateLines;

namespace {


class BatchRunTest : public test::ProjectTest {};

TEST_F(BatchRunTest, ListFileReadsWhatWasWrittenAndKeepsAHandWrittenLastPath) {
  ASSERT_TRUE(WriteBatchList(Path("w.pyb"), {"/a/one.px9d", "", "/b/two.px9d"}));
  EXPECT_EQ(test::readFile(dir.file("w.pyb")), "/a/one.px9d\r\n\r\n/b/two.px9d\r\n\r\n");
  EXPECT_EQ(ReadBatchList(Path("w.pyb")), QStringList({"/a/one.px9d", "", "/b/two.px9d"}));
  ASSERT_TRUE(WriteBatchList(Path("none.pyb"), {}));
  EXPECT_EQ(ReadBatchList(Path("none.pyb")), QStringList());

  struct Case {
    const char* text;
    QStringList files;
  };
  const Case cases[] = {
      {"a\r\nb\r\n\r\n", {"a", "b"}},  // as the program writes it
      {"a\r\nb", {"a", "b"}},          // no line end after the last path
      {"a\nb\n", {"a", "b"}},          // LF line ends, no empty line
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {}},
  };
  for (const Case& c : cases) {
    dir.write("h.pyb", c.text);
    EXPECT_EQ(ReadBatchList(Path("h.pyb")), c.files) << c.text;
  }
  QString error;
  EXPECT_TRUE(ReadBatchList(Path("missing.pyb"), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());

  ASSERT_TRUE(WriteBatchMessages(Path("m.pym"), {"* Start Multi-File Check *", ""}));
  EXPECT_EQ(test::readFile(dir.file("m.pym")), "* Start Multi-File Check *\r\n\r\n\r\n");
}

TEST_F(BatchRunTest, AddingAndReplacingFollowTheirLetterCaseRules) {
  QStringList files;
  EXPECT_TRUE(AddBatchFile(files, "/p/a.px9d"));
  EXPECT_FALSE(AddBatchFile(files, "/p/a.px9d"));
  EXPECT_TRUE(AddBatchFile(files, "/p/A.px9d"));  // another letter case is another entry
  EXPECT_EQ(files, QStringList({"/p/a.px9d", "/p/A.px9d"}));

  struct Case {
    QString item, find, by, expected;
  };
  const Case cases[] = {
      {"/old/OLD.px9d", "old", "new", "/new/new.px9d"},  // found as typed: every case replaced
      {"/OLD/x.px9d", "old", "new", "/OLD/x.px9d"},      // only in other letters: unchanged
      {"/old/x.px9d", "", "new", "/old/x.px9d"},         // nothing to find
      {"/a/b.px9d", "/a/", "/c/d/", "/c/d/b.px9d"},
  };
  for (const Case& c : cases) {
    QStringList list{c.item};
    ReplaceInBatchList(list, c.find, c.by);
    EXPECT_EQ(list.first(), c.expected) << c.item.toStdString() << " " << c.find.toStdString();
  }
}

TEST_F(BatchRunTest, CheckFilesLogsWhetherEachEntryExists) {
  const QString there = WriteFile("there.px9d", "x\n");
  const QString gone = Path("gone.px9d");
  TBatchLogLines log;
  CheckBatchFiles({there, gone, Path("")}, log);
  EXPECT_EQ(WithoutDateLines(log.lines),
            QStringList({"* Start Multi-File Check *", "", "File 1/3 : " + there, "- Checking File",
                         "  Input file Exists ", "", "File 2/3 : " + gone, "- Checking File",
                         "  * Input file does not exist. Please check", "", "File 3/3 : " + Path(""),
                         "- Checking File", "  * Input file does not exist. Please check", "",
                         "* Multi-File Check Completed *", ""}));
}

TEST_F(BatchRunTest, OpeningRefusalsByFileAndExtension) {
  struct Case {
    std::string name;
    bool create;
    QString refusal;
  };
  const Case cases[] = {
      {"a.px9d", true, ""},
      {"b.PX9D", true, ""},
      {"c.px9d", false, kBatchFileMissing},
      {"d.px8d", true, kBatchOlderFormat},
      {"e.PXD", true, kBatchOlderFormat},
      {"f.txt", true, kBatchExtensionRefused},
  };
  for (const Case& c : cases) {
    if (c.create) dir.write(c.name, "x");
    EXPECT_EQ(BatchOpenRefusal(Path(c.name)), c.refusal) << c.name;
  }
  EXPECT_EQ(BatchOpenRefusal(QString::fromStdString(dir.path().string())), kBatchFileMissing);  // a folder
}

// Existing projects whose path the engine's run file cannot hold are logged
// as not analysed, with the reason, before anything is read or written.
TEST_F(BatchRunTest, OpeningRefusesPathsTheRunFileCannotHold) {
  const std::string folder(120, 'd');
  std::filesystem::create_directories(dir.path() / folder / folder);
  const std::string names[] = {"line\nbreak.px9d", folder + "/" + folder + "/long.px9d"};
  for (const std::string& name : names) {
    dir.write(name, "x");
    const QString refusal = BatchOpenRefusal(Path(name));
    EXPECT_TRUE(refusal.startsWith("  * Not analyzed: the project path cannot be given to the engine\r    ")) << name;
    EXPECT_GT(refusal.size(), 70) << "the reason follows: " << name;
  }
}

TEST_F(BatchRunTest, ProjectsThatAreOpenedButNotRun) {
  EXPECT_EQ(BatchRunRefusal(*data), kBatchUntitled);
  data->FileName = Path("thin.px9d");
  tables.D->SetFloatValue(lcDepth, 0, 1.5);  // a first layer thinner than 2 ft
  EXPECT_EQ(BatchRunRefusal(*data),
            "  * Not analyzed: the data checks failed\r    Thickness of layer should be at least 2 ft to avoid "
            "numerical errors. Please check layer 1 . Thickness = 1.5 ft");
  Open(WriteFile("bad.px9d", "Title\n1 \n2 1 x\n"));
  EXPECT_TRUE(BatchRunRefusal(*data).startsWith("  * Not analyzed: the project file could not be read\r    Error"));
}

TEST_F(BatchRunTest, EngineOutcomes) {
  struct Case {
    bool bound;
    int status;
    int result;
    bool failed;
    QString message;
  };
  const Case cases[] = {
      {true, 0, kBatchGoOn, false, kBatchCompleted},
      {true, 7, kBatchGoOn, false, kBatchCompleted},  // a flagged condition: results stand
      {true, 1, kBatchStop, true, kBatchNotConsistent},
      {false, 0, kBatchStop, true, kBatchInitializeFailed},
      {true, 14, kBatchGoOn, true,
       "  * Computation failed (status 14): the project file holds a malformed number\r"
       "    Please check the processor-run notes"},
  };
  for (const Case& c : cases) {
    const TBatchEngineOutcome o = BatchEngineOutcome(c.bound, c.status);
    EXPECT_EQ(o.result, c.result) << c.status;
    EXPECT_EQ(o.failed, c.failed) << c.status;
    EXPECT_EQ(o.message, c.message) << c.status;
  }
}

// Opens what exists, runs with the scripted results.
class ScriptedRunner : public TBatchFileRunner {
 public:
  std::deque<std::pair<int, QString>> runs;  // result and message of each run
  QStringList opened;
  bool OpenFileBatch(const QString& fname, QString& msg) override {
    msg = BatchOpenRefusal(fname);
    if (!msg.isEmpty()) return false;
    opened << fname;
    QDir::setCurrent(QFileInfo(fname).absolutePath());
    return true;
  }
  int RunFileBatch(QString& msg) override {
    const auto [result, message] = runs.front();
    runs.pop_front();
    msg = message;
    return result;
  }
};

TEST_F(BatchRunTest, RunAllAnalysesLogsEachFileAndStopsWhenTheEngineCannotGoOn) {
  const QString before = QDir::currentPath();
  std::filesystem::create_directories(dir.path() / "sub");
  dir.write("sub/a.px9d", "x");
  dir.write("sub/b.px9d", "x");
  dir.write("c.px9d", "x");
  const QString a = Path("sub/a.px9d"), b = Path("sub/b.px9d"), c = Path("c.px9d");
  QDir::setCurrent(Path(""));
  ScriptedRunner runner;
  runner.runs = {{kBatchGoOn, kBatchCompleted}, {kBatchStop, kBatchNotConsistent}};
  TBatchLogLines log;
  // "b.px9d" is found in the folder of the file opened before it.
  const QStringList files{a, "missing.px9d", "b.px9d", c};
  const TBatchTally tally = RunAllAnalyses(files, runner, log);
  EXPECT_EQ(runner.opened, QStringList({a, b}));
  // The closing box counts: a analysed, b failed (the engine refused it),
  // one missing, c skipped after the stop.
  EXPECT_EQ(BatchCompletionMessage(tally).toStdString(),
            "Computations ended: not every file was analysed\r1 of 4 files analysed; 1 failed, 1 missing, 1 skipped"
            "\rPlease check the output file and/or processor notes files");
  EXPECT_EQ(WithoutDateLines(log.lines),
            QStringList({"* Start Multi-File Analysis *", "", "File 1/4 : " + a, "- Reading File",
                         "- Analyzing File", "  * Computation completed.", "    Please check your results", "",
                         "File 2/4 : " + Path("sub/missing.px9d"), "- Reading File",
                         "  * Input file does not exist. Please check", "", "File 3/4 : " + b, "- Reading File",
                         "- Analyzing File", "  * Executable files are not consistent. Please check.",
                         "* Multi-File Analysis Completed *", ""}));
  EXPECT_EQ(BatchFullPaths(files, Path("")), QStringList({a, Path("sub/missing.px9d"), b, c}));

  TBatchLogLines empty;
  RunAllAnalyses({}, runner, empty);
  EXPECT_EQ(WithoutDateLines(empty.lines),
            QStringList({"* Start Multi-File Analysis *", "", "* Multi-File Analysis Completed *", ""}));
  QDir::setCurrent(before);
}

}  // namespace
