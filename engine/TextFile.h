// A buffered text output file of the engine. Lines end with "\n"; the stream
// is imbued with the classic locale so that nothing depends on the process
// locale. Writing to a file that is not open does nothing.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace pylox {

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Creates the file or replaces its content. Returns false on failure.
  bool create(const std::string& path);
  // Opens the file for appending after what it holds.
  bool append(const std::string& path);
  void close();
  bool isOpen() const { return out_.is_open(); }
  const std::string& path() const { return path_; }

  void line(std::string_view text = {});
  void lines(int emptyLines);
  void flush();

 private:
  std::ofstream out_;
  std::string path_;
};

}  // namespace pylox
