/*
 * Runs a dialog that keeps a list of project files and a log of run messages, both kept between
 * showings. Each button of the right-hand column calls one handler; the list handlers edit the
 * list widget and the current list file name, and the run handlers put the listed files through
 * the batch routines with a TDialogLog. That log copies each line to the memo and, during a run
 * started after a list file was opened or saved, to a messages file beside that list.
 * TFormFileRunner passes the batch loop's open and run calls to the main window. resizeEvent lays
 * out every widget by hand from the dialog size and relies on the order in which the constructor
 * adds the buttons.
 */
#include "frontend/ui/BatchDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

#include "frontend/project/BatchRun.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/Prompts.h"
#include "frontend/ui/TextWindow.h"

namespace pylox {

namespace {

// Sizes in pixels for the hand layout in resizeEvent; kButtonStep is the button height plus a
// 3-pixel gap.
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 500;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 25;
constexpr int kButtonStep = 28;

// The wait cursor for the lifetime of the object.
struct TWaitCursor {
  // The override cursor is restored in the destructor, so it also goes back when the wrapped work
  // throws.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  // Copying is deleted so one object never restores the cursor twice.
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The main window's part of a run, for the batch loop.
class TFormFileRunner : public TBatchFileRunner {
 public:
  // Holds a reference, so the form must outlive the runner; Button8Click keeps it inside one
  // block.
  explicit TFormFileRunner(TMainForm& form) : fForm(form) {}
  bool OpenFileBatch(const QString& fname, QString& msg) override { return fForm.OpenFileBatch(fname, msg); }
  int RunFileBatch(QString& msg) override { return fForm.RunFileBatch(msg); }

 private:
  TMainForm& fForm;
};

}  // namespace

// The log window, the progress bar and, during a run, the messages file.
class TDlgBatch::TDialogLog : public TBatchLog {
 public:
  explicit TDialogLog(TDlgBatch& dialog) : fDialog(dialog) {}
  // Lines from now on also go to `path` (created or replaced); false when
  // it cannot be written.
  bool AlsoWriteTo(const QString& path) {
    // A later call reopens the same QFile on the new path, truncating any earlier contents.
    fFile.setFileName(path);
    return fFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
  }
  // Each line goes to the memo and, while the file is open, to the file in UTF-8 with CRLF
  // endings, flushed at once so the file holds every line logged so far.
  void AddLine(const QString& line) override {
    fDialog.Memo1->appendPlainText(line);
    if (fFile.isOpen()) {
      fFile.write(line.toUtf8() + "\r\n");
      fFile.flush();
    }
    // The batch loop runs inside the button handler, so the event loop cannot paint before it
    // returns; repaint draws the new line immediately.
    fDialog.Memo1->repaint();
  }
  void Progress(int done, int total) override {
    // The range is set on every call because the total is only known to the caller; for example
    // done 3 of total 10 fills 30% of the bar.
    fDialog.ProgressBar1->setRange(0, total);
    fDialog.ProgressBar1->setValue(done);
    fDialog.ProgressBar1->repaint();
  }

 private:
  TDlgBatch& fDialog;
  QFile fFile;
};

// Widgets are created here and positioned only in resizeEvent; the resize call below triggers that
// first layout.
TDlgBatch::TDlgBatch(TMainForm& form) : QDialog(&form), fForm(form) {
  setWindowTitle(QStringLiteral("Multi-File Analysis (Batch Run)"));
  setMinimumSize(kMinWidth, kMinHeight);
  Label1 = new QLabel(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Edit1 = new QLineEdit(this);
  fToLabel = new QLabel(QStringLiteral("to"), this);
  fToLabel->setAlignment(Qt::AlignCenter);
  Edit2 = new QLineEdit(this);
  fMessagesLabel = new QLabel(QStringLiteral("Run Messages"), this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A fixed-pitch font without wrapping keeps each message on one line with its columns aligned.
  Memo1->setFont(QFont(QStringLiteral("Courier New"), 9));

  // The right-hand column: the list's buttons, then the log's.
  AddButton(QStringLiteral("Add File(s) To List"), &TDlgBatch::DlgBatchClick);
  // The order of these calls fixes the indices in fButtons: indices 0 to 5 (the list buttons and
  // Replace) are laid out at the top, and 6 onward beside the log. Inserting a button here shifts
  // that split.
  AddButton(QStringLiteral("Clear Selected File(s)"), &TDlgBatch::Button3Click);
  AddButton(QStringLiteral("Clear All File List"), &TDlgBatch::Button4Click);
  AddButton(QStringLiteral("Open a File List"), &TDlgBatch::Button5Click);
  AddButton(QStringLiteral("Save File List"), &TDlgBatch::Button6Click);
  AddButton(QStringLiteral("Replace"), &TDlgBatch::Button11Click);
  AddButton(QStringLiteral("Clear Run Messages"), &TDlgBatch::Button10Click);
  AddButton(QStringLiteral("Save Run Messages"), &TDlgBatch::Button7Click);
  AddButton(QStringLiteral("Open Run Messages"), &TDlgBatch::Button9Click);
  AddButton(QStringLiteral("Check Files"), &TDlgBatch::Button12Click);
  AddButton(QStringLiteral("Run All Analyses"), &TDlgBatch::Button8Click);
  fClose = new QPushButton(QStringLiteral("Close"), this);
  connect(fClose, &QPushButton::clicked, this, &TDlgBatch::Button2Click);
  resize(kMinWidth + 40, kMinHeight + 60);
  UpdateCount();
}

// Connects a plain member-function handler, so the handlers can also be called directly without a
// click.
QPushButton* TDlgBatch::AddButton(const QString& caption, void (TDlgBatch::*handler)()) {
  auto* button = new QPushButton(caption, this);
  // Without autoDefault a button never becomes the dialog's default, so Enter in the Replace edits
  // does not press a button.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, handler);
  fButtons << button;
  return button;
}

// ---------------------------------------------------------------------------
// Showing and sizing

void TDlgBatch::showEvent(QShowEvent* event) {
  // The list file name is forgotten at each showing while the list itself stays; a run then writes
  // a messages file only after a list is opened or saved again.
  fname.clear();
  UpdateCount();
  QDialog::showEvent(event);
}

// Trace at the starting size of 680 by 560. half is 280, boxWidth is 497, boxHeight is 200 and the
// button column starts at x 536. The edits sit at y 232, each 233 or 234 wide around the 30-pixel
// "to" label. The log spans y 307 to 507. Close sits at y 482.
void TDlgBatch::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int W = width();
  const int H = height();
  // Rounding half the height splits the space evenly between the list half and the log half.
  const int half = static_cast<int>(std::lround(H / 2.0));
  const int boxWidth = W - 183;
  const int boxHeight = half - 80;
  const int column = W - 144;
  Label1->setGeometry(8, 4, boxWidth, 18);
  ListBox1->setGeometry(8, 24, boxWidth, boxHeight);
  const int editRow = half - 48;
  const int editWidth = (boxWidth - 30) / 2;
  Edit1->setGeometry(8, editRow, editWidth, kButtonHeight);
  fToLabel->setGeometry(8 + editWidth, editRow, 30, kButtonHeight);
  Edit2->setGeometry(8 + editWidth + 30, editRow, boxWidth - editWidth - 30, kButtonHeight);
  fMessagesLabel->setGeometry(8, half + 4, 90, 18);
  ProgressBar1->setGeometry(100, half + 4, boxWidth - 92, 18);
  Memo1->setGeometry(8, half + 27, boxWidth, boxHeight);
  // List buttons from the top (a gap before the list file's), Replace beside
  // its edits, the log's buttons beside the log.
  const int tops[] = {24, 24 + kButtonStep, 24 + 2 * kButtonStep, 36 + 3 * kButtonStep, 36 + 4 * kButtonStep,
                      editRow};
  // The top offsets run 24, 52 and 80, then 120 and 148, so a 12-pixel gap separates the list-file
  // buttons. Replace lines up with the edits at editRow.
  for (int i = 0; i < 6; ++i) fButtons[i]->setGeometry(column, tops[i], kButtonWidth, kButtonHeight);
  // The log's five buttons start level with the log; at the starting size they sit at y 307, 335,
  // 363, 391 and 419.
  for (int i = 6; i < fButtons.size(); ++i)
    fButtons[i]->setGeometry(column, half + 27 + (i - 6) * kButtonStep, kButtonWidth, kButtonHeight);
  fClose->setGeometry(W - 128, H - 78, 100, kButtonHeight);
}

// ---------------------------------------------------------------------------
// The list

QStringList TDlgBatch::Files() const {
  QStringList files;
  // Builds the paths from the widget, so the widget is the only store of the list.
  for (int i = 0; i < ListBox1->count(); ++i) files << ListBox1->item(i)->text();
  return files;
}

void TDlgBatch::SetFiles(const QStringList& files) {
  ListBox1->clear();
  // Goes through AddToList without checking against AddBatchFile, so a read list is shown as read.
  for (const QString& file : files) AddToList(file);
  UpdateCount();
}

void TDlgBatch::AddToList(const QString& file) { ListBox1->addItem(file); }

void TDlgBatch::UpdateCount() { Label1->setText("Number of Files: " + QString::number(ListBox1->count())); }

void TDlgBatch::DlgBatchClick() {
  // An empty result (a cancelled dialog) adds nothing, but the count is still refreshed.
  const QStringList chosen =
      Prompts().OpenFiles({QStringLiteral("Add File(s) To List"), fForm.RunState().CurDir,
                           {QStringLiteral("PYLOX 2023(*.px9d)")}});
  // Each chosen path is checked by AddBatchFile against this copy of the current list, and only
  // accepted paths reach the widget.
  QStringList files = Files();
  for (const QString& file : chosen)
    if (AddBatchFile(files, file)) AddToList(file);
  UpdateCount();
}

void TDlgBatch::Button3Click() {
  // Walks from the end so taking an item does not shift the indices still to visit; takeItem hands
  // the item over, hence the delete.
  for (int i = ListBox1->count() - 1; i >= 0; --i)
    if (ListBox1->item(i)->isSelected()) delete ListBox1->takeItem(i);
  UpdateCount();
}

void TDlgBatch::Button4Click() {
  ListBox1->clear();
  // Clearing the list also drops the list file name, so a later run writes no messages file until
  // a list is opened or saved again.
  fname.clear();
  UpdateCount();
}

void TDlgBatch::Button11Click() {
  QStringList files = Files();
  // The copy is edited in place and written back item by item, which keeps the same count and
  // order as the widget.
  ReplaceInBatchList(files, Edit1->text(), Edit2->text());
  for (int i = 0; i < files.size(); ++i) ListBox1->item(i)->setText(files[i]);
}

void TDlgBatch::Button5Click() {
  const TOpenFileAnswer answer =
      Prompts().OpenFile({QStringLiteral("Open a File List"), fForm.RunState().CurDir,
                          {QStringLiteral("Run Batch File (*.pyb)"), QStringLiteral("All Files (*.*)")}});
  // An empty path means the dialog was cancelled.
  if (answer.file.isEmpty()) return;
  QString error;
  const QStringList files = ReadBatchList(answer.file, &error);
  // On a read error both the list and the stored list file name stay as they were.
  if (!error.isEmpty()) {
    Prompts().Message(TMsgKind::Warning, "Cannot open file \"" + answer.file + "\". " + error);
    return;
  }
  SetFiles(files);
  // Recorded only after the list is shown, so Run All Analyses puts its messages file beside this
  // list.
  fname = answer.file;
}

QString TDlgBatch::AskSaveName(const QString& caption, const QString& filter, const QString& suffix) const {
  TSaveFileRequest request;
  request.caption = caption;
  request.directory = fForm.RunState().CurDir;
  request.filters = {filter};
  request.defaultSuffix = suffix;
  // The starting folder is the main window's current directory, the same one the open dialogs use.
  return Prompts().SaveFile(request);
}

void TDlgBatch::Button6Click() {
  const QString file = AskSaveName(QStringLiteral("Save File List"), QStringLiteral("Run Batch File (*.pyb)"),
                                   QStringLiteral("pyb"));
  if (file.isEmpty()) return;
  if (!WriteBatchList(file, Files())) {
    Prompts().Message(TMsgKind::Warning, "Cannot create file \"" + file + "\"");
    return;
  }
  // A list that cannot be written leaves the earlier list file name in place.
  fname = file;
}

// ---------------------------------------------------------------------------
// The log

QStringList TDlgBatch::LogLines() const {
  QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
  // Splitting an empty memo yields one empty string; clearing it makes an empty log give zero
  // lines rather than one blank line.
  if (lines.size() == 1 && lines.first().isEmpty()) lines.clear();
  return lines;
}

void TDlgBatch::ClearLog() {
  Memo1->clear();
  Memo1->repaint();
}

void TDlgBatch::Button10Click() {
  ClearLog();
  // The bar keeps its last range, so only the value needs resetting.
  ProgressBar1->setValue(0);
}

void TDlgBatch::Button7Click() {
  const QString file = AskSaveName(QStringLiteral("Save Run Messages"),
                                   QStringLiteral("Message Batch File (*.pym)"), QStringLiteral("pym"));
  // A cancelled save dialog gives an empty name and skips both the write and the warning.
  if (!file.isEmpty() && !WriteBatchMessages(file, LogLines()))
    Prompts().Message(TMsgKind::Warning, "Cannot create file \"" + file + "\"");
}

void TDlgBatch::Button9Click() {
  const TOpenFileAnswer answer =
      Prompts().OpenFile({QStringLiteral("Open Run Messages"), fForm.RunState().CurDir,
                          {QStringLiteral("Message Batch File (*.pym)"), QStringLiteral("All Files (*.*)")}});
  if (answer.file.isEmpty()) return;
  // A configured viewer gets the file as one argument; without one the
  // program's own text window shows it above this dialog.
  if (!fForm.Settings().WordProcessor.isEmpty()) {
    fForm.ViewTextFile(answer.file);
    return;
  }
  auto* window = new TTextWindow(this);
  // The Window flag makes the text view a separate top-level window while this dialog stays its
  // parent, and the delete-on-close attribute frees it when the user closes it.
  window->setWindowFlag(Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QFileInfo(answer.file).fileName());
  window->resize(size());
  // A file that does not load is freed here before it is ever shown, so nothing is left behind.
  if (!window->LoadFile(answer.file)) {
    delete window;
    Prompts().Message(TMsgKind::Information, QStringLiteral("An error occurred in running the Word Processor"));
    return;
  }
  window->show();
}

void TDlgBatch::Button12Click() {
  // The cursor object is declared first, so the log and the check finish before the cursor is
  // restored. The log here has no file, so only the memo receives the check's lines.
  TWaitCursor wait;
  ClearLog();
  TDialogLog log(*this);
  CheckBatchFiles(Files(), log);
}

void TDlgBatch::Button8Click() {
  // The open project and the listed files are left as they are: each file
  // is read into the batch's own project and run as it stands on disk.
  TDialogLog log(*this);
  // For example, a list "/runs/piles.pyb" gives "/runs/piles" plus kBatchMessagesExtension in the
  // same folder. A file that cannot be created only brings a message, and the run still logs to
  // the memo.
  if (!fname.isEmpty()) {
    const QFileInfo list(fname);
    const QString messages = list.absoluteDir().filePath(list.completeBaseName() + kBatchMessagesExtension);
    if (!log.AlsoWriteTo(messages)) Prompts().Message(TMsgKind::Plain, "Cannot create file \"" + messages + "\"");
  }
  TBatchTally tally;
  {
    TWaitCursor wait;
    ClearLog();
    TFormFileRunner runner(fForm);
    tally = RunAllAnalyses(Files(), runner, log);
  }
  Prompts().Message(TMsgKind::Information, BatchCompletionMessage(tally));
}

// Rejecting only hides the dialog; its list and log stay for the next showing.
void TDlgBatch::Button2Click() { reject(); }

}  // namespace pylox
