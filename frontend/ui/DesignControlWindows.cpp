#include "frontend/ui/DesignControlWindows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frontend/ui/DataEdit.h"

namespace pylox {

namespace {

// The uplift reduction factor scales the side resistance down: at most 1.
constexpr long double kLargestReduction = 1.0;

const TDesignControlForm::TControl kLengthControl = {
    "Drilled Shaft Length", {{"Enter the proposed &length", "L2"}, &TProgramData::PD}, &TProgramData::LPD, true};
const TDesignControlForm::TControl kLoadControl = {
    "Specification of Design Load", {{"Enter the &design load", "F2"}, &TProgramData::LPD}, &TProgramData::PD, false};

}  // namespace

TDesignControlForm::TDesignControlForm(TMainForm& form, const TControl& control)
    : TInputForm(form, QString::fromLatin1(control.caption), false), fSpec(control) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  AddBoundRows(top, std::span(&control.row, 1));
  fControl = Fields().back();
  layout->addLayout(top);

  auto* group = new QGroupBox(QStringLiteral("Type of Loading"), this);
  auto* grid = new QGridLayout(group);
  fCompression = new QRadioButton(QStringLiteral("C&ompression"), group);
  fUplift = new QRadioButton(QStringLiteral("&Uplift "), group);
  grid->addWidget(fCompression, 0, 0);
  grid->addWidget(fUplift, 1, 0);
  // The reduction factor does not count as a change of the project.
  TFieldRow factor{"&Reduction factor for uplift loading", "", kLargestReduction};
  factor.changesData = false;
  fFactor = AddField(grid, 2, factor);
  layout->addWidget(group);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(fCompression, &QRadioButton::clicked, this, &TDesignControlForm::OptStaticClick);
  connect(fUplift, &QRadioButton::clicked, this, &TDesignControlForm::OptCyclicClick);
}

void TDesignControlForm::OptStaticClick() {
  MarkEdited();
  if (fSpec.choiceEnablesFactor) fFactor->SetEnabled(false);
}

void TDesignControlForm::OptCyclicClick() {
  MarkEdited();
  if (fSpec.choiceEnablesFactor) fFactor->SetEnabled(true);
}

void TDesignControlForm::LoadFields() {
  const TProgramData& d = Data();
  LoadBound();
  const bool compression = d.KCYCL == kCompression;
  (compression ? fCompression : fUplift)->setChecked(true);
  // Shown under compression too, so that choosing uplift starts from the
  // stored factor rather than from whatever the field held.
  fFactor->SetNumber(d.RCYCL);
  if (fSpec.choiceEnablesFactor) fFactor->SetEnabled(!compression);
}

bool TDesignControlForm::StoreFields() {
  TProgramData& d = Data();
  StoreBound();
  // A length (or a load) given: the other control is not used.
  if (!(d.*fSpec.row.field <= 0)) d.*fSpec.other = 0;
  if (fUplift->isChecked()) {
    d.KCYCL = kUplift;
    d.RCYCL = fFactor->Number();
  } else {
    d.KCYCL = kCompression;
    d.RCYCL = 1.0L;
  }
  return true;
}

TfrmPenetration::TfrmPenetration(TMainForm& form) : TDesignControlForm(form, kLengthControl) {}

TfrmDesignLoad::TfrmDesignLoad(TMainForm& form) : TDesignControlForm(form, kLoadControl) {}

}  // namespace pylox
