// Projects of the newcomer's path shared by the window test of sound results
// and its pictures.
#pragma once

#include "frontend/components/Table.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"

namespace pylox::test {

// Design charts of 2 to 12 ft stems in 0.5 ft steps (21 diameters, one more
// than a chart takes) for lengths of 40 down to 22 ft in 2 ft steps, at two
// settlements, over a profile deepened to 90 ft so that the widest base has
// its zone of two diameters below the longest shaft.
inline void MakeChartOfTwoToTwelveFeet(TProgramData& d, TProjectTables& t) {
  d.IChart = 1;
  d.PD = 40;
  d.PDMIN = 22;
  d.PDINCR = 2;
  d.DSTART = 2;
  d.DIALIM = 12;
  d.DIAMINCR = 0.5L;
  d.NPOINTPD = 2;
  d.PDSETT[0] = 0.25L;
  d.PDSETT[1] = 0.5L;
  t.D->SetFloatValue(lcDepth, t.LayerCount() - 1, 90);
}

}  // namespace pylox::test
