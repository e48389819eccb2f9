// The column classes and the unit-code conversion.
#include "frontend/components/ColumnTypes.h"


#include <climits>
#include <cmath>
#include <cstring>

#include "frontend/components/DefinitionStream.h"
#include "frontend/components/Misc.h"
#include "frontend/components/Table.h"

namespace pylox {

// ---------------------------------------------------------------------------
// Unit factor table and units codes.

const std::array<TUnitFactorRow, 10> UnitFactorTable = {{
    {"F0", "lbs", "kN", "F", 224.8089237L},
    {"F1", "kips", "kN", "F", 0.2248089237L},
    {"F2", "tons", "kN", "F", 0.1124044745L},
    {"L0", "in", "m", "L", 39.37007874L},
    {"L1", "in", "mm", "L", 0.03937007874L},
    {"L2", "ft", "m", "L", 3.280839895L},
    {"F4", "lb-sec2/in", "Mg", "M", 5.7101483L},
    {"F5", "sec", "sec", "T", 1.0L},
    {"L3", "rad", "rad", "L", 1.0L},
    {"F6", "slug", "Mg", "F", 68.364249L},
}};

namespace {

// Maps the digit after "F" in a units code to its row of UnitFactorTable, whose Code column holds
// the same digit: 1 to row 1 ("F1"), 2 to row 2, 4 to row 6, 5 to row 7, 6 to row 9, and anything
// else, including a missing digit (0), to row 0 ("F0").
int FRow(int digit) {
  switch (digit) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 6;
    case 5: return 7;
    case 6: return 9;
    default: return 0;
  }
}

// Maps the digit after "L" to its row: 0 to row 3 ("L0"), 1 to row 4, 2 to row 5, and any other
// digit to row 8 ("L3").
int LRow(int digit) { return digit == 0 ? 3 : digit == 1 ? 4 : digit == 2 ? 5 : 8; }

// The factor of one F-part or L-part: letter, optional code digit from
// `digits`, optional "^" and exponent digit. 1 when the letter is absent.
long double PartFactor(const QString& part, QChar letter, const char* digits, int (*row)(int)) {
  // Only the first occurrence of the letter counts, so a part carries at most one F and one L
  // term.
  const int at = part.indexOf(letter);
  if (at < 0) return 1.0L;
  int j = at + 1;
  int code = 0;
  const char digit = j < part.size() ? part[j].toLatin1() : '\0';
  // A digit outside `digits` is not consumed, so it stays at j and can block the "^" check; the
  // code then stays 0.
  if (digit != '\0' && std::strchr(digits, digit) != nullptr) {
    code = digit - '0';
    ++j;
  }
  int exponent = 1;
  // The exponent is a single digit. For the part "L^2", j points at '^', no code digit is taken,
  // and the result is the "L0" factor squared.
  if (j + 1 < part.size() && part[j] == QLatin1Char('^') && part[j + 1].isDigit())
    exponent = part[j + 1].toLatin1() - '0';
  return std::pow(UnitFactorTable[static_cast<size_t>(row(code))].Factor, static_cast<long double>(exponent));
}

long double CodePartFactor(const QString& part) {
  // Multiplies the F term by the L term; a part with neither letter, such as the empty denominator
  // of a code without '/', gives 1.
  return PartFactor(part, QLatin1Char('F'), "012456", FRow) * PartFactor(part, QLatin1Char('L'), "0123", LRow);
}

// Raised by CheckRow and by InsertRows for an index outside the column, with the index in the
// message.
[[noreturn]] void OutOfBounds(int index) {
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

QString BlankMessage() { return QStringLiteral("Entry cannot be blank."); }

// Text entry of a number: blank and unreadable entries raise EAssignError.
long double EvaluateEntry(const QString& text) {
  // The blank check comes first, so whitespace never reaches EvaluateExpression. Any Exception
  // from the evaluator is turned into EAssignError that quotes the entry.
  if (text.trimmed().isEmpty()) throw EAssignError(BlankMessage());
  try {
    return EvaluateExpression(text);
  } catch (const Exception&) {
    throw EAssignError(text + QStringLiteral(" is not a valid number."));
  }
}

int RoundToInt(long double value) {
  const long double r = std::nearbyint(value);  // halves to even
  // Values beyond the int range saturate rather than overflow the cast: 3e10 gives INT_MAX, and
  // 2.5 gives 2.
  if (!(r > static_cast<long double>(INT_MIN))) return INT_MIN;  // NaN too
  if (r >= static_cast<long double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(r);
}

// The class reference of column kind C, named `name`.
template <class C>
TColumnClass ColumnClassOf(const char* name) {
  // Packs the type name with two factories: one makes an empty column of kind C, the other reads
  // one through C::CreateFromStream.
  return {name, [](TGridTable* owner) -> std::unique_ptr<TColumn> { return std::make_unique<C>(owner); },
          &C::CreateFromStream};
}

// For each row of a table column with an object: `onTable` for a sub-table,
// `onOther(row, object)` for any other object.
template <class OnTable, class OnOther>
void ForEachObject(const TTableColumn& column, OnTable onTable, OnOther onOther) {
  // Rows whose object is null are skipped by both callbacks.
  for (int i = 0; i < column.Count(); ++i) {
    QObject* object = column.GetObjValue(i);
    if (auto* table = qobject_cast<TGridTable*>(object))
      onTable(table);
    else if (object)
      onOther(i, object);
  }
}

}  // namespace

// Splits at the first '/'. For "F1/L^2" the result is the "F1" factor (0.2248…) divided by the
// "L0" factor squared (39.37…²). A code without '/' has an empty denominator, and its factor is 1.
long double UnitFactor(const QString& unitsCode) {
  const int slash = unitsCode.indexOf(QLatin1Char('/'));
  const QString numerator = slash < 0 ? unitsCode : unitsCode.left(slash);
  const QString denominator = slash < 0 ? QString() : unitsCode.mid(slash + 1);
  return CodePartFactor(numerator) / CodePartFactor(denominator);
}

QString UnitText(const QString& unitsCode, int units) {
  // Unit systems outside usEnglish..usGeneric leave the code text unchanged.
  if (units < usEnglish || units > usGeneric) return unitsCode;
  // The order matters. The digit codes are replaced before the bare "F" and "L" that stand for F0
  // and L0; otherwise "F1" would turn into the F0 name followed by "1". "F/L^2" in usEnglish
  // becomes "lbs/in^2".
  static const char* const kOrder[] = {"F2", "F1", "F4", "F5", "F6", "F0", "L3", "L2", "L1", "L0"};
  QString text = unitsCode;
  for (const char* code : kOrder) {
    const TUnitFactorRow* row = nullptr;
    for (const auto& r : UnitFactorTable)
      if (qstrcmp(r.Code, code) == 0) row = &r;
    // Every code in kOrder is present in the table, so row is set here. Any system other than
    // usEnglish and usSI takes the Generic name.
    const char* name = units == usEnglish ? row->English : units == usSI ? row->SI : row->Generic;
    // "F0" and "L0" are written "F" and "L" in codes.
    const QString key = code[1] == '0' ? QString(QLatin1Char(code[0])) : QString::fromLatin1(code);
    text.replace(key, QString::fromLatin1(name));
  }
  return text;
}

// The factors in UnitFactorTable are English units per SI unit, so +1 means multiply (SI to
// English), -1 means divide, and 0 means no conversion. Same-system pairs and usGeneric give 0.
int UnitConversionPower(int fromUnits, int toUnits) {
  if (fromUnits == usSI && toUnits == usEnglish) return 1;
  if (fromUnits == usEnglish && toUnits == usSI) return -1;
  return 0;
}

// ---------------------------------------------------------------------------
// TData

int TData::Row() const { return fBaseCol->IndexOfCell(this); }
// Each accessor finds its row again through a linear IndexOfCell search, so a cell keeps pointing
// at the right row after rows above it are inserted or deleted. Every call costs a scan of the
// column.
long double TData::Float() const { return fBaseCol->GetFloatValue(Row()); }
void TData::SetFloat(long double value) { fBaseCol->SetFloatValue(Row(), value); }
int TData::Int() const { return fBaseCol->GetIntValue(Row()); }
void TData::SetInt(int value) { fBaseCol->SetIntValue(Row(), value); }
QString TData::Value() const { return fBaseCol->GetStringValue(Row()); }
void TData::SetValue(const QString& value) { fBaseCol->SetStringValue(Row(), value); }
TGridTable* TData::Data() const { return fBaseCol->GetDataValue(Row()); }
QObject* TData::Obj() const { return fBaseCol->GetObjValue(Row()); }

// ---------------------------------------------------------------------------
// TColumn

TColumn::TColumn(TGridTable* owner) : fGridTable(owner) {}
TColumn::~TColumn() = default;

// Bounds-checked; the returned pointer is owned by the column and lives until its row is deleted.
TData* TColumn::Cell(int row) const {
  CheckRow(row);
  return fData[static_cast<size_t>(row)].get();
}

// Matches by pointer identity and returns -1 for a cell not held by this column.
int TColumn::IndexOfCell(const TData* cell) const {
  for (size_t i = 0; i < fData.size(); ++i)
    if (fData[i].get() == cell) return static_cast<int>(i);
  return -1;
}

// Throws EListError through OutOfBounds; every checked accessor in the subclasses goes through
// here.
void TColumn::CheckRow(int row) const {
  if (row < 0 || row >= Count()) OutOfBounds(row);
}

// The base-class typed accessors below call this, so a column answers only the value kind it
// stores. String access instead reads empty and ignores writes.
void TColumn::WrongType() const { throw EInvalidCast(QStringLiteral("Data of wrong type")); }

// `first` may equal Count() to append. Subclasses call this before inserting their own values at
// the same positions, which keeps fData and their value vectors the same length and order.
void TColumn::InsertRows(TGridTable* owner, int first, int count) {
  if (first < 0 || first > Count()) OutOfBounds(first);
  for (int k = 0; k < count; ++k)
    fData.insert(fData.begin() + first + k, std::make_unique<TData>(this));
}

void TColumn::DeleteRow(int row) {
  CheckRow(row);
  fData.erase(fData.begin() + row);
}

// Windows line ends are normalized before splitting, so "A\r\nB" and "A\nB" both give two heading
// lines. Empty text gives one empty line.
void TColumn::SetHeadingText(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  fHeading = t.split(QLatin1Char('\n'));
}

int TColumn::DisplayHeadingCount() const { return fHeading.size(); }

QString TColumn::GetDisplayHeadings(int line) const {
  // Lines outside the heading read as empty text.
  return line >= 0 && line < fHeading.size() ? fHeading[line] : QString();
}

TGridTable* TColumn::GetDataValue(int) const { WrongType(); }
long double TColumn::GetFloatValue(int) const { WrongType(); }
void TColumn::SetFloatValue(int, long double) { WrongType(); }
int TColumn::GetIntValue(int) const { WrongType(); }
void TColumn::SetIntValue(int, int) { WrongType(); }
QObject* TColumn::GetObjValue(int) const { WrongType(); }
QString TColumn::GetStringValue(int) const { return {}; }
void TColumn::SetStringValue(int, const QString&) {}

// The handler may change the default group size of 1. Results below 1 are raised to 1, so
// TargetRows never divides by zero.
int TColumn::RowGroup() const {
  int count = 1;
  if (OnGetRowGroup) OnGetRowGroup(const_cast<TColumn*>(this), count);
  return count < 1 ? 1 : count;
}

// The widest heading line plus two spaces of padding; subclasses raise this to their own minimum
// width.
int TColumn::MinColumnWidth(const TTextWidth& textWidth, int) const {
  int width = 0;
  for (int line = 0; line < DisplayHeadingCount(); ++line)
    width = std::max(width, textWidth(GetDisplayHeadings(line) + QStringLiteral("  ")));
  return width;
}

void TColumn::WriteDefinition(TWriter& writer) const { WriteCommon(writer); }

// The order here (headings list, Visible, SameGroup) is the order ReadCommon reads back; both must
// change together.
void TColumn::WriteCommon(TWriter& writer) const {
  writer.WriteListBegin();
  for (const QString& line : fHeading) writer.WriteString(line);
  writer.WriteListEnd();
  writer.WriteBoolean(fVisible);
  writer.WriteBoolean(fSameGroup);
}

void TColumn::ReadCommon(TReader& reader) {
  reader.ReadListBegin();
  fHeading.clear();
  while (!reader.EndOfList()) fHeading << reader.ReadString();
  reader.ReadListEnd();
  fVisible = reader.ReadBoolean();
  fSameGroup = reader.ReadBoolean();
}

void TColumn::CopyCommon(const TColumn& source) {
  // Clones copy the headings and Visible (SameGroup is not copied).
  fHeading = source.fHeading;
  fVisible = source.fVisible;
}

void TColumn::CellChanged(int row) {
  if (OnCellChange) OnCellChange(this, row);
}

void TColumn::ControlChanged(int row) {
  if (OnControlChange) OnControlChange(this, row);
}

// With SameGroup, a write to one row goes to every row of its block of RowGroup() rows. For a
// group of 3, row 7 maps to rows 6, 7 and 8, and the block is cut at Count().
std::vector<int> TColumn::TargetRows(int row) const {
  CheckRow(row);
  if (!fSameGroup) return {row};
  const int group = RowGroup();
  const int start = group * (row / group);
  std::vector<int> rows;
  for (int r = start; r < start + group && r < Count(); ++r) rows.push_back(r);
  return rows;
}

int TColumn::ColumnIndex() const { return fGridTable ? fGridTable->IndexOf(this) : -1; }

// Returns nullptr when the column has no table or the offset goes past either end.
TColumn* TColumn::NeighbourColumn(int offset) const {
  const int index = ColumnIndex();
  if (index < 0) return nullptr;
  const int other = index + offset;
  if (other < 0 || other >= fGridTable->ColCount()) return nullptr;
  return fGridTable->GetColumn(other);
}

// ---------------------------------------------------------------------------
// TEnumColumn

TEnumColumn::TEnumColumn(TGridTable* owner) : TColumn(owner) {}

// Built once, on first use, and shared by every caller.
const TColumnClass& TEnumColumn::Class() {
  static const TColumnClass cls = ColumnClassOf<TEnumColumn>("TEnumColumn");
  return cls;
}

// Reads in the order WriteDefinition writes: common fields, then the list of names.
std::unique_ptr<TColumn> TEnumColumn::CreateFromStream(TGridTable* owner, TReader& reader) {
  auto column = std::make_unique<TEnumColumn>(owner);
  column->ReadCommon(reader);
  reader.ReadListBegin();
  while (!reader.EndOfList()) column->fNames << reader.ReadString();
  reader.ReadListEnd();
  return column;
}

void TEnumColumn::SetNames(const QStringList& names) {
  fNames = names;
  NamesChanged();
}

// Row -1 is passed for a change to the names rather than to one row's value.
void TEnumColumn::NamesChanged() {
  ControlChanged(-1);
  if (OnNamesChange) OnNamesChange(this);
}

void TEnumColumn::InsertRows(TGridTable* owner, int first, int count) {
  TColumn::InsertRows(owner, first, count);
  // New rows hold value 1. TTableColumn::Selector uses this value minus one as its template index,
  // so 1 selects the first template.
  fIntValues.insert(fIntValues.begin() + first, static_cast<size_t>(count), 1);
}

void TEnumColumn::DeleteRow(int row) {
  TColumn::DeleteRow(row);
  fIntValues.erase(fIntValues.begin() + row);
}

int TEnumColumn::GetIntValue(int row) const {
  CheckRow(row);
  return fIntValues[static_cast<size_t>(row)];
}

// Rows that already hold the value are skipped, so no change events fire for them; ControlChanged
// runs before CellChanged. TargetRows also checks the row.
void TEnumColumn::SetIntValue(int row, int value) {
  for (int r : TargetRows(row)) {
    if (fIntValues[static_cast<size_t>(r)] == value) continue;
    fIntValues[static_cast<size_t>(r)] = value;
    ControlChanged(r);
    CellChanged(r);
  }
}

QString TEnumColumn::GetStringValue(int row) const { return QString::number(GetIntValue(row)); }

void TEnumColumn::SetStringValue(int row, const QString& value) {
  const long double v = EvaluateEntry(value);
  // Accepts only whole numbers in int range: "3" sets 3, while "2.5" and "1e12" are refused.
  // RoundToInt then converts without changing the value.
  if (v != std::trunc(v) || v < static_cast<long double>(INT_MIN) || v > static_cast<long double>(INT_MAX))
    throw EAssignError(QStringLiteral("Value must be an integer."));
  SetIntValue(row, RoundToInt(v));
}

int TEnumColumn::MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const {
  // At least 1.5 inches wide: 144 px at 96 pixels per inch.
  return std::max(TColumn::MinColumnWidth(textWidth, pixelsPerInch), static_cast<int>(std::lround(1.5 * pixelsPerInch)));
}

void TEnumColumn::WriteDefinition(TWriter& writer) const {
  TColumn::WriteDefinition(writer);
  writer.WriteListBegin();
  for (const QString& name : fNames) writer.WriteString(name);
  writer.WriteListEnd();
}

std::unique_ptr<TColumn> TEnumColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TEnumColumn>(newOwner);
  column->CopyCommon(*this);
  column->fNames = fNames;
  return column;
}

QString TEnumColumn::GetEnumStr(int i) const { return i >= 0 && i < fNames.size() ? fNames[i] : QString(); }

// An index outside the names is ignored without a notification.
void TEnumColumn::SetEnumStr(int i, const QString& text) {
  if (i < 0 || i >= fNames.size()) return;
  fNames[i] = text;
  NamesChanged();
}

void TEnumColumn::AddEnumStr(const QString& text) {
  fNames << text;
  NamesChanged();
}

void TEnumColumn::DelEnumStr(int i) {
  if (i < 0 || i >= fNames.size()) return;
  fNames.removeAt(i);
  NamesChanged();
}

void TEnumColumn::ClearEnumStr() {
  fNames.clear();
  NamesChanged();
}

// ---------------------------------------------------------------------------
// TIntColumn

TIntColumn::TIntColumn(TGridTable* owner) : TColumn(owner) {}

const TColumnClass& TIntColumn::Class() {
  static const TColumnClass cls = ColumnClassOf<TIntColumn>("TIntColumn");
  return cls;
}

std::unique_ptr<TColumn> TIntColumn::CreateFromStream(TGridTable* owner, TReader& reader) {
  auto column = std::make_unique<TIntColumn>(owner);
  column->ReadCommon(reader);
  // Reads in the order WriteDefinition writes: default, minimum, maximum.
  column->fDefault = reader.ReadInteger();
  column->fMinimum = reader.ReadInteger();
  column->fMaximum = reader.ReadInteger();
  return column;
}

void TIntColumn::InsertRows(TGridTable* owner, int first, int count) {
  TColumn::InsertRows(owner, first, count);
  // New rows start at the column's default.
  fIntValues.insert(fIntValues.begin() + first, static_cast<size_t>(count), fDefault);
}

void TIntColumn::DeleteRow(int row) {
  TColumn::DeleteRow(row);
  fIntValues.erase(fIntValues.begin() + row);
}

int TIntColumn::GetIntValue(int row) const {
  CheckRow(row);
  return fIntValues[static_cast<size_t>(row)];
}

// Unlike TEnumColumn, every target row fires CellChanged, even when its value is unchanged.
void TIntColumn::SetIntValue(int row, int value) {
  for (int r : TargetRows(row)) {
    fIntValues[static_cast<size_t>(r)] = value;
    CellChanged(r);
  }
}

QString TIntColumn::GetStringValue(int row) const { return QString::number(GetIntValue(row)); }

void TIntColumn::SetStringValue(int row, const QString& value) {
  const long double v = EvaluateEntry(value);
  // Range and integrality are checked only while the editing window is open.
  if (fGridTable && fGridTable->Form()) {
    // Values within 1e-10 of an integer are accepted and rounded: 3.00000000001 stores 3. With no
    // form open, any value is stored as RoundToInt makes it, so 2.5 becomes 2.
    if (std::fabs(v - std::nearbyint(v)) > 1e-10L) throw EAssignError(QStringLiteral("Entry must be an integer."));
    const long double r = std::nearbyint(v);
    if (r < fMinimum || r > fMaximum)
      throw EAssignError(QStringLiteral("Entry must be between %1 and %2.").arg(fMinimum).arg(fMaximum));
  }
  SetIntValue(row, RoundToInt(v));
}

int TIntColumn::MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const {
  return std::max(TColumn::MinColumnWidth(textWidth, pixelsPerInch), pixelsPerInch / 2);
}

void TIntColumn::WriteDefinition(TWriter& writer) const {
  TColumn::WriteDefinition(writer);
  writer.WriteInteger(fDefault);
  writer.WriteInteger(fMinimum);
  writer.WriteInteger(fMaximum);
}

std::unique_ptr<TColumn> TIntColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TIntColumn>(newOwner);
  column->CopyCommon(*this);
  column->fDefault = fDefault;
  column->fMinimum = fMinimum;
  column->fMaximum = fMaximum;
  return column;
}

// ---------------------------------------------------------------------------
// TFloatColumn

TFloatColumn::TFloatColumn(TGridTable* owner) : TColumn(owner) {}

const TColumnClass& TFloatColumn::Class() {
  static const TColumnClass cls = ColumnClassOf<TFloatColumn>("TFloatColumn");
  return cls;
}

// Two stream forms. After the top-depth flag, the "FLOATCOLUMN2" marker is followed by the units
// code and a default. In the older form the string read is itself the units code, and the default
// is 0.
std::unique_ptr<TColumn> TFloatColumn::CreateFromStream(TGridTable* owner, TReader& reader) {
  auto column = std::make_unique<TFloatColumn>(owner);
  column->ReadCommon(reader);
  column->fTopDepth = reader.ReadBoolean();
  const QString marker = reader.ReadString();
  if (marker == QLatin1String("FLOATCOLUMN2")) {
    column->fUnitsString = reader.ReadString();
    column->fDefault = reader.ReadFloat();
  } else {  // older form: the units code, no default
    column->fUnitsString = marker;
    column->fDefault = 0;
  }
  return column;
}

// nullptr when the neighbour is absent or is not a float column.
TFloatColumn* TFloatColumn::NextFloat() const { return dynamic_cast<TFloatColumn*>(NeighbourColumn(1)); }
TFloatColumn* TFloatColumn::PreviousFloat() const { return dynamic_cast<TFloatColumn*>(NeighbourColumn(-1)); }

QString TFloatColumn::UnitsText() const {
  return UnitText(fUnitsString, fGridTable ? fGridTable->Units() : usEnglish);
}

// A top-depth column pairs with the float column to its right, which holds each row's bottom
// depth. A right neighbour of any other kind is refused before any row is inserted.
void TFloatColumn::InsertRows(TGridTable* owner, int first, int count) {
  TColumn* next = NeighbourColumn(1);
  if (fTopDepth && next && !dynamic_cast<TFloatColumn*>(next))
    throw Exception(QStringLiteral("If column if a topdepth then the next column must be a float column"));
  TColumn::InsertRows(owner, first, count);
  for (int i = first; i < first + count; ++i) {
    long double value = fDefault;
    TFloatColumn* nextFloat = NextFloat();
    TFloatColumn* previous = PreviousFloat();
    // With tops 0, 10, 20 and bottoms 10, 20, 30, a new top row at i = 1 starts at 10, the bottom
    // of row 0. A new bottom row takes the top of the row that will sit below it.
    if (fTopDepth && nextFloat && i >= 1 && i <= nextFloat->Count() - 1)
      value = nextFloat->GetFloatValue(i - 1);  // top of the new row = bottom of the row above
    else if (previous && previous->fTopDepth && i + 1 < previous->Count())
      value = previous->GetFloatValue(i + 1);  // bottom of the new row = top of the row below
    fFloatValues.insert(fFloatValues.begin() + i, value);
  }
}

// For an interior row of a top-depth column, the row below takes the bottom of the row above
// before the erase, closing the gap. Deleting row 1 of tops 0, 10, 20 and bottoms 10, 20, 30 sets
// the last top to 10.
void TFloatColumn::DeleteRow(int row) {
  CheckRow(row);
  TFloatColumn* next = NextFloat();
  if (fTopDepth && next && row > 0 && row < Count() - 1 && row - 1 < next->Count())
    fFloatValues[static_cast<size_t>(row) + 1] = next->GetFloatValue(row - 1);
  TColumn::DeleteRow(row);
  fFloatValues.erase(fFloatValues.begin() + row);
}

int TFloatColumn::DisplayHeadingCount() const {
  const int count = TColumn::DisplayHeadingCount();
  // A units code forces at least one heading line to carry the units.
  return fUnitsString.isEmpty() ? count : std::max(count, 1);
}

QString TFloatColumn::GetDisplayHeadings(int line) const {
  const QString text = TColumn::GetDisplayHeadings(line);
  if (!fUnitsString.isEmpty() && line == DisplayHeadingCount() - 1)
    return QStringLiteral("%1 (%2)  ").arg(text, UnitsText());
  return text;
}

long double TFloatColumn::GetFloatValue(int row) const {
  CheckRow(row);
  return fFloatValues[static_cast<size_t>(row)];
}

// Writes one row directly, with no group spreading and no linking to neighbours. SetFloatValue
// uses it for linked cells so the link does not bounce back.
void TFloatColumn::StoreValue(int row, long double value) {
  fFloatValues[static_cast<size_t>(row)] = value;
  CellChanged(row);
}

void TFloatColumn::SetFloatValue(int row, long double value) {
  for (int r : TargetRows(row)) {
    StoreValue(r, value);
    // The bottom of the row above follows the top of this row, and the top
    // of the row below follows the bottom of this row.
    if (TFloatColumn* next = NextFloat(); fTopDepth && next && r - 1 >= 0 && r - 1 < next->Count())
      next->StoreValue(r - 1, value);
    if (TFloatColumn* previous = PreviousFloat(); previous && previous->fTopDepth && r + 1 < previous->Count())
      previous->StoreValue(r + 1, value);
  }
}

QString TFloatColumn::GetStringValue(int row) const { return FloatToStr8(GetFloatValue(row)); }

// Parsing errors from EvaluateEntry reach the caller before anything is stored.
void TFloatColumn::SetStringValue(int row, const QString& value) { SetFloatValue(row, EvaluateEntry(value)); }

int TFloatColumn::MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const {
  return std::max(TColumn::MinColumnWidth(textWidth, pixelsPerInch), pixelsPerInch / 2);
}

void TFloatColumn::ConvertUnits(int newUnits) {
  // Reads the table's current units. If the table already holds newUnits, power is 0 and nothing
  // is converted.
  const int power = UnitConversionPower(fGridTable ? fGridTable->Units() : usEnglish, newUnits);
  if (power == 0 || fUnitsString.isEmpty()) return;
  const long double factor = UnitFactor(fUnitsString);
  for (int r = 0; r < Count(); ++r) {
    long double& v = fFloatValues[static_cast<size_t>(r)];
    // For "F/L^2" from usSI to usEnglish the factor is 224.8089/39.37008² ≈ 0.14504, so 100
    // becomes about 14.5. Going back divides by the same factor.
    v = power > 0 ? v * factor : v / factor;
    CellChanged(r);
  }
}

void TFloatColumn::WriteDefinition(TWriter& writer) const {
  TColumn::WriteDefinition(writer);
  writer.WriteBoolean(fTopDepth);
  // Always writes the newer form that CreateFromStream checks for.
  writer.WriteString(QStringLiteral("FLOATCOLUMN2"));
  writer.WriteString(fUnitsString);
  writer.WriteFloat(fDefault);
}

std::unique_ptr<TColumn> TFloatColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TFloatColumn>(newOwner);
  column->CopyCommon(*this);
  column->fTopDepth = fTopDepth;
  column->fUnitsString = fUnitsString;
  column->fDefault = fDefault;
  return column;
}

// ---------------------------------------------------------------------------
// TTableColumn

TTableColumn::TTableColumn(TGridTable* owner) : TColumn(owner) {}
TTableColumn::~TTableColumn() {
  // Clearing destroys every row object the column owns.
  fValues.clear();
}

const TColumnClass& TTableColumn::Class() {
  static const TColumnClass cls = ColumnClassOf<TTableColumn>("TTableColumn");
  return cls;
}

std::unique_ptr<TColumn> TTableColumn::CreateFromStream(TGridTable* owner, TReader& reader) {
  auto column = std::make_unique<TTableColumn>(owner);
  column->ReadCommon(reader);
  bool newForm = false;
  // The form is told apart by peeking: only a string value is read as a possible "FLEXCOLUMN2"
  // marker.
  if (reader.NextValue() == TValueType::vaString || reader.NextValue() == TValueType::vaLString ||
      reader.NextValue() == TValueType::vaWString || reader.NextValue() == TValueType::vaUTF8String)
    newForm = reader.ReadString() == QLatin1String("FLEXCOLUMN2");
  if (newForm) {
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
      const int identifier = reader.ReadInteger();
      // A negative identifier stands for a row kind without a template; InitRow then falls back to
      // OnInitRow.
      if (identifier < 0)
        column->fTemplates.Add(nullptr);
      else
        column->fTemplates.AddByIdent(identifier);
    }
    reader.ReadListEnd();
  } else {
    // Older form: one global table index T.
    const int t = reader.ReadInteger();
    const TEnumColumn* first =
        owner && owner->ColCount() > 0 ? dynamic_cast<const TEnumColumn*>(owner->GetColumn(0)) : nullptr;
    if (first) {
      // One template per name of the first enum column: the same index t for each when the table
      // has a hardwired button, else identifiers 1, 2, ….
      for (int k = 0; k < first->GetEnumCount(); ++k) {
        if (owner->HardwiredButton())
          column->fTemplates.AddByIndex(t);
        else
          column->fTemplates.AddByIdent(k + 1);
      }
    } else {
      column->fTemplates.AddByIndex(t);
    }
  }
  return column;
}

void TTableColumn::AlignTemplates(int count) {
  while (fTemplates.Count() < count) fTemplates.Add(nullptr);
  while (fTemplates.Count() > count) fTemplates.Delete(fTemplates.Count() - 1);
}

int TTableColumn::Selector(int row) const {
  // Defaults to 1 (the first template) when there is no table, no columns, a first column that is
  // not an enum, or a row beyond it.
  if (!fGridTable || fGridTable->ColCount() == 0) return 1;
  const auto* first = dynamic_cast<const TEnumColumn*>(fGridTable->GetColumn(0));
  if (!first || row >= first->Count()) return 1;
  return first->GetIntValue(row);
}

void TTableColumn::InitRow(int row) {
  CheckRow(row);
  const int selector = Selector(row);
  // The selector is 1-based, so selector 1 picks template 0.
  TGridTable* tmpl = fTemplates.GetElements(selector - 1);
  fValues[static_cast<size_t>(row)].reset();  // the previous object and its values go
  if (tmpl) {
    // The new sub-table is a copy of the template with ID row + 1.
    fValues[static_cast<size_t>(row)].reset(TGridTable::CreateCopy(fGridTable, row + 1, *tmpl));
  } else if (OnInitRow) {
    std::unique_ptr<QObject> object;
    // The handler may leave the object null; OnSetRow is then skipped.
    OnInitRow(this, row, selector, object);
    fValues[static_cast<size_t>(row)] = std::move(object);
    if (fValues[static_cast<size_t>(row)] && OnSetRow) OnSetRow(this, fValues[static_cast<size_t>(row)].get(), row);
  }
  ControlChanged(row);
}

// Rows from `from` down have moved, so each sub-table gets ID i + 1, and other objects are told
// their new row through OnSetRow.
void TTableColumn::RenumberRows(int from) {
  for (int i = std::max(0, from); i < Count(); ++i) {
    QObject* object = fValues[static_cast<size_t>(i)].get();
    if (auto* table = qobject_cast<TGridTable*>(object))
      table->SetID(i + 1);
    else if (object && OnSetRow)
      OnSetRow(this, object, i);
    ControlChanged(i);
  }
}

void TTableColumn::InsertRows(TGridTable* owner, int first, int count) {
  TColumn::InsertRows(owner, first, count);
  for (int k = 0; k < count; ++k) fValues.insert(fValues.begin() + first + k, nullptr);
  // Every new row is filled before renumbering, so renumbering also reaches the rows pushed down
  // by the insert.
  for (int i = first; i < first + count; ++i) InitRow(i);
  RenumberRows(first);
}

void TTableColumn::DeleteRow(int row) {
  CheckRow(row);
  TColumn::DeleteRow(row);
  // Erasing the pointer destroys that row's object before the rows below are renumbered.
  fValues.erase(fValues.begin() + row);
  RenumberRows(row);
}

TGridTable* TTableColumn::GetDataValue(int row) const { return qobject_cast<TGridTable*>(GetObjValue(row)); }

QObject* TTableColumn::GetObjValue(int row) const {
  CheckRow(row);
  return fValues[static_cast<size_t>(row)].get();
}

// Stops at the first changed row. Objects that are not sub-tables count as changed only when
// OnGetChanged reports it.
bool TTableColumn::Changed() const {
  for (int i = 0; i < Count(); ++i) {
    QObject* object = fValues[static_cast<size_t>(i)].get();
    if (auto* table = qobject_cast<TGridTable*>(object)) {
      if (table->Changed()) return true;
    } else if (object && OnGetChanged) {
      bool changed = false;
      OnGetChanged(const_cast<TTableColumn*>(this), i, object, changed);
      if (changed) return true;
    }
  }
  return false;
}

void TTableColumn::HideDetails() {
  ForEachObject(*this, [](TGridTable* table) { table->Hide(); },
                [this](int row, QObject* object) {
                  if (OnHide) OnHide(this, row, object);
                });
}

void TTableColumn::ResetDetailsChanged() {
  ForEachObject(*this, [](TGridTable* table) { table->ResetChanged(); },
                [this](int row, QObject* object) {
                  if (OnResetChanged) OnResetChanged(this, row, object);
                });
}

int TTableColumn::MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const {
  // At least two inches wide, to fit the row buttons.
  return std::max(TColumn::MinColumnWidth(textWidth, pixelsPerInch), 2 * pixelsPerInch);
}

void TTableColumn::ConvertUnits(int newUnits) {
  // Values are not scaled here; each sub-table converts through SetUnits, and other objects
  // through OnSetUnits.
  ForEachObject(*this, [newUnits](TGridTable* table) { table->SetUnits(newUnits); },
                [this, newUnits](int row, QObject* object) {
                  if (OnSetUnits) OnSetUnits(this, row, object, newUnits);
                });
}

void TTableColumn::WriteDefinition(TWriter& writer) const {
  TColumn::WriteDefinition(writer);
  writer.WriteString(QStringLiteral("FLEXCOLUMN2"));
  writer.WriteListBegin();
  // The identifiers are written in the list form that CreateFromStream reads after the
  // "FLEXCOLUMN2" marker.
  for (int i = 0; i < fTemplates.Count(); ++i) writer.WriteInteger(fTemplates.StreamIdentifier(i));
  writer.WriteListEnd();
}

std::unique_ptr<TColumn> TTableColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TTableColumn>(newOwner);
  column->CopyCommon(*this);
  // Copies the templates but no rows or row objects; the clone starts empty.
  column->fTemplates = fTemplates;
  return column;
}

QString TTableColumn::ButtonCaption(int row) const {
  QObject* object = GetObjValue(row);
  QString caption;
  if (auto* table = qobject_cast<TGridTable*>(object))
    caption = table->Caption();
  else if (OnGetButtonCaption)
    OnGetButtonCaption(const_cast<TTableColumn*>(this), row, object, caption);
  // Row numbers are shown from 1: row 2 with caption "Pile" reads "3: Pile". The caption stays
  // empty when neither a sub-table nor the handler gives one.
  return QStringLiteral("%1: %2").arg(row + 1).arg(caption);
}

void TTableColumn::ButtonClick(int row) {
  QObject* object = GetObjValue(row);
  if (auto* table = qobject_cast<TGridTable*>(object)) {
    // A sub-table opens modally when the owning table is modal, so both windows behave the same.
    if (fGridTable && fGridTable->IsModal())
      table->ShowModal();
    else
      table->Show();
  } else if (OnButtonClick) {
    OnButtonClick(this, row, object);
  }
}

// ---------------------------------------------------------------------------
// TStringColumn

TStringColumn::TStringColumn(TGridTable* owner) : TColumn(owner) {}

const TColumnClass& TStringColumn::Class() {
  static const TColumnClass cls = ColumnClassOf<TStringColumn>("TStringColumn");
  return cls;
}

std::unique_ptr<TColumn> TStringColumn::CreateFromStream(TGridTable* owner, TReader& reader) {
  auto column = std::make_unique<TStringColumn>(owner);
  column->ReadCommon(reader);
  column->fDefault = reader.ReadString();
  // fMinWidth is in inches: MinColumnWidth multiplies it by the pixels per inch.
  column->fMinWidth = reader.ReadFloat();
  return column;
}

void TStringColumn::InsertRows(TGridTable* owner, int first, int count) {
  TColumn::InsertRows(owner, first, count);
  // New rows start with the column's default text.
  for (int k = 0; k < count; ++k) fValues.insert(first + k, fDefault);
}

void TStringColumn::DeleteRow(int row) {
  TColumn::DeleteRow(row);
  fValues.removeAt(row);
}

QString TStringColumn::GetStringValue(int row) const {
  CheckRow(row);
  return fValues[row];
}

// Writes go to the whole row group, and each target row fires CellChanged even when its text is
// unchanged.
void TStringColumn::SetStringValue(int row, const QString& value) {
  for (int r : TargetRows(row)) {
    fValues[r] = value;
    CellChanged(r);
  }
}

int TStringColumn::MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const {
  // A minimum of 1.25 in at 96 pixels per inch gives 120 px, unless a heading is wider.
  return std::max(TColumn::MinColumnWidth(textWidth, pixelsPerInch),
                  static_cast<int>(std::lround(static_cast<double>(pixelsPerInch * fMinWidth))));
}

void TStringColumn::WriteDefinition(TWriter& writer) const {
  TColumn::WriteDefinition(writer);
  writer.WriteString(fDefault);
  // Written in the order CreateFromStream reads: default text, then minimum width.
  writer.WriteFloat(fMinWidth);
}

std::unique_ptr<TColumn> TStringColumn::Clone(TGridTable* newOwner) const {
  auto column = std::make_unique<TStringColumn>(newOwner);
  column->CopyCommon(*this);
  column->fDefault = fDefault;
  column->fMinWidth = fMinWidth;
  return column;
}

}  // namespace pylox
