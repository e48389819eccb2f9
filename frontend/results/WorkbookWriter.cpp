/*
 * Writes the graph workbook in three stages. WriteGraphWorkbook makes an empty temporary file
 * beside the target. WriteWorkbookFile fills that file with libxlsxwriter: a "Legend" index, then
 * a data sheet and a chart sheet for each graph through AddGraph, then an optional "Capacity"
 * sheet. StyleChartLegends then reads the finished zip back with minizip, inserts a legend shape
 * into every chart part and rewrites the archive in place. Only when all of this succeeds is the
 * temporary renamed over the target. Each stage reports failure as a reason string, and the first
 * reason stops the later stages; only the public entry points turn it into an EInOutError.
 */
#include "frontend/results/WorkbookWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unzip.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "frontend/components/Misc.h"
#include "frontend/results/PlotImages.h"

namespace pylox {

namespace {

// libxlsxwriter copies every string it is given, so a temporary is enough.
QByteArray Utf8(const QString& s) { return s.toUtf8(); }

// Cells are addressed 1-based here, as on the sheet (row 1, column A = 1).
class TSheet {
 public:
  // The worksheet belongs to the workbook and is freed by workbook_close; TSheet only borrows it.
  explicit TSheet(lxw_worksheet* sheet) : fSheet(sheet) {}
  // A Title plus a width record, so FitColumns can later size the column to this text.
  void Text(int row, int col, const QString& text, lxw_format* format = nullptr) {
    Title(row, col, text, format);
    Widen(col, text.size());
  }
  // A text that may run over the cells to its right: it does not widen its column.
  void Title(int row, int col, const QString& text, lxw_format* format = nullptr) {
    // Converts to libxlsxwriter's 0-based cells: row 1, column 1 becomes (0, 0), which is cell A1.
    worksheet_write_string(fSheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1), Utf8(text).constData(), format);
  }
  void Number(int row, int col, double value) {
    // Numbers are never recorded in fWidths, so only texts and links decide a column's fitted
    // width.
    worksheet_write_number(fSheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1), value, nullptr);
  }
  // A link to a place in the workbook ("Page_1!A1"), shown as `text`.
  void Link(int row, int col, const QString& place, const QString& text) {
    // The "internal:" prefix makes the link point inside the workbook. For example, place
    // "Page_1!A1" is written as "internal:Page_1!A1".
    worksheet_write_url_opt(fSheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1),
                            Utf8(QStringLiteral("internal:") + place).constData(), nullptr, Utf8(text).constData(), nullptr);
    // The width counts the characters of the shown text, not of the link target.
    Widen(col, text.size());
  }
  // Columns as wide as their longest text (a spreadsheet's "fit to contents").
  void FitColumns(int first, int last) {
    // A column with no recorded text keeps the sheet's default width.
    for (int col = first; col <= last; ++col) {
      const auto width = fWidths.find(col);
      if (width == fWidths.end()) continue;
      // One character of slack: if the longest text has 12 characters, the column width becomes
      // 13.
      worksheet_set_column(fSheet, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1), width->second + 1.0, nullptr);
    }
  }

 private:
  // operator[] inserts 0 for a column not seen yet, so the first text simply sets the width to its
  // length.
  void Widen(int col, qsizetype chars) { fWidths[col] = std::max(fWidths[col], static_cast<int>(chars)); }
  lxw_worksheet* fSheet;
  // Longest text length, in characters, per 1-based column.
  std::map<int, int> fWidths;
};

// The k-th exported graph: its row on "Legend", its data sheet and its chart
// sheet. Returns the reason it could not be added, or "".
QString AddGraph(lxw_workbook* book, TSheet& legend, int k, const TGraphPlot& graph, bool markers) {
  const QString page = DataSheetName(k);
  const QString plot = ChartSheetName(k);
  // Row 2 holds the Legend headings, so graph k goes on row k + 2; graph 1 is on row 3.
  const int r = k + 2;
  // Columns C to E get the caption, a link to the data sheet and the chart sheet's name. Column F
  // is filled only at the very end, so a graph that fails keeps an empty status.
  legend.Text(r, 3, graph.Caption);
  legend.Link(r, 4, page + QStringLiteral("!A1"), page);
  legend.Text(r, 5, plot);

  // Prefix shared by every reason this function returns.
  const QString cannot = QStringLiteral("the graph \"") + graph.Caption + QStringLiteral("\" ");
  // A graph without curves gets no sheets at all, but its Legend row is already written.
  if (graph.LineCount() == 0) return cannot + QStringLiteral("has no curves");
  lxw_worksheet* ws = workbook_add_worksheet(book, Utf8(page).constData());
  if (ws == nullptr) return cannot + QStringLiteral("could not be added");
  TSheet data(ws);
  // G1 holds a link back to the Legend sheet. It is placed to the right of the caption and axis
  // titles.
  data.Link(1, 7, QStringLiteral("Legend!A1"), QStringLiteral("Legend!A1"));
  data.Text(1, 1, graph.Caption);
  data.Text(2, 1, QStringLiteral("X"));
  data.Text(2, 2, graph.XAxisTitle());
  data.Text(3, 1, QStringLiteral("Y"));
  data.Text(3, 2, graph.YAxisTitle());
  // Every curve, shown or hidden; the soil-layer bands are drawing aids, not data.
  for (int c = 1; c <= graph.LineCount(); ++c) {
    const TLine& line = graph.Lines(c - 1);
    // Curve c takes two adjacent columns: curve 1 uses A and B, curve 3 uses E and F. Rows 4 and 5
    // hold the curve's name and the X/Y headings.
    const int xCol = 2 * c - 1;
    data.Text(4, xCol, line.LineName());
    data.Text(5, xCol, QStringLiteral("X"));
    data.Text(5, xCol + 1, QStringLiteral("Y"));
    for (int j = 0; j < line.Count(); ++j) {
      // Point j of each curve goes on row kFirstDataRow + j, with X and Y side by side.
      data.Number(kFirstDataRow + j, xCol, static_cast<double>(line.Point(j).x));
      data.Number(kFirstDataRow + j, xCol + 1, static_cast<double>(line.Point(j).y));
    }
  }

  // ChartLayout decides how many curves become chart series and the last data row the series
  // ranges reach; SeriesXValues/SeriesYValues build those ranges for sheet k.
  const TChartLayout layout = ChartLayout(graph);
  lxw_chartsheet* cs = workbook_add_chartsheet(book, Utf8(plot).constData());
  // Straight lines with markers. When markers are off, the markers are removed series by series
  // below.
  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
  if (cs == nullptr || chart == nullptr) return cannot + QStringLiteral("could not be charted");
  for (int s = 1; s <= layout.series; ++s) {
    lxw_chart_series* series = chart_add_series(chart, Utf8(SeriesXValues(k, s, layout.lastRow)).constData(),
                                                Utf8(SeriesYValues(k, s, layout.lastRow)).constData());
    if (series == nullptr) return cannot + QStringLiteral("could not be charted");
    // Series s takes its name from curve s - 1, the same curve whose columns its ranges cover.
    chart_series_set_name(series, Utf8(graph.Lines(s - 1).LineName()).constData());
    if (!markers) chart_series_set_marker_type(series, LXW_CHART_MARKER_NONE);
  }
  chart_title_off(chart);
  chart_axis_set_name(chart->x_axis, Utf8(graph.XAxisTitle()).constData());
  chart_axis_set_name(chart->y_axis, Utf8(graph.YAxisTitle()).constData());
  chart_axis_major_gridlines_set_visible(chart->x_axis, LXW_TRUE);
  chart_axis_major_gridlines_set_visible(chart->y_axis, LXW_TRUE);
  // Depth grows downward on graphs drawn with their horizontal axis on top.
  if (graph.XOnTop) chart_axis_set_reverse(chart->y_axis);
  // Places the chart on its chart sheet. Only after this succeeds does the graph count as
  // complete.
  if (chartsheet_set_chart(cs, chart) != LXW_NO_ERROR) return cannot + QStringLiteral("could not be charted");
  legend.Text(r, 6, QStringLiteral("Complete"));
  return {};
}

// Stacks each table vertically: a bold title, a bold heading row, one row per value row, then a
// blank row. For example, a table with two value rows fills rows 1 to 4, leaves row 5 blank, and
// the next title goes on row 6.
QString AddCapacitySheet(lxw_workbook* book, const std::vector<TCapacityTable>& tables, lxw_format* bold) {
  lxw_worksheet* ws = workbook_add_worksheet(book, "Capacity");
  if (ws == nullptr) return QStringLiteral("the sheet Capacity could not be added");
  TSheet sheet(ws);
  int row = 1;
  // The largest heading count over all tables; FitColumns covers columns 1 to that.
  int widest = 0;
  for (const TCapacityTable& table : tables) {
    // Title, not Text, so a long title spilling to the right does not widen column A.
    sheet.Title(row++, 1, table.title, bold);
    for (int c = 0; c < table.heads.size(); ++c) sheet.Text(row, c + 1, table.heads[c], bold);
    ++row;
    for (const std::vector<double>& values : table.rows) {
      for (size_t c = 0; c < values.size(); ++c) sheet.Number(row, static_cast<int>(c) + 1, values[c]);
      ++row;
    }
    ++row;  // a blank row between cases
    widest = std::max(widest, static_cast<int>(table.heads.size()));
  }
  sheet.FitColumns(1, widest);
  return {};
}

// libxlsxwriter cannot style a chart legend: the written charts get their
// legend's shape properties (white fill, black border) by rewriting the
// chart parts of the finished zip. Returns the reason it failed, or "".
constexpr char kLegendShape[] =
    "<c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill>"
    "<a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr>";

// One archive entry: its name and its uncompressed bytes.
struct TZipPart {
  QByteArray name;
  QByteArray data;
};

// Reads every entry of the zip at `path` into `parts`, in archive order, and returns false on any
// open, read or close failure. Entries read before a failure stay in `parts`.
bool ReadZipParts(const QByteArray& path, std::vector<TZipPart>& parts) {
  unzFile zip = unzOpen64(path.constData());
  if (zip == nullptr) return false;
  bool ok = unzGoToFirstFile(zip) == UNZ_OK;
  while (ok) {
    unz_file_info64 info{};
    // Passing one byte less than the buffer size keeps a terminating zero even for a name that
    // fills the buffer.
    char name[512] = {};
    ok = unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK &&
         unzOpenCurrentFile(zip) == UNZ_OK;
    if (!ok) break;
    // The buffer is sized from the uncompressed size recorded in the entry's header.
    TZipPart part{QByteArray(name), QByteArray(static_cast<qsizetype>(info.uncompressed_size), '\0')};
    // An empty entry is not read at all. Otherwise the whole entry must come back in one read for
    // `ok` to stay true.
    const int read = part.data.isEmpty() ? 0 : unzReadCurrentFile(zip, part.data.data(), static_cast<unsigned>(part.data.size()));
    ok = unzCloseCurrentFile(zip) == UNZ_OK && read == part.data.size();
    parts.push_back(std::move(part));
    const int next = unzGoToNextFile(zip);
    // Reaching the end of the list ends the loop with `ok` as it stands; any other result of
    // moving on clears it.
    if (next == UNZ_END_OF_LIST_OF_FILE) break;
    ok = ok && next == UNZ_OK;
  }
  // Runs on every path after a successful open, including after failures.
  unzClose(zip);
  return ok;
}

// APPEND_STATUS_CREATE starts a new archive at `path`, so the original content is replaced by
// `parts`, deflated entry by entry.
bool WriteZipParts(const QByteArray& path, const std::vector<TZipPart>& parts) {
  zipFile zip = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const TZipPart& part : parts) {
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;  // the earliest date a zip can hold, as libxlsxwriter writes
    info.tmz_date.tm_mday = 1;
    // Once `ok` is false, the && chain skips every later open, write and close, but the loop
    // continues to its end.
    ok = ok &&
         zipOpenNewFileInZip64(zip, part.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
         zipWriteInFileInZip(zip, part.data.constData(), static_cast<unsigned>(part.data.size())) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
  }
  // zipClose runs even after a failed entry, so the file is always closed.
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Works on the whole archive in memory: only entries under "xl/charts/chart" are changed, and
// every other entry is written back unchanged under the same path.
QString StyleChartLegends(const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  std::vector<TZipPart> parts;
  if (!ReadZipParts(file, parts)) return QStringLiteral("the written workbook could not be read back");
  for (TZipPart& part : parts)
    if (part.name.startsWith("xl/charts/chart")) part.data.replace("</c:legend>", QByteArray(kLegendShape) + "</c:legend>");
  if (!WriteZipParts(file, parts)) return QStringLiteral("the charts' legends could not be written");
  return {};
}

// Writes the whole workbook into `path`; returns the reason it could not, or "".
QString WriteWorkbookFile(const TWorkbookContent& content, const QString& path, TWorkbookResult& result) {
  lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
  if (book == nullptr) return QStringLiteral("the workbook could not be created");
  // Bold and vertically centred. It is shared by the Legend headings and the Capacity titles and
  // headings.
  lxw_format* header = workbook_add_format(book);
  format_set_bold(header);
  format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);

  lxw_worksheet* ws = workbook_add_worksheet(book, "Legend");
  // From here on, `error` holds the first failure, and each later step runs only while it is
  // empty.
  QString error = ws == nullptr ? QStringLiteral("the sheet Legend could not be added") : QString();
  if (error.isEmpty()) {
    TSheet legend(ws);
    const QStringList heads = LegendHeader();
    // The Legend headings start at column B of row 2.
    for (int c = 0; c < heads.size(); ++c) legend.Text(2, c + 2, heads[c], header);
    const int n = static_cast<int>(content.graphs.size());
    // All graph numbers are written before any graph is added, so they appear even for graphs
    // after one that fails.
    for (int k = 1; k <= n; ++k) legend.Number(k + 2, 2, k);
    for (int k = 1; error.isEmpty() && k <= n; ++k) {
      const TGraphPlot& graph = *content.graphs[static_cast<size_t>(k - 1)];
      // Once any graph has more curves than kMaxChartSeries, the flag stays set.
      result.truncated = result.truncated || graph.LineCount() > kMaxChartSeries;
      error = AddGraph(book, legend, k, graph, content.markers);
    }
    legend.FitColumns(2, 6);
  }
  if (error.isEmpty() && !content.capacity.empty()) error = AddCapacitySheet(book, content.capacity, header);
  // workbook_close must run on every path, because it is what frees `book`.
  const lxw_error closed = workbook_close(book);  // writes the file and frees the workbook
  // A reason from building the workbook takes precedence over an error from closing it.
  if (!error.isEmpty()) return error;
  if (closed != LXW_NO_ERROR) return QString::fromUtf8(lxw_strerror(closed));
  // Legend styling is applied only to a workbook that was written completely.
  return StyleChartLegends(path);
}

}  // namespace

TWorkbookResult WriteGraphWorkbook(const TWorkbookContent& content, const QString& file) {
  const QFileInfo target(file);
  const QString failed = QStringLiteral("Cannot write the workbook ") + file + QStringLiteral(": ");
  // Writing cannot replace a folder, so this is reported before anything is created.
  if (target.isDir()) throw EInOutError(failed + QStringLiteral("a folder has that name"));
  // A temporary file beside the target: the rename that completes the
  // write stays on one file system.
  QTemporaryFile temporary(target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
  // Opening creates the file under a unique name; it is closed again so libxlsxwriter can write it
  // by path. Until autoRemove is cleared, any exception below makes the temporary object delete
  // the file.
  if (!temporary.open()) throw EInOutError(failed + temporary.errorString());
  temporary.close();
  TWorkbookResult result;
  const QString error = WriteWorkbookFile(content, temporary.fileName(), result);
  if (!error.isEmpty()) throw EInOutError(failed + error);
  // An existing target keeps its permissions. A new file gets read-write for the owner and
  // read-only for group and others.
  const QFileDevice::Permissions permissions =
      target.exists() ? QFile::permissions(file)
                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  std::error_code ec;
  // Replaces the target in one step; the temporary lives in the same folder.
  std::filesystem::rename(QFile::encodeName(temporary.fileName()).toStdString(), QFile::encodeName(file).toStdString(), ec);
  if (ec) throw EInOutError(failed + QString::fromStdString(ec.message()));
  // The file now lives under the target's name, so the temporary object must not try to remove it.
  temporary.setAutoRemove(false);
  // The renamed file carries the temporary's permissions, so the chosen ones are applied
  // afterwards.
  QFile::setPermissions(file, permissions);
  return result;
}

// The pointers point into `graphs` and are valid only while it lives.
std::vector<const TGraphPlot*> GraphsWithResults(const TGraphSet& graphs) {
  std::vector<const TGraphPlot*> list;
  for (int n : kExportOrder)
    if (graphs.HasResults(n)) list.push_back(&graphs.Graph(n));
  return list;
}

TWorkbookResult WriteProjectWorkbook(const QString& projectFile, const QString& file) {
  // `content.graphs` points into this set, which lives until WriteGraphWorkbook returns.
  TGraphSet graphs;
  ReadProjectGraphs(projectFile, graphs);
  TWorkbookContent content;
  content.graphs = GraphsWithResults(graphs);
  const QFileInfo info(projectFile);
  // The report shares the project's folder and complete base name: project "a/b.c.prj" gives
  // report "a/b.c.px9o".
  QFile report(info.dir().filePath(info.completeBaseName() + QStringLiteral(".px9o")));
  if (!report.open(QIODevice::ReadOnly)) throw EInOutError(QStringLiteral("Cannot read the report ") + report.fileName() + QStringLiteral(": ") + report.errorString());
  // The report is read as Latin-1.
  content.capacity = ReadCapacityTables(QString::fromLatin1(report.readAll()));
  return WriteGraphWorkbook(content, file);
}

}  // namespace pylox
