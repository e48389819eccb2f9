// Per-cell drop-down lists and buttons of a grid table.
#include "frontend/tableview/CellControls.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>

#include <algorithm>

#include "frontend/components/Misc.h"
#include "frontend/components/Table.h"
#include "frontend/tableview/TableFormController.h"

namespace pylox {

namespace {

// Calls `onFocus` when the watched control gets the keyboard focus.
class TFocusWatcher : public QObject {
 public:
  // Parented to the watched control, so the watcher is deleted together with it.
  TFocusWatcher(QObject* parent, std::function<void()> onFocus)
      : QObject(parent), fOnFocus(std::move(onFocus)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && fOnFocus) fOnFocus();
    // Returns the base result, so the focus event still reaches the control.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> fOnFocus;
};

// Runs a user action of a control; entry errors are shown, not thrown into
// the event loop.
template <class F>
void Guarded(QWidget* control, F action) {
  // Only Exception is caught; any other exception propagates.
  try {
    action();
  } catch (const Exception& e) {
    ShowInformation(control, e.Message());
  }
}

// A choice in the drop-down list of `row` (entry from 0) sets the row's
// value and marks the table changed; choosing the value it has does nothing.
void ChooseEntry(TGridTable& table, TEnumColumn& column, int row, int entry) {
  // List entries are 0-based and stored values 1-based: entry 2 stores 3. Choosing the current
  // entry returns before the table is marked changed.
  if (row < 0 || row >= column.Count() || entry < 0 || entry + 1 == column.GetIntValue(row)) return;
  table.SetChanged(true);
  column.SetIntValue(row, entry + 1);
}

QStringList ItemsOf(const QComboBox& combo) {
  QStringList items;
  for (int k = 0; k < combo.count(); ++k) items << combo.itemText(k);
  return items;
}

}  // namespace

TCellControls::TCellControls(std::function<void(int column, int row)> onEnter) : fOnEnter(std::move(onEnter)) {}

TCellControls::~TCellControls() { Release(); }

// Drops any earlier controls first. For each visible control column, `shown` is the requested
// count clipped to the rows below topRow: count 11 with 5 rows and topRow 2 gives 3 controls.
void TCellControls::Allocate(TGridTable& table, QWidget* parent, int topRow, int count) {
  Release();
  fTable = &table;
  fParent = parent;
  fTopRow = topRow;
  for (int c = 0; c < table.ColCount(); ++c) {
    TColumn* column = table.GetColumn(c);
    if (!column->Visible() || !column->HasControl()) continue;
    TColumnControls controls;
    controls.Column = c;
    const int shown = std::min(count, column->Count() - topRow);
    for (int i = 0; i < shown; ++i) {
      const int row = topRow + i;
      QWidget* widget = nullptr;
      // Enumeration columns get drop-down lists and table columns get buttons. Any other control
      // column still gets an entry in fColumns, but with no widgets.
      if (auto* e = dynamic_cast<TEnumColumn*>(column)) {
        auto* combo = new QComboBox(parent);
        combo->setMaxVisibleItems(11);
        // The combo is the connection's context, so the connection ends when the combo is deleted.
        QObject::connect(combo, &QComboBox::activated, combo, [&table, e, row, combo](int entry) {
          Guarded(combo, [&] { ChooseEntry(table, *e, row, entry); });
        });
        widget = combo;
      } else if (auto* t = dynamic_cast<TTableColumn*>(column)) {
        auto* button = new QPushButton(parent);
        QObject::connect(button, &QPushButton::clicked, button,
                         [t, row, button] { Guarded(button, [&] { t->ButtonClick(row); }); });
        widget = button;
      } else {
        continue;
      }
      // The filter is a child of the widget, so they are deleted together. `c` is the table column
      // index, not the grid column.
      widget->installEventFilter(new TFocusWatcher(widget, [this, c, row] {
        if (fOnEnter) fOnEnter(c, row);
      }));
      controls.Widgets.emplace_back(widget);
    }
    fColumns.push_back(std::move(controls));
    // Syncing happens after the push_back so that Control() can find this column.
    for (int i = 0; i < shown; ++i) SyncOne(c, i);
  }
}

// deleteLater lets a control whose own signal led here finish handling it. QPointer entries for
// widgets already deleted are null and are skipped.
void TCellControls::Release() {
  for (auto& column : fColumns) {
    for (auto& widget : column.Widgets) {
      if (!widget) continue;
      widget->hide();
      widget->deleteLater();
    }
  }
  fColumns.clear();
  fParent = nullptr;
  fTable = nullptr;
}

const TCellControls::TColumnControls* TCellControls::Of(int column) const {
  for (const auto& c : fColumns)
    if (c.Column == column) return &c;
  return nullptr;
}

QWidget* TCellControls::Control(int column, int index) const {
  const TColumnControls* controls = Of(column);
  if (!controls || index < 0 || index >= static_cast<int>(controls->Widgets.size())) return nullptr;
  return controls->Widgets[static_cast<size_t>(index)];
}

QComboBox* TCellControls::Combo(int column, int index) const { return qobject_cast<QComboBox*>(Control(column, index)); }

QPushButton* TCellControls::Button(int column, int index) const {
  return qobject_cast<QPushButton*>(Control(column, index));
}

int TCellControls::Count(int column) const {
  const TColumnControls* controls = Of(column);
  return controls ? static_cast<int>(controls->Widgets.size()) : 0;
}

// `row` is a table row and is turned into an index from fTopRow. A row outside the allocated range
// gives a null control and is ignored.
void TCellControls::Sync(int column, int row) {
  if (row >= 0) {
    SyncOne(column, row - fTopRow);
    return;
  }
  for (int i = 0; i < Count(column); ++i) SyncOne(column, i);
}

void TCellControls::SyncOne(int column, int index) {
  QWidget* widget = Control(column, index);
  if (!widget || !fTable) return;
  const int row = fTopRow + index;
  TColumn* data = fTable->GetColumn(column);
  if (row >= data->Count()) return;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const auto* e = static_cast<const TEnumColumn*>(data);
    // Blocks the combo's signals while it is refilled and its index is set.
    const QSignalBlocker block(combo);
    // The list is rebuilt only when the table's names differ from the current items.
    if (ItemsOf(*combo) != e->Names()) {
      combo->clear();
      combo->addItems(e->Names());
    }
    // Stored values are 1-based, so value 1 selects entry 0. Value 0 gives index -1, which leaves
    // no entry selected.
    combo->setCurrentIndex(e->GetIntValue(row) - 1);
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setText(static_cast<const TTableColumn*>(data)->ButtonCaption(row));
  }
}

}  // namespace pylox
