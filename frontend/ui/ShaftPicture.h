// The sketches beside the shaft geometry fields: a drilled shaft with its
// bell, and a CFA pile, each with the dimensions the fields name (B, Bb,
// Ang, Lue, Lle). Drawn by the program, so they scale with the window and
// print or save as pictures from the same routine.
#pragma once

#include <QWidget>

class QPainter;
class QRectF;

namespace pylox {

enum class TShaftSketch { DrilledShaft, CFAPile };

// Paints the sketch into `area` (any painter: window, image, printer).
void PaintShaftSketch(QPainter& p, const QRectF& area, TShaftSketch kind);

class TShaftPicture : public QWidget {
 public:
  TShaftPicture(TShaftSketch kind, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {230, 330}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TShaftSketch fKind;
};

}  // namespace pylox
