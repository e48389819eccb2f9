/*
 * Edits the project's soil layers in a grid whose rows hold live controls: an edit button, a kind
 * list, and one number field for each shown column of table D. SetUpGrid builds the columns from
 * three inputs: the LRFD setting, the shaft type and the units. LoadFields rebuilds the grid when
 * any of these has changed, then fits the rows to the layer count and shows each layer. Typed
 * numbers go into D only through StoreFields, which runs before add, insert or delete. Those
 * commands move whole layers with CopySoilLayerValues and then reload. fCurrent is the layer whose
 * control last took focus, and insert and delete act on it. Commands run through Reported, so a
 * model error becomes a warning message.
 */
#include "frontend/ui/SoilLayers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "engine/Codes.h"
#include "frontend/components/ColumnTypes.h"
#include "frontend/components/Misc.h"
#include "frontend/project/KindChange.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/DataEdit.h"
#include "frontend/ui/Prompts.h"
#include "frontend/ui/SoilParameters.h"

namespace pylox {

namespace {

// The grid: the layer's button, its kind, then the columns of D shown in
// entry fields. Widths in pixels; heading lines as the window shows them,
// the second line of the unit-bearing columns in English and SI units.
struct TGridColumn {
  // Smallest width of the column. SetUpGrid widens it when a heading line needs more room in the
  // screen font.
  int width;
  const char* heading;
  // HeadingOf takes this line or siLine as the heading's second line, depending on the project's
  // units.
  const char* englishLine;
  const char* siLine;
};
// Two control columns and then five numeric ones. Without LRFD only the first five are used,
// because SetUpGrid counts columns from NumericColumns.
constexpr std::array<TGridColumn, 7> kGridColumns = {{
    {90, "  Layer ", "        ", "        "},
    {207, " Soil Type ", "           ", "           "},
    {94, "Depth at Bottom * ", " of each layer (ft) ", " of each layer (m) "},
    {106, "Max. Side Friction ** ", "       (lb/ft^2)    ", "       (kN/m^2)    "},
    {106, "Max. End Bearing ** ", "       (lb/ft^2)    ", "       (kN/m^2)    "},
    {100, "LRFD Res. Factor", " (Side Friction) ", " (Side Friction) "},
    {100, "LRFD Res. Factor", " (End Bearing) ", " (End Bearing) "},
}};
// NumericColumns()[i] is shown in grid column kFirstNumericGridColumn + i.
constexpr int kFirstNumericGridColumn = 2;
constexpr int kRowHeight = 25;
// The grid's height fits the two-line heading plus five layer rows. More layers scroll, one row at
// a time.
constexpr int kRowsShown = 5;
constexpr int kHeadingPadding = 6;  // pixels each side of a heading line

// The kinds a layer of each shaft type can have, in the order of the list.
constexpr int kFirstShaftKind = kSand, kLastShaftKind = kGravel;
// List entry e stands for kind FirstKind(cfa) + e, so each range must be contiguous in the order
// of the list.
constexpr int kFirstCfaKind = kCfaSand, kLastCfaKind = kCfaClay;

int FirstKind(bool cfa) { return cfa ? kFirstCfaKind : kFirstShaftKind; }

// A new layer: sand of the project's shaft type, so that a CFA project never
// holds a drilled-shaft kind.
int NewLayerKind(bool cfa) { return FirstKind(cfa); }

// For example, column 2 in SI units gives "Depth at Bottom * " followed by a newline and " of each
// layer (m) ".
QString HeadingOf(int gridColumn, int units) {
  const TGridColumn& c = kGridColumns[static_cast<size_t>(gridColumn)];
  const char* second = units == kSIUnits ? c.siLine : c.englishLine;
  return QString::fromLatin1(c.heading) + QLatin1Char('\n') + QString::fromLatin1(second);
}

// Runs a command of the user: an error of the model is said in a message,
// never thrown into the event loop.
template <class F>
void Reported(F command) {
  // Only Exception is caught. The command's partial effects stay as they are when the warning is
  // shown.
  try {
    command();
  } catch (const Exception& e) {
    Prompts().Message(TMsgKind::Warning, e.Message());
  }
}

}  // namespace

// The kind is set before LayerParams(destination) is fetched, so `to` is the destination's table
// after its kind has changed.
void CopySoilLayerValues(TProjectTables& tables, int destination, int source) {
  TGridTable& d = *tables.D;
  tables.SetLayerKind(destination, tables.LayerKind(source));
  d.SetFloatValue(lcDepth, destination, d.GetFloatValue(lcDepth, source));
  const TGridTable* from = tables.LayerParams(source);
  TGridTable* to = tables.LayerParams(destination);
  if (from && to) {
    // Only the columns both tables have are copied, and only their top and bottom rows. The source
    // column's type decides between a float copy and an int copy.
    for (int c = 0; c < from->ColCount() && c < to->ColCount(); ++c) {
      const bool isFloat = dynamic_cast<const TFloatColumn*>(from->GetColumn(c)) != nullptr;
      for (int r : {kTopRow, kBottomRow}) {
        if (isFloat)
          to->SetFloatValue(c, r, from->GetFloatValue(c, r));
        else
          to->SetIntValue(c, r, from->GetIntValue(c, r));
      }
    }
  }
  // All four limit and factor columns of D are copied, whether or not LRFD is shown.
  for (int c : {lcMaxSide, lcMaxBase, lcLrfdSide, lcLrfdBase}) d.SetFloatValue(c, destination, d.GetFloatValue(c, source));
}

TDlgSoilLayers::TDlgSoilLayers(TMainForm& form) : TInputForm(form, QStringLiteral("Soil Layers"), false) {
  GroupBox = new QGroupBox(QStringLiteral("Layers Definition"), this);
  LayerGrid = new QTableWidget(GroupBox);
  LayerGrid->verticalHeader()->hide();
  LayerGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  LayerGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  LayerGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  LayerGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Two row heights leave room for both heading lines.
  LayerGrid->horizontalHeader()->setFixedHeight(2 * kRowHeight);
  LayerGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bar is always present, because SetUpGrid includes its width in the grid's width.
  LayerGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LayerGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Cells are not edited in place; all input goes through the cell widgets MakeRow places.
  LayerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LayerGrid->setSelectionMode(QAbstractItemView::NoSelection);
  LayerGrid->setFocusPolicy(Qt::NoFocus);
  ButtonAdd = new QPushButton(QStringLiteral("Add Layer"), GroupBox);
  ButtonIns = new QPushButton(QStringLiteral("Insert Layer"), GroupBox);
  ButtonDel = new QPushButton(QStringLiteral("Delete Layer"), GroupBox);
  CheckBoxDel = new QCheckBox(QStringLiteral("Confirm Deletion"), GroupBox);
  // Deletions ask for confirmation unless the user unticks this box.
  CheckBoxDel->setChecked(true);
  Button1 = new QPushButton(QStringLiteral("Close"), this);

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(ButtonAdd), static_cast<QWidget*>(ButtonIns),
                     static_cast<QWidget*>(ButtonDel), static_cast<QWidget*>(CheckBoxDel)})
    buttons->addWidget(w);
  buttons->addStretch();
  auto* group = new QVBoxLayout(GroupBox);
  group->addWidget(LayerGrid);
  group->addLayout(buttons);

  auto* close = new QHBoxLayout;
  close->addStretch();
  close->addWidget(Button1);
  auto* page = new QVBoxLayout(this);
  page->addWidget(GroupBox);
  page->addWidget(GuidanceLabel(
      {QStringLiteral("Notes:"),
       QStringLiteral("* Bottom of last layer must be deeper than the shaft bottom plus two pile diameters."),
       QStringLiteral("** If entries are left as zero, the program assumes no limits in side friction and end "
                      "bearing computed by the program"),
       QStringLiteral("** Use a very small number (e.g. 0.001) for layers where load transfer should be ignored.")},
      this));
  page->addLayout(close);

  // Each command is wrapped in Reported; Close is not.
  connect(ButtonAdd, &QPushButton::clicked, this, [this] { Reported([this] { ButtonAddClick(); }); });
  connect(ButtonIns, &QPushButton::clicked, this, [this] { Reported([this] { ButtonInsClick(); }); });
  connect(ButtonDel, &QPushButton::clicked, this, [this] { Reported([this] { ButtonDelClick(); }); });
  connect(Button1, &QPushButton::clicked, this, &TDlgSoilLayers::CloseWindow);
  // Focus changes are watched across the whole application, so clicking into any of a row's
  // controls makes that layer current.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
  SetUpGrid();  // the window takes its size from the grid before it is shown
}

// ---------------------------------------------------------------------------
// The project

TProjectTables& TDlgSoilLayers::Tables() const { return Data().Tables(); }
// The layout depends on this value, Cfa() and the units; SetUpGrid records all three.
bool TDlgSoilLayers::Lrfd() const { return Data().NLRFD == kLrfd; }
bool TDlgSoilLayers::Cfa() const { return Data().CFAPile == 1; }

// This order is the order of the grid columns and of each row's fields. Field, ShowLayer and
// StoreFields all rely on it.
std::vector<int> TDlgSoilLayers::NumericColumns() const {
  if (Lrfd()) return {lcDepth, lcMaxSide, lcMaxBase, lcLrfdSide, lcLrfdBase};
  return {lcDepth, lcMaxSide, lcMaxBase};
}

// ---------------------------------------------------------------------------
// The grid and its row controls

void TDlgSoilLayers::SetUpGrid() {
  // For example, with LRFD there are 2 + 5 = 7 columns; without it, 2 + 3 = 5.
  const int columns = kFirstNumericGridColumn + static_cast<int>(NumericColumns().size());
  // Existing rows are dropped because their number of fields belongs to the old layout. LoadFields
  // makes them again.
  SetRowCount(0);  // the controls of the old layout go
  LayerGrid->setColumnCount(columns);
  // The width starts with both frame edges and the scroll bar; each column's width is then added.
  int width = 2 * LayerGrid->frameWidth() + LayerGrid->verticalScrollBar()->sizeHint().width();
  const QFontMetrics font = LayerGrid->horizontalHeader()->fontMetrics();
  for (int c = 0; c < columns; ++c) {
    const QString heading = HeadingOf(c, Data().fUnits);
    LayerGrid->setHorizontalHeaderItem(c, new QTableWidgetItem(heading));
    // Wide enough for its heading in the font of this screen.
    int columnWidth = kGridColumns[static_cast<size_t>(c)].width;
    for (const QString& line : heading.split(QLatin1Char('\n')))
      columnWidth = std::max(columnWidth, font.horizontalAdvance(line.trimmed()) + 2 * kHeadingPadding);
    LayerGrid->setColumnWidth(c, columnWidth);
    width += columnWidth;
  }
  // The height covers both frame edges plus 2 + 5 = 7 rows of 25 px.
  LayerGrid->setFixedSize(width, 2 * LayerGrid->frameWidth() + (2 + kRowsShown) * kRowHeight);
  // Recorded so that LoadFields can tell when the layout is out of date.
  fShownLrfd = Lrfd();
  fShownCfa = Cfa();
  fShownUnits = Data().fUnits;
  // A shown window is not resizable by the user: its frame follows the grid.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame != nullptr && frame->isVisible()) {
    frame->setMinimumSize(0, 0);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    frame->adjustSize();
    frame->setFixedSize(frame->size());
  }
}

// Rows are only added or removed at the end, so the `layer` captured by the lambdas stays the
// row's index.
TDlgSoilLayers::TLayerRow TDlgSoilLayers::MakeRow(int layer) {
  TLayerRow row;
  row.edit = new QPushButton(QStringLiteral("Edit Layer %1").arg(layer + 1));
  connect(row.edit, &QPushButton::clicked, this, [this, layer] { EditLayer(layer); });
  LayerGrid->setCellWidget(layer, 0, row.edit);

  row.kind = new QComboBox;
  const int first = FirstKind(fShownCfa);
  const int last = fShownCfa ? kLastCfaKind : kLastShaftKind;
  for (int kind = first; kind <= last; ++kind) row.kind->addItem(SoilKindName(kind));
  // All kinds of the shaft type are shown without scrolling the list.
  row.kind->setMaxVisibleItems(last - first + 1);
  connect(row.kind, &QComboBox::activated, this,
          [this, layer](int entry) { Reported([this, layer, entry] { KindChosen(layer, entry); }); });
  LayerGrid->setCellWidget(layer, 1, row.kind);

  int gridColumn = kFirstNumericGridColumn;
  for (size_t i = 0; i < NumericColumns().size(); ++i) {
    auto* edit = new TDataEdit;
    // textEdited fires only on user typing, not on SetNumber. Loading therefore never marks the
    // window as edited.
    connect(edit, &QLineEdit::textEdited, this, [this] {
      MarkEdited();
      Form().SetDataChanged(true);
    });
    LayerGrid->setCellWidget(layer, gridColumn++, edit);
    row.fields.push_back(edit);
  }
  return row;
}

// Rows are only cut from or added at the end, so the surviving rows keep their controls and their
// captured layer numbers.
void TDlgSoilLayers::SetRowCount(int layers) {
  // Surplus rows go from the end (their controls with them); missing ones
  // are made.
  LayerGrid->setRowCount(layers);
  if (static_cast<int>(fRows.size()) > layers) fRows.resize(static_cast<size_t>(layers));
  while (static_cast<int>(fRows.size()) < layers) fRows.push_back(MakeRow(static_cast<int>(fRows.size())));
}

// The list offset is taken from the kind range that was in force when the rows were made.
void TDlgSoilLayers::ShowLayer(int layer) {
  const TLayerRow& row = fRows[static_cast<size_t>(layer)];
  const int kind = Tables().LayerKind(layer);
  // A kind of the other shaft type shows an empty list until one is chosen.
  const int entry = kind - FirstKind(fShownCfa);
  // A kind outside the list's range is shown as no selection (-1).
  row.kind->setCurrentIndex(entry >= 0 && entry < row.kind->count() ? entry : -1);
  const std::vector<int> columns = NumericColumns();
  for (size_t i = 0; i < columns.size(); ++i) row.fields[i]->SetNumber(Tables().D->GetFloatValue(columns[i], layer));
}

void TDlgSoilLayers::ShowButtons() {
  const int layers = LayerRows();
  // D's own row limit is used when it is positive; otherwise kMaxLayerCount applies.
  const int most = Tables().D->MaxRows() > 0 ? Tables().D->MaxRows() : kMaxLayerCount;
  ButtonAdd->setEnabled(layers < most);
  ButtonIns->setEnabled(layers < most);
  ButtonDel->setEnabled(layers > 0);
}

QPushButton* TDlgSoilLayers::EditButton(int layer) const {
  return layer >= 0 && layer < LayerRows() ? fRows[static_cast<size_t>(layer)].edit : nullptr;
}

QComboBox* TDlgSoilLayers::KindList(int layer) const {
  return layer >= 0 && layer < LayerRows() ? fRows[static_cast<size_t>(layer)].kind : nullptr;
}

// Returns null when the layer is out of range, or when `column` is not shown, such as an LRFD
// column without LRFD.
TDataEdit* TDlgSoilLayers::Field(int layer, int column) const {
  if (layer < 0 || layer >= LayerRows()) return nullptr;
  const std::vector<int> columns = NumericColumns();
  for (size_t i = 0; i < columns.size() && i < fRows[static_cast<size_t>(layer)].fields.size(); ++i)
    if (columns[i] == column) return fRows[static_cast<size_t>(layer)].fields[i];
  return nullptr;
}

// Focus moving outside the grid, or to nothing, leaves fCurrent as it was.
void TDlgSoilLayers::FocusChanged(QWidget* now) {
  // The layer of the control last entered is the current one.
  for (int layer = 0; now != nullptr && layer < LayerRows(); ++layer) {
    const TLayerRow& row = fRows[static_cast<size_t>(layer)];
    if (now == row.edit || now == row.kind || std::find(row.fields.begin(), row.fields.end(), now) != row.fields.end()) {
      fCurrent = layer;
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Loading and committing

void TDlgSoilLayers::LoadFields() {
  // Rebuilding drops the rows, so text typed and not yet stored is lost here.
  if (fShownLrfd != Lrfd() || fShownCfa != Cfa() || fShownUnits != Data().fUnits) SetUpGrid();
  SetRowCount(Tables().LayerCount());
  for (int layer = 0; layer < LayerRows(); ++layer) ShowLayer(layer);
  // The current layer is kept within the rows; it is -1 when there are no layers.
  fCurrent = LayerRows() > 0 ? std::clamp(fCurrent, 0, LayerRows() - 1) : -1;
  ShowButtons();
}

// Values are collected row by row, in the order of NumericColumns. For example, 2 layers without
// LRFD give 6 values, and the write loop walks them with `next` in the same order.
bool TDlgSoilLayers::StoreFields() {
  // Every field is read before anything is written: a commit that fails
  // writes nothing.
  const std::vector<int> columns = NumericColumns();
  std::vector<long double> values;
  for (const TLayerRow& row : fRows) {
    for (TDataEdit* edit : row.fields) {
      try {
        values.push_back(edit->Number());
      } catch (const Exception&) {
        // The failing field gets CloseQuery, and false stops the command that asked for the
        // commit.
        edit->CloseQuery();
        return false;
      }
    }
  }
  size_t next = 0;
  for (int layer = 0; layer < LayerRows(); ++layer)
    for (int column : columns) Tables().D->SetFloatValue(column, layer, values[next++]);
  return true;
}

// When nothing was typed since the last load, D is left untouched and the command goes ahead.
bool TDlgSoilLayers::StoreTyped() {
  if (!Edited()) return true;
  if (!StoreFields()) return false;
  // Until the next edit the fields show what D holds.
  LoadFields();
  return true;
}

// ---------------------------------------------------------------------------
// Commands

void TDlgSoilLayers::InitSoilLayerValues(int layer) {
  TProjectTables& t = Tables();
  t.SetLayerKind(layer, NewLayerKind(Cfa()));
  for (int c : {lcDepth, lcMaxSide, lcMaxBase}) t.D->SetFloatValue(c, layer, 0);
  if (Lrfd())
    for (int c : {lcLrfdSide, lcLrfdBase}) t.D->SetFloatValue(c, layer, 1);
}

// LoadFields clamps the old current layer; this then replaces it with `current`, clamped too. For
// example, deleting the last of 3 layers (at = 2) leaves the current layer at 1.
void TDlgSoilLayers::LayersChanged(int current) {
  LoadFields();
  fCurrent = LayerRows() > 0 ? std::clamp(current, 0, LayerRows() - 1) : -1;
  Form().SetDataChanged(true);
}

// The typed values are committed first, and a failed commit adds no layer. The enabled check also
// stops a call made while the layer limit is reached.
void TDlgSoilLayers::ButtonAddClick() {
  if (!ButtonAdd->isEnabled() || !StoreTyped()) return;
  const int layer = Tables().LayerCount();
  // The new last row is filled by InitSoilLayerValues before the grid is reloaded.
  Tables().D->SetRowCount(layer + 1);
  InitSoilLayerValues(layer);
  LayersChanged(layer);
  LayerGrid->scrollToBottom();
}

// The layer is inserted at the current layer and pushes it and the layers after it down.
void TDlgSoilLayers::ButtonInsClick() {
  if (!ButtonIns->isEnabled() || !StoreTyped()) return;
  const int layers = Tables().LayerCount();
  // Without a current layer the new one is appended.
  const int at = fCurrent >= 0 && fCurrent < layers ? fCurrent : layers;
  // Layers are shifted from the end upwards, so none is overwritten before it is copied. For
  // example, with 3 layers and at = 1: 2 goes to 3, 1 goes to 2, and then layer 1 is reset.
  Tables().D->SetRowCount(layers + 1);
  for (int k = layers; k > at; --k) CopySoilLayerValues(Tables(), k, k - 1);
  InitSoilLayerValues(at);
  LayersChanged(at);
}

void TDlgSoilLayers::ButtonDelClick() {
  const int layers = Tables().LayerCount();
  // The typed values are committed before the confirmation is asked.
  if (layers == 0 || fCurrent < 0 || !StoreTyped()) return;
  const int at = fCurrent;
  if (CheckBoxDel->isChecked() &&
      Prompts().Message(TMsgKind::Confirmation, QStringLiteral("Do you want to delete soil layer in row %1").arg(at + 1),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  // Each later layer moves up one place and the last row is cut. For example, with 3 layers and at
  // = 0: 1 goes to 0, 2 goes to 1, and 2 rows remain.
  for (int k = at; k < layers - 1; ++k) CopySoilLayerValues(Tables(), k, k + 1);
  Tables().D->SetRowCount(layers - 1);
  LayersChanged(at);
}

// The layer number is shown 1-based. The parts are separated by "\r", and the lost quantities are
// joined with ", ".
QString LayerKindChangeQuestion(int layer, int oldKind, int newKind, const QStringList& lost) {
  return QStringLiteral(
             "Changing layer %1 from %2 to %3 keeps the values both kinds hold; these values have no "
             "place in the new kind and will be reset to its defaults:\r%4\rDo you want to change the "
             "kind?")
      .arg(layer + 1)
      .arg(SoilKindName(oldKind), SoilKindName(newKind), lost.join(QStringLiteral(", ")));
}

// `entry` is the list position, and it is turned into a kind with the same offset ShowLayer uses.
void TDlgSoilLayers::KindChosen(int layer, int entry) {
  if (layer >= Tables().LayerCount() || entry < 0) return;
  fCurrent = layer;
  const int oldKind = Tables().LayerKind(layer);
  const int newKind = FirstKind(fShownCfa) + entry;
  if (newKind == oldKind) return;
  const TGridTable* old = Tables().LayerParams(layer);
  // Entered values the new kind cannot hold are reset only when the user
  // says so; No leaves the layer as it was.
  if (const QStringList lost = old != nullptr ? LostQuantities(oldKind, *old, newKind) : QStringList();
      !lost.isEmpty() &&
      Prompts().Message(TMsgKind::Confirmation, LayerKindChangeQuestion(layer, oldKind, newKind, lost),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
    // On No the list is set back to the old kind, or left with no selection when the old kind is
    // outside the list.
    const int kept = oldKind - FirstKind(fShownCfa);
    KindList(layer)->setCurrentIndex(kept >= 0 && kept < KindList(layer)->count() ? kept : -1);
    return;
  }
  // The quantities both kinds hold go over to the new kind's table.
  std::vector<TCarriedValue> carried;
  // The shared values are taken from the old table before the kind changes.
  if (old != nullptr) carried = TakeQuantities(oldKind, *old, newKind);
  Tables().SetLayerKind(layer, newKind);
  // The carried values are put into the table the new kind has after SetLayerKind, when there is
  // one.
  if (TGridTable* params = Tables().LayerParams(layer)) PutQuantities(carried, *params);
  Form().SetDataChanged(true);
}

// Opening a layer's parameters also makes it the current layer for insert and delete.
void TDlgSoilLayers::EditLayer(int layer) {
  if (layer >= Tables().LayerCount()) return;
  fCurrent = layer;
  EditSoilLayerParameters(this, Data(), layer);
}

}  // namespace pylox
