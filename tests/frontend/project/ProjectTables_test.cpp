// The thirteen project tables: definitions, templates of the layer kinds and
// the change of shaft type.
#include <gtest/gtest.h>

#include "frontend/components/ColumnTypes.h"
#include "frontend/components/Misc.h"
#include "tests/frontend/project/ProjectFixture.h"

namespace pylox::test {
namespace {

// One word per column: kind, units code, default and limits, e.g.
// "f(F/L2^3)=0", "i=1[1..2]", "e=1", "t".
std::string Signature(const TGridTable* t) {
  std::string s;
  for (int c = 0; c < t->ColCount(); ++c) {
    const TColumn* col = t->GetColumn(c);
    if (!s.empty()) s += ' ';
    if (auto* f = dynamic_cast<const TFloatColumn*>(col)) {
      s += "f(" + f->UnitsString().toStdString() + ")=" + FormatGeneral(f->Default(), 8, '.').toStdString();
    } else if (auto* i = dynamic_cast<const TIntColumn*>(col)) {
      s += "i=" + std::to_string(i->Default()) + "[" + std::to_string(i->Minimum()) + ".." +
           std::to_string(i->Maximum()) + "]";
    } else if (auto* e = dynamic_cast<const TEnumColumn*>(col)) {
      s += "e" + std::to_string(e->Names().size());
    } else {
      s += "t";
    }
  }
  return s;
}

struct TableCase {
  TGridTable* TProjectTables::*table;
  int identifier;
  const char* caption;
  int minRows, maxRows;
  const char* topLeft;
  bool hardwired;
  const char* signature;
};

TEST(ProjectTables, DefinitionsOfTheThirteenTables) {
  const char* rock = "f(F/L2^2)=0 f(F/L2^2)=0 f(L2)=0 f(L2)=0 f(L2)=0 f(F/L^2)=0 f()=0 f(F/L2^3)=0";
  const char* loc = "Location, 1=Top, 2=Bottom";
  const TableCase cases[] = {
      {&TProjectTables::D, 21, "Soil Layer Data", 1, 40, "Layer", false,
       "e11 f(L2)=0 t f(F/L2^2)=0 f(F/L2^2)=0 f()=1 f()=1"},
      {&TProjectTables::tblDataClay, 2, "Clay Layer Data", 2, 2, loc, true,
       "f(F/L2^3)=0 f(F/L2^2)=0 i=0[0..100] f()=0 f()=0 i=1[1..2] i=1[1..3]"},
      {&TProjectTables::tblDataSand, 1, "Sand Layer Data", 2, 2, loc, true,
       "f(F/L2^3)=0 f()=0 i=0[0..100] f()=0 f()=0 i=1[1..2] f()=0 f()=0 f()=1"},
      {&TProjectTables::tblDataShale, 3, "Shale Layer Data", 2, 2, loc, true,
       "f(F/L2^3)=0 f(F/L2^2)=0 i=0[0..100] f()=0 f()=0"},
      {&TProjectTables::tblDataStrongRock, 4, "Strong Rock Layer Data", 2, 2, loc, true, rock},
      {&TProjectTables::tblDataGravel, 5, "Decomposed Geo. Layer Data", 2, 2, loc, true,
       "f(F/L2^3)=0 i=0[0..100] f()=0 f(F/L^2)=0 f(L2)=0"},
      {&TProjectTables::tblDataWeakRock, 6, "Weak Rock Layer Data", 2, 2, loc, true,
       "f(F/L2^2)=0 e4 f(L)=0 f()=0 f(L2)=0 f(F/L^2)=0 f()=0 f(F/L2^3)=0"},
      {&TProjectTables::tblNewStrongRock, 7, "Strong Rock Layer Data", 2, 2, loc, true, rock},
      {&TProjectTables::tblDataGravellysand, 31, "Gravelly Sand Layer Data", 2, 2, "", false,
       "f(F/L2^3)=0 i=0[-2147483600..2147483600] f()=0"},
      {&TProjectTables::tblRollinsGravel, 32, "Gravel Layer Data", 2, 2, "", false,
       "f(F/L2^3)=0 i=0[-2147483600..2147483600] f()=0"},
      {&TProjectTables::TblTZDepth, 10, "Generated t-z curves", 1, 50, "", false, "f(L2)=0"},
      {&TProjectTables::tblDataSandCFA, 11, "Sand for CFA Layer Data", 2, 2, loc, false,
       "f(F/L2^3)=0 i=1[1..3] i=0[0..100] i=1[1..2] f(F/L2^2)=0 f()=0 f(DEG)=0"},
      {&TProjectTables::tblDataClayCFA, 12, "Clay for CFA Layer Data", 2, 2, loc, false,
       "f(F/L2^3)=0 i=1[1..3] f(F/L2^2)=0 f()=0 f(F/L2^2)=0 i=0[0..100] f()=0"},
  };
  TProjectTables tables;
  ASSERT_EQ(tables.All().size(), std::size(cases));
  for (const TableCase& c : cases) {
    const TGridTable* t = tables.*c.table;
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(t->Identifier(), c.identifier);
    EXPECT_EQ(TGridTable::FindByIdentifier(c.identifier), t);
    EXPECT_EQ(t->Caption().toStdString(), c.caption);
    EXPECT_EQ(t->MinRows(), c.minRows);
    EXPECT_EQ(t->MaxRows(), c.maxRows);
    EXPECT_EQ(t->RowGroup(), 1);
    EXPECT_EQ(t->TopLeft().toStdString(), c.topLeft);
    EXPECT_EQ(t->HardwiredButton(), c.hardwired);
    EXPECT_EQ(Signature(t), c.signature);
    EXPECT_EQ(t->RowCount(), 0);
  }
  // A few headings and names the windows show.
  EXPECT_EQ(tables.D->GetColumn(1)->Heading(), QStringList({"Depth at Bottom ", "of each Layer"}));
  EXPECT_EQ(tables.tblNewStrongRock->GetColumn(6)->Heading(), QStringList({"", "RQD,%"}));
  EXPECT_EQ(tables.D->GetColumn(0)->GetEnumStr(3), "strong rock (FHWA - use either side friction or end bearing)");
  EXPECT_EQ(tables.tblDataWeakRock->GetColumn(1)->GetEnumStr(3), "Smooth Surface w/open joints");
}

TEST_F(ProjectTest, EveryKindGetsAFreshCopyOfItsTemplate) {
  const int templates[] = {1, 2, 3, 4, 5, 6, 4, 31, 32, 11, 12};
  auto* params = tables.D->Column<TTableColumn>(lcParams);
  ASSERT_EQ(params->Templates().Count(), 11);
  tables.D->SetRowCount(kLastSoilKind);
  for (int kind = kFirstSoilKind; kind <= kLastSoilKind; ++kind) {
    const int row = kind - 1;
    tables.SetLayerKind(row, kind);
    const TGridTable* source = tables.ByIdentifier(templates[row]);
    const TGridTable* sub = Sub(row);
    SCOPED_TRACE(kind);
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub, source);
    EXPECT_EQ(TemplateIdentifier(kind), templates[row]);
    EXPECT_EQ(sub->Caption(), source->Caption());
    EXPECT_EQ(Signature(sub), Signature(source));
    EXPECT_EQ(sub->RowCount(), 2);
    EXPECT_EQ(sub->ID(), row + 1);
    // The template's columns are those the project file's reading order names.
    EXPECT_EQ(sub->ColCount(), static_cast<int>(parameterColumns(kind).size()));
    const auto* unitWeight = dynamic_cast<const TFloatColumn*>(sub->GetColumn(UnitWeightColumn(kind)));
    ASSERT_NE(unitWeight, nullptr);
    EXPECT_EQ(unitWeight->UnitsString(), QStringLiteral("F/L2^3"));
  }
  // A change of kind discards the layer's values.
  Sub(0)->GetData(1, 0)->SetFloat(33);
  tables.SetLayerKind(0, skClay);
  tables.SetLayerKind(0, skSand);
  EXPECT_EQ(SubFloat(0, 1, 0), 0);
  EXPECT_EQ(SubFloat(0, 8, 1), 1.0L);  // OCR default
}

// Layers keep their total unit weights (top, bottom) across a change of
// shaft type and take their new kind's defaults otherwise.
TEST_F(ProjectTest, ChangeOfShaftTypeConvertsLayerKinds) {
  const int kinds[] = {skSand, skGravel, skClay, skStrongRock, skWeakRock};
  const int unitWeightColumn[] = {0, 0, 0, 7, 7};
  tables.D->SetRowCount(5);
  for (int row = 0; row < 5; ++row) {
    tables.SetLayerKind(row, kinds[row]);
    for (int col = 0; col < Sub(row)->ColCount(); ++col)
      if (dynamic_cast<TFloatColumn*>(Sub(row)->GetColumn(col)))
        for (int r : {0, 1}) Sub(row)->GetData(col, r)->SetFloat(1000 + 10 * row + col + r);
    for (int r : {0, 1}) Sub(row)->GetData(unitWeightColumn[row], r)->SetFloat(110 + row + 5 * r);
  }
  data->SetDataChanged(false);

  data->UpdateLayers(1);
  const int cfa[] = {skSandCFA, skClayCFA, skClayCFA, skClayCFA, skClayCFA};
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(tables.LayerKind(row), cfa[row]);
    EXPECT_EQ(SubFloat(row, 0, 0), 110 + row);
    EXPECT_EQ(SubFloat(row, 0, 1), 115 + row);
    EXPECT_EQ(SubFloat(row, 4, 1), 0);  // Qc: the new kind's default
    EXPECT_EQ(SubInt(row, 1, 0), 1);    // method
  }
  EXPECT_TRUE(data->DataChanged());

  data->UpdateLayers(0);
  const int back[] = {skSand, skClay, skClay, skClay, skClay};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(tables.LayerKind(row), back[row]);
    EXPECT_EQ(SubFloat(row, 0, 1), 115 + row);
  }
  // Drilled-shaft kinds are left alone on the way to a drilled shaft.
  Sub(1)->GetData(1, 0)->SetFloat(900);
  data->UpdateLayers(0);
  EXPECT_EQ(SubFloat(1, 1, 0), 900);
}

}  // namespace
}  // namespace pylox::test
