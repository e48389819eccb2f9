#include "frontend/results/PlotDataReader.h"

#include <cmath>
#include <vector>

#include "frontend/components/Misc.h"
#include "frontend/components/Table.h"
#include "frontend/components/WordRead.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"

namespace pylox {

namespace {

// Words per row of the plot file, used to check a count against what the
// rest of the file can still hold before anything is allocated.
constexpr long long kSettlementRowWords = 4;
constexpr int kSettlementRows = 15;        // load-settlement rows per curve
constexpr int kSettlementPoints = 16;      // the origin and the 15 rows
constexpr int kTransferPoints = 10;        // points of a t-z or Q-w curve
constexpr int kLoadLevels = 15;            // load-distribution curves
constexpr int kDesignCharts = 10;
// Curves times depth points of one read at most (a run of 100 diameters
// down 1000 ft holds 100 000): a larger product is a damaged file, refused
// before the graphs are sized for it.
constexpr long long kMaxDepthPoints = 4'000'000;
// The smallest value a tip-resistance curve ends with, so that a depth plot
// of it is never drawn along the axis.
constexpr long double kTipFloor = 1e-4L;
constexpr long double kTipEnd = 1e-5L;
// Design charts arrive in inches and pounds.
constexpr long double kInchesPerFoot = 12;
constexpr long double kPoundsPerTon = 2000;
constexpr long double kInchesPerMetre = 39.37L;
constexpr long double kPoundsPerKilonewton = 224.82014388489208633L;
// Diameter step of a diameter series: half a foot, or 0.152 m.
constexpr long double kEnglishDiameterStep = 0.5L;
constexpr long double kSIDiameterStep = 0.152L;

// The word reader with a count of the words still to come, so that counts
// read from the file can be checked against it.
class TPlotWords {
 public:
  explicit TPlotWords(const QString& file) : fReader(file, kMaxPlotFileBytes) {
    fRemaining = 0;
    for (int i = 0; i < fReader.LineCount(); ++i) fRemaining += fReader.WordCount(i);
  }
  int Integer() {
    Take();
    return fReader.ReadInteger();
  }
  long double Float() {
    Take();
    return fReader.ReadFloat();
  }
  void Skip() { Float(); }
  // A count that must be in 0..limit and leave at least `wordsEach` words
  // per item in the file.
  int Count(int min, long long wordsEach, int limit = 1 << 20) {
    const int n = Integer();
    if (n < min || n > limit || static_cast<long long>(n) * wordsEach > fRemaining)
      throw EInOutError(QStringLiteral("Line %1: the count %2 does not fit the file").arg(fReader.Line() + 1).arg(n));
    return n;
  }
  void SkipRestOfLine() {
    if (fReader.AtStartOfLine() || fReader.Eof()) return;
    fRemaining -= fReader.CurrentLineWordCount() - fReader.Item();
    fReader.ReadLine();
  }
  bool Continues() const { return fRemaining > 0; }
  long long Remaining() const { return fRemaining; }

 private:
  void Take() {
    if (fRemaining <= 0) throw EInOutError(QStringLiteral("This file either invalid or incomplete."));
    --fRemaining;
  }
  TWordReader fReader;
  long long fRemaining;
};

struct TReadContext {
  TGraphSet& g;
  const TProgramData& d;
  bool si;
  QString lengthUnit;  // " ft" or " m"
  long double Vertical(long double depth) const { return d.UseElevation == 1 ? d.ValElevation - depth : depth; }
};

QString Number(long double v) { return FormatGeneral(v, 15); }

void SetUpCaptions(TReadContext& c) {
  const bool elevation = c.d.UseElevation == 1;
  for (int n = gnSkin; n <= gnCombineD; ++n) {
    c.g.Graph(n).YCaption = elevation ? QStringLiteral("Elevation") : QStringLiteral("Depth");
    c.g.Graph(n).Yreversed = elevation;
  }
  const bool lrfd = c.d.NLRFD == kLrfd;
  const char* captions[2][4] = {
      {"Side Resistance/F.S. ", "Tip Resistance/F.S. ", "Total Resistance/F.S. ", "Resistance/F.S. "},
      {"LRFD Side Resistance ", "LRFD Tip Resistance ", "LRFD Total Resistance ", "LRFD Resistance "}};
  for (int k = 0; k < 4; ++k) c.g.Graph(gnFSSkin + k).XCaption = QString::fromLatin1(captions[lrfd][k]);
  const bool uplift = c.d.KCYCL > 1;
  if (uplift) c.g.Graph(gnFSTip).XCaption = QStringLiteral("Self-Weight");
  for (int n : {gnCombine, gnCombineD}) {
    TGraphPlot& g = c.g.Graph(n);
    g.SetLineCount(3);
    g.Lines(0).SetName(QStringLiteral("  Skin Friction"));
    g.Lines(1).SetName(uplift ? QStringLiteral("  Self-Weight") : QStringLiteral("  Tip Resistance"));
    g.Lines(2).SetName(QStringLiteral("  Total Capacity"));
  }
  TGraphPlot& settle = c.g.Graph(gnCombinedSettle);
  settle.SetLineCount(3);
  settle.Lines(0).SetName(QStringLiteral("  Trend (Averaged)"));
  settle.Lines(1).SetName(QStringLiteral("  Upper Bound"));
  settle.Lines(2).SetName(QStringLiteral("  Lower Bound"));
}

constexpr int kDepthGraphs[6] = {gnSkin, gnTip, gnTotal, gnFSSkin, gnFSTip, gnFSTotal};

// One depth row: the six depth graphs' values at point j of curve i.
void ReadDepthRow(TReadContext& c, TPlotWords& in, int i, int j) {
  const TProgramData& d = c.d;
  const long double y = c.Vertical(in.Float());
  const long double side = in.Float();
  const long double tip = in.Float();
  const bool uplift = d.KCYCL > 1;
  long double v[6];
  v[0] = side;
  v[1] = tip;
  if (d.Yesnewversion == 1) {
    v[2] = in.Float();
    v[3] = in.Float();
    v[4] = in.Float();
    v[5] = in.Float();
    if (uplift) v[4] = tip;
  } else {
    // Older projects carry only the ultimate values: the factored ones are
    // the ultimate ones divided by the factors of safety.
    if (d.FST <= 0 || (!uplift && d.FSB <= 0))
      throw EInOutError(QStringLiteral("The factors of safety of the project must be positive."));
    v[2] = in.Float();
    in.Skip();
    v[3] = side / d.FST;
    v[4] = uplift ? tip : tip / d.FSB;
    v[5] = v[3] + v[4];
  }
  for (int k = 0; k < 6; ++k) c.g.Graph(kDepthGraphs[k]).GetData(i, j) = {v[k], y};
}

void ReadSettlementCurve(TPlotWords& in, TLine& line) {
  line.Point(0) = {0, 0};
  for (int k = 1; k <= kSettlementRows; ++k) {
    const long double load = in.Float();
    const long double settlement = in.Float();
    in.Skip();
    in.Skip();
    line.Point(k) = {load, settlement};
  }
}

void ReadCurveBlocks(TReadContext& c, TPlotWords& in, int NL, int NP, int ID2) {
  int count = NP;
  for (int i = 0; i < NL; ++i) {
    for (int j = 0; j < NP; ++j) {
      if (j < count) {
        ReadDepthRow(c, in, i, j);
      } else {
        for (int n : kDepthGraphs) c.g.Graph(n).GetData(i, j) = c.g.Graph(n).GetData(i, j - 1);
      }
    }
    TFloatPoint& tipEnd = c.g.Graph(gnTip).GetData(i, NP - 1);
    if (!(tipEnd.x >= kTipFloor)) tipEnd.x = kTipEnd;  // also when not a number
    ReadSettlementCurve(in, c.g.Graph(gnAxial).Lines(i));
    if (ID2 > 2) {
      ReadSettlementCurve(in, c.g.Graph(gnUpper).Lines(i));
      ReadSettlementCurve(in, c.g.Graph(gnLower).Lines(i));
    }
    if (i + 1 < NL) {
      in.Integer();
      count = in.Count(1, 3, NP);  // a later curve holds 1..NP depth points
      in.Integer();
    }
  }
}

void ReadDesignCharts(TReadContext& c, TPlotWords& in) {
  const int ntry = in.Count(0, 1);
  const int ntop = in.Count(0, 1);
  const int ndata = in.Count(0, 2);
  const int charts = std::min(ntry, kDesignCharts);
  if (static_cast<long long>(charts) * ntop * (1 + 2LL * ndata) > in.Remaining())
    throw EInOutError(QStringLiteral("The design-chart counts do not fit the file."));
  for (int n = 0; n < charts; ++n) {
    TGraphPlot& g = c.g.Graph(gnChart1 + n);
    g.SetLineCount(ntop);
    g.SetCount(ndata);
    const long double M = in.Float();
    g.Caption = "Design Chart (" + Number(M) + (c.si ? "-m" : "-in") + " movement)";
    g.UserCaption = g.Caption;
    for (int i = 0; i < ntop; ++i) {
      const long double B = in.Float();
      g.Lines(i).SetName(c.si ? "Dia=" + Number(B) + " m" : "Dia=" + Number(B / kInchesPerFoot) + " ft");
      for (int j = 0; j < ndata; ++j) {
        const long double depth = in.Float();
        const long double capacity = in.Float();
        g.GetData(i, j) = c.si ? TFloatPoint{capacity / kPoundsPerKilonewton, depth / kInchesPerMetre}
                               : TFloatPoint{capacity / kPoundsPerTon, depth / kInchesPerFoot};
      }
    }
    AddLayersGraphPlot(g, *c.d.Tables().D, c.d.UseElevation == 1, c.d.ValElevation);
    c.g.DesignCharts = n + 1;
  }
}

void NameCurves(TReadContext& c, int NL) {
  const TProgramData& d = c.d;
  const long double step = d.IChart >= 1 ? d.DIAMINCR : (c.si ? kSIDiameterStep : kEnglishDiameterStep);
  const TGraphPlot& skin = c.g.Graph(gnSkin);
  for (int i = 0; i < NL; ++i) {
    const QString name = d.IPENT != 0
                             ? "L =" + Number(skin.GetData(i, skin.Count() - 1).y) + c.lengthUnit
                             : "Dia=" + Number(d.DSTART + i * step) + c.lengthUnit;
    for (int n : {gnSkin, gnTip, gnTotal, gnFSSkin, gnFSTip, gnFSTotal, gnAxial, gnUpper, gnLower})
      c.g.Graph(n).Lines(i).SetName(name);
  }
}

void CopyFirstCurve(const TGraphPlot& from, TGraphPlot& to, int k) {
  to.Lines(k).Points() = from.Lines(0).Points();
}

void CombineFirstCurves(TGraphSet& g) {
  for (int k = 0; k < 3; ++k) {
    CopyFirstCurve(g.Graph(gnSkin + k), g.Graph(gnCombine), k);
    CopyFirstCurve(g.Graph(gnFSSkin + k), g.Graph(gnCombineD), k);
    CopyFirstCurve(g.Graph(gnAxial + k), g.Graph(gnCombinedSettle), k);
  }
}

// A t-z curve: two integers, the depth, then 10 pairs (t, z).
void ReadTransferCurves(TReadContext& c, TPlotWords& in, TGraphPlot& g) {
  const int n = in.Count(0, 3 + 2 * kTransferPoints);
  g.SetLineCount(n);
  g.SetCount(kTransferPoints);
  for (int i = 0; i < n; ++i) {
    in.Integer();
    in.Integer();
    g.Lines(i).SetName("H=" + Number(in.Float()) + c.lengthUnit);
    for (int j = 0; j < kTransferPoints; ++j) {
      const long double t = in.Float();
      g.GetData(i, j) = {in.Float(), t};
    }
  }
}

void ReadQwCurves(TReadContext& c, TPlotWords& in) {
  TGraphPlot& g = c.g.Graph(gnQw);
  const int n = in.Count(0, 3 + 2 * kTransferPoints);
  g.SetLineCount(n);
  g.SetCount(kTransferPoints);
  for (int i = 0; i < n; ++i) {
    in.Integer();
    g.Lines(i).SetName("Dia=" + Number(in.Float()) + c.lengthUnit);
    in.Integer();
    for (int j = 0; j < kTransferPoints; ++j) {
      const long double Q = in.Float();
      g.GetData(i, j) = {in.Float(), Q};
    }
  }
}

void ReadLoadDistribution(TPlotWords& in, TGraphPlot& g) {
  if (static_cast<long long>(kLoadLevels) * g.Count() * 3 > in.Remaining())
    throw EInOutError(QStringLiteral("The load distribution does not fit the file."));
  for (int i = 0; i < kLoadLevels; ++i)
    for (int j = 0; j < g.Count(); ++j) {
      const long double depth = in.Float();
      g.GetData(i, j) = {in.Float(), depth};
      in.Skip();
    }
}

}  // namespace

TLayerLook LayerLook(int kind) {
  switch (kind) {
    case skSand:
    case skSandCFA: return {" SAND ", 7};
    case skClay:
    case skClayCFA: return {" CLAY ", 1};
    case skShale: return {" SHALE ", 8};
    case skStrongRock:
    case skStrongRockBoth: return {" ROCK ", 9};
    case skGravel: return {" GW ", 12};
    case skWeakRock: return {" WEAK ROCK ", 10};
    case skGravellySand: return {" GW ", 11};
    case skRollinsGravel: return {" GRAVEL ", 12};
    default: return {"", 0};
  }
}

void AddLayersGraphPlot(TGraphPlot& graph, const TGridTable& layers, bool elevation, long double ValElevation) {
  if (graph.LineCount() < 1 || graph.Count() < 1) return;
  const int n = layers.RowCount();
  graph.SetLayerLineCount(0);
  graph.SetLayerLineCount(n);
  graph.SetLayerCount(1);
  for (int i = 0; i < n; ++i) {
    TLine& line = graph.LayerLines(i);
    const TLayerLook look = LayerLook(layers.GetData(lcKind, i)->Int());
    line.SetName(QStringLiteral("LAYER %1").arg(i + 1));
    if (*look.name != 0) line.SetName(QString::fromLatin1(look.name));
    const long double bottom = layers.GetData(lcDepth, i)->Float();
    line.Point(0) = {static_cast<long double>(look.pattern), elevation ? ValElevation - bottom : bottom};
  }
  graph.LayersTop = elevation ? ValElevation : 0;
}

TPlotDataResult ReadPlotData(TGraphSet& graphs, TProgramData& data, const QString& plotFile) {
  TPlotDataResult result;
  graphs.Reset();
  const bool si = data.fUnits == kSIUnits;
  TReadContext c{graphs, data, si, si ? QStringLiteral(" m") : QStringLiteral(" ft")};
  try {
    TPlotWords in(plotFile);
    SetUpCaptions(c);
    // Every curve holds at least its settlement rows; the first its NP depth
    // rows of at least five words.
    const int NL = in.Count(1, kSettlementRows * kSettlementRowWords);
    for (int n : {gnSkin, gnTip, gnTotal, gnFSSkin, gnFSTip, gnFSTotal, gnAxial, gnUpper, gnLower})
      graphs.Graph(n).SetLineCount(NL);
    graphs.Graph(gnLoad).SetLineCount(kLoadLevels);
    const int NP = in.Count(2, 5);
    if (static_cast<long long>(NL) * NP > kMaxDepthPoints)
      throw EInOutError(QStringLiteral("The curve and point counts do not fit the file."));
    for (int n : {gnSkin, gnTip, gnTotal, gnCombine, gnFSSkin, gnFSTip, gnFSTotal, gnCombineD})
      graphs.Graph(n).SetCount(NP);
    for (int n : {gnAxial, gnUpper, gnLower, gnCombinedSettle}) graphs.Graph(n).SetCount(kSettlementPoints);
    graphs.Graph(gnLoad).SetCount(NP - 2);
    const int ID2 = in.Integer();
    ReadCurveBlocks(c, in, NL, NP, ID2);
    graphs.ID2Bounds = ID2 > 2;
    if (data.IChart == 1) ReadDesignCharts(c, in);
    NameCurves(c, NL);
    CombineFirstCurves(graphs);
    for (int n : {gnFSSkin, gnFSTip, gnFSTotal, gnSkin, gnTip, gnTotal, gnCombine, gnCombineD})
      AddLayersGraphPlot(graphs.Graph(n), *data.Tables().D, data.UseElevation == 1, data.ValElevation);
    // The load distribution is drawn against depth whatever the project's
    // choice of elevation, so its layer strip is in depths too.
    AddLayersGraphPlot(graphs.Graph(gnLoad), *data.Tables().D, false, 0);
    in.SkipRestOfLine();
    if (in.Continues()) {
      if (data.PrintTZCurves == 1) ReadTransferCurves(c, in, graphs.Graph(gnTzAdd));
      ReadTransferCurves(c, in, graphs.Graph(gnTz));
      ReadQwCurves(c, in);
      result.showtzcurves = true;
      in.SkipRestOfLine();
      if (in.Continues()) {
        ReadLoadDistribution(in, graphs.Graph(gnLoad));
        result.showloadcurves = true;
      }
    }
    data.ID2 = ID2;
    result.ok = true;
  } catch (const Exception& e) {
    result.error = e.Message();
  } catch (const std::exception& e) {
    result.error = QString::fromLocal8Bit(e.what());
  }
  graphs.showtzcurves = result.showtzcurves;
  graphs.showloadcurves = result.showloadcurves;
  for (int n = 1; n <= kResultGraphs; ++n) graphs.Graph(n).SetUnits(data.fUnits);
  return result;
}

}  // namespace pylox
