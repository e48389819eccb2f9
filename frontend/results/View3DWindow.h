// The 3D view's windows: the drawing control TglWindow (an OpenGL widget with
// a compatibility-profile context), the child window TDlgBlock "3-D View",
// its "Combined Plots" dialog TDlgPileDiagrams, and the commands the 3D
// window adds to the main window while it exists (the "Show 3D View" menu and
// seven toolbar buttons).
#pragma once

#include <QDialog>
#include <QOpenGLWidget>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "frontend/results/View3DModel.h"
#include "frontend/results/View3DScene.h"

class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolBar;

namespace pylox {

class TDlgBlock;
class TGraphSet;

// The drawing control: replays the scene, writes its texts at their
// projected positions and forwards the mouse to the view.
class TglWindow : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit TglWindow(TDlgBlock& view);
  ~TglWindow() override;
  void ResetInitKode() { fInitKode = 0; }
  // Returns the flag and sets it: 0 means the scene must be set up again.
  int getInitKode() {
    const int k = fInitKode;
    fInitKode = 1;
    return k;
  }

 protected:
  void initializeGL() override;
  void paintGL() override;
  void resizeGL(int w, int h) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ReleaseScene();
  TDlgBlock& fView;
  int fInitKode = 0;
  QMetaObject::Connection fContextGone;
};

class TDlgPileDiagrams;

class TDlgBlock : public QWidget {
  Q_OBJECT

 public:
  // `project` reads the project at each rebuild; `graphs` are the main
  // window's result graphs (may be null).
  TDlgBlock(std::function<TView3DProject()> project, TGraphSet* graphs, QWidget* parent = nullptr);
  ~TDlgBlock() override;

  TView3DOptions Options;
  int MouseOption = moNone;
  bool ZoomWindowBoxEnabled = false;
  // Whether the last run's results can be drawn (results shown and the plot
  // data file present); unset: never.
  std::function<bool()> ShowOutput;
  std::function<bool()> PlotFileExists;
  // Shows a message (a size factor that is not a number); unset: a box.
  std::function<void(const QString&)> ShowError;

  // The drawing control, or null when no OpenGL context can be had (the
  // window then says so in words).
  TglWindow* GL() const { return fGL; }
  TView3DScene& Scene() { return fScene; }
  const TViewState& View() const { return fState; }
  const TSceneExtents& Extents() const { return fExtents; }
  const TView3DProject& Project() const { return fProject; }
  const QMatrix4x4& LastModelView() const { return fModelView; }

  void RedrawFigure();
  void RedrawComplete();
  void Zooming(double factor);
  void RestartViewButtonClick();
  void SetMouseOption(int option);
  void UltimateEffectsWindow();
  TDlgPileDiagrams* CombinedPlots() const { return fDiagrams; }
  bool UltimateEffectsExists() const { return fDiagrams != nullptr; }
  TShow3DMenuStates MenuStates() const;

  // Set-up and one frame, with the texts written by `painter` (used by the
  // drawing control and by offscreen frames; needs a current context).
  void glSetupRC(int w, int h);
  void DrawFigure(int w, int h);
  void DrawLabels(QPainter& painter, int w, int h) const;

  // Mouse (window pixels).
  void GLMouseDown(QPoint at, Qt::MouseButton button);
  void GLMouseMove(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void GLMouseUp(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateMouseMove(QPoint at, bool shift);
  void Repaint();
  QSize DrawingSize() const;

  std::function<TView3DProject()> fReadProject;
  QPointer<TGraphSet> fGraphs;
  TglWindow* fGL = nullptr;
  TView3DScene fScene;
  TView3DProject fProject;
  TSceneExtents fExtents;
  bool fExtentsDone = false;
  TViewState fState;
  TViewState fSaved;
  QMatrix4x4 fModelView;
  QPoint fPress, fCorner;
  int fMouseState = 0;
  bool fBoxShown = false;
  QPointer<TDlgPileDiagrams> fDiagrams;
};

// "Combined Plots": which result diagrams are drawn and how large.
class TDlgPileDiagrams : public QDialog {
  Q_OBJECT

 public:
  explicit TDlgPileDiagrams(TDlgBlock& view);
  QCheckBox* CheckBoxPileDiagrams = nullptr;
  QButtonGroup* RadioGroup1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBoxDistValues = nullptr;
  QLineEdit* EditDistFactor = nullptr;
  QWidget* UpDownDistFactor = nullptr;
  void StepFactor(bool up);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FromView();
  void EnableControls();
  void Store();
  TDlgBlock& fView;
  QWidget* fOptions = nullptr;
  bool fLoading = false;
};

// The "Show 3D View" menu (inserted before `before` in the menu bar) and the
// seven view buttons at the end of `toolbar`; both go when the window goes.
class TView3DCommands : public QObject {
  Q_OBJECT

 public:
  TView3DCommands(TDlgBlock& view, QMenuBar& menuBar, QAction* before, QToolBar& toolbar);
  ~TView3DCommands() override;
  QMenu* Show3DView = nullptr;
  QAction *Shaft1 = nullptr, *WaterLevel1 = nullptr, *SoilLayers1 = nullptr, *LayerLabels1 = nullptr,
          *LayerDepths1 = nullptr, *GlobalAxes1 = nullptr, *UltimateEffects1 = nullptr;
  // Panning, Zooming, Rotating, Zoom Window, Zoom In, Zoom Out, Restart View
  std::array<QAction*, 7> Buttons{};
  void Show3DViewClick();

 private:
  QAction* Toggle(const QString& caption, bool TView3DOptions::*flag);
  TDlgBlock& fView;
};

}  // namespace pylox
