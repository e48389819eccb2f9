// manualpdf: turns a manual written in Markdown into a PDF file.
//
//   manualpdf OUT.pdf "Title" CHAPTER.md [CHAPTER.md ...]
//
// The chapters are joined in the order given. Headings are numbered
// (# 1, ## 1.1, ### 1.1.1), every chapter starts on a new page, and a table
// of contents with page numbers follows the title page. Pages are US Letter
// with a header (the manual's title) and a footer (page n of N).
//
// Pagination is done here rather than by QTextDocument::print so that the
// contents can name the pages: the document is laid out once with place
// holders in the contents, the page of every heading is read from the
// layout, and the contents are filled in (the place holders have the width of
// the numbers, so the layout does not move).
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>
#include <cstdlib>

namespace {

// Sheet and type: US Letter, 0.9 in margins, 10.5 pt serif text.
constexpr qreal kMarginPt = 65;
constexpr qreal kBandPt = 22;  // header and footer bands inside the margin
constexpr qreal kBodyFontPt = 10.5;
constexpr qreal kCodeFontPt = 9.5;
const char* const kContentsTitle = "Contents";
const char* const kPagePlaceHolder = "000";

struct Heading {
  int level = 0;
  QString number;
  QString title;
};

// Numbers the Markdown headings outside code fences and collects them.
QString NumberHeadings(const QString& markdown, QList<Heading>& headings) {
  QStringList lines = markdown.split(QLatin1Char('\n'));
  int counters[6] = {0, 0, 0, 0, 0, 0};
  bool inFence = false;
  static const QRegularExpression heading(QStringLiteral("^(#{1,6})\\s+(.*)$"));
  for (QString& line : lines) {
    if (line.startsWith(QLatin1String("```"))) inFence = !inFence;
    if (inFence) continue;
    const QRegularExpressionMatch m = heading.match(line);
    if (!m.hasMatch()) continue;
    const int level = int(m.captured(1).size());
    ++counters[level - 1];
    for (int i = level; i < 6; ++i) counters[i] = 0;
    QStringList parts;
    for (int i = 0; i < level; ++i) parts << QString::number(counters[i]);
    const Heading h{level, parts.join(QLatin1Char('.')), m.captured(2).trimmed()};
    headings << h;
    line = m.captured(1) + QLatin1Char(' ') + h.number + QStringLiteral("  ") + h.title;
  }
  return lines.join(QLatin1Char('\n'));
}

// The contents as a Markdown table of the first two heading levels.
QString Contents(const QList<Heading>& headings, const QList<int>& pages) {
  QString md = QStringLiteral("# %1\n\n| | | Page |\n|---|---|--:|\n").arg(QLatin1String(kContentsTitle));
  for (int i = 0; i < headings.size(); ++i) {
    const Heading& h = headings[i];
    if (h.level > 2) continue;
    const QString page = pages.isEmpty() ? QLatin1String(kPagePlaceHolder) : QString::number(pages[i]);
    const QString title = h.level == 1 ? QStringLiteral("**%1**").arg(h.title) : h.title;
    md += QStringLiteral("| %1 | %2 | %3 |\n").arg(h.number, title, page);
  }
  return md;
}

struct Sheet {
  QSizeF body;  // points
};

// The title a third of the way down its page, centred, with the version and
// what the program is for below it.
void FormatTitlePage(QTextDocument& doc) {
  QTextCursor c(doc.begin());
  QTextBlockFormat f = c.blockFormat();
  f.setAlignment(Qt::AlignHCenter);
  f.setTopMargin(220);
  c.setBlockFormat(f);
  QTextCharFormat big;
  big.setFontPointSize(26);
  c.select(QTextCursor::BlockUnderCursor);
  c.mergeCharFormat(big);
  c.movePosition(QTextCursor::EndOfBlock);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  centred.setTopMargin(18);
  QTextCharFormat plain;
  plain.setFontPointSize(13);
  c.insertBlock(centred, plain);
  c.insertText(QStringLiteral("Version 2023.9.01"));
  c.insertBlock(centred, plain);
  c.insertText(QStringLiteral("Axial capacity and short-term settlement of drilled shafts and CFA piles"));
}

// Tables with thin collapsed rules; the contents (the first table) without
// rules across the width of the page.
void FormatTables(QTextDocument& doc) {
  bool contents = true;
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
    QTextTableFormat f = table->format();
    f.setBorderCollapse(false);
    f.setCellSpacing(0);
    f.setCellPadding(2.5);
    f.setBorderBrush(QBrush(Qt::gray));
    f.setBorder(contents ? 0 : 0.75);
    f.setBorderStyle(contents ? QTextFrameFormat::BorderStyle_None : QTextFrameFormat::BorderStyle_Solid);
    if (contents) {
      f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
      f.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 9),
                                   QTextLength(QTextLength::PercentageLength, 83),
                                   QTextLength(QTextLength::PercentageLength, 8)});
    }
    table->setFormat(f);
    contents = false;
  }
}

// Equations and listings (Markdown code blocks) in a smaller monospaced face,
// so that an equation with its units stays on one line.
void FormatCode(QTextDocument& doc) {
  QTextCharFormat code;
  code.setFontFamilies({QStringLiteral("Liberation Mono")});
  code.setFontFixedPitch(true);
  code.setFontPointSize(kCodeFontPt);
  const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // The Markdown reader marks code with the fixed-pitch system font.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.charFormat().font().family() != fixed) continue;
      QTextCursor c(&doc);
      c.setPosition(fragment.position());
      c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      c.mergeCharFormat(code);
    }
  }
}

// Builds the laid-out document: title page, contents, chapters.
void Build(QTextDocument& doc, const QString& title, const QString& contents, const QString& body,
           const Sheet& sheet) {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPointSizeF(kBodyFontPt);
  doc.setDefaultFont(font);
  doc.setDocumentMargin(0);
  doc.setPageSize(sheet.body);
  doc.setDefaultStyleSheet(QString());
  doc.setMarkdown(QStringLiteral("# %1\n\n%2\n\n%3\n\n").arg(title, contents, body),
                  QTextDocument::MarkdownDialectGitHub);
  FormatTitlePage(doc);
  FormatTables(doc);
  FormatCode(doc);
  // Chapters (and the contents) on a new page.
  bool first = true;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    QTextBlockFormat f = b.blockFormat();
    if (f.headingLevel() == 1) {
      if (!first) {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
      }
      first = false;
    }
  }
}

// Page (1-based) of each numbered heading, in the order of `headings`.
QList<int> HeadingPages(const QTextDocument& doc, const QList<Heading>& headings, qreal bodyHeight) {
  QList<int> pages;
  int next = 0;
  for (QTextBlock b = doc.begin(); b.isValid() && next < headings.size(); b = b.next()) {
    if (b.blockFormat().headingLevel() == 0) continue;
    if (!b.text().startsWith(headings[next].number + QStringLiteral("  "))) continue;
    const qreal top = doc.documentLayout()->blockBoundingRect(b).top();
    pages << int(top / bodyHeight) + 1;
    ++next;
  }
  while (pages.size() < headings.size()) pages << 0;
  return pages;
}

bool Print(QTextDocument& doc, const QString& title, const QString& out) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  printer.setDocName(title);
  printer.setCreator(QStringLiteral("PYLOX"));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const qreal scale = printer.resolution() / 72.0;
  const QSizeF body = doc.pageSize();
  const int pageCount = doc.pageCount();
  // The painter works in points here, so the header's size is given in
  // painter units (a point size would be scaled twice).
  QFont small(QStringLiteral("Liberation Sans"));
  small.setPixelSize(9);
  const qreal pageWidth = body.width() + 2 * kMarginPt;
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) printer.newPage();
    painter.save();
    painter.scale(scale, scale);
    // Header and footer (not on the title page).
    if (page > 0) {
      painter.setFont(small);
      painter.setPen(Qt::darkGray);
      painter.drawText(QRectF(kMarginPt, kMarginPt - kBandPt, body.width(), kBandPt - 6),
                       Qt::AlignRight | Qt::AlignBottom, title);
      painter.drawLine(QPointF(kMarginPt, kMarginPt - 4), QPointF(pageWidth - kMarginPt, kMarginPt - 4));
      painter.drawText(QRectF(kMarginPt, kMarginPt + body.height() + 6, body.width(), kBandPt),
                       Qt::AlignHCenter | Qt::AlignTop,
                       QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount));
    }
    painter.translate(kMarginPt, kMarginPt - page * body.height());
    const QRectF view(0, page * body.height(), body.width(), body.height());
    painter.setClipRect(view);
    doc.drawContents(&painter, view);
    painter.restore();
  }
  return painter.end();
}

QString ReadChapters(int first, int argc, char** argv, bool& ok) {
  QString all;
  ok = true;
  for (int i = first; i < argc; ++i) {
    QFile f(QString::fromLocal8Bit(argv[i]));
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "manualpdf: cannot read %s\n", argv[i]);
      ok = false;
      continue;
    }
    all += QString::fromUtf8(f.readAll()) + QStringLiteral("\n\n");
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: manualpdf OUT.pdf TITLE CHAPTER.md...\n");
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString title = QString::fromLocal8Bit(argv[2]);
  bool ok = false;
  QList<Heading> headings;
  const QString body = NumberHeadings(ReadChapters(3, argc, argv, ok), headings);
  if (!ok) return 1;
  const Sheet sheet{QSizeF(QPageSize(QPageSize::Letter).size(QPageSize::Point).width() - 2 * kMarginPt,
                           QPageSize(QPageSize::Letter).size(QPageSize::Point).height() - 2 * kMarginPt)};
  QTextDocument doc;
  Build(doc, title, Contents(headings, {}), body, sheet);
  const QList<int> pages = HeadingPages(doc, headings, sheet.body.height());
  Build(doc, title, Contents(headings, pages), body, sheet);
  if (!Print(doc, title, out)) {
    std::fprintf(stderr, "manualpdf: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
