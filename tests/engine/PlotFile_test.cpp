// Layout of the plot data file: curve blocks and the design-chart section.
#include "engine/PlotFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tests/support/TempDir.h"

namespace pylox {
namespace {

std::vector<std::string> linesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(test::readFile(path));
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

std::vector<ResultRow> rows(int count) {
  std::vector<ResultRow> out;
  for (int k = 1; k <= count; ++k) {
    ResultRow r;
    r.length = static_cast<float>(k);
    r.QS = 2.0f * k;
    r.QB = 3.0f * k;
    r.QU = 5.0f * k;
    r.col6 = 1.0f * k;
    r.col7 = 0.5f * k;
    r.col8 = 1.5f * k;
    out.push_back(r);
  }
  return out;
}

SettlementCurves curves(int selector) {
  SettlementCurves c;
  c.selector = selector;
  for (int s = 0; s < kCurveSets; ++s)
    for (int p = 0; p < kSettlementPoints; ++p)
      c.curves[static_cast<size_t>(s)][static_cast<size_t>(p)] = {100.0f * (s + 1) + p, 0.01f * (p + 1), 1.0f, -2.5f};
  return c;
}

class PlotFileTest : public ::testing::Test {
 protected:
  std::vector<std::string> write(const std::function<void(PlotFileWriter&)>& body) {
    TextFile f;
    EXPECT_TRUE(f.create(dir.file("p.px9p")));
    PlotFileWriter w(f);
    body(w);
    f.close();
    return linesOf(dir.file("p.px9p"));
  }
  test::TempDir dir;
};

TEST_F(PlotFileTest, CurveBlockOfFortyRowsAndThreeCurves) {
  const DepthRowRule asd{false, 2.0f, 4.0f};
  const auto lines = write([&](PlotFileWriter& w) { w.writeCurveBlock(5, rows(40), asd, curves(kThreeCurves)); });
  ASSERT_EQ(lines.size(), 3u + 80u + 45u);
  EXPECT_EQ(lines[0], "5 42 3");
  EXPECT_EQ(lines[1], "   0.0  0.0  0.0  0.0  0.0 0.0  0.0  ");
  EXPECT_EQ(lines[2], "  0.100E+01   0.0   0.0  0.0 0.0  0.0  0.0 ");
  // Row 2: depth, QS, QB, QU, QS/FST, QB/FSB, their sum, on two lines.
  EXPECT_EQ(lines[5], "  0.200E+01  0.400E+01  0.600E+01  0.100E+02  0.200E+01");
  EXPECT_EQ(lines[6], "  0.150E+01  0.350E+01");
  // Settlement rows: trend, upper bound, lower bound; a negative value keeps
  // its sign inside the 10-column field.
  EXPECT_EQ(lines[83], "  0.100E+03  0.100E-01  0.100E+01 -0.250E+01");
  EXPECT_EQ(lines[83 + 15], "  0.200E+03  0.100E-01  0.100E+01 -0.250E+01");
  EXPECT_EQ(lines[83 + 30], "  0.300E+03  0.100E-01  0.100E+01 -0.250E+01");
}

TEST_F(PlotFileTest, LrfdRowsCarryTheFactoredColumns) {
  const DepthRowRule lrfd{true, 1.0f, 1.0f};
  const auto lines = write([&](PlotFileWriter& w) { w.writeCurveBlock(1, rows(1), lrfd, curves(kOneCurve)); });
  ASSERT_EQ(lines.size(), 3u + 2u + 15u);
  EXPECT_EQ(lines[0], "1 3 0");
  EXPECT_EQ(lines[3], "  0.100E+01  0.200E+01  0.300E+01  0.500E+01  0.100E+01");
  EXPECT_EQ(lines[4], "  0.500E+00  0.150E+01");
}

TEST_F(PlotFileTest, LaterBlocksKeepTheLayoutTheReaderTakesFromTheFirst) {
  const DepthRowRule asd{false, 1.0f, 1.0f};
  const auto lines = write([&](PlotFileWriter& w) {
    w.writeCurveBlock(3, rows(4), asd, curves(kThreeCurves));
    w.writeCurveBlock(3, rows(6), asd, curves(kOneCurve));  // deeper, and a rock tip
  });
  const size_t first = 3 + 8 + 45;
  ASSERT_EQ(lines.size(), 2 * first);
  EXPECT_EQ(lines[first], "3 6 3");
  // The single rock curve stands for all three bounds.
  EXPECT_EQ(lines[first + 11], lines[first + 11 + 15]);
  EXPECT_EQ(lines[first + 11], "  0.100E+03  0.100E-01  0.100E+01 -0.250E+01");

  const auto oneCurveFile = write([&](PlotFileWriter& w) {
    w.writeCurveBlock(2, rows(2), asd, curves(kOneCurve));
    w.writeCurveBlock(2, rows(2), asd, curves(kThreeCurves));
  });
  EXPECT_EQ(oneCurveFile.size(), 2u * (3 + 4 + 15));
}

TEST_F(PlotFileTest, DesignChartSectionHasOneLinePerLengthDiameterAndSettlement) {
  DesignChartTable table;
  table.reset(3, 4, 5);
  for (int d = 0; d < 4; ++d) table.diameterIn[static_cast<size_t>(d)] = 36.0f + 6.0f * d;
  for (int l = 0; l < 5; ++l) table.lengthIn[static_cast<size_t>(l)] = 480.0f - 36.0f * l;
  table.setLoad(1, 2, 3, 123456.0f);
  const auto english = write([&](PlotFileWriter& w) { w.writeDesignCharts(table, {0.25f, 0.5f, 1.0f}, false); });
  ASSERT_EQ(english.size(), 76u);  // 1 + 3 × (1 + 4 × (1 + 5))
  EXPECT_EQ(english[0], "3 4 5");
  EXPECT_EQ(english[1], "0.25");
  EXPECT_EQ(english[2], "   36.0000");
  EXPECT_EQ(english[3], "480 0");
  const size_t chart2 = 1 + 25, diameter3 = chart2 + 1 + 2 * 6;
  EXPECT_EQ(english[chart2], "0.5");
  EXPECT_EQ(english[diameter3], "   48.0000");
  EXPECT_EQ(english[diameter3 + 4], "372 123456");

  const auto si = write([&](PlotFileWriter& w) { w.writeDesignCharts(table, {0.01f, 0.02f, 0.03f}, true); });
  EXPECT_EQ(si[2], "    0.9144");  // 36 in as metres
}

}  // namespace
}  // namespace pylox
