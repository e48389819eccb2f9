// Pictures of the newcomer's path where the windows used to hand over a
// stale, wrong or shortened result, now said or refused: a belled shaft
// switched to a CFA pile, a 52 ft belled shaft in a 60 ft profile, design
// charts of 2 to 12 ft, and a batch with a missing and an older-format file.
// Run it under Xvfb with the folder for the pictures as its argument:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ui_sound_screenshots shots
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>

#include "ScriptedPrompts.h"
#include "SoundProjects.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/results/GraphSet.h"
#include "frontend/ui/BatchDlg.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Prompts.h"
#include "frontend/ui/Settings.h"
#include "tests/support/SettleEvents.h"

using namespace pylox;

namespace {

QString gOut;
const QRect kScreen(0, 0, 1280, 960);

void Shoot(const QString& name) {
  test::SettleEvents();
  QGuiApplication::primaryScreen()->grabWindow(0).copy(kScreen).save(QDir(gOut).filePath(name));
}

// The last message the program gave, shown as the user sees it, shot.
void ShootMessage(TMainForm& w, const test::TScriptedPrompts& prompts, const QString& name) {
  if (prompts.messages.isEmpty()) return;
  const auto& said = prompts.messages.last();
  const bool question = said.kind == TMsgKind::Confirmation;
  QMessageBox box(question ? QMessageBox::Question : QMessageBox::Information,
                  question ? QStringLiteral("Confirm") : QStringLiteral("Information"), DisplayText(said.text),
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, &w);
  box.show();
  test::SettleEvents();
  box.move(w.geometry().center() - box.rect().center());
  Shoot(name);
}

QString Copy(const QTemporaryDir& work, const char* example, const char* name) {
  const QString path = work.filePath(QString::fromLatin1(name));
  QFile::copy(QStringLiteral(PYLOX_EXAMPLES_DIR "/") + example + ".px9d", path);
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(gOut);
  test::TScriptedPrompts prompts;
  OpenSettingsStore().clear();
  QTemporaryDir work;
  QDir::setCurrent(work.path());

  TMainForm w;
  w.EngineLibrary = QStringLiteral(PYLOX_ENGINE_LIBRARY);
  w.setGeometry(kScreen);
  w.Start({});
  const TMainActions& a = w.Actions();

  // A belled drilled shaft switched to a CFA pile: the question names the
  // bell; after Yes the CFA window shows no bell and the project holds none.
  w.OpenFileName(Copy(work, "verify-bell-clay-english", "bell.px9d"), ffVersion9);
  prompts.buttons = {QMessageBox::No};
  a.tbCFAPile->trigger();
  ShootMessage(w, prompts, "01-cfa-switch-names-the-bell.png");
  prompts.buttons = {QMessageBox::Yes};
  a.tbCFAPile->trigger();
  Shoot("02-cfa-window-after-the-switch.png");

  // The 52 ft belled shaft in its 60 ft profile: refused before the run.
  w.HideAll();
  w.OpenFileName(Copy(work, "verify-bell-clay-english", "bell52.px9d"), ffVersion9);
  w.Data().PD = 52;
  w.SetDataChanged(true);
  prompts.clear();
  w.CompRunClick();
  ShootMessage(w, prompts, "03-52-ft-belled-shaft-refused.png");
  // Stems of 3 to 4 ft at 44 ft: the larger bells' tables are cut short,
  // and the completion message says which.
  w.Data().PD = 44;
  w.Data().DIALIM = 4;
  w.SetDataChanged(true);
  prompts.clear();
  w.CompRunClick();
  ShootMessage(w, prompts, "04-44-ft-series-tables-cut-short.png");

  // Design charts of 2 to 12 ft: the question before the run, then a chart.
  w.HideAll();
  w.OpenFileName(Copy(work, "sand-clay-english-asd", "chart.px9d"), ffVersion9);
  test::MakeChartOfTwoToTwelveFeet(w.Data(), w.Tables());
  w.SetDataChanged(true);
  prompts.clear();
  prompts.buttons = {QMessageBox::No};
  w.CompRunClick();
  ShootMessage(w, prompts, "05-design-chart-2-to-12-ft-question.png");
  prompts.clear();
  prompts.buttons = {QMessageBox::Yes};
  w.CompRunClick();
  w.OpenChild(TChildKind::Graph, gnChart1);
  if (QMdiSubWindow* sub = w.MdiArea()->activeSubWindow()) sub->setGeometry(10, 10, 1000, 780);
  Shoot("06-design-chart-1.png");

  // A batch of two examples, a missing file and an older-format one, with
  // a project open and edited: the project stays, the box counts.
  w.HideAll();
  w.OpenFileName(Copy(work, "cfa-pile-english", "mine.px9d"), ffVersion9);
  w.Data().Title = QStringLiteral("Edited, not saved");
  w.SetDataChanged(true);
  QFile old(work.filePath("pile-2017.px8d"));
  old.open(QIODevice::WriteOnly);
  old.write(test::kVersion8Project);
  old.close();
  if (auto* batch = w.findChild<TDlgBatch*>()) {
    batch->SetFiles({Copy(work, "sand-clay-english-asd", "a.px9d"), Copy(work, "rock-socket-english", "b.px9d"),
                     work.filePath("boring-12.px9d"), old.fileName()});
    batch->show();
    batch->resize(900, 680);
    prompts.clear();
    batch->Button8Click();
    test::SettleEvents();
    batch->grab().save(QDir(gOut).filePath("07-batch-dialog-after-run.png"));
    batch->hide();
    ShootMessage(w, prompts, "08-batch-closing-box.png");
  }
  w.SetDataChanged(false);
  return 0;
}
