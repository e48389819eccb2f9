// The verification chapter of the Technical Manual, recomputed: every row of
// its table of checks names an example project, a shaft length and a column
// of the result table with the hand-calculated value and the value the
// program prints. The engine runs each project here; the printed value must
// be what the manual shows, and the hand calculation must agree with it.
// Editing the engine or the manual alone makes this test fail.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EngineRunFolder.h"

namespace pylox::test {
namespace {

const char* const kChapter = PYLOX_MANUAL_DIR "/technical/10-verification.md";

// One row of the manual's table:
// | V1 | project.px9d | length (ft) | column | hand calculation | program |
struct ManualCheck {
  std::string id, project, column;
  double length = 0, hand = 0, printed = 0;
};

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '|')) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, last - first + 1));
  }
  return cells;  // cells[0] is the text before the first bar
}

std::vector<ManualCheck> ReadChecks() {
  std::ifstream in(kChapter);
  std::vector<ManualCheck> checks;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| V", 0) != 0) continue;
    const std::vector<std::string> c = Cells(line);
    if (c.size() < 7) continue;
    checks.push_back({c[1], c[2], c[4], std::stod(c[3]), std::stod(c[5]), std::stod(c[6])});
  }
  return checks;
}

// The result row of `length` in the report: LENGTH VOLUME QS QB QU and the
// three ASD or LRFD columns.
std::map<std::string, double> ResultRow(const EngineRunFolder& run, double length) {
  static const char* const kColumns[] = {"LENGTH", "VOLUME", "QS", "QB", "QU", "QBD", "QDN", "QU/VOLUME"};
  for (const std::vector<std::string>& w : run.words(".px9o")) {
    if (w.size() != 8) continue;
    char* end = nullptr;
    const double first = std::strtod(w[0].c_str(), &end);
    if (*end != '\0' || std::fabs(first - length) > 1e-6) continue;
    std::map<std::string, double> row;
    for (int i = 0; i < 8; ++i) row[kColumns[i]] = std::stod(w[i]);
    return row;
  }
  return {};
}

std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(PYLOX_EXAMPLES_DIR) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ManualVerification, TheEngineReproducesTheManualsTable) {
  const std::vector<ManualCheck> checks = ReadChecks();
  ASSERT_FALSE(checks.empty()) << "no checks read from " << kChapter;
  std::map<std::string, std::map<double, std::map<std::string, double>>> rows;
  std::printf("%-4s %-34s %7s %-4s %12s %12s %12s\n", "", "project", "L (ft)", "", "hand/publ.", "manual",
              "computed");
  for (const ManualCheck& c : checks) {
    SCOPED_TRACE(c.id + " " + c.project + " " + c.column);
    auto& byLength = rows[c.project];
    if (byLength.find(c.length) == byLength.end()) {
      const std::string project = ReadExample(c.project);
      ASSERT_FALSE(project.empty()) << "missing example " << c.project;
      EngineRunFolder run(project, "pylox-manual-verification");
      EXPECT_EQ(run.run(), 0);
      byLength[c.length] = ResultRow(run, c.length);
    }
    const auto& row = byLength[c.length];
    ASSERT_EQ(row.count(c.column), 1u) << "no result row of " << c.length << " ft";
    const double computed = row.at(c.column);
    std::printf("%-4s %-34s %7.1f %-4s %12.2f %12.2f %12.2f\n", c.id.c_str(), c.project.c_str(), c.length,
                c.column.c_str(), c.hand, c.printed, computed);
    // The manual prints the program's value as the report does (two decimals).
    EXPECT_NEAR(c.printed, computed, 0.005);
    // The hand calculation agrees to the last printed digit or 0.5 %.
    EXPECT_NEAR(c.hand, computed, std::max(0.011, 0.005 * std::fabs(computed)));
  }
}

}  // namespace
}  // namespace pylox::test
