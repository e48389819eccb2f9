// Rebuilding the 3D view's scene (display lists of the shaft, its diagrams,
// the water table and 40 soil layers) and drawing one 891 x 542 frame into an
// offscreen framebuffer, as after every option change of the view. Needs a
// display with OpenGL (Xvfb with Mesa):
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_view3d
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <cmath>

#include "frontend/results/GraphPlot.h"
#include "frontend/results/View3DScene.h"

namespace {

using namespace pylox;

constexpr int kWidth = 891;
constexpr int kHeight = 542;

TView3DProject FortyLayers() {
  TView3DProject p;
  p.DSTART = 3;
  p.RATIO = 2;
  p.BELANGL = 30;
  p.TOPLENG = 5;
  p.BS = 2;
  p.WTD = 12;
  p.PD = 150;
  p.METHOD = 2;
  for (int i = 0; i < 40; ++i) p.layers.push_back({1 + i % 11, 4.0 * (i + 1)});
  return p;
}

// Side, tip and total resistance at every foot of a 150 ft shaft.
void FillCombined(TGraphPlot& g) {
  g.SetLineCount(3);
  g.SetCount(151);
  for (int j = 0; j <= 150; ++j) {
    const double side = 12.0 * j, tip = 400 + 3.0 * j;
    g.GetData(0, j) = {side, static_cast<double>(j)};
    g.GetData(1, j) = {tip, static_cast<double>(j)};
    g.GetData(2, j) = {side + tip, static_cast<double>(j)};
  }
}

void BM_View3DRebuildAndFrame(benchmark::State& state) {
  QOpenGLContext context;
  context.setFormat(QSurfaceFormat::defaultFormat());
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!context.create() || !context.makeCurrent(&surface)) {
    state.SkipWithError("no OpenGL context (run under Xvfb)");
    return;
  }
  QOpenGLFramebufferObject fbo(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
  fbo.bind();
  glViewport(0, 0, kWidth, kHeight);
  const TView3DProject project = FortyLayers();
  const TSceneExtents extents = GetMaxDims(project);
  TGraphPlot graph;
  FillCombined(graph);
  TView3DOptions options;
  options.ShowSoilLayerLabels = true;
  options.ShowSoilLayerDepthLabels = true;
  options.ShowUltimateEffects = true;
  options.ShowUltimateEffectsValues = true;
  TViewState view;
  view.angles = {20, 0, 30};
  TView3DScene scene;
  for (auto _ : state) {
    scene.Setup(project, extents, options, &graph, kWidth, kHeight, view);
    scene.Draw(view, extents, options, kWidth, kHeight);
    glFinish();
  }
  scene.Release();
  fbo.release();
  context.doneCurrent();
}
BENCHMARK(BM_View3DRebuildAndFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  pylox::UseFixedFunctionOpenGL();
  // Without a display the benchmark reports that it needs one instead of
  // stopping the other benchmarks of `./pylox bench`.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
