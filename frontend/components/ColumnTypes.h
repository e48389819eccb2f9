// The column classes of the grid table and the unit-code
// conversion.
//
// A column holds one value per row; its kind decides the value type:
//
//   class          code  value             text form                    controls
//   TEnumColumn     0    int, 1-based      decimal number               a drop-down list over each shown row
//                        index into Names
//   TIntColumn      1    int               decimal integer              -
//   TFloatColumn    2    long double       general format, 8 digits     -
//   TTableColumn    3    owned object,     -                            a button over each shown row
//                        normally a
//                        TGridTable
//   TStringColumn   4    text              the text                     -
//
// Asking a column for a value kind it does not hold raises EInvalidCast
// "Data of wrong type". Cells are reached through TData handles
// (TGridTable::GetData(column, row)); a handle stays valid while rows are
// inserted or deleted around it.
//
// Units codes ("L2", "F/L2^2", "F2", ...) name the unit of a float column's
// values; UnitFactor gives English units per SI unit and UnitText the unit
// names of a unit system (1 English, 2 SI, 3 generic dimension names).
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/components/GridTableList.h"

class QObject;

namespace pylox {

class TColumn;
class TGridTable;
class TReader;
class TWriter;

// Unit systems of a table's stored values.
enum TUnitSystem : int { usEnglish = 1, usSI = 2, usGeneric = 3 };

// ---------------------------------------------------------------------------
// Unit factor table and units codes.

struct TUnitFactorRow {
  const char* Code;     // "F0", "F1", ..., "L3"
  const char* English;  // name in unit system 1
  const char* SI;       // name in unit system 2
  const char* Generic;  // name in unit system 3
  long double Factor;   // English units per SI unit
};
// Rows 0..9: F0 F1 F2 L0 L1 L2 F4 F5 L3 F6 (forces, then lengths, as the
// units codes number them).
extern const std::array<TUnitFactorRow, 10> UnitFactorTable;

// The factor of a units code: numerator factor / denominator factor, each
// Fcode^exponent x Lcode^exponent (missing parts count as 1). 1 for codes
// without F and L ("", "DEG").
long double UnitFactor(const QString& unitsCode);
// The units code with every code replaced by its name in `units` (1, 2 or 3),
// replacing F2, F1, F4, F5, F6, F, L3, L2, L1, L in this order:
// "F/L2^2" -> "lbs/ft^2" (1), "kN/m^2" (2).
QString UnitText(const QString& unitsCode, int units);
// The exponent of the factor when converting from one system to another:
// +1 from SI to English, -1 from English to SI, 0 otherwise.
int UnitConversionPower(int fromUnits, int toUnits);

// The width in pixels of a text in the font the column is shown in.
using TTextWidth = std::function<int(const QString& text)>;

// ---------------------------------------------------------------------------
// Column classes: a value that names a column type and makes new columns of
// it, so that a table definition can say which type each column has.

class TColumnClass {
 public:
  using CreateFn = std::unique_ptr<TColumn> (*)(TGridTable* owner);
  using CreateFromStreamFn = std::unique_ptr<TColumn> (*)(TGridTable* owner, TReader& reader);

  const char* ClassName;
  CreateFn Create;                      // a column with default definitions
  CreateFromStreamFn CreateFromStream;  // a column read from a definition stream
};

// ---------------------------------------------------------------------------
// A cell handle. Its row is its current position in its column.

class TData {
 public:
  explicit TData(TColumn* column) : fBaseCol(column) {}

  TColumn* BaseCol() const { return fBaseCol; }
  int Row() const;

  long double Float() const;
  void SetFloat(long double value);
  int Int() const;
  void SetInt(int value);
  // Text form of the value; setting it parses the text (expressions allowed
  // in numeric columns) and raises EAssignError on bad entries.
  QString Value() const;
  void SetValue(const QString& value);
  // The sub-table of a table-column cell (nullptr when the row's object is
  // not a TGridTable or there is none).
  TGridTable* Data() const;
  QObject* Obj() const;

 private:
  TColumn* fBaseCol;
};

// ---------------------------------------------------------------------------

class TColumn {
 public:
  explicit TColumn(TGridTable* owner);
  virtual ~TColumn();
  TColumn(const TColumn&) = delete;
  TColumn& operator=(const TColumn&) = delete;

  virtual const TColumnClass& ClassType() const = 0;
  TGridTable* GridTable() const { return fGridTable; }
  void SetGridTable(TGridTable* table) { fGridTable = table; }

  // Cells.
  int Count() const { return static_cast<int>(fData.size()); }
  TData* Cell(int row) const;  // EListError outside 0..Count-1
  int IndexOfCell(const TData* cell) const;

  // Rows: `count` new cells from row `first` on; the owner table is the one
  // that sub-table copies are made for.
  virtual void InsertRows(TGridTable* owner, int first, int count);
  virtual void DeleteRow(int row);

  // Headings.
  const QStringList& Heading() const { return fHeading; }
  void SetHeading(const QStringList& lines) { fHeading = lines; }
  // Heading lines joined by line breaks (the text form of the property).
  QString HeadingText() const { return fHeading.join(QLatin1Char('\n')); }
  void SetHeadingText(const QString& text);
  virtual int DisplayHeadingCount() const;
  virtual QString GetDisplayHeadings(int line) const;

  // Values by row. The base raises EInvalidCast "Data of wrong type".
  virtual TGridTable* GetDataValue(int row) const;
  virtual long double GetFloatValue(int row) const;
  virtual void SetFloatValue(int row, long double value);
  virtual int GetIntValue(int row) const;
  virtual void SetIntValue(int row, int value);
  virtual QObject* GetObjValue(int row) const;
  virtual QString GetStringValue(int row) const;  // base: empty text
  virtual void SetStringValue(int row, const QString& value);  // base: nothing

  virtual bool Changed() const { return false; }
  virtual int RowGroup() const;  // asks OnGetRowGroup; 1 when unset
  virtual void HideDetails() {}
  virtual void ResetDetailsChanged() {}
  // Minimum width in pixels: the widest display heading line plus two spaces
  // in the grid's font; kinds raise it (pixelsPerInch is the screen's P).
  virtual int MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const;
  // Converts stored values from the owning table's current unit system to
  // `newUnits` (called before the table stores the new system).
  virtual void ConvertUnits(int newUnits) {}
  // Writes the column's definition: the common part (heading list, Visible,
  // SameGroup), then the kind's own part (derived classes call the base first).
  virtual void WriteDefinition(TWriter& writer) const;
  virtual std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const = 0;

  // Whether the editing window shows a control (drop-down list, button) over
  // each shown cell of the column instead of its text.
  virtual bool HasControl() const { return false; }

  // Enumeration helpers: act on enumeration columns only (others: count 0,
  // nothing done); a get or delete beyond the list is ignored.
  virtual int GetEnumCount() const { return 0; }
  virtual QString GetEnumStr(int i) const { return {}; }
  virtual void SetEnumStr(int i, const QString& text) {}
  virtual void AddEnumStr(const QString& text) {}
  virtual void DelEnumStr(int i) {}
  virtual void ClearEnumStr() {}

  bool Visible() const { return fVisible; }
  void SetVisible(bool value) { fVisible = value; }
  bool SameGroup() const { return fSameGroup; }
  void SetSameGroup(bool value) { fSameGroup = value; }

  // Set by the owning table when it hooks the column.
  std::function<void(TColumn* column, int row)> OnCellChange;
  // What the control of `row` shows has changed (row -1: every row's).
  std::function<void(TColumn* column, int row)> OnControlChange;
  std::function<void(TColumn* column, int& count)> OnGetRowGroup;

 protected:
  // Reads / writes the common part: heading list, Visible, SameGroup.
  void ReadCommon(TReader& reader);
  void WriteCommon(TWriter& writer) const;
  void CopyCommon(const TColumn& source);
  void CellChanged(int row);
  void ControlChanged(int row);
  // The rows written by a value set at `row`: its row group when SameGroup
  // is set, else the row alone.
  std::vector<int> TargetRows(int row) const;
  void CheckRow(int row) const;
  [[noreturn]] void WrongType() const;
  // Index of this column in its table, or -1.
  int ColumnIndex() const;
  TColumn* NeighbourColumn(int offset) const;

  TGridTable* fGridTable;
  std::vector<std::unique_ptr<TData>> fData;
  QStringList fHeading;
  bool fSameGroup = false;
  bool fVisible = true;

  friend class TGridTable;
};

// ---------------------------------------------------------------------------

class TEnumColumn : public TColumn {
 public:
  explicit TEnumColumn(TGridTable* owner);
  static const TColumnClass& Class();
  const TColumnClass& ClassType() const override { return Class(); }
  static std::unique_ptr<TColumn> CreateFromStream(TGridTable* owner, TReader& reader);

  const QStringList& Names() const { return fNames; }
  void SetNames(const QStringList& names);

  void InsertRows(TGridTable* owner, int first, int count) override;
  void DeleteRow(int row) override;
  int GetIntValue(int row) const override;
  void SetIntValue(int row, int value) override;
  QString GetStringValue(int row) const override;
  void SetStringValue(int row, const QString& value) override;
  int MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const override;
  void WriteDefinition(TWriter& writer) const override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;

  bool HasControl() const override { return true; }

  int GetEnumCount() const override { return fNames.size(); }
  QString GetEnumStr(int i) const override;
  void SetEnumStr(int i, const QString& text) override;
  void AddEnumStr(const QString& text) override;
  void DelEnumStr(int i) override;
  void ClearEnumStr() override;

  // Set by the owning table: the names changed (templates are realigned).
  std::function<void(TEnumColumn* column)> OnNamesChange;

 private:
  void NamesChanged();

  QStringList fNames;
  std::vector<int> fIntValues;
};

// ---------------------------------------------------------------------------

class TIntColumn : public TColumn {
 public:
  explicit TIntColumn(TGridTable* owner);
  static const TColumnClass& Class();
  const TColumnClass& ClassType() const override { return Class(); }
  static std::unique_ptr<TColumn> CreateFromStream(TGridTable* owner, TReader& reader);

  int Default() const { return fDefault; }
  void SetDefault(int value) { fDefault = value; }
  int Minimum() const { return fMinimum; }
  void SetMinimum(int value) { fMinimum = value; }
  int Maximum() const { return fMaximum; }
  void SetMaximum(int value) { fMaximum = value; }

  void InsertRows(TGridTable* owner, int first, int count) override;
  void DeleteRow(int row) override;
  int GetIntValue(int row) const override;
  void SetIntValue(int row, int value) override;
  QString GetStringValue(int row) const override;
  void SetStringValue(int row, const QString& value) override;
  int MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const override;
  void WriteDefinition(TWriter& writer) const override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;

 private:
  int fDefault = 0;
  int fMinimum = -2147483647 - 1;
  int fMaximum = 2147483647;
  std::vector<int> fIntValues;
};

// ---------------------------------------------------------------------------

class TFloatColumn : public TColumn {
 public:
  explicit TFloatColumn(TGridTable* owner);
  static const TColumnClass& Class();
  const TColumnClass& ClassType() const override { return Class(); }
  static std::unique_ptr<TColumn> CreateFromStream(TGridTable* owner, TReader& reader);

  long double Default() const { return fDefault; }
  void SetDefault(long double value) { fDefault = value; }
  // A top-depth column holds the top of an interval whose bottom is the next
  // column: inserted and deleted rows and set values keep the top of row i
  // equal to the bottom of row i-1.
  bool TopDepth() const { return fTopDepth; }
  void SetTopDepth(bool value) { fTopDepth = value; }
  const QString& UnitsString() const { return fUnitsString; }
  void SetUnitsString(const QString& code) { fUnitsString = code; }
  // The unit names of the units code in the owning table's unit system.
  QString UnitsText() const;

  void InsertRows(TGridTable* owner, int first, int count) override;
  void DeleteRow(int row) override;
  int DisplayHeadingCount() const override;
  QString GetDisplayHeadings(int line) const override;
  long double GetFloatValue(int row) const override;
  void SetFloatValue(int row, long double value) override;
  QString GetStringValue(int row) const override;
  void SetStringValue(int row, const QString& value) override;
  int MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const override;
  void ConvertUnits(int newUnits) override;
  void WriteDefinition(TWriter& writer) const override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;

 private:
  // Stores without links or row groups, and fires the cell change.
  void StoreValue(int row, long double value);
  TFloatColumn* NextFloat() const;
  TFloatColumn* PreviousFloat() const;

  long double fDefault = 0.0L;
  bool fTopDepth = false;
  QString fUnitsString;
  std::vector<long double> fFloatValues;
};

// ---------------------------------------------------------------------------

class TTableColumn : public TColumn {
 public:
  explicit TTableColumn(TGridTable* owner);
  ~TTableColumn() override;
  static const TColumnClass& Class();
  const TColumnClass& ClassType() const override { return Class(); }
  static std::unique_ptr<TColumn> CreateFromStream(TGridTable* owner, TReader& reader);

  // Template k is the table copied for rows whose selector (the first
  // column's enumeration value, else 1) is k + 1.
  TGridTableList& Templates() { return fTemplates; }
  const TGridTableList& Templates() const { return fTemplates; }
  // Keeps exactly `count` entries: appends empty references, removes from the end.
  void AlignTemplates(int count);

  void InsertRows(TGridTable* owner, int first, int count) override;
  void DeleteRow(int row) override;
  TGridTable* GetDataValue(int row) const override;
  QObject* GetObjValue(int row) const override;
  bool Changed() const override;
  void HideDetails() override;
  void ResetDetailsChanged() override;
  int MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const override;
  void ConvertUnits(int newUnits) override;
  void WriteDefinition(TWriter& writer) const override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;

  // Rebuilds the object of `row` from its selector's template (Sub-tables,
  // steps 1 to 4): the previous object and its values are discarded.
  void InitRow(int row);
  // Gives the sub-tables of rows `from` on their ID (row + 1).
  void RenumberRows(int from);
  // "%d: %s": 1-based row and the sub-table's Caption (or OnGetButtonCaption).
  QString ButtonCaption(int row) const;
  // What a click on the row's button does: shows the sub-table (modally when
  // the owning table's window is modal), or fires OnButtonClick.
  void ButtonClick(int row);

  bool HasControl() const override { return true; }

  // Events for rows whose object is not a TGridTable. The owning table points
  // them at its own forwarders (TGridTable::OnButtonClick etc.).
  std::function<void(TTableColumn* Sender, int ARow, QObject* AData)> OnButtonClick;
  std::function<void(TTableColumn* Sender, int iRow, QObject* AData, QString& ACaption)> OnGetButtonCaption;
  std::function<void(TTableColumn* Sender, int iRow, QObject* AData, bool& AChanged)> OnGetChanged;
  std::function<void(TTableColumn* Sender, int iRow, QObject* AData)> OnHide;
  // May supply the row's object; the column takes ownership.
  std::function<void(TTableColumn* Sender, int ARow, int AEnumType, std::unique_ptr<QObject>& AData)> OnInitRow;
  std::function<void(TTableColumn* Sender, int iRow, QObject* AData)> OnResetChanged;
  std::function<void(TTableColumn* Sender, QObject* AData, int ARow)> OnSetRow;
  std::function<void(TTableColumn* Sender, int iRow, QObject* AData, int AValue)> OnSetUnits;

 private:
  int Selector(int row) const;

  TGridTableList fTemplates;
  std::vector<std::unique_ptr<QObject>> fValues;
};

// ---------------------------------------------------------------------------

class TStringColumn : public TColumn {
 public:
  explicit TStringColumn(TGridTable* owner);
  static const TColumnClass& Class();
  const TColumnClass& ClassType() const override { return Class(); }
  static std::unique_ptr<TColumn> CreateFromStream(TGridTable* owner, TReader& reader);

  const QString& Default() const { return fDefault; }
  void SetDefault(const QString& value) { fDefault = value; }
  // Minimum width of the column in inches (default 1.0).
  long double MinWidth() const { return fMinWidth; }
  void SetMinWidth(long double inches) { fMinWidth = inches; }

  void InsertRows(TGridTable* owner, int first, int count) override;
  void DeleteRow(int row) override;
  QString GetStringValue(int row) const override;
  void SetStringValue(int row, const QString& value) override;
  int MinColumnWidth(const TTextWidth& textWidth, int pixelsPerInch) const override;
  void WriteDefinition(TWriter& writer) const override;
  std::unique_ptr<TColumn> Clone(TGridTable* newOwner) const override;

 private:
  QString fDefault;
  QStringList fValues;
  long double fMinWidth = 1.0L;
};

}  // namespace pylox
