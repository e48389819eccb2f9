#include "frontend/ui/TextWindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStringDecoder>
#include <QStyle>
#include <QToolButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "frontend/results/ReportPages.h"
#include "frontend/ui/Prompts.h"

namespace pylox {

QString DecodeTextFile(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

TTextWindow::TTextWindow(QWidget* parent) : QWidget(parent) {
  setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
  fText = new QPlainTextEdit(this);
  fText->setReadOnly(true);
  fText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  fText->setLineWrapMode(QPlainTextEdit::NoWrap);
  fText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  fFindBar = new QWidget(this);
  auto* findLayout = new QHBoxLayout(fFindBar);
  findLayout->setContentsMargins(4, 2, 4, 2);
  findLayout->addWidget(new QLabel(QStringLiteral("Find:"), fFindBar));
  fFindText = new QLineEdit(fFindBar);
  findLayout->addWidget(fFindText, 1);
  auto* next = new QPushButton(QStringLiteral("Find &Next"), fFindBar);
  findLayout->addWidget(next);
  auto* copy = new QPushButton(QStringLiteral("&Copy"), fFindBar);
  findLayout->addWidget(copy);
  auto* print = new QPushButton(QStringLiteral("&Print..."), fFindBar);
  findLayout->addWidget(print);
  auto* pdf = new QPushButton(QStringLiteral("Export P&DF..."), fFindBar);
  findLayout->addWidget(pdf);
  fFindState = new QLabel(fFindBar);
  // Room for the longest note from the start, so a note never squeezes the
  // search box.
  const QFontMetrics metrics(fFindState->font());
  fFindState->setFixedWidth(
      std::max(metrics.horizontalAdvance(QString::fromLatin1(kNotFound)), metrics.horizontalAdvance(QString::fromLatin1(kWrapped))) + 8);
  findLayout->addWidget(fFindState);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(fText, 1);
  layout->addWidget(fFindBar);

  connect(next, &QPushButton::clicked, this, &TTextWindow::FindNext);
  connect(fFindText, &QLineEdit::returnPressed, this, &TTextWindow::FindNext);
  connect(copy, &QPushButton::clicked, fText, &QPlainTextEdit::copy);
  connect(print, &QPushButton::clicked, this, &TTextWindow::Print);
  connect(pdf, &QPushButton::clicked, this, &TTextWindow::ExportPdf);

  auto* find = new QAction(this);
  find->setShortcuts(QKeySequence::Find);
  find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(find, &QAction::triggered, this, &TTextWindow::ShowFindBar);
  addAction(find);
  auto* findAgain = new QAction(this);
  findAgain->setShortcuts(QKeySequence::FindNext);
  findAgain->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(findAgain, &QAction::triggered, this, &TTextWindow::FindNext);
  addAction(findAgain);
}

bool TTextWindow::LoadFile(const QString& path) {
  fPath = QFileInfo(path).absoluteFilePath();
  setWindowTitle(QFileInfo(path).fileName());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    fText->clear();
    return false;
  }
  fText->setPlainText(DecodeTextFile(file.readAll()));
  return true;
}

void TTextWindow::ShowFindBar() {
  fFindText->setFocus();
  fFindText->selectAll();
}

bool TTextWindow::FindNext() {
  const QString wanted = fFindText->text();
  if (wanted.isEmpty()) return false;
  // Where the view was, to go back to when there is nothing to show.
  const QTextCursor before = fText->textCursor();
  const int scrolled = fText->verticalScrollBar()->value();
  const int across = fText->horizontalScrollBar()->value();
  bool found = fText->find(wanted);
  bool wrapped = false;
  if (!found) {  // from the top again
    QTextCursor start = fText->textCursor();
    start.movePosition(QTextCursor::Start);
    fText->setTextCursor(start);
    found = fText->find(wanted);
    wrapped = found;
  }
  if (found) {
    fText->centerCursor();
  } else {
    fText->setTextCursor(before);
    fText->verticalScrollBar()->setValue(scrolled);
    fText->horizontalScrollBar()->setValue(across);
  }
  fFindState->setText(!found ? QString::fromLatin1(kNotFound) : wrapped ? QString::fromLatin1(kWrapped) : QString());
  return found;
}

namespace {

constexpr char kNoPrinterText[] = "No printer is installed. Use Export PDF to write the pages to a PDF file.";

}  // namespace

bool TTextWindow::ExportPdf() {
  const QFileInfo info(fPath);
  const QString out = Prompts().SaveFile({QStringLiteral("Export PDF"), info.absolutePath(),
                                          info.completeBaseName() + QStringLiteral(".pdf"),
                                          {QStringLiteral("PDF files (*.pdf)")}, QStringLiteral("pdf")});
  if (out.isEmpty()) return false;
  const QString error = WriteReportPdf(fText->toPlainText(), {fProjectTitle, info.fileName()}, out);
  if (!error.isEmpty()) Prompts().Message(TMsgKind::Warning, error);
  return error.isEmpty();
}

void TTextWindow::Print() {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    Prompts().Message(TMsgKind::Information, QString::fromLatin1(kNoPrinterText));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString error = PrintReport(printer, fText->toPlainText(), {fProjectTitle, QFileInfo(fPath).fileName()});
  if (!error.isEmpty()) Prompts().Message(TMsgKind::Warning, error);
}

}  // namespace pylox
