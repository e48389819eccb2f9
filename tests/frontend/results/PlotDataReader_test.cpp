// The plot data reader on files written by the engine from the examples and
// on small hand-made files that show one rule each.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ResultsFixture.h"
#include "frontend/components/Misc.h"
#include "frontend/components/Table.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A hand-made plot file: NL curves of NP depth points, each curve with its
// own count of rows (the rest padded by the reader), the settlement rows,
// and optionally further sections as text.
struct TPlotSpec {
  int NL = 1;
  int NP = 4;
  int ID2 = 0;
  std::vector<int> counts;  // rows of each curve; empty: NP for all
  // Value of column c (0..6) of row j of curve i.
  std::function<double(int i, int j, int c)> value = [](int i, int j, int c) {
    return c == 0 ? j + 1.0 : 10.0 * (i + 1) + j + c / 10.0;
  };
  std::string tail;  // appended after the curve blocks
};

std::string PlotText(const TPlotSpec& s) {
  std::string out = std::to_string(s.NL) + " " + std::to_string(s.NP) + " " + std::to_string(s.ID2) + "\n";
  auto number = [](double v) { return QString::number(v, 'g', 12).toStdString(); };
  for (int i = 0; i < s.NL; ++i) {
    const int count = s.counts.empty() ? s.NP : s.counts[static_cast<size_t>(i)];
    for (int j = 0; j < count; ++j) {
      for (int c = 0; c < 7; ++c) out += " " + number(s.value(i, j, c));
      out += "\n";
    }
    const int curves = s.ID2 > 2 ? 3 : 1;
    for (int k = 1; k <= 15 * curves; ++k) out += " " + number(k * 10.0) + " " + number(k * 0.1) + " 0 0\n";
    if (i + 1 < s.NL) {
      const int next = s.counts.empty() ? s.NP : s.counts[static_cast<size_t>(i + 1)];
      out += std::to_string(s.NL) + " " + std::to_string(next) + " " + std::to_string(s.ID2) + "\n";
    }
  }
  return out + s.tail;
}

class HandMadeFile : public ::testing::Test {
 protected:
  HandMadeFile() : project(LoadExample("sand-clay-english-asd")) {}
  TPlotDataResult Read(const std::string& text) {
    return ReadPlotData(graphs, *project.data, Q(dir.write("hand.px9p", text)));
  }
  TProgramData& d() { return *project.data; }
  TempDir dir;
  TExampleProject project;
  TGraphSet graphs;
};

TEST_F(HandMadeFile, ShortCurvesArePaddedWithTheirLastPoint) {
  TPlotSpec s;
  s.NL = 3;
  s.NP = 40;
  s.counts = {40, 35, 40};
  const TPlotDataResult r = Read(PlotText(s));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  for (int n : {gnSkin, gnTip, gnTotal, gnFSSkin, gnFSTip, gnFSTotal}) {
    const TGraphPlot& g = graphs.Graph(n);
    ASSERT_EQ(g.LineCount(), 3);
    ASSERT_EQ(g.Count(), 40);
    for (int j = 35; j < 39; ++j) {  // the last point of the tip curve obeys its own rule
      EXPECT_EQ(g.GetData(1, j).x, g.GetData(1, 34).x) << n << " " << j;
      EXPECT_EQ(g.GetData(1, j).y, 35) << n;
    }
  }
  // The third curve is read in full again.
  EXPECT_EQ(graphs.Graph(gnSkin).GetData(2, 39).y, 40);
  EXPECT_DOUBLE_EQ(double(graphs.Graph(gnSkin).GetData(2, 39).x), 30 + 39 + 0.1);
}

TEST_F(HandMadeFile, ColumnsGoToTheirGraphsAndTheCombinedGraphsTakeTheFirstCurve) {
  TPlotSpec s;
  s.NL = 2;
  s.ID2 = 3;
  ASSERT_TRUE(Read(PlotText(s)).ok);
  // Row j of curve i holds 10(i+1) + j + c/10 in column c.
  const int graphOfColumn[7] = {0, gnSkin, gnTip, gnTotal, gnFSSkin, gnFSTip, gnFSTotal};
  for (int c = 1; c < 7; ++c) EXPECT_DOUBLE_EQ(double(graphs.Graph(graphOfColumn[c]).GetData(1, 2).x), 22 + c / 10.0) << c;
  EXPECT_EQ(graphs.Graph(gnSkin).GetData(1, 2).y, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(graphs.Graph(gnCombine).Lines(k).Points().size(), 4u);
    EXPECT_EQ(graphs.Graph(gnCombine).GetData(k, 3).x, graphs.Graph(gnSkin + k).GetData(0, 3).x);
    EXPECT_EQ(graphs.Graph(gnCombineD).GetData(k, 3).x, graphs.Graph(gnFSSkin + k).GetData(0, 3).x);
    EXPECT_EQ(graphs.Graph(gnCombinedSettle).GetData(k, 5).x, graphs.Graph(gnAxial + k).GetData(0, 5).x);
  }
  // Settlement curves: the origin, then 15 rows (load, settlement).
  const TGraphPlot& axial = graphs.Graph(gnAxial);
  EXPECT_EQ(axial.Count(), 16);
  EXPECT_EQ(axial.GetData(1, 0).x, 0);
  EXPECT_DOUBLE_EQ(double(axial.GetData(1, 15).x), 150);
  EXPECT_DOUBLE_EQ(double(axial.GetData(1, 15).y), 1.5);
  EXPECT_EQ(d().ID2, 3);
  EXPECT_TRUE(graphs.HasResults(gnUpper));
  EXPECT_FALSE(graphs.HasResults(gnTz));
}

TEST_F(HandMadeFile, TipCurvesNeverEndAtZero) {
  TPlotSpec s;
  s.NL = 2;
  s.value = [](int i, int j, int c) { return c == 0 ? j + 1.0 : c == 2 && j == 3 ? (i == 0 ? 0.0 : 5e-5) : 7.0; };
  ASSERT_TRUE(Read(PlotText(s)).ok);
  EXPECT_EQ(graphs.Graph(gnTip).GetData(0, 3).x, 1e-5L);
  EXPECT_EQ(graphs.Graph(gnTip).GetData(1, 3).x, 1e-5L);
  EXPECT_EQ(graphs.Graph(gnFSTip).GetData(0, 3).x, 7.0L);  // only the ultimate tip curve
}

TEST_F(HandMadeFile, ElevationPlotsCountDownFromTheTop) {
  d().UseElevation = 1;
  d().ValElevation = 100;
  TPlotSpec s;
  s.value = [](int, int j, int c) { return c == 0 ? 12.5 * (j + 1) : 1.0; };
  ASSERT_TRUE(Read(PlotText(s)).ok);
  for (int n = gnSkin; n <= gnCombineD; ++n) {
    EXPECT_EQ(graphs.Graph(n).YCaption, "Elevation");
    EXPECT_TRUE(graphs.Graph(n).Yreversed);
  }
  EXPECT_EQ(graphs.Graph(gnSkin).GetData(0, 0).y, 87.5L);
  EXPECT_EQ(graphs.Graph(gnSkin).LayersTop, 100);
  EXPECT_EQ(graphs.Graph(gnSkin).GetLayerData(0, 0).y, 100 - d().Tables().D->GetData(lcDepth, 0)->Float());
  // The load distribution is drawn against depth: its strip is in depths.
  EXPECT_EQ(graphs.Graph(gnLoad).LayersTop, 0);
}

TEST_F(HandMadeFile, OldProjectsDivideByTheFactorsOfSafety) {
  d().Yesnewversion = 0;
  d().FST = 2;
  d().FSB = 4;
  // Old files hold depth, side, tip, total and one more value per row.
  const std::string text = "1 2 0\n 1 10 20 30 0\n 2 12 24 36 0\n" +
                           [] { std::string r; for (int k = 0; k < 15; ++k) r += " 1 1 0 0\n"; return r; }();
  ASSERT_TRUE(Read(text).ok);
  EXPECT_EQ(graphs.Graph(gnFSSkin).GetData(0, 1).x, 6);
  EXPECT_EQ(graphs.Graph(gnFSTip).GetData(0, 1).x, 6);
  EXPECT_EQ(graphs.Graph(gnFSTotal).GetData(0, 1).x, 12);
  EXPECT_EQ(graphs.Graph(gnTotal).GetData(0, 1).x, 36);
  d().KCYCL = 2;  // uplift: the tip column is the self-weight, not divided
  ASSERT_TRUE(Read(text).ok);
  EXPECT_EQ(graphs.Graph(gnFSTip).GetData(0, 1).x, 24);
  EXPECT_EQ(graphs.Graph(gnFSTip).XCaption, "Self-Weight");
  EXPECT_EQ(graphs.Graph(gnCombine).Lines(1).LineName(), "  Self-Weight");
}

TEST_F(HandMadeFile, CurveNamesAndCaptionsFollowTheProject) {
  struct Case {
    int units, IPENT, IChart, NLRFD;
    long double DSTART, DIAMINCR;
    QStringList names;
    QString fsCaption;
  };
  const Case cases[] = {
      {kSIUnits, 0, 0, 1, 0.9L, 0, {"Dia=0.9 m", "Dia=1.052 m", "Dia=1.204 m"}, "LRFD Side Resistance "},
      {kEnglishUnits, 0, 0, 2, 3, 0, {"Dia=3 ft", "Dia=3.5 ft", "Dia=4 ft"}, "Side Resistance/F.S. "},
      {kEnglishUnits, 1, 0, 2, 3, 0, {"L =4 ft", "L =4 ft", "L =4 ft"}, "Side Resistance/F.S. "},
  };
  for (const Case& c : cases) {
    d().fUnits = c.units;
    d().IPENT = c.IPENT;
    d().IChart = c.IChart;
    d().NLRFD = c.NLRFD;
    d().DSTART = c.DSTART;
    TPlotSpec s;
    s.NL = 3;
    ASSERT_TRUE(Read(PlotText(s)).ok);
    for (int n : {gnSkin, gnTip, gnTotal, gnFSSkin, gnFSTip, gnFSTotal, gnAxial, gnUpper, gnLower})
      for (int i = 0; i < 3; ++i) EXPECT_EQ(graphs.Graph(n).Lines(i).LineName(), c.names[i]) << n;
    EXPECT_EQ(graphs.Graph(gnFSSkin).XCaption, c.fsCaption);
    EXPECT_EQ(graphs.Graph(gnSkin).Units(), c.units);
  }
}

// A design-chart section: 2 charts of 2 diameters and 2 lengths.
std::string ChartSection(bool si) {
  return si ? "2 2 2\n0.01\n0.9144\n 120 4000\n 60 2000\n1.0668\n 120 5000\n 60 2500\n"
              "0.02\n0.9144\n 120 6000\n 60 3000\n1.0668\n 120 7000\n 60 3500\n"
            : "2 2 2\n0.25\n36\n 120 4000\n 60 2000\n42\n 120 5000\n 60 2500\n"
              "0.5\n36\n 120 6000\n 60 3000\n42\n 120 7000\n 60 3500\n";
}

TEST_F(HandMadeFile, DesignChartsAreCaptionedAndScaled) {
  d().IChart = 1;
  d().DIAMINCR = 0.5L;
  TPlotSpec s;
  s.tail = ChartSection(false);
  ASSERT_TRUE(Read(PlotText(s)).ok);
  const TGraphPlot& chart = graphs.Graph(gnChart1);
  EXPECT_EQ(chart.Caption, "Design Chart (0.25-in movement)");
  EXPECT_EQ(chart.UserCaption, chart.Caption);
  EXPECT_EQ(chart.Lines(0).LineName(), "Dia=3 ft");
  EXPECT_EQ(chart.Lines(1).LineName(), "Dia=3.5 ft");
  EXPECT_EQ(chart.GetData(0, 0).x, 2);
  EXPECT_EQ(chart.GetData(0, 0).y, 10);
  EXPECT_EQ(graphs.Graph(gnChart1 + 1).Caption, "Design Chart (0.5-in movement)");
  EXPECT_GT(chart.LayerLineCount(), 0);
  EXPECT_EQ(graphs.DesignCharts, 2);
  EXPECT_FALSE(graphs.Graph(gnChart1 + 2).HasSomethingToDraw());

  d().fUnits = kSIUnits;
  s.tail = ChartSection(true);
  ASSERT_TRUE(Read(PlotText(s)).ok);
  EXPECT_EQ(chart.Caption, "Design Chart (0.01-m movement)");
  EXPECT_EQ(chart.Lines(0).LineName(), "Dia=0.9144 m");
  EXPECT_NEAR(double(chart.GetData(0, 0).x), 4000 / 224.82014388489208633, 1e-12);
  EXPECT_NEAR(double(chart.GetData(0, 0).y), 120 / 39.37, 1e-12);
}

std::string TransferSections(int extra) {
  auto curves = [](int n, bool qw) {
    std::string out = std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) {
      out += qw ? "    1     3.00   10\n" : "    1   10      12.50\n";
      for (int j = 1; j <= 10; ++j) out += std::to_string(j * 100) + " " + std::to_string(j * 0.01) + "\n";
    }
    return out;
  };
  return (extra > 0 ? curves(extra, false) : std::string()) + curves(2, false) + curves(1, true);
}

TEST_F(HandMadeFile, TransferCurvesAndLoadDistribution) {
  TPlotSpec s;
  s.tail = TransferSections(0);
  TPlotDataResult r = Read(PlotText(s));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_TRUE(r.showtzcurves);
  EXPECT_FALSE(r.showloadcurves);
  const TGraphPlot& tz = graphs.Graph(gnTz);
  ASSERT_EQ(tz.LineCount(), 2);
  EXPECT_EQ(tz.Lines(0).LineName(), "H=12.5 ft");
  EXPECT_EQ(tz.GetData(0, 9).y, 1000);  // t up, z across
  EXPECT_DOUBLE_EQ(double(tz.GetData(0, 9).x), 0.1);
  EXPECT_EQ(graphs.Graph(gnQw).Lines(0).LineName(), "Dia=3 ft");
  EXPECT_EQ(graphs.Graph(gnTzAdd).LineCount(), 0);

  // With the extra t-z section and the load distribution: NP - 2 rows of
  // depth, load and a skipped value for each of 15 levels.
  d().PrintTZCurves = 1;
  s.tail = TransferSections(3);
  for (int level = 0; level < 15; ++level)
    for (int j = 0; j < s.NP - 2; ++j) s.tail += std::to_string(j + 1) + " " + std::to_string(level * 10 + j) + " 0\n";
  r = Read(PlotText(s));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_TRUE(r.showloadcurves);
  EXPECT_EQ(graphs.Graph(gnTzAdd).LineCount(), 3);
  const TGraphPlot& load = graphs.Graph(gnLoad);
  ASSERT_EQ(load.LineCount(), 15);
  ASSERT_EQ(load.Count(), 2);
  EXPECT_EQ(load.GetData(14, 1).x, 141);
  EXPECT_EQ(load.GetData(14, 1).y, 2);
}

TEST_F(HandMadeFile, BadFilesFailWithoutTouchingTheProject) {
  TPlotSpec s;
  s.NL = 2;
  s.ID2 = 3;
  const std::string good = PlotText(s);
  d().ID2 = 7;
  const std::string bad[] = {
      good.substr(0, good.size() / 2),                           // truncated
      QString::fromStdString(good).replace(" 2.1 ", " x ").toStdString(),  // a word for a number
      "1000000 4 0\n" + good.substr(good.find('\n') + 1),        // more curves than the data
      "2 100000000 0\n" + good.substr(good.find('\n') + 1),      // more points than the data
      [&] { TPlotSpec t = s; t.counts = {4, 0}; return PlotText(t); }(),  // a curve without points
      "",
  };
  for (const std::string& text : bad) {
    const TPlotDataResult r = Read(text);
    EXPECT_FALSE(r.ok) << text.substr(0, 40);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(d().ID2, 7);
  }
  EXPECT_FALSE(ReadPlotData(graphs, d(), Q(dir.file("missing.px9p"))).ok);
}

TEST_F(HandMadeFile, FilesAsLargeAsTheLargestRunWritesAreRead) {
  // Padded with lines of blanks to the largest size read, well above the
  // largest project file; one byte more is refused unread.
  TPlotSpec s;
  s.NL = 2;
  const std::string text = PlotText(s);
  const std::string path = dir.write("large.px9p", text);
  {
    QFile file(Q(path));
    ASSERT_TRUE(file.open(QIODevice::Append));
    const QByteArray blanks(1 << 20, ' ');
    qint64 left = kMaxPlotFileBytes - static_cast<qint64>(text.size());
    while (left > 0) {
      const qint64 n = std::min<qint64>(left, blanks.size()) - 1;
      ASSERT_EQ(file.write(blanks.constData(), n), n);
      ASSERT_EQ(file.write("\n", 1), 1);
      left -= n + 1;
    }
  }
  ASSERT_EQ(QFileInfo(Q(path)).size(), kMaxPlotFileBytes);
  TPlotDataResult r = ReadPlotData(graphs, d(), Q(path));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(graphs.Graph(gnSkin).LineCount(), 2);
  {
    QFile file(Q(path));
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(" ", 1), 1);
  }
  r = ReadPlotData(graphs, d(), Q(path));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains(QLatin1String("more than the"))) << r.error.toStdString();
}

// ---------------------------------------------------------------------------
// Files written by the engine

class EngineFile : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(EngineFile, ThreeDiametersWithTransferCurves) {
  auto p = Analyse(Q(dir.path().string()), "sand-clay-english-asd", "pier", ThreeDiameters);
  ASSERT_TRUE(p->read.ok) << p->read.error.toStdString();
  EXPECT_TRUE(p->read.showtzcurves);
  EXPECT_TRUE(p->read.showloadcurves);
  const TGraphPlot& skin = p->graphs.Graph(gnSkin);
  ASSERT_EQ(skin.LineCount(), 3);
  EXPECT_EQ(skin.Lines(2).LineName(), "Dia=4 ft");
  // The first two points are the origin and the first depth with zeros; the
  // first depth row follows (checked against the file's own words).
  QFile file(p->plotFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  const QList<QByteArray> row = lines[3].simplified().split(' ');
  EXPECT_EQ(skin.GetData(0, 0).y, 0);
  EXPECT_EQ(skin.GetData(0, 2).y, row[0].toDouble());
  EXPECT_NEAR(double(skin.GetData(0, 2).x), row[1].toDouble(), 1e-9);
  EXPECT_NEAR(double(p->graphs.Graph(gnFSSkin).GetData(0, 2).x), row[4].toDouble(), 1e-9);
  // Layer bands: one per layer, named and patterned by kind.
  EXPECT_EQ(skin.LayerLineCount(), p->tables->D->RowCount());
  EXPECT_EQ(skin.LayerLines(0).LineName(), " SAND ");
  EXPECT_EQ(skin.GetLayerData(0, 0).x, 7);
  EXPECT_EQ(skin.LayerLines(1).LineName(), " CLAY ");
  EXPECT_EQ(p->data->ID2, 3);
  EXPECT_GT(p->graphs.Graph(gnTz).LineCount(), 0);
  EXPECT_EQ(p->graphs.Graph(gnLoad).Count(), skin.Count() - 2);
  // The settlement curves grow from the origin.
  const TGraphPlot& axial = p->graphs.Graph(gnAxial);
  EXPECT_EQ(axial.GetData(0, 0).x, 0);
  EXPECT_GT(axial.GetData(0, 15).x, axial.GetData(0, 1).x);
}

TEST_F(EngineFile, RockSocketHasOneSettlementCurveAndNoTransferCurves) {
  auto p = Analyse(Q(dir.path().string()), "rock-socket-english", "rock");
  ASSERT_TRUE(p->read.ok) << p->read.error.toStdString();
  EXPECT_EQ(p->data->ID2, 0);
  EXPECT_FALSE(p->read.showtzcurves);
  EXPECT_FALSE(p->graphs.HasResults(gnUpper));
  EXPECT_FALSE(p->graphs.HasResults(gnCombinedSettle));
  EXPECT_TRUE(p->graphs.HasResults(gnAxial));
}

TEST_F(EngineFile, DesignChartRun) {
  auto p = Analyse(Q(dir.path().string()), "sand-clay-english-asd", "chart", DesignCharts);
  ASSERT_TRUE(p->read.ok) << p->read.error.toStdString();
  EXPECT_EQ(p->graphs.DesignCharts, 3);
  const TGraphPlot& chart = p->graphs.Graph(gnChart1 + 1);
  EXPECT_EQ(chart.Caption, "Design Chart (0.5-in movement)");
  ASSERT_EQ(chart.LineCount(), 3);
  EXPECT_EQ(chart.Lines(0).LineName(), "Dia=3 ft");
  EXPECT_EQ(chart.Lines(2).LineName(), "Dia=4 ft");
  // Lengths in feet, loads in tons: never more than the ultimate capacity.
  const long double deepest = p->graphs.Graph(gnTotal).GetData(0, p->graphs.Graph(gnTotal).Count() - 1).y;
  for (const TFloatPoint& pt : chart.Lines(0).Points()) {
    EXPECT_GT(pt.y, 0);
    EXPECT_LE(pt.y, deepest + 1e-6L);
    EXPECT_GE(pt.x, 0);
  }
}

}  // namespace
}  // namespace pylox::test

