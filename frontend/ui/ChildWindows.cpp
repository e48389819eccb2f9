#include "frontend/ui/ChildWindows.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QToolBar>
#include <QUrl>

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/results/ExportDlg.h"
#include "frontend/results/PileSide.h"
#include "frontend/results/PlotDataReader.h"
#include "frontend/results/PlotForm.h"
#include "frontend/results/View3DWindow.h"
#include "frontend/ui/BatchDlg.h"
#include "frontend/ui/DesignControlWindows.h"
#include "frontend/ui/LengthSeriesWindows.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/OptionsWindow.h"
#include "frontend/ui/Prompts.h"
#include "frontend/ui/ScalarWindows.h"
#include "frontend/ui/ShaftWindows.h"
#include "frontend/ui/SoilLayers.h"

namespace pylox {

namespace {

// The elevation view reads the project as it is at each activation; its page
// goes to a PDF file named through the program's save dialog when no printer
// is installed.
QWidget* NewElevationView(TMainForm& form) {
  auto* view = new TDlgSideView([&form] { return ReadSideProject(form.Data(), form.Tables()); });
  view->AskPdfFileName = [&form] {
    const QFileInfo project(form.Data().FileName);
    return Prompts().SaveFile({QStringLiteral("Print to PDF"), form.Settings().CurDir,
                               project.completeBaseName() + QStringLiteral(".pdf"),
                               {QStringLiteral("PDF files (*.pdf)")}, QStringLiteral("pdf")});
  };
  view->ShowError = [](const QString& text) { Prompts().Message(TMsgKind::Warning, text); };
  return view;
}

// The 3D view reads the project at each rebuild and draws the diagrams from
// the result graphs; while it exists its menu and view buttons are in the
// main window.
QWidget* NewView3D(TMainForm& form) {
  auto* view = new TDlgBlock([&form] { return ReadView3DProject(form.Data(), form.Tables()); }, ResultGraphs(form));
  view->ShowOutput = [&form] { return form.RunState().ShowOutput; };
  view->ShowError = [](const QString& text) { Prompts().Message(TMsgKind::Warning, text); };
  if (auto* toolbar = form.findChild<QToolBar*>())
    new TView3DCommands(*view, *form.menuBar(), form.Actions().WindowMenu->menuAction(), *toolbar);
  return view;
}

// The factory of an input window made from the main window alone.
template <class TWindow>
TMainForm::TChildFactory InputWindow(TMainForm& form) {
  return [&form](int) { return new TWindow(form); };
}

// The 26 result graphs live as long as the main window: the plot data
// reader fills them, the settings file keeps their display choices, and
// each opens in its own plot window.
void RegisterGraphs(TMainForm& form) {
  auto* graphs = new TGraphSet(&form);
  form.PlotDataReader = [&form, graphs](const QString& file, bool reportErrors) {
    const TPlotDataResult r = ReadPlotData(*graphs, form.Data(), file);
    if (!r.ok && reportErrors) Prompts().Message(TMsgKind::Information, QString::fromLatin1(kPlotReadError));
    return TMainForm::TPlotReadResult{r.ok, r.showtzcurves, r.showloadcurves, graphs->Graph(gnTzAdd).LineCount()};
  };
  form.GraphSettingsWriter = [graphs](const QString& file) {
    if (!graphs->AnyChange()) return;
    SaveGraphSettings(*graphs, file);
    graphs->ClearChanges();
  };
  form.GraphSettingsReset = [graphs] { graphs->ResetForProject(); };
  form.GraphSettingsReader = [graphs](const QString& file) {
    // Settings that no longer fit are only a convenience lost.
    try {
      ReadGraphSettings(*graphs, file);
    } catch (const Exception&) {
    }
  };
  form.SetChildFactory(TChildKind::Graph, [graphs](int n) -> QWidget* {
    if (n < 1 || n > kResultGraphs) return nullptr;
    return new TPlotForm(graphs->Graph(n));
  });
  for (int n = 1; n <= kResultGraphs; ++n) graphs->Graph(n).ShowHandler = [&form, n] { form.OpenChild(TChildKind::Graph, n); };
}

// Whether the desktop names an application for workbooks (xdg-mime started
// directly, never through a shell); false when it cannot tell.
bool DesktopOpensWorkbooks() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                           QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
  if (!query.waitForFinished(3000) || query.exitCode() != 0) return false;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

// The export dialog offers the graphs whose Graphics menu items are enabled
// and proposes the project's name with ".xlsx" beside the project.
QWidget* NewExportDialog(TMainForm& form, const TGraphSet& graphs) {
  TDlgExport::THooks hooks;
  hooks.GraphAvailable = [&form](int n) { return form.Actions().Graphs[n - 1]->isEnabled(); };
  hooks.AskFileName = [&form] {
    const QFileInfo project(form.Data().FileName);
    const QString folder = form.Data().FileName.isEmpty() ? form.Settings().CurDir : project.absolutePath();
    return Prompts().SaveFile({QStringLiteral("Export to Excel"), folder, project.completeBaseName() + QStringLiteral(".xlsx"),
                               {QStringLiteral("Excel workbooks (*.xlsx)")}, QStringLiteral("xlsx")});
  };
  hooks.ShowError = [](const QString& text) { Prompts().Message(TMsgKind::Warning, text); };
  hooks.ShowWritten = [](const QString& file, const QString& text) {
    if (!DesktopOpensWorkbooks()) {
      Prompts().Message(TMsgKind::Information, text);
      return;
    }
    if (Prompts().Message(TMsgKind::Confirmation, text + QStringLiteral("Open it now?"), QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
      QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  };
  return new TDlgExport(graphs, std::move(hooks), &form);
}

}  // namespace

TGraphSet* ResultGraphs(TMainForm& form) { return form.findChild<TGraphSet*>(QString(), Qt::FindDirectChildrenOnly); }

void RegisterChildWindows(TMainForm& form) {
  form.SetChildFactory(TChildKind::ElevationView, [&form](int) { return NewElevationView(form); });
  form.SetChildFactory(TChildKind::View3D, [&form](int) { return NewView3D(form); });
  form.SetChildFactory(TChildKind::Title, InputWindow<TdlgTitle>(form));
  form.SetChildFactory(TChildKind::DrilledShaft, InputWindow<TfrmShaftpeneta>(form));
  form.SetChildFactory(TChildKind::CFAPile, InputWindow<TfrmCFGproperty>(form));
  form.SetChildFactory(TChildKind::SoilLayers, InputWindow<TDlgSoilLayers>(form));
  form.SetChildFactory(TChildKind::WaterTable, InputWindow<TfrmWaterDepth>(form));
  form.SetChildFactory(TChildKind::ShaftLength, InputWindow<TfrmPenetration>(form));
  form.SetChildFactory(TChildKind::DesignLoad, InputWindow<TfrmDesignLoad>(form));
  form.SetChildFactory(TChildKind::FactorOfSafety, InputWindow<TfrmSafetyFactor>(form));
  form.SetChildFactory(TChildKind::ControlOptions, InputWindow<TDlgOptions>(form));
  form.SetChildFactory(TChildKind::MultipleLengths, InputWindow<TfrmVaryLength>(form));
  form.SetChildFactory(TChildKind::DesignCharts, InputWindow<TfrmDesignCharts>(form));
  RegisterGraphs(form);
  form.SetChildFactory(TChildKind::Export, [&form](int) { return NewExportDialog(form, *ResultGraphs(form)); });
  // The batch dialog lives as long as the main window: its list and log
  // stay between showings.
  auto* batch = new TDlgBatch(form);
  form.SetChildFactory(TChildKind::BatchRun, [batch](int) -> QWidget* {
    batch->exec();
    return nullptr;
  });
}

}  // namespace pylox
