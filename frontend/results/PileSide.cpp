/*
 * Shows the elevation view of a project and prints it. The window re-reads the project through its
 * source function on each activation and rebuilds the drawing. It then fits the drawing's extents
 * to the client area as a world window, which painting, the pointer caption and the row mapping
 * all depend on. Once a drawing cannot be scaled, the view stays blank and printing is disabled.
 * Printing goes to a landscape page, either through the print dialog or into a PDF file when no
 * printer is installed.
 */
#include "frontend/results/PileSide.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "frontend/results/SidePaint.h"

namespace pylox {

namespace {

// Client size of a new window, pixels.
constexpr int kClientWidth = 754;
constexpr int kClientHeight = 422;
// The controls' column: its top and the gap between controls, pixels.
constexpr int kControlsTop = 8;
constexpr int kControlsGap = 6;

}  // namespace

TDlgSideView::TDlgSideView(TProjectSource source, QWidget* parent) : QWidget(parent), fSource(std::move(source)) {
  setWindowTitle(QStringLiteral("Elevation View"));
  // paintEvent fills the whole client rectangle itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking lets pointer moves with no button pressed update the depth caption.
  setMouseTracking(true);
  QFont font;
  font.setFamilies(SideFont().families());
  font.setPixelSize(10);
  setFont(font);

  Button1 = new QPushButton(QStringLiteral("Print"), this);
  OmitHatchCheckBox = new QCheckBox(QStringLiteral("Omit Hatches"), this);
  OmitHatchCheckBox->setToolTip(QStringLiteral("Click to omit hatches from printing"));
  // A child's background is transparent by default, so without this the section drawn by the
  // parent would show through the check box.
  OmitHatchCheckBox->setAutoFillBackground(true);
  OK_Button = new QPushButton(QStringLiteral("Close"), this);
  OK_Button->setToolTip(QStringLiteral("Press to Close"));
  Label1 = new QLabel(QStringLiteral("Pile Geometry"), this);
  Label1->setFont(SideFont());
  Label1->hide();

  connect(Button1, &QPushButton::clicked, this, &TDlgSideView::Button1Click);
  // The screen drawing also honours the hatch choice, so toggling repaints at once.
  connect(OmitHatchCheckBox, &QCheckBox::toggled, this, [this] { update(); });
  connect(OK_Button, &QPushButton::clicked, this, &TDlgSideView::OK_ButtonClick);

  resize(kClientWidth, kClientHeight);
  // The view has a drawing even before the first WindowActivate or sub-window activation.
  FormActivate();
}

void TDlgSideView::FormActivate() {
  if (fNoDraw) return;
  // With no source the view draws an empty project.
  fProject = fSource ? fSource() : TSideProject{};
  fDrawing = BuildSideDrawing(fProject);
  FormResize();
}

void TDlgSideView::FormResize() {
  if (!fNoDraw && HasPixels(width(), height())) {
    fWorld = FitWorldWindow(fDrawing.extent, width(), height());
    // Extents without width or height have no scale: the view stays empty
    // until it is closed.
    fNoDraw = !fWorld.has_value();
    Button1->setEnabled(!fNoDraw);
  } else {
    fWorld.reset();
  }
  update();
  // The controls' column starts two print-button widths from the right edge: a 754-pixel window
  // and an 80-pixel hint give left 594.
  const int left = width() - 2 * Button1->sizeHint().width();
  int top = kControlsTop;
  for (QWidget* control : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(OK_Button),
                           static_cast<QWidget*>(OmitHatchCheckBox)}) {
    // adjustSize settles each control's height before it sets where the next one goes.
    control->adjustSize();
    control->move(left, top);
    top += control->height() + kControlsGap;
  }
}

// Dereferences fWorld without checking, so callers must first make sure World() holds a value.
int TDlgSideView::RowOf(long double worldY) const { return ScreenLayout(*fWorld, width(), height()).row(worldY); }

void TDlgSideView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), SideWindowColour());
  // The background is filled before this return, so a view that cannot be drawn shows the window
  // colour rather than stale pixels.
  if (fNoDraw || !fWorld) return;
  PaintSide(painter, fProject, fDrawing, ScreenLayout(*fWorld, width(), height()), OmitHatchCheckBox->isChecked());
}

void TDlgSideView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

void TDlgSideView::mouseMoveEvent(QMouseEvent* e) {
  QWidget::mouseMoveEvent(e);
  if (fNoDraw || !fWorld) return;
  const int row = e->position().toPoint().y();
  // Only the pointer's row matters; the title shows the project depth at that height.
  setWindowTitle(PointerDepthCaption(fProject, WorldYAtRow(*fWorld, row, height())));
}

bool TDlgSideView::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::ParentChange: FollowSubWindow(); break;
    case QEvent::WindowActivate: FormActivate(); break;  // a top-level window
    default: break;
  }
  return QWidget::event(e);
}

// Inside the main window the sub-window is what gets activated: every
// activation rebuilds the view, so edits made elsewhere show.
void TDlgSideView::FollowSubWindow() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // The guard keeps repeated ParentChange events from connecting the same sub-window more than
  // once.
  if (sub == nullptr || sub == fFollowed) return;
  fFollowed = sub;
  connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
    // Only a change into the active state rebuilds, not every state change, such as maximising an
    // active window.
    if ((newState & Qt::WindowActive) && !(oldState & Qt::WindowActive)) FormActivate();
  });
}

QString TDlgSideView::DefaultPdfFileName() {
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Print to PDF"), QString(),
                                              QStringLiteral("PDF files (*.pdf)"));
  // An extension is added only when missing, compared case-insensitively: "pile" becomes
  // "pile.pdf", while "pile.PDF" is kept.
  if (!file.isEmpty() && !file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
  return file;
}

void TDlgSideView::Button1Click() {
  if (fNoDraw) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    const QString file = AskPdfFileName ? AskPdfFileName() : DefaultPdfFileName();
    if (file.isEmpty()) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  } else {
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  // The page is built from fProject, not from the screen's fDrawing; an empty string means it
  // printed.
  const QString error = PrintSidePage(printer, fProject, OmitHatchCheckBox->isChecked());
  if (error.isEmpty()) return;
  if (ShowError)
    ShowError(error);
  else
    QMessageBox::warning(this, windowTitle(), error);
}

void TDlgSideView::OK_ButtonClick() {
  // Inside the main window the enclosing sub-window is closed, so no empty frame is left behind.
  if (fFollowed != nullptr)
    fFollowed->close();
  else
    close();
}

}  // namespace pylox
