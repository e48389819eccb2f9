// The editing window of a grid table (`TTableForm`).
//
// The window is created by TGridTable::Show / ShowModal through the factory
// that InstallTableWindows installs, and freed when it closes; callers
// normally use only the table's methods. Its parts:
//
//   Grid        the string grid: one fixed heading area of HeadingRows lines,
//               one fixed column with the row-group numbers (TopLeft text in
//               its corner), one column per visible table column; an editor
//               is always shown on the current cell of a column without
//               controls; enumeration columns show drop-down lists and table
//               columns buttons over their cells (CellControls.h).
//   BtnAdd      "&Add Row"      BtnIns "&Insert Row"     BtnDel "&Delete Row"
//   lblComments the table's Comments (hidden when empty)
//   imgHelp     the table's HelpPicture
//
// Every edit is committed to the table on leaving the cell, on closing, on
// deactivation and on leaving the grid; an entry error is shown in an
// information box and keeps the cursor in the cell.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTableWidget>

#include <vector>

#include "frontend/components/TableWindow.h"
#include "frontend/tableview/CellControls.h"

class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace pylox {

class TColumn;
class TGridTable;
class TTableForm;

// An information box with an OK button (or TTableForm::ShowMessageHook when
// set): how the window shows entry errors.
void ShowInformation(QWidget* parent, const QString& text);

// The grid of the window: a QTableWidget whose horizontal header carries the
// heading lines and whose vertical header the row-group numbers; it scrolls
// by whole rows and columns and keeps an in-place editor on the current cell.
class TTableGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TTableGrid(TTableForm* form);

  QLineEdit* Editor() const { return fEditor; }
  QLabel* TopLeftLabel() const { return fTopLeft; }
  // Places the editor and the top-left label; called after any change of
  // layout or scrolling.
  void PlaceEditor();
  // Index of the first shown data row and column (TopRow / LeftCol).
  int TopRow() const;
  int LeftCol() const;
  void SetTopRow(int row);
  void SetLeftCol(int col);
  // The current cell: data row (0-based) and grid column (1-based like the
  // original; 0 is the fixed column). -1 when there is none.
  int CurrentDataRow() const;
  int CurrentGridCol() const;
  // Moves the current cell without asking the window (used after commits).
  void ForceCurrent(int dataRow, int gridCol);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;

 private:
  friend class TTableForm;
  friend class TGridSelectionModel;
  bool EditorKey(QKeyEvent* event);
  TTableForm* fForm;
  QLineEdit* fEditor = nullptr;
  QLabel* fTopLeft = nullptr;
  bool fForcing = false;
  bool fVetoed = false;
};

// A proposed size of the editing window and the size it snaps to (whole
// columns and rows). Pure data, so that the rule can be tested.
struct TGridSizing {
  // Inputs.
  std::vector<int> ColWidths;  // data column widths (without the fixed column)
  int FixedWidth = 0;          // width of the fixed column
  int RowHeight = 0;           // height of one data row
  int HeadingHeight = 0;       // height of the heading area
  int RowCount = 0;            // data rows
  int FrameWidth = 0;          // extra width of the grid (frame)
  int FrameHeight = 0;         // extra height of the grid (frame)
  int VScrollWidth = 0;
  int HScrollHeight = 0;
  int ButtonRowWidth = 0;      // the grid must be at least this wide when columns are limited
  int LeftCol = 0;             // current first shown column (0-based data column)
  int TopRow = 0;              // current first shown row
  int ColumnsVisible = 0;      // current values (kept when only one axis is dragged)
  int RowsVisible = 0;
  bool DragLeft = false, DragRight = false, DragTop = false, DragBottom = false;
  int W = 0, H = 0;            // proposed grid size
  // Results.
  int NewLeftCol = 0, NewTopRow = 0, NewColumnsVisible = 0, NewRowsVisible = 0;
  int NewW = 0, NewH = 0;
  int Layout = 0;  // 0 a, 1 b, 2 c, 3 d
};
// Chooses among the four layouts (no scroll bars; vertical; horizontal;
// both) the one with the smallest overflow measure (ties in order a, b, c, d).
// Raises EListError "There must be at least 2 columns in grid" for a grid of
// fewer than 2 columns (fixed column included).
void ChooseGridLayout(TGridSizing& s);

// Installs the factory that makes the editing windows of grid tables (done
// once when the windowed program starts; tests call it too).
void InstallTableWindows();

class TTableForm : public QDialog, public TTableWindow {
  Q_OBJECT

 public:
  TTableForm(TGridTable* table, bool modal, QWidget* parent = nullptr);
  ~TTableForm() override;
  // The open window of `table`, or nullptr.
  static TTableForm* Of(const TGridTable* table);

  // Published controls.
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnDel = nullptr;
  QPushButton* BtnIns = nullptr;
  QLabel* lblComments = nullptr;
  QLabel* imgHelp = nullptr;
  TTableGrid* Grid = nullptr;

  TGridTable* Data() const { return fData; }
  int HeadingRows() const { return fHeadingRows; }
  int ColumnsVisible() const { return fColumnsVisible; }
  int RowsVisible() const { return fRowsVisible; }
  // The drop-down lists and buttons over the shown rows.
  const TCellControls& Controls() const { return fControls; }

  // The window as its table sees it.
  bool IsModal() const override { return fModal; }
  bool IsShown() const override;
  int WindowWidth() const override;
  int WindowHeight() const override;
  void Present() override;
  void RunModal() override;
  void CloseWindow() override;
  void ControlChanged(int column, int row) override;
  int Margin() const { return fMargin; }
  int PixelsPerInch() const;
  // The window that carries this form: its MDI sub-window when it is one,
  // else the form itself.
  QWidget* HostWindow() const;

  // Rewrites the grid from the table (after any major change).
  void RefreshGrid() override;
  // Places grid, buttons, comments and picture and sizes the window.
  void LayoutForm();
  // Commits the current cell; false (after showing the message) on an entry
  // error.
  bool CommitCell();
  // Whether the cursor may move from the current cell to (dataRow, gridCol):
  // commits first; refuses control columns.
  bool CanSelectCell(int dataRow, int gridCol);
  // Enter key: one row down; from the last row to the first data row of the
  // next column; from the last column to the first data row of column 1.
  void EnterKey();

  void BtnAddClick();
  void BtnInsClick();
  void BtnDelClick();

  // Releases the controls, detaches the table and schedules deletion of the
  // window (and its MDI sub-window).
  void Release() override;

  // The area in which non-modal windows become MDI children when no
  // FormParent is set; when unset the owner chain of the table is searched
  // for a QMainWindow whose central widget is a QMdiArea.
  static void SetMdiArea(QMdiArea* area);
  static QMdiArea* MdiArea();

  // Shown entry errors go through this hook when set (tests); otherwise an
  // information box with an OK button.
  static void (*ShowMessageHook)(QWidget* parent, const QString& text);

  // Used by the table and its columns.
  void ReleaseControls() override;
  void AllocateControls();
  void ControlEntered(int col, int row);
  void SetSubWindow(QMdiSubWindow* window);
  QSize sizeHint() const override;

 signals:
  void Resized();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  friend class TTableGrid;
  void MajorChange();
  void CellChange(int col, int row);
  void AttachTable();
  void DetachTable();
  void PositionControls();
  void RewriteCells();
  void ShowMessage(const QString& text);
  void GridScrolled();
  void FocusChanged(QWidget* old, QWidget* now);
  void ApplyUserResize();
  bool IsGridWidget(const QWidget* w) const;
  int RowHeight() const;
  int FixedColumnWidth() const;
  int ColumnWidth(int gridCol) const;
  // The table column shown in grid column gridCol (1-based), or nullptr.
  TColumn* ColumnOfGridCol(int gridCol) const;
  // The grid column (1-based) of a table column, or -1 when hidden.
  int GridColOfColumn(int column) const;
  bool HasControlAt(int gridCol) const;

  TGridTable* fData;
  bool fModal;
  int fHeadingRows = 1;
  int fColumnsVisible = 0;
  int fRowsVisible = 0;
  int fMargin = 5;
  bool fCommitting = false;
  bool fLayingOut = false;
  bool fReleased = false;
  int fAllocatedTop = -1;
  int fAllocatedCount = 0;
  bool fAdding = false;
  bool fResizePending = false;
  QRect fLastHostGeometry;
  QSize fClientSize;
  std::vector<QMetaObject::Connection> fTableConnections;
  QMetaObject::Connection fFocusConnection;
  QPointer<QMdiSubWindow> fSubWindow;
  TCellControls fControls;
};

}  // namespace pylox
