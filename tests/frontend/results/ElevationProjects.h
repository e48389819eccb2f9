// The projects the elevation tests draw: a straight shaft, the belled shaft
// of five layers, and a project whose length the analysis is to find.
#pragma once

#include <initializer_list>

#include "frontend/components/Table.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/results/SideGeometry.h"

namespace pylox::test {

// 3 ft straight shaft, 40 ft long with a 5 ft upper zone, in sand to 20 ft
// over clay to 60 ft.
inline TSideProject StraightShaft() {
  TSideProject p;
  p.DSTART = 3;
  p.TOPLENG = 5;
  p.PD = 40;
  p.layers = {{skSand, 20}, {skClay, 60}};
  return p;
}

// 3 ft shaft with a bell of RATIO 2.5 at 30° (3.897 ft high, 7.5 ft across
// its base), 60 ft long with a 5 ft upper and a 3 ft lower zone, in five
// layers down to 70 ft.
inline TSideProject BelledShaft() {
  TSideProject p;
  p.DSTART = 3;
  p.RATIO = 2.5;
  p.BELANGL = 30;
  p.TOPLENG = 5;
  p.BS = 3;
  p.PD = 60;
  p.layers = {{skSand, 10}, {skClay, 25}, {skGravellySand, 35}, {skWeakRock, 50}, {skStrongRockBoth, 70}};
  return p;
}

// The same shaft with PD 0: the analysis finds the length.
inline TSideProject LengthToFind() {
  TSideProject p = StraightShaft();
  p.PD = 0;
  return p;
}

// Puts `p`'s values into the project model (layers with default parameters).
inline void FillProject(const TSideProject& p, TProgramData& data, TProjectTables& tables) {
  data.DSTART = p.DSTART;
  data.RATIO = p.RATIO;
  data.BELANGL = p.BELANGL;
  data.TOPLENG = p.TOPLENG;
  data.BS = p.BS;
  data.PD = p.PD;
  data.METHOD = p.PD > 0 ? 2 : 1;
  tables.D->SetRowCount(static_cast<int>(p.layers.size()));
  for (int row = 0; row < static_cast<int>(p.layers.size()); ++row) {
    tables.SetLayerKind(row, p.layers[static_cast<size_t>(row)].kind);
    tables.D->SetFloatValue(lcDepth, row, p.layers[static_cast<size_t>(row)].bottom);
  }
}

}  // namespace pylox::test
