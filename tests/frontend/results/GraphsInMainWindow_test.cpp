// The result graphs in the main window: read when a project with results is
// opened and after a run, shown from the Graphics menu, their settings kept
// in the settings file when the project is saved.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ResultsFixture.h"
#include "ScriptedPrompts.h"
#include "frontend/results/ExportDlg.h"
#include "frontend/results/PlotForm.h"
#include "frontend/ui/ChildWindows.h"
#include "frontend/ui/Main.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

class GraphsInMainWindow : public ::testing::Test {
 protected:
  GraphsInMainWindow() {
    folder = QString::fromStdString(dir.path().string());
    project = Analyse(folder, "sand-clay-english-asd", "pier", ThreeDiameters);
    w = std::make_unique<TMainForm>();
    w->EngineLibrary = QStringLiteral(PYLOX_ENGINE_LIBRARY);
  }
  TGraphPlot& graph(int n) { return ResultGraphs(*w)->Graph(n); }
  TPlotForm* window(int n) { return qobject_cast<TPlotForm*>(graph(n).Form()); }
  void showGraphicsMenu() { emit w->Actions().GraphicsMenu->aboutToShow(); }

  TScriptedPrompts prompts;
  TempDir dir;
  QString folder;
  std::unique_ptr<TAnalysedProject> project;
  std::unique_ptr<TMainForm> w;
};

TEST_F(GraphsInMainWindow, OpeningAProjectWithResultsShowsItsGraphs) {
  w->OpenFileName(project->data->FileName, ffVersion9);
  EXPECT_TRUE(w->RunState().ShowOutput);
  EXPECT_TRUE(w->RunState().showtzcurves);
  EXPECT_EQ(graph(gnSkin).LineCount(), 3);
  showGraphicsMenu();
  EXPECT_TRUE(w->Actions().Graphs[gnSkin - 1]->isEnabled());
  EXPECT_TRUE(w->Actions().Graphs[gnUpper - 1]->isEnabled());
  EXPECT_FALSE(w->Actions().Graphs[gnTzAdd - 1]->isEnabled());  // no additional t-z curves asked for
  EXPECT_FALSE(w->Actions().Graphs[gnChart1 - 1]->isVisible());
  EXPECT_TRUE(w->Actions().tbGraphs[gnTz - 1]->isEnabled());
  w->Actions().Graphs[gnSkin - 1]->trigger();
  ASSERT_NE(window(gnSkin), nullptr);
  EXPECT_EQ(window(gnSkin)->windowTitle(), "Ultimate Skin Friction vs Depth");
  EXPECT_EQ(window(gnSkin)->CurveItems().size(), 3u);
  // Hide closes the window.
  graph(gnSkin).Hide();
  QApplication::processEvents();
  EXPECT_FALSE(w->ChildExists(TChildKind::Graph, gnSkin));
}

TEST_F(GraphsInMainWindow, ExportPlotsToExcelOffersTheEnabledGraphsAndWritesBesideTheProject) {
  showGraphicsMenu();
  EXPECT_FALSE(w->Actions().ExportExcel->isEnabled());  // no results yet
  w->OpenFileName(project->data->FileName, ffVersion9);
  showGraphicsMenu();
  ASSERT_TRUE(w->Actions().ExportExcel->isEnabled());
  const QString file = QDir(folder).filePath("pier.xlsx");
  prompts.saveAnswers.push_back(file);
  QStringList offered;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TDlgExport*>(QApplication::activeModalWidget());
    if (dlg == nullptr) return;
    for (int i = 0; i < dlg->CheckListBoxPlots->count(); ++i) offered << dlg->CheckListBoxPlots->item(i)->text();
    dlg->Button3->click();
    dlg->Button4->click();
  });
  w->Actions().ExportExcel->trigger();
  ASSERT_FALSE(offered.isEmpty());
  EXPECT_EQ(offered.front(), "Ultimate Skin Friction vs Depth");
  EXPECT_EQ(offered.size(), 15);  // every graph item enabled but the additional t-z curves
  ASSERT_EQ(prompts.saveRequests.size(), 1);
  EXPECT_EQ(prompts.saveRequests[0].proposedName, "pier.xlsx");
  EXPECT_EQ(QDir(prompts.saveRequests[0].directory), QDir(folder));
  EXPECT_TRUE(QFile::exists(file));
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_TRUE(prompts.messages.back().text.startsWith("Export to Excel Completed\rThe workbook was saved as " + file));
}

TEST_F(GraphsInMainWindow, DisplaySettingsAreKeptWithTheProject) {
  w->OpenFileName(project->data->FileName, ffVersion9);
  graph(gnTip).Show();
  ASSERT_NE(window(gnTip), nullptr);
  window(gnTip)->SetMarkers(5);
  window(gnTip)->SetCurveNames({"Pier A", "Pier B", "Pier C"});
  w->SetDataChanged(true);
  w->FileSaveClick();
  const QString settings = QDir(folder).filePath("pier.px9g");
  ASSERT_TRUE(QFile::exists(settings));
  EXPECT_FALSE(graph(gnTip).AnyChange);
  // Opened again: the plot data is read afresh, then the settings applied.
  w->OpenFileName(project->data->FileName, ffVersion9);
  EXPECT_EQ(graph(gnTip).Markers, 5);
  EXPECT_EQ(graph(gnTip).Lines(1).LineName(), "Pier B");
  EXPECT_EQ(graph(gnSkin).Markers, 1);
  // Garbage in the settings file is skipped, never fatal.
  QFile f(settings);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("garbage\r\n");
  f.close();
  w->OpenFileName(project->data->FileName, ffVersion9);
  EXPECT_TRUE(w->RunState().ShowOutput);
  EXPECT_EQ(graph(gnTip).Markers, 1);
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(GraphsInMainWindow, ADamagedPlotFileDisablesTheGraphsAndKeepsTheProject) {
  QFile plot(project->plotFile);
  ASSERT_TRUE(plot.open(QIODevice::ReadWrite));
  const QByteArray text = plot.readAll();
  plot.resize(text.size() / 3);
  plot.close();
  w->OpenFileName(project->data->FileName, ffVersion9);
  EXPECT_FALSE(w->RunState().ShowOutput);
  EXPECT_FALSE(w->DataChanged());
  EXPECT_TRUE(prompts.messages.isEmpty());  // opening reports nothing
  showGraphicsMenu();
  EXPECT_FALSE(w->Actions().Graphs[gnSkin - 1]->isEnabled());
  // A run reads the plot data again and reports a failure: here it succeeds.
  w->Actions().Run->trigger();
  EXPECT_TRUE(w->RunState().ShowOutput);
  EXPECT_EQ(graph(gnSkin).LineCount(), 3);
}

}  // namespace
}  // namespace pylox::test
