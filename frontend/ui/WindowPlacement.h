// Where child windows go in the document area: every window fully inside
// the visible area and never smaller than a usable size (unless the area
// itself is smaller). Plain functions of sizes, so they are tested without
// windows.
#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

namespace pylox {

// The smallest size a child window is given when the area has room for it.
inline constexpr QSize kUsableChildSize{320, 200};
// The offset from one cascaded window to the next, both ways.
inline constexpr int kCascadeStep = 24;

// The rectangle of the window at position `index` (0 first) of a cascade
// from the top left: `preferred` cut to the area (but not below the usable
// size), stepped down and right by kCascadeStep; when the next step would
// push a window out of the area the cascade starts again at the top left.
QRect CascadeRect(const QSize& area, int index, const QSize& preferred);

// `count` windows side by side in a grid of near-equal cells filling the
// area; empty when a cell would be smaller than the usable size (the caller
// cascades instead).
QVector<QRect> TileRects(const QSize& area, int count);

}  // namespace pylox
