// The steps of an engine run as a host performs them: write the run file,
// load the engine library, call IPYLOX(9, 1), unload it and remove the
// scratch files. Shared by the headless runner and the windowed program;
// only the messages they show differ.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/EngineApi.h"

namespace pylox {

// The version text the host writes on line 1 of the run file.
inline constexpr const char* kHostVersion = "2023.9.01";

// Extensions of the result files, in the order of lines 3 to 14 of the run file.
const std::vector<std::string>& resultExtensions();
// Result files the host deletes after a run.
const std::vector<std::string>& scratchExtensions();

// The path with its extension replaced (or appended when it has none).
std::string withExtension(const std::string& path, const std::string& extension);

// The longest path a line of the run file may hold: the engine refuses a
// longer one rather than cut it to the name of another file.
inline constexpr std::size_t kMaxRunFilePathLength = 255;

// Why the run file cannot name `projectPath` and its result files, or empty
// when it can: the file is framed by line breaks, so a path holding a line
// break or another control character would be read as other paths, and the
// engine takes no path longer than kMaxRunFilePathLength.
std::string runFilePathProblem(const std::string& projectPath);

// Writes the run file: the version text, the project path and the result
// paths, each the project path with its extension replaced. Returns false
// when the file cannot be written.
bool writeRunFile(const std::string& runFilePath, const std::string& projectPath);

// Loads a shared library by its full path and finds exported procedures.
// Releases the library when destroyed.
class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  bool load(const std::string& path);  // error() tells why on false
  void* procedure(const std::string& name);
  void release();
  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// The folder of the running program (from /proc/self/exe).
std::string programDirectory();

struct EngineCallResult {
  enum class Outcome { Ran, PathNotFramed, LibraryNotLoaded, EntryPointMissing, RunFileNotWritten, WorkDirFailed };
  Outcome outcome = Outcome::Ran;
  int status = 0;       // the engine's status when it ran
  std::string detail;   // what failed, otherwise empty (PathNotFramed: the reason)
};

// What differs between the programs that run the engine: how the library is
// loaded and what the user is told. The steps themselves are runEngine's.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // Loads the library and returns its entry point. On failure returns
  // nullptr after setting result.outcome and result.detail (and telling the
  // user, when the host does that).
  virtual EngineEntryPoint loadEngine(const std::string& libraryPath, EngineCallResult& result) = 0;
  // Releases what loadEngine loaded; also called after a failed load.
  virtual void unloadEngine() = 0;
  // Immediately around the call (the windowed program shows the wait cursor).
  virtual void beforeCall() {}
  virtual void afterCall() {}
  // After the call, while the library is still loaded and before the
  // scratch files go: the host reports the status and reads the results.
  virtual void engineReturned(int status) {}
};

// Runs the engine on a project: refuses a project path the run file cannot
// frame (PathNotFramed; nothing is written), writes the run file into `runDirectory`,
// makes it the current directory for the call, has the host load the library
// from `libraryPath`, calls IPYLOX(9, 1), lets the host report, then deletes
// the scratch files beside the project and TZDIAM.DAT, has the host unload
// the library, deletes the run file and restores the current directory. The
// clean-up runs also when the host raises an exception, which then passes on.
EngineCallResult runEngine(const std::string& projectPath, const std::string& runDirectory,
                           const std::string& libraryPath, RunHost& host);

// The same with a host that loads the library with DynamicLibrary and tells
// nobody anything (the caller reads the result).
EngineCallResult runEngine(const std::string& projectPath, const std::string& runDirectory,
                           const std::string& libraryPath);

// The meaning of an engine status, for messages.
std::string statusMeaning(int status);

}  // namespace pylox
