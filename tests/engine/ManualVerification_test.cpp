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
#include <regex>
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

// The cells of the chapter's table rows that start with `prefix` ("| V")
// and have at least `columns` cells.
std::vector<std::vector<std::string>> TableRows(const char* prefix, size_t columns) {
  std::ifstream in(kChapter);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::vector<std::string> c = Cells(line);
    if (c.size() >= columns) rows.push_back(std::move(c));
  }
  return rows;
}

std::vector<ManualCheck> ReadChecks() {
  std::vector<ManualCheck> checks;
  for (const auto& c : TableRows("| V", 7))
    checks.push_back({c[1], c[2], c[4], std::stod(c[3]), std::stod(c[5]), std::stod(c[6])});
  return checks;
}

using ResultRowValues = std::map<std::string, double>;

// The result rows of the report by length, the first row of each length:
// LENGTH VOLUME QS QB QU and the three ASD or LRFD columns.
std::map<double, ResultRowValues> ResultRows(const EngineRunFolder& run) {
  static const char* const kColumns[] = {"LENGTH", "VOLUME", "QS", "QB", "QU", "QBD", "QDN", "QU/VOLUME"};
  std::map<double, ResultRowValues> rows;
  for (const std::vector<std::string>& w : run.words(".px9o")) {
    if (w.size() != 8) continue;
    char* end = nullptr;
    const double first = std::strtod(w[0].c_str(), &end);
    if (*end != '\0' || rows.count(first) != 0) continue;
    ResultRowValues row;
    for (int i = 0; i < 8; ++i) row[kColumns[i]] = std::stod(w[i]);
    rows[first] = row;
  }
  return rows;
}

// The result row of `length` in the report.
ResultRowValues ResultRow(const EngineRunFolder& run, double length) {
  for (const auto& [rowLength, row] : ResultRows(run))
    if (std::fabs(rowLength - length) <= 1e-6) return row;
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

// The published design example of the chapter (GEC 10 Appendix A): rows
// | G1 | quantity | report value | published (kips) | PYLOX (kips) | difference (%) | tolerance (%) |
// The report value is a sum of result-table values, "QS(47) + QS(72) − QS(62)",
// in tons; the published values are in kips.
struct PublishedCheck {
  std::string id, quantity, reportValue;
  double published = 0, program = 0, difference = 0, tolerance = 0;
};

// "+0.31 %", "−0.04 %" (the manual's minus sign, U+2212) or "2 %".
double Percent(std::string cell) {
  const std::string minus = "\xE2\x88\x92";
  if (cell.rfind(minus, 0) == 0) cell = "-" + cell.substr(minus.size());
  return std::stod(cell.substr(0, cell.find('%')));
}

std::vector<PublishedCheck> ReadPublishedChecks() {
  std::vector<PublishedCheck> checks;
  // The table of reasons has rows G1 ... too, of two columns.
  for (const auto& c : TableRows("| G", 8))
    checks.push_back({c[1], c[2], c[3], std::stod(c[4]), std::stod(c[5]), Percent(c[6]), Percent(c[7])});
  return checks;
}

// The value of "QS(47) + QS(72) − QS(62) ..." from the result rows, in tons;
// LRFD QS, LRFD QB and LRFD QU are the last three columns of an LRFD run.
double ReportValue(const std::string& expression, const std::map<double, ResultRowValues>& rows) {
  static const std::map<std::string, std::string> kLrfdColumns = {
      {"LRFD QS", "QBD"}, {"LRFD QB", "QDN"}, {"LRFD QU", "QU/VOLUME"}};
  const std::regex term(R"(([A-Z][A-Z/ ]*)\((\d+(?:\.\d+)?)\))");
  double sum = 0;
  size_t previousEnd = 0;
  for (auto it = std::sregex_iterator(expression.begin(), expression.end(), term); it != std::sregex_iterator(); ++it) {
    const std::string between = expression.substr(previousEnd, static_cast<size_t>(it->position()) - previousEnd);
    const bool negative = between.find('-') != std::string::npos || between.find("\xE2\x88\x92") != std::string::npos;
    previousEnd = static_cast<size_t>(it->position() + it->length());
    std::string column = (*it)[1].str();
    column.erase(column.find_last_not_of(' ') + 1);
    if (kLrfdColumns.count(column) != 0) column = kLrfdColumns.at(column);
    const auto row = rows.find(std::stod((*it)[2].str()));
    if (row == rows.end() || row->second.count(column) == 0) {
      ADD_FAILURE() << "no " << column << " at " << (*it)[2].str() << " in the report";
      return NAN;
    }
    sum += negative ? -row->second.at(column) : row->second.at(column);
  }
  return sum;
}

// The GEC 10 (2018) Appendix A shaft: the program's side, base and totals
// against the published ones, within the tolerance the chapter states for
// each (the differences of a slice-by-slice program from the publication's
// layer means). The PYLOX column must be what the program computes now, and
// the difference the chapter states must be that of the two columns.
TEST(ManualVerification, TheGec10AppendixAShaftAgreesWithThePublication) {
  const std::string projectName = "verify-gec10-appendix-a-english.px9d";
  const std::vector<PublishedCheck> checks = ReadPublishedChecks();
  ASSERT_FALSE(checks.empty()) << "no published rows read from " << kChapter;
  const std::string project = ReadExample(projectName);
  ASSERT_FALSE(project.empty()) << "missing example " << projectName;
  EngineRunFolder run(project, "pylox-manual-gec10");
  EXPECT_EQ(run.run(), 0);
  const std::map<double, ResultRowValues> rows = ResultRows(run);
  constexpr double kKipsPerTon = 2.0;
  std::printf("%-3s %-42s %12s %12s %9s %9s\n", "", "GEC 10 Appendix A, Strength I", "published", "computed", "diff. %",
              "limit %");
  for (const PublishedCheck& c : checks) {
    SCOPED_TRACE(c.id + " " + c.quantity);
    const double computed = kKipsPerTon * ReportValue(c.reportValue, rows);
    const double difference = 100.0 * (computed - c.published) / c.published;
    std::printf("%-3s %-42s %12.1f %12.2f %+9.2f %9.2f\n", c.id.c_str(), c.quantity.c_str(), c.published, computed,
                difference, c.tolerance);
    EXPECT_NEAR(c.program, computed, 0.005);
    EXPECT_NEAR(c.difference, 100.0 * (c.program - c.published) / c.published, 0.0051);
    EXPECT_LE(std::fabs(difference), c.tolerance);
  }
}

}  // namespace
}  // namespace pylox::test
