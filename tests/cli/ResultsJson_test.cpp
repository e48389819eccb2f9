// pylox-run --json over every example and golden project: the JSON document read back (Qt's
// JSON parser, not the writer's objects) holds the numbers of the report and
// the plot file, which the test reads here on its own, line by line.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<double>>;

// The numbers of a line made only of numbers (words of asterisks, a value
// too wide for its field, read as NaN); empty otherwise.
std::vector<double> numbersOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> numbers;
  for (std::string word; in >> word;) {
    if (word.find_first_not_of('*') == std::string::npos) {
      numbers.push_back(std::nan(""));
      continue;
    }
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size()) return {};
    numbers.push_back(v);
  }
  return numbers;
}

bool has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// What the report prints, by section: the cases' shaft diameters and result
// rows, their load-settlement rows, and the design-chart loads in the order
// printed (settlement by settlement, block by block, length by length).
struct ReportNumbers {
  int cases = 0;
  std::vector<double> stemDiameters;
  Rows resultRows;
  Rows settlementRows;
  std::vector<double> chartLoads;
  bool needAnotherLayer = false;
  int warnings = 0;  // warning headings ("WARNING MESSAGE", "*****WARNING*****", ...)
};

ReportNumbers readReport(const std::string& text) {
  enum class Section { Input, Case, Settlement, Charts } section = Section::Input;
  ReportNumbers r;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (has(line, "- CASE ANALYZED")) {
      section = Section::Case;
      ++r.cases;
    } else if (has(line, "AXIAL LOAD VS SETTLEMENT CURVES")) {
      section = Section::Settlement;
    } else if (has(line, "DESIGN CHART CURVES")) {
      section = Section::Charts;
    }
    r.needAnotherLayer = r.needAnotherLayer || has(line, "NEED ANOTHER SOIL LAYER");
    if (has(line, "WARNING") && !has(line, "WARNING:")) ++r.warnings;
    const std::vector<double> numbers = numbersOf(line);
    switch (section) {
      case Section::Input: break;
      case Section::Case:
        if (has(line, "DIAMETER OF STEM")) r.stemDiameters.push_back(std::stod(line.substr(line.find('=') + 1)));
        if (numbers.size() == 8) r.resultRows.push_back(numbers);
        break;
      case Section::Settlement:
        if (numbers.size() == 2 || numbers.size() == 4) r.settlementRows.push_back(numbers);
        break;
      case Section::Charts:
        if (numbers.size() > 1) r.chartLoads.insert(r.chartLoads.end(), numbers.begin() + 1, numbers.end());
        break;
    }
  }
  return r;
}

// The load distribution at the end of the plot file: its last lines of three
// numbers (depth, load, movement).
Rows loadDistributionOf(const std::string& plotText) {
  Rows rows;
  std::istringstream in(plotText);
  for (std::string line; std::getline(in, line);) {
    const std::vector<double> numbers = numbersOf(line);
    if (numbers.size() == 3)
      rows.push_back(numbers);
    else if (!numbers.empty())
      rows.clear();
  }
  return rows;
}

std::vector<double> rowOf(const QJsonArray& a) {
  std::vector<double> row;
  for (const QJsonValue& v : a) row.push_back(v.isNull() ? std::nan("") : v.toDouble());
  return row;
}

void append(Rows& rows, const QJsonArray& a) {
  for (const QJsonValue& r : a) rows.push_back(rowOf(r.toArray()));
}

// Rows compared value by value; NaN (asterisks in the report, null in JSON)
// equals NaN.
void expectSameRows(const Rows& json, const Rows& report, const std::string& what) {
  ASSERT_EQ(json.size(), report.size()) << what;
  for (size_t i = 0; i < json.size(); ++i) {
    ASSERT_EQ(json[i].size(), report[i].size()) << what << " row " << i;
    for (size_t k = 0; k < json[i].size(); ++k) {
      if (std::isnan(report[i][k]))
        EXPECT_TRUE(std::isnan(json[i][k])) << what << " row " << i << " column " << k;
      else
        EXPECT_EQ(json[i][k], report[i][k]) << what << " row " << i << " column " << k;
    }
  }
}

// The design-chart loads of the document in the report's order: the
// diameters in blocks of seven.
std::vector<double> chartLoadsOf(const QJsonArray& charts) {
  constexpr int kBlock = 7;
  std::vector<double> loads;
  for (const QJsonValue& c : charts) {
    const QJsonArray rows = c.toObject()["loads"].toArray();
    const int diameters = c.toObject()["diameters"].toArray().size();
    for (int first = 0; first < diameters; first += kBlock)
      for (const QJsonValue& r : rows)
        for (int d = first; d < std::min(first + kBlock, diameters); ++d) loads.push_back(r.toArray()[d].toDouble());
  }
  return loads;
}

// Every example, and every project of the golden outputs (design charts,
// warnings, runs that fail or stop, projects the engine refuses), each under
// a name of its own.
std::vector<std::pair<std::string, fs::path>> projects() {
  std::vector<std::pair<std::string, fs::path>> files;
  for (const auto& e : fs::directory_iterator(PYLOX_EXAMPLES_DIR))
    if (e.path().extension() == ".px9d") files.emplace_back(e.path().stem().string(), e.path());
  for (const auto& e : fs::directory_iterator(PYLOX_GOLDEN_DIR))
    if (fs::exists(e.path() / "project.px9d"))
      files.emplace_back("golden-" + e.path().filename().string(), e.path() / "project.px9d");
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ResultsJson, EveryExampleHoldsTheNumbersOfItsReportAndPlotFile) {
  const pylox::test::TempDir dir;
  for (const auto& [name, source] : projects()) {
    SCOPED_TRACE(name);
    const std::string project = dir.file(name + ".px9d");
    fs::copy_file(source, project, fs::copy_options::overwrite_existing);
    const std::string json = dir.file("results.json");
    const auto run =
        pylox::test::runShellCommand(std::string(PYLOX_RUNNER) + " --json '" + json + "' '" + project + "'");
    ASSERT_LE(run.exitCode, 1) << run.output;
    const std::string bytes = pylox::test::readFile(json);
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(doc["format"].toString(), "pylox-results");
    EXPECT_EQ(doc["version"].toInt(), 1);
    const int status = doc["status"].toObject()["code"].toInt();
    EXPECT_NE(run.output.find("status " + std::to_string(status) + ":"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, status == 0 ? 0 : 1);

    const std::string stem = project.substr(0, project.size() - 5);
    const ReportNumbers report = readReport(pylox::test::readFile(stem + ".px9o"));
    const QJsonArray cases = doc["cases"].toArray();
    ASSERT_EQ(cases.size(), report.cases);
    Rows resultRows, settlementRows;
    std::vector<double> stems;
    for (const QJsonValue& v : cases) {
      const QJsonObject c = v.toObject();
      stems.push_back(c["stemDiameter"].toDouble());
      const size_t before = resultRows.size();
      append(resultRows, c["rows"].toArray());
      append(resultRows, c["interval"].toArray());
      // A case after which the report asks for another soil layer carried no
      // design load: it has no final values.
      if (resultRows.size() > before && !(report.needAnotherLayer && v == cases.last())) {
        EXPECT_EQ(rowOf(c["final"].toArray()), resultRows.back());
      } else {
        EXPECT_TRUE(c["final"].isNull());
      }
      EXPECT_EQ(c["columns"].toArray().size(), 8);
      for (const QJsonValue& curve : c["loadSettlement"].toArray())
        append(settlementRows, curve.toObject()["rows"].toArray());
    }
    EXPECT_EQ(stems, report.stemDiameters);
    int warnings = doc["warnings"].toArray().size();
    for (const QJsonValue& v : cases) warnings += v.toObject()["warnings"].toArray().size();
    EXPECT_EQ(warnings, report.warnings);
    expectSameRows(resultRows, report.resultRows, "result rows");
    expectSameRows(settlementRows, report.settlementRows, "load-settlement rows");
    EXPECT_EQ(chartLoadsOf(doc["designCharts"].toArray()), report.chartLoads);

    const Rows plotLoads = loadDistributionOf(pylox::test::readFile(stem + ".px9p"));
    Rows jsonLoads;
    if (doc["loadDistribution"].isObject())
      for (const QJsonValue& level : doc["loadDistribution"].toObject()["levels"].toArray())
        append(jsonLoads, level.toArray());
    Rows plotDepthLoad;
    for (const auto& row : plotLoads) plotDepthLoad.push_back({row[0], row[1]});
    expectSameRows(jsonLoads, plotDepthLoad, "load distribution");
  }
}

}  // namespace

namespace {

// A document that cannot be written is reported with the project's name and
// leaves no file; a project that cannot be analysed writes no document.
TEST(ResultsJson, FailuresWriteNoDocument) {
  const pylox::test::TempDir dir;
  const std::string project = dir.file("shaft.px9d");
  fs::copy_file(std::string(PYLOX_EXAMPLES_DIR) + "/sand-clay-english-asd.px9d", project);
  const auto unwritable = pylox::test::runShellCommand(std::string(PYLOX_RUNNER) + " --json '" +
                                                       dir.file("no/such/folder.json") + "' '" + project + "' 2>&1");
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.output.find("cannot write the results of " + project), std::string::npos) << unwritable.output;
  EXPECT_FALSE(fs::exists(dir.file("no")));
  const auto missing = pylox::test::runShellCommand(std::string(PYLOX_RUNNER) + " --json '" + dir.file("r.json") +
                                                    "' '" + dir.file("missing.px9d") + "' 2>&1");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_FALSE(fs::exists(dir.file("r.json")));
}

}  // namespace
