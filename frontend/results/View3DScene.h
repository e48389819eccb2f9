// The 3D view's scene in fixed-function OpenGL: the soil block with its water
// table and the shaft with its result diagrams are compiled into display
// lists at each rebuild; a frame replays them under the view's transform.
// Texts are collected with their model points and written by the caller at
// their projected window positions (ProjectLabel), so the window and an
// offscreen frame write them the same way.
//
// Every call needs a current compatibility-profile context.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector3D>

#include <vector>

#include "frontend/results/View3DModel.h"

namespace pylox {

class TGraphPlot;

// The scene draws with the fixed-function pipeline: every OpenGL context of
// the program is to be a 2.1 compatibility context with a 24-bit depth
// buffer. Call before the application object is made.
void UseFixedFunctionOpenGL();

struct TSceneLabel {
  QVector3D at;  // model point
  QString text;
  QColor colour;
};

class TView3DScene {
 public:
  TView3DScene() = default;
  TView3DScene(const TView3DScene&) = delete;
  TView3DScene& operator=(const TView3DScene&) = delete;

  // glSetupRC: clears, computes the fit scale into `state`, compiles the
  // lists. `diagrams` is the graph the diagrams are drawn from (or null).
  void Setup(const TView3DProject& p, const TSceneExtents& e, const TView3DOptions& o, const TGraphPlot* diagrams,
             int w, int h, TViewState& state);
  // DrawFigure: one frame in the current viewport (w x h pixels); returns
  // the model-view matrix used.
  QMatrix4x4 Draw(const TViewState& state, const TSceneExtents& e, const TView3DOptions& o, int w, int h) const;
  // The green zoom-window outline between two window points.
  static void DrawSelectionBox(QPoint press, QPoint corner, int w, int h);
  // Deletes the lists (the context must be current).
  void Release();

  // Texts of the compiled scene, and those of the axes for a view state.
  const std::vector<TSceneLabel>& Labels() const { return fLabels; }
  static std::vector<TSceneLabel> AxisLabels(const TViewState& state);

 private:
  void DrawSoilLayers(const TView3DProject& p, const TSceneExtents& e, const TView3DOptions& o);
  void DrawPileCap(const TView3DProject& p, const TView3DOptions& o, const TGraphPlot* diagrams);
  void DrawDiagrams(const TView3DProject& p, const TShaftGeometry& g, const TView3DOptions& o,
                    const TGraphPlot& graph);

  unsigned fBase = 0;  // first of the two scene lists: shaft, soil
  std::vector<TSceneLabel> fLabels;
};

// Window position (pixels, y down) of a model point under the model-view
// transform `mv` in a w x h window with one unit per pixel.
QPointF ProjectLabel(const QMatrix4x4& mv, const QVector3D& at, int w, int h);

}  // namespace pylox
