/*
 * Builds three small input windows. The title window loads and stores its single line itself,
 * while the water table and factor of safety windows are TBoundFieldsForm over a file-scope table
 * of rows, each pairing a field description with a TProgramData member. AddBoundRows builds the
 * fields from those rows, and LoadBound and StoreBound move the values.
 */
#include "frontend/ui/ScalarWindows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pylox {

namespace {

constexpr int kTitleLength = 80;  // characters of the project description

// These arrays live at file scope, so they outlive every window built from them.
const TBoundRow kWaterTableRows[] = {
    {{"&Depth of water table", "L2"}, &TProgramData::WTD},
};

const TBoundRow kSafetyFactorRows[] = {
    {{"The F.S. applied to the ultimate &side friction"}, &TProgramData::FST},
    {{"The F.S. applied to the ultimate &base capacity"}, &TProgramData::FSB},
};

}  // namespace

TdlgTitle::TdlgTitle(TMainForm& form) : TInputForm(form, QStringLiteral("Project Title"), false) {
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Enter line of text for project description:"), this);
  fTitle = new QLineEdit(this);  // one line: Enter starts none
  // setMaxLength also cuts a longer text set by LoadFields down to 80 characters.
  fTitle->setMaxLength(kTitleLength);
  // The field is made wide enough for about 62 average characters.
  fTitle->setMinimumWidth(fTitle->fontMetrics().averageCharWidth() * 62);
  label->setBuddy(fTitle);
  layout->addWidget(label);
  layout->addWidget(fTitle);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(fTitle, &QLineEdit::textEdited, this, [this] { MarkEdited(); });
}

void TdlgTitle::LoadFields() { fTitle->setText(Data().Title); }

bool TdlgTitle::StoreFields() {
  // An unchanged title returns at once, leaving DataChanged as it was.
  if (fTitle->text() == Data().Title) return true;
  Data().Title = fTitle->text();
  Form().SetDataChanged(true);
  return true;
}

TBoundFieldsForm::TBoundFieldsForm(TMainForm& form, const QString& caption, std::span<const TBoundRow> rows)
    : TInputForm(form, caption, false) {
  auto* grid = new QGridLayout(this);
  AddBoundRows(grid, rows);
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

TfrmWaterDepth::TfrmWaterDepth(TMainForm& form)
    : TBoundFieldsForm(form, QStringLiteral("Water Table"), kWaterTableRows) {}

TfrmSafetyFactor::TfrmSafetyFactor(TMainForm& form)
    : TBoundFieldsForm(form, QStringLiteral("Factor of Safety (F.S.)"), kSafetyFactorRows) {}

}  // namespace pylox
