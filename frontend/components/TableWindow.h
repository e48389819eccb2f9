// The editing window of a grid table as the table sees it.
//
// The table holds data only. Its window (the grid with headings, the per-cell
// drop-down lists and buttons, Add/Insert/Delete) is built by the user
// interface layer, which installs a factory with SetTableWindowFactory when
// the program starts. With no factory installed (the headless runner, the
// project model on its own) TGridTable::Show and ShowModal do nothing.
#pragma once

#include <functional>

namespace pylox {

class TGridTable;

class TTableWindow {
 public:
  virtual ~TTableWindow() = default;

  virtual bool IsModal() const = 0;
  // Whether the window (or the frame that carries it) is shown, and its size.
  virtual bool IsShown() const = 0;
  virtual int WindowWidth() const = 0;
  virtual int WindowHeight() const = 0;
  // Shows the window and brings it to the front.
  virtual void Present() = 0;
  // Runs the modal window; returns when it is closed.
  virtual void RunModal() = 0;
  // Closes the window as the user would (the current cell is committed first).
  virtual void CloseWindow() = 0;

  // The table's structure changed: the window rebuilds its grid.
  virtual void RefreshGrid() = 0;
  // The columns are about to change: the window drops its per-cell controls.
  virtual void ReleaseControls() = 0;
  // What the control of `row` of column `column` shows has changed (row -1:
  // every row's).
  virtual void ControlChanged(int column, int row) = 0;
  // Detaches the window from the table and schedules its deletion; the
  // table forgets it at once.
  virtual void Release() = 0;
};

// Makes the window of `table`; nullptr when none can be shown.
using TTableWindowFactory = std::function<TTableWindow*(TGridTable& table, bool modal)>;

// Installs the factory of the editing windows (an empty one removes it).
void SetTableWindowFactory(TTableWindowFactory factory);

}  // namespace pylox
