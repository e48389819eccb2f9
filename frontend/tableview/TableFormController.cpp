// The editing window of a grid table.
#include "frontend/tableview/TableFormController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "frontend/components/Misc.h"
#include "frontend/components/Table.h"

namespace pylox {

// When set, ShowInformation calls this hook instead of opening a message box.
void (*TTableForm::ShowMessageHook)(QWidget* parent, const QString& text) = nullptr;

void ShowInformation(QWidget* parent, const QString& text) {
  if (TTableForm::ShowMessageHook) {
    TTableForm::ShowMessageHook(parent, text);
    return;
  }
  QString shown = text;
  // Every carriage return becomes a line feed before the text is shown.
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox::information(parent, QApplication::applicationName(), shown, QMessageBox::Ok);
}

namespace {

// A QPointer, so it becomes null once the area is deleted.
QPointer<QMdiArea> gMdiArea;
// Cap on the rows shown when a window opens or gains rows.
constexpr int kMaxRowsShown = 10;

// Heading area of the grid: each heading line in its own band, like the
// fixed rows of a string grid.
class THeadingView : public QHeaderView {
 public:
  explicit THeadingView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  // Height of one heading band; RefreshGrid sets it to the row height.
  int fLineHeight = 20;

 protected:
  // Draws the section's frame with its text cleared, then each line of the heading text in its own
  // band, then a separator between bands. Example: heading "a\nb", band 20, section 40 high: the
  // lines sit at top+0 and top+20, and one separator is drawn at top+19.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    const QStringList lines =
        model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    for (int k = 0; k < lines.size(); ++k) {
      const QRect band(rect.left() + 3, rect.top() + k * fLineHeight, rect.width() - 4, fLineHeight);
      painter->drawText(band, Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
    }
    painter->setPen(palette().color(QPalette::Mid));
    for (int k = 1; k * fLineHeight < rect.height(); ++k)
      painter->drawLine(rect.left(), rect.top() + k * fLineHeight - 1, rect.right(), rect.top() + k * fLineHeight - 1);
    painter->restore();
  }
};

}  // namespace

// The selection model asks the window before the current cell moves.
class TGridSelectionModel : public QItemSelectionModel {
 public:
  TGridSelectionModel(QAbstractItemModel* model, TTableGrid* grid) : QItemSelectionModel(model, grid), fGrid(grid) {}

  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
    // Only a real move by the user is checked; forced moves and re-setting the same cell pass. A
    // veto also sets fVetoed, so the matching setSelection call is ignored.
    if (!fGrid->fForcing && index.isValid() && index != currentIndex()) {
      if (!fGrid->fForm->CanSelectCell(index.row(), index.column() + 1)) {
        fGrid->fVetoed = true;
        return;
      }
    }
    fGrid->fVetoed = false;
    QItemSelectionModel::setCurrentIndex(index, command);
  }

 private:
  TTableGrid* fGrid;
};

// ---------------------------------------------------------------------------
// TTableGrid

TTableGrid::TTableGrid(TTableForm* form) : QTableWidget(form), fForm(form) {
  // setSelectionModel does not delete the previous model, so it is deleted here.
  setHorizontalHeader(new THeadingView(this));
  QItemSelectionModel* old = selectionModel();
  setSelectionModel(new TGridSelectionModel(model(), this));
  delete old;
  setSelectionMode(QAbstractItemView::ContiguousSelection);  // range selection
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Typing goes to fEditor, a line edit placed over the current cell.
  setEditTriggers(QAbstractItemView::NoEditTriggers);  // the in-place editor is ours
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setTabKeyNavigation(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionsClickable(false);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // A child of the viewport, so visualRect coordinates place it directly.
  fEditor = new QLineEdit(viewport());
  fEditor->setFrame(false);
  fEditor->hide();
  // Key presses in the editor are routed through eventFilter to EditorKey.
  fEditor->installEventFilter(this);

  // Covers the corner above the row headings and shows the table's TopLeft text.
  fTopLeft = new QLabel(this);
  fTopLeft->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  fTopLeft->setAutoFillBackground(true);
  fTopLeft->setBackgroundRole(QPalette::Button);
  fTopLeft->setIndent(2);
}

// With per-item scrolling, the scroll bar values count rows and columns, so the value is the first
// row or column shown.
int TTableGrid::TopRow() const { return verticalScrollBar()->value(); }
int TTableGrid::LeftCol() const { return horizontalScrollBar()->value(); }
void TTableGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row); }
void TTableGrid::SetLeftCol(int col) { horizontalScrollBar()->setValue(col); }

// Data rows are 0-based, but grid columns are 1-based (view column 0 is grid column 1). Both are
// -1 when there is no current cell.
int TTableGrid::CurrentDataRow() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? index.row() : -1;
}

int TTableGrid::CurrentGridCol() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? index.column() + 1 : -1;
}

// fForcing bypasses the CanSelectCell veto. Coordinates out of range clear the current cell.
void TTableGrid::ForceCurrent(int dataRow, int gridCol) {
  fForcing = true;
  if (dataRow >= 0 && dataRow < rowCount() && gridCol >= 1 && gridCol <= columnCount())
    setCurrentCell(dataRow, gridCol - 1);
  else
    setCurrentIndex(QModelIndex());
  fForcing = false;
  PlaceEditor();
}

// The corner label is re-placed on every call. The editor is shown only over a current,
// non-control cell that lies in the viewport.
void TTableGrid::PlaceEditor() {
  // Also reached while the grid is still being built, before the form has stored it in Grid.
  if (!fEditor || !fTopLeft || fForm->Grid != this) return;  // still being built
  const int frame = frameWidth();
  fTopLeft->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
  fTopLeft->raise();
  const QModelIndex index = currentIndex();
  const bool editable = index.isValid() && !fForm->HasControlAt(index.column() + 1);
  const QRect rect = editable ? visualRect(index) : QRect();
  if (!editable || !rect.intersects(viewport()->rect())) {
    // Focus is handed back to the grid before hiding the editor, so it is not lost.
    if (fEditor->hasFocus()) setFocus();
    fEditor->hide();
    return;
  }
  // Inset by one pixel so the grid lines stay visible.
  fEditor->setGeometry(rect.adjusted(1, 1, -1, -1));
  if (!fEditor->isVisible()) {
    const bool focus = hasFocus();
    fEditor->show();
    // The editor takes focus only if the grid had it, so showing it never steals focus from
    // another control.
    if (focus) fEditor->setFocus();
  }
}

void TTableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  if (current.isValid()) {
    const QTableWidgetItem* cell = item(current.row(), current.column());
    fEditor->setText(cell ? cell->text() : QString());
    // Selecting all makes the next keystroke replace the value.
    fEditor->selectAll();
  }
  PlaceEditor();
}

void TTableGrid::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  if (fEditor->isVisible()) fEditor->setFocus();
}

void TTableGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  // Covers the move CanSelectCell just refused.
  if (fVetoed) return;  // the cursor stayed: so does the selection
  QTableWidget::setSelection(rect, command);
}

void TTableGrid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    fForm->EnterKey();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

// Returns true when it handles the key. Left and Right leave the cell only with Ctrl or when the
// caret is at that edge. For "abc": caret at 0 counts as the left side, caret at 3 as the right
// side, all text selected as both; a caret at 1 moves within the text.
bool TTableGrid::EditorKey(QKeyEvent* event) {
  const int row = CurrentDataRow();
  const int col = CurrentGridCol();
  const int length = fEditor->text().size();
  const int start = fEditor->hasSelectedText() ? fEditor->selectionStart() : fEditor->cursorPosition();
  const int end = fEditor->hasSelectedText() ? start + fEditor->selectedText().size() : start;
  const bool leftSide = start == 0 && (end == 0 || end == length);
  const bool rightSide = (start == 0 || end == start) && end == length;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  // Targets are clamped, so Up on row 0 stays put. The move still goes through the selection model
  // and can be vetoed.
  auto moveTo = [this](int r, int c) {
    r = std::clamp(r, 0, rowCount() - 1);
    c = std::clamp(c, 1, columnCount());
    if (r != CurrentDataRow() || c != CurrentGridCol()) setCurrentCell(r, c - 1);
  };
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      fForm->EnterKey();
      return true;
    case Qt::Key_Up:
      moveTo(row - 1, col);
      return true;
    case Qt::Key_Down:
      moveTo(row + 1, col);
      return true;
    case Qt::Key_PageUp:
      // Pages by the rows shown, and by at least one row.
      moveTo(row - std::max(1, fForm->RowsVisible()), col);
      return true;
    case Qt::Key_PageDown:
      moveTo(row + std::max(1, fForm->RowsVisible()), col);
      return true;
    case Qt::Key_Left:
      if (ctrl || leftSide) {
        moveTo(row, col - 1);
        return true;
      }
      return false;
    case Qt::Key_Right:
      if (ctrl || rightSide) {
        moveTo(row, col + 1);
        return true;
      }
      return false;
    case Qt::Key_Escape: {  // back to the stored value
      const QTableWidgetItem* cell = item(row, col - 1);
      fEditor->setText(cell ? cell->text() : QString());
      fEditor->selectAll();
      return true;
    }
    default:
      return false;
  }
}

bool TTableGrid::eventFilter(QObject* watched, QEvent* event) {
  // Only the editor's key presses are handled here.
  if (watched == fEditor && event->type() == QEvent::KeyPress)
    return EditorKey(static_cast<QKeyEvent*>(event));
  return QTableWidget::eventFilter(watched, event);
}

void TTableGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  // The form's Grid is not set while the grid is being built.
  if (fForm->Grid == this) fForm->PositionControls();
  PlaceEditor();
}

void TTableGrid::scrollContentsBy(int dx, int dy) {
  QTableWidget::scrollContentsBy(dx, dy);
  // Lets the form re-place or rebuild the cell controls for the new first row.
  fForm->GridScrolled();
  PlaceEditor();
}

// ---------------------------------------------------------------------------
// Resize snapping (step 9).

void ChooseGridLayout(TGridSizing& s) {
  // Scores four layouts: no scroll bars, vertical bar only, horizontal bar only, and both. Each
  // gets a grid size, and the one with the least area outside the proposed W×H wins. n + 1 counts
  // the fixed column, so a grid with no data columns throws.
  const int n = static_cast<int>(s.ColWidths.size());
  if (n + 1 < 2) throw EListError(QStringLiteral("There must be at least 2 columns in grid"));
  // Dragging only the top or bottom edge keeps the column count; dragging only the left or right
  // edge keeps the row count.
  const bool keepColumns = (s.DragTop || s.DragBottom) && !(s.DragLeft || s.DragRight);
  const bool keepRows = (s.DragLeft || s.DragRight) && !(s.DragTop || s.DragBottom);
  const int w = s.W;
  const int h = s.H;

  long long best = -1;
  for (int layout = 0; layout < 4; ++layout) {
    const bool limitedRows = layout == 1 || layout == 3;  // vertical scroll bar
    const bool limitedCols = layout == 2 || layout == 3;  // horizontal scroll bar

    int left = 0, cols = n, width = 0;
    const int baseW = s.FrameWidth + s.FixedWidth + (limitedRows ? s.VScrollWidth : 0);
    if (!limitedCols) {
      width = baseW;
      for (int c : s.ColWidths) width += c;
    } else if (keepColumns) {
      left = std::clamp(s.LeftCol, 0, n - 1);
      cols = std::clamp(s.ColumnsVisible, 1, n - left);
      width = baseW;
      for (int k = left; k < left + cols; ++k) width += s.ColWidths[static_cast<size_t>(k)];
    } else {
      left = std::clamp(s.LeftCol, 0, n - 1);
      width = baseW + s.ColWidths[static_cast<size_t>(left)];
      cols = 1;
      for (int k = left + 1; k < n; ++k) {
        const int next = width + s.ColWidths[static_cast<size_t>(k)];
        if (width >= s.ButtonRowWidth && next > w) break;
        width = next;
        ++cols;
      }
      while (left > 0 && width + s.ColWidths[static_cast<size_t>(left - 1)] <= w) {
        --left;
        width += s.ColWidths[static_cast<size_t>(left)];
        ++cols;
      }
    }

    int top = 0, rows = s.RowCount, height = 0;
    const int baseH = s.FrameHeight + s.HeadingHeight + (limitedCols ? s.HScrollHeight : 0);
    if (!limitedRows) {
      height = baseH + s.RowCount * s.RowHeight;
    } else if (keepRows) {
      // The kept row count is clamped to 1..RowCount, or to 0 when there are no rows.
      rows = std::clamp(s.RowsVisible, std::min(1, s.RowCount), s.RowCount);
      top = std::clamp(s.TopRow, 0, std::max(0, s.RowCount - rows));
      height = baseH + rows * s.RowHeight;
    } else {
      // Starts at one row (none when empty) and adds rows while they fit in h. top is clamped so
      // the last rows fill the view.
      rows = std::min(1, s.RowCount);
      while (rows < s.RowCount && baseH + (rows + 1) * s.RowHeight <= h) ++rows;
      top = std::clamp(s.TopRow, 0, std::max(0, s.RowCount - rows));
      height = baseH + rows * s.RowHeight;
    }

    // Score: for too tall but narrow enough, w·(H−h); for too tall and too wide, W·H − w·h; for
    // only too wide, h·(W−w); otherwise 0. Example: w = h = 100, W = 120, H = 80 gives 100·20 =
    // 2000.
    const long long W = width, H = height;
    long long overflow;
    if (h < H)
      overflow = w >= W ? static_cast<long long>(w) * (H - h) : W * H - static_cast<long long>(w) * h;
    else
      overflow = w >= W ? 0 : static_cast<long long>(h) * (W - w);
    // Strict < keeps the earliest layout on ties, so the layout with fewer scroll bars wins when
    // several fit.
    if (best < 0 || overflow < best) {
      best = overflow;
      s.Layout = layout;
      s.NewLeftCol = left;
      s.NewColumnsVisible = cols;
      s.NewTopRow = top;
      s.NewRowsVisible = rows;
      s.NewW = width;
      s.NewH = height;
    }
  }
}

// ---------------------------------------------------------------------------
// TTableForm

void TTableForm::SetMdiArea(QMdiArea* area) { gMdiArea = area; }
QMdiArea* TTableForm::MdiArea() { return gMdiArea; }

// Modal windows are parented to the active window, and embedded ones to the table's FormParent;
// both are returned as they are. Other windows go into the stored MDI area, or into the first one
// found among the table's ancestors.
void InstallTableWindows() {
  SetTableWindowFactory([](TGridTable& table, bool modal) -> TTableWindow* {
    QWidget* parent = modal ? QApplication::activeWindow() : qobject_cast<QWidget*>(table.FormParent());
    auto* form = new TTableForm(&table, modal, parent);
    if (modal || table.FormParent()) return form;
    QMdiArea* area = TTableForm::MdiArea();
    for (QObject* o = table.parent(); o && !area; o = o->parent())
      if (auto* w = qobject_cast<QWidget*>(o)) area = w->findChild<QMdiArea*>();
    if (area) {
      QMdiSubWindow* sub = area->addSubWindow(form);
      // Closing the sub-window must not delete it; Release schedules the deletion itself.
      sub->setAttribute(Qt::WA_DeleteOnClose, false);
      form->SetSubWindow(sub);
    }
    return form;
  });
}

TTableForm* TTableForm::Of(const TGridTable* table) {
  return table ? dynamic_cast<TTableForm*>(table->Form()) : nullptr;
}

TTableForm::TTableForm(TGridTable* table, bool modal, QWidget* parent)
    : QDialog(parent),
      fData(table),
      fModal(modal),
      fControls([this](int column, int row) { ControlEntered(column, row); }) {
  // Embedded when its parent is the table's own FormParent.
  if (!modal && parent && parent == table->FormParent()) {
    setWindowFlags(Qt::Widget);  // embedded: no border, no border icons
    move(0, 0);
  } else if (!modal) {
    setWindowFlags(Qt::Window);
  }
  setModal(modal);
  setSizeGripEnabled(false);

  Grid = new TTableGrid(this);
  BtnAdd = new QPushButton(QStringLiteral("&Add Row"), this);
  BtnIns = new QPushButton(QStringLiteral("&Insert Row"), this);
  BtnDel = new QPushButton(QStringLiteral("&Delete Row"), this);
  // Without auto-default, Enter in the grid is not taken by a button.
  for (QPushButton* b : {BtnAdd, BtnIns, BtnDel}) b->setAutoDefault(false);
  lblComments = new QLabel(this);
  imgHelp = new QLabel(this);
  connect(BtnAdd, &QPushButton::clicked, this, [this] {
    try { BtnAddClick(); } catch (const Exception& e) { ShowMessage(e.Message()); }
  });
  connect(BtnIns, &QPushButton::clicked, this, [this] {
    try { BtnInsClick(); } catch (const Exception& e) { ShowMessage(e.Message()); }
  });
  connect(BtnDel, &QPushButton::clicked, this, [this] {
    try { BtnDelClick(); } catch (const Exception& e) { ShowMessage(e.Message()); }
  });
  // Application-wide focus changes. The connection is cut in Release or the destructor.
  fFocusConnection = connect(qApp, &QApplication::focusChanged, this, &TTableForm::FocusChanged);

  // On show: at least MinRows rows; caption; margins; rows and columns shown.
  if (fData->RowCount() < fData->MinRows()) fData->SetRowCount(fData->MinRows());
  setWindowTitle(fData->FormCaption());
  // One twentieth of an inch: 4 pixels at 96 dpi.
  fMargin = std::max(1, PixelsPerInch() / 20);
  fColumnsVisible = fData->VisibleColumnCount();
  fRowsVisible = std::min(fData->RowCount(), kMaxRowsShown);
  AttachTable();
  RefreshGrid();
  // The cursor starts on the first cell of the first column without controls.
  for (int c = 1; c <= Grid->columnCount(); ++c) {
    if (!HasControlAt(c) && Grid->rowCount() > 0) {
      // Forced because the selection model would otherwise ask CanSelectCell before the window is
      // set up.
      Grid->ForceCurrent(0, c);
      break;
    }
  }
}

TTableForm::~TTableForm() {
  // The teardown runs only if Release has not already done it.
  if (!fReleased) {
    fReleased = true;
    ReleaseControls();
    DetachTable();
    fData->WindowGone(this);
  }
  disconnect(fFocusConnection);
}

bool TTableForm::IsShown() const { return HostWindow()->isVisible(); }
int TTableForm::WindowWidth() const { return HostWindow()->width(); }
int TTableForm::WindowHeight() const { return HostWindow()->height(); }

// showNormal applies only to a top-level host; an MDI sub-window is just shown.
void TTableForm::Present() {
  QWidget* host = HostWindow();
  if (host->isWindow()) host->showNormal();
  host->show();
  host->raise();
  host->activateWindow();
}

void TTableForm::RunModal() { exec(); }

void TTableForm::CloseWindow() { HostWindow()->close(); }

void TTableForm::ControlChanged(int column, int row) {
  if (!fReleased) fControls.Sync(column, row);
}

// Falls back to 96 when the screen reports no resolution.
int TTableForm::PixelsPerInch() const { return logicalDpiX() > 0 ? logicalDpiX() : 96; }

QWidget* TTableForm::HostWindow() const {
  // The sub-window, when there is one, is what gets shown, sized and closed.
  if (fSubWindow) return fSubWindow;
  return const_cast<TTableForm*>(this);
}

void TTableForm::SetSubWindow(QMdiSubWindow* window) {
  fSubWindow = window;
  if (!window) return;
  window->setWindowTitle(windowTitle());
  // Deactivation of a multiple-document child commits the current cell; a
  // failed commit makes the child active again.
  connect(window, &QMdiSubWindow::windowStateChanged, this,
          [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
            // Acts only when the sub-window goes from active to inactive, and not while a commit
            // is already running.
            if (fReleased || fCommitting || !(oldState & Qt::WindowActive) || (newState & Qt::WindowActive)) return;
            if (!CommitCell() && fSubWindow && fSubWindow->mdiArea())
              fSubWindow->mdiArea()->setActiveSubWindow(fSubWindow);
          });
}

void TTableForm::AttachTable() {
  // Kept in fTableConnections so that DetachTable cuts only these connections.
  fTableConnections.push_back(connect(fData, &TGridTable::OnMajorChange, this, &TTableForm::MajorChange));
  fTableConnections.push_back(connect(fData, &TGridTable::OnCellChange, this, &TTableForm::CellChange));
  fTableConnections.push_back(connect(this, &TTableForm::Resized, fData, &TGridTable::OnResize));
}

void TTableForm::DetachTable() {
  for (const auto& c : fTableConnections) disconnect(c);
  fTableConnections.clear();
}

// Runs once. Hiding the host also ends a modal exec; the host is deleted after the current event.
void TTableForm::Release() {
  if (fReleased) return;
  fReleased = true;
  ReleaseControls();
  DetachTable();
  disconnect(fFocusConnection);
  fData->WindowGone(this);
  QWidget* host = HostWindow();
  host->hide();  // also ends a modal exec
  host->deleteLater();
}

// Grid columns 1..VisibleColumnCount map to the visible columns in order; anything else gives
// nullptr.
TColumn* TTableForm::ColumnOfGridCol(int gridCol) const {
  if (gridCol < 1 || gridCol > fData->VisibleColumnCount()) return nullptr;
  return fData->VisibleColumn(gridCol - 1);
}

// Counts the visible columns up to and including `column`. With visible, hidden, visible columns,
// column 2 is grid column 2, and a hidden column gives -1.
int TTableForm::GridColOfColumn(int column) const {
  if (column < 0 || column >= fData->ColCount() || !fData->GetColumn(column)->Visible()) return -1;
  int gridCol = 0;
  for (int i = 0; i <= column; ++i)
    if (fData->GetColumn(i)->Visible()) ++gridCol;
  return gridCol;
}

bool TTableForm::HasControlAt(int gridCol) const {
  const TColumn* column = ColumnOfGridCol(gridCol);
  return column && column->HasControl();
}

// The control height is measured once per process from a sample list and button. Rows are at least
// the font height plus 8.
int TTableForm::RowHeight() const {
  static int controlHeight = 0;
  if (controlHeight == 0) {
    QComboBox combo;
    QPushButton button(QStringLiteral("1: X"));
    controlHeight = std::max(combo.sizeHint().height(), button.sizeHint().height());
  }
  return std::max(controlHeight, Grid->fontMetrics().height() + 8);
}

// Wide enough for the TopLeft text, the highest row number and a third of an inch, whichever is
// widest.
int TTableForm::FixedColumnWidth() const {
  const int text = Grid->fontMetrics().horizontalAdvance(fData->TopLeft() + QStringLiteral("  "));
  const int numbers = Grid->fontMetrics().horizontalAdvance(QString::number(fData->RowCount()) + QStringLiteral("  "));
  return std::max({text, PixelsPerInch() / 3, numbers});
}

int TTableForm::ColumnWidth(int gridCol) const {
  const TColumn* column = ColumnOfGridCol(gridCol);
  const QFontMetrics font = Grid->fontMetrics();
  return column ? column->MinColumnWidth([&font](const QString& text) { return font.horizontalAdvance(text); },
                                         PixelsPerInch())
                : 0;
}

void TTableForm::RefreshGrid() {
  // fAdding stops the table's change signals from rebuilding the grid in the middle of an add or
  // insert.
  if (fAdding || fReleased) return;
  const int visibleColumns = fData->VisibleColumnCount();
  const int rows = fData->RowCount();
  fHeadingRows = std::max(1, fData->HeadingRows());
  // Rows and columns shown are clipped to what there is.
  fColumnsVisible = std::min(fColumnsVisible, visibleColumns);
  // A count of zero means nothing was set yet, so all columns are shown (and, below, up to
  // kMaxRowsShown rows).
  if (fColumnsVisible == 0) fColumnsVisible = visibleColumns;
  fRowsVisible = std::min(fRowsVisible, rows);
  if (fRowsVisible == 0) fRowsVisible = std::min(rows, kMaxRowsShown);

  const int currentRow = Grid->CurrentDataRow();
  const int currentCol = Grid->CurrentGridCol();
  // Controls are dropped before the row count changes and allocated again at the end.
  ReleaseControls();
  // Forcing keeps the rebuild's cursor moves from being vetoed and makes GridScrolled ignore its
  // scrolling.
  Grid->fForcing = true;
  Grid->setRowCount(rows);
  Grid->setColumnCount(visibleColumns);
  const int rowHeight = RowHeight();
  Grid->verticalHeader()->setMinimumSectionSize(1);
  Grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  Grid->horizontalHeader()->setFixedHeight(fHeadingRows * rowHeight);
  static_cast<THeadingView*>(Grid->horizontalHeader())->fLineHeight = rowHeight;
  Grid->verticalHeader()->setFixedWidth(FixedColumnWidth());

  QStringList rowLabels;
  // Rows are labelled by group: with RowGroup 2, five rows read 1, 1, 2, 2, 3.
  for (int r = 0; r < rows; ++r) rowLabels << QString::number(r / fData->RowGroup() + 1);
  Grid->setVerticalHeaderLabels(rowLabels);
  for (int c = 1; c <= visibleColumns; ++c) {
    const TColumn* column = ColumnOfGridCol(c);
    QStringList lines;
    for (int line = 0; line < fHeadingRows; ++line) lines << column->GetDisplayHeadings(line);
    auto* heading = new QTableWidgetItem(lines.join(QLatin1Char('\n')));
    Grid->setHorizontalHeaderItem(c - 1, heading);
    Grid->setColumnWidth(c - 1, ColumnWidth(c));
  }
  Grid->fTopLeft->setText(fData->TopLeft());
  Grid->fTopLeft->setFixedHeight(rowHeight);
  RewriteCells();
  Grid->fForcing = false;

  // Buttons.
  const bool buttons = fData->MinRows() != fData->MaxRows();
  // The add, insert and delete buttons show only when the row count can vary.
  BtnAdd->setVisible(buttons);
  BtnIns->setVisible(buttons);
  BtnDel->setVisible(buttons);
  // Adding and inserting stop at MaxRows, and deleting stops at MinRows.
  BtnAdd->setEnabled(rows != fData->MaxRows());
  BtnIns->setEnabled(rows != fData->MaxRows());
  BtnDel->setEnabled(fData->MinRows() < rows);
  // Comments and picture.
  QString comments = fData->Comments();
  // CRLF is replaced first so that it becomes a single line break.
  comments.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  comments.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  lblComments->setText(comments);
  lblComments->setVisible(!comments.isEmpty());
  QPixmap picture;
  // A picture that cannot be loaded gives a null pixmap, and the label is hidden.
  picture.loadFromData(fData->HelpPicture());
  imgHelp->setPixmap(picture);
  imgHelp->setVisible(!picture.isNull());

  LayoutForm();
  // The previous cursor is restored, clipped to the new size; -1 stays -1 and clears the current
  // cell.
  Grid->ForceCurrent(std::min(currentRow, rows - 1), std::min(currentCol, visibleColumns));
  AllocateControls();
}

// Control columns get empty cells because their controls are drawn over them. New items are
// selectable but not editable, since typing goes to fEditor.
void TTableForm::RewriteCells() {
  const int rows = Grid->rowCount();
  for (int c = 1; c <= Grid->columnCount(); ++c) {
    const TColumn* column = ColumnOfGridCol(c);
    const bool control = column->HasControl();
    for (int r = 0; r < rows && r < column->Count(); ++r) {
      QTableWidgetItem* cell = Grid->item(r, c - 1);
      if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid->setItem(r, c - 1, cell);
      }
      cell->setText(control ? QString() : column->GetStringValue(r));
    }
  }
  const int row = Grid->CurrentDataRow();
  const int col = Grid->CurrentGridCol();
  // Reloads the editor so it shows the stored value after a commit or rebuild.
  if (row >= 0 && col >= 1 && !HasControlAt(col)) {
    const QTableWidgetItem* cell = Grid->item(row, col - 1);
    Grid->fEditor->setText(cell ? cell->text() : QString());
    Grid->fEditor->selectAll();
  }
}

// Sizes the grid to exactly fRowsVisible rows and fColumnsVisible columns from LeftCol, plus any
// scroll bars. Buttons, comments and picture are stacked below it, and the form is fitted around
// them. fLayingOut tells resizeEvent that this resize is the form's own.
void TTableForm::LayoutForm() {
  if (fReleased) return;
  fLayingOut = true;
  const int visibleColumns = Grid->columnCount();
  const int rows = Grid->rowCount();
  const bool allRows = fRowsVisible >= rows;
  const bool allColumns = fColumnsVisible >= visibleColumns;
  Grid->setVerticalScrollBarPolicy(allRows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  Grid->setHorizontalScrollBarPolicy(allColumns ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);

  const int frame = 2 * Grid->frameWidth();
  int width = frame + Grid->verticalHeader()->width();
  const int left = std::clamp(Grid->LeftCol(), 0, std::max(0, visibleColumns - 1));
  for (int c = left; c < left + fColumnsVisible && c < visibleColumns; ++c) width += Grid->columnWidth(c);
  if (!allRows) width += Grid->verticalScrollBar()->sizeHint().width();
  int height = frame + Grid->horizontalHeader()->height() + fRowsVisible * RowHeight();
  if (!allColumns) height += Grid->horizontalScrollBar()->sizeHint().height();
  Grid->setGeometry(fMargin, fMargin, width, height);

  // Buttons one margin below the grid, left to right one margin apart.
  int y = Grid->geometry().bottom() + 1 + fMargin;
  int x = fMargin;
  int bottom = Grid->geometry().bottom() + 1;
  int right = Grid->geometry().right() + 1;
  if (BtnAdd->isVisibleTo(this)) {
    for (QPushButton* b : {BtnAdd, BtnIns, BtnDel}) {
      const QSize size = b->sizeHint();
      b->setGeometry(x, y, size.width(), size.height());
      x += size.width() + fMargin;
    }
    right = std::max(right, BtnDel->geometry().right() + 1);
    bottom = BtnDel->geometry().bottom() + 1;
  }
  if (lblComments->isVisibleTo(this)) {
    const QSize size = lblComments->sizeHint();
    lblComments->setGeometry(fMargin, bottom + fMargin, size.width(), size.height());
    bottom = lblComments->geometry().bottom() + 1;
    right = std::max(right, lblComments->geometry().right() + 1);
  }
  if (imgHelp->isVisibleTo(this)) {
    const QSize size = imgHelp->sizeHint();
    imgHelp->setGeometry(fMargin, bottom + fMargin, size.width(), size.height());
    // A picture of zero height does not push the bottom down.
    if (size.height() > 0) bottom = imgHelp->geometry().bottom() + 1;
    right = std::max(right, imgHelp->geometry().right() + 1);
  }
  // Remembered so that resizeEvent and ApplyUserResize can tell a user resize from this one.
  fClientSize = QSize(right + fMargin, bottom + fMargin);
  resize(fClientSize);
  if (fSubWindow) fSubWindow->adjustSize();
  // Keeps the last row at the bottom instead of leaving empty space below it.
  Grid->SetTopRow(std::min(Grid->TopRow(), std::max(0, rows - fRowsVisible)));
  PositionControls();
  Grid->PlaceEditor();
  fLastHostGeometry = HostWindow()->geometry();
  fLayingOut = false;
  emit Resized();
}

QSize TTableForm::sizeHint() const { return fClientSize.isValid() ? fClientSize : QDialog::sizeHint(); }

void TTableForm::AllocateControls() {
  if (fReleased) return;
  const int rows = fData->RowCount();
  const int top = Grid->TopRow();
  // One row more than fRowsVisible covers a partly shown row. Example: 10 rows shown, 25 rows, top
  // 20 gives min(11, 5) = 5 controls.
  const int count = std::min(fRowsVisible + 1, rows - top);  // a partly shown row too
  if (count <= 0 || top < 0 || top >= rows) return;
  fControls.Allocate(*fData, Grid->viewport(), top, count);
  fAllocatedTop = top;
  fAllocatedCount = count;
  PositionControls();
}

void TTableForm::ReleaseControls() {
  fControls.Release();
  fAllocatedTop = -1;
  fAllocatedCount = 0;
}

// Each control sits over its cell, inset by one pixel, and is hidden while its cell is outside the
// viewport.
void TTableForm::PositionControls() {
  const QRect area = Grid->viewport()->rect();
  for (int c = 1; c <= Grid->columnCount(); ++c) {
    // fControls is keyed by table column index, not by grid column.
    const int index = fData->IndexOf(ColumnOfGridCol(c));
    for (int i = 0; i < fControls.Count(index); ++i) {
      QWidget* control = fControls.Control(index, i);
      if (!control) continue;
      const int row = fControls.TopRow() + i;
      const QRect rect = Grid->visualRect(Grid->model()->index(row, c - 1));
      if (rect.isValid() && rect.intersects(area)) {
        control->setGeometry(rect.adjusted(1, 1, -1, -1));
        control->show();
      } else {
        control->hide();
      }
    }
  }
}

void TTableForm::GridScrolled() {
  if (!Grid || fAdding || fReleased || Grid->fForcing) return;
  // A new first row needs new controls; a horizontal scroll only moves the existing ones.
  if (Grid->TopRow() != fAllocatedTop) {
    ReleaseControls();
    AllocateControls();
  } else {
    PositionControls();
  }
}

void TTableForm::MajorChange() {
  try {
    RefreshGrid();
  } catch (const Exception& e) {
    ShowMessage(e.Message());
  }
}

// `col` is a table column index and is converted to a grid column here.
void TTableForm::CellChange(int col, int row) {
  if (fReleased) return;
  const int gridCol = GridColOfColumn(col);
  if (gridCol < 1 || row < 0 || row >= Grid->rowCount()) return;
  const TColumn* column = fData->GetColumn(col);
  // Sync refreshes the control's display; only plain cells are rewritten here.
  if (column->HasControl()) return;  // the control follows by itself
  if (QTableWidgetItem* cell = Grid->item(row, gridCol - 1)) cell->setText(column->GetStringValue(row));
  if (row == Grid->CurrentDataRow() && gridCol == Grid->CurrentGridCol()) {
    Grid->fEditor->setText(column->GetStringValue(row));
    Grid->fEditor->selectAll();
  }
}

void TTableForm::ShowMessage(const QString& text) { ShowInformation(this, text); }

// Returns false only when the column rejects the editor's text. The table is marked changed even
// for control columns. fCommitting stops the focus and activation changes caused by the message
// box from committing again.
bool TTableForm::CommitCell() {
  if (fCommitting || fReleased) return true;
  const int row = Grid->CurrentDataRow();
  const int gridCol = Grid->CurrentGridCol();
  if (row < 0 || row >= fData->RowCount() || gridCol < 1) return true;
  TColumn* column = ColumnOfGridCol(gridCol);
  if (!column) return true;
  fData->SetChanged(true);
  if (column->HasControl()) return true;
  fCommitting = true;
  try {
    column->SetStringValue(row, Grid->fEditor->text());
  } catch (const Exception& e) {
    ShowMessage(e.Message());
    fCommitting = false;
    return false;
  }
  fCommitting = false;
  return true;
}

// The new cell is allowed only after the old one commits, and never on a control column.
bool TTableForm::CanSelectCell(int dataRow, int gridCol) {
  if (!CommitCell()) {
    Grid->fEditor->setFocus();
    return false;
  }
  RewriteCells();
  return !HasControlAt(gridCol);
}

// Moves down one row. After the last row, it goes to the top of the next column without controls,
// wrapping to the first one. Example: 3 rows, column 2 has controls; row 2 of column 1 goes to row
// 0 of column 3.
void TTableForm::EnterKey() {
  const int rows = Grid->rowCount();
  const int columns = Grid->columnCount();
  int row = Grid->CurrentDataRow();
  int col = Grid->CurrentGridCol();
  if (rows == 0 || columns == 0 || row < 0) return;
  if (row < rows - 1) {
    ++row;
  } else {
    row = 0;
    int next = col + 1;
    while (next <= columns && HasControlAt(next)) ++next;  // control columns take no cursor
    if (next > columns) {
      next = 1;
      while (next <= columns && HasControlAt(next)) ++next;
    }
    if (next > columns) return;
    col = next;
  }
  // A single usable cell has nowhere to move to, so it is committed in place.
  if (row == Grid->CurrentDataRow() && col == Grid->CurrentGridCol()) {
    if (CommitCell()) RewriteCells();
    return;
  }
  Grid->setCurrentCell(row, col - 1);
  Grid->scrollTo(Grid->currentIndex());
}

void TTableForm::BtnAddClick() {
  fAdding = true;
  const bool allShown = fRowsVisible >= fData->RowCount();
  // When all rows were shown, one more group is shown too, up to kMaxRowsShown.
  if (allShown) fRowsVisible = std::min(fRowsVisible + fData->RowGroup(), kMaxRowsShown);
  fData->AddRowGroup();
  fData->SetChanged(true);
  fAdding = false;
  RefreshGrid();
  const int rows = fData->RowCount();
  // Scrolls so the added rows are in view.
  if (Grid->TopRow() + fRowsVisible < rows) Grid->SetTopRow(rows - fRowsVisible);  // show the new rows
}

void TTableForm::BtnInsClick() {
  const int row = Grid->CurrentDataRow();
  // The new group is inserted at the current row.
  if (row < 0 || row >= fData->RowCount()) throw Exception(QStringLiteral("Grid.Row not in valid range"));
  fData->SetChanged(true);
  fAdding = true;
  if (fRowsVisible >= fData->RowCount()) fRowsVisible = std::min(fRowsVisible + fData->RowGroup(), kMaxRowsShown);
  fData->InsertRowGroup(row);
  fAdding = false;
  RefreshGrid();
}

// Unlike add and insert, it neither sets fAdding nor calls RefreshGrid here.
void TTableForm::BtnDelClick() {
  const int row = Grid->CurrentDataRow();
  if (row < 0 || row >= fData->RowCount()) throw Exception(QStringLiteral("Grid.Row not in valid range"));
  fData->SetChanged(true);
  fData->DeleteRowGroup(row);
}

// `col` is a table column index. The cell is forced current because the selection model refuses
// control columns.
void TTableForm::ControlEntered(int col, int row) {
  const int gridCol = GridColOfColumn(col);
  if (gridCol < 1 || fReleased) return;
  // Leaving the cell being edited for a control commits it first.
  if (!CommitCell()) {
    Grid->fEditor->setFocus();
    return;
  }
  RewriteCells();
  Grid->ForceCurrent(row, gridCol);
}

bool TTableForm::IsGridWidget(const QWidget* w) const { return w && (w == Grid || w == Grid->fEditor); }

void TTableForm::FocusChanged(QWidget* old, QWidget* now) {
  if (fReleased || fCommitting) return;
  // Commits only when focus leaves the grid or its editor for another widget of the same window.
  if (!IsGridWidget(old) || IsGridWidget(now) || !now || now->window() != window()) return;
  // Leaving the grid for another control of this window.
  if (!CommitCell()) {
    Grid->fEditor->setFocus();
    return;
  }
  RewriteCells();
}

void TTableForm::closeEvent(QCloseEvent* event) {
  // Not QDialog::closeEvent: it would reject(), which closes again.
  if (!CommitCell()) {
    event->ignore();
    return;
  }
  event->accept();
  // A non-modal window is released and deleted after closing.
  if (!fModal) Release();  // a modal window ends its exec when it hides
}

void TTableForm::reject() {
  // Escape and the window's close button go through the close query.
  close();
}

// A non-modal window that loses activation commits its cell, and takes activation back if the
// commit fails.
void TTableForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || fModal || fReleased || fCommitting) return;
  if (isActiveWindow() || !isVisible()) return;
  if (!CommitCell()) {
    HostWindow()->show();
    HostWindow()->activateWindow();
  }
}

void TTableForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Starting point for telling which edges a later user resize moved.
  fLastHostGeometry = HostWindow()->geometry();
  PositionControls();
  Grid->PlaceEditor();
}

void TTableForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // User resizes are handled once, after the current event, through a zero timer; fResizePending
  // merges repeated events. The form's own resizes are skipped.
  if (fLayingOut || fReleased || !isVisible() || fResizePending) return;
  if (event->size() == fClientSize) return;
  fResizePending = true;
  QTimer::singleShot(0, this, [this] {
    fResizePending = false;
    try {
      ApplyUserResize();
    } catch (const Exception& e) {
      ShowMessage(e.Message());
    }
  });
}

// Compares the host's geometry with the one recorded after the last layout to find the dragged
// edges. When none moved, right and bottom count as dragged.
void TTableForm::ApplyUserResize() {
  if (fReleased || size() == fClientSize) return;
  const QRect now = HostWindow()->geometry();
  TGridSizing s;
  for (int c = 0; c < Grid->columnCount(); ++c) s.ColWidths.push_back(Grid->columnWidth(c));
  s.FixedWidth = Grid->verticalHeader()->width();
  s.RowHeight = RowHeight();
  s.HeadingHeight = Grid->horizontalHeader()->height();
  s.RowCount = Grid->rowCount();
  s.FrameWidth = s.FrameHeight = 2 * Grid->frameWidth();
  s.VScrollWidth = Grid->verticalScrollBar()->sizeHint().width();
  s.HScrollHeight = Grid->horizontalScrollBar()->sizeHint().height();
  s.ButtonRowWidth = BtnAdd->isVisibleTo(this) ? BtnDel->geometry().right() + 1 - fMargin : 0;
  s.LeftCol = Grid->LeftCol();
  s.TopRow = Grid->TopRow();
  s.ColumnsVisible = fColumnsVisible;
  s.RowsVisible = fRowsVisible;
  s.DragLeft = now.left() != fLastHostGeometry.left();
  s.DragRight = now.right() != fLastHostGeometry.right();
  s.DragTop = now.top() != fLastHostGeometry.top();
  s.DragBottom = now.bottom() != fLastHostGeometry.bottom();
  if (!s.DragLeft && !s.DragRight && !s.DragTop && !s.DragBottom) s.DragRight = s.DragBottom = true;
  // The proposed grid size: the new client size less what is not grid.
  s.W = width() - (fClientSize.width() - Grid->width());
  // Example: client 400×300 with a 380-wide grid, resized to 450 wide, proposes W = 450 − 20 =
  // 430.
  s.H = height() - (fClientSize.height() - Grid->height());
  ChooseGridLayout(s);
  fColumnsVisible = s.NewColumnsVisible;
  fRowsVisible = s.NewRowsVisible;
  const QRect before = HostWindow()->geometry();
  fLayingOut = true;
  // Stops the scroll changes below from reallocating controls, which happens once at the end.
  Grid->fForcing = true;
  Grid->setVerticalScrollBarPolicy(s.NewRowsVisible >= s.RowCount ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  Grid->setHorizontalScrollBarPolicy(s.NewColumnsVisible >= static_cast<int>(s.ColWidths.size())
                                         ? Qt::ScrollBarAlwaysOff
                                         : Qt::ScrollBarAlwaysOn);
  Grid->SetLeftCol(s.NewLeftCol);
  Grid->SetTopRow(s.NewTopRow);
  Grid->fForcing = false;
  fLayingOut = false;
  LayoutForm();
  // Keep the edges that were not dragged where they were.
  QRect after = HostWindow()->geometry();
  // Only the grid-driven size changes, so the edge that was dragged moves while the opposite edge
  // stays in place.
  if (s.DragLeft) after.moveRight(before.right());
  if (s.DragTop) after.moveBottom(before.bottom());
  if (after != HostWindow()->geometry()) HostWindow()->setGeometry(after);
  fLastHostGeometry = HostWindow()->geometry();
  ReleaseControls();
  AllocateControls();
}

}  // namespace pylox
