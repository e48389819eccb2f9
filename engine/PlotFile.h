// The plot data file: one curve block per plotted case (resistances against
// depth, then the load-settlement points) and, for design-chart runs, the
// design-chart section. The front end reads it as blank-separated words; the
// counts in the file tell it how many numbers follow, so every block must
// hold exactly what its counts announce.
#pragma once

#include <string>
#include <vector>

#include "engine/CaseResults.h"
#include "engine/TextFile.h"

namespace pylox {

// A number in the free format of the plot file: the shortest text that reads
// back as the same float, "." as decimal point.
std::string freeNumber(float v);

// How the columns 5 to 7 of a depth row are formed.
struct DepthRowRule {
  bool lrfd = false;  // LRFD: factored side, factored base, their sum
  float FST = 1.0f;   // ASD: QS / FST, QB / FSB, their sum
  float FSB = 1.0f;
};

class PlotFileWriter {
 public:
  explicit PlotFileWriter(TextFile& file) : file_(file) {}

  // Writes one curve block: NCURVES NP SEL, the two zero points, the depth
  // rows (project units) and the settlement rows. The reader takes the row
  // count and the number of settlement curves of every block from the first
  // block, so later blocks keep to them: a later block never holds more
  // depth rows than the first, and holds as many settlement curves as the
  // first (a single rock curve stands for all three bounds; a three-curve
  // block in a one-curve file keeps its trend).
  void writeCurveBlock(int curveCount, const std::vector<ResultRow>& rows, const DepthRowRule& rule,
                       const SettlementCurves& curves);

  // The design-chart section: NS ND NLEN, then per design settlement its
  // value and per diameter the diameter (in, or m in SI projects) and one
  // line per length, longest first: length in inches, load in pounds.
  void writeDesignCharts(const DesignChartTable& table, const std::vector<float>& settlements, bool si);

 private:
  void freeLine(std::initializer_list<float> values);

  TextFile& file_;
  int firstRowCount_ = -1;  // depth rows of the first block
  int firstSelector_ = -1;  // settlement selector of the first block
};

}  // namespace pylox
