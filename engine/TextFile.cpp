#include "engine/TextFile.h"

#include <locale>

namespace pylox {

bool TextFile::create(const std::string& path) {
  close();
  path_ = path;
  out_.imbue(std::locale::classic());
  out_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  return out_.is_open();
}

bool TextFile::append(const std::string& path) {
  close();
  path_ = path;
  out_.imbue(std::locale::classic());
  out_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  return out_.is_open();
}

void TextFile::close() {
  if (out_.is_open()) out_.close();
  out_.clear();
}

void TextFile::line(std::string_view text) {
  if (!out_.is_open()) return;
  out_ << text << '\n';
}

void TextFile::lines(int emptyLines) {
  for (int k = 0; k < emptyLines; ++k) line();
}

void TextFile::flush() {
  if (out_.is_open()) out_.flush();
}

}  // namespace pylox
