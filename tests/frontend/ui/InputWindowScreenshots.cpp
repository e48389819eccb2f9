// Renders the input windows for the documentation: run it under Xvfb with
// the folder for the pictures as its argument.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ui_input_window_screenshots docs/screenshots
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTest>

#include "ScriptedPrompts.h"
#include "frontend/project/DataUnit.h"
#include "frontend/ui/InputForm.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Settings.h"

using namespace pylox;

namespace {

void Settle() {
  for (int i = 0; i < 10; ++i) {
    QApplication::processEvents();
    QTest::qWait(30);
  }
}

// Opens a window of the main window and saves a picture of it (with its
// frame when it is a child window).
void Shoot(TMainForm& w, TChildKind kind, const QString& folder, const QString& name) {
  w.OpenChild(kind);
  Settle();
  QWidget* window = w.ChildWidget(kind);
  QWidget* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  (frame != nullptr ? frame : window)->grab().save(QDir(folder).filePath(name));
  w.CloseChild(kind);
  Settle();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  pylox::test::TScriptedPrompts prompts;
  OpenSettingsStore().clear();

  TMainForm w;
  w.resize(1200, 960);
  w.Start({});
  TProgramData& d = w.Data();
  d.Title = "Pier 4, north abutment";
  d.DSTART = 3;
  d.DIALIM = 5;
  d.RATIO = 3;
  d.BELANGL = 45;
  d.TOPLENG = 5;
  d.BS = 3;
  d.EPILE = 4000000;
  d.WTD = 10;
  d.PD = 60;
  d.PDMIN = 20;
  d.PDINCR = 5;
  d.DIAMINCR = 0.5;
  d.UseElevation = 1;
  d.ValElevation = 120;
  d.PrintTZCurves = 1;
  d.IMOD = 1;
  d.IChart = 1;
  d.NPOINTPD = 5;
  w.Settings().WordProcessor = "/usr/bin/gedit";

  Shoot(w, TChildKind::DrilledShaft, out, "input-drilled-shaft-properties.png");
  Shoot(w, TChildKind::CFAPile, out, "input-cfa-pile-properties.png");
  d.CFAPile = 0;
  Shoot(w, TChildKind::ControlOptions, out, "input-control-options.png");
  Shoot(w, TChildKind::DesignCharts, out, "input-design-charts-five-settlements.png");
  Shoot(w, TChildKind::ShaftLength, out, "input-shaft-length.png");
  Shoot(w, TChildKind::Title, out, "input-project-title.png");
  w.SetDataChanged(false);
  return 0;
}
