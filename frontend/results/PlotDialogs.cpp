/*
 * Small modal dialogs for editing a graph: its caption and where the caption sits, its curve
 * names, which curves are active, and the size and resolution of a saved picture. Each dialog
 * builds its widgets on the stack, runs exec and returns std::nullopt when the user cancels. The
 * dialogs work on copies of the graph's values and never change the graph itself, so the caller
 * applies what comes back. They share one OK/Cancel row that ends exec with accept or reject.
 */
#include "frontend/results/PlotDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frontend/results/GraphPlot.h"
#include "frontend/results/PlotGeometry.h"

namespace pylox {

namespace {

QDialogButtonBox* OkCancel(QDialog& dialog) {
  // The box has no parent until a layout takes it, and the dialog's layout then owns it.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

std::optional<TTitleChoice> AskGraphTitle(QWidget* parent, const QString& title, bool onTop) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Graph Caption"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Enter Graph Caption")));
  auto* edit = new QLineEdit(title);
  layout->addWidget(edit);
  auto* place = new QGroupBox(QStringLiteral("Caption Location"));
  auto* top = new QRadioButton(QStringLiteral("Top"));
  auto* bottom = new QRadioButton(QStringLiteral("Bottom"));
  (onTop ? top : bottom)->setChecked(true);
  auto* row = new QHBoxLayout(place);
  row->addWidget(top);
  row->addWidget(bottom);
  layout->addWidget(place);
  layout->addWidget(OkCancel(dialog));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return TTitleChoice{edit->text(), top->isChecked()};
}

std::optional<QStringList> AskCurveNames(QWidget* parent, const TGraphPlot& graph) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Legend"));
  dialog.setMinimumSize(195, 167);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Select line to modify:")));
  auto* list = new QListWidget;
  std::vector<QColor> colours;
  int n = 0;
  for (int i = 0; i < graph.LineCount(); ++i) {
    list->addItem(graph.Lines(i).LineName());
    // Only active curves use up a curve colour, so the colours match the plot: active, inactive,
    // active gives CurveColour(0), black, CurveColour(1).
    colours.push_back(graph.Lines(i).Active ? CurveColour(n++) : QColor(Qt::black));
  }
  layout->addWidget(list);
  layout->addWidget(new QLabel(QStringLiteral("Type new legend below:")));
  auto* edit = new QLineEdit;
  layout->addWidget(edit);
  layout->addWidget(OkCancel(dialog));
  // Enter or leaving the edit box stores the name in the list; an empty
  // name is refused and the previous one comes back.
  auto store = [&] {
    QListWidgetItem* item = list->currentItem();
    if (item == nullptr) return;
    if (edit->text().trimmed().isEmpty()) {
      QMessageBox::information(&dialog, dialog.windowTitle(), QStringLiteral("The line must have a name!"));
      // Whitespace-only text counts as empty, and the list item keeps its old name.
      edit->setText(item->text());
      return;
    }
    item->setText(edit->text());
  };
  // Selecting a row loads its name into the edit box and colours the text like that curve; a row
  // below zero means no selection.
  QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int row) {
    if (row < 0) return;
    edit->setText(list->item(row)->text());
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colours[static_cast<size_t>(row)]);
    edit->setPalette(palette);
  });
  QObject::connect(edit, &QLineEdit::editingFinished, &dialog, store);
  // Selecting the first row fills the edit box before the dialog opens.
  if (list->count() > 0) list->setCurrentRow(0);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QStringList names;
  // Every line's name is returned in list order, changed or not, so index i is still curve i.
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

QString ActiveCurveRow(bool active, const QString& name) {
  // Both prefixes have the same width, so names line up: (false, "Dia=3 ft") gives " no  :
  // Dia=3 ft".
  return (active ? QStringLiteral(" yes : ") : QStringLiteral(" no  : ")) + QStringLiteral("   ") + name;
}

std::optional<std::vector<bool>> AskActiveCurves(QWidget* parent, const TGraphPlot& graph) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Active Curves"));
  dialog.setMinimumSize(190, 234);
  std::vector<bool> active;
  for (int i = 0; i < graph.LineCount(); ++i) active.push_back(graph.Lines(i).Active);
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new QListWidget;
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto refresh = [&] {
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setText(ActiveCurveRow(active[static_cast<size_t>(i)], graph.Lines(i).LineName()));
  };
  // One empty item per curve keeps list row i matched with curve i; refresh writes the texts.
  for (int i = 0; i < graph.LineCount(); ++i) list->addItem(QString());
  refresh();
  layout->addWidget(list);
  auto button = [&](const QString& text, auto action) {
    auto* b = new QPushButton(text);
    // action is a parameter of the helper, so it is copied: a reference would dangle once the
    // helper returns, while active and list outlive exec.
    QObject::connect(b, &QPushButton::clicked, &dialog, [&, action] {
      action();
      refresh();
    });
    layout->addWidget(b);
  };
  button(QStringLiteral("Activate/Deactivate Selected"), [&] {
    // Each selected row flips on its own, so a mixed selection swaps states rather than all
    // becoming one state.
    for (QListWidgetItem* item : list->selectedItems()) {
      const size_t row = static_cast<size_t>(list->row(item));
      active[row] = !active[row];
    }
  });
  button(QStringLiteral("Activate All"), [&] { std::fill(active.begin(), active.end(), true); });
  button(QStringLiteral("Deactivate All"), [&] { std::fill(active.begin(), active.end(), false); });
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, [&](QListWidgetItem* item) {
    const size_t row = static_cast<size_t>(list->row(item));
    active[row] = !active[row];
    refresh();
  });
  layout->addWidget(OkCancel(dialog));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return active;
}

std::optional<TPictureAttributes> AskPictureAttributes(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Save Attributes"));
  auto* form = new QFormLayout(&dialog);
  auto inches = [](double value) {
    auto* box = new QDoubleSpinBox;
    // Spin boxes clamp what they are given, so a default outside 2..100 inches would show at the
    // nearest limit.
    box->setRange(2, 100);
    box->setDecimals(2);
    box->setValue(value);
    return box;
  };
  TPictureAttributes a;
  QDoubleSpinBox* height = inches(a.heightInches);
  QDoubleSpinBox* width = inches(a.widthInches);
  auto* ppi = new QSpinBox;
  ppi->setRange(10, 1200);
  ppi->setValue(a.pixelsPerInch);
  form->addRow(QStringLiteral("&Height (in)"), height);
  form->addRow(QStringLiteral("&Width (in)"), width);
  form->addRow(QStringLiteral("&Pixels Per Inch"), ppi);
  form->addRow(OkCancel(dialog));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The values come back in the struct's order: height, width, pixels per inch.
  return TPictureAttributes{height->value(), width->value(), ppi->value()};
}

}  // namespace pylox
