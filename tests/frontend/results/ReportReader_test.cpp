// The report read as data on hand-made report text: what the engine's
// example runs do not print (values too wide for their fields, a design load
// not reached, warnings of a case and of the input).
#include "frontend/results/ReportReader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pylox::test {
namespace {

const char* const kHead =
    "     LENGTH  VOLUME     QS      QB      QU       QBD      QDN      QU/VOLUME\n"
    "      (FT)   (CU.YDS) (TONS)   (TONS)  (TONS)   (TONS)   (TONS)  (TONS/CU.YDS)\n";

// A case of design by total load whose load was not reached: the evaluated
// rows, the interval table starting again at the top, the case's warning and
// the closing message; before it a warning of the input stage.
TEST(ReportReader, RowsIntervalTableWarningsAndOverflowedFields) {
  const QString report = QString::fromLatin1(
                             "       ..........WARNING..........\n"
                             "       THE SHEAR STRENGTH OF THIS MATERIAL MAY BE TOO HIGH\n"
                             "       FOR USING CLAY CRITERIA.\n"
                             "\n"
                             "     - CASE ANALYZED      :     2\n"
                             "       VARIATION LENGTH   :     1\n"
                             "       VARIATION DIAMETER :     2\n"
                             "      DIAMETER OF STEM          =    3.500  FT.\n"
                             "      DIAMETER OF BASE          =    7.000  FT.\n") +
                         QString::fromLatin1(kHead) +
                         QString::fromLatin1(
                             "      1.0     0.26     5.18    63.63    68.81    26.39    23.80    262.80\n"
                             "      2.0     0.52    10.37    63.63    73.99    31.58    26.39*********\n"
                             "      1.0     0.26     5.18    63.63    68.81    26.39    23.80    262.80\n"
                             "      2.0     0.52    10.37    63.63******************    26.39     1.00\n"
                             "                     WARNING MESSAGE\n"
                             "   ------------------------------------------------------------\n"
                             "                SOCKET LENGTH/SOCKET DIAMETER =     -5.00\n"
                             "\n"
                             "   *********** NEED ANOTHER SOIL LAYER ************\n");
  const TReportContent r = ReadReport(report);
  ASSERT_EQ(r.cases.size(), 1u);
  const TReportCase& c = r.cases[0];
  EXPECT_EQ(c.number, 2);
  EXPECT_EQ(c.lengthIndex, 1);
  EXPECT_EQ(c.diameterIndex, 2);
  EXPECT_EQ(c.stemDiameter, 3.5);
  EXPECT_EQ(c.baseDiameter, 7.0);
  EXPECT_FALSE(c.length.has_value());
  ASSERT_EQ(c.results.columns.size(), 8u);
  EXPECT_EQ(c.results.columns[1].name, "VOLUME");
  EXPECT_EQ(c.results.columns[7].unit, "TONS/CU.YDS");
  // A field of asterisks touching its neighbour is NaN; two side by side
  // cannot be placed and make the whole row NaN: the table goes on, its
  // last row is never an earlier one.
  ASSERT_EQ(c.results.rows.size(), 4u);
  EXPECT_EQ(c.intervalRow, 2);
  EXPECT_EQ(c.results.rows[1][6], 26.39);
  EXPECT_TRUE(std::isnan(c.results.rows[1][7]));
  for (double v : c.results.rows[3]) EXPECT_TRUE(std::isnan(v));
  ASSERT_EQ(r.warnings.size(), 2u);
  EXPECT_EQ(r.warnings[0].caseNumber, 0);
  EXPECT_EQ(r.warnings[0].lines,
            QStringList({"THE SHEAR STRENGTH OF THIS MATERIAL MAY BE TOO HIGH", "FOR USING CLAY CRITERIA."}));
  EXPECT_EQ(r.warnings[1].caseNumber, 2);
  EXPECT_EQ(r.warnings[1].lines, QStringList({"SOCKET LENGTH/SOCKET DIAMETER = -5.00"}));
}

}  // namespace
}  // namespace pylox::test
