// The report on paper: the engine's fixed-column text printed page by page in
// a monospaced face, every line as it stands in the file (no wrapping, no
// reflowing), under a header with the project title and the report's file
// name and over a footer with the page number.
//
//   TReportHeading heading{project title, "shaft.px9o"};
//   QString error = PrintReport(printer, reportText, heading);   // a printer or a PDF file
//
// The same page painting serves the report window's Print and Export PDF and
// the calculation package of the headless runner.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

namespace pylox {

struct TReportHeading {
  QString title;     // the project title
  QString fileName;  // the report's file name, without folder
};

// Where things go on one page, in device pixels of the printer.
struct TReportPageLayout {
  QFont font;          // monospaced, sized so the widest line fits the width
  qreal lineHeight = 0;
  int linesPerPage = 1;
  QRectF header;       // title on the left, file name on the right
  QRectF body;
  QRectF footer;       // "Page n of N"
};

// The report text as lines (tabs expanded, trailing blanks and the last empty
// line dropped); a form feed starts a new page.
QStringList ReportLines(const QString& text);
// Columns of the widest line, at least 80 so short reports keep their size.
int ReportColumns(const QStringList& lines);

// The layout on the printer's page (its page rectangle and resolution).
TReportPageLayout LayoutReportPage(QPrinter& printer, int columns);
// The report's pages: runs of at most linesPerPage lines, broken also at
// form feeds.
QList<QStringList> SplitReportPages(const QStringList& lines, int linesPerPage);

// Paints one page: heading, lines and "Page n of N".
void PaintReportPage(QPainter& painter, const TReportPageLayout& layout, const TReportHeading& heading,
                     const QStringList& lines, int page, int pageCount);
// The footer text of a page.
QString PageFooterText(int page, int pageCount);

// Prints the whole report (portrait) on a printer started here; returns an
// empty text or why nothing usable was printed.
QString PrintReport(QPrinter& printer, const QString& text, const TReportHeading& heading);
// The same into a PDF file.
QString WriteReportPdf(const QString& text, const TReportHeading& heading, const QString& out);

// Why a printer or a PDF file could not be started.
QString PrinterStartError(const QPrinter& printer);

}  // namespace pylox
