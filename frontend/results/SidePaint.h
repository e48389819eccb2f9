// Unit PileSide, painting: one routine draws the elevation on any QPainter
// device (the window, a printer, a PDF file, an image). What differs between
// the window and the printed page is only the layout: how world coordinates
// map to device pixels, where the bands, labels and ground ticks go and how
// wide the pen is.
//
//   // window
//   PaintSide(painter, project, drawing, ScreenLayout(*world, width(), height()), omit);
//   // printer or PDF (one landscape page titled "Soil-Pile Profile")
//   QString error = PrintSidePage(printer, project, omit);
#pragma once

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QRect>
#include <QString>

#include <optional>

#include "frontend/results/SideGeometry.h"

class QPainter;
class QPrinter;

namespace pylox {

// One axis: device coordinate = offset + round((v − origin) × scale).
struct TAxisMap {
  int offset = 0;
  long double origin = 0;
  long double scale = 1;
  int operator()(long double v) const;
  // The world value at device coordinate `pixel` (the inverse, unrounded).
  long double WorldAt(int pixel) const;
};

// Where a layer's label goes: vertically centred in its band (the window) or
// one text height below the band's top (the page).
enum class TLabelPlace { Centred, BelowTop };

// Ground ticks: short lines from (x, yg) to (x + size, yg + size) for
// x = first, first + step, … while x < limit.
struct TGroundTicks {
  int first = 0;
  int step = 1;
  int limit = 0;
  int size = 0;
};

struct TSideLayout {
  TAxisMap column;          // world x to device column
  TAxisMap row;             // world y to device row
  QRect background;         // filled with the window colour first
  int bandLeft = 0;         // the layer bands and lines span these columns
  int bandRight = 0;
  int penWidth = 1;         // device pixels
  TLabelPlace labelPlace = TLabelPlace::Centred;
  int labelX = 0;
  TGroundTicks ticks;
  int hatchSpacing = 8;     // device pixels between hatch lines
  int hatchPenWidth = 1;
};

// The window colour: the paper between the hatch lines and behind the labels.
QColor SideWindowColour();
// The colour of each shaft part: top zone red, shaft grey, bottom zone blue,
// bell grey.
QColor ShaftPartColour(int part);
// The labels' font: the window's 10-pixel "MS Sans Serif" (given in points so
// that it keeps its size on paper).
QFont SideFont();

// The window's layout: the world window fitted to a client area of
// width × height pixels; labels 10 pixels from the left, ticks every 20
// pixels.
TSideLayout ScreenLayout(const TWorldWindow& world, int width, int height);

// The vertical extent W of the page: from the top of the drawing (two
// diameters above the ground) to the deeper of the profile's bottom and the
// shaft's lowest point. Not positive: the page cannot be scaled.
long double PageWorldHeight(const TSideProject& p, const TSideDrawing& d);
// The page's layout on a printable area of pageWidth × pageHeight device
// pixels at `dpi`: a frame from 10 % to 90 % of the area, depths scaled so
// that W fills the frame's height, the shaft on the page's vertical centre
// line at the same scale. Empty when W is not positive.
std::optional<TSideLayout> PageLayout(const TSideProject& p, const TSideDrawing& d, int pageWidth, int pageHeight,
                                      int dpi);

// Paints the layer bands with their lines and labels, the ground line and
// ticks, and the four shaft parts. With omitHatches the bands are plain
// window colour.
void PaintSide(QPainter& painter, const TSideProject& p, const TSideDrawing& d, const TSideLayout& layout,
               bool omitHatches);

// The page on a printer (or a PDF printer): switches it to landscape, names
// the document "Soil-Pile Profile" and draws one page. Returns an empty text,
// or why nothing was printed.
QString PrintSidePage(QPrinter& printer, const TSideProject& p, bool omitHatches);
// The same page as an image of a landscape `pageSize` sheet at `dpi`; a null
// image when the page cannot be scaled.
QImage SidePageImage(const TSideProject& p, bool omitHatches, const QPageSize& pageSize, int dpi);

// Why a page cannot be drawn.
QString SideCannotScaleText();

}  // namespace pylox
