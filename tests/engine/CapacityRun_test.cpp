// The capacity computation run end to end on small projects: the engine
// library reads the project, marches the cases and writes the report and
// the plot file; the tests read them back line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/RunSteps.h"
#include "engine/CaseGeometry.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "tests/support/TempDir.h"

namespace pylox {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

struct RunOutput {
  int status = -1;
  std::vector<std::string> report, plot, notes;

  // The index of the first report line that starts with `text`, or -1.
  int find(const std::string& text, int from = 0) const {
    for (size_t k = static_cast<size_t>(std::max(from, 0)); k < report.size(); ++k)
      if (report[k].rfind(text, 0) == 0) return static_cast<int>(k);
    return -1;
  }
  bool has(const std::string& line) const {
    return std::find(report.begin(), report.end(), line) != report.end();
  }
  // Result rows of the report: the lines after a table header up to the
  // first line that is not a row.
  std::vector<std::string> rowsAfter(int header) const {
    std::vector<std::string> rows;
    for (size_t k = static_cast<size_t>(header) + 2; k < report.size(); ++k) {
      const std::string& l = report[k];
      if (l.size() < 20 || l.find_first_not_of(' ') == std::string::npos) break;
      rows.push_back(l);
    }
    return rows;
  }
};

RunOutput run(const std::string& project) {
  test::TempDir dir;
  const std::string path = dir.write("shaft.px9d", project);
  const EngineCallResult r = runEngine(path, dir.path().string(), PYLOX_ENGINE_LIBRARY);
  EXPECT_EQ(r.outcome, EngineCallResult::Outcome::Ran) << r.detail;
  RunOutput out;
  out.status = r.status;
  out.report = linesOf(test::readFile(dir.file("shaft.px9o")));
  out.plot = linesOf(test::readFile(dir.file("shaft.px9p")));
  out.notes = linesOf(test::readFile(dir.file("shaft.px9r")));
  return out;
}

// A project file. Lines 3 to 5 as in the file; the layers follow.
struct Project {
  std::string units = "1";
  std::string line3 = "2 1 0.7 1 0 2 0 0 0 0 0 0";  // METHOD KCYCL RCYCL PINC IMOD NLRFD IPENT IChart ...
  std::string line4 = "3 3 0 0 0 0 3600000";       // DSTART DIALIM RATIO BELANGL TOPLENG BS EPILE
  std::string line5;                               // NL WTD LPD-or-PD FST FSB
  std::string series;                              // PDMIN PDINCR ... when asked for
  std::string layers;

  std::string text() const {
    return "Capacity test\n" + units + "\n" + line3 + "\n" + line4 + "\n" + line5 + "\n" + series + layers;
  }
};

// A clay layer by FHWA 1999 with constant strength (psf), blow count, unit weight.
std::string clay(float bottom, float cu, float blows = 0.0f, float gamma = 120.0f) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "2 %g\n9 %g 0 %g %g 1 0 0 1 1\n9 %g 0 %g %g 1 0 0 1 1\n1\n0 0\n", bottom, gamma, cu,
                blows, gamma, cu, blows);
  return buf;
}

std::string strongRock(float bottom) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "7 %g\n720000 576000 2 0.01 3 2000000 90 150 0 0 1 1\n720000 576000 2 0.01 3 2000000 90 150 0 0 1 1\n",
                bottom);
  return buf;
}

// A clay without strength and blow count carries no side resistance; in
// uplift the base carries nothing either, so every row holds the shaft weight.
std::string weightlessClay(float bottom) { return clay(bottom, 0.0f, 0.0f); }

TEST(CapacityRun, StraightShaftRowsRunFromOneFootToTheBaseZoneAboveTheProfileBottom) {
  Project p;
  p.line3 = "1 1 0.7 1 0 2 0 0 0 0 0 0";  // design load
  p.line5 = "1 50 100000 2 3";           // far beyond anything the profile can carry
  p.layers = clay(40, 2000);
  const RunOutput out = run(p.text());
  EXPECT_EQ(out.status, kStatusNeedLayer);

  const int header = out.find("     LENGTH  VOLUME");
  ASSERT_GE(header, 0);
  // Every evaluated row, 1 ft to 40 − 2·3 − 1 = 33 ft; then, as the load was
  // not reached, the same lengths at PINC steps.
  const auto rows = out.rowsAfter(header);
  ASSERT_EQ(rows.size(), 66u);
  EXPECT_EQ(rows[0].substr(0, 9), "      1.0");
  EXPECT_EQ(rows[32].substr(0, 9), "     33.0");
  EXPECT_EQ(rows[33], rows[0]);
  EXPECT_EQ(rows[65], rows[32]);
  // Rows are 1X,F8.1,1X,F8.2,5F9.2,1X,F9.2.
  EXPECT_EQ(rows[32].size(), 73u);

  // The design load is not reached: the report and the notes end with the
  // message, and no curve block was completed.
  ASSERT_GE(out.report.size(), 2u);
  EXPECT_EQ(out.report.back(), "   *********** NEED ANOTHER SOIL LAYER ************");
  EXPECT_EQ(out.report[out.report.size() - 2], "");
  EXPECT_EQ(out.report[out.report.size() - 3], std::string(80, ' '));  // the copied warning collector
  EXPECT_EQ(out.notes.back(), "   *********** NEED ANOTHER SOIL LAYER ************");
  EXPECT_TRUE(out.plot.empty());
}

TEST(CapacityRun, BelledShaftInformationLines) {
  Project p;
  p.line4 = "3 3 3 30 0 0.5 3600000";
  p.line5 = "1 50 40 2 3";
  p.layers = clay(80, 2000);
  const RunOutput out = run(p.text());
  EXPECT_EQ(out.status, kStatusOk);
  const int info = out.find("     DRILLED SHAFT INFORMATION");
  ASSERT_GE(info, 0);
  const std::string expected[] = {
      "     DRILLED SHAFT INFORMATION",
      "",
      "     -------------------------",
      "",
      "      DIAMETER OF STEM          =    3.000  FT.",
      "      DIAMETER OF BASE          =    9.000  FT.",
      "      END OF STEM TO BASE       =    5.446  FT.",
      "      ANGLE OF BELL             =   30.000  DEG.",
      "      IGNORED TOP PORTION       =    0.000  FT.",
      "      IGNORED BOTTOM PORTION    =    0.500  FT.",  // used as 1 ft in the march
      "      AREA OF ONE PERCENT STEEL =   10.180  SQ.IN.",
      "      ELASTIC MODULUS, Ec       = 3.600E+06 LB/SQ IN",
      "      VOLUME OF UNDERREAM       =    6.484  CU.YDS.",
      "      SHAFT LENGTH              =   40.000  FT.",
  };
  for (size_t k = 0; k < std::size(expected); ++k)
    EXPECT_EQ(out.report[static_cast<size_t>(info) + k], expected[k]) << k;
  // The first row lies one foot below the bottom portion and the bell:
  // round(0 + 1 + 5.446) + 1 = 7 ft; the report prints it at PINC steps.
  const auto rows = out.rowsAfter(out.find("     LENGTH  VOLUME"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().substr(0, 9), "      7.0");
  EXPECT_EQ(rows.back().substr(0, 9), "     40.0");
}

TEST(CapacityRun, UpliftRowsHoldTheShaftWeightLessBuoyancy) {
  Project p;
  p.line3 = "2 2 0.7 1 0 2 0 0 0 0 0 0";
  p.line5 = "1 10 30 2 3";
  p.layers = weightlessClay(60);
  const RunOutput out = run(p.text());
  EXPECT_EQ(out.status, kStatusOk);
  EXPECT_TRUE(out.has("     REDUCTION FACTOR APPLIED FOR UPLIFT FRICTION = 0.700"));
  const int header = out.find("     LENGTH  VOLUME     QS      WT      QU");
  ASSERT_GE(header, 0);
  const auto rows = out.rowsAfter(header);
  ASSERT_EQ(rows.size(), 30u);
  // 30 ft, water table at 10 ft: 7.855·4050/2000 − 20·9·0.02450448 = 11.496 tons.
  EXPECT_EQ(rows.back().substr(0, 36), "     30.0     7.85     0.00    11.50");
  // 10 ft, at the water table: no buoyancy, 2.618·4050/2000 = 5.302 tons.
  EXPECT_EQ(rows[9].substr(0, 36), "     10.0     2.62     0.00     5.30");
  // FSB is 1 in uplift: QBD = QS + WT.
  EXPECT_EQ(rows.back().substr(45, 9), "    11.50");
}

// Design by load stops at the first row whose allowable load is strictly
// greater than the design load. In uplift without side resistance the
// allowable load of a row is the shaft weight, known to the last bit.
TEST(CapacityRun, DesignByLoadStopsStrictlyAboveTheDesignLoad) {
  Controls c;
  c.DSTART = c.DIALIM = 3.0f;
  const float wt20 = shaftGeometry(c, 3.0f).volumeAt(20.0f) * 4050.0f / 2000.0f;  // above the water table
  struct Case {
    float load;
    const char* lastRow;
  };
  const Case cases[] = {{wt20, "     21.0"}, {std::nextafter(wt20, 0.0f), "     20.0"}};
  for (const Case& k : cases) {
    Project p;
    p.line3 = "1 2 0.7 1 0 2 0 0 0 0 0 0";
    char line5[128];
    std::snprintf(line5, sizeof line5, "1 50 %.9g 2 3", static_cast<double>(k.load));
    p.line5 = line5;
    p.layers = weightlessClay(60);
    const RunOutput out = run(p.text());
    EXPECT_EQ(out.status, kStatusOk) << k.load;
    const auto rows = out.rowsAfter(out.find("     LENGTH  VOLUME     QS      WT      QU"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().substr(0, 9), k.lastRow) << k.load;
    EXPECT_EQ(out.plot.front(), "1 " + std::to_string(rows.size() + 2) + " 3");
  }
}

TEST(CapacityRun, TipOnTopOfRockKeepsTheRowAtTheProposedDepth) {
  Project p;
  p.line5 = "2 50 20 2 3";
  p.layers = clay(20, 2000) + strongRock(60);
  const RunOutput out = run(p.text());
  EXPECT_EQ(out.status, kStatusOk);
  // The march looks one row into the rock; the case is then analysed as a
  // shaft whose tip is in rock: one load-settlement curve.
  ASSERT_FALSE(out.plot.empty());
  EXPECT_EQ(out.plot.front(), "1 23 0");  // rows 1 to 21
  EXPECT_EQ(out.plot.size(), 3u + 2u * 21u + 15u);
  EXPECT_GE(out.find("                      TOP  LOAD     TOP MOVEMENT"), 0);
}

TEST(CapacityRun, IntervalTableInterpolatesBetweenRows) {
  Project p;
  p.line3 = "2 2 0.7 2.5 0 2 0 0 0 0 0 0";  // PINC 2.5 ft
  p.line5 = "1 50 20 2 3";
  p.layers = weightlessClay(60);
  const RunOutput out = run(p.text());
  const auto rows = out.rowsAfter(out.find("     LENGTH  VOLUME     QS      WT      QU"));
  ASSERT_EQ(rows.size(), 8u);  // 2.5, 5, ..., 20
  Controls c;
  c.DSTART = c.DIALIM = 3.0f;
  // Above the water table the weight is linear in the length.
  char wt[16];
  std::snprintf(wt, sizeof wt, "%9.2f", shaftGeometry(c, 3.0f).volumeAt(7.5f) * 4050.0f / 2000.0f);
  EXPECT_EQ(rows[2].substr(0, 9), "      7.5");
  EXPECT_EQ(rows[2].substr(27, 9), wt);
}

// A design-chart run of a 40 ft shaft in clay: the shaft line (DSTART
// DIALIM ...) and the chart lines (PDMIN PDINCR DIAMINCR NPOINTPD, PDSETT).
RunOutput runDesignCharts(const char* line4, const char* chartLines) {
  Project p;
  p.line3 = "2 1 0.7 1 0 2 0 1 0 0 0 0";
  p.line4 = line4;
  p.line5 = "1 50 40 2 3";
  p.series = chartLines;
  p.layers = clay(80, 2000);
  return run(p.text());
}

TEST(CapacityRun, DesignChartSeriesOfTwentyCases) {
  const RunOutput out = runDesignCharts("3 5 0 0 0 0 3600000", "30 3 0.5 2\n0.25 0.5\n");
  EXPECT_EQ(out.status, kStatusOk);
  int at = 0;
  for (int k = 0; k < 20; ++k) {
    char caseLine[64], lengthLine[64], diameterLine[64];
    std::snprintf(caseLine, sizeof caseLine, "     - CASE ANALYZED      : %5d", k + 1);
    std::snprintf(lengthLine, sizeof lengthLine, "       VARIATION LENGTH   : %5d", k / 5 + 1);
    std::snprintf(diameterLine, sizeof diameterLine, "       VARIATION DIAMETER : %5d", k % 5 + 1);
    at = out.find(caseLine, at);
    ASSERT_GE(at, 0) << k;
    EXPECT_EQ(out.report[static_cast<size_t>(at) + 1], lengthLine);
    EXPECT_EQ(out.report[static_cast<size_t>(at) + 2], diameterLine);
  }
  EXPECT_LT(out.find("     - CASE ANALYZED      :    21"), 0);
  // Plot: five curve blocks (the longest shafts), then the charts.
  EXPECT_EQ(out.plot.front().substr(0, 2), "5 ");
  const auto chart = std::find(out.plot.begin(), out.plot.end(), "2 5 4");
  ASSERT_GE(out.plot.end() - chart, 1 + 2 * (1 + 5 * (1 + 4)));
  EXPECT_EQ(chart[1], "0.25");
  EXPECT_EQ(chart[2], "   36.0000");
  EXPECT_EQ(chart[3].substr(0, 4), "480 ");  // longest first, in inches
  EXPECT_EQ(chart[6].substr(0, 4), "372 ");
  EXPECT_EQ(chart[7], "   42.0000");
  EXPECT_EQ(chart[1 + 26], "0.5");
  EXPECT_EQ(chart[1 + 26 + 21], "   60.0000");
  // Report: one block of five diameters per settlement, shortest length first.
  const int charts = out.find("     DESIGN CHART CURVES");
  ASSERT_GE(charts, 0);
  EXPECT_EQ(out.report[static_cast<size_t>(charts) + 4], "     - SETTLEMENT,     0.250 IN");
  EXPECT_EQ(out.report[static_cast<size_t>(charts) + 6], "   LENGTH          DIAMETER, FT");
  EXPECT_EQ(out.report[static_cast<size_t>(charts) + 7], "    (FT)      3.00     3.50     4.00     4.50     5.00");
  EXPECT_EQ(out.report[static_cast<size_t>(charts) + 8], "                   TOP LOAD, TONS");
  EXPECT_EQ(out.report[static_cast<size_t>(charts) + 9].substr(0, 9), "    31.00");
  EXPECT_EQ(out.report[static_cast<size_t>(charts) + 12].substr(0, 9), "    40.00");
}

TEST(CapacityRun, NineChartDiametersPrintTwoBlocksPerSettlement) {
  const RunOutput out = runDesignCharts("3 7 0 0 0 0 3600000", "40 3 0.5 1\n0.5\n");
  EXPECT_EQ(out.status, kStatusOk);
  const int charts = out.find("     DESIGN CHART CURVES");
  ASSERT_GE(charts, 0);
  std::vector<std::string> tail(out.report.begin() + charts, out.report.end());
  // The loads come from the load-transfer analysis; here only the layout.
  for (std::string& l : tail)
    if (l.rfind("    40.00", 0) == 0) l = l.substr(0, 9) + " [" + std::to_string((l.size() - 9) / 9) + " loads]";
  const std::vector<std::string> expected = {
      "     DESIGN CHART CURVES",
      "     -------------------",
      "",
      "",
      "     - SETTLEMENT,     0.500 IN",
      "",
      "   LENGTH          DIAMETER, FT",
      "    (FT)      3.00     3.50     4.00     4.50     5.00     5.50     6.00",
      "                   TOP LOAD, TONS",
      "    40.00 [7 loads]",
      "",
      "   LENGTH          DIAMETER, FT",
      "    (FT)      6.50     7.00",
      "                   TOP LOAD, TONS",
      "    40.00 [2 loads]",
  };
  EXPECT_EQ(tail, expected);
}

// SI rows by hand: a 0.9 m shaft in uplift, above the water table, in a clay
// without strength, so that the row at 10 ft holds the shaft weight alone.
// D = 0.9·3.2808 = 2.95272 ft, area 3.142/4·D² = 6.84843 ft²,
// V = 10·6.84843/27 = 2.53646 cu yd = 1.9395 m³ (÷ 1.3078),
// WT = 2.53646·4050/2000 = 5.13633 tons = 45.697 kN (÷ 0.1124),
// ASD QU/VOLUME = 5.13633/2.53646 = 2.025 tons/cu yd = 23.562 kN/m³ (÷ 0.08594586).
TEST(CapacityRun, SiRowsConvertEachColumnWithItsOwnFactor) {
  struct Case {
    const char* design;  // NLRFD
    const char* row10;
  };
  const Case cases[] = {
      {"2", "      3.0      1.9      0.0     45.7     45.7     45.7     45.7     23.56"},
      {"1", "      3.0      1.9      0.0     45.7     45.7      0.0     45.7     45.70"},
  };
  for (const Case& k : cases) {
    Project p;
    p.units = "2";
    p.line3 = std::string("1 2 0.7 1 0 ") + k.design + " 0 0 0 0 0 0";  // design load, uplift
    p.line4 = "0.9 0.9 0 0 0 0 25000000";
    p.line5 = "1 50 100000 2 3";  // a load no row reaches: every row is printed
    p.layers = weightlessClay(20);
    const RunOutput out = run(p.text());
    EXPECT_EQ(out.status, kStatusNeedLayer);
    const auto rows = out.rowsAfter(out.find("     LENGTH  VOLUME"));
    ASSERT_GE(rows.size(), 10u) << k.design;
    EXPECT_EQ(rows[9], k.row10) << k.design;
  }
}

TEST(CapacityRun, SiLrfdHeaderAndEnglishAsdHeader) {
  Project si;
  si.units = "2";
  si.line3 = "2 1 0.7 1 0 1 0 0 0 0 0 0";
  si.line4 = "0.9 0.9 0 0 0 0 25000000";
  si.line5 = "1 3 10 2 3";
  si.layers = "2 25\n9 19 0 100 0 1 0 0 0.45 0.4\n9 19 0 100 0 1 0 0 0.45 0.4\n1\n0 0\n";
  const RunOutput s = run(si.text());
  EXPECT_EQ(s.status, kStatusOk);
  EXPECT_TRUE(s.has("     LENGTH  VOLUME    QS     QB        QU      LRFD QS  LRFD QB   LRFD QU"));
  EXPECT_TRUE(s.has("      ( M )  (CU.M )  ( KN )   ( KN )  ( KN )   ( KN )   ( KN )  ( KN ) "));
  EXPECT_TRUE(s.has("      AREA OF ONE PERCENT STEEL =    0.006  SQ. M"));
  // SI rows: forces with one decimal, the last column with two; 10 m at 1 m steps.
  const auto rows = s.rowsAfter(s.find("     LENGTH  VOLUME    QS"));
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.back().substr(0, 9), "     10.0");
  EXPECT_EQ(rows.back().substr(rows.back().size() - 3, 1), ".");

  Project en;
  en.line5 = "1 10 20 2 3";
  en.layers = clay(40, 2000);
  const RunOutput e = run(en.text());
  EXPECT_TRUE(e.has("     LENGTH  VOLUME     QS      QB      QU       QBD      QDN      QU/VOLUME"));
  EXPECT_TRUE(e.has("      (FT)   (CU.YDS) (TONS)   (TONS)  (TONS)   (TONS)   (TONS)  (TONS/CU.YDS)"));
}

TEST(CapacityRun, ShaftControlsThatWouldDivideByZeroAreRejected) {
  struct Case {
    const char* line4;
    const char* line5;
    const char* message;
  };
  const Case cases[] = {
      {"0 0 0 0 0 0 3600000", "1 10 20 2 3", "the smallest shaft diameter must be greater than 0"},
      {"3 3 2 0 0 0 3600000", "1 10 20 2 3", "the angle of a bell must lie between 0 and 90 degrees"},
      {"3 3 0 0 0 0 3600000", "1 10 20 0 3", "the factor of safety on side resistance must be greater than 0"},
  };
  for (const Case& k : cases) {
    Project p;
    p.line4 = k.line4;
    p.line5 = k.line5;
    p.layers = clay(40, 2000);
    const RunOutput out = run(p.text());
    EXPECT_EQ(out.status, kStatusInputOutOfRange) << k.message;
    const std::string line = std::string("     *** INPUT ERROR: ") + k.message + ".";
    EXPECT_EQ(out.report.back(), line);
    EXPECT_TRUE(std::find(out.notes.begin(), out.notes.end(), line) != out.notes.end());
    EXPECT_TRUE(out.plot.empty());
  }
}

}  // namespace
}  // namespace pylox

namespace pylox {
namespace {

TEST(CapacityRun, ResultRowLayout) {
  // An English row: 1X,F8.1,1X,F8.2,5F9.2,1X,F9.2 — 73 columns.
  EngineRun run;
  ReportWriter report(run);
  const ResultRow r{12.0f, 1.047f, 20.5f, 30.25f, 50.75f, 35.6f, 25.25f, 48.47f};
  EXPECT_EQ(report.rowLine(r), "     12.0     1.05    20.50    30.25    50.75    35.60    25.25     48.47");
  run.problem.controls.units = UnitSystem::SI;
  ReportWriter si(run);
  EXPECT_EQ(si.rowLine(r), "     12.0      1.0     20.5     30.3     50.8     35.6     25.3     48.47");
}

// Every layer kind in one English project, and the rock and clay labels of
// an SI project.
TEST(CapacityRun, SoilEchoOfEveryKind) {
  Project p;
  p.line5 = "12 100 10 2 3";
  p.layers =
      "1 5\n0 115 32 0 15 0 0 1 1\n0 115 32 0 15 0 0 1 1\n1\n0 0\n"                      // sand, Ko
      "2 10\n0 120 0 1000 0 3 0 0 1 1\n0 120 0 1200 0 3 0 0 1 1\n2\n0 0\n"              // clay GEC10, UU
      "3 15\n0 125 0 3000 0 0 0 1 1\n0 125 0 3000 0 0 0 1 1\n0 0\n"                     // clay shale
      "4 20\n720000 576000 2 0.01 3 2000000 90 150 0 0 1 1\n720000 576000 2 0.01 3 2000000 90 150 0 0 1 1\n"
      "5 25\n130 40 0.3 20000 3 0 0 1 1\n130 40 0.3 20000 3 0 0 1 1\n"
      "6 30\n100000 1 6 30 3 500000 70 140 0 0 1 1\n100000 1 6 30 3 500000 70 140 0 0 1 1\n"
      "7 35\n720000 576000 2 0.01 3 2000000 90 150 0 0 1 1\n720000 576000 2 0.01 3 2000000 90 150 0 0 1 1\n"
      "8 40\n125 30 0 0 0 1 1\n125 30 0 0 0 1 1\n"
      "9 45\n125 30 0 0 0 1 1\n125 30 0 0 0 1 1\n"
      "10 50\n120 20 2 0 0 0 0 0 1 1\n120 20 2 0 0 0 0 0 1 1\n1\n"
      "11 55\n115 0 0 100000 0 0 0 0 1 1\n115 0 0 100000 0 0 0 0 1 1\n2\n"
      "10 60\n120 20 1 0 0.5 32 0 0 1 1\n120 20 1 0 0.5 32 0 0 1 1\n3\n";  // CFA sand by FHWA
  const RunOutput out = run(p.text());
  const char* const headings[] = {
      "     LAYER NO  1----SAND",
      "     LAYER NO  2----CLAY USING FHWA GEC10 METHOD",
      "     LAYER NO  3----CLAY SHALE",
      "    LAYER NO  4----STRONG ROCK",
      "    LAYER NO  5----DECOMPOSED ROCK",
      "    LAYER NO  6----WEAK ROCK",
      "    LAYER NO  7----STRONG ROCK",
      "    LAYER NO  8----GRAVELLEY SAND",
      "    LAYER NO  9----GRAVEL",
      "     LAYER NO 10----SAND FOR CFA PILES USING COLEMAN AND ARCEMENT METHOD",
      "     LAYER NO 11----CLAY FOR CFA PILES USING EUROPEAN LPC METHOD",
      "     LAYER NO 12----SAND FOR CFA PILES USING FHWA ONEIL AND REESE (1999) METHOD",
  };
  int at = 0;
  for (const char* h : headings) {
    at = out.find(h, at);
    EXPECT_GE(at, 0) << h;
    at = std::max(at, 0);
  }
  // The UU strength brought to a CIUC basis carries the mark.
  EXPECT_TRUE(out.has("       SIDE FRICTION PROCEDURE: Ko METHOD"));
  EXPECT_TRUE(out.has("       TYPE OF TEST                                      = UU "));
  const int ciuc = out.find("       CIUC STRENGTH, LB/SQ FT");
  ASSERT_GE(ciuc, 0);
  EXPECT_EQ(out.report[static_cast<size_t>(ciuc)].substr(68), "  (*)");
  EXPECT_TRUE(out.has("       DIAMETER OF SOCKET, FT                            = 3.000E+00"));
  EXPECT_TRUE(out.has("       POISSION RATIO OF GRAVEL                          = 3.000E-01"));
  EXPECT_TRUE(out.has("       SOIL TYPE                                         = SILT"));
  EXPECT_TRUE(out.has("       QC, FROM CONE PENETRATION DATA LB/SQ FT           = 1.000E+05"));
  EXPECT_TRUE(out.has("     (*) ESTIMATED BY THE PROGRAM BASED ON OTHER PARAMETERS"));
  // A CFA sand by FHWA echoes the friction angle it was given, after beta.
  const int cfaFhwa = out.find("     LAYER NO 12");
  ASSERT_GE(cfaFhwa, 0);
  const std::vector<std::string> cfaTop(out.report.begin() + cfaFhwa + 4, out.report.begin() + cfaFhwa + 11);
  const std::vector<std::string> cfaExpected = {
      "       SKIN FRICTION COEFFICIENT- BETA                   = 5.000E-01     ",
      "       INTERNAL FRICTION ANGLE, DEG.                     = 3.200E+01     ",
      "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 2.000E+01",
      "       SOIL UNIT WEIGHT, LB/CU FT                        = 1.200E+02",
      "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 1.000E+10",
      "       DEPTH, FT                                         = 5.500E+01",
      ""};
  EXPECT_EQ(cfaTop, cfaExpected);

  Project si;
  si.units = "2";
  si.line4 = "0.9 0.9 0 0 0 0 25000000";
  si.line5 = "3 3 5 2 3";
  si.layers =
      "2 8\n0 19 0 50 0 3 0 0 1 1\n0 19 0 60 0 3 0 0 1 1\n2\n0 0\n"
      "7 12\n35000 28000 0.6 0.003 0.9 14000000 90 23 0 0 1 1\n35000 28000 0.6 0.003 0.9 14000000 90 23 0 0 1 1\n"
      "6 20\n5000 1 0.15 30 0.9 3500000 70 22 0 0 1 1\n5000 1 0.15 30 0.9 3500000 70 22 0 0 1 1\n";
  const RunOutput s = run(si.text());
  EXPECT_TRUE(s.has("       DIAMETER OF SOCKET,M                              = 9.000E-01"));
  EXPECT_TRUE(s.has("       DIAMETER OF SOCKET, M                             = 9.000E-01"));
  EXPECT_TRUE(s.has("       SLUMP OF CONCRETE, M                              = 1.500E-01"));
  const int siCiuc = s.find("       CIUC STRENGTH, KN/SQ M");
  ASSERT_GE(siCiuc, 0);
  EXPECT_EQ(s.report[static_cast<size_t>(siCiuc)].substr(68), "     ");  // no mark in SI projects
}

}  // namespace
}  // namespace pylox

namespace pylox {
namespace {

// A diameter series by design load: the block names the case whose final
// row gives the most capacity per cubic yard of concrete.
TEST(CapacityRun, MostEfficientShaftOfADiameterSeries) {
  Project p;
  p.line3 = "1 1 0.7 1 0 2 0 0 0 0 0 0";
  p.line4 = "3 5 0 0 5 0 3600000";
  p.line5 = "2 10 100 2.5 3";
  p.layers = "1 20\n0.0 115 32 0 15 0 0 1 1\n0.0 120 34 0 22 0 0 1 1\n2\n0 0\n" + clay(60, 2500);
  const RunOutput out = run(p.text());
  ASSERT_EQ(out.status, kStatusOk);
  struct Final {
    std::string diameter, length, volume, qu;
    double perVolume;
  };
  std::vector<Final> finals;
  for (int at = out.find("      DIAMETER OF STEM"); at >= 0; at = out.find("      DIAMETER OF STEM", at + 1)) {
    const auto rows = out.rowsAfter(out.find("     LENGTH  VOLUME", at));
    ASSERT_FALSE(rows.empty());
    const std::string& r = rows.back();
    finals.push_back({out.report[static_cast<size_t>(at)].substr(33, 9), r.substr(1, 8), r.substr(10, 8),
                      r.substr(36, 9), std::stod(r.substr(64))});
  }
  ASSERT_EQ(finals.size(), 5u);
  EXPECT_EQ(out.plot.front().substr(0, 2), "5 ");
  const auto best = std::max_element(finals.begin(), finals.end(),
                                     [](const Final& a, const Final& b) { return a.perVolume < b.perVolume; });
  const int block = out.find(" THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE APPEARS TO BE THE FOLLOWING ONE:");
  ASSERT_GE(block, 0);
  auto value = [&](int k) { return out.report[static_cast<size_t>(block + 2 + 2 * k)]; };
  EXPECT_EQ(value(0).substr(0, 26), "  DIAMETER OF STEM       =");
  EXPECT_NEAR(std::stod(value(0).substr(26, 5)), std::stod(best->diameter), 1e-6);
  EXPECT_NEAR(std::stod(value(2).substr(26, 5)), std::stod(best->length), 1e-6);
  EXPECT_NEAR(std::stod(value(3).substr(26, 7)), std::stod(best->volume), 1e-6);
  EXPECT_NEAR(std::stod(value(4).substr(26, 10)), std::stod(best->qu), 1e-6);
  EXPECT_NEAR(std::stod(value(5).substr(26, 7)), best->perVolume, 0.011);
  EXPECT_EQ(value(5).substr(33), " TONS/CU.YD.");
}

TEST(CapacityRun, ClayShaleAtTheBottomGetsTheClosingNote) {
  Project p;
  p.line5 = "2 10 20 2 3";
  p.layers = clay(15, 2000) + "3 60\n0 125 0 4000 0 0 0 1 1\n0 125 0 4000 0 0 0 1 1\n0 0\n";
  const RunOutput out = run(p.text());
  ASSERT_EQ(out.status, kStatusOk);
  const std::vector<std::string> tail(out.report.end() - 8, out.report.end());
  const std::vector<std::string> expected = {
      "", "", "ROCK WITH COMPRESSIVE STRENGTH LESS THAN 1000 PSI (6894 kPA)", std::string(60, '-'),
      "IF THE SETTLEMENT IS LESS THAN 0.4 IN. (10 mm), THE LOAD IS",
      "CARRIED ENTIRELY IN SIDE RESISTANCE.  IF THE SETTLEMENT IS",
      "GREATER THAN 0.4 IN. (10 MM), THE LOAD IS CARRIED ENTIRELY", "IN END BEARING."};
  EXPECT_EQ(tail, expected);
}

TEST(CapacityRun, ProfileTooShortForAnyRowEndsTheRun) {
  Project p;
  p.line5 = "1 10 4 2 3";
  p.layers = clay(5, 2000);  // a 3 ft shaft needs 6 ft below its base
  const RunOutput out = run(p.text());
  EXPECT_EQ(out.status, kStatusNeedLayer);
  EXPECT_TRUE(std::find(out.notes.begin(), out.notes.end(),
                        "       INCREASE THE SOIL DEPTH TO GIVE ENOUGH LENGTH FOR") != out.notes.end());
  EXPECT_TRUE(std::find(out.notes.begin(), out.notes.end(),
                        "       COMPUTING THE BASE RESISTANCE- AT LEAST TWO DIAMETER") != out.notes.end());
  EXPECT_EQ(out.report.back(), "   *********** NEED ANOTHER SOIL LAYER ************");
  EXPECT_TRUE(out.plot.empty());

  // One foot more gives one evaluable length; the table has nothing to
  // interpolate and prints that row once.
  p.layers = clay(8, 2000);
  p.line5 = "1 10 1 2 3";
  const RunOutput one = run(p.text());
  EXPECT_EQ(one.status, kStatusOk);
  const auto rows = one.rowsAfter(one.find("     LENGTH  VOLUME"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 9), "      1.0");
  EXPECT_EQ(one.plot.front(), "1 3 3");
}

// Inputs that take resistance away without a word, or ask more of the shaft
// than its materials carry, are named in the report (after the case's rows
// or its load-settlement table) and in the run notes, one line each.
TEST(CapacityRun, WarningsOfInputThatRemovesResistanceOrOverstressesTheShaft) {
  // A clay by FHWA 1999 with its Nc and alpha lines given (cu 2000 psf).
  auto clayWith = [](float bottom, const char* ncTop, const char* ncBottom, const char* alpha) {
    return "2 " + std::to_string(static_cast<int>(bottom)) + "\n" + ncTop + " 120 0.0 2000 0 1 0 0 1 1\n" + ncBottom +
           " 120 0.0 2000 0 1 0 0 1 1\n1\n" + alpha + "\n";
  };
  const std::string sand = "1 60\n0 125 0 0 30 0 0 1 1\n0 125 0 0 30 0 0 1 1\n1\n0 0\n";
  struct Case {
    const char* what;
    Project project;
    const char* warning;
  };
  Project alphaAtTopOnly;
  alphaAtTopOnly.line5 = "1 50 30 2 3";
  alphaAtTopOnly.layers = clayWith(60, "9", "9", "0.55 0");
  Project ncAtTopOnly;
  ncAtTopOnly.line5 = "1 50 30 2 3";
  ncAtTopOnly.layers = clayWith(60, "9", "0", "0.55 0.55");
  Project belledUplift;
  belledUplift.line3 = "2 2 0.7 1 0 2 0 0 0 0 0 0";
  belledUplift.line4 = "3 3 2.5 30 5 3 3600000";
  belledUplift.line5 = "1 100 30 2.5 3";
  belledUplift.layers = clayWith(60, "9", "9", "0.55 0.55");
  Project bellOnSand;
  bellOnSand.line4 = "3 3 2 30 0 0 3600000";
  bellOnSand.line5 = "2 50 30 2 3";
  bellOnSand.layers = clayWith(20, "9", "9", "0.55 0.55") + sand;
  Project weakConcrete;  // Ec = 1.0E+06 psi stands for f'c = (1.0E+06 / 57000)² = 308 psi
  weakConcrete.line4 = "3 3 0 0 0 0 1000000";
  weakConcrete.line5 = "1 50 30 2 3";
  weakConcrete.layers = clayWith(60, "9", "9", "0.55 0.55");
  const Case cases[] = {
      {"alpha at one end only", alphaAtTopOnly, "*** WARNING: LAYER 1: ALPHA 0.550 AT TOP, 0 AT BOTTOM: NO SIDE RESISTANCE"},
      {"Nc at one end only", ncAtTopOnly, "*** WARNING: LAYER 1: NC 9.000 AT TOP, 0 AT BOTTOM: BASE FALLS TOWARDS 0"},
      {"uplift of a belled shaft", belledUplift, "*** WARNING: UPLIFT: SIDE RESISTANCE CREDITED x RATIO 2.500 FOR THE BELL"},
      {"bell on sand", bellOnSand, "*** WARNING: BELL SEATED IN LAYER 2, SAND"},
      {"top stress above f'c from Ec", weakConcrete,
       "*** WARNING: TOP STRESS P/A 406 PSI > F'C 308 PSI (EPILE=57000*SQRT(F'C))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunOutput out = run(c.project.text());
    EXPECT_EQ(out.status, kStatusOk);
    EXPECT_GE(out.find(c.warning), 0);
    EXPECT_EQ(std::count(out.notes.begin(), out.notes.end(), c.warning), 1);
    EXPECT_LE(std::string(c.warning).size(), 80u);
  }
  // The side resistance the one-ended alpha removes: none at all.
  const RunOutput out = run(alphaAtTopOnly.text());
  const auto rows = out.rowsAfter(out.find("     LENGTH  VOLUME"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().substr(18, 9), "     0.00");
}

// A rock socket takes its concrete strength from the strong-rock layer.
TEST(CapacityRun, TopStressAboveTheConcreteStrengthOfTheSocket) {
  std::ifstream file(std::string(PYLOX_EXAMPLES_DIR) + "/rock-socket-english.px9d");
  std::stringstream text;
  text << file.rdbuf();
  const RunOutput out = run(text.str());
  const std::string warning = "*** WARNING: TOP STRESS P/A 5797 PSI > CONCRETE STRENGTH 4000 PSI";
  EXPECT_GE(out.find(warning), 0);
  EXPECT_EQ(std::count(out.notes.begin(), out.notes.end(), warning), 1);
}

}  // namespace
}  // namespace pylox
