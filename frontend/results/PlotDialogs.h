// The dialogs of the plot window: graph title, curve names (legend),
// active curves, and the attributes of a picture saved to disk. Each shows
// modally and returns what the user chose, or nothing when cancelled.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace pylox {

class TGraphPlot;

struct TTitleChoice {
  QString title;
  bool onTop = true;
};
std::optional<TTitleChoice> AskGraphTitle(QWidget* parent, const QString& title, bool onTop);

// One name per curve of the graph, edited in the curves' colours.
std::optional<QStringList> AskCurveNames(QWidget* parent, const TGraphPlot& graph);

// Rows of the active-curve list: " yes : " or " no  : ", three spaces, name.
QString ActiveCurveRow(bool active, const QString& name);
std::optional<std::vector<bool>> AskActiveCurves(QWidget* parent, const TGraphPlot& graph);

struct TPictureAttributes {
  double heightInches = 4;  // at least 2
  double widthInches = 6;   // at least 2
  int pixelsPerInch = 72;   // at least 10
};
std::optional<TPictureAttributes> AskPictureAttributes(QWidget* parent);

}  // namespace pylox
