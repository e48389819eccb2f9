/*
 * Draws the 3D scene in fixed-function OpenGL from the values View3DModel computes. Setup clears
 * the buffers, stores the fit scale in the view state and compiles two display lists, the shaft
 * with its diagrams and then the soil with its water table, collecting texts into fLabels along
 * the way. Draw rebuilds the projection and model-view each frame, replays both lists in that
 * order and adds the axes on top, unculled and without a depth test. Each Setup frees the previous
 * lists and labels before compiling new ones. The primitives in the anonymous namespace send
 * immediate-mode vertices and rely on the caller to set colour and blending.
 */
#include "frontend/results/View3DScene.h"

#include <GL/gl.h>

#include <QSurfaceFormat>

#include <cmath>

#include "frontend/results/GraphPlot.h"

namespace pylox {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Alpha defaults to opaque; translucent faces pass 0.5 or 0.75 and only blend inside a
// TTranslucent scope.
void Colour(const QColor& c, double alpha = 1) {
  glColor4d(c.redF(), c.greenF(), c.blueF(), alpha);
}
void Vertex(double x, double y, double z) { glVertex3d(x, y, z); }

// Translucent faces: blended over what lies behind, without writing alpha
// (a grab of the frame would otherwise show washed-out colours) or depth (so
// every face of the block shows through the ones in front).
class TTranslucent {
 public:
  TTranslucent() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glDepthMask(GL_FALSE);
  }
  // Restores depth writes, the alpha channel and blending for the opaque drawing that follows.
  // During list compilation these state changes are recorded into the list as well.
  ~TTranslucent() {
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
  }
  TTranslucent(const TTranslucent&) = delete;
  TTranslucent& operator=(const TTranslucent&) = delete;
};

// ---- Primitives ----

// The eight corners of an axis-aligned box, bottom face then top face.
std::array<QVector3D, 8> BoxCorners(const QVector3D& lo, const QVector3D& hi) {
  // Corners 0-3 go round at lo.z and 4-7 repeat them at hi.z; BoxOutline and BoxFaces index into
  // this order.
  return {{{lo.x(), lo.y(), lo.z()}, {hi.x(), lo.y(), lo.z()}, {hi.x(), hi.y(), lo.z()}, {lo.x(), hi.y(), lo.z()},
           {lo.x(), lo.y(), hi.z()}, {hi.x(), lo.y(), hi.z()}, {hi.x(), hi.y(), hi.z()}, {lo.x(), hi.y(), hi.z()}}};
}

void BoxOutline(const QVector3D& lo, const QVector3D& hi) {
  const auto c = BoxCorners(lo, hi);
  // Four bottom edges, four top edges, then the verticals joining corner i to i + 4.
  static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  glBegin(GL_LINES);
  for (const auto& e : kEdges) {
    glVertex3f(c[e[0]].x(), c[e[0]].y(), c[e[0]].z());
    glVertex3f(c[e[1]].x(), c[e[1]].y(), c[e[1]].z());
  }
  glEnd();
}

// The six faces, counter-clockwise seen from outside (back faces are culled).
void BoxFaces(const QVector3D& lo, const QVector3D& hi) {
  const auto c = BoxCorners(lo, hi);
  // The bottom face lists its corners reversed (0, 3, 2, 1) so that it faces down; with culling
  // on, a face wound the wrong way would vanish from outside.
  static const int kFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                   {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
  glBegin(GL_QUADS);
  for (const auto& f : kFaces)
    for (int i : f) glVertex3f(c[i].x(), c[i].y(), c[i].z());
  glEnd();
}

// A horizontal rectangle at height z, outline or filled (seen from both sides).
void HorizontalRectangle(double xHalf, double yHalf, double z, GLenum mode) {
  // The filled form is wound to face up only, so callers drawing it with GL_QUADS turn culling off
  // around it.
  glBegin(mode);
  Vertex(-xHalf, -yHalf, z);
  Vertex(xHalf, -yHalf, z);
  Vertex(xHalf, yHalf, z);
  Vertex(-xHalf, yHalf, z);
  glEnd();
}

// An inverted square pyramid: apex at (x, y, z), base w by w at z + w.
void Pyramid(double x, double y, double z, double w, bool filled) {
  const double h = w / 2;
  const double top = z + w;
  const std::array<QVector3D, 4> base{{{float(x - h), float(y - h), float(top)},
                                       {float(x + h), float(y - h), float(top)},
                                       {float(x + h), float(y + h), float(top)},
                                       {float(x - h), float(y + h), float(top)}}};
  if (!filled) {
    // Each step draws one base edge and one slant edge from that corner to the apex, eight lines
    // in all.
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
      const QVector3D& a = base[i];
      const QVector3D& b = base[(i + 1) % 4];
      glVertex3f(a.x(), a.y(), a.z());
      glVertex3f(b.x(), b.y(), b.z());
      glVertex3f(a.x(), a.y(), a.z());
      Vertex(x, y, z);
    }
    glEnd();
    return;
  }
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 4; ++i) {
    const QVector3D& a = base[i];
    const QVector3D& b = base[(i + 1) % 4];
    // Listing apex, b, a gives each side an outward normal under back-face culling; the base quad
    // is wound counter-clockwise seen from above, so it faces up.
    Vertex(x, y, z);
    glVertex3f(b.x(), b.y(), b.z());
    glVertex3f(a.x(), a.y(), a.z());
  }
  glEnd();
  glBegin(GL_QUADS);
  for (const QVector3D& v : base) glVertex3f(v.x(), v.y(), v.z());
  glEnd();
}

// Vertex i of kRoundSections around the circle; i equal to kRoundSections returns to the start,
// which closes fans and strips.
double Cos(int i) { return std::cos(kTwoPi * i / kRoundSections); }
double Sin(int i) { return std::sin(kTwoPi * i / kRoundSections); }

void CircleOutline(double diameter, double depth) {
  const double r = diameter / 2;
  glBegin(GL_LINE_LOOP);
  // A line loop closes itself, so kRoundSections vertices suffice.
  for (int i = 0; i < kRoundSections; ++i) Vertex(r * Cos(i), r * Sin(i), -depth);
  glEnd();
}

// A filled disk facing up (the shaft top) or down (the base).
void Disk(double diameter, double depth, bool facingUp) {
  const double r = diameter / 2;
  glBegin(GL_TRIANGLE_FAN);
  Vertex(0, 0, -depth);
  for (int k = 0; k <= kRoundSections; ++k) {
    // Running the rim in reverse flips the winding, so a downward disk survives back-face culling
    // seen from below.
    const int i = facingUp ? k : kRoundSections - k;
    Vertex(r * Cos(i), r * Sin(i), -depth);
  }
  glEnd();
}

// The side surface between two depths; a frustum when the diameters differ.
void Frustum(double topDiameter, double top, double bottomDiameter, double bottom) {
  const double rt = topDiameter / 2;
  const double rb = bottomDiameter / 2;
  glBegin(GL_QUAD_STRIP);
  // Pairs of top and bottom rim points form the quads; the final pair repeats the first to close
  // the side.
  for (int i = 0; i <= kRoundSections; ++i) {
    Vertex(rt * Cos(i), rt * Sin(i), -top);
    Vertex(rb * Cos(i), rb * Sin(i), -bottom);
  }
  glEnd();
}

}  // namespace

void UseFixedFunctionOpenGL() {
  // A default format only reaches contexts made after it is set.
  QSurfaceFormat format;
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  QSurfaceFormat::setDefaultFormat(format);
}

void TView3DScene::Setup(const TView3DProject& p, const TSceneExtents& e, const TView3DOptions& o,
                         const TGraphPlot* diagrams, int w, int h, TViewState& state) {
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The fit scale is set only here, so it follows the window size of the last Setup.
  state.fit = FitScale(w, h, e);
  // Old lists are freed and labels cleared before compiling, so each Setup collects both afresh.
  Release();
  fLabels.clear();
  // Two consecutive names: the shaft at fBase, the soil at fBase + 1.
  fBase = glGenLists(2);
  glNewList(fBase, GL_COMPILE);
  DrawPileCap(p, o, diagrams);
  glEndList();
  glNewList(fBase + 1, GL_COMPILE);
  DrawSoilLayers(p, e, o);
  glEndList();
}

void TView3DScene::Release() {
  // fBase 0 means no lists, so a second Release, or one before any Setup, deletes nothing.
  if (fBase != 0) glDeleteLists(fBase, 2);
  fBase = 0;
}

QMatrix4x4 TView3DScene::Draw(const TViewState& state, const TSceneExtents& e, const TView3DOptions& o, int w,
                              int h) const {
  // The projection is rebuilt from the window size on every frame, which also undoes what
  // DrawSelectionBox loaded.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const TOrtho ortho = SetOrtho(w, h, e);
  glOrtho(ortho.left, ortho.right, ortho.bottom, ortho.top, ortho.zNear, ortho.zFar);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  const QMatrix4x4 mv = ModelView(state, e);
  // QMatrix4x4 stores its data column-major, the layout glLoadMatrixf expects.
  glLoadMatrixf(mv.constData());
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Back faces are culled, so only the outward sides of boxes, disks and pyramids are drawn.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  // The opaque shaft before the translucent soil.
  if (fBase != 0) {
    glCallList(fBase);
    glCallList(fBase + 1);
  }
  // With depth test and culling off, the axes draw over the scene whatever lies in front.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (o.ShowLocalAxes) {
    // Dividing 80 by the scale keeps the axes 80 pixels long at any zoom; the depth axis points
    // down, to z = -a.
    const double a = 80 / state.Scale();
    glBegin(GL_LINES);
    glColor3d(0, 0, 1);
    Vertex(0, 0, 0);
    Vertex(a, 0, 0);
    glColor3d(0, 1, 0);
    Vertex(0, 0, 0);
    Vertex(0, a, 0);
    glColor3d(1, 0, 0);
    Vertex(0, 0, 0);
    Vertex(0, 0, -a);
    glEnd();
  }
  return mv;
}

std::vector<TSceneLabel> TView3DScene::AxisLabels(const TViewState& state) {
  // The same length and colours as the axes Draw draws, so each text sits at its axis tip; D marks
  // depth along -Z.
  const float a = static_cast<float>(80 / state.Scale());
  return {{{a, 0, 0}, QStringLiteral("X"), QColor::fromRgbF(0, 0, 1)},
          {{0, a, 0}, QStringLiteral("Y"), QColor::fromRgbF(0, 1, 0)},
          {{0, 0, -a}, QStringLiteral("D"), QColor::fromRgbF(1, 0, 0)}};
}

void TView3DScene::DrawSelectionBox(QPoint press, QPoint corner, int w, int h) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A pixel-unit projection centred on the window; window y is flipped below so the box runs
  // through the given window points.
  glOrtho(-w / 2.0, w / 2.0, -h / 2.0, h / 2.0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glColor3d(0, 1, 0);
  glBegin(GL_LINE_LOOP);
  glVertex2d(press.x() - w / 2.0, h / 2.0 - press.y());
  glVertex2d(corner.x() - w / 2.0, h / 2.0 - press.y());
  glVertex2d(corner.x() - w / 2.0, h / 2.0 - corner.y());
  glVertex2d(press.x() - w / 2.0, h / 2.0 - corner.y());
  glEnd();
}

void TView3DScene::DrawSoilLayers(const TView3DProject& p, const TSceneExtents& e, const TView3DOptions& o) {
  const QColor blue = QColor::fromRgbF(0, 0, 1);
  if (o.ShowWaterLevel) {
    const TTranslucent blend;
    // The water plane lies at depth WTD, at z = -WTD.
    const double z = -p.WTD;
    Colour(blue);
    HorizontalRectangle(e.xHalf, e.yHalf, z, GL_LINE_LOOP);
    glDisable(GL_CULL_FACE);  // the plane is seen from above and below
    Colour(blue, 0.75);
    HorizontalRectangle(e.xHalf, e.yHalf, z, GL_QUADS);
    glEnable(GL_CULL_FACE);
    // 5 x 5 markers hanging from the water plane.
    const double w = p.DSTART / 2;
    for (int i = 0; i < 5; ++i) {
      const double x = -e.xHalf + w + i * (2 * e.xHalf - 2 * w) / 4;
      for (int j = 0; j < 5; ++j) {
        const double y = -e.yHalf + w + j * (2 * e.yHalf - 2 * w) / 4;
        Colour(blue);
        Pyramid(x, y, z, w, false);
        Colour(blue, 0.5);
        Pyramid(x, y, z, w, true);
      }
    }
  }
  // Without soil layers, neither boxes nor their labels are made.
  if (!o.ShowSoilLayers) return;
  {
    const TTranslucent blend;
    for (int i = 0; i < static_cast<int>(p.layers.size()); ++i) {
      const float top = static_cast<float>(LayerTop(p, i));
      const float bottom = static_cast<float>(p.layers[static_cast<size_t>(i)].bottom);
      // lo takes the layer bottom, because depth grows downward and -bottom is the lower z.
      const QVector3D lo(static_cast<float>(-e.xHalf), static_cast<float>(-e.yHalf), -bottom);
      const QVector3D hi(static_cast<float>(e.xHalf), static_cast<float>(e.yHalf), -top);
      Colour(LayerColour(i));
      BoxOutline(lo, hi);
      Colour(LayerColour(i), 0.5);
      BoxFaces(lo, hi);
    }
  }
  const QColor black(Qt::black);
  const auto xh = static_cast<float>(e.xHalf);
  const auto yh = static_cast<float>(e.yHalf);
  for (int i = 0; i < static_cast<int>(p.layers.size()); ++i) {
    const double top = LayerTop(p, i);
    const double bottom = p.layers[static_cast<size_t>(i)].bottom;
    if (o.ShowSoilLayerDepthLabels) {
      // Depths sit at the (-xHalf, -yHalf) corner at each layer top, and the last layer also gets
      // its bottom, so n layers get n + 1 depths; kind names sit at the opposite corner, half-way
      // down their layer.
      fLabels.push_back({{-xh, -yh, static_cast<float>(-top)}, GetValueLabel(top), black});
      if (i + 1 == static_cast<int>(p.layers.size()))
        fLabels.push_back({{-xh, -yh, static_cast<float>(-bottom)}, GetValueLabel(bottom), black});
    }
    if (o.ShowSoilLayerLabels)
      fLabels.push_back({{xh, yh, static_cast<float>(-(top + bottom) / 2)},
                         LayerLabel(p.layers[static_cast<size_t>(i)].kind, i), black});
  }
}

void TView3DScene::DrawPileCap(const TView3DProject& p, const TView3DOptions& o, const TGraphPlot* diagrams) {
  // Diagrams are only drawn from here, so with ShowShaft off they are skipped too and the list
  // stays empty.
  if (!o.ShowShaft) return;
  const TShaftGeometry g = ShaftGeometry(p);
  Colour(kOutlineColour);
  CircleOutline(g.B, 0);
  Colour(kShaftColour);
  Disk(g.B, 0, true);
  for (const TShaftSection& s : g.sections) {
    // Exclusion zones get a ring where they meet the middle shaft, at the top zone's bottom Lt and
    // at the bottom zone's top, and are drawn in the zone colour.
    if (s.kind == TSectionKind::TopZone || s.kind == TSectionKind::BottomZone) {
      Colour(kOutlineColour);
      CircleOutline(g.B, s.kind == TSectionKind::TopZone ? g.Lt : s.top);
      Colour(g.zoneColour);
    } else {
      Colour(kShaftColour);
    }
    Frustum(s.topDiameter, s.top, s.bottomDiameter, s.bottom);
  }
  Colour(kShaftColour);
  // The base disk uses Bb, which is B without a bell, and faces down; a bell also gets a ring
  // where it begins, at L - hb.
  Disk(g.Bb, g.L, false);
  Colour(kOutlineColour);
  CircleOutline(g.Bb, g.L);
  if (g.belled) CircleOutline(g.B, g.L - g.hb);
  // A null graph skips the diagrams.
  if (o.ShowUltimateEffects && diagrams != nullptr) DrawDiagrams(p, g, o, *diagrams);
}

void TView3DScene::DrawDiagrams(const TView3DProject& p, const TShaftGeometry& g, const TView3DOptions& o,
                                const TGraphPlot& graph) {
  const TDiagrams d = ScanDiagrams(graph, p);
  if (d.M <= 0) return;  // every value 0: nothing to scale
  const std::array<bool, 3> shown{o.ShowSkinFriction, o.ShowTipResistance, o.ShowTotalCapacity};
  const double B = g.B;
  // t is the drawn width of the largest magnitude. Example: B 3, factor 1, M 500: t is 6, so a
  // value of 250 reaches 3 + 3 = 6 from the axis.
  const double t = 2 * B * o.UltimateEffectsFactor;
  for (int k = 0; k < 3; ++k) {
    const TDiagramCurve& c = d.curves[static_cast<size_t>(k)];
    // One band needs two points.
    if (!shown[static_cast<size_t>(k)] || c.points.size() < 2) continue;
    Colour(DiagramColour(k));
    for (size_t j = 0; j + 1 < c.points.size(); ++j) {
      const double x0 = c.points[j].x(), d0 = c.points[j].y();
      const double x1 = c.points[j + 1].x(), d1 = c.points[j + 1].y();
      // Each segment is its own open strip, from the shaft line at d1 up to d0, out to the values
      // and back; only the last strip returns to the shaft line at d1.
      glBegin(GL_LINE_STRIP);
      Vertex(B, 0, -d1);
      Vertex(B, 0, -d0);
      Vertex(B + x0 / d.M * t, 0, -d0);
      Vertex(B + x1 / d.M * t, 0, -d1);
      if (j + 2 == c.points.size()) Vertex(B, 0, -d1);
      glEnd();
    }
    if (o.ShowUltimateEffectsValues)
      fLabels.push_back({{static_cast<float>(1.5 * B + c.extreme / d.M * t), 0, static_cast<float>(-c.extremeDepth)},
                         GetValueLabel(c.extreme), DiagramColour(k)});
  }
}

QPointF ProjectLabel(const QMatrix4x4& mv, const QVector3D& at, int w, int h) {
  // This matches Draw's projection of one unit per pixel centred on the window: eye x and y are
  // pixel offsets from the centre, y is flipped to point down, and eye z is dropped.
  const QVector3D eye = mv.map(at);
  return {w / 2.0 + eye.x(), h / 2.0 - eye.y()};
}

}  // namespace pylox
