// Projects of the newcomer's path shared by the window test of sound results
// and its pictures.
#pragma once

#include <QByteArray>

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

// A project of the 2017 format (".px8d"): one sand layer, Ko method.
inline const QByteArray kVersion8Project =
    "Old Pile\r\n1 \r\n2 1 1 1 1 2 0 0 0 0\r\n3 0 0 0 0 0 4000000\r\n1 10 40 2.5 3\r\n"
    "1 60 \r\n0.0 120 32 30 10 0 0 1 1 \r\n0.0 120 32 30 10 0 0 1 1 \r\n1 \r\n0.5 0.5 \r\n";

}  // namespace pylox::test
