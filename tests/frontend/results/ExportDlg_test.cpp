// The export dialog: which graphs it offers, the selection buttons, the
// export itself; and pylox-run --xlsx on a design-chart run.
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>

#include <gtest/gtest.h>

#include <set>

#include "ResultsFixture.h"
#include "WorkbookReader.h"
#include "frontend/results/ExportDlg.h"
#include "frontend/results/WorkbookWriter.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

// Graphs 1..26 with one curve of three points each, captioned by number.
class ExportDialog : public ::testing::Test {
 protected:
  ExportDialog() {
    for (int n = 1; n <= kResultGraphs; ++n) {
      TGraphPlot& g = graphs.Graph(n);
      g.Caption = QStringLiteral("Graph %1").arg(n);
      g.SetLineCount(1);
      g.SetCount(3);
    }
  }
  std::unique_ptr<TDlgExport> Open(std::set<int> available) {
    TDlgExport::THooks hooks;
    hooks.GraphAvailable = [available](int n) { return available.count(n) > 0; };
    hooks.AskFileName = [this] { return asked; };
    hooks.ShowError = [this](const QString& text) { errors << text; };
    hooks.ShowWritten = [this](const QString& file, const QString& text) { written << file << text; };
    return std::make_unique<TDlgExport>(graphs, hooks);
  }
  TGraphSet graphs;
  TempDir dir;
  QString asked;
  QStringList errors, written;
};

TEST_F(ExportDialog, OffersTheEnabledGraphsInExportOrderAllChecked) {
  const auto dlg = Open({1, 4, 5, 17});
  EXPECT_EQ(dlg->windowTitle(), "Export to Excel");
  EXPECT_EQ(dlg->Indices(), (std::vector<int>{1, 5, 4, 17}));  // with factors of safety before the combined plot
  ASSERT_EQ(dlg->CheckListBoxPlots->count(), 4);
  EXPECT_EQ(dlg->CheckListBoxPlots->item(1)->text(), "Graph 5");
  EXPECT_EQ(dlg->GetNPlots(), 4);
  EXPECT_TRUE(dlg->Button3->isEnabled());
  EXPECT_TRUE(dlg->CheckBox1->isChecked());
}

TEST_F(ExportDialog, NothingAvailableOrNothingCheckedDisablesGenerate) {
  EXPECT_EQ(Open({})->CheckListBoxPlots->count(), 0);
  EXPECT_FALSE(Open({})->Button3->isEnabled());
  const auto dlg = Open({1, 2});
  dlg->Button2->click();
  EXPECT_EQ(dlg->GetNPlots(), 0);
  EXPECT_FALSE(dlg->Button3->isEnabled());
  dlg->Button1->click();
  EXPECT_EQ(dlg->GetNPlots(), 2);
  EXPECT_TRUE(dlg->Button3->isEnabled());
  dlg->CheckListBoxPlots->item(0)->setCheckState(Qt::Unchecked);
  dlg->CheckListBoxPlots->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(dlg->Button3->isEnabled());
}

TEST_F(ExportDialog, GenerateWritesTheCheckedGraphsToTheChosenFile) {
  const auto dlg = Open({1, 2, 3});
  dlg->CheckListBoxPlots->item(1)->setCheckState(Qt::Unchecked);
  dlg->CheckBox1->setChecked(false);
  asked = QString::fromStdString(dir.file("out.xlsx"));
  dlg->Button3->click();
  ASSERT_EQ(written.size(), 2) << errors.join("|").toStdString();
  EXPECT_EQ(written[0], asked);
  EXPECT_TRUE(written[1].contains(asked));
  const TWorkbookReader book(asked);
  EXPECT_EQ(book.SheetNames(), QStringList({"Legend", "Page_1", "Plot_1", "Page_2", "Plot_2"}));
  EXPECT_EQ(book.Cell(book.Worksheet(1), "C4"), "Graph 3");
  EXPECT_TRUE(book.Chart(1).contains("<c:symbol val=\"none\"/>"));
}

TEST_F(ExportDialog, CancelledOrFailedExportsWriteNothing) {
  const auto dlg = Open({1});
  asked.clear();
  dlg->Button3->click();  // the file dialog was cancelled
  EXPECT_TRUE(written.isEmpty());
  EXPECT_TRUE(errors.isEmpty());
  asked = QString::fromStdString(dir.file("no/such/folder.xlsx"));
  dlg->Button3->click();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith("Cannot write the workbook " + asked));
  EXPECT_TRUE(written.isEmpty());
}

// A picture of the dialog for the documentation when PYLOX_SCREENSHOT_DIR is set.
TEST_F(ExportDialog, Screenshot) {
  const char* folder = std::getenv("PYLOX_SCREENSHOT_DIR");
  if (folder == nullptr) GTEST_SKIP() << "PYLOX_SCREENSHOT_DIR not set";
  auto set = std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19};
  const QString names[] = {"Ultimate Skin Friction vs Depth",  "Ultimate Base Resistance vs Depth",
                           "Ultimate Total Capacity vs Depth", "Combined Plots vs Depth (ultimate)",
                           "ASD/LRFD Skin Friction vs Depth",  "ASD/LRFD Base Resistance vs Depth",
                           "ASD/LRFD Total Capacity vs Depth", "Combined Plots vs Depth (ASD/LRFD)"};
  for (int n = 1; n <= 8; ++n) graphs.Graph(n).Caption = names[n - 1];
  for (int k = 0; k < 3; ++k) graphs.Graph(17 + k).Caption = QStringLiteral("Design Chart (%1-in movement)").arg(k == 0 ? "0.25" : k == 1 ? "0.5" : "1");
  const auto dlg = Open(set);
  dlg->show();  // fills the list anew, every row checked
  dlg->CheckListBoxPlots->item(3)->setCheckState(Qt::Unchecked);
  ASSERT_TRUE(dlg->grab().save(QDir(folder).filePath("export-dialog.png")));
}

TEST(ExportRunner, DesignChartRunGivesTheWorkbookOfEveryGraphWithData) {
  TempDir dir;
  const QString folder = QString::fromStdString(dir.path().string());
  auto p = Analyse(folder, "sand-clay-english-asd", "charts", DesignCharts);
  ASSERT_TRUE(p->read.ok);
  const QString file = QDir(folder).filePath("charts.xlsx");
  QString output;
  ASSERT_EQ(RunRunner({"--xlsx", file, p->data->FileName}, &output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("workbook: " + file));

  const std::vector<const TGraphPlot*> expected = GraphsWithResults(p->graphs);
  const TWorkbookReader book(file);
  const QStringList sheets = book.SheetNames();
  const int n = static_cast<int>(expected.size());
  ASSERT_EQ(sheets.size(), 2 * n + 2) << sheets.join(",").toStdString();
  EXPECT_EQ(sheets.front(), "Legend");
  EXPECT_EQ(sheets.back(), "Capacity");
  const QString legend = book.Worksheet(1);
  int charts = 0;
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(sheets[2 * k - 1], DataSheetName(k));
    EXPECT_EQ(sheets[2 * k], ChartSheetName(k));
    const TGraphPlot& g = *expected[static_cast<size_t>(k - 1)];
    EXPECT_EQ(book.Cell(legend, QStringLiteral("C%1").arg(k + 2)), g.Caption);
    EXPECT_EQ(book.Cell(legend, QStringLiteral("F%1").arg(k + 2)), "Complete");
    if (g.Caption.startsWith("Design Chart")) ++charts;
    // The first point of the first curve, as a number.
    const QString page = book.Worksheet(k + 1);
    ASSERT_TRUE(TWorkbookReader::IsNumber(page, "A6")) << k;
    EXPECT_NEAR(book.Cell(page, "A6").toDouble(), static_cast<double>(g.GetData(0, 0).x), 1e-9);
    EXPECT_EQ(book.Chart(k).count("<c:ser>"), std::min(g.LineCount(), 255));
  }
  EXPECT_EQ(charts, 3);

  const QString capacity = book.Worksheet(n + 2);
  EXPECT_TRUE(book.Cell(capacity, "A1").startsWith("Case 1"));
  EXPECT_EQ(book.Cell(capacity, "A2"), "LENGTH (FT)");
  EXPECT_TRUE(TWorkbookReader::IsNumber(capacity, "A3"));
  EXPECT_TRUE(TWorkbookReader::IsNumber(capacity, "E3"));

  // A folder that does not exist: a clear message, exit status 1, no file.
  const QString nowhere = QDir(folder).filePath("missing/charts.xlsx");
  ASSERT_EQ(RunRunner({"--xlsx", nowhere, p->data->FileName}, &output), 1);
  EXPECT_TRUE(output.contains("cannot write the workbook of")) << output.toStdString();
  EXPECT_TRUE(output.contains("Cannot write the workbook " + nowhere));
  EXPECT_FALSE(QFileInfo::exists(nowhere));
}

}  // namespace
}  // namespace pylox::test
