// The graph model: curve and point counts, names, unit labels, and the graph
// settings file written and read back.
#include <QFile>

#include <gtest/gtest.h>

#include "frontend/components/Misc.h"
#include "frontend/results/GraphSet.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

TEST(GraphPlot, CountsNamesAndUnits) {
  TGraphPlot g;
  g.SetCount(5);  // nothing without curves
  EXPECT_EQ(g.Count(), 0);
  g.SetLineCount(2);
  g.SetCount(3);
  g.SetLineCount(3);  // a new curve gets the points of curve 0
  EXPECT_EQ(g.Lines(2).Count(), 3);
  EXPECT_EQ(g.Lines(2).LineName(), "Curve #3");
  g.Lines(2).SetName("Dia=3 ft");
  EXPECT_EQ(g.Lines(2).LineName(), "Dia=3 ft");
  g.SetLineCount(-4);
  EXPECT_EQ(g.LineCount(), 0);
  EXPECT_FALSE(g.HasSomethingToDraw());
  g.SetUnits(7);
  EXPECT_EQ(g.Units(), 3);
  g.SetUnits(0);
  EXPECT_EQ(g.Units(), 1);
}

TEST(GraphPlot, UnitLabels) {
  struct Case {
    const char* code;
    int units;
    const char* label;
  };
  const Case cases[] = {
      {"F2", 2, "kN"},          {"L", 1, "in"},          {"F/L^2", 1, "lbs/in^2"}, {"F/L^2", 2, "kN/m^2"},
      {"F/L^2", 3, "F/L^2"},    {"F2", 1, "tons"},       {"L2", 1, "ft"},          {"L1", 2, "mm"},
      {"F1/L2^2", 1, "kips/ft^2"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnitLabel(c.code, c.units), c.label) << c.code << " " << c.units;
  TGraphPlot g;
  g.XCaption = "Axial Load ";
  g.XUnits = "F2";
  EXPECT_EQ(g.XAxisTitle(), "Axial Load  (tons)");
  g.YCaption = "Depth";
  EXPECT_EQ(g.YAxisTitle(), "Depth");
}

TEST(GraphSet, InitialPropertiesAndReset) {
  TGraphSet set;
  EXPECT_EQ(set.Graph(gnSkin).Caption, "Ultimate Skin Friction vs Depth");
  EXPECT_EQ(set.Graph(gnTz).YUnits, "F/L^2");
  EXPECT_FALSE(set.Graph(gnQw).XOnTop);
  EXPECT_TRUE(set.Graph(gnLoad).XOnTop);
  EXPECT_EQ(set.Graph(gnChart1 + 8).Caption, "Design Chart 9");
  EXPECT_EQ(set.Graph(26).Caption, "Design Chart  10");
  set.Graph(3).SetLineCount(2);
  set.Graph(3).Markers = 5;
  set.Graph(3).ShowLayers = true;
  set.Reset();
  EXPECT_EQ(set.Graph(3).LineCount(), 0);
  EXPECT_EQ(set.Graph(3).Markers, 1);
  EXPECT_FALSE(set.Graph(3).ShowLayers);
}

// Graphs 1 and 2 with 3 curves of 40 points, the rest empty.
void Fill(TGraphSet& set, int curves = 3) {
  set.Reset();
  for (int n : {1, 2}) {
    set.Graph(n).SetLineCount(curves);
    set.Graph(n).SetCount(40);
  }
}

QStringList Lines(const std::string& file) {
  QFile f(QString::fromStdString(file));
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll()).split("\r\n");
}

TEST(GraphSettings, WrittenAsLaidOutAndReadBack) {
  TempDir dir;
  const std::string file = dir.file("pier.px9g");
  TGraphSet set;
  Fill(set);
  TGraphPlot& g = set.Graph(2);
  g.Lines(1).SetName("Shaft B");
  g.Lines(2).Active = false;
  g.Lines(0).Visible = false;
  g.Markers = 5;
  g.SizeFont = 20;
  g.WidthLine = 4;
  g.ShowLegend = false;
  g.ShowLayers = true;
  g.UserCaption = "Pier 4";
  g.UserCaptionOnTop = false;
  SaveGraphSettings(set, QString::fromStdString(file));

  const QStringList lines = Lines(file);
  EXPECT_EQ(lines[0], ":Plot Caption");
  EXPECT_EQ(lines[2], "3 40   :LineCount, Count");
  const int second = lines.indexOf(set.Graph(2).Caption) - 1;
  EXPECT_EQ(lines.mid(second + 3, 9),
            QStringList({"0 : Do not Show Legend", "1 : Show Soil Layers", "0 : Do not Show Wall Geometry",
                         "5   :Markers Index", "20   :FontSize Index", "4   :LineWidth Index", ":Graph Title", "Pier 4",
                         "0 : User Caption on Bottom"}));
  EXPECT_EQ(lines.mid(second + 14, 2), QStringList({":Legend, Line 2", "Shaft B"}));
  EXPECT_EQ(lines[second + 18], "1 0 : Active, Visible, Line 1");
  EXPECT_EQ(lines[second + 20], "0 1 : Active, Visible, Line 3");
  EXPECT_EQ(lines[second + 21], ":Plot Caption");  // the next graph
  EXPECT_EQ(lines[second + 23], "0 0   :LineCount, Count");

  TGraphSet other;
  Fill(other);
  ReadGraphSettings(other, QString::fromStdString(file));
  const TGraphPlot& r = other.Graph(2);
  EXPECT_EQ(r.Lines(1).LineName(), "Shaft B");
  EXPECT_TRUE(r.Lines(2).Name().isEmpty() || r.Lines(2).Name() == "Curve #3");
  EXPECT_FALSE(r.Lines(2).Active);
  EXPECT_FALSE(r.Lines(0).Visible);
  EXPECT_EQ(r.Markers, 5);
  EXPECT_EQ(r.SizeFont, 20);
  EXPECT_EQ(r.WidthLine, 4);
  EXPECT_FALSE(r.ShowLegend);
  EXPECT_TRUE(r.ShowLayers);
  EXPECT_EQ(r.UserCaption, "Pier 4");
  EXPECT_FALSE(r.UserCaptionOnTop);
}

// A settings file in which graph 1 shows markers every 2 points and graph 2
// every 3 points in a font half as large again.
class SavedSettings : public ::testing::Test {
 protected:
  SavedSettings() {
    Fill(set);
    set.Graph(1).Markers = 2;
    set.Graph(2).Markers = 3;
    set.Graph(2).SizeFont = 15;
    SaveGraphSettings(set, file);
  }
  TempDir dir;
  const QString file = QString::fromStdString(dir.file("pier.px9g"));
  TGraphSet set;
};

TEST_F(SavedSettings, GraphsThatNoLongerFitAreSkipped) {
  // A new run with four diameters: graph 1 no longer fits, graph 2 still does.
  TGraphSet other;
  Fill(other, 4);
  other.Graph(2).SetLineCount(3);
  ReadGraphSettings(other, file);
  EXPECT_EQ(other.Graph(1).Markers, 1);
  EXPECT_EQ(other.Graph(2).Markers, 3);
}

TEST_F(SavedSettings, GarbageStopsTheReadAndLeavesTheGraphAsItWas) {
  QStringList lines = Lines(file.toStdString());
  const int second = lines.indexOf(set.Graph(2).Caption) - 1;
  lines[second + 7] = "99   :FontSize Index";  // not a font size
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lines.join("\r\n").toUtf8());
  f.close();
  TGraphSet other;
  Fill(other);
  EXPECT_THROW(ReadGraphSettings(other, file), EInOutError);
  EXPECT_EQ(other.Graph(1).Markers, 2);  // before the fault
  EXPECT_EQ(other.Graph(2).Markers, 1);  // the graph at fault
  EXPECT_EQ(other.Graph(2).SizeFont, 10);
  EXPECT_THROW(ReadGraphSettings(other, QString::fromStdString(dir.file("missing.px9g"))), EInOutError);
}

}  // namespace
}  // namespace pylox::test
