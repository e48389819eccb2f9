// TDlgExport "Export to Excel", the dialog that writes the
// chosen result graphs into a workbook. It offers the graphs whose Graphics
// menu items are enabled, in export order, all checked; "Generate Excel
// File" asks where to save and writes the workbook (WorkbookWriter.h).
//
// The dialog knows nothing of the main window: the owner tells it which
// graphs are available and how to ask the user (file name, messages).
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace pylox {

class TGraphSet;

class TDlgExport : public QDialog {
  Q_OBJECT

 public:
  struct THooks {
    std::function<bool(int graph)> GraphAvailable;          // the graph's menu item is enabled
    std::function<QString()> AskFileName;                   // "" when cancelled
    std::function<void(const QString& text)> ShowError;
    // Tells that `file` was written (the closing message); may offer to open it.
    std::function<void(const QString& file, const QString& text)> ShowWritten;
  };

  TDlgExport(const TGraphSet& graphs, THooks hooks, QWidget* parent = nullptr);

  void FormActivate();  // fills the list anew
  int GetNPlots() const;
  void CheckGenerateBtn();
  void Button1Click();  // Select All
  void Button2Click();  // Unselect All
  void Button3Click();  // Generate Excel File
  // The graph number of each list row, in list order.
  const std::vector<int>& Indices() const { return indices; }

  QListWidget* CheckListBoxPlots = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const TGraphSet& fGraphs;
  THooks fHooks;
  std::vector<int> indices;
};

}  // namespace pylox
