/*
 * Prints a plain-text report as monospaced pages, on a QPrinter or into a PDF file. PrintReport
 * first normalises the text into lines and measures the widest one. From that it picks one font
 * size between 6 and 10 points that fits the line across the page inside 0.6-inch margins. The
 * lines are then split into pages at form feeds or when a page is full, and each page gets a
 * heading, a rule and a "Page N of M" footer. The layout is computed once from the printer's
 * resolution and shared by every page.
 */
#include "frontend/results/ReportPages.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace pylox {

namespace {

// The sheet: US Letter, portrait, with 0.6 in margins; the heading and the
// footer take one band of 1.6 lines each inside the margins.
constexpr qreal kMarginInches = 0.6;
// Largest and smallest type of the report's lines (points): 10 pt gives the
// 80 columns of a plain report; the widest reports go down to 6 pt.
constexpr qreal kLargestPoints = 10.0;
constexpr qreal kSmallestPoints = 6.0;
constexpr qreal kBandLines = 1.6;
constexpr int kMinimumColumns = 80;
// Tab stops fall every eight columns.
constexpr int kTabWidth = 8;

QFont ReportFont(qreal points) {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(points);
  return font;
}

QString ExpandTabs(const QString& line) {
  if (!line.contains(QLatin1Char('\t'))) return line;
  QString out;
  for (QChar c : line) {
    if (c == QLatin1Char('\t')) {
      // Spaces pad to the next multiple of 8, counted on the output so far: "ab\tc" becomes "ab",
      // six spaces, then "c".
      out += QString(kTabWidth - out.size() % kTabWidth, QLatin1Char(' '));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

QStringList ReportLines(const QString& text) {
  QString normal = text;
  // CRLF is replaced before any lone CR, so each Windows line ending gives one break rather than
  // two.
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = normal.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    line = ExpandTabs(line);
    while (!line.isEmpty() && line.back() == QLatin1Char(' ')) line.chop(1);
  }
  // A final newline leaves one empty last piece, and only that one is dropped.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

int ReportColumns(const QStringList& lines) {
  // The width starts at 80, so shorter reports keep the 10-point type.
  int widest = kMinimumColumns;
  for (const QString& line : lines) widest = std::max(widest, int(line.size()));
  return widest;
}

TReportPageLayout LayoutReportPage(QPrinter& printer, int columns) {
  const qreal dpi = printer.resolution();
  const QRectF page(QPointF(0, 0), QSizeF(printer.width(), printer.height()));
  const QRectF inside = page.adjusted(kMarginInches * dpi, kMarginInches * dpi, -kMarginInches * dpi,
                                      -kMarginInches * dpi);
  // Fit the widest line to the width: the advance of a monospaced face grows
  // in proportion to its size.
  const QFontMetricsF unit(ReportFont(kLargestPoints), &printer);
  // The type scales with the width. If the line measures 9 inches at 10 pt and the page has 7.3
  // inches inside the margins, the type is 10 × 7.3 / 9 ≈ 8.1 pt. Narrower lines are capped at 10
  // pt; wider ones stop at 6 pt and run past the margin.
  const qreal advance = unit.horizontalAdvance(QString(columns, QLatin1Char('M')));
  const qreal points = std::clamp(kLargestPoints * inside.width() / advance, kSmallestPoints, kLargestPoints);
  TReportPageLayout layout;
  layout.font = ReportFont(points);
  const QFontMetricsF metrics(layout.font, &printer);
  layout.lineHeight = metrics.lineSpacing();
  const qreal band = kBandLines * layout.lineHeight;
  layout.header = QRectF(inside.left(), inside.top(), inside.width(), band);
  layout.footer = QRectF(inside.left(), inside.bottom() - band, inside.width(), band);
  layout.body = QRectF(inside.left(), layout.header.bottom(), inside.width(),
                       layout.footer.top() - layout.header.bottom());
  // There is at least one line per page, so SplitReportPages always makes progress even when the
  // body is shorter than one line.
  layout.linesPerPage = std::max(1, int(layout.body.height() / layout.lineHeight));
  return layout;
}

QList<QStringList> SplitReportPages(const QStringList& lines, int linesPerPage) {
  QList<QStringList> pages;
  QStringList page;
  for (QString line : lines) {
    bool newPage = false;
    // Leading form feeds start a new page, and several count as one. A form feed on an empty page
    // adds no blank page.
    while (line.startsWith(QLatin1Char('\f'))) {
      line.remove(0, 1);
      newPage = true;
    }
    // A full page is closed before the next line is added to a fresh one.
    if ((newPage && !page.isEmpty()) || page.size() == linesPerPage) {
      pages << page;
      page.clear();
    }
    page << line;
  }
  // Empty input still yields one empty page, so a heading and footer are always printed.
  if (!page.isEmpty() || pages.isEmpty()) pages << page;
  return pages;
}

QString PageFooterText(int page, int pageCount) {
  return QStringLiteral("Page %1 of %2").arg(page).arg(pageCount);
}

void PaintReportPage(QPainter& painter, const TReportPageLayout& layout, const TReportHeading& heading,
                     const QStringList& lines, int page, int pageCount) {
  painter.save();
  painter.setPen(Qt::black);
  QFont small = layout.font;
  small.setBold(true);
  painter.setFont(small);
  const QFontMetricsF metrics(small, painter.device());
  const QString file = heading.fileName;
  const qreal fileWidth = metrics.horizontalAdvance(file);
  // The title is elided to leave room for the file name plus a gap of one line height; the file
  // name is always drawn whole at the right.
  const QString title = metrics.elidedText(heading.title, Qt::ElideRight,
                                           std::max<qreal>(0, layout.header.width() - fileWidth - layout.lineHeight));
  painter.drawText(layout.header, Qt::AlignLeft | Qt::AlignTop, title);
  painter.drawText(layout.header, Qt::AlignRight | Qt::AlignTop, file);
  // The rule sits 1.2 lines below the top of the 1.6-line heading band.
  const qreal rule = layout.header.top() + 1.2 * layout.lineHeight;
  painter.drawLine(QPointF(layout.header.left(), rule), QPointF(layout.header.right(), rule));
  painter.setFont(layout.font);
  painter.drawText(layout.footer, Qt::AlignHCenter | Qt::AlignBottom, PageFooterText(page, pageCount));
  const QFontMetricsF body(layout.font, painter.device());
  // Lines are drawn at their baselines, the first one ascent below the top of the body.
  qreal y = layout.body.top() + body.ascent();
  for (const QString& line : lines) {
    painter.drawText(QPointF(layout.body.left(), y), line);
    y += layout.lineHeight;
  }
  painter.restore();
}

QString PrinterStartError(const QPrinter& printer) {
  const QString file = printer.outputFileName();
  return file.isEmpty() ? QStringLiteral("The printer could not be started.")
                        : QStringLiteral("Cannot write \"%1\".").arg(file);
}

QString PrintReport(QPrinter& printer, const QString& text, const TReportHeading& heading) {
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(heading.fileName);
  const QStringList lines = ReportLines(text);
  const TReportPageLayout layout = LayoutReportPage(printer, ReportColumns(lines));
  const QList<QStringList> pages = SplitReportPages(lines, layout.linesPerPage);
  QPainter painter;
  // Nothing is painted when the painter cannot start. The message names the output file when one
  // is set.
  if (!painter.begin(&printer)) return PrinterStartError(printer);
  for (int i = 0; i < pages.size(); ++i) {
    // begin opened the first page, so newPage is called only before the second and later pages.
    if (i > 0) printer.newPage();
    PaintReportPage(painter, layout, heading, pages[i], i + 1, int(pages.size()));
  }
  return painter.end() ? QString() : QStringLiteral("The pages could not be finished.");
}

QString WriteReportPdf(const QString& text, const TReportHeading& heading, const QString& out) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  // The printer's own margins are zero, so width() and height() cover the whole sheet and
  // LayoutReportPage applies the 0.6-inch margins itself.
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  return PrintReport(printer, text, heading);
}

}  // namespace pylox
