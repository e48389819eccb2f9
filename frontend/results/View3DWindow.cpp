/*
 * The 3-D view window keeps the project, its extents, the view state and the options in TDlgBlock,
 * and draws them through a TglWindow child only when a trial OpenGL context can be made; otherwise
 * it shows a line of text. TglWindow's paint sets the scene up again only while its init flag is
 * 0, then draws the figure natively and writes the labels with QPainter on top. Mouse events pass
 * from TglWindow to TDlgBlock, which saves the state at the press and derives pan, zoom, rotation
 * or a zoom window from the whole drag. TDlgPileDiagrams and TView3DCommands edit
 * TDlgBlock::Options and request full redraws.
 */
#include "frontend/results/View3DWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "frontend/results/GraphSet.h"

namespace pylox {

namespace {

// Whether this display can give the view a context at all: the software
// renderer of a virtual desktop usually can, a display without OpenGL cannot.
bool OpenGLAvailable() {
  // A throwaway context and offscreen surface with the default format; any failed step answers
  // false, and both objects are destroyed on return.
  QOpenGLContext context;
  context.setFormat(QSurfaceFormat::defaultFormat());
  if (!context.create()) return false;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
  context.doneCurrent();
  return true;
}

QFont SceneFont() {
  QFont font(QStringLiteral("Times New Roman"));
  font.setBold(true);
  font.setPixelSize(14);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QLabel* Underlined(const QString& text) {
  auto* label = new QLabel(text);
  QFont f = label->font();
  f.setUnderline(true);
  label->setFont(f);
  return label;
}

// A toolbar glyph: a short text in a 24-pixel square.
QIcon GlyphIcon(const QString& glyph) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 120), 1));
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
  QFont f = p.font();
  f.setBold(true);
  // Each toolbar glyph is one character and gets 13 pixels; longer texts drop to 9 so they fit the
  // square.
  f.setPixelSize(glyph.size() > 1 ? 9 : 13);
  p.setFont(f);
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

}  // namespace

// ---- TglWindow ----

TglWindow::TglWindow(TDlgBlock& view) : QOpenGLWidget(&view), fView(view) {
  setMouseTracking(false);
  setAutoFillBackground(false);
}

TglWindow::~TglWindow() {
  // Cut the context signal first: during the QOpenGLWidget base destructor it would call
  // ReleaseScene on an object whose derived part is already gone. The scene is released here
  // instead, while the context still exists.
  disconnect(fContextGone);
  ReleaseScene();
}

void TglWindow::ReleaseScene() {
  // Scene lists can only be freed with their own context current, so nothing is done before
  // initialisation or after the context is invalid.
  if (context() == nullptr || !context()->isValid()) return;
  makeCurrent();
  fView.Scene().Release();
  doneCurrent();
}

void TglWindow::initializeGL() {
  // If this context is destroyed, the scene is released with it; fInitKode 0 makes the next paint
  // run glSetupRC so the scene is rebuilt in the new context.
  fContextGone = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TglWindow::ReleaseScene);
  fInitKode = 0;
}

// glSetupRC takes the size, so any resize forces a new set-up on the next paint.
void TglWindow::resizeGL(int, int) { fInitKode = 0; }

// getInitKode returns the flag and sets it to 1, so set-up runs once per reset. The labels are
// written after endNativePainting so they lie over the figure.
void TglWindow::paintGL() {
  QPainter painter(this);
  painter.beginNativePainting();
  if (getInitKode() == 0) fView.glSetupRC(width(), height());
  fView.DrawFigure(width(), height());
  painter.endNativePainting();
  fView.DrawLabels(painter, width(), height());
}

void TglWindow::mousePressEvent(QMouseEvent* event) {
  fView.GLMouseDown(event->position().toPoint(), event->button());
}
void TglWindow::mouseMoveEvent(QMouseEvent* event) {
  fView.GLMouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
}
void TglWindow::mouseReleaseEvent(QMouseEvent* event) {
  fView.GLMouseUp(event->position().toPoint(), event->button(), event->modifiers());
}

// ---- TDlgBlock ----

TDlgBlock::TDlgBlock(std::function<TView3DProject()> project, TGraphSet* graphs, QWidget* parent)
    : QWidget(parent), fReadProject(std::move(project)), fGraphs(graphs) {
  setWindowTitle(QStringLiteral("3-D View"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Decided once at construction; without OpenGL fGL stays null and every drawing call below
  // checks it.
  if (OpenGLAvailable()) {
    fGL = new TglWindow(*this);
    layout->addWidget(fGL);
  } else {
    auto* text = new QLabel(QStringLiteral("The 3-D view cannot be drawn: this display offers no OpenGL."), this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
  }
  resize(891, 542);
}

TDlgBlock::~TDlgBlock() {
  // The control releases its lists through the scene, which is a member.
  delete fGL;
  fGL = nullptr;
}

void TDlgBlock::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show reads the project and computes the extents; later shows just repaint, so
  // the extents stay those of the first read.
  if (!fExtentsDone) {
    fProject = fReadProject();
    fExtents = GetMaxDims(fProject);
    fExtentsDone = true;
    if (fGL != nullptr) fGL->ResetInitKode();
  }
  Repaint();
}

// The GL control's size, or the window's own size when there is no control.
QSize TDlgBlock::DrawingSize() const { return fGL != nullptr ? fGL->size() : size(); }

void TDlgBlock::Repaint() {
  if (fGL != nullptr) fGL->update();
}

void TDlgBlock::RedrawFigure() { Repaint(); }

// Unlike RedrawFigure, this clears the init flag so the next paint re-reads the project and
// rebuilds the scene, not just replays it.
void TDlgBlock::RedrawComplete() {
  if (fGL != nullptr) fGL->ResetInitKode();
  Repaint();
}

void TDlgBlock::glSetupRC(int w, int h) {
  // Covers a paint that comes before the first showEvent.
  if (!fExtentsDone) {
    fExtents = GetMaxDims(fReadProject());
    fExtentsDone = true;
  }
  // The project is re-read at every set-up, while the extents keep their first value.
  fProject = fReadProject();
  const TGraphPlot* graph = nullptr;
  // ShowUltimateResults 1 picks gnCombineD and any other value picks gnCombine; graph stays null
  // when the option is off or the graph set pointer has cleared.
  if (Options.ShowUltimateEffects && fGraphs != nullptr)
    graph = &fGraphs->Graph(Options.ShowUltimateResults == 1 ? gnCombineD : gnCombine);
  fScene.Setup(fProject, fExtents, Options, graph, w, h, fState);
}

void TDlgBlock::DrawFigure(int w, int h) {
  // The returned model-view matrix is kept, so label projection and mouse drags use the frame last
  // drawn.
  fModelView = fScene.Draw(fState, fExtents, Options, w, h);
  // The zoom-window rectangle runs from the press point to the current corner, drawn in the same
  // frame.
  if (fBoxShown) TView3DScene::DrawSelectionBox(fPress, fCorner, w, h);
}

void TDlgBlock::DrawLabels(QPainter& painter, int w, int h) const {
  painter.setFont(SceneFont());
  painter.setRenderHint(QPainter::TextAntialiasing);
  auto write = [&](const TSceneLabel& label) {
    painter.setPen(label.colour);
    // Each label's 3-D position is projected with the last model-view into widget pixels.
    painter.drawText(ProjectLabel(fModelView, label.at, w, h), label.text);
  };
  for (const TSceneLabel& label : fScene.Labels()) write(label);
  if (Options.ShowLocalAxes)
    for (const TSceneLabel& label : TView3DScene::AxisLabels(fState)) write(label);
}

void TDlgBlock::Zooming(double factor) {
  // Zoom In multiplies by kZoomStep and Zoom Out by its reciprocal, so one of each restores the
  // zoom up to rounding.
  fState.zoom *= factor;
  Repaint();
}

void TDlgBlock::RestartViewButtonClick() {
  fState.angles = {0, 0, 0};
  fState.zoom = 1;
  fState.pan = QVector3D();
  Repaint();
}

void TDlgBlock::SetMouseOption(int option) {
  MouseOption = option;
  // The box is enabled only in the zoom-window mode; choosing any other mode turns it off.
  ZoomWindowBoxEnabled = option == moZoomWindow;
}

void TDlgBlock::GLMouseDown(QPoint at, Qt::MouseButton button) {
  // fMouseState is 1 while dragging, 3 during the release update and 0 when idle.
  fMouseState = 1;
  fPress = at;
  fCorner = at;
  // The zoom window starts from the pan and zoom at the press, which ZoomWindow uses at release.
  if (ZoomWindowBoxEnabled && button == Qt::LeftButton) {
    fBoxShown = true;
    fSaved.pan = fState.pan;
    fSaved.zoom = fState.zoom;
  }
  // Each mode saves only the part it changes; drags are computed from this saved state and the
  // total offset from fPress, not step by step.
  switch (MouseOption) {
    case moPan: fSaved.pan = fState.pan; break;
    case moZoom: fSaved.zoom = fState.zoom; break;
    case moRotate: fSaved.angles = fState.angles; break;
    default: break;
  }
}

void TDlgBlock::GLMouseMove(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  // Only drags with the left button alone count; any modifier other than Shift or Control, such as
  // Alt, cancels the move.
  if (buttons != Qt::LeftButton) return;
  if ((modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) != Qt::NoModifier) return;
  // In zoom-window mode a move only tracks the corner; it repaints only while a box is shown.
  if (ZoomWindowBoxEnabled) {
    fCorner = at;
    if (fBoxShown) Repaint();
    return;
  }
  UpdateMouseMove(at, modifiers.testFlag(Qt::ShiftModifier));
}

void TDlgBlock::UpdateMouseMove(QPoint at, bool shift) {
  // Moves with no press before them (state 0) change nothing.
  if (fMouseState != 1 && fMouseState != 3) return;
  const QSize size = DrawingSize();
  switch (MouseOption) {
    case moPan: fState.pan = PanDrag(fSaved.pan, fModelView, fState.Scale(), fPress, at, shift); break;
    case moZoom: fState.zoom = ZoomDrag(fSaved.zoom, fPress, at, size.height()); break;
    case moRotate:
      fState.angles = RotateDrag(fSaved.angles, fModelView, fPress, at, size.width(), size.height(), shift);
      break;
    // A mode with no drag returns without repainting.
    default: return;
  }
  Repaint();
}

void TDlgBlock::GLMouseUp(QPoint at, Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
  // State 3 lets UpdateMouseMove apply the release point as the final move.
  fMouseState = 3;
  if (ZoomWindowBoxEnabled) {
    if (fBoxShown) {
      fBoxShown = false;
      const QSize size = DrawingSize();
      // When ZoomWindow returns nothing, the view keeps its pan and zoom, but the box is still
      // removed and repainted.
      if (const auto r = ZoomWindow(fSaved.pan, fSaved.zoom, fModelView, fState.Scale(), fPress, at, size.width(),
                                    size.height())) {
        fState.pan = r->pan;
        fState.zoom = r->zoom;
      }
      Repaint();
    }
  } else {
    UpdateMouseMove(at, modifiers.testFlag(Qt::ShiftModifier));
  }
  fMouseState = 0;
}

TShow3DMenuStates TDlgBlock::MenuStates() const {
  // An unset callback counts as false.
  const bool output = ShowOutput && ShowOutput();
  bool plotFile = false;
  // The callback wins; otherwise it looks beside the project for the same complete base name with
  // ".px9p", e.g. "/jobs/pile.v1.prj" gives "/jobs/pile.v1.px9p". With no file name the answer is
  // false.
  if (PlotFileExists) {
    plotFile = PlotFileExists();
  } else if (!fProject.FileName.isEmpty()) {
    const QFileInfo project(fProject.FileName);
    plotFile = QFileInfo::exists(project.dir().filePath(project.completeBaseName() + QStringLiteral(".px9p")));
  }
  return Show3DMenuStates(Options, output, plotFile);
}

void TDlgBlock::UltimateEffectsWindow() {
  // The dialog deletes itself on close and the QPointer clears, so reopening builds and places a
  // new one.
  if (fDiagrams == nullptr) {
    fDiagrams = new TDlgPileDiagrams(*this);
    const QWidget* main = window();
    // Placed from the main window's frame and the dialog's own frame size.
    fDiagrams->move(CombinedPlotsPlacement(main->frameGeometry(), fDiagrams->frameGeometry().size()));
  }
  fDiagrams->show();
  fDiagrams->raise();
}

// ---- TDlgPileDiagrams ----

TDlgPileDiagrams::TDlgPileDiagrams(TDlgBlock& view)
    : QDialog(&view, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint), fView(view) {
  setWindowTitle(QStringLiteral("Combined Plots"));
  // Deletion on close is what clears TDlgBlock's fDiagrams pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(293, 390);
  auto* layout = new QVBoxLayout(this);
  CheckBoxPileDiagrams = new QCheckBox(QStringLiteral("Show Plots"));
  layout->addWidget(CheckBoxPileDiagrams);

  // Everything below the "Show Plots" box sits in this widget, so EnableControls enables or
  // disables it as one.
  fOptions = new QWidget;
  auto* options = new QVBoxLayout(fOptions);
  options->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(QStringLiteral("Select Plots"));
  auto* groupLayout = new QVBoxLayout(group);
  RadioGroup1 = new QButtonGroup(this);
  const std::array<QString, 2> plots{QStringLiteral("Ultimate Effects"), QStringLiteral("ASD/LRFD Effects")};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(plots[static_cast<size_t>(i)]);
    // The ids 0 and 1 are the values stored in ShowUltimateResults.
    RadioGroup1->addButton(radio, i);
    groupLayout->addWidget(radio);
  }
  options->addWidget(group);
  options->addWidget(Underlined(QStringLiteral("Select Results")));
  CheckBox1 = new QCheckBox(QStringLiteral("Skin Friction"));
  CheckBox2 = new QCheckBox(QStringLiteral("Tip Resistance"));
  CheckBox3 = new QCheckBox(QStringLiteral("Total Capacity"));
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) options->addWidget(box);
  options->addWidget(Underlined(QStringLiteral("Options")));
  CheckBoxDistValues = new QCheckBox(QStringLiteral("Show Maximum Values"));
  options->addWidget(CheckBoxDistValues);
  auto* factorRow = new QHBoxLayout;
  factorRow->addWidget(new QLabel(QStringLiteral("Size Factor")));
  EditDistFactor = new QLineEdit;
  EditDistFactor->setMaximumWidth(90);
  factorRow->addWidget(EditDistFactor);
  // Two arrow buttons act as the spinner; each step goes through StepFactor.
  UpDownDistFactor = new QWidget;
  auto* arrows = new QVBoxLayout(UpDownDistFactor);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (const bool up : {true, false}) {
    auto* arrow = new QToolButton;
    arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedSize(18, 12);
    arrow->setObjectName(up ? QStringLiteral("Up") : QStringLiteral("Down"));
    connect(arrow, &QToolButton::clicked, this, [this, up] { StepFactor(up); });
    arrows->addWidget(arrow);
  }
  factorRow->addWidget(UpDownDistFactor);
  factorRow->addStretch();
  options->addLayout(factorRow);
  layout->addWidget(fOptions);
  layout->addStretch();
  auto* close = new QPushButton(QStringLiteral("Close"));
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(close, 0, Qt::AlignHCenter);

  // Any toggle stores the whole dialog, not just the box that changed.
  for (QCheckBox* box : {CheckBoxPileDiagrams, CheckBox1, CheckBox2, CheckBox3, CheckBoxDistValues})
    connect(box, &QCheckBox::toggled, this, [this] { Store(); });
  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { Store(); });
  // Typing applies each valid number at once; C locale, so "1.5" parses and "1,5" does not.
  // fLoading skips the echo of FromView's setText.
  connect(EditDistFactor, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (fLoading || text.isEmpty()) return;
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok) return;  // reported when the edit is left; the factor keeps its value
    fView.Options.UltimateEffectsFactor = v;
    fView.RedrawComplete();
  });
  // Bad text is reported only when editing ends, and empty text is never reported.
  connect(EditDistFactor, &QLineEdit::editingFinished, this, [this] {
    const QString text = EditDistFactor->text().trimmed();
    bool ok = false;
    QLocale::c().toDouble(text, &ok);
    if (text.isEmpty() || ok) return;
    const QString message = QStringLiteral("'%1' is not a valid floating point value").arg(text);
    if (fView.ShowError) fView.ShowError(message);
    else QMessageBox::warning(this, windowTitle(), message);
  });
  // Filled while fLoading is set, so building the controls stores nothing.
  FromView();
}

void TDlgPileDiagrams::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The options are read again at each show, since they may have changed while the dialog was
  // hidden.
  FromView();
}

void TDlgPileDiagrams::FromView() {
  // fLoading stops the setChecked and setText signals from storing values back or redrawing.
  fLoading = true;
  const TView3DOptions& o = fView.Options;
  CheckBoxPileDiagrams->setChecked(o.ShowUltimateEffects);
  CheckBox1->setChecked(o.ShowSkinFriction);
  CheckBox2->setChecked(o.ShowTipResistance);
  CheckBox3->setChecked(o.ShowTotalCapacity);
  CheckBoxDistValues->setChecked(o.ShowUltimateEffectsValues);
  // 15 significant digits, so the shown text keeps the factor's precision.
  EditDistFactor->setText(QString::number(o.UltimateEffectsFactor, 'g', 15));
  // An id with no button leaves the radios as they are.
  if (QAbstractButton* b = RadioGroup1->button(o.ShowUltimateResults)) b->setChecked(true);
  fLoading = false;
  // Run here because Store returned early during loading.
  EnableControls();
}

void TDlgPileDiagrams::EnableControls() { fOptions->setEnabled(CheckBoxPileDiagrams->isChecked()); }

void TDlgPileDiagrams::Store() {
  // Enabling follows the box even while loading; only storing is skipped.
  EnableControls();
  if (fLoading) return;
  TView3DOptions& o = fView.Options;
  o.ShowUltimateEffects = CheckBoxPileDiagrams->isChecked();
  o.ShowSkinFriction = CheckBox1->isChecked();
  o.ShowTipResistance = CheckBox2->isChecked();
  o.ShowTotalCapacity = CheckBox3->isChecked();
  o.ShowUltimateEffectsValues = CheckBoxDistValues->isChecked();
  // checkedId is -1 when no radio is checked; that is stored as 0.
  o.ShowUltimateResults = std::max(0, RadioGroup1->checkedId());
  fView.RedrawComplete();
}

void TDlgPileDiagrams::StepFactor(bool up) {
  bool ok = false;
  const double v = QLocale::c().toDouble(EditDistFactor->text().trimmed(), &ok);
  // Unparsable text steps from 0. setText also fires the textChanged handler, which stores the new
  // factor.
  EditDistFactor->setText(QString::number(StepSizeFactor(ok ? v : 0, up), 'g', 15));
  fView.RedrawComplete();
}

// ---- TView3DCommands ----

TView3DCommands::TView3DCommands(TDlgBlock& view, QMenuBar& menuBar, QAction* before, QToolBar& toolbar)
    : QObject(&view), fView(view) {
  // The menu has no parent; the destructor deletes it, which takes it off the menu bar.
  Show3DView = new QMenu(QStringLiteral("Show 3D View"));
  Shaft1 = Toggle(QStringLiteral("Shaft"), &TView3DOptions::ShowShaft);
  WaterLevel1 = Toggle(QStringLiteral("Water Level"), &TView3DOptions::ShowWaterLevel);
  SoilLayers1 = Toggle(QStringLiteral("Soil Layers"), &TView3DOptions::ShowSoilLayers);
  LayerLabels1 = Toggle(QStringLiteral("Layer Labels"), &TView3DOptions::ShowSoilLayerLabels);
  LayerDepths1 = Toggle(QStringLiteral("Layer Depths"), &TView3DOptions::ShowSoilLayerDepthLabels);
  GlobalAxes1 = Toggle(QStringLiteral("Global Axes"), &TView3DOptions::ShowLocalAxes);
  Show3DView->addSeparator();
  UltimateEffects1 = Show3DView->addAction(QStringLiteral("Combined Plots"));
  UltimateEffects1->setCheckable(true);
  // The check mark comes from MenuStates, not the click, so the menu is re-synced after opening
  // the dialog.
  connect(UltimateEffects1, &QAction::triggered, this, [this] {
    fView.UltimateEffectsWindow();
    Show3DViewClick();
  });
  // Re-synced each time the menu opens, since the options can change elsewhere.
  connect(Show3DView, &QMenu::aboutToShow, this, &TView3DCommands::Show3DViewClick);
  menuBar.insertMenu(before, Show3DView);
  Show3DViewClick();

  struct TButton {
    const char* hint;
    const char* glyph;
  };
  static const std::array<TButton, 7> kButtons{{{"Panning", "P"},
                                                {"Zooming", "Z"},
                                                {"Rotating", "R"},
                                                {"Zoom Window", "W"},
                                                {"Zoom In", "+"},
                                                {"Zoom Out", "-"},
                                                {"Restart View", "0"}}};
  // The first four buttons are modes with one checked at a time; the other three are one-shot
  // commands.
  auto* modes = new QActionGroup(this);
  modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  for (int i = 0; i < 7; ++i) {
    const TButton& b = kButtons[static_cast<size_t>(i)];
    QAction* action = new QAction(GlyphIcon(QString::fromLatin1(b.glyph)), QString::fromLatin1(b.hint), this);
    action->setToolTip(QString::fromLatin1(b.hint));
    toolbar.addAction(action);
    Buttons[static_cast<size_t>(i)] = action;
    if (i < 4) {
      action->setCheckable(true);
      modes->addAction(action);
      // Button i selects mouse option i + 1.
      connect(action, &QAction::triggered, this, [this, i] { fView.SetMouseOption(i + 1); });
    }
  }
  connect(Buttons[4], &QAction::triggered, this, [this] { fView.Zooming(kZoomStep); });
  connect(Buttons[5], &QAction::triggered, this, [this] { fView.Zooming(1 / kZoomStep); });
  connect(Buttons[6], &QAction::triggered, this, [this] { fView.RestartViewButtonClick(); });
}

TView3DCommands::~TView3DCommands() { delete Show3DView; }

QAction* TView3DCommands::Toggle(const QString& caption, bool TView3DOptions::*flag) {
  QAction* action = Show3DView->addAction(caption);
  action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this, flag] {
    // The member pointer flips only this action's flag; the menu is re-synced because enabled
    // states depend on the options, then the scene is rebuilt.
    fView.Options.*flag = !(fView.Options.*flag);
    Show3DViewClick();
    fView.RedrawComplete();
  });
  return action;
}

// Check marks mirror Options; enabled states and the combined-plot check come from MenuStates.
void TView3DCommands::Show3DViewClick() {
  const TView3DOptions& o = fView.Options;
  const TShow3DMenuStates s = fView.MenuStates();
  Shaft1->setChecked(o.ShowShaft);
  WaterLevel1->setChecked(o.ShowWaterLevel);
  SoilLayers1->setChecked(o.ShowSoilLayers);
  LayerLabels1->setChecked(o.ShowSoilLayerLabels);
  LayerLabels1->setEnabled(s.LayerLabelsEnabled);
  LayerDepths1->setChecked(o.ShowSoilLayerDepthLabels);
  LayerDepths1->setEnabled(s.LayerDepthsEnabled);
  GlobalAxes1->setChecked(o.ShowLocalAxes);
  UltimateEffects1->setEnabled(s.CombinedPlotsEnabled);
  UltimateEffects1->setChecked(s.CombinedPlotsChecked);
}

}  // namespace pylox
