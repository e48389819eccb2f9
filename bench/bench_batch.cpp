// pylox-run --batch over 40 projects (ten copies of each example), one run
// at a time against two: on a two-core machine two at a time should take
// well under 1/1.7 of the time. Wall-clock time, since the work is in the
// child processes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 10;
const char* const kExamples[] = {"sand-clay-english-asd", "rock-socket-english", "cfa-pile-english",
                                 "si-lrfd-clay-sand"};

// A folder with the 40 projects and their list, removed at exit.
class Study {
 public:
  Study() {
    std::string pattern = (fs::temp_directory_path() / "pylox-bench-batch-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::ofstream list(folder_ / "study.pyb", std::ios::binary);
    for (int copy = 1; copy <= kCopies; ++copy)
      for (const char* name : kExamples) {
        const fs::path project = folder_ / (std::string(name) + "-" + std::to_string(copy) + ".px9d");
        fs::copy_file(fs::path(PYLOX_EXAMPLES_DIR) / (std::string(name) + ".px9d"), project);
        list << project.string() << "\r\n";
      }
    list << "\r\n";
  }
  ~Study() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string list() const { return (folder_ / "study.pyb").string(); }

 private:
  fs::path folder_;
};

// Runs `pylox-run --batch LIST --jobs N` with its output thrown away; true
// when every project was analysed.
bool RunBatch(const std::string& list, int jobs) {
  std::string program = PYLOX_RUNNER, batch = "--batch", listArg = list, jobsOption = "--jobs",
              jobsArg = std::to_string(jobs);
  char* argv[] = {program.data(), batch.data(), listArg.data(), jobsOption.data(), jobsArg.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_BatchOf40(benchmark::State& state) {
  static const Study study;
  const int jobs = static_cast<int>(state.range(0));
  for (auto _ : state)
    if (!RunBatch(study.list(), jobs)) state.SkipWithError("the batch did not analyse every project");
  state.counters["projects/s"] = benchmark::Counter(4.0 * kCopies, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BatchOf40)->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
