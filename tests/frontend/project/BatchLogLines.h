// The batch log without its date lines (each follows a start or completion
// line), for comparing logs of runs made at different times.
#pragma once

#include <QStringList>

namespace pylox::test {

inline QStringList WithoutDateLines(const QStringList& log) {
  QStringList kept;
  bool skipNext = false;
  for (const QString& line : log) {
    if (!skipNext) kept << line;
    skipNext = line.startsWith("* Start Multi-File") || line.startsWith("* Multi-File");
  }
  return kept;
}

}  // namespace pylox::test
