// Unit PltData (window side): TPlotForm, the window that shows one graph.
//
// The picture is the shared painting routine (PlotPainter.h) on the window's
// canvas; the legend is a list of the active curves that can be dragged and
// whose rows toggle their curve on a double-click. The mouse zooms: a
// rubber band with the left button, out around the point with the right
// one; its coordinates show in the caption. The "&Plot" menu holds the
// display settings, the title, legend and active-curve dialogs, printing
// (and printing to a PDF file, always offered) and saving as a picture.
// Every display change sets the graph's AnyChange, except a curve's
// visibility.
#pragma once

#include <QWidget>

#include <vector>

#include "frontend/results/GraphPlot.h"
#include "frontend/results/PlotGeometry.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QPrinter;
class QRubberBand;

namespace pylox {

class TPlotCanvas;
class TPlotLegend;

class TPlotForm : public QWidget {
  Q_OBJECT

 public:
  explicit TPlotForm(TGraphPlot& graph, QWidget* parent = nullptr);
  ~TPlotForm() override;

  TGraphPlot& Data() const { return fData; }
  const TLogicBounds& LogicBounds() const { return fLogicBounds; }
  const TLogicBounds& MaxLogicBounds() const { return fMaxLogicBounds; }
  const TPlotLayout& Layout() const { return fLayout; }
  QWidget* Canvas() const;
  TPlotLegend* Legend() const { return fLegend; }
  QMenu* PlotMenu() const { return fPlotMenu; }
  // The menu item of each active curve, in order.
  const std::vector<QAction*>& CurveItems() const { return fCurveItems; }

  // ---- Commands (the menu's, also for tests) ----
  void SetShowLegend(bool on);
  void SetShowLayers(bool on);
  void SetMarkers(int every);
  void SetFontSize(int tenths);
  void SetLineWidth(int factor);
  void SetTitle(const QString& title, bool onTop);
  void SetCurveNames(const QStringList& names);   // one per curve
  void SetActiveCurves(const std::vector<bool>& active);  // one per curve
  void ToggleCurve(int curve);  // visibility; not a display change
  void ZoomTo(const TLogicBounds& wanted);
  void ZoomOutAt(QPointF pixel);
  // Printing on any printer (a PDF printer too).
  void PrintOn(QPrinter& printer);
  // The picture as saved to disk: width and height in inches at `ppi`;
  // a null image when there is not enough memory.
  QImage Picture(double widthInches, double heightInches, int ppi) const;

  // Builds the menu rows and legend again after curves changed.
  void RebuildCurves();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class TPlotCanvas;
  void BuildMenu();
  void LayOut(bool moveLegend);
  void PaintCanvas(QPainter& p);
  void ShowCoordinates(QPointF pixel);
  QPointF LegendFraction() const;
  void Changed();
  void PrintClick();
  void PageSetupClick();
  void PrintPdfClick();
  void SaveClick();
  void TitleClick();
  void LegendNamesClick();
  void ActiveCurvesClick();

  TGraphPlot& fData;
  TLogicBounds fLogicBounds;
  TLogicBounds fMaxLogicBounds;
  TPlotLayout fLayout;
  QMenuBar* fMenuBar = nullptr;
  QMenu* fPlotMenu = nullptr;
  TPlotCanvas* fCanvas = nullptr;
  TPlotLegend* fLegend = nullptr;
  QAction* fLegendItem = nullptr;
  QAction* fLayersItem = nullptr;
  QMenu* fFontMenu = nullptr;
  QMenu* fWidthMenu = nullptr;
  QActionGroup* fMarkerGroup = nullptr;
  QActionGroup* fFontGroup = nullptr;
  QActionGroup* fWidthGroup = nullptr;
  std::vector<QAction*> fCurveItems;
  QPrinter* fPrinter = nullptr;
  bool fShown = false;
};

// The owner-drawn legend: one row per active curve in its colour, " *" after
// the name of a visible curve.
class TPlotLegend : public QWidget {
  Q_OBJECT

 public:
  TPlotLegend(TPlotForm& form, QWidget* parent);
  // Curve index of each row.
  const std::vector<int>& Rows() const { return fRows; }
  QString RowText(int row) const;
  void Rebuild();
  int RowAt(int y) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  int RowHeight() const;
  TPlotForm& fForm;
  std::vector<int> fRows;
  bool fDragLegend = false;
  QPoint fDragPoint;
};

}  // namespace pylox
