/*
 * Writes the plot data file that the front end reads as blank-separated words. A curve block is a
 * count line, two fixed zero lines, the depth rows in exponent form and then the load-settlement
 * points. The first block fixes the row count and curve selector, kept in firstRowCount_ and
 * firstSelector_, and every later block on the same writer is clipped or padded to match. The
 * design-chart section writes free-format numbers through freeNumber, with fixed-format diameters.
 */
#include "engine/PlotFile.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/FixedFormat.h"
#include "engine/OutputUnits.h"

namespace pylox {

namespace {

// The point at depth 0 and the first depth with all values 0.
constexpr const char* kOriginLine = "   0.0  0.0  0.0  0.0  0.0 0.0  0.0  ";
constexpr const char* kFirstDepthZeros = "   0.0   0.0  0.0 0.0  0.0  0.0 ";
// Field width and digits passed to Line::e for every depth and settlement value.
constexpr int kPlotField = 10;   // E10.3
constexpr int kPlotDigits = 3;

// Values n(1X,E10.3) on one line.
std::string exponentLine(const float* values, int count) {
  Line l;
  for (int k = 0; k < count; ++k) l.x(1).e(values[k], kPlotField, kPlotDigits);
  return l.str();
}

}  // namespace

// std::to_chars with no format or precision gives the shortest text that reads back as the same
// float, and it does not depend on the locale.
std::string freeNumber(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void PlotFileWriter::freeLine(std::initializer_list<float> values) {
  std::string s;
  for (float v : values) {
    if (!s.empty()) s += ' ';
    s += freeNumber(v);
  }
  file_.line(s);
}

void PlotFileWriter::writeCurveBlock(int curveCount, const std::vector<ResultRow>& rows, const DepthRowRule& rule,
                                     const SettlementCurves& curves) {
  int rowCount = static_cast<int>(rows.size());
  // Only the first call on this writer records these, so the row count and selector of every later
  // block are measured against the first block.
  if (firstRowCount_ < 0) {
    firstRowCount_ = rowCount;
    firstSelector_ = curves.selector == kThreeCurves ? kThreeCurves : kOneCurve;
  }
  // A later block with more rows is cut to the first block's count; one with fewer rows keeps its
  // own count.
  rowCount = std::min(rowCount, firstRowCount_);
  const int selector = firstSelector_;

  // NP counts the two zero lines as well, so 10 depth rows are announced as 12.
  file_.line(std::to_string(curveCount) + " " + std::to_string(rowCount + 2) + " " + std::to_string(selector));
  file_.line(kOriginLine);
  // The first-depth line takes the first row's length, or 0 when there are no rows.
  file_.line(Line().x(1).e(rows.empty() ? 0.0f : rows.front().length, kPlotField, kPlotDigits).a(kFirstDepthZeros).str());
  for (int k = 0; k < rowCount; ++k) {
    const ResultRow& r = rows[static_cast<size_t>(k)];
    // LRFD uses the factored columns as stored; ASD divides, so QS 100 with FST 2.5 gives 40.
    const float side = rule.lrfd ? r.col6 : r.QS / rule.FST;
    const float base = rule.lrfd ? r.col7 : r.QB / rule.FSB;
    const std::array<float, 7> v = {r.length, r.QS, r.QB, r.QU, side, base, side + base};
    // The seven values go on two lines: five, then the two remaining.
    file_.line(exponentLine(v.data(), 5));
    file_.line(exponentLine(v.data() + 5, 2));
  }

  // A three-curve first block makes every block write kCurveSets curves; a one-curve block then
  // repeats curve 0 for each, and after a one-curve first block only curve 0 is written.
  const int curvesWritten = selector == kThreeCurves ? kCurveSets : 1;
  const bool single = curves.selector != kThreeCurves;
  for (int set = 0; set < curvesWritten; ++set) {
    const auto& points = curves.curves[static_cast<size_t>(single ? 0 : set)];
    for (const SettlementPoint& p : points) {
      const std::array<float, 4> v = {p.topLoad, p.topSettlement, p.load2, p.settlement2};
      file_.line(exponentLine(v.data(), 4));
    }
  }
}

void PlotFileWriter::writeDesignCharts(const DesignChartTable& table, const std::vector<float>& settlements,
                                       bool si) {
  file_.line(std::to_string(table.settlements()) + " " + std::to_string(table.diameters()) + " " +
             std::to_string(table.lengths()));
  for (int s = 0; s < table.settlements(); ++s) {
    // Design settlements missing from the list are written as 0, so the line count still matches
    // NS.
    freeLine({s < static_cast<int>(settlements.size()) ? settlements[static_cast<size_t>(s)] : 0.0f});
    for (int d = 0; d < table.diameters(); ++d) {
      const float diameterIn = table.diameterIn[static_cast<size_t>(d)];
      // Only the diameter is converted for SI; lengths and loads below stay in inches and pounds.
      file_.line(fmtF(si ? diameterIn / si_out::kInPerMetre : diameterIn, 10, 4));
      for (int l = 0; l < table.lengths(); ++l) freeLine({table.lengthIn[static_cast<size_t>(l)], table.load(s, d, l)});
    }
  }
}

}  // namespace pylox
