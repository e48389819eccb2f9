// The plot data reader: the engine's plot data file (".px9p") read into the
// 26 result graphs, with the derived curves (padding of short curves, the
// combined graphs, the design-chart scaling), the curve names and the
// soil-layer bands.
//
//   TPlotDataResult r = ReadPlotData(graphs, project, "pier.px9p");
//   if (!r.ok) show(kPlotReadError);    // graphs keep what was read
//
// The counts in the file decide how much is read; a count that the rest of
// the file cannot hold, a word where a number stands or an early end stops
// the read with an error, never with a long or endless read.
#pragma once

#include <QString>

#include "engine/Codes.h"
#include "frontend/results/GraphSet.h"

namespace pylox {

class TProgramData;
class TGridTable;

// The largest plot file read: the most plot data a run the engine takes
// writes.
inline constexpr qint64 kMaxPlotFileBytes = kMaxPlotBytes;

// The message of a failed read.
inline const char* const kPlotReadError = "An error occured in running the main program.";

struct TPlotDataResult {
  bool ok = false;
  bool showtzcurves = false;    // t-z and Q-w curves were read
  bool showloadcurves = false;  // load-distribution curves were read
  QString error;                // why the read failed (for the headless runner)
};

// Reads `plotFile` into `graphs` for the project `data` (its units, design
// method, elevation, diameters and layer table). On success the project's ID2
// takes the file's settlement-bounds indicator; a failed read leaves the
// project as it was.
TPlotDataResult ReadPlotData(TGraphSet& graphs, TProgramData& data, const QString& plotFile);

// Adds the soil-layer bands of the layer table `layers` to a graph that has
// at least one curve and one point: one curve per layer with one point
// (pattern number, layer bottom), named by kind. With `elevation` the
// bottoms are given as ValElevation - depth and the strip starts at
// ValElevation.
void AddLayersGraphPlot(TGraphPlot& graph, const TGridTable& layers, bool elevation, long double ValElevation);

// Name and fill pattern of a soil kind in the layer strip.
struct TLayerLook {
  const char* name;
  int pattern;
};
TLayerLook LayerLook(int kind);

}  // namespace pylox
