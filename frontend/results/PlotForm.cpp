/*
 * Shows one graph in a window: a canvas painted by the shared plot painter, a legend widget
 * floating on the canvas, and a Plot menu whose commands rewrite fields of the TGraphPlot held by
 * reference. Display commands store the new setting, set AnyChange through Changed(), then either
 * lay the plot out again or only repaint. Any change that moves margins has to go through LayOut
 * so that fLayout.area, which both painting and pixel-to-data conversion use, matches the canvas.
 * The canvas turns mouse gestures into zoom requests, and the form keeps the current bounds inside
 * the full bounds from DataRange. Printing, PDF export and pictures reuse the same layout and
 * paint routines on a printer or an image.
 */
#include "frontend/results/PlotForm.h"

#include <QActionGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRubberBand>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "frontend/components/Misc.h"
#include "frontend/results/PlotDialogs.h"
#include "frontend/results/PlotPainter.h"

namespace pylox {

namespace {
// Page margins of printing: one inch on every side.
constexpr double kPageMarginInches = 1.0;
// The legend before it knows its rows.
constexpr int kLegendMinimumWidth = 21;
}  // namespace

// ---------------------------------------------------------------------------
// The canvas: the picture and the mouse.

class TPlotCanvas : public QWidget {
 public:
  // Mouse tracking delivers move events with no button held, so the caption coordinates follow the
  // pointer. The opaque-paint flag tells Qt the paint event covers the whole widget, so no
  // background is erased first. The rubber band is a child of the canvas, so its geometry is in
  // the same coordinates as the mouse positions.
  explicit TPlotCanvas(TPlotForm& form) : QWidget(&form), fForm(form) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    fBand = new QRubberBand(QRubberBand::Rectangle, this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    fForm.PaintCanvas(p);
  }
  // Keeps the legend where the user dragged it; LayOut only pulls it back inside the canvas.
  void resizeEvent(QResizeEvent*) override { fForm.LayOut(false); }
  // Presses outside the plot area are ignored, so a zoom never starts in the margins. Left starts
  // a zero-size band at the press point; right zooms out around that point.
  void mousePressEvent(QMouseEvent* e) override {
    const QRect& area = fForm.Layout().area;
    if (!area.contains(e->position().toPoint())) return;
    if (e->button() == Qt::LeftButton) {
      fZooming = true;
      fZoomOrigin = e->position().toPoint();
      fBand->setGeometry(QRect(fZoomOrigin, QSize()));
      fBand->show();
    } else if (e->button() == Qt::RightButton) {
      fForm.ZoomOutAt(e->position());
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Coordinates are shown on every move, whether or not a band is being dragged; normalized()
    // gives the band a positive size when dragged up or left.
    fForm.ShowCoordinates(e->position());
    if (fZooming) fBand->setGeometry(QRect(fZoomOrigin, e->position().toPoint()).normalized());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The end point is clamped to the plot area, so a band dragged past the frame zooms to the
    // area's edge. A release on the same row or column as the press has zero width or height and
    // is taken as a plain click. Both corners are converted with the bounds shown now; ZoomAxis
    // orders each pair, so the drag direction does not matter.
    if (!fZooming || e->button() != Qt::LeftButton) return;
    fZooming = false;
    fBand->hide();
    const QRect area = fForm.Layout().area;
    const QPoint end(std::clamp(e->position().toPoint().x(), area.left(), area.right()),
                     std::clamp(e->position().toPoint().y(), area.top(), area.bottom()));
    if (end.x() == fZoomOrigin.x() || end.y() == fZoomOrigin.y()) return;
    const TLogicBounds& b = fForm.LogicBounds();
    TLogicBounds wanted;
    PixelToData(b, area, fForm.Data().XOnTop, fZoomOrigin, wanted.left, wanted.top);
    PixelToData(b, area, fForm.Data().XOnTop, end, wanted.right, wanted.bottom);
    fForm.ZoomTo(wanted);
  }

 private:
  TPlotForm& fForm;
  QRubberBand* fBand = nullptr;
  // True from a left press inside the area until the left release.
  bool fZooming = false;
  QPoint fZoomOrigin;
};

// ---------------------------------------------------------------------------

TPlotForm::TPlotForm(TGraphPlot& graph, QWidget* parent) : QWidget(parent), fData(graph) {
  // Closing deletes the form, and the destructor then detaches it from the graph. The legend is
  // parented to the canvas, so it floats over the picture and its position is in canvas
  // coordinates. Both bounds start at the full data range, and zooming keeps the current ones
  // inside it. A printer object exists only when the system lists a printer; without it Print and
  // Page Setup are disabled, while PDF export makes its own printer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(graph.Caption);
  graph.AttachForm(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  fMenuBar = new QMenuBar(this);
  layout->setMenuBar(fMenuBar);
  fCanvas = new TPlotCanvas(*this);
  layout->addWidget(fCanvas);
  fLegend = new TPlotLegend(*this, fCanvas);
  fLogicBounds = fMaxLogicBounds = DataRange(graph);
  if (QPrinterInfo::availablePrinters().isEmpty() == false) {
    fPrinter = new QPrinter(QPrinter::HighResolution);
    fPrinter->setPageMargins(QMarginsF(kPageMarginInches, kPageMarginInches, kPageMarginInches, kPageMarginInches),
                             QPageLayout::Inch);
  }
  // BuildMenu must come before RebuildCurves, which appends the curve items after the fixed ones.
  // LegendFont 11 equals what SetFontSize gives at the default size 10 (11 * 10 / 10).
  // LayOut(true) puts the legend in the plot area's bottom-right corner.
  BuildMenu();
  RebuildCurves();
  graph.LegendFont = 11;
  resize(800, 600);
  LayOut(true);
}

TPlotForm::~TPlotForm() {
  // Detaches only while the graph still points at this form, so a graph attached to another form
  // since then keeps that one.
  if (fData.Form() == this) fData.AttachForm(nullptr);
  delete fPrinter;
}

QWidget* TPlotForm::Canvas() const { return fCanvas; }

void TPlotForm::BuildMenu() {
  fPlotMenu = fMenuBar->addMenu(QStringLiteral("&Plot"));
  // Ctrl+Z pops the Plot menu up just below the menu bar's bottom-left corner, mapped to screen
  // coordinates.
  auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Z")), this);
  connect(shortcut, &QShortcut::activated, this,
          [this] { fPlotMenu->popup(mapToGlobal(fMenuBar->geometry().bottomLeft())); });
  QMenu* m = fPlotMenu;
  fLegendItem = m->addAction(QStringLiteral("Show &Legend"), this, [this](bool on) { SetShowLegend(on); });
  fLegendItem->setCheckable(true);
  fLegendItem->setChecked(fData.ShowLegend);
  fLayersItem = m->addAction(QStringLiteral("Show &Soil Layer"), this, [this](bool on) { SetShowLayers(on); });
  fLayersItem->setCheckable(true);
  fLayersItem->setChecked(fData.ShowLayers);
  // The layer item shows only when the graph has layer lines to draw.
  fLayersItem->setVisible(fData.LayerLineCount() > 0);
  QAction* wall = m->addAction(QStringLiteral("Show &Wall Geometry"));
  wall->setVisible(false);  // the graphs have no wall curves

  // A radio submenu of values.
  auto choices = [this](QMenu* menu, std::initializer_list<std::pair<const char*, int>> items, int current,
                        void (TPlotForm::*set)(int)) {
    // Each item stores its value as data, so CheckValue can find it later. The group is exclusive,
    // so one item is checked at a time. The init-capture copies the value into the lambda, because
    // the binding refers into the initializer list, which is gone when the item fires. For example
    // "Every &5 Increments" calls SetMarkers(5).
    auto* group = new QActionGroup(menu);
    for (const auto& [text, value] : items) {
      QAction* a = menu->addAction(QString::fromLatin1(text));
      a->setCheckable(true);
      a->setChecked(value == current);
      a->setData(value);
      group->addAction(a);
      connect(a, &QAction::triggered, this, [this, set, value = value] { (this->*set)(value); });
    }
    return group;
  };
  QMenu* markers = m->addMenu(QStringLiteral("Show &Markers"));
  fMarkerGroup = choices(markers,
                         {{"&Never", 0}, {"Every &Increment", 1}, {"Every &2 Increments", 2}, {"Every &3 Incrments", 3},
                          {"Every &5 Increments", 5}, {"Every &10 Incements", 10}},
                         fData.Markers, &TPlotForm::SetMarkers);
  fFontMenu = m->addMenu(QStringLiteral("&Font Size"));
  fFontGroup = choices(fFontMenu,
                       {{"&Default", 10}, {"1.5 * Default", 15}, {"2 * Default", 20}, {"2.5 * Default", 25},
                        {"3 * Default", 30}, {"4 * Default", 40}},
                       fData.SizeFont, &TPlotForm::SetFontSize);
  fWidthMenu = m->addMenu(QStringLiteral("&Line Width"));
  fWidthGroup = choices(fWidthMenu,
                        {{"&Default", 1}, {"2 * Default", 2}, {"4 * Default", 4}, {"6 * Default", 6}, {"10 * Default", 10}},
                        fData.WidthLine, &TPlotForm::SetLineWidth);
  // Font and width choices are hidden unless the graph enables them.
  fFontMenu->menuAction()->setVisible(fData.ShowFontWidth);
  fWidthMenu->menuAction()->setVisible(fData.ShowFontWidth);
  m->addAction(QStringLiteral("&Graph Title"), this, &TPlotForm::TitleClick);
  m->addAction(QStringLiteral("&Edit Legend"), this, &TPlotForm::LegendNamesClick);
  m->addAction(QStringLiteral("&Active Curves"), this, &TPlotForm::ActiveCurvesClick);
  m->addSeparator();
  // Only the printer items depend on fPrinter; PDF and picture export work without a printer. The
  // last separator divides the fixed items from the curve items appended by RebuildCurves.
  m->addAction(QStringLiteral("&Print..."), this, &TPlotForm::PrintClick)->setEnabled(fPrinter != nullptr);
  m->addAction(QStringLiteral("P&age Setup"), this, &TPlotForm::PageSetupClick)->setEnabled(fPrinter != nullptr);
  m->addAction(QStringLiteral("Print to P&DF File..."), this, &TPlotForm::PrintPdfClick);
  m->addAction(QStringLiteral("&Save To Disk..."), this, &TPlotForm::SaveClick);
  m->addSeparator();
}

void TPlotForm::RebuildCurves() {
  // deleteLater leaves the actual deletion of old items to the event loop.
  for (QAction* a : fCurveItems) {
    fPlotMenu->removeAction(a);
    a->deleteLater();
  }
  fCurveItems.clear();
  // Only active curves get an item, so an item's position equals the number of active curves
  // before its curve, which ToggleCurve relies on. The lambda captures the curve index, not the
  // item's position.
  for (int i = 0; i < fData.LineCount(); ++i) {
    const TLine& line = fData.Lines(i);
    if (!line.Active) continue;
    QAction* a = fPlotMenu->addAction(line.LineName().trimmed(), this, [this, i] { ToggleCurve(i); });
    a->setCheckable(true);
    a->setChecked(line.Visible);
    fCurveItems.push_back(a);
  }
  fLegend->Rebuild();
  // The legend stays hidden while there is nothing to draw, even with ShowLegend on.
  fLegend->setVisible(fData.HasSomethingToDraw() && fData.ShowLegend);
  fCanvas->update();
}

// Every display command calls this; ToggleCurve does not.
void TPlotForm::Changed() { fData.AnyChange = true; }

void TPlotForm::SetShowLegend(bool on) {
  fData.ShowLegend = on;
  // The menu check is set here too, so calls not coming from the menu keep it in step. The legend
  // is an overlay, so no new layout is needed.
  fLegendItem->setChecked(on);
  fLegend->setVisible(on && fData.HasSomethingToDraw());
  Changed();
}

void TPlotForm::SetShowLayers(bool on) {
  fData.ShowLayers = on;
  fLayersItem->setChecked(on);
  Changed();
  // The layer strip takes an inch from the right of the plot area, so the layout is redone and the
  // legend goes back to the area's corner.
  LayOut(true);
}

namespace {
void CheckValue(QActionGroup* group, int value) {
  // When no item holds the value, every item ends up unchecked.
  for (QAction* a : group->actions()) a->setChecked(a->data().toInt() == value);
}
}  // namespace

void TPlotForm::SetMarkers(int every) {
  fData.Markers = every;
  CheckValue(fMarkerGroup, every);
  Changed();
  fCanvas->update();
}

void TPlotForm::SetFontSize(int tenths) {
  fData.SizeFont = tenths;
  CheckValue(fFontGroup, tenths);
  // Integer arithmetic: tenths 15 gives 165 / 10 = 16, and 25 gives 27. The legend is rebuilt
  // because its row height and width follow the font, and the layout is redone because the margins
  // follow the text height.
  fData.LegendFont = 11 * tenths / 10;
  Changed();
  fLegend->Rebuild();
  LayOut(true);
}

void TPlotForm::SetLineWidth(int factor) {
  fData.WidthLine = factor;
  CheckValue(fWidthGroup, factor);
  Changed();
  fCanvas->update();
}

void TPlotForm::SetTitle(const QString& title, bool onTop) {
  fData.UserCaption = title;
  fData.UserCaptionOnTop = onTop;
  Changed();
  // A title moves the top or bottom margin, so the area changes; the legend keeps its place.
  LayOut(false);
}

void TPlotForm::SetCurveNames(const QStringList& names) {
  // Only the first min(curve count, name count) names are applied; extra names are dropped, and
  // curves without a name keep theirs. The rebuild updates menu texts and legend widths.
  for (int i = 0; i < fData.LineCount() && i < names.size(); ++i) fData.Lines(i).SetName(names[i]);
  Changed();
  RebuildCurves();
}

void TPlotForm::SetActiveCurves(const std::vector<bool>& active) {
  // Like SetCurveNames, only as many entries as both sides have are used. Rebuilding is needed
  // because active curves decide which menu items and legend rows exist.
  for (int i = 0; i < fData.LineCount() && i < static_cast<int>(active.size()); ++i)
    fData.Lines(i).Active = active[static_cast<size_t>(i)];
  Changed();
  RebuildCurves();
}

void TPlotForm::ToggleCurve(int curve) {
  // An index out of range does nothing. The item's position counts the active curves before this
  // one: with curves 0 and 2 active and 1 inactive, curve 2 is item 1. An inactive curve has no
  // item, but its visibility still flips.
  if (curve < 0 || curve >= fData.LineCount()) return;
  TLine& line = fData.Lines(curve);
  line.Visible = !line.Visible;
  int row = 0;
  for (int i = 0; i < curve; ++i) row += fData.Lines(i).Active ? 1 : 0;
  if (line.Active && row < static_cast<int>(fCurveItems.size())) fCurveItems[static_cast<size_t>(row)]->setChecked(line.Visible);
  fLegend->update();
  fCanvas->update();
}

void TPlotForm::ZoomTo(const TLogicBounds& wanted) {
  // ZoomIn clips the wanted range to the full one and gives it at least a twentieth of the full
  // span on each axis.
  fLogicBounds = ZoomIn(wanted, fMaxLogicBounds);
  fCanvas->update();
}

void TPlotForm::ZoomOutAt(QPointF pixel) {
  long double x = 0, y = 0;
  // The pixel is converted with the bounds shown now; the canvas only calls this for presses
  // inside the area.
  PixelToData(fLogicBounds, fLayout.area, fData.XOnTop, pixel, x, y);
  fLogicBounds = ZoomOut(x, y, fLogicBounds, fMaxLogicBounds);
  fCanvas->update();
}

void TPlotForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut(false);
}

void TPlotForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Runs once, on the first show. Inside an MDI subwindow the frame is maximized, and the layout
  // then places the legend for the final size.
  if (fShown) return;
  fShown = true;
  // The window opens maximized inside the main window's area.
  if (QWidget* frame = parentWidget(); frame != nullptr && frame->inherits("QMdiSubWindow")) frame->showMaximized();
  LayOut(true);
}

void TPlotForm::LayOut(bool moveLegend) {
  // moveLegend puts the legend's bottom-right corner on the plot area's. The clamp bounds use
  // max(0, ...) so the range stays valid when the legend is bigger than the canvas: a 350-wide
  // legend on a 300-wide canvas is pinned at x = 0.
  fLayout = LayoutPlot(fData, fCanvas->rect(), fCanvas->logicalDpiX(), fCanvas->logicalDpiY());
  if (moveLegend) fLegend->move(fLayout.area.right() - fLegend->width(), fLayout.area.bottom() - fLegend->height());
  // The legend stays inside the window.
  const QRect inside = fCanvas->rect();
  fLegend->move(std::clamp(fLegend->x(), 0, std::max(0, inside.width() - fLegend->width())),
                std::clamp(fLegend->y(), 0, std::max(0, inside.height() - fLegend->height())));
  fCanvas->update();
}

void TPlotForm::PaintCanvas(QPainter& p) { PaintPlot(p, fData, fLogicBounds, fLayout); }

void TPlotForm::ShowCoordinates(QPointF pixel) {
  const QRect& a = fLayout.area;
  // The pointer is clamped to the plot area, so outside it the caption shows the nearest edge
  // values. The caption is rewritten on every move.
  const QPointF inside(std::clamp(pixel.x(), double(a.left()), double(a.right())),
                       std::clamp(pixel.y(), double(a.top()), double(a.bottom())));
  long double x = 0, y = 0;
  PixelToData(fLogicBounds, a, fData.XOnTop, inside, x, y);
  setWindowTitle(fData.Caption + " X: " + FormatGeneral(x, 5) + " Y: " + FormatGeneral(y, 5));
}

QPointF TPlotForm::LegendFraction() const {
  // The legend's top-left corner as a fraction of the canvas size, so a printed page or picture
  // puts it at the same relative place: x = 400 on an 800-wide canvas gives 0.5. An empty canvas
  // gives {-1, -1}.
  const QSize size = fCanvas->size();
  if (size.width() <= 0 || size.height() <= 0) return {-1, -1};
  return {double(fLegend->x()) / size.width(), double(fLegend->y()) / size.height()};
}

// ---------------------------------------------------------------------------
// Printing, PDF and pictures

void TPlotForm::PrintOn(QPrinter& printer) {
  printer.setDocName(fData.Caption);
  QPainter p;
  // If painting on the printer cannot begin, a warning is shown and nothing is printed.
  if (!p.begin(&printer)) {
    QMessageBox::warning(this, fData.Caption, QStringLiteral("The page could not be printed."));
    return;
  }
  // The page is the paint rectangle inside the margins, in device pixels, with its origin at 0, 0
  // because the painter's origin on a printer is that rectangle's top-left. The printer resolution
  // serves for both axes, and printing = true measures the title gap in inches. The zoom bounds
  // shown on screen are the ones printed.
  const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  const TPlotLayout layout = LayoutPlot(fData, page, printer.resolution(), printer.resolution(), true);
  TPictureOptions options;
  options.legendBox = true;
  options.legendFraction = LegendFraction();
  options.largePatterns = true;
  PaintPlot(p, fData, fLogicBounds, layout, options);
  p.end();
}

QImage TPlotForm::Picture(double widthInches, double heightInches, int ppi) const {
  // Pixel size is inches times ppi, rounded: 6 by 4 inches at 72 gives 432 by 288. A size too
  // large to allocate gives a null image, which is returned as is. The layout uses the canvas DPI,
  // not ppi, so text and margins have the same pixel sizes as on screen.
  const QSize size(static_cast<int>(std::lround(ppi * widthInches)), static_cast<int>(std::lround(ppi * heightInches)));
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return image;
  QPainter p(&image);
  const TPlotLayout layout = LayoutPlot(fData, image.rect(), fCanvas->logicalDpiX(), fCanvas->logicalDpiY());
  TPictureOptions options;
  options.legendBox = true;
  options.legendFraction = LegendFraction();
  PaintPlot(p, fData, fLogicBounds, layout, options);
  return image;
}

void TPlotForm::PrintClick() {
  if (fPrinter == nullptr) return;
  QPrintDialog dialog(fPrinter, this);
  // The dialog edits fPrinter itself; printing happens only when it is accepted.
  if (dialog.exec() == QDialog::Accepted) PrintOn(*fPrinter);
}

void TPlotForm::PageSetupClick() {
  if (fPrinter == nullptr) return;
  // Settings chosen here stay in fPrinter for later prints.
  QPageSetupDialog(fPrinter, this).exec();
}

void TPlotForm::PrintPdfClick() {
  // A cancelled dialog returns an empty name. ".pdf" is added only when the typed name has no
  // suffix.
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Print to PDF File"), fData.Caption.trimmed() + ".pdf",
                                              QStringLiteral("PDF (*.pdf)"));
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  // A new printer each time, landscape with the same one-inch margins; the page setup kept in
  // fPrinter does not apply here.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setPageMargins(QMarginsF(kPageMarginInches, kPageMarginInches, kPageMarginInches, kPageMarginInches),
                         QPageLayout::Inch);
  PrintOn(printer);
}

void TPlotForm::SaveClick() {
  QString filter;
  // A typed suffix wins, and QImage::save picks the format from it. Without one, the selected
  // filter decides between .png and .bmp.
  QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save To Disk"), QString(),
                                              QStringLiteral("Bitmap (*.bmp);;PNG image (*.png)"), &filter);
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += filter.startsWith(QLatin1String("PNG")) ? ".png" : ".bmp";
  // Cancelling the attribute dialog after picking a file saves nothing.
  const auto attributes = AskPictureAttributes(this);
  if (!attributes) return;
  const QImage image = Picture(attributes->widthInches, attributes->heightInches, attributes->pixelsPerInch);
  if (image.isNull()) {
    QMessageBox::information(this, fData.Caption, QStringLiteral("There is not enough memory to complete this task."));
    return;
  }
  if (!image.save(file)) QMessageBox::warning(this, fData.Caption, QStringLiteral("Cannot write ") + file);
}

void TPlotForm::TitleClick() {
  // The dialog returns nothing on cancel, and then nothing changes.
  if (const auto choice = AskGraphTitle(this, fData.UserCaption, fData.UserCaptionOnTop))
    SetTitle(choice->title, choice->onTop);
}

void TPlotForm::LegendNamesClick() {
  // The dialog returns nothing on cancel, and then nothing changes.
  if (const auto names = AskCurveNames(this, fData)) SetCurveNames(*names);
}

void TPlotForm::ActiveCurvesClick() {
  // The dialog returns nothing on cancel, and then nothing changes.
  if (const auto active = AskActiveCurves(this, fData)) SetActiveCurves(*active);
}

// ---------------------------------------------------------------------------
// The legend

TPlotLegend::TPlotLegend(TPlotForm& form, QWidget* parent) : QWidget(parent), fForm(form) {
  // The white background is filled automatically, and the size-all cursor marks the legend as
  // draggable. The initial size holds until Rebuild measures the rows.
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  setCursor(Qt::SizeAllCursor);
  resize(kLegendMinimumWidth, 3);
}

// Row height comes from the metrics of the legend font at the widget's vertical DPI.
int TPlotLegend::RowHeight() const { return QFontMetrics(GraphFont(TextHeight(fForm.Data().LegendFont, logicalDpiY()), false)).height(); }

QString TPlotLegend::RowText(int row) const {
  // The row is mapped to its curve through fRows; at() throws std::out_of_range for a row outside
  // it.
  const TLine& line = fForm.Data().Lines(fRows.at(static_cast<size_t>(row)));
  return line.LineName().trimmed() + (line.Visible ? QStringLiteral(" *") : QString());
}

void TPlotLegend::Rebuild() {
  // Rows name curves by index: rebuilt whenever the curves change.
  fRows.clear();
  const TGraphPlot& g = fForm.Data();
  // Only active curves get a row, in curve order.
  for (int i = 0; i < g.LineCount(); ++i)
    if (g.Lines(i).Active) fRows.push_back(i);
  const QFontMetrics fm(GraphFont(TextHeight(g.LegendFont, logicalDpiY()), false));
  int widest = 0;
  // Every name is measured with " *" appended, so toggling visibility never changes the width.
  for (int row = 0; row < static_cast<int>(fRows.size()); ++row)
    widest = std::max(widest, fm.horizontalAdvance(g.Lines(fRows[static_cast<size_t>(row)]).LineName().trimmed() + " *"));
  // Width is the widest name plus a quarter inch, at least the minimum; height is 3 pixels plus
  // one row height per row, e.g. 3 rows of 17 px give 54.
  resize(std::max(kLegendMinimumWidth, widest + logicalDpiX() / 4), static_cast<int>(fRows.size()) * RowHeight() + 3);
  update();
}

int TPlotLegend::RowAt(int y) const {
  // max(1, ...) keeps the division valid if the row height comes out as zero.
  const int row = y / std::max(1, RowHeight());
  return row >= 0 && row < static_cast<int>(fRows.size()) ? row : -1;
}

void TPlotLegend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setFont(GraphFont(TextHeight(fForm.Data().LegendFont, logicalDpiY()), false));
  // Rows start one pixel down and two pixels in. Each row's colour is CurveColour of its row
  // position, not of its curve index.
  const int h = RowHeight();
  for (int row = 0; row < static_cast<int>(fRows.size()); ++row) {
    // Stops at a row whose curve index is no longer below LineCount.
    if (fRows[static_cast<size_t>(row)] >= fForm.Data().LineCount()) break;  // curves read again since
    p.setPen(CurveColour(row));
    p.drawText(QRect(2, row * h + 1, width() - 4, h), Qt::AlignVCenter | Qt::AlignLeft, RowText(row));
  }
  p.setPen(Qt::gray);
  // The grey frame is drawn last, on top of the rows.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPlotLegend::mousePressEvent(QMouseEvent* e) {
  // Only the left button starts a drag; the grab point is kept in legend coordinates.
  if (e->button() != Qt::LeftButton) return;
  fDragLegend = true;
  fDragPoint = e->position().toPoint();
}

void TPlotLegend::mouseMoveEvent(QMouseEvent* e) {
  if (!fDragLegend) return;
  const QRect inside = parentWidget()->rect();
  // The new position keeps the grabbed point under the pointer and is clamped inside the canvas,
  // as in LayOut.
  const QPoint to = pos() + e->position().toPoint() - fDragPoint;
  move(std::clamp(to.x(), 0, std::max(0, inside.width() - width())),
       std::clamp(to.y(), 0, std::max(0, inside.height() - height())));
}

void TPlotLegend::mouseReleaseEvent(QMouseEvent*) { fDragLegend = false; }

void TPlotLegend::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double-click toggles the row's curve; its presses also start a drag, which the release ends.
  const int row = RowAt(e->position().toPoint().y());
  if (row >= 0) fForm.ToggleCurve(fRows[static_cast<size_t>(row)]);
}

}  // namespace pylox
