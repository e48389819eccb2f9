// The result graphs of a project written as pictures, without a window:
// every graph that holds results as a PNG image and a PDF page, drawn by the
// same painting routine as the plot window.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include "frontend/results/GraphSet.h"

namespace pylox {

// Size of the images, drawn with the screen formulas at 96 pixels per inch.
inline constexpr QSize kPlotImageSize{1200, 900};

// The file name stem of graph n: its two-digit number and short name
// ("01-skin", "17-design-chart-1").
QString PlotFileStem(int n);

// Writes "<stem>.png" and "<stem>.pdf" into `folder` for every graph with
// results; returns the files written. Raises EInOutError when one cannot be
// written.
QStringList WritePlotImages(const TGraphSet& graphs, const QString& folder);

// Reads the project and its plot data file (beside it, ".px9p") into
// `graphs`. Raises EInOutError with the reason when either cannot be read.
void ReadProjectGraphs(const QString& projectFile, TGraphSet& graphs);

// Reads the project and its plot data file (beside it, ".px9p") and writes
// the pictures into `folder` (created when missing). Raises EInOutError with
// the reason when the project or its plot data cannot be read.
QStringList WriteProjectPlots(const QString& projectFile, const QString& folder);

}  // namespace pylox
