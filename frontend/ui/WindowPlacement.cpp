#include "frontend/ui/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace pylox {

QRect CascadeRect(const QSize& area, int index, const QSize& preferred) {
  const QSize size = preferred.expandedTo(kUsableChildSize).boundedTo(area).expandedTo(QSize(1, 1));
  // Positions k = 0, 1, ... keep the window inside while k * step fits the
  // room left beside and below it.
  const int room = std::min(area.width() - size.width(), area.height() - size.height());
  const int positions = std::max(room, 0) / kCascadeStep + 1;
  const int k = std::max(index, 0) % positions;
  return QRect(QPoint(k * kCascadeStep, k * kCascadeStep), size);
}

QVector<QRect> TileRects(const QSize& area, int count) {
  QVector<QRect> rects;
  if (count <= 0) return rects;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int rows = (count + columns - 1) / columns;
  const int width = area.width() / columns;
  const int height = area.height() / rows;
  if (width < kUsableChildSize.width() || height < kUsableChildSize.height()) return rects;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    const int column = i % columns;
    // The last row's windows share its width among themselves.
    const int inRow = row == rows - 1 ? count - row * columns : columns;
    const int w = area.width() / inRow;
    rects << QRect(column * w, row * height, w, height);
  }
  return rects;
}

}  // namespace pylox
