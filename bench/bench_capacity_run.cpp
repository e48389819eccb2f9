// A complete engine run, from the run file to the merged result files: a
// one-case project (the bundled sand over clay example), a design-chart
// project of 20 cases (four lengths by five diameters) and one of 240 cases
// (twenty lengths by twelve diameters); and the largest runs the engine
// takes, each at its limit of rows: a design chart of 2000 cases, a series
// of 100 lengths over 2500 ft and an SI series of belled shafts, each with
// 40 layers and 50 extra t-z depths.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

const char* const kResultExtensions[] = {".px9o", ".px9p", ".px9r", ".px9z", ".px9w", ".px9t",
                                         ".px9q", ".px9l", ".px9c", ".px9k", ".px9m", ".px9n"};

const char* const kOneCase =
    "Sand over clay, 3 ft straight shaft, 40 ft long (ASD)\n1\n2 1 1 1 1 2 0 0 0 0 0 0\n"
    "3 3 0 0 5 0 3600000\n2 10 40 2.5 3\n"
    "1 20\n0.0 115 32 0 15 0 0 1 1\n0.0 120 34 0 22 0 0 1 1\n2\n0 0\n"
    "2 60\n9 120 0.0 2000 0 1 0 0 1 1\n9 125 0.0 3000 0 1 0 0 1 1\n1\n0 0\n";

const char* const kDesignCharts =
    "Design charts, 3 to 5 ft shafts, 31 to 40 ft long\n1\n2 1 1 1 0 2 0 1 0 0 0 0\n"
    "3 5 0 0 0 0 3600000\n2 10 40 2.5 3\n30 3 0.5 3\n0.25 0.5 1.0\n"
    "1 20\n0.0 115 32 0 15 0 0 1 1\n0.0 120 34 0 22 0 0 1 1\n2\n0 0\n"
    "2 80\n9 120 0.0 2000 0 1 0 0 1 1\n9 125 0.0 3000 0 1 0 0 1 1\n1\n0 0\n";

const char* const kDesignCharts240 =
    "Design charts, 2 to 7.5 ft shafts, 42 to 80 ft long\n1\n2 1 1 1 0 2 0 1 0 0 0 0\n"
    "2 7.5 0 0 0 0 3600000\n2 10 80 2.5 3\n41 2 0.5 3\n0.25 0.5 1.0\n"
    "1 20\n0.0 115 32 0 15 0 0 1 1\n0.0 120 34 0 22 0 0 1 1\n2\n0 0\n"
    "2 160\n9 120 0.0 2000 0 1 0 0 1 1\n9 125 0.0 3000 0 1 0 0 1 1\n1\n0 0\n";

// A scratch folder holding the project and its run file; the engine runs
// with it as the current directory.
class RunFolder {
 public:
  explicit RunFolder(const char* project) {
    std::string pattern = (fs::temp_directory_path() / "pylox-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    const fs::path p = dir_ / "shaft.px9d";
    std::ofstream(p) << project;
    std::ofstream names(dir_ / "names.dat");
    names << "2023.9.01\n" << p.string() << "\n";
    for (const char* ext : kResultExtensions) names << fs::path(p).replace_extension(ext).string() << "\n";
    saved_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~RunFolder() {
    std::error_code ec;
    if (dir_.empty()) return;
    fs::current_path(saved_, ec);
    fs::remove_all(dir_, ec);
  }
  bool ready() const { return !dir_.empty(); }

 private:
  fs::path dir_, saved_;
};

void runProject(benchmark::State& state, const char* project) {
  RunFolder folder(project);
  if (!folder.ready()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  for (auto _ : state) {
    int status = 0;
    pylox::RunEngine(status);
    if (status != pylox::kStatusOk) state.SkipWithError("the run did not complete");
  }
}

std::string projectFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void runProjectFile(benchmark::State& state, const std::string& path) {
  const std::string project = projectFile(path);
  if (project.empty()) {
    state.SkipWithError("the project file cannot be read");
    return;
  }
  runProject(state, project.c_str());
}

void BM_OneCaseRun(benchmark::State& state) { runProject(state, kOneCase); }
void BM_DesignChartRunOf20Cases(benchmark::State& state) { runProject(state, kDesignCharts); }
void BM_DesignChartRunOf240Cases(benchmark::State& state) { runProject(state, kDesignCharts240); }

void BM_LargestDesignChartRun(benchmark::State& state) {
  runProjectFile(state, PYLOX_FUZZ_CORPUS_DIR "/engine/limit-largest-design-chart.px9d");
}
void BM_LargestLengthSeriesRun(benchmark::State& state) {
  runProjectFile(state, PYLOX_BENCH_PROJECTS_DIR "/largest-length-series.px9d");
}
void BM_LargestSiBelledSeriesRun(benchmark::State& state) {
  runProjectFile(state, PYLOX_BENCH_PROJECTS_DIR "/largest-si-belled-series.px9d");
}

// Design charts beyond the old limit of 250,000 rows per run.
void BM_DesignChart19By70Over300Ft(benchmark::State& state) {
  runProjectFile(state, PYLOX_BENCH_PROJECTS_DIR "/chart-19x70-over-300-ft.px9d");
}
void BM_DesignChart20By100Over600Ft(benchmark::State& state) {
  runProjectFile(state, PYLOX_BENCH_PROJECTS_DIR "/chart-20x100-over-600-ft.px9d");
}

BENCHMARK(BM_OneCaseRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignChartRunOf20Cases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignChartRunOf240Cases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestDesignChartRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestLengthSeriesRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestSiBelledSeriesRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignChart19By70Over300Ft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignChart20By100Over600Ft)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
