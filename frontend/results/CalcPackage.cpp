/*
 * Builds a PDF calculation package for a project from the report text, the project file and its
 * plot data. The report is printed on portrait Letter pages, followed by a landscape page for each
 * chosen graph and one for the elevation, each with the report's heading and footer. Every failure
 * comes back as a message string, and an empty string means the file was written. PdfCommand is
 * the command-line entry: it takes the report path from the project's base name with .px9o.
 */
#include "frontend/results/CalcPackage.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/results/GraphSet.h"
#include "frontend/results/PlotDataReader.h"
#include "frontend/results/PlotPainter.h"
#include "frontend/results/ReportPages.h"
#include "frontend/results/SidePaint.h"

namespace pylox {

namespace {

// The graphs of the package, in order: the ultimate and the allowable or
// factored capacity against depth, then the load-settlement curves (the
// three curves together when the bounds were computed, else the one curve).
QList<int> PackageGraphs(const TGraphSet& graphs) {
  // The capacity graphs come first, gnCombine before gnCombineD. At most one settlement graph
  // follows: the combined one when it has results, else the single axial curve, never both.
  QList<int> chosen;
  for (int n : {int(gnCombine), int(gnCombineD)})
    if (graphs.HasResults(n)) chosen << n;
  if (graphs.HasResults(gnCombinedSettle)) {
    chosen << gnCombinedSettle;
  } else if (graphs.HasResults(gnAxial)) {
    chosen << gnAxial;
  }
  return chosen;
}

// The pages after the report, each painted on a landscape page of its own:
// the graphs, then the elevation.
struct TPictureSet {
  TSideProject side;
  const TGraphSet* graphs = nullptr;
  QList<int> graphNumbers;
  // Plus one for the elevation page, which is always printed: three graphs give four pages after
  // the report.
  int Count() const { return int(graphNumbers.size()) + 1; }
};

// The heading and footer in the report's type, moved to the landscape page.
void PaintLandscapeFrame(QPainter& painter, QPrinter& printer, const TReportHeading& heading,
                         const TReportPageLayout& type, int page, int pageCount) {
  // The report's header margin is reused on the landscape page; the header is widened to the page
  // width less two margins, and the footer keeps its height and sits one margin above the bottom
  // edge.
  TReportPageLayout frame = type;
  const qreal margin = type.header.left();
  frame.header.setWidth(printer.width() - 2 * margin);
  frame.footer = QRectF(margin, printer.height() - margin - type.footer.height(), frame.header.width(),
                        type.footer.height());
  PaintReportPage(painter, frame, heading, {}, page, pageCount);
}

// A graph inside one-inch margins, drawn as the graph window prints it.
void PaintGraphPage(QPainter& painter, QPrinter& printer, const TGraphPlot& graph) {
  // Resolution is dots per inch, so inch is one inch in device pixels and the area is the page
  // less an inch on each side.
  const int inch = printer.resolution();
  const QRect area(inch, inch, printer.width() - 2 * inch, printer.height() - 2 * inch);
  // Save and restore keep the graph's pen, font and transform from leaking into the frame painted
  // after it.
  painter.save();
  PaintGraph(painter, graph, area, inch, inch, true);
  painter.restore();
}

// Paints the elevation page.
void PaintElevationPage(QPainter& painter, QPrinter& printer, const TSideProject& side) {
  const TSideDrawing drawing = BuildSideDrawing(side);
  const std::optional<TSideLayout> layout =
      PageLayout(side, drawing, printer.width(), printer.height(), printer.resolution());
  // When no layout fits the page, the elevation page holds only its frame.
  if (layout) PaintSide(painter, side, drawing, *layout, false);
}

QString ReadReport(const QString& report, QString& text) {
  QFile file(report);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Cannot read the report \"%1\".").arg(report);
  text = QString::fromLatin1(file.readAll());
  return {};
}

}  // namespace

QString WriteCalculationPackage(const QString& project, const QString& report, const QString& out) {
  // The suffix is compared in lower case, so "out.PDF" passes.
  if (QFileInfo(out).suffix().toLower() != QLatin1String("pdf"))
    return QStringLiteral("\"%1\" is not a PDF file (.pdf).").arg(out);
  const int filter = FilterOfFileName(project);
  if (filter == 0) return QStringLiteral("\"%1\" is not a project file (.px9d, .px8d or .pxd).").arg(project);
  QString text;
  if (QString error = ReadReport(report, text); !error.isEmpty()) return error;
  TProjectTables tables;
  const std::unique_ptr<TProgramData> data = TProgramData::CreateFromFile(tables, project, filter);
  // A project that reads with an error stops the package before any page is started.
  if (!data->ReadError().isEmpty()) return data->ReadError();
  const QFileInfo info(project);
  const QString plotFile = info.dir().filePath(info.completeBaseName() + QStringLiteral(".px9p"));
  TGraphSet graphs;
  if (const TPlotDataResult r = ReadPlotData(graphs, *data, plotFile); !r.ok)
    return QStringLiteral("The graphs cannot be read from \"%1\": %2").arg(plotFile, r.error);
  const TPictureSet pictures{ReadSideProject(*data, tables), &graphs, PackageGraphs(graphs)};
  const TReportHeading heading{data->Title, QFileInfo(report).fileName()};

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  // Zero margins let the report layout place the heading and footer itself in page coordinates.
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(QFileInfo(project).completeBaseName());
  const QStringList lines = ReportLines(text);
  const TReportPageLayout layout = LayoutReportPage(printer, ReportColumns(lines));
  const QList<QStringList> pages = SplitReportPages(lines, layout.linesPerPage);
  // The total goes into every footer: 12 report pages and two graphs make 15 pages with the
  // elevation.
  const int pageCount = int(pages.size()) + pictures.Count();

  QPainter painter;
  if (!painter.begin(&printer)) return PrinterStartError(printer);
  int page = 0;
  for (const QStringList& pageLines : pages) {
    // Begin already opened the first page, so a new page is added only between report pages.
    if (page > 0) printer.newPage();
    PaintReportPage(painter, layout, heading, pageLines, ++page, pageCount);
  }
  // The orientation changes before the next newPage, so every page after the report is landscape.
  printer.setPageOrientation(QPageLayout::Landscape);
  for (int n : pictures.graphNumbers) {
    printer.newPage();
    PaintGraphPage(painter, printer, pictures.graphs->Graph(n));
    PaintLandscapeFrame(painter, printer, heading, layout, ++page, pageCount);
  }
  printer.newPage();
  PaintElevationPage(painter, printer, pictures.side);
  PaintLandscapeFrame(painter, printer, heading, layout, ++page, pageCount);
  // End can still fail while the file is being finished, which is reported as its own message.
  return painter.end() ? QString() : QStringLiteral("The pages could not be finished.");
}

int PdfCommand(int argc, char** argv, const std::string& out, const std::string& project) {
  // A platform the user has set is kept; otherwise offscreen lets the command run without a
  // display.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const QString projectPath = QString::fromLocal8Bit(project.c_str());
  const QFileInfo info(projectPath);
  const QString report = info.dir().filePath(info.completeBaseName() + QStringLiteral(".px9o"));
  QString error = WriteCalculationPackage(projectPath, report, QString::fromLocal8Bit(out.c_str()));
  if (error.isEmpty()) {
    std::cout << "calculation package of " << project << " written to " << out << "\n";
    return 0;
  }
  // Messages use carriage returns as line breaks, which are turned into newlines for the terminal.
  error.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::cerr << "pylox-run: cannot write the calculation package of " << project << ": "
            << error.toLocal8Bit().constData() << "\n";
  return 1;
}

}  // namespace pylox
