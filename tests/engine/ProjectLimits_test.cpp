// Projects at the ends of the value ranges run to an end with a status and a
// note, never to a crash or a run without end. The projects are files of the
// engine's fuzz corpus, so that the fuzzer starts from them too.
#include <gtest/gtest.h>

#include "tests/support/EngineRunFolder.h"

namespace pylox {
namespace {

TEST(ProjectLimits, ExtremeProjectsEndWithAStatusAndANote) {
  struct Case {
    const char* file;
    int status;
    const char* note;  // part of the run notes
  };
  const Case cases[] = {
      // A bell ten times the stem with an angle of almost nothing: the bell is
      // miles high, every tip lies far below the profile.
      {"limit-bell-of-no-angle", kStatusNeedLayer, "INCREASE THE SOIL DEPTH TO GIVE ENOUGH LENGTH"},
      {"refused-largest-bell-ratio", kStatusInputOutOfRange, "RATIO must be from -10 to 10, not 3.4e+38"},
      // A design load no shaft carries: the march ends at the last layer.
      {"limit-largest-design-load", kStatusNeedLayer, "NEED ANOTHER SOIL LAYER"},
      // The largest modulus, a factor of safety of almost nothing and of the
      // largest real, the water table at the deepest depth above the surface.
      {"limit-extreme-moduli-and-factors", kStatusOk, "CASE ANALYZED"},
      // The size of a run is bounded by what it writes, not by its rows: a
      // design chart of 2000 cases over 126 ft and a case printed every
      // hundredth of a foot run to their ends; a report of gigabytes or more
      // plot data than the windows read are refused before any case.
      {"limit-design-chart-over-126-ft", kStatusOk, "CASE ANALYZED      :  2000"},
      {"limit-print-interval-of-a-hundredth", kStatusOk, "CASE ANALYZED      :     1"},
      {"refused-report-too-large", kStatusInputOutOfRange,
       "the run is too large: its report would take about 3700 MB, more than the 2000 MB one run writes"},
      {"refused-plot-data-too-large", kStatusInputOutOfRange,
       "the run is too large: its plot data would take about 89 MB, more than the 64 MB one run writes"},
      // A base wider than the widest shaft: its zone of two base diameters
      // would be evaluated below every row.
      {"refused-bell-wider-than-largest-diameter", kStatusInputOutOfRange,
       "the base diameter, RATIO times the largest stem diameter, must be at most 30."},
      // The base zone of two bell diameters below a 52 ft tip reaches past
      // the 60 ft profile: the table stops at 44 ft and says so.
      {"limit-bell-base-zone-below-profile", kStatusOk,
       "*** WARNING: THE TABLE OF CASE 1 ENDS AT 44.0 FT, ABOVE ITS SHAFT LENGTH OF 52.0 FT."},
      // A design chart of 21 diameters: the 12 ft one is dropped (and
      // named), the other twenty run for all ten lengths.
      {"limit-design-chart-twenty-one-diameters", kStatusOk, "CASE ANALYZED      :   200"},
      {"limit-design-chart-twenty-one-diameters", kStatusOk, "DROPPED  1: 12.00 FT"},
      // Lengths of 40 to 22 ft for a 3 ft shaft with 5 ft of upper exclusion:
      // the series stops at 24 ft, six diameters plus the exclusion being
      // 23 ft, and the dropped 22 ft is named.
      {"limit-series-below-shortest-length", kStatusOk, "DROPPED  1: 22.00 FT"},
      // A CFA pile cannot be underreamed: a stored bell is refused, never
      // used for its base.
      {"refused-cfa-pile-with-bell", kStatusInputOutOfRange,
       "a CFA pile has no bell: the ratio of base to shaft diameter must be 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::EngineRunFolder run(test::readFile(std::string(PYLOX_FUZZ_CORPUS_DIR "/engine/") + c.file + ".px9d"),
                              "pylox-limits");
    EXPECT_EQ(run.run(), c.status);
    EXPECT_NE(run.text(".px9r").find(c.note), std::string::npos) << run.text(".px9r");
  }
}

}  // namespace
}  // namespace pylox
