// The project's thirteen tables, defined as data and built by one builder.
#include "frontend/project/ProjectTables.h"

#include <QStringList>

#include <vector>

#include "frontend/components/ColumnTypes.h"
#include "frontend/project/DataUnit.h"

namespace pylox {

namespace {

// ---------------------------------------------------------------------------
// Definitions.

enum class TColKind { Enum, Int, Float, Table };

struct TColumnDef {
  TColKind kind = TColKind::Float;
  std::vector<const char*> heading;  // heading lines, top to bottom
  const char* units = "";            // float columns: units code
  long double floatDefault = 0.0L;   // float columns
  int intDefault = 0;                // integer columns
  int minimum = 0;                   // integer columns
  int maximum = 0;                   // integer columns
  std::vector<const char*> names;    // enumeration columns
  std::vector<int> templates;        // table columns: template identifiers
};

struct TTableDef {
  TGridTable* TProjectTables::*member;
  int identifier;
  const char* caption;
  int minRows;
  int maxRows;
  const char* topLeft;
  bool hardwiredButton;
  std::vector<TColumnDef> columns;
};

TColumnDef Float(std::vector<const char*> heading, const char* units, long double def = 0.0L) {
  TColumnDef c;
  c.kind = TColKind::Float;
  c.heading = std::move(heading);
  c.units = units;
  c.floatDefault = def;
  return c;
}

TColumnDef Int(std::vector<const char*> heading, int def, int minimum, int maximum) {
  TColumnDef c;
  c.kind = TColKind::Int;
  c.heading = std::move(heading);
  c.intDefault = def;
  c.minimum = minimum;
  c.maximum = maximum;
  return c;
}

TColumnDef Enum(std::vector<const char*> heading, std::vector<const char*> names) {
  TColumnDef c;
  c.kind = TColKind::Enum;
  c.heading = std::move(heading);
  c.names = std::move(names);
  return c;
}

TColumnDef Table(std::vector<const char*> heading, std::vector<int> templates) {
  TColumnDef c;
  c.kind = TColKind::Table;
  c.heading = std::move(heading);
  c.templates = std::move(templates);
  return c;
}

constexpr const char* kLocation = "Location, 1=Top, 2=Bottom";
constexpr int kHugeCount = 2147483600;  // integer limit that never binds

// Unit weight, strengths and moduli: "F/L2^3" pcf or kN/m3, "F/L2^2" psf or
// kPa, "F/L^2" psi or kPa, "L2" ft or m, "L" in or m.
std::vector<TTableDef> Definitions() {
  const std::vector<TColumnDef> strongRock = {
      Float({"Rock Compressive", "Strength"}, "F/L2^2"),
      Float({"Concrete Compressive", "Strength"}, "F/L2^2"),
      Float({"Discontinuity", "Spacing"}, "L2"),
      Float({"Dicontinuity", "Thickness"}, "L2"),
      Float({"Socket", "Diameter"}, "L2"),
      Float({"Elastic", "Modulus"}, "F/L^2"),
      Float({"  ", "RQD, %"}, ""),
      Float({"Total Unit Weight"}, "F/L2^3"),
  };
  const std::vector<TColumnDef> rollins = {
      Float({"Total Unit Weight", ""}, "F/L2^3"),
      Int({"Blow Counts"}, 0, -kHugeCount, kHugeCount),
      Float({"Beta", "(optional)"}, ""),
  };
  return {
      {&TProjectTables::D, tiLayers, "Soil Layer Data", 1, kMaxLayerCount, "Layer", false,
       {Enum({"                    Soil Type                      "},
             {"sand (FHWA Spec.)", "clay (FHWA Spec.)", "shale (Reese &Aurora)",
              "strong rock (FHWA - use either side friction or end bearing)",
              "decomposed rock/gravel (FHWA Spec.)", "weak rock (FHWA Spec.)",
              "strong rock (side friction+end bearing)", "gravelly sand (Rollins et al)",
              "gravel (Rollins et al)", "sand for CFA piles", "clay for CFA piles"}),
        Float({"Depth at Bottom ", "of each Layer"}, "L2"),
        Table({"                   Layer  Data", "               "},
              {tiSand, tiClay, tiShale, tiStrongRock, tiGravel, tiWeakRock, tiStrongRock,
               tiGravellySand, tiRollinsGravel, tiSandCFA, tiClayCFA, -1}),
        Float({"Max. Side ", "Friction"}, "F/L2^2"),
        Float({"Max. End ", "Bearing"}, "F/L2^2"),
        Float({"LRFD Resistance Factor", "(Side Friction)"}, "", 1.0L),
        Float({"LRFD Resistance Factor", "(End Bearing)"}, "", 1.0L)}},
      {&TProjectTables::tblDataClay, tiClay, "Clay Layer Data", 2, 2, kLocation, true,
       {Float({"Total Unit Weight", " "}, "F/L2^3"),
        Float({"Cohesion", " "}, "F/L2^2"),
        Int({"Blow Counts", "-Optional-"}, 0, 0, 100),
        Float({"Alpha", "Factor"}, ""),
        Float({"Bearing Capacity", "Coefficient, Nc"}, ""),
        Int({"Method"}, 1, 1, 2),
        Int({"Type of Test"}, 1, 1, 3)}},
      {&TProjectTables::tblDataSand, tiSand, "Sand Layer Data", 2, 2, kLocation, true,
       {Float({"Total Unit Weight", " "}, "F/L2^3"),
        Float({"  ", "Friction Angle"}, ""),
        Int({"Blow Counts", "-Optional-"}, 0, 0, 100),
        Float({"  ", "Ko  "}, ""),
        Float({"  ", "Beta  "}, ""),
        Int({"Method"}, 1, 1, 2),
        Float({"Interface Angle"}, ""),
        Float({"m value"}, ""),
        Float({"OCR"}, "", 1.0L)}},
      {&TProjectTables::tblDataShale, tiShale, "Shale Layer Data", 2, 2, kLocation, true,
       {Float({"Total Unit Weight", " "}, "F/L2^3"),
        Float({"Cohesion", " "}, "F/L2^2"),
        Int({"Blow Counts", "-Optional-"}, 0, 0, 100),
        Float({"Alpha", "Factor"}, ""),
        Float({"Bearing Capacity", "Coefficient, Nc"}, "")}},
      {&TProjectTables::tblDataStrongRock, tiStrongRock, "Strong Rock Layer Data", 2, 2, kLocation, true,
       strongRock},
      {&TProjectTables::tblDataGravel, tiGravel, "Decomposed Geo. Layer Data", 2, 2, kLocation, true,
       {Float({"Total Unit Weight,", " "}, "F/L2^3"),
        Int({"Blow Counts", "(SPT Test)"}, 0, 0, 100),
        Float({"Poisson's", "Ratio"}, ""),
        Float({"Young's Modulus", "-optional-"}, "F/L^2"),
        Float({"Socket", "Diameter"}, "L2")}},
      {&TProjectTables::tblDataWeakRock, tiWeakRock, "Weak Rock Layer Data", 2, 2, kLocation, true,
       {Float({"Rock Compressive", "Strength"}, "F/L2^2"),
        Enum({"Interface", "Condition"},
             {"Rough Surface w/closed joints", "Smooth Surface w/closed joints",
              "Rough Surface w/open joints", "Smooth Surface w/open joints"}),
        Float({"Concrete ", "Slump"}, "L"),
        Float({"Interface Friction", "Angle, Deg."}, ""),
        Float({"Socket ", "Diameter"}, "L2"),
        Float({"Elastic Modulus of", "Rock Core"}, "F/L^2"),
        Float({"RQD", "(%)"}, ""),
        Float({"Total Unit Weight"}, "F/L2^3")}},
      {&TProjectTables::tblNewStrongRock, tiNewStrongRock, "Strong Rock Layer Data", 2, 2, kLocation, true,
       {Float({"Rock Compressive", "Strength"}, "F/L2^2"),
        Float({"Concrete Compressive", "Strength"}, "F/L2^2"),
        Float({"Discontinuity", "Spacing"}, "L2"),
        Float({"Discontinuity", "Thickness"}, "L2"),
        Float({"Socket", "Diameter"}, "L2"),
        Float({"Elastic", "Modulus"}, "F/L^2"),
        Float({"", "RQD,%"}, ""),
        Float({"Total Unit Weight"}, "F/L2^3")}},
      {&TProjectTables::tblDataGravellysand, tiGravellySand, "Gravelly Sand Layer Data", 2, 2, "", false, rollins},
      {&TProjectTables::tblRollinsGravel, tiRollinsGravel, "Gravel Layer Data", 2, 2, "", false, rollins},
      {&TProjectTables::TblTZDepth, tiTZDepth, "Generated t-z curves", 1, kMaxTzDepthCount, "", false,
       {Float({"Depth"}, "L2")}},
      {&TProjectTables::tblDataSandCFA, tiSandCFA, "Sand for CFA Layer Data", 2, 2, kLocation, false,
       {Float({"Total Unit Weight"}, "F/L2^3"),
        Int({"Method"}, 1, 1, 3),
        Int({"Blow Counts"}, 0, 0, 100),
        Int({"Soil Type"}, 1, 1, 2),
        Float({"Qc"}, "F/L2^2"),
        Float({"Beta Value"}, ""),
        Float({"Friction Angle"}, "DEG")}},
      {&TProjectTables::tblDataClayCFA, tiClayCFA, "Clay for CFA Layer Data", 2, 2, kLocation, false,
       {Float({"Total Unit Weight"}, "F/L2^3"),
        Int({"Method"}, 1, 1, 3),
        Float({"Cohesion"}, "F/L2^2"),
        Float({"Bearing Capacity", "Coefficient, Nc"}, ""),
        Float({"Qc"}, "F/L2^2"),
        Int({"Blow Counts"}, 0, 0, 100),
        Float({"Alpha Factor"}, "")}},
  };
}

QStringList Lines(const std::vector<const char*>& texts) {
  QStringList lines;
  for (const char* t : texts) lines << QString::fromLatin1(t);
  return lines;
}

TGridTable* Build(const TTableDef& def, QObject* owner) {
  auto* table = new TGridTable(owner);
  table->SetIdentifier(def.identifier);
  table->SetCaption(QString::fromLatin1(def.caption));
  table->SetMinRows(def.minRows);
  table->SetMaxRows(def.maxRows);
  table->SetRowGroup(1);
  table->SetTopLeft(QString::fromLatin1(def.topLeft));
  table->SetHardwiredButton(def.hardwiredButton);
  int enumCount = -1;  // names of a first enumeration column
  for (const TColumnDef& c : def.columns) {
    TColumn* column = nullptr;
    switch (c.kind) {
      case TColKind::Enum: {
        auto* e = table->AddColumn<TEnumColumn>();
        e->SetNames(Lines(c.names));
        if (table->ColCount() == 1) enumCount = static_cast<int>(c.names.size());
        column = e;
        break;
      }
      case TColKind::Int: {
        auto* i = table->AddColumn<TIntColumn>();
        i->SetDefault(c.intDefault);
        i->SetMinimum(c.minimum);
        i->SetMaximum(c.maximum);
        column = i;
        break;
      }
      case TColKind::Float: {
        auto* f = table->AddColumn<TFloatColumn>();
        f->SetUnitsString(QString::fromLatin1(c.units));
        f->SetDefault(c.floatDefault);
        column = f;
        break;
      }
      case TColKind::Table: {
        auto* t = table->AddColumn<TTableColumn>();
        t->Templates().Clear();
        for (int id : c.templates) t->Templates().AddByIdent(id);
        // One template per kind name: the list's surplus entry goes.
        t->AlignTemplates(enumCount > 0 ? enumCount : 1);
        column = t;
        break;
      }
    }
    column->SetHeading(Lines(c.heading));
    column->SetVisible(true);
    column->SetSameGroup(false);
  }
  return table;
}

// ---------------------------------------------------------------------------
// Soil kinds: dialog name and template.

struct TKindDef {
  const char* name;
  int templateId;
};

constexpr TKindDef kKinds[kLastSoilKind] = {
    {"sand (FHWA Spec.)", tiSand},
    {"clay (FHWA Spec.)", tiClay},
    {"shale (Reese &Aurora)", tiShale},
    {"strong rock (FHWA-side frict. or end bear.)", tiStrongRock},
    {"decomposed rock/gravel (FHWA Spec.)", tiGravel},
    {"weak rock (FHWA Spec.)", tiWeakRock},
    {"strong rock (side friction + end bearing)", tiStrongRock},
    {"gravelly sand (Rollins et al)", tiGravellySand},
    {"gravel (Rollins et al)", tiRollinsGravel},
    {"sand for CFA piles", tiSandCFA},
    {"clay for CFA piles", tiClayCFA},
};

const TKindDef* Kind(int kind) {
  return kind >= kFirstSoilKind && kind <= kLastSoilKind ? &kKinds[kind - 1] : nullptr;
}

}  // namespace

QString SoilKindName(int kind) {
  const TKindDef* k = Kind(kind);
  return k ? QString::fromLatin1(k->name) : QString();
}

int TemplateIdentifier(int kind) {
  const TKindDef* k = Kind(kind);
  return k ? k->templateId : -1;
}

int UnitWeightColumn(int kind) { return parameterColumn(kind, Parameter::UnitWeight); }

// ---------------------------------------------------------------------------

TProjectTables::TProjectTables(QObject* parent) : QObject(parent) {
  for (const TTableDef& def : Definitions()) {
    TGridTable* table = Build(def, this);
    this->*def.member = table;
    fAll.push_back(table);
  }
}

TProjectTables::~TProjectTables() {
  // The layer table holds copies of the templates: free it first.
  delete D;
  for (TGridTable* t : fAll)
    if (t != D) delete t;
}

TGridTable* TProjectTables::ByIdentifier(int identifier) const {
  for (TGridTable* t : fAll)
    if (t->Identifier() == identifier) return t;
  return nullptr;
}

int TProjectTables::LayerKind(int row) const { return D->GetData(lcKind, row)->Int(); }

void TProjectTables::SetLayerKind(int row, int kind) {
  TData* cell = D->GetData(lcKind, row);
  if (cell->Int() == kind) {
    // Same kind: the column keeps the row as it is; the layer still gets a
    // fresh sub-table, as a change of kind would give it.
    auto* params = D->Column<TTableColumn>(lcParams);
    params->InitRow(row);
  } else {
    cell->SetInt(kind);
  }
  if (TGridTable* sub = LayerParams(row)) sub->SetID(row + 1);
}

TGridTable* TProjectTables::LayerParams(int row) const { return D->GetData(lcParams, row)->Data(); }

bool TProjectTables::Changed() const {
  for (TGridTable* t : fAll)
    if (t->Changed()) return true;
  return false;
}

void TProjectTables::ResetChanged() {
  for (TGridTable* t : fAll) t->ResetChanged();
}

void TProjectTables::SetUnits(int units) {
  for (TGridTable* t : fAll) t->SetUnits(units);
}

void TProjectTables::ClearRows() {
  for (TGridTable* t : fAll) t->SetRowCount(0);
}

void TProjectTables::RaiseToMinRows() {
  for (TGridTable* t : fAll)
    if (t->RowCount() < t->MinRows()) t->SetRowCount(t->MinRows());
}

void TProjectTables::CloseTableWindows() {
  for (TGridTable* t : fAll) t->Hide();
}

void TProjectTables::HideAll() {
  if (OnHideAll)
    OnHideAll();
  else
    CloseTableWindows();
}

}  // namespace pylox
