// The graph workbook: its content as pure functions, then written and read
// back as the zip of XML it is.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

#include "WorkbookReader.h"
#include "frontend/components/Misc.h"
#include "frontend/results/WorkbookLayout.h"
#include "frontend/results/WorkbookWriter.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

// A graph of `curves` curves of `points` points; point j of curve c is
// (c + j / 4, j) so that every value is distinct and not an integer.
std::unique_ptr<TGraphPlot> MakeGraph(const QString& caption, int curves, int points, bool xOnTop = true) {
  auto g = std::make_unique<TGraphPlot>();
  g->Caption = caption;
  g->XCaption = "Axial Capacity w/F. S.";
  g->XUnits = "F2";
  g->YCaption = "Depth";
  g->YUnits = "L2";
  g->XOnTop = xOnTop;
  g->SetLineCount(curves);
  g->SetCount(points);
  for (int c = 0; c < curves; ++c)
    for (int j = 0; j < points; ++j) g->GetData(c, j) = {c + j / 4.0L, static_cast<long double>(j)};
  return g;
}

TEST(ExcelColumns, LettersOfColumnNumbers) {
  const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"}, {52, "AZ"}, {53, "BA"},
                                               {256, "IV"}, {702, "ZZ"}, {0, ""},    {703, ""}};
  for (const auto& [n, letters] : cases) EXPECT_EQ(GetExcelCol(n), letters) << n;
}

TEST(AxisTitles, UnitsCodesInEachUnitSystem) {
  EXPECT_EQ(UnitsTitle("F2", 1), "tons");
  EXPECT_EQ(UnitsTitle("F2", 2), "kN");
  EXPECT_EQ(UnitsTitle("F/L^2", 1), "lbs/in^2");
  EXPECT_EQ(UnitsTitle("F2", 3), "F2");
  EXPECT_EQ(MakeGraph("g", 1, 1)->XAxisTitle(), "Axial Capacity w/F. S. (tons)");
}

TEST(ChartLayout, RangesAndSeriesFormulas) {
  const auto g = MakeGraph("g", 3, 40);
  const TChartLayout layout = ChartLayout(*g);
  EXPECT_EQ(layout.series, 3);
  EXPECT_EQ(layout.sourceRange, "A6:D45");
  EXPECT_EQ(SeriesXValues(1, 1, layout.lastRow), "=Page_1!$A$6:$A45");
  EXPECT_EQ(SeriesYValues(1, 1, layout.lastRow), "=Page_1!$B$6:$B45");
  EXPECT_EQ(SeriesYValues(2, 3, layout.lastRow), "=Page_2!$F$6:$F45");
  // The longest curve sets the last row.
  g->Lines(1).SetCount(52);
  EXPECT_EQ(ChartLayout(*g).lastRow, 57);
  const TChartLayout many = ChartLayout(*MakeGraph("g", 300, 2));
  EXPECT_EQ(many.series, 255);
  EXPECT_TRUE(many.truncated);
  EXPECT_EQ(many.sourceRange, "A6:IV7");
}

TEST(ExportMessage, NamesTheFileAndTheSeriesLimit) {
  EXPECT_EQ(ExportCompletedMessage("/p/a.xlsx", false), "Export to Excel Completed\rThe workbook was saved as /p/a.xlsx\r");
  EXPECT_TRUE(ExportCompletedMessage("/p/a.xlsx", true)
                  .endsWith("Some plots show only 255 series because Excel limitation \rPlease check \r"));
}

TEST(CapacityTables, ReadFromTheReportsResultRows) {
  const QString report =
      "      DIAMETER OF STEM          =    3.000  FT.\n"
      "     PREDICTED RESULTS\n"
      "\n"
      "     LENGTH  VOLUME     QS      QB      QU       QBD      QDN      QU/VOLUME\n"
      "      (FT)   (CU.YDS) (TONS)   (TONS)  (TONS)   (TONS)   (TONS)  (TONS/CU.YDS)\n"
      "      6.0     1.57     3.51    27.18    30.69    12.57    10.46     19.54\n"
      "      7.0     1.83     7.57    30.37    37.94    17.69    13.15     20.70\n"
      " WARNING 1 2 3 4 5 6 7\n"
      "      DIAMETER OF STEM          =    1.200  M\n"
      "     LENGTH  VOLUME    QS     QB        QU      LRFD QS  LRFD QB   LRFD QU\n"
      "      ( M )  (CU.M )  ( KN )   ( KN )  ( KN )   ( KN )   ( KN )  ( KN ) \n"
      "      1.8      2.0     48.8    818.4    867.1     21.9    327.3    349.30\n";
  const std::vector<TCapacityTable> tables = ReadCapacityTables(report);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].title, "Case 1: DIAMETER OF STEM = 3.000 FT.");
  EXPECT_EQ(tables[0].heads.front(), "LENGTH (FT)");
  EXPECT_EQ(tables[0].heads.back(), "QU/VOLUME (TONS/CU.YDS)");
  ASSERT_EQ(tables[0].rows.size(), 2u);
  EXPECT_DOUBLE_EQ(tables[0].rows[1][4], 37.94);
  EXPECT_EQ(tables[1].heads[5], "LRFD QS (KN)");
  EXPECT_EQ(tables[1].heads[2], "QS (KN)");
  ASSERT_EQ(tables[1].rows.size(), 1u);
  EXPECT_DOUBLE_EQ(tables[1].rows[0][7], 349.30);
}

class WrittenWorkbook : public ::testing::Test {
 protected:
  QString Write(const std::vector<const TGraphPlot*>& graphs, bool markers = true, TWorkbookResult* result = nullptr) {
    const QString file = QString::fromStdString(dir.file("plots.xlsx"));
    TWorkbookContent content;
    content.graphs = graphs;
    content.markers = markers;
    const TWorkbookResult r = WriteGraphWorkbook(content, file);
    if (result != nullptr) *result = r;
    return file;
  }
  TempDir dir;
};

TEST_F(WrittenWorkbook, TwoGraphsGiveLegendDataAndChartSheetsWithLinks) {
  const auto skin = MakeGraph("Ultimate Skin Friction vs Depth", 3, 40);
  const auto settle = MakeGraph("Axial Load vs Settlement", 2, 5, false);
  const TWorkbookReader book(Write({skin.get(), settle.get()}));
  EXPECT_EQ(book.SheetNames(), QStringList({"Legend", "Page_1", "Plot_1", "Page_2", "Plot_2"}));

  const QString legend = book.Worksheet(1);
  EXPECT_EQ(book.Cell(legend, "B2"), "     N    ");
  EXPECT_EQ(book.Cell(legend, "F2"), "          Status          ");
  const struct {
    const char* row;
    const char* number;
    const char* caption;
  } rows[] = {{"3", "1", "Ultimate Skin Friction vs Depth"}, {"4", "2", "Axial Load vs Settlement"}};
  for (const auto& r : rows) {
    const QString k = r.number;
    EXPECT_EQ(book.Cell(legend, QString("B") + r.row), k);
    EXPECT_TRUE(TWorkbookReader::IsNumber(legend, QString("B") + r.row));
    EXPECT_EQ(book.Cell(legend, QString("C") + r.row), r.caption);
    EXPECT_EQ(book.Cell(legend, QString("D") + r.row), "Page_" + k);
    EXPECT_EQ(book.Cell(legend, QString("E") + r.row), "Plot_" + k);
    EXPECT_EQ(book.Cell(legend, QString("F") + r.row), "Complete");
    EXPECT_TRUE(legend.contains(QString("ref=\"D%1\" location=\"Page_%2!A1\"").arg(r.row, k))) << r.row;
  }

  const QString page = book.Worksheet(2);
  EXPECT_EQ(book.Cell(page, "A1"), "Ultimate Skin Friction vs Depth");
  EXPECT_EQ(book.Cell(page, "B2"), "Axial Capacity w/F. S. (tons)");
  EXPECT_EQ(book.Cell(page, "B3"), "Depth (ft)");
  EXPECT_EQ(book.Cell(page, "E4"), "Curve #3");
  EXPECT_EQ(book.Cell(page, "E5"), "X");
  EXPECT_EQ(book.Cell(page, "F5"), "Y");
  EXPECT_TRUE(page.contains("ref=\"G1\" location=\"Legend!A1\""));
  // Points are numbers, not text: curve 3, point 39 is (2 + 39/4, 39).
  for (const char* ref : {"A6", "B6", "E45", "F45"}) EXPECT_TRUE(TWorkbookReader::IsNumber(page, ref)) << ref;
  EXPECT_DOUBLE_EQ(book.Cell(page, "E45").toDouble(), 11.75);
  EXPECT_EQ(book.Cell(page, "F45"), "39");
  EXPECT_EQ(book.Cell(page, "A46"), "");

  const QString chart = book.Chart(1);
  EXPECT_TRUE(chart.contains("<c:scatterStyle val=\"lineMarker\"/>"));
  EXPECT_EQ(chart.count("<c:ser>"), 3);
  EXPECT_TRUE(chart.contains("<c:xVal><c:numRef><c:f>Page_1!$A$6:$A45</c:f>"));
  EXPECT_TRUE(chart.contains("<c:yVal><c:numRef><c:f>Page_1!$B$6:$B45</c:f>"));
  EXPECT_TRUE(chart.contains("<c:v>Curve #1</c:v>"));
  EXPECT_TRUE(chart.contains("<c:autoTitleDeleted val=\"1\"/>"));
  EXPECT_EQ(chart.count("<c:majorGridlines/>"), 2);
  EXPECT_TRUE(chart.contains("Axial Capacity w/F. S. (tons)"));
  EXPECT_FALSE(chart.contains("<c:symbol val=\"none\"/>"));
  const QString legendXml = chart.section("<c:legend>", 1).section("</c:legend>", 0, 0);
  EXPECT_TRUE(legendXml.contains("<c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill>")) << legendXml.toStdString();
  EXPECT_TRUE(legendXml.contains("<a:ln><a:solidFill><a:srgbClr val=\"000000\"/>"));
  EXPECT_TRUE(book.Intact());
}

TEST_F(WrittenWorkbook, ValueAxisReversedExactlyForGraphsWithTheirHorizontalAxisOnTop) {
  const auto depth = MakeGraph("Depth graph", 1, 3, true);
  const auto settle = MakeGraph("Settlement graph", 1, 3, false);
  const TWorkbookReader book(Write({depth.get(), settle.get()}));
  // A scatter chart has two value axes: the first horizontal, the second vertical.
  const QStringList depthAxes = book.Chart(1).split("<c:valAx>");
  ASSERT_EQ(depthAxes.size(), 3);
  EXPECT_FALSE(depthAxes[1].contains("maxMin"));
  EXPECT_TRUE(depthAxes[2].contains("<c:orientation val=\"maxMin\"/>"));
  EXPECT_FALSE(book.Chart(2).contains("maxMin"));
}

TEST_F(WrittenWorkbook, MarkersOffGiveSeriesWithoutMarkers) {
  const auto g = MakeGraph("g", 2, 3);
  const TWorkbookReader book(Write({g.get()}, false));
  EXPECT_EQ(book.Chart(1).count("<c:marker><c:symbol val=\"none\"/></c:marker>"), 2);
}

TEST_F(WrittenWorkbook, MoreThan255CurvesKeepAllDataAndChartTheFirst255) {
  const auto g = MakeGraph("many", 256, 2);
  TWorkbookResult result;
  const TWorkbookReader book(Write({g.get()}, true, &result));
  EXPECT_TRUE(result.truncated);
  EXPECT_EQ(book.Chart(1).count("<c:ser>"), 255);
  const QString page = book.Worksheet(2);
  EXPECT_EQ(book.Cell(page, GetExcelCol(511) + "4"), "Curve #256");
  EXPECT_TRUE(TWorkbookReader::IsNumber(page, GetExcelCol(512) + "7"));
}

TEST_F(WrittenWorkbook, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  const auto g = MakeGraph("g", 1, 2);
  TWorkbookContent content;
  content.graphs = {g.get()};
  const QString folder = QString::fromStdString(dir.path().string());
  const QString cases[] = {folder + "/missing/plots.xlsx", folder};
  for (const QString& file : cases) {
    try {
      WriteGraphWorkbook(content, file);
      ADD_FAILURE() << "written: " << file.toStdString();
    } catch (const EInOutError& e) {
      EXPECT_TRUE(e.Message().startsWith("Cannot write the workbook " + file + ": ")) << e.Message().toStdString();
    }
  }
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(WrittenWorkbook, AFailedWriteKeepsTheOlderFile) {
  const std::string old = dir.write("plots.xlsx", "older workbook");
  const auto empty = MakeGraph("Empty", 0, 0);  // no curves: nothing to chart
  TWorkbookContent content;
  content.graphs = {empty.get()};
  try {
    WriteGraphWorkbook(content, QString::fromStdString(old));
    ADD_FAILURE() << "written";
  } catch (const EInOutError& e) {
    EXPECT_TRUE(e.Message().endsWith(": the graph \"Empty\" has no curves")) << e.Message().toStdString();
  }
  EXPECT_EQ(readFile(old), "older workbook");
  EXPECT_EQ(QDir(QString::fromStdString(dir.path().string())).entryList(QDir::Files | QDir::Hidden), QStringList{"plots.xlsx"});
}

}  // namespace
}  // namespace pylox::test
