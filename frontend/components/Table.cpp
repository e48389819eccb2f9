// The grid table component and its registries.
#include "frontend/components/Table.h"

#include <algorithm>

#include "frontend/components/DefinitionStream.h"
#include "frontend/components/Misc.h"

namespace pylox {

namespace {

// Every table in creation order.
std::vector<TGridTable*>& Tables() {
  // A function-local static, so the list exists before any table is constructed during static
  // initialisation. It holds raw pointers: each table removes itself in its destructor.
  static std::vector<TGridTable*> tables;
  return tables;
}

// Empty until SetTableWindowFactory installs one. While it is empty, CreateForm returns false and
// no window opens.
TTableWindowFactory& WindowFactory() {
  static TTableWindowFactory factory;
  return factory;
}

// The counter from which new tables take their identifier.
int gNextIdentifier = 0;

// Example: the counter is 0 and some table was given identifier 0 through SetIdentifier. The loop
// skips 0, this returns 1, and the counter moves on to 2.
int FreshIdentifier() {
  // Skips identifiers that tables already hold, so that identifiers stay
  // unique also next to identifiers set explicitly.
  while (TGridTable::FindByIdentifier(gNextIdentifier)) ++gNextIdentifier;
  return gNextIdentifier++;
}

// Shared by every index check in this file, so all range errors carry the offending index in their
// message.
[[noreturn]] void OutOfBounds(int index) {
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// Also function-local. It is first built inside gStandardColumnTypes' constructor, so it is
// destroyed after that object's destructor has used it.
std::vector<TColumnTypeStorage>& ColumnTypes() {
  static std::vector<TColumnTypeStorage> registry;
  return registry;
}

// Registers the five kinds at program start and removes them at the end.
struct TStandardColumnTypes {
  TStandardColumnTypes() { RegisterStandardColumnTypes(); }
  // A destructor must not throw, so kinds registered outside the standard five and never removed
  // only produce a warning here.
  ~TStandardColumnTypes() {
    UnregisterStandardColumnTypes();
    if (ColumnTypeCount() != 0) qWarning("Column Type list not empty");
  }
} gStandardColumnTypes;

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TGridTable::TGridTable(QObject* AOwner) : QObject(AOwner) {
  // The identifier is chosen before this table joins the list. That way FreshIdentifier's search
  // never sees this table's own default of 0.
  fIdentifier = FreshIdentifier();
  Tables().push_back(this);
}

// Only definitions are copied: caption, comments, corner text, picture, row limits and cloned
// columns. Cell values are not copied; the copy gets MinRows rows of defaults.
TGridTable* TGridTable::CreateCopy(QObject* AOwner, int ID, const TGridTable& Source) {
  auto* table = new TGridTable(AOwner);
  const auto* ownerTable = qobject_cast<const TGridTable*>(AOwner);
  // The unit system comes from the owning table when AOwner is a TGridTable, not from Source; any
  // other owner gives English.
  table->fUnits = ownerTable ? ownerTable->fUnits : usEnglish;
  table->fCaption = Source.fCaption;
  table->fComments = Source.fComments;
  table->fTopLeft = Source.fTopLeft;
  table->fHelpPicture = Source.fHelpPicture;
  table->fMinRows = Source.fMinRows;
  table->fMaxRows = Source.fMaxRows;
  for (const auto& column : Source.fColumns) {
    // Clone receives the new table so the cloned column belongs to it. HookColumn then points the
    // column's callbacks at the new table.
    table->fColumns.push_back(column->Clone(table));
    table->HookColumn(table->fColumns.back().get());
  }
  // Runs after all columns exist, so every table column is sized to the first column's enumeration
  // names.
  table->AlignTemplates();
  table->fID = ID;
  // Runs after the columns are in place, so each column is filled up to MinRows.
  table->SetRowCount(table->fMinRows);
  emit table->OnMajorChange();
  return table;
}

TGridTable::~TGridTable() {
  // The window goes first, so it is detached before the columns and cells it shows are freed.
  ReleaseForm();
  fRowCount = 0;
  // Rows are deleted from last to first in each column before the columns themselves are freed.
  for (auto& column : fColumns) {
    while (column->Count() > 0) column->DeleteRow(column->Count() - 1);
  }
  fColumns.clear();
  auto& tables = Tables();
  tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

// ---------------------------------------------------------------------------
// Global table registry

int TGridTable::GlobalTableCount() { return static_cast<int>(Tables().size()); }

TGridTable* TGridTable::GlobalTable(int index) {
  if (index < 0 || index >= GlobalTableCount()) return nullptr;
  return Tables()[static_cast<size_t>(index)];
}

int TGridTable::GlobalIndexOf(const TGridTable* table) {
  const auto& tables = Tables();
  const auto it = std::find(tables.begin(), tables.end(), table);
  return it == tables.end() ? -1 : static_cast<int>(it - tables.begin());
}

TGridTable* TGridTable::FindByIdentifier(int identifier) {
  for (TGridTable* table : Tables())
    if (table->fIdentifier == identifier) return table;
  return nullptr;
}

// The identifier is swapped, not duplicated. Example: A holds 3 and B holds 5. A.SetIdentifier(5)
// gives B 3 and A 5.
void TGridTable::SetIdentifier(int v) {
  if (v < 0) return;
  for (TGridTable* other : Tables())
    if (other != this && other->fIdentifier == v) other->fIdentifier = fIdentifier;
  fIdentifier = v;
}

// ---------------------------------------------------------------------------
// Columns

void TGridTable::HookColumn(TColumn* column) {
  column->SetGridTable(this);
  // Every callback captures this and looks up the column's position with IndexOf when it fires.
  // The index reported therefore stays right after columns are inserted or deleted.
  column->OnCellChange = [this](TColumn* c, int row) { ColumnCellChanged(c, row); };
  column->OnControlChange = [this](TColumn* c, int row) {
    if (fForm) fForm->ControlChanged(IndexOf(c), row);
  };
  // The column learns the row-group size through the reference argument.
  column->OnGetRowGroup = [this](TColumn*, int& count) { count = fRowGroup; };
  if (auto* e = dynamic_cast<TEnumColumn*>(column)) {
    // A change in an enumeration column's names re-sizes every table column's templates.
    // AlignTemplates only counts the first column's names, though.
    e->OnNamesChange = [this](TEnumColumn*) { AlignTemplates(); };
  }
  if (auto* t = dynamic_cast<TTableColumn*>(column)) {
    // The table-column events reach the table's handlers with the column index added. Each does
    // nothing while its handler is unset.
    t->OnButtonClick = [this](TTableColumn* s, int row, QObject* data) {
      if (OnButtonClick) OnButtonClick(this, IndexOf(s), row, data);
    };
    t->OnGetButtonCaption = [this](TTableColumn* s, int row, QObject* data, QString& caption) {
      if (OnGetButtonCaption) OnGetButtonCaption(this, IndexOf(s), row, data, caption);
    };
    t->OnGetChanged = [this](TTableColumn* s, int row, QObject* data, bool& changed) {
      if (OnGetChanged) OnGetChanged(this, IndexOf(s), row, data, changed);
    };
    t->OnHide = [this](TTableColumn* s, int row, QObject* data) {
      if (OnHide) OnHide(this, IndexOf(s), row, data);
    };
    t->OnInitRow = [this](TTableColumn* s, int row, int enumType, std::unique_ptr<QObject>& data) {
      if (OnInitRow) OnInitRow(this, IndexOf(s), row, enumType, data);
    };
    t->OnResetChanged = [this](TTableColumn* s, int row, QObject* data) {
      if (OnResetChanged) OnResetChanged(this, IndexOf(s), row, data);
    };
    t->OnSetRow = [this](TTableColumn* s, QObject* data, int row) {
      if (OnSetRow) OnSetRow(this, IndexOf(s), data, row);
    };
    t->OnSetUnits = [this](TTableColumn* s, int row, QObject* data, int value) {
      if (OnSetUnits) OnSetUnits(this, IndexOf(s), row, data, value);
    };
  }
}

// Appends rows in chunks of at most RowGroup. Example: RowGroup 3, RowCount 7, column holding 2
// rows: it inserts 3 rows (now 5), then min(3, 2) = 2 rows (now 7).
void TGridTable::FillColumn(TColumn* column) {
  while (column->Count() < fRowCount)
    column->InsertRows(this, column->Count(), std::min(fRowGroup, fRowCount - column->Count()));
}

TColumn* TGridTable::AddColumn(const TColumnClass& ColumnClass) { return InsertColumn(ColCount(), ColumnClass); }

TColumn* TGridTable::InsertColumn(int iColumn, const TColumnClass& ColumnClass) {
  // iColumn may equal ColCount, which appends the column.
  if (iColumn < 0 || iColumn > ColCount()) OutOfBounds(iColumn);
  // The window's controls are released before fColumns changes. This keeps the window from holding
  // controls bound to the old column layout.
  if (fForm) fForm->ReleaseControls();
  TColumn* column = fColumns.insert(fColumns.begin() + iColumn, ColumnClass.Create(this))->get();
  HookColumn(column);
  FillColumn(column);
  AlignTemplates();
  emit OnMajorChange();
  return column;
}

void TGridTable::DeleteColumn(int iColumn) {
  if (iColumn < 0 || iColumn >= ColCount()) OutOfBounds(iColumn);
  if (fForm) fForm->ReleaseControls();
  // Erasing the unique_ptr frees the column together with its cells.
  fColumns.erase(fColumns.begin() + iColumn);
  AlignTemplates();
  emit OnMajorChange();
}

TColumn* TGridTable::ReplaceColumn(int iColumn, const TColumnClass& NewClass) {
  if (iColumn < 0 || iColumn >= ColCount()) OutOfBounds(iColumn);
  if (fForm) fForm->ReleaseControls();
  std::unique_ptr<TColumn> column = NewClass.Create(this);
  // The old properties are read through this reference before the new column is moved into the
  // slot. The assignment below frees the old column, so the reference is not used after it.
  const TColumn& old = *fColumns[static_cast<size_t>(iColumn)];
  column->SetHeading(old.Heading());
  column->SetVisible(old.Visible());
  column->SetSameGroup(old.SameGroup());
  fColumns[static_cast<size_t>(iColumn)] = std::move(column);
  TColumn* replaced = fColumns[static_cast<size_t>(iColumn)].get();
  HookColumn(replaced);
  FillColumn(replaced);
  AlignTemplates();
  emit OnMajorChange();
  return replaced;
}

TColumn* TGridTable::GetColumn(int Index) const {
  if (Index < 0 || Index >= ColCount()) OutOfBounds(Index);
  return fColumns[static_cast<size_t>(Index)].get();
}

// Returns -1 for a column that is not in this table.
int TGridTable::IndexOf(const TColumn* Column) const {
  for (size_t i = 0; i < fColumns.size(); ++i)
    if (fColumns[i].get() == Column) return static_cast<int>(i);
  return -1;
}

// n counts only visible columns. Example: the columns are visible, hidden, visible; n = 1 returns
// the third column.
TColumn* TGridTable::VisibleColumn(int n) const {
  int seen = 0;
  for (const auto& column : fColumns) {
    if (!column->Visible()) continue;
    if (seen == n) return column.get();
    ++seen;
  }
  throw EListError(QStringLiteral("Index out of bounds"));
}

int TGridTable::VisibleColumnCount() const {
  return static_cast<int>(std::count_if(fColumns.begin(), fColumns.end(), [](const auto& c) { return c->Visible(); }));
}

void TGridTable::AlignTemplates() {
  // Only the first column decides the template count. If it is not an enumeration column, every
  // table column gets 1 template.
  const auto* first = ColCount() > 0 ? dynamic_cast<const TEnumColumn*>(fColumns.front().get()) : nullptr;
  const int count = first ? first->GetEnumCount() : 1;
  for (auto& column : fColumns)
    if (auto* t = dynamic_cast<TTableColumn*>(column.get())) t->AlignTemplates(count);
}

// ---------------------------------------------------------------------------
// Rows

void TGridTable::CheckRowIndex(int row, bool allowEnd) const {
  // With allowEnd, row == RowCount is also accepted, so row 0 of an empty table passes for an
  // insertion.
  if (row < 0 || row > fRowCount || (row == fRowCount && !allowEnd)) OutOfBounds(row);
}

void TGridTable::SetRowCount(int n) {
  // Negative counts become 0. Each column is trimmed from its end, then topped up by FillColumn in
  // row groups.
  fRowCount = std::max(0, n);
  for (auto& column : fColumns) {
    while (column->Count() > fRowCount) column->DeleteRow(column->Count() - 1);
    FillColumn(column.get());
  }
}

void TGridTable::AddRowGroup() {
  fRowCount += fRowGroup;
  // Each column appends at its own end, so a column shorter than RowCount keeps its gap.
  for (auto& column : fColumns) column->InsertRows(this, column->Count(), fRowGroup);
  emit OnMajorChange();
}

void TGridTable::InsertRowGroup(int iRow) {
  CheckRowIndex(iRow, true);
  // Rounds down to the start of the group. Example: RowGroup 3 and iRow 4 give 3. iRow equal to
  // RowCount 6 gives 6, which appends.
  const int at = fRowGroup * (iRow / fRowGroup);
  fRowCount += fRowGroup;
  // The clamp keeps the insertion point inside a column shorter than the rest.
  for (auto& column : fColumns) column->InsertRows(this, std::min(at, column->Count()), fRowGroup);
  emit OnMajorChange();
}

void TGridTable::DeleteRowGroup(int index) {
  CheckRowIndex(index, false);
  const int start = fRowGroup * (index / fRowGroup);
  // A last group may be partial. Example: RowGroup 3, RowCount 7, index 6: start 6, count 1.
  const int count = std::min(fRowGroup, fRowCount - start);
  for (auto& column : fColumns)
    for (int k = 0; k < count && start < column->Count(); ++k) column->DeleteRow(start);
  fRowCount -= count;
  emit OnMajorChange();
}

// ---------------------------------------------------------------------------
// Cells

bool TGridTable::CellExists(int iCol, int iRow) const {
  // The row is checked against that column's own cell count, not against RowCount.
  return iCol >= 0 && iCol < ColCount() && iRow >= 0 && iRow < fColumns[static_cast<size_t>(iCol)]->Count();
}

// All cell accessors go through GetColumn, so a bad column index raises EListError before the
// column sees the row.
TData* TGridTable::GetData(int ACol, int ARow) const { return GetColumn(ACol)->Cell(ARow); }

long double TGridTable::GetFloatValue(int ACol, int ARow) const { return GetColumn(ACol)->GetFloatValue(ARow); }
void TGridTable::SetFloatValue(int ACol, int ARow, long double Value) { GetColumn(ACol)->SetFloatValue(ARow, Value); }
int TGridTable::GetIntValue(int ACol, int ARow) const { return GetColumn(ACol)->GetIntValue(ARow); }
void TGridTable::SetIntValue(int ACol, int ARow, int Value) { GetColumn(ACol)->SetIntValue(ARow, Value); }
QString TGridTable::GetStringValue(int ACol, int ARow) const { return GetColumn(ACol)->GetStringValue(ARow); }
void TGridTable::SetStringValue(int ACol, int ARow, const QString& Value) {
  GetColumn(ACol)->SetStringValue(ARow, Value);
}
TGridTable* TGridTable::GetDataValue(int ACol, int ARow) const { return GetColumn(ACol)->GetDataValue(ARow); }

// IndexOf is looked up for every change, so the emitted index is the column's current position.
void TGridTable::ColumnCellChanged(TColumn* column, int row) {
  const int index = IndexOf(column);
  // A new kind in the first (enumeration) column gives the row a fresh
  // sub-table in the first table column.
  if (index == 0 && dynamic_cast<TEnumColumn*>(column)) {
    // Only the first table column gets a fresh row. The break stops after it, whatever follows.
    for (auto& c : fColumns) {
      if (auto* t = dynamic_cast<TTableColumn*>(c.get())) {
        // The guard skips rows the table column does not hold yet.
        if (row < t->Count()) t->InitRow(row);
        break;
      }
    }
  }
  emit OnCellChange(index, row);
}

// Gives 0 when no column is visible.
int TGridTable::HeadingRows() const {
  int rows = 0;
  for (const auto& column : fColumns)
    if (column->Visible()) rows = std::max(rows, column->DisplayHeadingCount());
  return rows;
}

// ---------------------------------------------------------------------------
// Change tracking and units

bool TGridTable::Changed() const {
  if (fChanged) return true;
  // The own flag alone is not enough: a change inside a column or a sub-table also counts.
  return std::any_of(fColumns.begin(), fColumns.end(), [](const auto& c) { return c->Changed(); });
}

void TGridTable::SetChanged(bool value) {
  if (value)
    fChanged = true;
  else
    ResetChanged();
}

void TGridTable::ResetChanged() {
  fChanged = false;
  // Clears the columns' detail flags too, so Changed() becomes false only when no column still
  // reports a change.
  for (auto& column : fColumns) column->ResetDetailsChanged();
}

void TGridTable::SetUnits(int u) {
  if (u == fUnits) return;
  // The columns are converted while Units() still reports the old system. The new value is stored
  // only afterwards.
  for (auto& column : fColumns) column->ConvertUnits(u);
  fUnits = u;
  emit OnMajorChange();
}

void TGridTable::SetMinRows(int n) {
  if (n <= 0) {
    // Outside loading, a bad value raises and MinRows stays unchanged.
    if (!fLoading) throw Exception(QStringLiteral("Value must be greater than 0"));
    n = 1;
  }
  fMinRows = n;
}

void TGridTable::SetHelpPicture(const QByteArray& picture) {
  fHelpPicture = picture;
  if (fForm) fForm->RefreshGrid();
}

// ---------------------------------------------------------------------------
// Definition stream

void TGridTable::WriteCol(TWriter& writer) const {
  // Stream layout: the count, then for each column its registered code followed by the column's
  // own definition.
  writer.WriteInteger(ColCount());
  for (const auto& column : fColumns) {
    const int code = ColumnCodeOfClass(column->ClassType());
    // An unregistered class raises after the earlier columns are already written, leaving a
    // partial stream.
    if (code < 0) throw EReadError(QStringLiteral("Error Column Class not defined"));
    writer.WriteInteger(code);
    column->WriteDefinition(writer);
  }
}

void TGridTable::ReadCol(TReader& reader) {
  int count = 0;
  try {
    count = reader.ReadInteger();
  } catch (const Exception&) {
    // If the count cannot be read, the existing columns are left untouched; they are cleared only
    // after this point.
    throw EReadError(QStringLiteral("Error reading column count"));
  }
  if (fForm) fForm->ReleaseControls();
  fColumns.clear();
  for (int k = 0; k < count; ++k) {
    int code = 0;
    try {
      code = reader.ReadInteger();
    } catch (const Exception& e) {
      // Errors name the zero-based column index. A failure at column k leaves the table with the k
      // columns read before it.
      throw EReadError(QStringLiteral("Error occured when creating column %1: %2").arg(k).arg(e.Message()));
    }
    const TColumnClass* cls = ColumnClassOfCode(code);
    if (!cls) throw EReadError(QStringLiteral("Error Column Class not defined"));
    std::unique_ptr<TColumn> column;
    try {
      column = cls->CreateFromStream(this, reader);
    } catch (const Exception& e) {
      throw EReadError(QStringLiteral("Error occured when creating column %1: %2").arg(k).arg(e.Message()));
    }
    fColumns.push_back(std::move(column));
    HookColumn(fColumns.back().get());
    FillColumn(fColumns.back().get());
    // Runs after each column, so a table column read later is already sized to the first column's
    // names.
    AlignTemplates();
  }
  emit OnMajorChange();
}

QByteArray TGridTable::SaveColDefinition() const {
  TWriter writer;
  WriteCol(writer);
  return writer.Bytes();
}

// Reads a stream in the layout written by SaveColDefinition.
void TGridTable::LoadColDefinition(const QByteArray& bytes) {
  TReader reader(bytes);
  ReadCol(reader);
}

// ---------------------------------------------------------------------------
// Editing window

QString TGridTable::IDPath() const {
  QString path;
  if (const auto* owner = qobject_cast<const TGridTable*>(parent())) path = owner->IDPath();
  // Builds the path recursively through owning tables. Example: owner ID 2 under a top-level table
  // with ID 0, and this ID 5, give " 2 5". A top-level table with ID 0 gives an empty path.
  if (fID != 0) path += QLatin1Char(' ') + QString::number(fID);
  return path;
}

QString TGridTable::FormCaption() const { return fCaption + QLatin1Char(' ') + IDPath(); }

void SetTableWindowFactory(TTableWindowFactory factory) { WindowFactory() = std::move(factory); }

bool TGridTable::CreateForm(bool modal) {
  if (!WindowFactory()) return false;
  // The factory may return nullptr, in which case no window is held.
  fForm = WindowFactory()(*this, modal);
  return fForm != nullptr;
}

void TGridTable::ReleaseForm() {
  if (!fForm) return;
  // fForm is cleared before Release. A WindowGone or ReleaseForm call made during Release then
  // finds nothing to detach.
  TTableWindow* form = fForm;
  fForm = nullptr;
  form->Release();
}

void TGridTable::Show() {
  if (VisibleColumnCount() == 0) return;
  // An open window is reused; only a missing one is created.
  if (!fForm && !CreateForm(false)) return;
  fForm->Present();
}

void TGridTable::ShowModal() {
  if (VisibleColumnCount() == 0) return;
  // An open non-modal window is closed first, so the modal one replaces it.
  if (fForm) Hide();
  if (!CreateForm(true)) return;
  TTableWindow* form = fForm;
  form->RunModal();
  // The window may have closed itself and called WindowGone, or been replaced during RunModal. In
  // either case it is not released a second time.
  if (fForm == form) ReleaseForm();
}

void TGridTable::Hide() {
  ReleaseForm();
  // Also hides the windows the columns keep for their details, such as sub-tables.
  for (auto& column : fColumns) column->HideDetails();
}

void TGridTable::Update() {
  if (!fForm) return;
  // Rebuilds the window so it reflects structural changes; nothing happens while no window is
  // open.
  Hide();
  Show();
}

void TGridTable::Updater() {
  // Only asks the window to close; the table forgets it when the window calls WindowGone.
  if (fForm) fForm->CloseWindow();
}

bool TGridTable::IsModal() const { return fForm && fForm->IsModal(); }
bool TGridTable::FormVisible() const { return fForm && fForm->IsShown(); }
// Sizes are 0 while no window exists.
int TGridTable::FormWidth() const { return fForm ? fForm->WindowWidth() : 0; }
int TGridTable::FormHeight() const { return fForm ? fForm->WindowHeight() : 0; }

// ---------------------------------------------------------------------------
// Column-kind registry

void RegisterColumnType(const TColumnClass& ColumnClass, int index) {
  // Any earlier entry of the same class is removed first, so each class holds one code. Codes are
  // not checked: two classes may share one, and ColumnClassOfCode then returns the earlier entry.
  UnregisterColumnType(ColumnClass);
  ColumnTypes().push_back({&ColumnClass, index});
}

void UnregisterColumnType(const TColumnClass& ColumnClass) {
  auto& registry = ColumnTypes();
  registry.erase(std::remove_if(registry.begin(), registry.end(),
                                [&](const TColumnTypeStorage& s) { return s.ColumnClass == &ColumnClass; }),
                 registry.end());
}

void RegisterStandardColumnTypes() {
  // Stored definition streams hold these codes, and ReadCol maps them back through this registry.
  RegisterColumnType(TEnumColumn::Class(), 0);
  RegisterColumnType(TIntColumn::Class(), 1);
  RegisterColumnType(TFloatColumn::Class(), 2);
  RegisterColumnType(TTableColumn::Class(), 3);
  RegisterColumnType(TStringColumn::Class(), 4);
}

void UnregisterStandardColumnTypes() {
  UnregisterColumnType(TEnumColumn::Class());
  UnregisterColumnType(TIntColumn::Class());
  UnregisterColumnType(TFloatColumn::Class());
  UnregisterColumnType(TTableColumn::Class());
  UnregisterColumnType(TStringColumn::Class());
}

int ColumnTypeCount() { return static_cast<int>(ColumnTypes().size()); }

const TColumnTypeStorage& ColumnType(int i) {
  if (i < 0 || i >= ColumnTypeCount()) OutOfBounds(i);
  return ColumnTypes()[static_cast<size_t>(i)];
}

// A linear search; returns the first entry registered with the code.
const TColumnClass* ColumnClassOfCode(int code) {
  for (const auto& s : ColumnTypes())
    if (s.index == code) return s.ColumnClass;
  return nullptr;
}

int ColumnCodeOfClass(const TColumnClass& ColumnClass) {
  for (const auto& s : ColumnTypes())
    if (s.ColumnClass == &ColumnClass) return s.index;
  return -1;
}

void CheckColumnTypesEmpty() {
  // Unlike the destructor of the static registrar, this raises. Callers can use it to check that
  // every registration was removed.
  if (ColumnTypeCount() != 0) throw EListError(QStringLiteral("Column Type list not empty"));
}

}  // namespace pylox
