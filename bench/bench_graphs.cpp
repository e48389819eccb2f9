// Reading the plot data of a 20-case design-chart run (4 diameters, 5
// lengths) into the 26 graphs and painting graph 1 on a 1600 x 1200 image,
// as after every run and for every picture of pylox-run --plots.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "host/RunSteps.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/results/PlotDataReader.h"
#include "frontend/results/PlotPainter.h"

namespace {

struct TChartRun {
  TChartRun();
  QTemporaryDir dir;
  pylox::TProjectTables tables;
  std::unique_ptr<pylox::TProgramData> data;
  QString plotFile;
};

// The design-chart run of the example, analysed once before timing.
TChartRun::TChartRun() {
  data = pylox::TProgramData::CreateFromFile(tables, PYLOX_EXAMPLES_DIR "/sand-clay-english-asd.px9d", pylox::ffVersion9);
  pylox::TProgramData& d = *data;
  d.IPENT = 0;
  d.IChart = 1;
  d.DSTART = 3;
  d.DIALIM = 4.5L;  // 3, 3.5, 4, 4.5 ft
  d.DIAMINCR = 0.5L;
  d.PD = 40;
  d.PDMIN = 28;  // 40, 37, 34, 31, 28 ft
  d.PDINCR = 3;
  d.NPOINTPD = 10;
  d.InitPDSET();
  d.FileName = QDir(dir.path()).filePath("chart.px9d");
  d.Save();
  const std::string library = (std::filesystem::path(pylox::programDirectory()) / pylox::kEngineLibraryName).string();
  pylox::runEngine(d.FileName.toStdString(), dir.path().toStdString(), library);
  plotFile = QDir(dir.path()).filePath("chart.px9p");
}

TChartRun& ChartRun() {
  static TChartRun run;
  return run;
}

void BM_ReadPlotDataAndPaintGraph1(benchmark::State& state) {
  TChartRun& run = ChartRun();
  pylox::TGraphSet graphs;
  for (auto _ : state) {
    const pylox::TPlotDataResult r = pylox::ReadPlotData(graphs, *run.data, run.plotFile);
    if (!r.ok || graphs.DesignCharts != 10) {
      state.SkipWithError("the plot data of the design-chart run could not be read");
      return;
    }
    const QImage image = pylox::GraphImage(graphs.Graph(pylox::gnSkin), QSize(1600, 1200));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ReadPlotDataAndPaintGraph1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
