// Tables shaped like the program's for the component tests: the
// layer table D with its templates, and the t-z depth table.
#pragma once

#include <memory>
#include <vector>

#include "frontend/components/Table.h"

namespace pylox::test {

// The names of the eleven soil kinds (first column of D).
QStringList SoilKindNames();

struct LayerTables {
  // The templates with identifiers 1 (sand), 2 (clay), 3 (shale), 4 (strong
  // rock), 5, 6, 7, 31, 32, 11, 12; created before D.
  std::vector<std::unique_ptr<TGridTable>> templates;
  // D: identifier 21, "Soil Layer Data", 1 to 40 rows, templates
  // 1 2 3 4 5 6 4 31 32 11 12 -1 aligned to the eleven kinds.
  std::unique_ptr<TGridTable> D;
  TGridTable* Template(int identifier) const;
};

std::unique_ptr<LayerTables> MakeLayerTables();

// TblTZDepth: identifier 10, "Generated t-z curves", 1 to 50 rows, one float
// column "Depth" in L2.
std::unique_ptr<TGridTable> MakeDepthTable();

}  // namespace pylox::test
