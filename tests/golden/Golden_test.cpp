// Golden runs of the engine. Each folder under cases/ is one run: the project
// `project.px9d` in the folder, or, when the folder has none, the example of
// the same name in examples/. Every other file in the folder is a result file
// the run must write with exactly these bytes, once the date and time of the
// analysis and the path of the run's folder are masked.
//
// To record the expected files after a deliberate change of the output, run
// the test with PYLOX_GOLDEN_RECORD=1 and review the difference in git.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/RunSteps.h"
#include "tests/support/TempDir.h"

namespace pylox {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProjectName = "project.px9d";

// The date line changes from run to run: what follows its label is replaced
// by a fixed mark. The run's folder, wherever a path names it, becomes
// another fixed mark.
constexpr const char* kDateLabel = "Date:  ";

std::string masked(const std::string& text, const std::string& runFolder) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const size_t date = line.find(kDateLabel);
    if (date != std::string::npos) line = line.substr(0, date) + kDateLabel + "(masked)";
    for (size_t at = line.find(runFolder); at != std::string::npos; at = line.find(runFolder, at))
      line.replace(at, runFolder.size(), "(run folder)");
    out += line;
    out += '\n';
  }
  return out;
}

std::vector<fs::path> caseFolders() {
  std::vector<fs::path> folders;
  for (const fs::directory_entry& e : fs::directory_iterator(PYLOX_GOLDEN_DIR))
    if (e.is_directory()) folders.push_back(e.path());
  std::sort(folders.begin(), folders.end());
  return folders;
}

// The project of a case: its own, or the example it is named after.
fs::path projectOf(const fs::path& folder) {
  const fs::path own = folder / kProjectName;
  if (fs::exists(own)) return own;
  return fs::path(PYLOX_EXAMPLES_DIR) / (folder.filename().string() + ".px9d");
}

// The names of the files a finished run left beside its project.
std::vector<std::string> resultNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.path().filename() != kProjectName) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class GoldenRun : public testing::TestWithParam<fs::path> {};

TEST_P(GoldenRun, ResultFilesAsRecorded) {
  const fs::path& folder = GetParam();
  const fs::path source = projectOf(folder);
  ASSERT_TRUE(fs::exists(source)) << source;
  test::TempDir dir;
  const std::string project = dir.write(kProjectName, test::readFile(source.string()));
  const EngineCallResult r = runEngine(project, dir.path().string(), PYLOX_ENGINE_LIBRARY);
  ASSERT_EQ(r.outcome, EngineCallResult::Outcome::Ran) << r.detail;

  if (std::getenv("PYLOX_GOLDEN_RECORD") != nullptr) {
    for (const std::string& name : resultNames(folder)) fs::remove(folder / name);
    for (const std::string& name : resultNames(dir.path()))
      std::ofstream(folder / name, std::ios::binary) << masked(test::readFile(dir.file(name)), dir.path().string());
    return;
  }
  ASSERT_EQ(resultNames(dir.path()), resultNames(folder));
  for (const std::string& name : resultNames(folder)) {
    SCOPED_TRACE(name);
    EXPECT_EQ(masked(test::readFile(dir.file(name)), dir.path().string()), test::readFile((folder / name).string()));
  }
}

std::string caseName(const testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.filename().string();
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRun, testing::ValuesIn(caseFolders()), caseName);

// Every example is kept as a golden run.
TEST(GoldenRun, EveryExampleHasItsCase) {
  for (const fs::directory_entry& e : fs::directory_iterator(PYLOX_EXAMPLES_DIR)) {
    if (e.path().extension() != ".px9d") continue;
    EXPECT_TRUE(fs::is_directory(fs::path(PYLOX_GOLDEN_DIR) / e.path().stem())) << e.path();
  }
}

}  // namespace
}  // namespace pylox
