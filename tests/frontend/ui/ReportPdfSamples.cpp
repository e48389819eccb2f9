// Writes the report of the rock-socket example as the report window exports
// it, and a picture of the report window with its Print and Export PDF
// buttons, for the documentation (run by hand, not a test):
//
//   QT_QPA_PLATFORM=offscreen report_pdf_samples docs/screenshots /tmp/out
//
// The PDF goes to the second folder; render its pages with pdftoppm.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include "ScriptedPrompts.h"
#include "frontend/project/DataUnit.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Settings.h"
#include "frontend/ui/TextWindow.h"

using namespace pylox;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  // Absolute: the run changes the current folder to the project's.
  const QString pictures = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const QString pdfFolder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  QDir().mkpath(pictures);
  QDir().mkpath(pdfFolder);
  pylox::test::TScriptedPrompts prompts;
  OpenSettingsStore().clear();

  QTemporaryDir work;
  const QString project = work.filePath("rock-socket-english.px9d");
  QFile::copy(PYLOX_EXAMPLES_DIR "/rock-socket-english.px9d", project);
  QDir::setCurrent(work.path());
  TMainForm w;
  w.EngineLibrary = QStringLiteral(PYLOX_ENGINE_LIBRARY);
  w.setGeometry(0, 0, 1280, 960);
  w.Start({});
  w.OpenFileName(project, ffVersion9);
  w.show();
  w.CompRunClick();
  const QString report = work.filePath("rock-socket-english.px9o");
  w.ViewTextFile(report);
  if (QMdiSubWindow* sub = w.MdiArea()->activeSubWindow()) sub->setGeometry(10, 10, 1000, 780);
  for (int i = 0; i < 10; ++i) QTest::qWait(30);
  w.grab().save(QDir(pictures).filePath("report-window-print-export-pdf.png"));
  TTextWindow* text = w.TextWindowOf(report);
  if (text == nullptr) return 1;
  prompts.saveAnswers = {QDir(pdfFolder).filePath("rock-socket-english-report.pdf")};
  return text->ExportPdf() ? 0 : 1;
}
