/*
 * Builds the two shaft geometry windows on one base form: a sketch sits beside a grid of bound
 * rows, and a guidance text goes below them. Each bound row ties a caption, a units code, a
 * largest value, a hint and a note to a member of TProgramData. The base LoadFields and
 * StoreFields set Data().CFAPile from the subclass's PileKind, so loading or committing either
 * window makes the project that pile type. The drilled-shaft window also disables its
 * maximum-diameter row when a series of lengths is analysed for a single diameter.
 */
#include "frontend/ui/ShaftWindows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "frontend/ui/DataEdit.h"

namespace pylox {

namespace {

using P = TProgramData;

// Rows of both windows: caption, units code, largest value, hint, note.
constexpr const char* kMinDiameterHint = "Practical minimum value is 2 ft or 0.6 m";
constexpr const char* kMaxDiameterHint = "Practical maximum is 12 ft or 3.6 m";
constexpr const char* kSameAsMinimum = "(Enter 0 if same as minimum)";
constexpr const char* kStraightShaft = "(Enter 0 for straight shaft)";
constexpr const char* kLowerZoneHint = "From top of bell for belled shafts or from base for straight shafts";
// Largest values the rows accept. Diameters and lengths use one number for both unit systems, so a
// diameter of up to 30 is allowed whether the project works in ft or m.
constexpr long double kLargestDiameter = 30;        // ft or m
constexpr long double kLargestRatio = 10;           // Bb/B
constexpr long double kLargestBellAngle = 90;       // degrees from the vertical
constexpr long double kLargestLowerZone = 100;      // ft or m
// Upper bound for the modulus row, in the project's force-per-area unit.
constexpr long double kLargestModulus = 300000000;  // lbs/in² or kN/m²

}  // namespace

// The grid row index that AddBoundRows returns gets stretch 1, so it takes any spare height. The
// sketch keeps its own minimum size at the left, and the grid takes the rest of the width.
TShaftPropertiesForm::TShaftPropertiesForm(TMainForm& form, const QString& caption, TShaftSketch sketch,
                                           std::span<const TBoundRow> rows, const QStringList& guidance)
    : TInputForm(form, caption, false) {
  auto* grid = new QGridLayout;
  grid->setRowStretch(AddBoundRows(grid, rows), 1);
  auto* top = new QHBoxLayout;
  top->addWidget(new TShaftPicture(sketch, this));
  top->addLayout(grid, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GuidanceLabel(guidance, this));
  // The window's size is fixed to what the sketch, the rows and the guidance need.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
}

// CFAPile is set before LoadBound, so the bound values are shown with the project already switched
// to this window's pile kind.
void TShaftPropertiesForm::LoadFields() {
  Data().CFAPile = PileKind();
  LoadBound();
}

// CFAPile is written again after the bound values are stored, so a commit from this window always
// leaves the project as this window's kind.
bool TShaftPropertiesForm::StoreFields() {
  StoreBound();
  Data().CFAPile = PileKind();
  return true;
}

// ---------------------------------------------------------------------------

namespace {

// Each entry pairs a row spec (caption, units code, largest value, hint, note) with the
// TProgramData member it edits. The Lue row gives only a caption and units. "&" marks the
// caption's keyboard accelerator.
const TBoundRow kDrilledShaftRows[] = {
    {{"Minimum Shaft Diameter, B, to be Considered", "L2", kLargestDiameter, kMinDiameterHint}, &P::DSTART},
    {{"Maximum Shaft Diameter, B, to be Considered", "L2", kLargestDiameter, kMaxDiameterHint, kSameAsMinimum},
     &P::DIALIM},
    {{"&Ratio of Base Diameter to Shaft Diameter,  Bb/B", "", kLargestRatio, "Usual value for belled shafts is 3",
      kStraightShaft},
     &P::RATIO},
    {{"&Angle of Bell with Respect to Vertical,  Ang ", "deg", kLargestBellAngle,
      "Usual value for belled shafts is 45 degrees", kStraightShaft},
     &P::BELANGL},
    {{"Length of &Upper Exclusion Zone without Skin Friction, Lue", "L2"}, &P::TOPLENG},
    {{"Length of Bottom Portion of Shaft without Skin Friction, Lle", "L2", kLargestLowerZone, kLowerZoneHint},
     &P::BS},
    {{"&Modulus of Elasticity of Drilled Shaft ", "F/L\u00b2", kLargestModulus}, &P::EPILE},
};

// The same rows as the drilled shaft without the bell ratio and bell angle. Indexes 0 and 1 are
// the minimum and maximum diameter in both arrays, and kMaxDiameterRow relies on that.
const TBoundRow kCFAPileRows[] = {
    {{"Minimum Pile Diameter, B, to be Considered", "L2", kLargestDiameter, kMinDiameterHint}, &P::DSTART},
    {{"Maximum Pile Diameter, B, to be Considered", "L2", kLargestDiameter, kMaxDiameterHint, kSameAsMinimum},
     &P::DIALIM},
    {{"Length of &Upper Exclusion Zone without Skin Friction, Lue", "L2"}, &P::TOPLENG},
    {{"Lenght of Bottom Portion of Shaft without Skin Friction, Lle", "L2", kLargestLowerZone, kLowerZoneHint},
     &P::BS},
    {{"&Modulus of Elasticity of CFG Pile", "F/L\u00b2", kLargestModulus}, &P::EPILE},
};

// Index of the maximum-diameter row in both row arrays. It must move with that row if the rows are
// reordered.
constexpr int kMaxDiameterRow = 1;

// Passed to GuidanceLabel in this order, below the sketch and the rows.
const QStringList kDrilledShaftGuidance = {
    "Shaft diameter, B, is automatically incremented in 6-inch or 0.15 m increments between the specified minimum ",
    "and maximum diameters.",
    "* This default increment can be changed while using Design Charts.",
    "",
    "For shafts in cohesive soils, the upper exclusion zone, Lue, is used to eliminate side resistance lost due to ",
    "desiccation cracking and the lower exclusion zone, Lle, is used to account for side resistance lost due to "
    "horizontal ",
    "stress loss under loading.  ",
    "",
    "For shafts in cohesive soils, a lower exclusion zone for side resistance is usually not reccomended for uplift "
    "loading. ",
    "",
    "No exclusion zones are recommended for shafts in cohesionless soils.",
    "",
    "Bells should not be specified for shafts in cohesionless soils or rock.",
};

const QStringList kCFAPileGuidance = {
    "PIle diameter, B, is automatically incremented in 6-inch or 0.15 m increments between the specified ",
    "minimum and maximum diameters.",
    "",
    "For piles in cohesive soils, the upper exclusion zone, Lue, is used to eliminate side resistance lost ",
    "due to desiccation cracking and the lower exclusion zone, Lle, is used to account for side resistance lost ",
    "due to horizontal stress loss under loading.  ",
    "",
    "For piles in cohesive soils, a lower exclusion zone for side resistance is usually not reccomended for ",
    "uplift loading. ",
    "",
    "No exclusion zones are recommended for piles in cohesionless soils.",
};

}  // namespace

// The drilled-shaft window: this sketch and these rows, with PileKind 0.
TfrmShaftpeneta::TfrmShaftpeneta(TMainForm& form)
    : TShaftPropertiesForm(form, QStringLiteral("Drilled-Shaft Properties"), TShaftSketch::DrilledShaft,
                           kDrilledShaftRows, kDrilledShaftGuidance) {}

// The base load runs first, so the fields hold the project's values before the maximum field is
// enabled or disabled.
void TfrmShaftpeneta::LoadFields() {
  TShaftPropertiesForm::LoadFields();
  // A series of lengths is evaluated for one diameter: no maximum then
  // (Save makes DIALIM equal to DSTART).
  const bool oneDiameter = Data().METHOD == kAnalyseLength && Data().IPENT == 1;
  TDataEdit* maximum = Field(kMaxDiameterRow);
  maximum->SetEnabled(!oneDiameter);
  // NoteOf can return null, so the note is changed only when the row has one.
  if (QLabel* note = NoteOf(maximum)) note->setVisible(!oneDiameter);
}

// The CFA window keeps the base LoadFields: both diameter rows stay enabled whatever the method.
TfrmCFGproperty::TfrmCFGproperty(TMainForm& form)
    : TShaftPropertiesForm(form, QStringLiteral("CFA Pile Properties"), TShaftSketch::CFAPile, kCFAPileRows,
                           kCFAPileGuidance) {}

}  // namespace pylox
