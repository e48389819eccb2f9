/*
 * Builds the "Control Options" window and moves its values between the widgets, the project data
 * and the settings' WordProcessor. The constructor lays out five groups and a Close button and
 * connects each control so that a user's change calls MarkEdited. LoadFields fills the controls
 * from TProgramData and the settings, and StoreFields writes them back. The elevation field and
 * the Edit Depths button are enabled only while their check box is ticked, both when the window
 * loads and on each click. Edits are committed under kOptionRules.
 */
#include "frontend/ui/OptionsWindow.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frontend/project/ProjectTables.h"
#include "frontend/ui/DataEdit.h"
#include "frontend/ui/Prompts.h"

namespace pylox {

namespace {

// Options change how results are printed and shown, not the project's
// design: typing into them leaves the project unchanged.
constexpr TCommitRules kOptionRules{false, false};

// The group box takes ownership of the layout it is given.
QGroupBox* Group(const QString& title, QWidget* parent, QLayout* content) {
  auto* group = new QGroupBox(title, parent);
  group->setLayout(content);
  return group;
}

// A second line under a check box or a choice, lined up with its text.
QLabel* FollowingLine(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // A 20-pixel left margin indents the line so it sits under the text of the control above it, not
  // under its box.
  label->setContentsMargins(20, 0, 0, 0);
  return label;
}

}  // namespace

TDlgOptions::TDlgOptions(TMainForm& form) : TInputForm(form, QStringLiteral("Control Options"), false, kOptionRules) {
  auto* printing = new QGridLayout;
  fIncrement = AddField(printing, 0, {"Output Increment", "L2"});

  auto* plot = new QGridLayout;
  fUseElevation = new QCheckBox(QStringLiteral("Use Elevation instead of Depth for Label of Vertical Axis"), this);
  // The check box spans both columns, so the elevation field below it keeps its label and entry in
  // columns 0 and 1.
  plot->addWidget(fUseElevation, 0, 0, 1, 2);
  fElevation = AddField(plot, 1, {"Elevation for Top of Shaft", "L2"});
  plot->addWidget(new QLabel(QStringLiteral("Note: Labels will be updated after analysis is completed."), this), 2,
                  0, 1, 2);

  auto* tz = new QGridLayout;
  fPrintTZ = new QCheckBox(QStringLiteral("&Print Internally-Generated"), this);
  fEditDepths = new QPushButton(QStringLiteral("Edit Depths"), this);
  tz->addWidget(fPrintTZ, 0, 0);
  tz->addWidget(FollowingLine(QStringLiteral("t-z Curves for Verification"), this), 1, 0);
  // The button spans two rows, standing beside the check box and the line that continues its text.
  tz->addWidget(fEditDepths, 0, 1, 2, 1);

  auto* sands = new QVBoxLayout;
  // Both choices end up in the same group box, so Qt makes them exclusive: checking one unchecks
  // the other.
  fGrowing = new QRadioButton(QStringLiteral("Use linear interpolation from zero at ground to "), this);
  fConstant = new QRadioButton(QStringLiteral("Use maximum values at any depth"), this);
  sands->addWidget(fGrowing);
  sands->addWidget(FollowingLine(QStringLiteral("maximum values at 10 pile diameters."), this));
  sands->addWidget(fConstant);

  auto* editor = new QHBoxLayout;
  auto* editorLabel = new QLabel(QStringLiteral("&Text Editor:"), this);
  fEditor = new QLineEdit(this);
  fEditor->setMinimumWidth(220);
  // With the buddy set, the label's Alt+T shortcut moves focus to the editor field.
  editorLabel->setBuddy(fEditor);
  auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
  editor->addWidget(editorLabel);
  editor->addWidget(fEditor, 1);
  editor->addWidget(browse);

  auto* close = new QPushButton(QStringLiteral("Close"), this);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Group(QStringLiteral("Printing Options"), this, printing));
  layout->addWidget(Group(QStringLiteral("Plot Options"), this, plot));
  layout->addWidget(Group(QStringLiteral("Printing Additional t-z Curves"), this, tz));
  layout->addWidget(Group(QStringLiteral("End Bearing in Sands"), this, sands));
  layout->addWidget(Group(QStringLiteral("Text Editor Options"), this, editor));
  layout->addLayout(closeRow);
  // SetFixedSize holds the window at the size its contents ask for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(fUseElevation, &QCheckBox::clicked, this, &TDlgOptions::CheckBox2Click);
  connect(fPrintTZ, &QCheckBox::clicked, this, &TDlgOptions::ChkPrintClick);
  connect(fEditDepths, &QPushButton::clicked, this, &TDlgOptions::EditDepthsClick);
  connect(browse, &QPushButton::clicked, this, &TDlgOptions::BtnBrowseClick);
  connect(close, &QPushButton::clicked, this, &TDlgOptions::Button1Click);
  // Only clicked and textEdited are connected, which fire on user actions; setChecked and setText
  // in LoadFields fire neither, so loading the window marks nothing edited.
  for (QRadioButton* choice : {fGrowing, fConstant}) connect(choice, &QRadioButton::clicked, this, [this] { MarkEdited(); });
  connect(fEditor, &QLineEdit::textEdited, this, [this] { MarkEdited(); });
}

void TDlgOptions::CheckBox2Click() {
  MarkEdited();
  // The field follows the check box at once; its value is kept while it is disabled.
  fElevation->SetEnabled(fUseElevation->isChecked());
}

void TDlgOptions::ChkPrintClick() {
  MarkEdited();
  fEditDepths->setEnabled(fPrintTZ->isChecked());
}

// ShowModal returns only after the depth table is closed.
void TDlgOptions::EditDepthsClick() { Form().Tables().TblTZDepth->ShowModal(); }

void TDlgOptions::BtnBrowseClick() {
  TOpenFileRequest request;
  request.caption = QStringLiteral("Open");
  // The current editor path is given as the starting folder of the dialog.
  request.directory = fEditor->text();  // the dialog starts at the current program
  request.filters = {QStringLiteral("Programs (*)"), QStringLiteral("All Files (*)")};
  // 1 is the first filter, so "Programs (*)" lists only files that may be run.
  request.programsFilter = 1;
  const TOpenFileAnswer answer = Prompts().OpenFile(request);
  // Cancelling leaves the text as it was and the window unmarked.
  if (answer.file.isEmpty()) return;
  fEditor->setText(answer.file);
  MarkEdited();
}

void TDlgOptions::Button1Click() { CloseWindow(); }

void TDlgOptions::LoadFields() {
  const TProgramData& d = Data();
  fEditor->setText(Form().Settings().WordProcessor);
  fIncrement->SetNumber(d.PINC);
  (d.IMOD == kSandBaseReduced ? fGrowing : fConstant)->setChecked(true);
  // UseElevation and PrintTZCurves count as set only when exactly 1.
  fUseElevation->setChecked(d.UseElevation == 1);
  fElevation->SetNumber(d.ValElevation);
  fElevation->SetEnabled(d.UseElevation == 1);
  fPrintTZ->setChecked(d.PrintTZCurves == 1);
  fEditDepths->setEnabled(d.PrintTZCurves == 1);
}

bool TDlgOptions::StoreFields() {
  TProgramData& d = Data();
  // The editor path goes to the settings, not to the project data.
  Form().Settings().WordProcessor = fEditor->text();
  d.PINC = fIncrement->Number();
  d.IMOD = fGrowing->isChecked() ? kSandBaseReduced : kSandBaseFull;
  d.UseElevation = fUseElevation->isChecked() ? 1 : 0;
  d.ValElevation = fElevation->Number();
  d.PrintTZCurves = fPrintTZ->isChecked() ? 1 : 0;
  // There is nothing to reject, so storing always succeeds.
  return true;
}

}  // namespace pylox
