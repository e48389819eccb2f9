// pylox-run --convert OLD NEW: old projects rewritten in the current format.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "tests/frontend/project/ProjectFixture.h"

namespace pylox::test {
namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;
};

Outcome Convert(const std::string& oldName, const std::string& newName) {
  const std::string command =
      std::string("'") + PYLOX_RUNNER + "' --convert '" + oldName + "' '" + newName + "' 2>&1";
  Outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return o;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) o.output += buffer;
  const int status = pclose(pipe);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

TEST_F(ProjectTest, ConvertWritesTheCurrentFormatOfAnOldProject) {
  const QString old = WriteFile("old.px8d",
                                "Old clay\n1 \n2 1 1 1 1 2 0 0 0 0\n3 3 0 0 0 0 3600000\n1 10 40 2.5 3\n"
                                "2 60 \n9 120 0.0 2000 0 0 0 \n9 125 0.0 3000 0 0 0 \n0.55 0.5\n");
  const Outcome o = Convert(old.toStdString(), dir.file("new.px9d"));
  ASSERT_EQ(o.exitCode, 0) << o.output;
  // What the project model itself writes for that file.
  Open(old, ffVersion8);
  EXPECT_EQ(readFile(dir.file("new.px9d")), SaveAs("expected.px9d"));
}

TEST_F(ProjectTest, ConvertRefusesUnreadableProjectsAndWritesNothing) {
  const QString bad = WriteFile("bad.pxd", "Bad\n1 \n2 1 1 1\n3 3 0 0 0 0 3600000\n1 10 4O 2.5 3\n");
  Outcome o = Convert(bad.toStdString(), dir.file("new.px9d"));
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.output.find("Error on Line 5 Item 3\nA floating point number was expected but not found."),
            std::string::npos)
      << o.output;
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.px9d")));

  o = Convert(dir.file("notes.txt"), dir.file("new.px9d"));
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.output.find("is not a project file"), std::string::npos) << o.output;
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.px9d")));
}

}  // namespace
}  // namespace pylox::test
