// A whole run of the engine for one test: a private folder holding the
// project shaft.px9d and a names.dat that names it and its result files, a
// call of RunEngine from inside the folder, and the result files read back.
// The folder is removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/TempDir.h"

namespace pylox::test {

// The result files of a run, in the order names.dat lists them after the project.
inline constexpr const char* kResultExtensions[] = {".px9o", ".px9p", ".px9r", ".px9z", ".px9w", ".px9t",
                                                    ".px9q", ".px9l", ".px9c", ".px9k", ".px9m", ".px9n"};

class EngineRunFolder {
 public:
  // Writes `project` and names.dat into a new folder named after `stem`.
  explicit EngineRunFolder(const std::string& project, const std::string& stem = "pylox-engine-run")
      : dir_(makeTempDir(stem)) {
    std::ofstream(this->project()) << project;
    std::ofstream names(dir_ / "names.dat");
    names << "2023.9.01\n" << this->project().string() << "\n";
    for (const char* ext : kResultExtensions) names << result(ext).string() << "\n";
  }
  ~EngineRunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  EngineRunFolder(const EngineRunFolder&) = delete;
  EngineRunFolder& operator=(const EngineRunFolder&) = delete;

  // Runs the engine from inside the folder and returns its status.
  int run() {
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    int status = 0;
    RunEngine(status);
    std::filesystem::current_path(saved);
    return status;
  }

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path project() const { return dir_ / "shaft.px9d"; }
  // The result file with extension `ext` (".px9o", ...).
  std::filesystem::path result(const char* ext) const { return project().replace_extension(ext); }

  // The whole text of a result file.
  std::string text(const char* ext) const { return readFile(result(ext).string()); }

  // A result file split into lines of words.
  std::vector<std::vector<std::string>> words(const char* ext) const {
    std::ifstream in(result(ext));
    std::vector<std::vector<std::string>> out;
    for (std::string l; std::getline(in, l);) {
      std::istringstream ws(l);
      std::vector<std::string> w;
      for (std::string s; ws >> s;) w.push_back(s);
      out.push_back(w);
    }
    return out;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace pylox::test
