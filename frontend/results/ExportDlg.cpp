/*
 * Builds the "Export to Excel" dialog and writes the graphs the user checks into a workbook.
 * FormActivate fills the list from the owner's GraphAvailable hook when the dialog is built and
 * again each time it is shown. It keeps `indices` parallel to the rows, so row i shows graph
 * indices[i]. Every change of a check state recomputes whether "Generate Excel File" is enabled,
 * which it is only while at least one row is checked. Button3Click asks the owner for a file name,
 * collects the checked graphs in list order and passes them to WriteGraphWorkbook, then reports
 * success or an Exception through the hooks.
 */
#include "frontend/results/ExportDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontend/components/Misc.h"
#include "frontend/results/GraphSet.h"
#include "frontend/results/WorkbookWriter.h"

namespace pylox {

namespace {
// The window's fixed client size in pixels.
constexpr QSize kDialogSize{344, 426};
}  // namespace

TDlgExport::TDlgExport(const TGraphSet& graphs, THooks hooks, QWidget* parent)
    : QDialog(parent), fGraphs(graphs), fHooks(std::move(hooks)) {
  setWindowTitle(QStringLiteral("Export to Excel"));
  setFixedSize(kDialogSize);
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox(QStringLiteral("Available Plots"), this);
  auto* boxLayout = new QVBoxLayout(box);
  CheckListBoxPlots = new QListWidget(box);
  boxLayout->addWidget(CheckListBoxPlots);
  layout->addWidget(box, 1);
  CheckBox1 = new QCheckBox(QStringLiteral("Add markers in plots"), this);
  CheckBox1->setChecked(true);
  layout->addWidget(CheckBox1);
  auto* selection = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("Select All"), this);
  Button2 = new QPushButton(QStringLiteral("Unselect All"), this);
  selection->addWidget(Button1);
  selection->addWidget(Button2);
  layout->addLayout(selection);
  for (const char* text : {"The plots are written to an Excel workbook (.xlsx).",
                           "Please wait until all the data has been exported.",
                           "You choose the file name before the export starts."}) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  auto* actions = new QHBoxLayout;
  Button3 = new QPushButton(QStringLiteral("Generate Excel File"), this);
  Button4 = new QPushButton(QStringLiteral("Close Window"), this);
  actions->addWidget(Button3);
  actions->addWidget(Button4);
  layout->addLayout(actions);

  // itemChanged fires on each check toggle; FormActivate and CheckAll block it while they change
  // many rows and then call CheckGenerateBtn once.
  connect(CheckListBoxPlots, &QListWidget::itemChanged, this, [this] { CheckGenerateBtn(); });
  connect(Button1, &QPushButton::clicked, this, &TDlgExport::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TDlgExport::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TDlgExport::Button3Click);
  // Closing only rejects the dialog; nothing is written.
  connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
  // Filling the list here sets the generate button's state before the first show; showEvent fills
  // it again.
  FormActivate();
}

void TDlgExport::showEvent(QShowEvent* event) {
  // Refilling on every show offers graphs that became available since the last show and drops
  // those that did not, with every row checked again, so earlier choices are not kept.
  FormActivate();
  QDialog::showEvent(event);
}

void TDlgExport::FormActivate() {
  const QSignalBlocker quiet(CheckListBoxPlots);
  CheckListBoxPlots->clear();
  // Cleared together with the list so that rows and graph numbers stay parallel.
  indices.clear();
  for (int n : kExportOrder) {
    // Without a GraphAvailable hook no graph is listed and the generate button stays disabled.
    if (!fHooks.GraphAvailable || !fHooks.GraphAvailable(n)) continue;
    auto* item = new QListWidgetItem(fGraphs.Graph(n).Caption, CheckListBoxPlots);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Checked);
    indices.push_back(n);
  }
  CheckGenerateBtn();
}

int TDlgExport::GetNPlots() const {
  int checked = 0;
  for (int i = 0; i < CheckListBoxPlots->count(); ++i)
    if (CheckListBoxPlots->item(i)->checkState() == Qt::Checked) ++checked;
  return checked;
}

void TDlgExport::CheckGenerateBtn() { Button3->setEnabled(GetNPlots() > 0); }

namespace {
// Touches only rows flagged ItemIsEnabled; FormActivate sets that flag on every row, so every row
// changes.
void CheckAll(QListWidget* list, Qt::CheckState state) {
  const QSignalBlocker quiet(list);
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->flags().testFlag(Qt::ItemIsEnabled)) list->item(i)->setCheckState(state);
}
}  // namespace

void TDlgExport::Button1Click() {
  CheckAll(CheckListBoxPlots, Qt::Checked);
  CheckGenerateBtn();
}

void TDlgExport::Button2Click() {
  CheckAll(CheckListBoxPlots, Qt::Unchecked);
  CheckGenerateBtn();
}

void TDlgExport::Button3Click() {
  // Nothing is written when no row is checked or no file-name hook is set; an empty name from the
  // hook means the user cancelled.
  if (GetNPlots() == 0 || !fHooks.AskFileName) return;
  const QString file = fHooks.AskFileName();
  if (file.isEmpty()) return;
  TWorkbookContent content;
  content.markers = CheckBox1->isChecked();
  for (int i = 0; i < CheckListBoxPlots->count(); ++i)
    if (CheckListBoxPlots->item(i)->checkState() == Qt::Checked)
      content.graphs.push_back(&fGraphs.Graph(indices[static_cast<size_t>(i)]));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    const TWorkbookResult result = WriteGraphWorkbook(content, file);
    // The cursor is restored on both paths before any message is shown, so the message box does
    // not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    // The writer's truncated flag goes into the closing text.
    if (fHooks.ShowWritten) fHooks.ShowWritten(file, ExportCompletedMessage(file, result.truncated));
  } catch (const Exception& e) {
    QApplication::restoreOverrideCursor();
    if (fHooks.ShowError) fHooks.ShowError(e.Message());
  }
}

}  // namespace pylox
