// A scratch folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace pylox::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Writes a text file in the folder and returns its path.
  std::string write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::string& path);

// Creates a new private folder under the system's temporary folder, named
// after `stem` plus a unique suffix, so that runs of the same test in other
// build trees never share it. The caller removes it.
std::filesystem::path makeTempDir(const std::string& stem);

}  // namespace pylox::test
