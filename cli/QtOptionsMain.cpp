// pylox-run-qt: the headless runner's options that need the project model or
// drawing; pylox-run hands every option over to this program, and a plain run
// works here too.
//
//   pylox-run PROJECT.px9d
//   pylox-run --convert OLD NEW    (OLD: .px9d, .px8d or .pxd; NEW: current format)
//   pylox-run --elevation FILE.pdf|FILE.png PROJECT   (the elevation page)
//   pylox-run --plots DIR PROJECT  (analyses, then writes the result graphs into DIR)
//   pylox-run --pdf FILE.pdf PROJECT   (analyses, then writes the calculation package)
//   pylox-run --xlsx FILE.xlsx PROJECT  (analyses, then writes the graphs' workbook)
//   pylox-run --json FILE.json PROJECT  (analyses, then writes the results as JSON)
//   pylox-run --batch LIST.pyb [--jobs N] [--json-dir DIR]
//
// The result files are written beside the project. Each command's work is
// in the library of its subsystem; this is only the dispatch.
#include <exception>
#include <iostream>
#include <string>

#include "host/RunCommand.h"
#include "host/RunSteps.h"
#ifdef PYLOX_WITH_CONVERT
#include "frontend/project/ConvertCommand.h"
#include "frontend/results/CalcPackage.h"
#include "frontend/results/JsonCommand.h"
#include "frontend/results/PlotsCommand.h"
#include "frontend/results/SideExport.h"
#include "frontend/results/WorkbookCommand.h"
#endif
#ifdef PYLOX_WITH_BATCH
#include "frontend/project/ParallelBatch.h"
#endif

namespace {

int usage() {
  std::cerr << "usage: pylox-run PROJECT.px9d\n";
#ifdef PYLOX_WITH_CONVERT
  std::cerr << "       pylox-run --convert OLD NEW\n";
  std::cerr << "       pylox-run --elevation FILE.pdf|FILE.png PROJECT\n";
  std::cerr << "       pylox-run --plots DIR PROJECT\n";
  std::cerr << "       pylox-run --pdf FILE.pdf PROJECT\n";
  std::cerr << "       pylox-run --xlsx FILE.xlsx PROJECT\n";
  std::cerr << "       pylox-run --json FILE.json PROJECT\n";
#endif
#ifdef PYLOX_WITH_BATCH
  std::cerr << "       pylox-run --batch LIST.pyb [--jobs N] [--json-dir DIR]\n";
#endif
  return 2;
}

// Analyses the project; the exit status of the run (0 clean, 1 flagged,
// 2 or 3 not run).
int analyse(const char* project) { return pylox::runProjectCommand(project, std::cout, std::cerr); }

#ifdef PYLOX_WITH_CONVERT
// pylox-run --plots|--pdf|--xlsx OUT PROJECT: analyses the project, then writes
// what `write` draws of its results into OUT; a failed analysis writes
// nothing.
using ResultWriter = int (*)(int, char**, const std::string&, const std::string&);
int analyseThen(int argc, char** argv, ResultWriter write) {
  if (argc != 4) return usage();
  const int run = analyse(argv[3]);
  if (run > 1) return run;
  const int written = write(argc, argv, argv[2], argv[3]);
  return written != 0 ? written : run;
}

pylox::TRunOutcome Outcome(int status) { return {status, QString::fromStdString(pylox::statusMeaning(status))}; }

// pylox-run --json FILE PROJECT: analyses the project, then writes its
// results, with the engine's status, into FILE; a run the engine did not
// make writes nothing.
int analyseToJson(int argc, char** argv) {
  if (argc != 4) return usage();
  int status = 0;
  const int run = pylox::runProjectCommand(argv[3], std::cout, std::cerr, &status);
  if (run > 1) return run;
  const int written = pylox::jsonCommand(argc, argv, argv[2], argv[3], Outcome(status));
  return written != 0 ? written : run;
}
#endif

#if defined(PYLOX_WITH_BATCH) && defined(PYLOX_WITH_CONVERT)
// The batch's job with results as data: `--batch-job PROJECT --json FILE`
// runs the engine as a batch job does, then writes FILE. The exit code is
// the job's; a file that could not be written is missing from the summary.
int batchJobToJson(int argc, char** argv) {
  const int status = pylox::RunBatchJob(argv[2]);
  if (status < pylox::kBatchJobNotBound) pylox::jsonCommand(argc, argv, argv[4], argv[2], Outcome(status));
  return status;
}
#endif

int runCommand(int argc, char** argv) {
#ifdef PYLOX_WITH_CONVERT
  if (argc >= 2 && std::string(argv[1]) == "--convert") {
    if (argc != 4) return usage();
    return pylox::convertCommand(argc, argv, argv[2], argv[3]);
  }
  if (argc >= 2 && std::string(argv[1]) == "--elevation") {
    if (argc != 4) return usage();
    return pylox::ElevationCommand(argc, argv, argv[2], argv[3]);
  }
  if (argc >= 2 && std::string(argv[1]) == "--plots") return analyseThen(argc, argv, pylox::plotsCommand);
  if (argc >= 2 && std::string(argv[1]) == "--pdf") return analyseThen(argc, argv, pylox::PdfCommand);
  if (argc >= 2 && std::string(argv[1]) == "--xlsx") return analyseThen(argc, argv, pylox::xlsxCommand);
  if (argc >= 2 && std::string(argv[1]) == "--json") return analyseToJson(argc, argv);
#endif
#if defined(PYLOX_WITH_BATCH) && defined(PYLOX_WITH_CONVERT)
  if (argc == 5 && std::string(argv[1]) == "--batch-job" && std::string(argv[3]) == "--json")
    return batchJobToJson(argc, argv);
#endif
#ifdef PYLOX_WITH_BATCH
  if (argc >= 2 && (std::string(argv[1]) == "--batch" || std::string(argv[1]) == "--batch-job"))
    return pylox::BatchCommand(argc, argv);
#endif
  if (argc != 2 || std::string(argv[1]).starts_with("--")) return usage();  // an option of no known kind
  return analyse(argv[1]);
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing ends the runner by an uncaught exception: a failure still names
  // what it was working on and gives exit status 2.
  try {
    return runCommand(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "pylox-run: " << (argc >= 2 ? argv[argc - 1] : "") << ": " << e.what() << "\n";
  } catch (...) {
    std::cerr << "pylox-run: " << (argc >= 2 ? argv[argc - 1] : "") << ": unexpected failure\n";
  }
  return 2;
}
