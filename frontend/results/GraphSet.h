// The 26 result graphs of the main window, numbered 1..26 in a fixed order
// (the order of the graph settings file and of the workbook export), with
// their initial captions, and the graph settings file (".px9g") that keeps
// the user's display choices per project.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <memory>

#include "frontend/results/GraphPlot.h"

namespace pylox {

constexpr int kResultGraphs = 26;

// Graph numbers used by name.
enum TGraphNumber : int {
  gnSkin = 1,
  gnTip = 2,
  gnTotal = 3,
  gnCombine = 4,
  gnFSSkin = 5,
  gnFSTip = 6,
  gnFSTotal = 7,
  gnCombineD = 8,
  gnAxial = 9,
  gnUpper = 10,
  gnLower = 11,
  gnCombinedSettle = 12,
  gnTz = 13,
  gnQw = 14,
  gnTzAdd = 15,
  gnLoad = 16,
  gnChart1 = 17,  // design charts 1..10: graphs 17..26
};

// A short name of each graph for file names ("skin", "design-chart-3").
QString GraphShortName(int n);

// Owned by the main window (as a child object) for the life of the program.
class TGraphSet : public QObject {
  Q_OBJECT

 public:
  explicit TGraphSet(QObject* parent = nullptr);
  ~TGraphSet() override;

  TGraphPlot& Graph(int n) { return *fGraphs.at(static_cast<size_t>(n - 1)); }  // 1..26
  const TGraphPlot& Graph(int n) const { return *fGraphs.at(static_cast<size_t>(n - 1)); }

  // Before every read of plot data: no curves, no layers, markers 1, font
  // size 10, line width 1, soil layers hidden.
  void Reset();
  // Another project: no curves, and every graph's captions and display
  // settings (the user's titles and curve names included) as at start-up, so
  // that nothing chosen for one project shows on the graphs of the next.
  void ResetForProject();
  bool AnyChange() const;
  void ClearChanges();

  // Which graphs hold results after a read (the same rules that enable the
  // Graphics menu): set by the plot data reader.
  bool ID2Bounds = false;       // upper and lower bounds were read
  bool showtzcurves = false;    // t-z and Q-w curves
  bool showloadcurves = false;  // load distribution
  int DesignCharts = 0;         // design charts read
  bool HasResults(int n) const;

 private:
  std::array<std::unique_ptr<TGraphPlot>, kResultGraphs> fGraphs;
};

// The settings file of a project: the project path with ".px9g".
QString GraphSettingsFile(const QString& projectFile);

// Writes the settings of all 26 graphs (atomically); raises EInOutError when
// the file cannot be written.
void SaveGraphSettings(const TGraphSet& graphs, const QString& file);
// Applies the settings of every graph whose curve and point counts match the
// file; a graph that does not fit is skipped. Raises EInOutError when the
// file cannot be read or a line does not hold what it should; graphs before
// that point keep what was applied, the graph at fault keeps its settings.
void ReadGraphSettings(TGraphSet& graphs, const QString& file);

}  // namespace pylox
