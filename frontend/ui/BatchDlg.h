// TDlgBatch, "Multi-File Analysis (Batch Run)". Holds the
// list of project files and the run log for as long as the program runs
// (created once, shown modally by the Computation menu, hidden between
// uses); Run All Analyses puts every listed file through the engine with
// the main window's OpenFileBatch and RunFileBatch. The list, log and message
// rules are frontend/project/BatchRun.h's.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace pylox {

class TMainForm;

class TDlgBatch : public QDialog {
  Q_OBJECT

 public:
  explicit TDlgBatch(TMainForm& form);

  // The list as it stands, one path per item.
  QStringList Files() const;
  void SetFiles(const QStringList& files);
  QStringList LogLines() const;
  const QString& ListFileName() const { return fname; }

  // The buttons' actions (the tests call them as the buttons do).
  void DlgBatchClick();   // Add File(s) To List
  void Button3Click();    // Clear Selected File(s)
  void Button4Click();    // Clear All File List
  void Button10Click();   // Clear Run Messages
  void Button11Click();   // Replace
  void Button5Click();    // Open a File List
  void Button6Click();    // Save File List
  void Button7Click();    // Save Run Messages
  void Button9Click();    // Open Run Messages
  void Button12Click();   // Check Files
  void Button8Click();    // Run All Analyses
  void Button2Click();    // Close

  QListWidget* ListBox1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;    // FormActivate
  void resizeEvent(QResizeEvent* event) override;  // FormResize

 private:
  class TDialogLog;
  void UpdateCount();
  void AddToList(const QString& file);
  void ClearLog();
  // The save dialog (asking before overwriting); empty when cancelled.
  QString AskSaveName(const QString& caption, const QString& filter, const QString& suffix) const;
  QPushButton* AddButton(const QString& caption, void (TDlgBatch::*handler)());

  TMainForm& fForm;
  QString fname;  // the list file opened or saved while the dialog shows
  QLabel* fToLabel = nullptr;
  QLabel* fMessagesLabel = nullptr;
  QList<QPushButton*> fButtons;  // the right-hand column, top to bottom
  QPushButton* fClose = nullptr;
};

}  // namespace pylox
