// The grid table component, the global table registry and the
// column-kind registry.
//
// A TGridTable is the front end's container for tabular input: an ordered
// list of typed columns (ColumnTypes.h), each with one value per row. It is a
// non-visual object owned by the main window or by another table (a
// sub-table lives in a cell of a table column); it can open an editing window,
// which the user interface layer builds (TableWindow.h).
//
// Building a table in code (the definitions a form resource would hold):
//
//   auto* t = new TGridTable(mainWindow);
//   t->SetIdentifier(10);
//   t->SetCaption("Generated t-z curves");
//   t->SetMaxRows(50);
//   auto* depth = t->AddColumn<TFloatColumn>();
//   depth->SetHeading({"Depth"});
//   depth->SetUnitsString("L2");
//
// Reading and writing cells (the project model and the file readers):
//
//   t->SetRowCount(n);
//   t->GetData(0, i)->SetFloat(2.5);          // or ->Float(), ->Int(), ->Value()
//   TGridTable* sub = layers->GetData(2, i)->Data();   // a layer's sub-table
//
// Signals: OnMajorChange after structural changes (rows
// or columns added or removed, units changed, definitions read);
// OnCellChange(column index, row) after any value change; OnResize after the
// editing window laid itself out.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "frontend/components/ColumnTypes.h"
#include "frontend/components/TableWindow.h"

namespace pylox {

class TReader;
class TWriter;

class TGridTable : public QObject {
  Q_OBJECT

 public:
  // A new top-level table (ID 0) owned by AOwner; it takes the next free
  // identifier and joins the global table list.
  explicit TGridTable(QObject* AOwner = nullptr);
  // CreateCopy: a copy of Source's definitions (not its values) owned by
  // AOwner (its QObject parent; with nullptr the caller owns it), with the given ID, a fresh identifier, the owner's Units when the
  // owner is a table (else English) and MinRows rows of defaults.
  static TGridTable* CreateCopy(QObject* AOwner, int ID, const TGridTable& Source);
  // Detaches the window, sets RowCount to 0, frees the columns and leaves the
  // global list.
  ~TGridTable() override;

  // ---- Columns ----
  TColumn* AddColumn(const TColumnClass& ColumnClass);
  TColumn* InsertColumn(int iColumn, const TColumnClass& ColumnClass);
  template <class C>
  C* AddColumn() { return static_cast<C*>(AddColumn(C::Class())); }
  template <class C>
  C* InsertColumn(int iColumn) { return static_cast<C*>(InsertColumn(iColumn, C::Class())); }
  void DeleteColumn(int iColumn);
  // A new column of NewClass takes the old one's heading, Visible and
  // SameGroup; the old column and its values are freed.
  TColumn* ReplaceColumn(int iColumn, const TColumnClass& NewClass);
  TColumn* GetColumn(int Index) const;  // EListError outside the range
  template <class C>
  C* Column(int Index) const { return dynamic_cast<C*>(GetColumn(Index)); }
  int IndexOf(const TColumn* Column) const;
  int ColCount() const { return static_cast<int>(fColumns.size()); }
  // The n-th visible column; EListError "Index out of bounds" outside.
  TColumn* VisibleColumn(int n) const;
  int VisibleColumnCount() const;
  // Keeps every table column's template list as long as the first column's
  // names (when it is an enumeration column; else 1 entry). Done by the table
  // when columns are added, read or replaced and when the first column's
  // names change; call it after filling a template list by hand.
  void AlignTemplates();

  // ---- Rows ----
  int RowCount() const { return fRowCount; }
  // Stores max(0, n); columns drop trailing cells or append default rows.
  // No OnMajorChange.
  void SetRowCount(int n);
  void AddRowGroup();
  // Inserts a row group before the group that holds row iRow (iRow may be
  // RowCount: append).
  void InsertRowGroup(int iRow);
  // Deletes the whole row group that holds row index.
  void DeleteRowGroup(int index);

  // ---- Cells ----
  bool CellExists(int iCol, int iRow) const;
  TData* GetData(int ACol, int ARow) const;  // EListError outside
  long double GetFloatValue(int ACol, int ARow) const;
  void SetFloatValue(int ACol, int ARow, long double Value);
  int GetIntValue(int ACol, int ARow) const;
  void SetIntValue(int ACol, int ARow, int Value);
  QString GetStringValue(int ACol, int ARow) const;
  void SetStringValue(int ACol, int ARow, const QString& Value);
  TGridTable* GetDataValue(int ACol, int ARow) const;

  // Largest number of heading lines among the visible columns.
  int HeadingRows() const;

  // ---- Editing window ----
  // Shows the window (only when a column is visible and the user interface
  // has installed its window factory): embedded in FormParent when set, else
  // a multiple-document child of the main window's QMdiArea when there is
  // one, else a top-level window.
  void Show();
  // Shows the window modally; returns when it is closed.
  void ShowModal();
  // Frees the window and hides the sub-table windows.
  void Hide();
  // Re-creates an open window.
  void Update();
  // Closes an open window.
  void Updater();
  bool IsModal() const;
  bool FormVisible() const;
  int FormWidth() const;
  int FormHeight() const;
  TTableWindow* Form() const { return fForm; }
  // Called by a window that closed and freed itself: the table forgets it.
  void WindowGone(const TTableWindow* window) {
    if (fForm == window) fForm = nullptr;
  }
  // Window caption: Caption, a space, then the ID path.
  QString FormCaption() const;
  // The owner table's ID path, then " " + ID when ID is not 0.
  QString IDPath() const;

  // ---- Change tracking ----
  // True when the flag is set or any column reports a change (table
  // columns ask their sub-tables).
  bool Changed() const;
  void SetChanged(bool value);  // false = ResetChanged()
  void ResetChanged();          // clears the flag and every sub-table's

  // ---- Unit system ----
  int Units() const { return fUnits; }
  // Converts every float column (and sub-tables) when the system changes.
  void SetUnits(int u);

  // ---- Properties ----
  int Identifier() const { return fIdentifier; }
  // Ignored when v < 0; another table holding v gets this table's old one.
  void SetIdentifier(int v);
  int ID() const { return fID; }
  void SetID(int id) { fID = id; }
  const QString& Caption() const { return fCaption; }
  void SetCaption(const QString& v) { fCaption = v; }
  // Help text under the grid; lines separated by CR.
  const QString& Comments() const { return fComments; }
  void SetComments(const QString& v) { fComments = v; }
  bool HardwiredButton() const { return fHardwiredButton; }
  void SetHardwiredButton(bool v) { fHardwiredButton = v; }
  int MinRows() const { return fMinRows; }
  // n <= 0 raises "Value must be greater than 0" (stores 1 while loading).
  void SetMinRows(int n);
  int MaxRows() const { return fMaxRows; }  // 0: no limit
  void SetMaxRows(int n) { fMaxRows = n; }
  int RowGroup() const { return fRowGroup; }
  void SetRowGroup(int n) { fRowGroup = n < 1 ? 1 : n; }
  const QString& TopLeft() const { return fTopLeft; }
  void SetTopLeft(const QString& v) { fTopLeft = v; }
  // The widget the window is embedded in (the window layer casts it).
  QObject* FormParent() const { return fFormParent; }
  void SetFormParent(QObject* parent) { fFormParent = parent; }
  // The picture under the grid: an encoded image (PNG or any format Qt
  // reads); empty for none. Setting it refreshes an open window.
  const QByteArray& HelpPicture() const { return fHelpPicture; }
  void SetHelpPicture(const QByteArray& picture);
  // Between BeginLoad and EndLoad the table is being loaded from stored
  // definitions (SetMinRows then stores 1 for a bad value).
  void BeginLoad() { fLoading = true; }
  void EndLoad() { fLoading = false; }
  bool Loading() const { return fLoading; }

  // ---- Column definitions ("Col" property) ----
  // Writes: column count, then per column its kind code and definition.
  void WriteCol(TWriter& writer) const;
  // Replaces the columns by those read; OnMajorChange afterwards.
  void ReadCol(TReader& reader);
  QByteArray SaveColDefinition() const;
  void LoadColDefinition(const QByteArray& bytes);

  // ---- Table-level forwards of the table columns' events (column index added) ----
  std::function<void(TGridTable* Sender, int ACol, int ARow, QObject* AData)> OnButtonClick;
  std::function<void(TGridTable* Sender, int ACol, int iRow, QObject* AData, QString& ACaption)> OnGetButtonCaption;
  std::function<void(TGridTable* Sender, int ACol, int iRow, QObject* AData, bool& AChanged)> OnGetChanged;
  std::function<void(TGridTable* Sender, int ACol, int iRow, QObject* AData)> OnHide;
  std::function<void(TGridTable* Sender, int ACol, int ARow, int AEnumType, std::unique_ptr<QObject>& AData)> OnInitRow;
  std::function<void(TGridTable* Sender, int ACol, int iRow, QObject* AData)> OnResetChanged;
  std::function<void(TGridTable* Sender, int ACol, QObject* AData, int ARow)> OnSetRow;
  std::function<void(TGridTable* Sender, int ACol, int iRow, QObject* AData, int AValue)> OnSetUnits;

  // ---- Global table registry ----
  // Every table in creation order; a table's global index is its position.
  static int GlobalTableCount();
  static TGridTable* GlobalTable(int index);  // nullptr outside the range
  static int GlobalIndexOf(const TGridTable* table);  // -1 when absent
  // The first table (in creation order) with this identifier, or nullptr.
  static TGridTable* FindByIdentifier(int identifier);

 signals:
  void OnMajorChange();
  void OnCellChange(int ACol, int ARow);
  void OnResize();

 private:
  friend class TColumn;

  void HookColumn(TColumn* column);
  void FillColumn(TColumn* column);
  void ColumnCellChanged(TColumn* column, int row);
  void RenumberSubTables(int from);
  void CheckRowIndex(int row, bool allowEnd) const;
  bool CreateForm(bool modal);
  void ReleaseForm();

  int fID = 0;
  QString fCaption;
  bool fChanged = false;
  QString fComments;
  bool fHardwiredButton = false;
  int fIdentifier = 0;
  int fMinRows = 1;
  int fMaxRows = 0;
  int fRowCount = 0;
  int fRowGroup = 1;
  QString fTopLeft;
  int fUnits = usEnglish;
  QPointer<QObject> fFormParent;
  QByteArray fHelpPicture;
  bool fLoading = false;
  std::vector<std::unique_ptr<TColumn>> fColumns;
  TTableWindow* fForm = nullptr;
};

// ---------------------------------------------------------------------------
// Column-kind registry: code <-> class, used by the definition stream.
// The five kinds are registered at program start (TEnumColumn 0,
// TIntColumn 1, TFloatColumn 2, TTableColumn 3, TStringColumn 4) and
// removed at program end.

struct TColumnTypeStorage {
  const TColumnClass* ColumnClass;
  int index;
};

void RegisterColumnType(const TColumnClass& ColumnClass, int index);
void UnregisterColumnType(const TColumnClass& ColumnClass);
// Registers / removes the five standard kinds (done at start and end of the
// program; exposed for tests).
void RegisterStandardColumnTypes();
void UnregisterStandardColumnTypes();
int ColumnTypeCount();
const TColumnTypeStorage& ColumnType(int i);  // in registration order
// The class registered with this code, or nullptr.
const TColumnClass* ColumnClassOfCode(int code);
// The code of this class, or -1.
int ColumnCodeOfClass(const TColumnClass& ColumnClass);
// Raises EListError "Column Type list not empty" unless the registry is empty.
void CheckColumnTypesEmpty();

}  // namespace pylox
