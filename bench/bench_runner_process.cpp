// The headless runner as a whole process: start, load the engine, analyse the
// bundled example, write the results, end. The time is the wall time of the
// process; the counters are its peak resident memory (PeakMemoryMB) and the
// processor time it took (ProcessCpuMs), which a busy machine does not inflate.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_RunnerProcessOnExample(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "pylox-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const fs::path dir = pattern;
  const fs::path project = dir / "example.px9d";
  fs::copy_file(fs::path(PYLOX_EXAMPLES_DIR) / "sand-clay-english-asd.px9d", project);
  std::string runner = PYLOX_RUNNER, projectArg = project.string();
  char* argv[] = {runner.data(), projectArg.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  long peakKb = 0;
  double cpuSeconds = 0.0;
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, runner.c_str(), &quiet, nullptr, argv, environ) != 0) {
      state.SkipWithError("the runner does not start");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the run did not complete");
    peakKb = std::max(peakKb, usage.ru_maxrss);
    cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["PeakMemoryMB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["ProcessCpuMs"] = benchmark::Counter(1e3 * cpuSeconds, benchmark::Counter::kAvgIterations);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_RunnerProcessOnExample)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
