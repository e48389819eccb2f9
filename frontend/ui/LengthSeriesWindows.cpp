/*
 * Builds two separate series windows on TLengthSeriesForm: a check box stored as a 0/1 project
 * flag switches a series on, and the bound length rows below it are enabled only while it is
 * checked. TfrmDesignCharts adds a table of up to ten settlements, a "Number of Points" field and
 * two arrow buttons, and the number decides how many table rows are visible. Storing the charts
 * window first reads every settlement in use and refuses the commit on the first bad one, so
 * nothing reaches the project until all of them parse. Both windows use kSeriesRules, so typing
 * never sets DataChanged.
 */
#include "frontend/ui/LengthSeriesWindows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "frontend/components/Misc.h"
#include "frontend/ui/DataEdit.h"
#include "frontend/ui/Prompts.h"

namespace pylox {

namespace {

using P = TProgramData;

// Series settings change what is computed, not the design: no DataChanged,
// and no check of the focused field's limits on leaving.
constexpr TCommitRules kSeriesRules{false, false};

constexpr const char* kIncrementNote = "* A maximum of 100 increments\n  will be considered.\n- default: 3 ft or 1 m";
constexpr const char* kMinimumLength = "* Should be at least 6 diameters \n   plus any exclusion zone defined.\n";

// The row table below keeps only the c_str() pointer of this string, so the string must be defined
// above that table: namespace-scope objects of one file are initialised in order of definition.
const std::string kVaryMinimumNote = std::string(kMinimumLength) + "- default: 70% maximum shaft length";
const std::string kChartMinimumNote = std::string(kMinimumLength) + "- default: 30% maximum shaft length";

// AddBoundRows puts these rows in grid rows 0, 1 and 2 in this order, and binds them to PD, PDMIN
// and PDINCR.
const TBoundRow kVaryLengthRows[] = {
    {{"Maximum shaft &length ", "L2"}, &P::PD},
    {{"Minimum &shaft length ", "L2", 0, "", kVaryMinimumNote.c_str()}, &P::PDMIN},
    {{"Shaft length increment", "L2", 0, "", kIncrementNote}, &P::PDINCR},
};

const TBoundRow kDesignChartRows[] = {
    {{"Maximum shaft &length ", "L2"}, &P::PD},
    {{"Minimum &shaft length ", "L2", 0, "", kChartMinimumNote.c_str()}, &P::PDMIN},
    {{"Shaft length increment", "L2", 0, "", kIncrementNote}, &P::PDINCR},
    {{"Shaft diameter increment", "L2", 0, "",
      "* A maximum of 20 increments\n  will be considered.\n- default: 0.5 ft or .15 m"},
     &P::DIAMINCR},
};

// Caption, switch text, the project flag the switch stores, and a group title; an empty title
// leaves the rows outside any group box.
const TLengthSeriesForm::TSeries kVaryLength = {"Multiple Shaft Lengths",
                                                 "Evaluate Shaft Lengths (for Specified Diameter)", &P::IPENT, ""};
const TLengthSeriesForm::TSeries kDesignCharts = {"ASD/LRFD Design Charts", "Compute ASD/LRFD Design Charts",
                                                   &P::IChart, "Shaft Length/Diameter Variation"};

// The settlements of the design charts.
constexpr int kMaxSettlements = 10;  // slots of PDSETT
constexpr int kNumberColumn = 0;
constexpr int kSettlementColumn = 1;
constexpr int kNumberColumnWidth = 64;       // pixels
constexpr int kSettlementColumnWidth = 117;  // pixels
// LoadFields first writes this into every settlement cell, so rows beyond NPOINTPD show it, not a
// value left from earlier.
constexpr long double kNewSettlement = 1.0;  // shown in a row not in use

}  // namespace

// ---------------------------------------------------------------------------

TLengthSeriesForm::TLengthSeriesForm(TMainForm& form, const TSeries& series, std::span<const TBoundRow> rows)
    : TInputForm(form, QString::fromLatin1(series.caption), true, kSeriesRules), fSeries(series) {
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  fLayout = new QVBoxLayout(this);
  fLayout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
  fSwitch = new QCheckBox(QString::fromLatin1(series.switchText), this);
  fLayout->addWidget(fSwitch);
  auto* grid = new QGridLayout;
  AddBoundRows(grid, rows);
  if (*series.groupTitle == '\0') {
    fLayout->addLayout(grid);
  } else {
    auto* group = new QGroupBox(QString::fromLatin1(series.groupTitle), this);
    group->setLayout(grid);
    fLayout->addWidget(group);
  }
  // clicked is emitted only for a user's click, not for setChecked in LoadFields, so loading does
  // not mark the window edited.
  connect(fSwitch, &QCheckBox::clicked, this, &TLengthSeriesForm::CheckBox1Click);
}

void TLengthSeriesForm::CheckBox1Click() {
  MarkEdited();
  ShowWindows();
}

// Each entry field and its note, if it has one, follows the switch; the fields keep their values
// while disabled.
void TLengthSeriesForm::ShowWindows() {
  const bool on = fSwitch->isChecked();
  for (TDataEdit* edit : Fields()) {
    edit->SetEnabled(on);
    if (QLabel* note = NoteOf(edit)) note->setEnabled(on);
  }
}

void TLengthSeriesForm::LoadFields() {
  // Only a flag of exactly 1 checks the box; any other stored value reads as off.
  fSwitch->setChecked(Data().*fSeries.flag == 1);
  LoadBound();
  ShowWindows();
}

bool TLengthSeriesForm::StoreFields() {
  Data().*fSeries.flag = fSwitch->isChecked() ? 1 : 0;
  StoreBound();
  return true;
}

TfrmVaryLength::TfrmVaryLength(TMainForm& form) : TLengthSeriesForm(form, kVaryLength, kVaryLengthRows) {}

// ---------------------------------------------------------------------------

TfrmDesignCharts::TfrmDesignCharts(TMainForm& form) : TLengthSeriesForm(form, kDesignCharts, kDesignChartRows) {
  auto* group = new QGroupBox(QStringLiteral("Defined Settlements"), this);
  auto* row = new QHBoxLayout(group);

  fGrid = new QTableWidget(kMaxSettlements, 2, group);
  fGrid->verticalHeader()->hide();
  fGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fGrid->setColumnWidth(kNumberColumn, kNumberColumnWidth);
  fGrid->setColumnWidth(kSettlementColumn, kSettlementColumnWidth);
  fGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int i = 0; i < kMaxSettlements; ++i) {
    auto* number = new QTableWidgetItem(QString::number(i + 1));
    // Enabled only, so the number column can be neither selected nor edited.
    number->setFlags(Qt::ItemIsEnabled);  // the fixed column
    number->setBackground(palette().button());
    number->setTextAlignment(Qt::AlignCenter);
    fGrid->setItem(i, kNumberColumn, number);
    fGrid->setItem(i, kSettlementColumn, new QTableWidgetItem);
  }
  const int rowHeight = fGrid->verticalHeader()->defaultSectionSize();
  // The table shows its header and six rows, and rows 7 to 10 scroll vertically; the width is both
  // columns plus the frames and 2 pixels.
  fGrid->setFixedSize(kNumberColumnWidth + kSettlementColumnWidth + 2 * fGrid->frameWidth() + 2,
                      fGrid->horizontalHeader()->sizeHint().height() + 6 * rowHeight + 2 * fGrid->frameWidth());
  row->addWidget(fGrid);

  auto* numberGrid = new QGridLayout;
  // The largest value 10 comes from the row spec; together with the minimum 1 and integer-only
  // below, leaving the field keeps the count within 1..10.
  TFieldRow points{"Number of Points", "", kMaxSettlements};
  fNumber = AddField(numberGrid, 0, points);
  fNumber->SetIntegerOnly(true);
  fNumber->SetMinVal(1);
  fNumber->setMinimumWidth(50);
  fNumber->setMaximumWidth(60);
  fUp = new QToolButton(group);
  fUp->setArrowType(Qt::UpArrow);
  fDown = new QToolButton(group);
  fDown->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {fUp, fDown}) arrow->setFixedSize(18, 12);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(fUp);
  arrows->addWidget(fDown);
  numberGrid->addLayout(arrows, 0, 2);
  numberGrid->setRowStretch(1, 1);
  numberGrid->setColumnStretch(3, 1);
  row->addLayout(numberGrid);
  Layout()->addWidget(group);

  // textChanged also fires for SetNumber, so loading and the arrow buttons update the visible rows
  // as well as typing does.
  connect(fNumber, &QLineEdit::textChanged, this, &TfrmDesignCharts::EditNumberChange);
  connect(fUp, &QToolButton::clicked, this, [this] { UpDownNumberClick(true); });
  connect(fDown, &QToolButton::clicked, this, [this] { UpDownNumberClick(false); });
  // setText in LoadFields also emits itemChanged, but ReloadFromProject clears the edited mark
  // after LoadFields returns.
  connect(fGrid, &QTableWidget::itemChanged, this, [this] { MarkEdited(); });
}

void TfrmDesignCharts::ShowRows(int count) {
  for (int i = 0; i < kMaxSettlements; ++i) fGrid->setRowHidden(i, i >= count);
}

void TfrmDesignCharts::EditNumberChange() {
  try {
    // Rounded, so "3.4" shows 3 rows and "3.6" shows 4; a count outside 1..10 changes nothing.
    const long double count = std::round(fNumber->Number());
    if (count >= 1 && count <= kMaxSettlements) ShowRows(static_cast<int>(count));
  } catch (const Exception&) {
    // Not a number (yet): the rows stay as they are.
  }
}

void TfrmDesignCharts::UpDownNumberClick(bool up) {
  long double count = 0;
  try {
    // Truncated, not rounded as in EditNumberChange: "4.7" with the up arrow becomes 5, with the
    // down arrow 3.
    count = std::trunc(fNumber->Number());
  } catch (const Exception&) {
    return;
  }
  // At 10 the up arrow and at 1 the down arrow do nothing, and the window is not marked edited.
  if (up ? count >= kMaxSettlements : count <= 1) return;
  MarkEdited();
  fNumber->SetNumber(count + (up ? 1 : -1));
}

void TfrmDesignCharts::ShowWindows() {
  TLengthSeriesForm::ShowWindows();
  const bool on = Switch()->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{fUp, fDown, fGrid}) w->setEnabled(on);
}

void TfrmDesignCharts::LoadFields() {
  TLengthSeriesForm::LoadFields();
  const TProgramData& d = Data();
  fGrid->setHorizontalHeaderLabels(
      {QStringLiteral("N"), d.fUnits == kSIUnits ? QStringLiteral("Settlement (m)") : QStringLiteral("Settlement (in)")});
  for (int i = 0; i < kMaxSettlements; ++i) fGrid->item(i, kSettlementColumn)->setText(FloatToStr8(kNewSettlement));
  fNumber->SetNumber(d.NPOINTPD);  // kept within 1..10 by the field
  // Clamped because NPOINTPD indexes PDSETT, whose slots number kMaxSettlements; a negative count
  // fills no cell.
  const int inUse = std::clamp(d.NPOINTPD, 0, kMaxSettlements);
  for (int i = 0; i < inUse; ++i) fGrid->item(i, kSettlementColumn)->setText(FloatToStr8(d.PDSETT[i]));
  // Reads the count back after SetNumber, which outside loading has clamped it, so the visible
  // rows match the field.
  ShowRows(static_cast<int>(fNumber->Number()));
}

bool TfrmDesignCharts::StoreFields() {
  // Rounded as EditNumberChange does, so 0.4 becomes 0 and is refused, while 10.4 becomes 10 and
  // is accepted.
  const long double points = std::round(fNumber->Number());
  if (points < 1 || points > kMaxSettlements) {
    fNumber->CloseQuery();  // says the limit and brings the number within it
    return false;
  }
  const int count = static_cast<int>(points);
  // Every settlement in use is read before anything is stored.
  std::array<long double, kMaxSettlements> settlements{};
  for (int i = 0; i < count; ++i) {
    const QString text = fGrid->item(i, kSettlementColumn)->text().trimmed();
    // The cell text is trimmed first; the message names the row counted from 1 and selects the
    // failing cell, so the user lands on it.
    if (!TryStrToFloat(text, settlements[i])) {
      Prompts().Message(TMsgKind::Information, QStringLiteral("Settlement %1: '%2' is not a valid floating point value")
                                                   .arg(i + 1)
                                                   .arg(text));
      fGrid->setCurrentCell(i, kSettlementColumn);
      return false;
    }
  }
  // Only now do the switch flag and the bound rows reach the project: a bad settlement found above
  // leaves the project untouched.
  TLengthSeriesForm::StoreFields();
  TProgramData& d = Data();
  d.NPOINTPD = count;
  for (int i = 0; i < count; ++i) d.PDSETT[i] = settlements[i];  // the slots beyond keep their values
  return true;
}

}  // namespace pylox
