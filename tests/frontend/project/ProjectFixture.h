// Shared fixture of the project tests: one set of project tables per test, a
// scratch folder, and projects that use every layer kind and method.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "tests/support/TempDir.h"

namespace pylox::test {

class ProjectTest : public ::testing::Test {
 protected:
  ProjectTest() : data(TProgramData::Create(tables)) {}

  QString Path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }
  // Writes `text` (CR LF added to every "\n") as a file of the scratch folder.
  QString WriteFile(const std::string& name, const std::string& text) const;
  // Saves the current project as `name` and returns the file's bytes.
  std::string SaveAs(const std::string& name);
  // Replaces the current project by the file read with `filter`.
  void Open(const QString& path, int filter = ffVersion9);
  // Replaces the current project by a new one in `units` filled by
  // FillEveryKind; without `charts`, design charts are off and a series of
  // lengths is evaluated instead.
  void NewEveryKind(int units, bool charts);

  TGridTable* Sub(int layer) const { return tables.LayerParams(layer); }
  long double SubFloat(int layer, int column, int row) const;
  int SubInt(int layer, int column, int row) const;

  TProjectTables tables;
  TempDir dir;
  std::unique_ptr<TProgramData> data;
};

// Every value the project holds, one "name=value" line each (FileName and
// ID2, which the file does not carry, left out): two projects hold the same
// input when their snapshots are equal.
std::vector<std::string> Snapshot(const TProgramData& d);
// Both snapshots line by line; a failure names the lines that differ.
::testing::AssertionResult SameSnapshot(const std::vector<std::string>& a, const std::vector<std::string>& b);

// Fills the current project with every layer kind and every method: sand
// with each of its three methods, clay with both, the CFA kinds with each of
// theirs, and every other kind once; every value differs from the others
// and from its default. Values a layer of that method does not carry keep
// their defaults. Design charts and extra t-z depths are on.
void FillEveryKind(TProgramData& d);

// Line ends of a text to CR LF.
std::string Crlf(const std::string& text);

}  // namespace pylox::test
