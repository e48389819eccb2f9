#include "frontend/ui/ChildWindows.h"

#include <QFileInfo>

#include "frontend/project/DataUnit.h"
#include "frontend/results/PileSide.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Prompts.h"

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

}  // namespace

void RegisterChildWindows(TMainForm& form) {
  form.SetChildFactory(TChildKind::ElevationView, [&form](int) { return NewElevationView(form); });
}

}  // namespace pylox
