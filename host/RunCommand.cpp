#include "host/RunCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/RunSteps.h"

namespace pylox {

namespace fs = std::filesystem;

namespace {

// The warning lines of the run notes (kWarningNoteMark), without their
// indent: a run that went through may still have something to say.
std::vector<std::string> warningLines(const std::string& notesPath) {
  std::ifstream in(notesPath);
  std::vector<std::string> lines;
  const std::string_view mark = kWarningNoteMark;
  for (std::string l; std::getline(in, l);) {
    const size_t start = l.find_first_not_of(' ');
    if (start == std::string::npos || l.compare(start, mark.size(), mark) != 0) continue;
    const size_t end = l.find_last_not_of(" \r");
    lines.push_back(l.substr(start, end + 1 - start));
  }
  return lines;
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
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A path as the messages show it: control characters (a line break would
// split the message, an escape would drive the terminal) written as \n, \r,
// \t or \xNN, and the path quoted.
std::string shownPath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') shown += "\\n";
    else if (c == '\r') shown += "\\r";
    else if (c == '\t') shown += "\\t";
    else if (c < 0x20 || c == 0x7F) shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
    else shown += ch;
  }
  return shown + "\"";
}

}  // namespace

int runProjectCommand(const std::string& projectArgument, std::ostream& out, std::ostream& err, int* engineStatus) {
  const std::string shown = shownPath(projectArgument);
  std::error_code ec;
  const fs::path project = fs::absolute(projectArgument, ec);
  const bool regular = !ec && fs::is_regular_file(project, ec);
  if (ec) {
    // A name the file system cannot take (too long, a file where a folder should be).
    err << "pylox-run: the project file " << shown << " cannot be used: " << ec.message() << "\n";
    return 2;
  }
  if (!regular) {
    err << "pylox-run: the project file " << shown << " does not exist\n";
    return 2;
  }
  TemporaryFolder folder;
  if (folder.path().empty()) {
    err << "pylox-run: " << shown << ": cannot create a temporary folder for the run file\n";
    return 2;
  }
  const std::string library = (fs::path(programDirectory()) / kEngineLibraryName).string();
  const EngineCallResult r = runEngine(project.string(), folder.path(), library);
  using Outcome = EngineCallResult::Outcome;
  switch (r.outcome) {
    case Outcome::Ran: break;
    case Outcome::PathNotFramed:
      err << "pylox-run: the project file " << shown << " cannot be run: " << r.detail << "\n";
      return 2;
    case Outcome::LibraryNotLoaded:
      err << "pylox-run: " << shown << ": cannot load the engine library " << library << ": " << r.detail << "\n";
      return 3;
    case Outcome::EntryPointMissing:
      err << "pylox-run: " << shown << ": the engine library has no entry point IPYLOX: " << r.detail << "\n";
      return 3;
    case Outcome::RunFileNotWritten:
    case Outcome::WorkDirFailed:
      err << "pylox-run: " << shown << ": cannot prepare the run in " << r.detail << "\n";
      return 3;
  }
  if (engineStatus != nullptr) *engineStatus = r.status;
  out << "status " << r.status << ": " << statusMeaning(r.status) << "\n";
  const std::string notes = withExtension(project.string(), ".px9r");
  for (const std::string& warning : warningLines(notes)) out << warning << "\n";
  out << "report: " << withExtension(project.string(), ".px9o") << "\n";
  out << "run notes: " << notes << "\n";
  return r.status == kStatusOk ? 0 : 1;
}

int handOverCommand(const std::string& program, char** argv, std::ostream& err) {
  const std::string path = (fs::path(programDirectory()) / program).string();
  if (::access(path.c_str(), X_OK) != 0) {
    err << "pylox-run: this option needs " << path << ", which is not installed\n";
    return 2;
  }
  argv[0] = const_cast<char*>(path.c_str());
  ::execv(path.c_str(), argv);
  err << "pylox-run: cannot start " << path << ": " << std::strerror(errno) << "\n";
  return 3;
}

}  // namespace pylox
