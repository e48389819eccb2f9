#include "engine/TextFile.h"

#include <fstream>
#include <iterator>

namespace pylox {

bool TextFile::open(const std::string& path, const char* mode) {
  close();
  path_ = path;
  out_ = std::fopen(path.c_str(), mode);
  partWritten_ = mode[0] == 'a';
  return out_ != nullptr;
}

bool TextFile::create(const std::string& path) { return open(path, "wb"); }

bool TextFile::append(const std::string& path) { return open(path, "ab"); }

void TextFile::close() {
  if (out_ == nullptr) return;
  flush();
  std::fclose(out_);
  out_ = nullptr;
  held_.clear();
  partWritten_ = false;
}

void TextFile::line(std::string_view text) {
  if (out_ == nullptr) return;
  held_ += text;
  held_ += '\n';
  if (held_.size() > kHeldLimit) flush();
}

void TextFile::lines(int emptyLines) {
  for (int k = 0; k < emptyLines; ++k) line();
}

void TextFile::flush() {
  if (out_ == nullptr) return;
  if (!held_.empty()) {
    std::fwrite(held_.data(), 1, held_.size(), out_);
    held_.clear();
    partWritten_ = true;
  }
  std::fflush(out_);
}

void TextFile::discard() {
  if (out_ == nullptr) return;
  held_.clear();
  if (partWritten_) {
    out_ = std::freopen(path_.c_str(), "wb", out_);
    partWritten_ = false;
  }
}

std::string TextFile::readBack() {
  flush();
  std::ifstream in(path_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace pylox
