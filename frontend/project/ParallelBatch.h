// The batch run of the headless runner, in parallel:
//
//   pylox-run --batch LIST.pyb [--jobs N] [--json-dir DIR]
//
// Every project of the list goes through the engine in a process of its own
// (the runner itself, started as `pylox-run --batch-job PROJECT`, never
// through a shell), each with a private folder for the run file and the
// engine's scratch files, up to N at a time. The log is the batch dialog's:
// the same lines, in list order whatever order the runs finish in, written to
// standard output and to LIST.pym. The data checks are those of the Run
// command; the projects are read, never rewritten.
//
// With a JSON folder every job also writes its project's results as a JSON
// document into it (`--batch-job PROJECT --json DIR/NAME.json`), and the
// batch, once every job is done, writes the summary table of them all
// (BatchSummary.h) as DIR/summary.csv.
//
// Two entries naming the same project (or two projects whose results would
// share names) never run at the same time: the second waits for the first.
#pragma once

#include <QString>

#include <ostream>
#include <string>

namespace pylox {

// Exit code of a batch job whose engine could not be bound; any lower code is
// the engine's status.
constexpr int kBatchJobNotBound = 125;

struct TParallelBatchRequest {
  QString listFile;
  int jobs = 1;            // runs at a time, at least 1
  std::string jobProgram;  // the program started as `jobProgram --batch-job PROJECT`
  QString jsonDir;         // when not empty: the folder of the JSON documents and the summary
};

// Runs the batch and writes its log to `out` and beside the list file.
// `progress`, when given, gets a "done/total" line that rewrites itself.
// Returns 0 when every file was analysed, 1 when any was not or its run
// failed, 2 when the list cannot be read or the log not written.
int RunBatchInParallel(const TParallelBatchRequest& request, std::ostream& out, std::ostream* progress);

// The engine run of one batch job: a private folder for the run file, the
// engine from the program's folder; returns the engine's status, or
// kBatchJobNotBound.
int RunBatchJob(const std::string& projectPath);

// The command line of the runner: `--batch LIST [--jobs N] [--json-dir DIR]` and
// `--batch-job PROJECT` (argv[1] is the option). Returns the exit code.
int BatchCommand(int argc, char** argv);

}  // namespace pylox
