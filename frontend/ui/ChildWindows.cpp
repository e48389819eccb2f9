#include "frontend/ui/ChildWindows.h"

#include <QFileInfo>

#include "frontend/project/DataUnit.h"
#include "frontend/results/PileSide.h"
#include "frontend/ui/DesignControlWindows.h"
#include "frontend/ui/LengthSeriesWindows.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/OptionsWindow.h"
#include "frontend/ui/Prompts.h"
#include "frontend/ui/ScalarWindows.h"
#include "frontend/ui/ShaftWindows.h"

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

// The factory of an input window made from the main window alone.
template <class TWindow>
TMainForm::TChildFactory InputWindow(TMainForm& form) {
  return [&form](int) { return new TWindow(form); };
}

}  // namespace

void RegisterChildWindows(TMainForm& form) {
  form.SetChildFactory(TChildKind::ElevationView, [&form](int) { return NewElevationView(form); });
  form.SetChildFactory(TChildKind::Title, InputWindow<TdlgTitle>(form));
  form.SetChildFactory(TChildKind::DrilledShaft, InputWindow<TfrmShaftpeneta>(form));
  form.SetChildFactory(TChildKind::CFAPile, InputWindow<TfrmCFGproperty>(form));
  form.SetChildFactory(TChildKind::WaterTable, InputWindow<TfrmWaterDepth>(form));
  form.SetChildFactory(TChildKind::ShaftLength, InputWindow<TfrmPenetration>(form));
  form.SetChildFactory(TChildKind::DesignLoad, InputWindow<TfrmDesignLoad>(form));
  form.SetChildFactory(TChildKind::FactorOfSafety, InputWindow<TfrmSafetyFactor>(form));
  form.SetChildFactory(TChildKind::ControlOptions, InputWindow<TDlgOptions>(form));
  form.SetChildFactory(TChildKind::MultipleLengths, InputWindow<TfrmVaryLength>(form));
  form.SetChildFactory(TChildKind::DesignCharts, InputWindow<TfrmDesignCharts>(form));
}

}  // namespace pylox
