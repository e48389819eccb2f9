// The one painting routine of a graph picture. The plot window calls it from
// its paint event, printing and PDF from a QPrinter page, bitmaps and the
// headless runner from a QImage: the same picture at any resolution.
//
//   const TPlotLayout layout = LayoutPlot(graph, rect, dpiX, dpiY);
//   PaintPlot(painter, graph, DataRange(graph), layout, {.legendBox = true});
//
// or, for the whole picture at its full range with the legend box:
//
//   PaintGraph(painter, graph, rect, dpiX, dpiY);
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include "frontend/results/GraphPlot.h"
#include "frontend/results/PlotGeometry.h"

class QPainter;

namespace pylox {

struct TPictureOptions {
  // Printing and bitmaps: the legend is drawn into the picture as a box.
  bool legendBox = false;
  // Top-left corner of the legend box as fractions of the graph area;
  // negative: the box sits in the bottom-right corner of the area.
  QPointF legendFraction{-1, -1};
  // The larger versions of the bitmap fills (printer resolution).
  bool largePatterns = false;
};

// Paints `graph` over `layout.window` showing the data range `bounds`.
void PaintPlot(QPainter& p, const TGraphPlot& graph, const TLogicBounds& bounds, const TPlotLayout& layout,
               const TPictureOptions& options = {});
// The whole picture at the full data range with the legend box.
void PaintGraph(QPainter& p, const TGraphPlot& graph, const QRect& rect, double dpiX, double dpiY,
                bool printing = false);

// The graph drawn on an image of `size` pixels at `dpi` (screen formulas).
QImage GraphImage(const TGraphPlot& graph, QSize size, double dpi = 96);
// The graph on one landscape letter page of a PDF file, one-inch margins;
// false with the reason in `error` when the file cannot be written.
bool WriteGraphPdf(const TGraphPlot& graph, const QString& file, QString* error = nullptr);

// The font of the pictures: "Times New Roman" (Liberation Serif has its
// widths), falling back to the system serif, sized to a text height.
QFont GraphFont(int textHeight, bool bold);
// Fill of a soil-layer pattern number (1..12; any other: no fill).
QBrush LayerBrush(int pattern, bool large);

}  // namespace pylox
