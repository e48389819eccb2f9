// pylox-run: analyses a project file with the engine library, without windows.
//
//   pylox-run PROJECT.px9d
//   pylox-run --convert OLD NEW    (OLD: .px9d, .px8d or .pxd; NEW: current format)
//   pylox-run --elevation FILE.pdf|FILE.png PROJECT   (the elevation page)
//   pylox-run --plots DIR PROJECT  (analyses, then writes the result graphs into DIR)
//   pylox-run --pdf FILE.pdf PROJECT   (analyses, then writes the calculation package)
//
// The result files are written beside the project; the run file goes to a
// private temporary folder so that two runs never collide.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/RunSteps.h"
#ifdef PYLOX_WITH_CONVERT
#include "cli/Convert.h"
#include "cli/Plots.h"
#include "frontend/results/CalcPackage.h"
#include "frontend/results/SideExport.h"
#endif

namespace fs = std::filesystem;

namespace {

int usage() {
  std::cerr << "usage: pylox-run PROJECT.px9d\n";
#ifdef PYLOX_WITH_CONVERT
  std::cerr << "       pylox-run --convert OLD NEW\n";
  std::cerr << "       pylox-run --elevation FILE.pdf|FILE.png PROJECT\n";
  std::cerr << "       pylox-run --plots DIR PROJECT.px9d\n";
  std::cerr << "       pylox-run --pdf FILE.pdf PROJECT\n";
#endif
  return 2;
}

// A private folder for the run file, removed when the run is over.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "pylox-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Analyses the project; the exit status of the run (0 clean, 1 flagged,
// 2 or 3 not run).
int analyse(const char* argument) {
  std::error_code ec;
  const fs::path project = fs::absolute(argument, ec);
  const bool regular = !ec && fs::is_regular_file(project, ec);
  if (ec) {
    // A name the file system cannot take (too long, a folder in the way).
    std::cerr << "pylox-run: the project file " << argument << " cannot be used: " << ec.message() << "\n";
    return 2;
  }
  if (!regular) {
    std::cerr << "pylox-run: the project file " << argument << " does not exist\n";
    return 2;
  }
  TemporaryFolder folder;
  if (folder.path().empty()) {
    std::cerr << "pylox-run: cannot create a temporary folder for the run file\n";
    return 2;
  }
  const std::string library = (fs::path(pylox::programDirectory()) / pylox::kEngineLibraryName).string();
  const pylox::EngineCallResult r = pylox::runEngine(project.string(), folder.path(), library);
  using Outcome = pylox::EngineCallResult::Outcome;
  switch (r.outcome) {
    case Outcome::Ran: break;
    case Outcome::LibraryNotLoaded:
      std::cerr << "pylox-run: cannot load the engine library " << library << ": " << r.detail << "\n";
      return 3;
    case Outcome::EntryPointMissing:
      std::cerr << "pylox-run: the engine library has no entry point IPYLOX: " << r.detail << "\n";
      return 3;
    case Outcome::RunFileNotWritten:
    case Outcome::WorkDirFailed:
      std::cerr << "pylox-run: cannot prepare the run in " << r.detail << "\n";
      return 3;
  }
  std::cout << "status " << r.status << ": " << pylox::statusMeaning(r.status) << "\n";
  std::cout << "report: " << pylox::withExtension(project.string(), ".px9o") << "\n";
  std::cout << "run notes: " << pylox::withExtension(project.string(), ".px9r") << "\n";
  return r.status == 0 ? 0 : 1;
}

#ifdef PYLOX_WITH_CONVERT
// pylox-run --plots|--pdf OUT PROJECT: analyses the project, then writes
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
#endif

}  // namespace

static int runCommand(int argc, char** argv) {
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
#endif
  if (argc != 2) return usage();
  return analyse(argv[1]);
}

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
