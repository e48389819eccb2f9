#include "host/RunCommand.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/RunSteps.h"

namespace pylox {

namespace fs = std::filesystem;

namespace {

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
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int runProjectCommand(const std::string& projectArgument, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  const fs::path project = fs::absolute(projectArgument, ec);
  const bool regular = !ec && fs::is_regular_file(project, ec);
  if (ec) {
    // A name the file system cannot take (too long, a folder in the way).
    err << "pylox-run: the project file " << projectArgument << " cannot be used: " << ec.message() << "\n";
    return 2;
  }
  if (!regular) {
    err << "pylox-run: the project file " << projectArgument << " does not exist\n";
    return 2;
  }
  TemporaryFolder folder;
  if (folder.path().empty()) {
    err << "pylox-run: cannot create a temporary folder for the run file\n";
    return 2;
  }
  const std::string library = (fs::path(programDirectory()) / kEngineLibraryName).string();
  const EngineCallResult r = runEngine(project.string(), folder.path(), library);
  using Outcome = EngineCallResult::Outcome;
  switch (r.outcome) {
    case Outcome::Ran: break;
    case Outcome::LibraryNotLoaded:
      err << "pylox-run: cannot load the engine library " << library << ": " << r.detail << "\n";
      return 3;
    case Outcome::EntryPointMissing:
      err << "pylox-run: the engine library has no entry point IPYLOX: " << r.detail << "\n";
      return 3;
    case Outcome::RunFileNotWritten:
    case Outcome::WorkDirFailed:
      err << "pylox-run: cannot prepare the run in " << r.detail << "\n";
      return 3;
  }
  out << "status " << r.status << ": " << statusMeaning(r.status) << "\n";
  out << "report: " << withExtension(project.string(), ".px9o") << "\n";
  out << "run notes: " << withExtension(project.string(), ".px9r") << "\n";
  return r.status == kStatusOk ? 0 : 1;
}

}  // namespace pylox
