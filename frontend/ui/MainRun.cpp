// TMainForm: the window side of the Run command, and viewing text files.
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

#include "frontend/project/DataUnit.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Prompts.h"
#include "frontend/ui/TextWindow.h"

namespace pylox {

// Runs the analysis and shows text files on behalf of the main window. CompRunClick passes the
// form itself, its run state fRun and EngineLibrary to RunAnalysis. The form also offers saving,
// messages, a yes/no question, the wait cursor and plot reading as methods of its own.
// ViewTextFile either starts the configured viewer or loads the file into a text window inside the
// MDI area, reusing one already open on the same file.
void TMainForm::CompRunClick() { RunAnalysis(*this, fRun, EngineLibrary); }

void TMainForm::SaveForRun() { DoSave(); }

// Each run message kind maps onto the prompt kind of the same name.
void TMainForm::Tell(TRunMessageKind kind, const QString& text) {
  switch (kind) {
    case TRunMessageKind::Plain: Prompts().Message(TMsgKind::Plain, text); break;
    case TRunMessageKind::Information: Prompts().Message(TMsgKind::Information, text); break;
    case TRunMessageKind::Warning: Prompts().Message(TMsgKind::Warning, text); break;
  }
}

// Only Yes gives true; No, or closing the box, gives false.
bool TMainForm::Confirm(const QString& text) {
  return Prompts().Message(TMsgKind::Confirmation, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Qt keeps override cursors on a stack, so each call with true needs one matching call with false
// to bring the normal cursor back.
void TMainForm::SetWaitCursor(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// The flags and the extra curve count are cleared first, so with no reader installed the result is
// false and they stay false and zero; otherwise they take the reader's values even when r.ok is
// false.
bool TMainForm::ReadPlotData(const QString& plotFile, bool reportErrors) {
  fRun.showtzcurves = false;
  fRun.showloadcurves = false;
  fExtraTzCurves = 0;
  if (!PlotDataReader) return false;
  const TPlotReadResult r = PlotDataReader(plotFile, reportErrors);
  fRun.showtzcurves = r.showtzcurves;
  fRun.showloadcurves = r.showloadcurves;
  fExtraTzCurves = r.extraTzCurves;
  return r.ok;
}

// Both sides are absolute paths, so a relative and an absolute name of one file find the same
// window; sub-windows holding other widgets are skipped, and the first match wins.
TTextWindow* TMainForm::TextWindowOf(const QString& file) const {
  const QString path = QFileInfo(file).absoluteFilePath();
  for (QMdiSubWindow* sub : fMdiArea->subWindowList())
    if (auto* text = qobject_cast<TTextWindow*>(sub->widget()); text != nullptr && text->FilePath() == path)
      return text;
  return nullptr;
}

void TMainForm::ViewTextFile(const QString& file) {
  if (file.isEmpty()) return;
  // A configured viewer gets the file as one argument of its own; nothing
  // in the path is ever read by a shell.
  if (const QString& viewer = fSettings.WordProcessor; !viewer.isEmpty()) {
    // The viewer runs detached and is not waited for; when it cannot start, the built-in window is
    // not used in its place.
    if (!QProcess::startDetached(viewer, {QFileInfo(file).absoluteFilePath()}))
      Prompts().Message(TMsgKind::Information, QStringLiteral("An error occurred in running the Word Processor"));
    return;
  }
  // A file already shown is reloaded into its window rather than opened a second time.
  TTextWindow* window = TextWindowOf(file);
  if (window == nullptr) {
    window = new TTextWindow;
    // A report wants most of the area, leaving room for the cascade.
    window->resize(fMdiArea->viewport()->size() * 0.75);
    AddChildWindow(window);
  }
  window->SetProjectTitle(fData->Title);
  if (!window->LoadFile(file))
    Prompts().Message(TMsgKind::Information, QStringLiteral("An error occurred in running the Word Processor"));
  // The window's parent is the sub-window holding it, which is shown and made active whether it
  // was just added or reused.
  QWidget* sub = window->parentWidget();
  sub->show();
  fMdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sub));
}

}  // namespace pylox
