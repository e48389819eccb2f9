// Unit PltData (model side): the graph model.
//
// A TGraphPlot holds the curves of one result diagram (TLine, each a list of
// TFloatPoint), its captions, axis units codes and display settings, and the
// soil-layer bands drawn beside depth plots. It needs no window: the plot
// window, the picture writers, the 3D view and the workbook export all read
// the same object.
//
//   TGraphPlot g;
//   g.SetLineCount(3);                 // three curves, each with Count() points
//   g.SetCount(40);                    // every curve gets 40 points
//   g.GetData(1, 0) = {12.5, 3.0};     // curve 1, point 0: x, y
//   g.Lines(1).LineName();             // "Curve #2" until renamed
//   g.XAxisTitle();                    // "Ultimate Skin Friction  (tons)"
//
// Values are never converted: they are in the units the engine wrote; the
// unit system only chooses the labels.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace pylox {

struct TFloatPoint {
  long double x = 0;
  long double y = 0;
};

class TGraphPlot;

// One curve of a graph.
class TLine {
 public:
  TLine(const TGraphPlot& owner, long double value) : fOwner(&owner), fValue(value) {}

  int Count() const { return static_cast<int>(fData.size()); }
  // Points beyond the end are appended as (0, 0); surplus points are dropped.
  void SetCount(int n);
  TFloatPoint& Point(int j) { return fData.at(j); }
  const TFloatPoint& Point(int j) const { return fData.at(j); }
  const std::vector<TFloatPoint>& Points() const { return fData; }
  std::vector<TFloatPoint>& Points() { return fData; }

  // The name shown in legends and menus: the own name when set, else the
  // graph's curve-name stem followed by the curve number ("Curve #1").
  QString LineName() const;
  const QString& Name() const { return fValueS; }
  void SetName(const QString& name) { fValueS = name; }
  long double Value() const { return fValue; }

  bool Visible = true;  // drawn
  bool Active = true;   // listed in legend and menu, drawn when visible

 private:
  const TGraphPlot* fOwner;
  std::vector<TFloatPoint> fData;
  long double fValue;
  QString fValueS;
};

// Axis unit label of a units code ("F2", "L", "F/L^2") in a unit system
// (1 English, 2 SI, 3 the code itself).
QString UnitLabel(const QString& code, int units);

class TGraphPlot {
 public:
  TGraphPlot() = default;
  ~TGraphPlot();
  TGraphPlot(const TGraphPlot&) = delete;
  TGraphPlot& operator=(const TGraphPlot&) = delete;

  // ---- Captions and units ----
  QString Caption;
  QString XCaption, YCaption;
  QString XUnits, YUnits;  // units codes
  QString CurveName = QStringLiteral("Curve #");
  int Units() const { return fUnits; }
  void SetUnits(int units);  // clamped to 1..3
  // Axis titles as drawn: caption + " (" + unit label + ")", or the caption
  // alone without a units code.
  QString XAxisTitle() const;
  QString YAxisTitle() const;

  // ---- Display settings ----
  bool XOnTop = true;  // horizontal axis on top, vertical values growing downward
  bool ShowFontWidth = true;
  bool AnyChange = false;  // a display setting was changed by the user
  bool ShowLegend = true;
  bool ShowLayers = false;
  bool ShowWall = false;  // kept in the settings file; draws nothing
  int SizeFont = 10;      // tenths: 10, 15, 20, 25, 30, 40
  int LegendFont = 11;
  int WidthLine = 1;      // 1, 2, 4, 6, 10
  int Markers = 1;        // a marker on every n-th point; 0 none
  QString UserCaption;    // title chosen by the user, "" none
  bool UserCaptionOnTop = true;
  long double LayersTop = 0;  // vertical value of the top of the first layer
  bool Yreversed = false;     // vertical axis with its largest value on top
  // Every display setting back to its initial value (the captions are the
  // owner's to set).
  void ResetDisplay();

  // ---- Curves ----
  int LineCount() const { return static_cast<int>(fData.size()); }
  void SetLineCount(int n);
  int Count() const { return fData.empty() ? 0 : fData.front()->Count(); }
  void SetCount(int n);
  TLine& Lines(int i) { return *fData.at(i); }
  const TLine& Lines(int i) const { return *fData.at(i); }
  TFloatPoint& GetData(int i, int j) { return Lines(i).Point(j); }
  const TFloatPoint& GetData(int i, int j) const { return Lines(i).Point(j); }
  bool HasSomethingToDraw() const { return !fData.empty(); }

  // ---- Soil-layer bands: one curve per layer, one point (x pattern, y bottom) ----
  int LayerLineCount() const { return static_cast<int>(gData.size()); }
  void SetLayerLineCount(int n);
  int LayerCount() const { return gData.empty() ? 0 : gData.front()->Count(); }
  void SetLayerCount(int n);
  TLine& LayerLines(int i) { return *gData.at(i); }
  const TLine& LayerLines(int i) const { return *gData.at(i); }
  TFloatPoint& GetLayerData(int i, int j) { return LayerLines(i).Point(j); }
  const TFloatPoint& GetLayerData(int i, int j) const { return LayerLines(i).Point(j); }

  // ---- Window ----
  // Show asks the owner to show the graph's window (creating it on first
  // use); Hide closes the window when one exists.
  std::function<void()> ShowHandler;
  void Show();
  void Hide();
  bool FormExists() const { return !fForm.isNull(); }
  QWidget* Form() const { return fForm; }
  // The window tells its graph that it exists; it is forgotten when freed.
  void AttachForm(QWidget* form) { fForm = form; }

 private:
  static void Resize(std::vector<std::unique_ptr<TLine>>& lines, int n, int points, const TGraphPlot& owner);

  std::vector<std::unique_ptr<TLine>> fData;
  std::vector<std::unique_ptr<TLine>> gData;
  int fUnits = 1;
  QPointer<QWidget> fForm;
};

}  // namespace pylox
