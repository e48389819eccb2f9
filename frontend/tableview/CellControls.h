// The drop-down lists and buttons that an editing window
// places over the shown cells of a grid table's control columns.
//
// An enumeration column shows a drop-down list of its names over each shown
// row (choosing an entry sets the row's value and marks the table changed);
// a table column shows a button captioned "row: caption" (clicking it opens
// the row's sub-table or fires the column's click event). Only the rows in
// view have controls; the window re-allocates them when it scrolls.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;

namespace pylox {

class TGridTable;

class TCellControls {
 public:
  // `onEnter(column, row)` runs when a control gets the keyboard focus.
  explicit TCellControls(std::function<void(int column, int row)> onEnter);
  ~TCellControls();
  TCellControls(const TCellControls&) = delete;
  TCellControls& operator=(const TCellControls&) = delete;

  // Controls for rows topRow .. topRow+count-1 (clipped to the table) of
  // every control column, children of `parent`.
  void Allocate(TGridTable& table, QWidget* parent, int topRow, int count);
  // Hides the controls and deletes them once control returns to the event loop.
  void Release();
  bool Allocated() const { return fParent != nullptr; }
  QWidget* Parent() const { return fParent; }
  int TopRow() const { return fTopRow; }

  // Control of shown row `index` (0 = topRow) of table column `column`, or
  // nullptr.
  QWidget* Control(int column, int index) const;
  QComboBox* Combo(int column, int index) const;
  QPushButton* Button(int column, int index) const;
  int Count(int column) const;

  // Shows the current value (list entry, button caption) of `row` of
  // `column`; row -1: of every shown row (after the names of a list changed).
  void Sync(int column, int row);

 private:
  struct TColumnControls {
    int Column = -1;
    std::vector<QPointer<QWidget>> Widgets;
  };
  const TColumnControls* Of(int column) const;
  void SyncOne(int column, int index);

  std::function<void(int column, int row)> fOnEnter;
  TGridTable* fTable = nullptr;
  QPointer<QWidget> fParent;
  int fTopRow = 0;
  std::vector<TColumnControls> fColumns;
};

}  // namespace pylox
