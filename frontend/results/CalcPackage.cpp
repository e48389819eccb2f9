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
#include "frontend/results/ReportPages.h"
#include "frontend/results/SidePaint.h"

namespace pylox {

namespace {

// The pages after the report, each painted on a landscape page of its own.
struct TPictureSet {
  TSideProject side;
  int Count() const { return 1; }
};

// Paints the elevation page with the package's heading and footer.
void PaintElevationPage(QPainter& painter, QPrinter& printer, const TPictureSet& pictures,
                        const TReportHeading& heading, const TReportPageLayout& type, int page, int pageCount) {
  const TSideDrawing drawing = BuildSideDrawing(pictures.side);
  const std::optional<TSideLayout> side =
      PageLayout(pictures.side, drawing, printer.width(), printer.height(), printer.resolution());
  if (side) PaintSide(painter, pictures.side, drawing, *side, false);
  // The heading and footer in the report's type, moved to the landscape page.
  TReportPageLayout frame = type;
  const qreal margin = type.header.left();
  frame.header.setWidth(printer.width() - 2 * margin);
  frame.footer = QRectF(margin, printer.height() - margin - type.footer.height(), frame.header.width(),
                        type.footer.height());
  PaintReportPage(painter, frame, heading, {}, page, pageCount);
}

QString ReadReport(const QString& report, QString& text) {
  QFile file(report);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Cannot read the report \"%1\".").arg(report);
  text = QString::fromLatin1(file.readAll());
  return {};
}

}  // namespace

QString WriteCalculationPackage(const QString& project, const QString& report, const QString& out) {
  if (QFileInfo(out).suffix().toLower() != QLatin1String("pdf"))
    return QStringLiteral("\"%1\" is not a PDF file (.pdf).").arg(out);
  const int filter = FilterOfFileName(project);
  if (filter == 0) return QStringLiteral("\"%1\" is not a project file (.px9d, .px8d or .pxd).").arg(project);
  QString text;
  if (QString error = ReadReport(report, text); !error.isEmpty()) return error;
  TProjectTables tables;
  const std::unique_ptr<TProgramData> data = TProgramData::CreateFromFile(tables, project, filter);
  if (!data->ReadError().isEmpty()) return data->ReadError();
  const TPictureSet pictures{ReadSideProject(*data, tables)};
  const TReportHeading heading{data->Title, QFileInfo(report).fileName()};

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(QFileInfo(project).completeBaseName());
  const QStringList lines = ReportLines(text);
  const TReportPageLayout layout = LayoutReportPage(printer, ReportColumns(lines));
  const QList<QStringList> pages = SplitReportPages(lines, layout.linesPerPage);
  const int pageCount = int(pages.size()) + pictures.Count();

  QPainter painter;
  if (!painter.begin(&printer)) return PrinterStartError(printer);
  int page = 0;
  for (const QStringList& pageLines : pages) {
    if (page > 0) printer.newPage();
    PaintReportPage(painter, layout, heading, pageLines, ++page, pageCount);
  }
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.newPage();
  PaintElevationPage(painter, printer, pictures, heading, layout, ++page, pageCount);
  return painter.end() ? QString() : QStringLiteral("The pages could not be finished.");
}

int PdfCommand(int argc, char** argv, const std::string& out, const std::string& project) {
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
  error.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::cerr << "pylox-run: cannot write the calculation package of " << project << ": "
            << error.toLocal8Bit().constData() << "\n";
  return 1;
}

}  // namespace pylox
