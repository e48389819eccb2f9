// The report on paper: lines kept as they stand, pages cut by length and by
// form feeds, the type fitted to the widest line, PDF files with one page per
// cut, and the headless runner's calculation package.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

#include "frontend/results/ReportPages.h"
#include "tests/frontend/components/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace pylox::test {
namespace {

// Reads a whole file, or gives an empty array when it cannot be opened, so a missing PDF yields no
// page boxes rather than failing here.
QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page boxes of a PDF written by Qt, in page order.
QStringList MediaBoxes(const QByteArray& pdf) {
  QStringList boxes;
  // Each page's /MediaBox gives its width, then its height, in points; width below height counts
  // as portrait, anything else (a square page too) as landscape.
  static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
  for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const auto m = it.next();
    boxes << (m.captured(1).toDouble() < m.captured(2).toDouble() ? QStringLiteral("portrait")
                                                                     : QStringLiteral("landscape"));
  }
  return boxes;
}

// Builds count lines, each its number padded with dots to width characters and ended by CR LF;
// count 3 and width 5 give "1....", "2....", "3....".
QString NumberedLines(int count, int width) {
  QString text;
  for (int i = 1; i <= count; ++i) text += QString::number(i).leftJustified(width, QLatin1Char('.')) + "\r\n";
  return text;
}

TEST(ReportPages, LinesAreKeptAsTheyStand) {
  struct Case {
    const char* name;
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {"carriage returns", "  A   1.0\r\n  B\r\n", {"  A   1.0", "  B"}},
      {"trailing blanks go, leading stay", "   x   \n", {"   x"}},
      {"tabs to columns of eight", "ab\tc\n\td\n", {"ab      c", "        d"}},
      {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
      {"form feed kept for the page cut", "a\n\fb\n", {"a", "\fb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReportLines(c.text), c.lines);
  }
  // A short line still gets 80 columns, while a 132-character line gets 132.
  EXPECT_EQ(ReportColumns({"short"}), 80);
  EXPECT_EQ(ReportColumns({QString(132, 'x')}), 132);
}

TEST(ReportPages, PagesAreCutByLengthAndByFormFeeds) {
  QStringList lines;
  // 130 lines at 60 per page give pages of 60, 60 and 10 lines, the third starting at "120".
  for (int i = 0; i < 130; ++i) lines << QString::number(i);
  const QList<QStringList> pages = SplitReportPages(lines, 60);
  ASSERT_EQ(pages.size(), 3);
  EXPECT_EQ(pages[0].size(), 60);
  EXPECT_EQ(pages[2].size(), 10);
  EXPECT_EQ(pages[2].front(), "120");

  // A line that starts with a form feed opens a new page and loses the form feed: "a" and "b" fill
  // the first page, "c" and "d" the second.
  const QList<QStringList> fed = SplitReportPages({"a", "b", "\fc", "d"}, 60);
  ASSERT_EQ(fed.size(), 2);
  EXPECT_EQ(fed[1], (QStringList{"c", "d"}));
  EXPECT_EQ(SplitReportPages({}, 60).size(), 1);  // an empty report still has its page
}

TEST(ReportPages, TypeFitsTheWidestLineOnTheSheet) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  // Zero printer margins, so that the report layout alone places header, body and footer on the
  // Letter sheet.
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  for (int columns : {80, 132}) {
    SCOPED_TRACE(columns);
    const TReportPageLayout layout = LayoutReportPage(printer, columns);
    const QFontMetricsF metrics(layout.font, &printer);
    // A row of columns 'M' characters, a wide glyph, must fit the body width at the chosen font.
    EXPECT_LE(metrics.horizontalAdvance(QString(columns, 'M')), layout.body.width());
    EXPECT_LE(layout.header.bottom(), layout.body.top());
    EXPECT_LE(layout.body.bottom(), layout.footer.top());
    EXPECT_LE(layout.linesPerPage * layout.lineHeight, layout.body.height());
    EXPECT_GE(layout.linesPerPage, 55);  // a US Letter page holds a report page
  }
  EXPECT_DOUBLE_EQ(LayoutReportPage(printer, 80).font.pointSizeF(), 10.0);
  EXPECT_EQ(PageFooterText(2, 7), "Page 2 of 7");
}

TEST(ReportPages, PdfHasOnePortraitPagePerCut) {
  TempDir dir;
  const QString out = QString::fromStdString(dir.file("report.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // Lines per page are taken from the same printer setup, so two full pages plus one line need
  // exactly three pages.
  const int perPage = LayoutReportPage(printer, 80).linesPerPage;
  // An empty string from WriteReportPdf means success.
  ASSERT_EQ(WriteReportPdf(NumberedLines(2 * perPage + 1, 80), {"Sand over clay", "shaft.px9o"}, out), QString());
  EXPECT_EQ(MediaBoxes(Bytes(out)), (QStringList{"portrait", "portrait", "portrait"}));

  const QString nowhere = QString::fromStdString(dir.file("no/such/report.pdf"));
  // A folder that does not exist gives a reason beginning "Cannot write", and no file is left
  // behind.
  EXPECT_TRUE(WriteReportPdf("x", {"t", "f"}, nowhere).startsWith("Cannot write"));
  EXPECT_FALSE(QFile::exists(nowhere));
}

// pylox-run --pdf: the analysis, then the report's pages, the ultimate and
// allowable capacity and the combined load-settlement graphs, and the
// elevation.
TEST(ReportPages, HeadlessRunnerWritesTheCalculationPackage) {
  TempDir dir;
  const QString project = QString::fromStdString(dir.file("shaft.px9d"));
  // Copied under the name shaft, so the runner's output file is expected as shaft.px9o beside it.
  ASSERT_TRUE(QFile::copy(PYLOX_EXAMPLES_DIR "/sand-clay-english-asd.px9d", project));
  // Each run gets its own process on the heap, so that its exit code and error output can be read
  // after the lambda returns; it waits up to two minutes.
  const auto run = [](const QStringList& arguments) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral(PYLOX_RUNNER), arguments);
    p->waitForFinished(120000);
    return p;
  };
  const QString pdf = QString::fromStdString(dir.file("package.pdf"));
  auto ok = run({"--pdf", pdf, project});
  EXPECT_EQ(ok->exitCode(), 0) << ok->readAllStandardError().toStdString();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("shaft.px9o"))));
  const QStringList boxes = MediaBoxes(Bytes(pdf));
  ASSERT_GE(boxes.size(), 6);
  // The last four pages are landscape and all before them portrait report pages; at least six
  // pages leaves at least two for the report.
  const int reportPages = int(boxes.size()) - 4;
  EXPECT_EQ(boxes.mid(0, reportPages), QStringList(reportPages, "portrait"));  // the report
  EXPECT_EQ(boxes.mid(reportPages), QStringList(4, "landscape"));              // 3 graphs, the elevation

  auto notPdf = run({"--pdf", QString::fromStdString(dir.file("package.txt")), project});
  // A .txt target is refused with exit code 1, whereas a missing project file or a missing project
  // argument gives 2.
  EXPECT_EQ(notPdf->exitCode(), 1);
  EXPECT_TRUE(notPdf->readAllStandardError().contains("cannot write the calculation package"));
  auto missing = run({"--pdf", pdf, QString::fromStdString(dir.file("missing.px9d"))});
  EXPECT_EQ(missing->exitCode(), 2);
  auto usage = run({"--pdf", pdf});
  EXPECT_EQ(usage->exitCode(), 2);
}

}  // namespace
}  // namespace pylox::test
