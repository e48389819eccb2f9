// Places where the method as first written gave a plainly wrong number, each
// with a small project, the figure it gave and the figure it gives now (tons,
// English units). The figures before are kept for the record: the test
// checks the figures now, and that the same shaft alone gives them too.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "tests/engine/InProcessRun.h"

namespace pylox {
namespace {

using testing::analyse;
using testing::InProcessRun;

// A project of English ASD compression, design by length: its title, the
// diameters DSTART DIALIM, line 5 and the layers.
std::string project(const std::string& title, const std::string& diameters, const std::string& line5,
                    const std::string& layers) {
  return title + "\n1\n2 1 0.7 1 0 2 0 0 0 0 0 0\n" + diameters + " 0 0 0 0 3600000\n" + line5 + "\n" + layers;
}

const char* const kClayCover =
    "2 10\n9 120 0.0 2000 0 1 0 0 1 1\n9 120 0.0 2000 0 1 0 0 1 1\n1\n0.55 0.55\n";

// Clay over weak rock whose intact modulus rises from 500,000 to 900,000 psi,
// a 25 ft shaft.
std::string weakRockSocket(const std::string& diameters) {
  return project("Weak rock socket", diameters, "2 10 25 2.5 3",
                 std::string(kClayCover) +
                     "6 60\n60000 1 7 30 0 500000 70 140 0 0 1 1\n60000 1 7 30 0 900000 70 140 0 0 1 1\n");
}

// Clay over decomposed rock without a socket diameter, a 30 ft shaft.
std::string decomposedRock(const std::string& diameters) {
  return project("Decomposed rock", diameters, "2 10 30 2.5 3",
                 std::string(kClayCover) + "5 80\n130 40 0.3 20000 0 0 0 1 1\n135 50 0.3 30000 0 0 0 1 1\n");
}

// Clay to 15 ft over dense sand, a 3 ft shaft with a 3 ft bottom portion.
const char* const kClayOverSandWithBottomPortion =
    "Clay over sand\n1\n2 1 0.7 1 0 2 0 0 0 0 0 0\n3 3 0 0 0 3 3600000\n2 10 17 2.5 3\n"
    "2 15\n9 120 0.0 1000 0 1 0 0 1 1\n9 120 0.0 1000 0 1 0 0 1 1\n1\n0.55 0.55\n"
    "1 60\n0 125 0 0 30 0 0 1 1\n0 125 0 0 30 0 0 1 1\n1\n0 0\n";

// Clay with Nc estimated, 12 ft shafts.
std::string clayEstimatedNc(const std::string& diameters) {
  return project("Clay", diameters, "1 10 12 2.5 3",
                 "2 60\n0 120 0.0 2000 0 1 0 0 1 1\n0 120 0.0 2000 0 1 0 0 1 1\n1\n0.55 0.55\n");
}

enum class Quantity { QS, QB };

struct Mend {
  const char* what;
  std::string project;       // a series
  int caseNumber;            // the case of the series
  std::string aloneProject;  // the same shaft alone; empty when the series has one
  int length;                // ft, the row
  Quantity quantity;
  float before, after;       // tons
};

float valueAt(const CaseResult& c, int length, Quantity q) {
  for (const CaseRow& r : c.rows)
    if (r.t == length) return q == Quantity::QS ? r.out.QS : r.out.QB;
  ADD_FAILURE() << "no row at " << length << " ft";
  return 0.0f;
}

TEST(SoundNumbers, EachMendGivesTheFigureOfTheShaftItself) {
  const Mend mends[] = {
      // The weak-rock modulus was the mean over every weak-rock slice of the
      // run: the 3 ft shaft took the 2.5 ft shaft's slices into its own.
      {"weak rock, 3 ft after a 2.5 ft case", weakRockSocket("2.5 3"), 2, weakRockSocket("3 3"), 25, Quantity::QS,
       1868.15f, 1856.50f},
      // Without a socket diameter the decomposed-rock base took the first
      // diameter of the series for every shaft.
      {"decomposed rock base, 6 ft of a 3 to 6 ft series", decomposedRock("3 6"), 7, decomposedRock("6 6"), 30,
       Quantity::QB, 100.83f, 395.10f},
      {"decomposed rock base, 3 ft, unchanged", decomposedRock("3 6"), 1, "", 30, Quantity::QB, 97.03f, 97.03f},
      // The base point below a bottom portion took the layer of the slice
      // above it: a base on sand was computed as clay.
      {"base on sand below a clay slice, 15 ft", kClayOverSandWithBottomPortion, 1, "", 15, Quantity::QB, 101.22f,
       127.25f},
      {"base on sand below a clay slice, 16 ft", kClayOverSandWithBottomPortion, 1, "", 16, Quantity::QB, 118.57f,
       127.25f},
      // Nc = 6(1 + 0.2 z/D) took D as the first diameter of the series.
      {"clay Nc estimate, 6 ft of a 3 to 6 ft series", clayEstimatedNc("3 6"), 7, clayEstimatedNc("6 6"), 12,
       Quantity::QB, 254.50f, 254.38f},
  };
  for (const Mend& m : mends) {
    SCOPED_TRACE(m.what);
    const InProcessRun series = analyse(m.project);
    ASSERT_EQ(series.status, kStatusOk);
    ASSERT_GE(static_cast<int>(series.cases.size()), m.caseNumber);
    const float now = valueAt(series.cases[static_cast<size_t>(m.caseNumber - 1)], m.length, m.quantity);
    EXPECT_NEAR(now, m.after, 0.006f) << "before the mend: " << m.before;
    if (m.aloneProject.empty()) continue;
    const InProcessRun alone = analyse(m.aloneProject);
    ASSERT_EQ(alone.cases.size(), 1u);
    EXPECT_EQ(valueAt(alone.cases.front(), m.length, m.quantity), now);
  }
}

// The load-settlement curve of a belled shaft in uplift put side transfer on
// the bottom portion and along the bell, which carry no side resistance: its
// trend curve peaked at 215.6 tons against a side resistance QS of 163.3 tons.
TEST(SoundNumbers, TheUpliftCurveOfABelledShaftCarriesNoMoreThanItsSideResistance) {
  std::ifstream file(std::string(PYLOX_EXAMPLES_DIR) + "/verify-uplift-bell-clay-english.px9d");
  std::stringstream text;
  text << file.rdbuf();
  const InProcessRun run = analyse(text.str());
  ASSERT_EQ(run.status, kStatusOk);
  ASSERT_EQ(run.cases.size(), 1u);
  const CaseResult& c = run.cases.front();
  EXPECT_NEAR(c.QS, 163.31f, 0.005f);
  float peak = 0.0f;
  for (const SettlementPoint& p : c.curves.curves[kTrendCurve - 1]) peak = std::max(peak, p.topLoad);
  EXPECT_NEAR(peak, 153.9f, 0.05f) << "before the mend: 215.6";
  EXPECT_LT(peak, c.QS);
}

}  // namespace
}  // namespace pylox
