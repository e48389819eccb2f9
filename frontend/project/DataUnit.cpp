// TProgramData: new projects, the unit-system switch, the change of shaft
// type and the unsaved-changes state. The project file is ProjectFile.cpp.
#include "frontend/project/DataUnit.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "frontend/components/ColumnTypes.h"
#include "frontend/components/Misc.h"
#include "frontend/project/KindChange.h"
#include "frontend/project/ProjectTables.h"

namespace pylox {

namespace {

// Design-chart settlements of a new project, in inches (or the same plain
// numbers in metres for a new SI project).
constexpr std::array<long double, 10> kDefaultSettlements = {0.1L, 0.25L, 0.5L, 0.75L, 1.0L,
                                                             1.0L, 1.0L,  1.0L, 1.0L,  1.0L};

// The scalar fields that carry a unit, with their units codes; every other
// field is dimensionless or a code. PDSETT ("L") is handled on its own: only
// the slots in use are converted.
struct TUnitField {
  long double TProgramData::*field;
  const char* code;
};
constexpr TUnitField kUnitFields[] = {
    {&TProgramData::PINC, "L2"},     {&TProgramData::DSTART, "L2"},  {&TProgramData::DIALIM, "L2"},
    {&TProgramData::TOPLENG, "L2"},  {&TProgramData::BS, "L2"},      {&TProgramData::WTD, "L2"},
    {&TProgramData::PD, "L2"},       {&TProgramData::PDMIN, "L2"},   {&TProgramData::PDINCR, "L2"},
    {&TProgramData::DIAMINCR, "L2"}, {&TProgramData::ValElevation, "L2"},
    {&TProgramData::EPILE, "F/L^2"}, {&TProgramData::LPD, "F2"},
};

// English units per SI unit raised to `power` (+1 SI to English, -1 back).
long double Convert(long double value, const char* code, int power) {
  const long double factor = UnitFactor(QString::fromLatin1(code));
  if (power > 0) return value * factor;
  if (power < 0) return value / factor;
  return value;
}

int SettlementsInUse(int npointpd) { return std::clamp(npointpd, 0, 10); }

}  // namespace

int FilterOfFileName(const QString& FName) {
  const QString suffix = QFileInfo(FName).suffix().toLower();
  if (suffix == QLatin1String("px9d")) return ffVersion9;
  if (suffix == QLatin1String("px8d")) return ffVersion8;
  if (suffix == QLatin1String("pxd")) return ffOldest;
  return 0;
}

TProgramData::TProgramData(TProjectTables& Tables) : fTables(Tables) {}

TProgramData::~TProgramData() = default;

std::unique_ptr<TProgramData> TProgramData::Create(TProjectTables& Tables, int DefSIUnits) {
  Tables.HideAll();
  std::unique_ptr<TProgramData> d(new TProgramData(Tables));
  d->FileName = QString::fromLatin1(kNewProjectName);
  d->fUnits = kEnglishUnits;
  d->Title = QStringLiteral("New Pile");
  d->ChangeUnitSystem(kEnglishUnits);
  if (DefSIUnits == kSIUnits) d->ChangeUnitSystem(kSIUnits);
  // Plain numbers in the project's units: 1 ft or 1 m, inches or metres.
  d->PINC = 1.0L;
  d->PrintTZCurves = 0;
  d->METHOD = kAnalyseLength;
  d->KCYCL = kCompression;
  d->RCYCL = 1.0L;
  d->NPOINTPD = 5;
  d->PDSETT = kDefaultSettlements;
  d->FST = 2.5L;
  d->FSB = 3.0L;
  d->ID2 = 1;
  d->CFAPile = 0;
  d->IPENT = 0;
  d->IChart = 0;
  d->IMOD = kSandBaseReduced;
  d->Yesnewversion = 1;
  d->NLRFD = kAsd;
  Tables.ClearRows();
  Tables.RaiseToMinRows();
  d->SetDataChanged(false);
  return d;
}

void TProgramData::InitPDSET() {
  PDSETT = kDefaultSettlements;
  if (fUnits == kSIUnits)
    for (long double& s : PDSETT) s = Convert(s, "L", -1);
}

void TProgramData::ChangeUnitSystem(int NewUnits) {
  NewUnits = std::clamp<int>(NewUnits, kEnglishUnits, kSIUnits);
  const int previous = fUnits;
  fUnits = NewUnits;
  // Every table ends up in the project's system, even when the project's
  // own number did not change (a table ignores a switch to its own system).
  fTables.SetUnits(NewUnits);
  if (NewUnits != previous) {
    const int power = UnitConversionPower(previous, NewUnits);
    for (const TUnitField& f : kUnitFields) this->*f.field = Convert(this->*f.field, f.code, power);
    for (int i = 0; i < SettlementsInUse(NPOINTPD); ++i) PDSETT[i] = Convert(PDSETT[i], "L", power);
  }
  if (fTables.OnUnitSystemChanged) fTables.OnUnitSystemChanged(*this);
}

void TProgramData::UpdateLayers(int kode) {
  bool converted = false;
  for (int row = 0; row < fTables.LayerCount(); ++row) {
    const int kind = fTables.LayerKind(row);
    const int newKind = KindForShaftType(kind, kode == 1);
    if (newKind == kind) continue;
    // Taken before the new kind replaces the layer's table.
    std::vector<TCarriedValue> carried;
    if (const TGridTable* params = fTables.LayerParams(row)) carried = TakeQuantities(kind, *params, newKind);
    fTables.SetLayerKind(row, newKind);
    if (TGridTable* fresh = fTables.LayerParams(row)) PutQuantities(carried, *fresh);
    converted = true;
  }
  if (converted) FChanged = true;
}

QStringList TProgramData::ShaftTypeChangeLosses(int kode) const {
  QStringList lines;
  if (kode == 1 && (RATIO != 0 || BELANGL != 0))
    lines << QStringLiteral("Shaft: bell (Ratio of Base Diameter to Shaft Diameter %1, Angle of Bell %2 deg)")
                 .arg(FormatGeneral(RATIO, 8, QLatin1Char('.')), FormatGeneral(BELANGL, 8, QLatin1Char('.')));
  for (int row = 0; row < fTables.LayerCount(); ++row) {
    const int kind = fTables.LayerKind(row);
    const int newKind = KindForShaftType(kind, kode == 1);
    const TGridTable* params = fTables.LayerParams(row);
    if (newKind == kind || params == nullptr) continue;
    const QStringList lost = LostQuantities(kind, *params, newKind);
    if (!lost.isEmpty())
      lines << QStringLiteral("Layer %1 (%2): %3").arg(row + 1).arg(SoilKindName(kind), lost.join(QStringLiteral(", ")));
  }
  return lines;
}

void TProgramData::ChangeShaftType(int kode) {
  UpdateLayers(kode);
  CFAPile = kode == 1 ? 1 : 0;
  if (CFAPile == 1) {
    RATIO = 0;
    BELANGL = 0;
  }
}

bool TProgramData::DataChanged() const { return FChanged || fTables.Changed(); }

void TProgramData::SetDataChanged(bool value) {
  FChanged = value;
  if (!value) fTables.ResetChanged();
}

}  // namespace pylox
