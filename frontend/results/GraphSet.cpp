/*
 * Creates the 26 result graphs, gives them their initial captions and units codes, decides which
 * ones hold results, and saves and reads the per-project settings file of display choices. Graphs
 * 1..16 take their captions from a table indexed by graph number; graphs 17..26 are design charts
 * with shared captions. The settings file holds one item per line. For each graph it has a caption
 * header, the caption and a count line; only when both counts are positive does it go on with
 * fixed settings lines, then the curve names, then each curve's active and visible flags. Reading
 * follows the same layout through TSettingsLines. It skips graphs whose counts differ from the
 * graph's current ones, and it parses a graph's whole block before applying any of it.
 */
#include "frontend/results/GraphSet.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "frontend/components/Misc.h"

namespace pylox {

namespace {

struct TGraphDefinition {
  const char* caption;
  const char* xCaption;
  const char* xUnits;
  const char* yCaption;
  const char* yUnits;
  const char* shortName;
};

// Entry n-1 belongs to graph n, so kGraphs[0] is gnSkin; the short names feed GraphShortName.
constexpr TGraphDefinition kGraphs[16] = {
    {"Ultimate Skin Friction vs Depth", "Ultimate Skin Friction ", "F2", "Depth ", "L2", "skin"},
    {"Ultimate Tip Resistance vs Depth", "Ultimate Tip Resistance ", "F2", "Depth ", "L2", "tip"},
    {"Ultimate Total Capacity vs Depth", "Ultimate Total Capacity ", "F2", "Depth ", "L2", "total"},
    {"Combined Plots vs Depth (ultimate)", "Ultimate Axial Capacity", "F2", "Depth", "L2", "combined"},
    {"ASD/LRFD Skin Friction vs Depth ", "Skin Friction w/F.S.", "F2", "Depth", "L2", "skin-asd-lrfd"},
    {"ASD/LRFD Tip Resistance vs Depth ", "Tip Resistance w/F.S.", "F2", "Depth", "L2", "tip-asd-lrfd"},
    {"ASD/LRFD Total Capacity vs Depth", "Total Capacity w/F.S.", "F2", "Depth", "L2", "total-asd-lrfd"},
    {"Combined Plots vs Depth (ASD/LRFD)", "Axial Capacity w/F. S.", "F2", "Depth", "L2", "combined-asd-lrfd"},
    {"Axial Load vs Settlement (averaged)", "Axial Load ", "F2", "Settlement ", "L", "settlement"},
    {"Axial Load vs Settlement (upper bound)", "Axial Load (upper bound)", "F2", "Settlement", "L", "settlement-upper"},
    {"Axial Load vs Settlement (lower bound)", "Axial Load (lower bound)", "F2", "Settlement", "L", "settlement-lower"},
    {"Combined Plots of Load vs Settlement", "Axial Load", "F2", "Settlement", "L", "settlement-combined"},
    {"t-z curves (averaged)", "Axial Displacement, z", "L", "Unit Load Transfer, t", "F/L^2", "t-z"},
    {"Q-w curves (averaged)", "Tip Displacement, w", "L", "Tip Load, Q", "F2", "q-w"},
    {"Additional t-z curves (averaged)", "Axial Displacement, z", "L", "Unit Load Transfer, t", "F/L^2", "t-z-additional"},
    {"Load Distribution", "Total Capacity ", "F2", "Depth ", "L2", "load-distribution"},
};

void SetInitialProperties(TGraphPlot& g, int n) {
  // Graphs up to gnLoad (16) come from the table; later numbers are design charts counted from 1,
  // e.g. graph 19 is chart 3.
  if (n <= gnLoad) {
    const TGraphDefinition& d = kGraphs[n - 1];
    g.Caption = QString::fromLatin1(d.caption);
    g.XCaption = QString::fromLatin1(d.xCaption);
    g.XUnits = QString::fromLatin1(d.xUnits);
    g.YCaption = QString::fromLatin1(d.yCaption);
    g.YUnits = QString::fromLatin1(d.yUnits);
  } else {
    const int chart = n - gnChart1 + 1;
    g.Caption = chart < 10 ? QStringLiteral("Design Chart %1").arg(chart) : QStringLiteral("Design Chart  10");
    g.XCaption = QStringLiteral("Axial Capacity");
    g.XUnits = QStringLiteral("F2");
    g.YCaption = QStringLiteral("Depth");
    g.YUnits = QStringLiteral("L2");
  }
  // Only the t-z, Q-w and additional t-z graphs put the horizontal axis at the bottom; every depth
  // and settlement graph puts it on top.
  g.XOnTop = !(n == gnTz || n == gnQw || n == gnTzAdd);
}

}  // namespace

QString GraphShortName(int n) {
  if (n >= 1 && n <= gnLoad) return QString::fromLatin1(kGraphs[n - 1].shortName);
  // For example, graph 19 gives "design-chart-3".
  return QStringLiteral("design-chart-%1").arg(n - gnChart1 + 1);
}

TGraphSet::TGraphSet(QObject* parent) : QObject(parent) {
  // Graph n is stored at fGraphs[n-1]; Graph uses at(), so a number outside 1..26 throws
  // std::out_of_range.
  for (int n = 1; n <= kResultGraphs; ++n) {
    fGraphs[static_cast<size_t>(n - 1)] = std::make_unique<TGraphPlot>();
    SetInitialProperties(Graph(n), n);
  }
}

TGraphSet::~TGraphSet() = default;

void TGraphSet::Reset() {
  for (auto& g : fGraphs) {
    g->SetLineCount(0);
    g->SetLayerLineCount(0);
    g->Markers = 1;
    g->SizeFont = 10;
    g->WidthLine = 1;
    g->ShowLayers = false;
  }
  // The availability flags are cleared, so HasResults is false for every graph until the plot data
  // reader sets them again.
  ID2Bounds = showtzcurves = showloadcurves = false;
  DesignCharts = 0;
}

void TGraphSet::ResetForProject() {
  // Reset removes the curves and the flags. The display reset and the table captions then also
  // discard user titles and curve names.
  Reset();
  for (int n = 1; n <= kResultGraphs; ++n) {
    Graph(n).ResetDisplay();
    SetInitialProperties(Graph(n), n);
  }
}

bool TGraphSet::AnyChange() const {
  for (const auto& g : fGraphs)
    if (g->AnyChange) return true;
  return false;
}

void TGraphSet::ClearChanges() {
  for (auto& g : fGraphs) g->AnyChange = false;
}

bool TGraphSet::HasResults(int n) const {
  // A graph needs at least one curve with points; then the group rule decides.
  if (!Graph(n).HasSomethingToDraw() || Graph(n).Count() == 0) return false;
  if (n >= gnUpper && n <= gnCombinedSettle) return ID2Bounds;
  if (n == gnTz || n == gnQw || n == gnTzAdd) return showtzcurves;
  if (n == gnLoad) return showloadcurves;
  // Chart k is graph 16+k and needs DesignCharts >= k: with DesignCharts 3, graph 19 gives 2 < 3
  // (shown) and graph 20 gives 3 < 3 (not shown).
  if (n >= gnChart1) return n - gnChart1 < DesignCharts;
  // Graphs 1..9 need only data.
  return true;
}

QString GraphSettingsFile(const QString& projectFile) {
  const int dot = projectFile.lastIndexOf(QLatin1Char('.'));
  const int slash = projectFile.lastIndexOf(QLatin1Char('/'));
  // The dot counts only when it comes after the last '/', so "runs.v2/shaft" keeps its whole name
  // and "a/shaft.px9d" becomes "a/shaft.px9g".
  const QString stem = dot > slash ? projectFile.left(dot) : projectFile;
  return stem + QStringLiteral(".px9g");
}

// ---------------------------------------------------------------------------
// The settings file: one item per line, for each graph in order.

namespace {

QString Flag(bool on, const char* yes, const char* no) {
  // A leading "1" or "0", then a label; the reader parses only the first word.
  return on ? QStringLiteral("1") + QLatin1String(yes) : QStringLiteral("0") + QLatin1String(no);
}

// A graph without curves or points gets three lines. Otherwise the count line is followed by 9
// fixed lines and 3 lines per curve (name header, name, flags), the block ReadGraphSettings skips
// on a mismatch.
QStringList SettingsLines(const TGraphPlot& g) {
  QStringList out;
  out << QStringLiteral(":Plot Caption") << g.Caption;
  out << QStringLiteral("%1 %2   :LineCount, Count").arg(g.LineCount()).arg(g.Count());
  if (g.LineCount() <= 0 || g.Count() <= 0) return out;
  out << Flag(g.ShowLegend, " : Show Legend", " : Do not Show Legend");
  out << Flag(g.ShowLayers, " : Show Soil Layers", " : Do not Show Soil Layers");
  out << Flag(g.ShowWall, " : Show Wall Geometry", " : Do not Show Wall Geometry");
  out << QStringLiteral("%1   :Markers Index").arg(g.Markers);
  out << QStringLiteral("%1   :FontSize Index").arg(g.SizeFont);
  out << QStringLiteral("%1   :LineWidth Index").arg(g.WidthLine);
  out << QStringLiteral(":Graph Title") << g.UserCaption;
  out << Flag(g.UserCaptionOnTop, " : User Caption on Top", " : User Caption on Bottom");
  for (int k = 1; k <= g.LineCount(); ++k)
    out << QStringLiteral(":Legend, Line %1").arg(k) << g.Lines(k - 1).LineName();
  for (int k = 1; k <= g.LineCount(); ++k) {
    const TLine& line = g.Lines(k - 1);
    out << QStringLiteral("%1 %2 : Active, Visible, Line %3").arg(int(line.Active)).arg(int(line.Visible)).arg(k);
  }
  return out;
}

// The lines of the file, handed out one by one.
class TSettingsLines {
 public:
  explicit TSettingsLines(const QString& file) : fFile(file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw EInOutError(f.errorString() + ": " + file);
    // Lines split on '\n' lose a trailing '\r', so the CRLF file written by SaveGraphSettings
    // parses.
    fLines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& line : fLines)
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  QString Line() {
    // Reading past the last line throws instead of returning an empty text.
    if (fNext >= fLines.size()) throw EInOutError("The graph settings file ends early: " + fFile);
    return fLines[fNext++];
  }
  // The first blank-separated word of the next line as an integer.
  int Integer() {
    // The 1-based number of the line about to be read, taken before Line() advances fNext.
    const int number = fNext + 1;
    const QStringList words = Line().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = false;
    // An empty line leaves `ok` false and throws. A trailing label such as "10   :FontSize Index"
    // is fine because only the first word is parsed.
    const int value = words.isEmpty() ? 0 : words.first().toInt(&ok);
    if (!ok) throw EInOutError(QStringLiteral("Line %1 of %2: an integer was expected").arg(number).arg(fFile));
    return value;
  }
  // An integer that must be one of `allowed`.
  int OneOf(std::initializer_list<int> allowed) {
    const int number = fNext + 1;
    // For example, "4   :Markers Index" throws because 4 is not in the markers list.
    const int value = Integer();
    for (int a : allowed)
      if (a == value) return value;
    throw EInOutError(QStringLiteral("Line %1 of %2: %3 is not a setting of the graph").arg(number).arg(fFile).arg(value));
  }
  // Two 0/1 flags, the first two words of the next line.
  std::pair<bool, bool> Flags() {
    const int number = fNext + 1;
    const QStringList words = Line().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto flag = [&](int i) {
      // Each flag must be exactly "0" or "1"; a line with fewer than two words throws.
      if (words.size() > i && (words[i] == QLatin1String("0") || words[i] == QLatin1String("1"))) return words[i] == QLatin1String("1");
      throw EInOutError(QStringLiteral("Line %1 of %2: two flags 0 or 1 were expected").arg(number).arg(fFile));
    };
    return {flag(0), flag(1)};
  }
  void Skip(long long lines) {
    // A negative count, or a skip past the last line, throws. The caller computes 9 + 3LL * lines
    // in 64 bits, so a huge curve count reaches this check without overflowing.
    if (lines < 0 || lines > fLines.size() - fNext) throw EInOutError("The graph settings file ends early: " + fFile);
    fNext += static_cast<int>(lines);
  }

 private:
  QString fFile;
  QStringList fLines;
  int fNext = 0;
};

// The settings of one graph, read completely before any is applied.
struct TStoredSettings {
  bool ShowLegend, ShowLayers, ShowWall;
  int Markers, SizeFont, WidthLine;
  QString UserCaption;
  bool UserCaptionOnTop;
  QStringList names;
  std::vector<std::pair<bool, bool>> activeVisible;
};

// Reads in exactly the order SettingsLines writes; each Skip(1) passes a ":Graph Title" or
// ":Legend, Line k" header. A bad value throws before anything is applied.
TStoredSettings ReadStored(TSettingsLines& in, int lines) {
  TStoredSettings s;
  s.ShowLegend = in.OneOf({0, 1}) == 1;
  s.ShowLayers = in.OneOf({0, 1}) == 1;
  s.ShowWall = in.OneOf({0, 1}) == 1;
  s.Markers = in.OneOf({0, 1, 2, 3, 5, 10});
  s.SizeFont = in.OneOf({10, 15, 20, 25, 30, 40});
  s.WidthLine = in.OneOf({1, 2, 4, 6, 10});
  in.Skip(1);
  s.UserCaption = in.Line();
  s.UserCaptionOnTop = in.OneOf({0, 1}) == 1;
  for (int k = 0; k < lines; ++k) {
    in.Skip(1);
    s.names << in.Line();
  }
  for (int k = 0; k < lines; ++k) s.activeVisible.push_back(in.Flags());
  return s;
}

// The caller applies this only when the stored curve count equals g.LineCount(), so `names` and
// `activeVisible` hold an entry for every curve.
void Apply(const TStoredSettings& s, TGraphPlot& g) {
  g.ShowLegend = s.ShowLegend;
  g.ShowLayers = s.ShowLayers;
  g.ShowWall = s.ShowWall;
  g.Markers = s.Markers;
  g.SizeFont = s.SizeFont;
  g.WidthLine = s.WidthLine;
  g.UserCaption = s.UserCaption;
  g.UserCaptionOnTop = s.UserCaptionOnTop;
  for (int k = 0; k < g.LineCount(); ++k) {
    // A stored default name stays the default (it follows the curve-name stem).
    TLine& line = g.Lines(k);
    // An unnamed curve whose stored name equals its current default stays unnamed, so it keeps
    // following the stem; any other stored name becomes the curve's own name.
    if (!(line.Name().isEmpty() && s.names[k] == line.LineName())) line.SetName(s.names[k]);
    g.Lines(k).Active = s.activeVisible[static_cast<size_t>(k)].first;
    g.Lines(k).Visible = s.activeVisible[static_cast<size_t>(k)].second;
  }
}

}  // namespace

void SaveGraphSettings(const TGraphSet& graphs, const QString& file) {
  QStringList lines;
  for (int n = 1; n <= kResultGraphs; ++n) lines << SettingsLines(graphs.Graph(n));
  // QSaveFile replaces the file only on a successful commit, so a failed write leaves the previous
  // settings file in place.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) throw EInOutError(out.errorString() + ": " + file);
  out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
  if (!out.commit()) throw EInOutError(out.errorString() + ": " + file);
}

void ReadGraphSettings(TGraphSet& graphs, const QString& file) {
  TSettingsLines in(file);
  for (int n = 1; n <= kResultGraphs; ++n) {
    TGraphPlot& g = graphs.Graph(n);
    // The stored caption is neither compared nor applied.
    in.Skip(2);  // header and caption
    const QString countLine = in.Line();
    const QStringList counts = countLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok1 = false, ok2 = false;
    // The count line needs at least two words, both non-negative integers.
    const int lines = counts.size() >= 2 ? counts[0].toInt(&ok1) : 0;
    const int points = counts.size() >= 2 ? counts[1].toInt(&ok2) : 0;
    if (!ok1 || !ok2 || lines < 0 || points < 0)
      throw EInOutError(QStringLiteral("Graph %1 of %2: the curve and point counts were expected").arg(n).arg(file));
    // The writer stopped after the count line for such a graph, so nothing is skipped and the
    // graph keeps its settings.
    if (lines == 0 || points == 0) continue;
    if (lines != g.LineCount() || points != g.Count()) {
      // For example, a file written with 3 curves while the graph now has 4 skips the 9 + 9 lines
      // of that graph's stored block.
      in.Skip(9 + 3LL * lines);
      continue;
    }
    // The whole block is parsed before Apply, so a format error inside it leaves this graph
    // unchanged.
    Apply(ReadStored(in, lines), g);
  }
}

}  // namespace pylox
