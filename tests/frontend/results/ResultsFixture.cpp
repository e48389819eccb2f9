/*
 * Builds test projects from the example files and runs the headless runner on them. LoadExample
 * reads an example into fresh tables. Analyse takes those, lets the caller's function edit the
 * data, saves it under a new name in the given folder, runs the runner on that file and reads the
 * resulting plot file into a graph set. The three editors set the fields of the project variants
 * the tests name.
 */
#include "ResultsFixture.h"

#include <QDir>
#include <QProcess>

namespace pylox::test {

TExampleProject LoadExample(const QString& example) {
  TExampleProject p;
  p.tables = std::make_unique<TProjectTables>();
  p.data = TProgramData::CreateFromFile(*p.tables, QStringLiteral(PYLOX_EXAMPLES_DIR "/") + example + ".px9d", ffVersion9);
  return p;
}

int RunRunner(const QStringList& arguments, QString* output) {
  QProcess runner;
  runner.setProcessChannelMode(QProcess::MergedChannels);
  runner.start(QStringLiteral(PYLOX_RUNNER), arguments);
  // A runner that has not finished within two minutes, or that crashed, gives -1.
  if (!runner.waitForFinished(120000)) return -1;
  if (output != nullptr) *output = QString::fromLocal8Bit(runner.readAll());
  return runner.exitStatus() == QProcess::NormalExit ? runner.exitCode() : -1;
}

std::unique_ptr<TAnalysedProject> Analyse(const QString& folder, const QString& example, const QString& name,
                                          const std::function<void(TProgramData&)>& change) {
  auto p = std::make_unique<TAnalysedProject>();
  TExampleProject e = LoadExample(example);
  p->tables = std::move(e.tables);
  p->data = std::move(e.data);
  // The edit comes before the new file name and the save, so the saved file carries it.
  if (change) change(*p->data);
  p->data->FileName = QDir(folder).filePath(name + ".px9d");
  p->data->Save();
  // The runner's exit code is not checked here; callers test the read result.
  RunRunner({p->data->FileName});
  p->plotFile = QDir(folder).filePath(name + ".px9p");
  p->read = ReadPlotData(p->graphs, *p->data, p->plotFile);
  return p;
}

void ThreeDiameters(TProgramData& d) {
  d.DSTART = 3;
  d.DIALIM = 4;
}

void Belled(TProgramData& d) {
  d.RATIO = 2;
  d.BELANGL = 30;
  d.TOPLENG = 5;
  d.BS = 2;
}

void DesignCharts(TProgramData& d) {
  d.IPENT = 0;
  d.IChart = 1;
  d.DSTART = 3;
  d.DIALIM = 4;
  d.DIAMINCR = 0.5L;
  d.NPOINTPD = 3;
  d.PDSETT[0] = 0.25L;
  d.PDSETT[1] = 0.5L;
  d.PDSETT[2] = 1;
}

}  // namespace pylox::test
