#include "frontend/results/SideExport.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/results/SidePaint.h"

namespace pylox {

namespace {

// The sheet of a page written without a printer: US Letter, landscape, no
// margins (the drawing keeps a tenth of the sheet free on every side).
const QPageSize::PageSizeId kSheet = QPageSize::Letter;
// Resolution of a PNG page: fine enough to read the labels when printed.
constexpr int kImageDpi = 150;

QString WritePdf(const TSideProject& p, const QString& out) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  printer.setPageSize(QPageSize(kSheet));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  return PrintSidePage(printer, p, false);
}

QString WritePng(const TSideProject& p, const QString& out) {
  const QImage page = SidePageImage(p, false, QPageSize(kSheet), kImageDpi);
  if (page.isNull()) return SideCannotScaleText();
  return page.save(out, "PNG") ? QString() : QStringLiteral("Cannot write \"%1\".").arg(out);
}

}  // namespace

QString WriteElevationPage(const QString& project, const QString& out) {
  const QString suffix = QFileInfo(out).suffix().toLower();
  if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png"))
    return QStringLiteral("\"%1\" is neither a PDF file (.pdf) nor a PNG image (.png).").arg(out);
  const int filter = FilterOfFileName(project);
  if (filter == 0) return QStringLiteral("\"%1\" is not a project file (.px9d, .px8d or .pxd).").arg(project);
  TProjectTables tables;
  const std::unique_ptr<TProgramData> data = TProgramData::CreateFromFile(tables, project, filter);
  // A partly read project would be drawn with default layers in place of
  // what could not be read.
  if (!data->ReadError().isEmpty()) return data->ReadError();
  const TSideProject p = ReadSideProject(*data, tables);
  return suffix == QLatin1String("pdf") ? WritePdf(p, out) : WritePng(p, out);
}

int ElevationCommand(int argc, char** argv, const std::string& out, const std::string& project) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  QString error = WriteElevationPage(QString::fromLocal8Bit(project.c_str()), QString::fromLocal8Bit(out.c_str()));
  if (error.isEmpty()) {
    std::cout << "elevation of " << project << " written to " << out << "\n";
    return 0;
  }
  // The reader's messages put the line and item before a carriage return.
  error.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  std::cerr << "pylox-run: cannot draw the elevation of " << project << ": " << error.toLocal8Bit().constData()
            << "\n";
  return 1;
}

}  // namespace pylox
