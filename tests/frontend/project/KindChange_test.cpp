// What a layer keeps when its kind changes, one layer at a time and for a
// whole project on a change of shaft type.
#include <gtest/gtest.h>

#include "frontend/components/ColumnTypes.h"
#include "frontend/project/KindChange.h"
#include "tests/frontend/project/ProjectFixture.h"

namespace pylox::test {
namespace {

bool IsFloatColumn(const TGridTable* t, int column) {
  return dynamic_cast<const TFloatColumn*>(t->GetColumn(column)) != nullptr;
}

// Every cell of the layer gets its own value, unlike any default: float
// columns 1000 + 10 column + row, integer columns 2 at the top and 3 at the
// bottom (in every code range).
void FillDistinct(TGridTable* t) {
  for (int c = 0; c < t->ColCount(); ++c)
    for (int r : {0, 1}) {
      if (IsFloatColumn(t, c))
        t->GetData(c, r)->SetFloat(1000 + 10 * c + r);
      else
        t->GetData(c, r)->SetInt(2 + r);
    }
}

// The value FillDistinct gave column c at row r.
long double Filled(const TGridTable* t, int c, int r) { return IsFloatColumn(t, c) ? 1000 + 10 * c + r : 2 + r; }

long double Value(const TGridTable* t, int c, int r) {
  return IsFloatColumn(t, c) ? t->GetData(c, r)->Float() : t->GetData(c, r)->Int();
}

// A kind change in the soil layer window: the quantities both kinds hold
// arrive in the new kind's columns; every other column keeps the template's
// default.
TEST_F(ProjectTest, AKindChangeCarriesTheSharedQuantities) {
  struct Case {
    int from;
    int to;
    std::vector<std::pair<int, int>> carried;  // (old column, new column)
  };
  const Case cases[] = {
      // sand to clay: unit weight and blow counts only.
      {skSand, skClay, {{0, 0}, {2, 2}}},
      // clay to sand: the same two, back.
      {skClay, skSand, {{0, 0}, {2, 2}}},
      // between the strong-rock kinds: every rock value and the unit weight.
      {skStrongRock, skStrongRockBoth, {{7, 7}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
      // sand and weak rock: side method into interface condition, interface angle.
      {skSand, skWeakRock, {{0, 7}, {5, 1}, {6, 3}}},
      {skWeakRock, skSand, {{7, 0}, {1, 5}, {3, 6}}},
      // clay to CFA clay: unit weight, cohesion, Nc.
      {skClay, skClayCFA, {{0, 0}, {1, 2}, {4, 3}}},
      // decomposed rock to weak rock: modulus and socket diameter pair by position.
      {skGravel, skWeakRock, {{0, 7}, {3, 4}, {4, 5}}},
      // gravelly sand to gravel: all three.
      {skGravellySand, skRollinsGravel, {{0, 0}, {1, 1}, {2, 2}}},
      // CFA sand to CFA clay: unit weight and Qc.
      {skSandCFA, skClayCFA, {{0, 0}, {4, 4}}},
  };
  tables.D->SetRowCount(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    EXPECT_EQ(CarriedColumns(c.from, c.to), c.carried);
    tables.SetLayerKind(0, c.from);
    FillDistinct(Sub(0));
    const auto values = TakeQuantities(c.from, *Sub(0), c.to);
    std::vector<long double> expected;
    for (const auto& pair : c.carried)
      for (int r : {0, 1}) expected.push_back(Filled(Sub(0), pair.first, r));
    tables.SetLayerKind(0, c.to);
    PutQuantities(values, *Sub(0));
    // A fresh template of the new kind for comparison.
    tables.D->SetRowCount(2);
    tables.SetLayerKind(1, c.to);
    size_t k = 0;
    for (int column = 0; column < Sub(0)->ColCount(); ++column) {
      bool carried = false;
      for (const auto& pair : c.carried) carried = carried || pair.second == column;
      if (carried) continue;
      for (int r : {0, 1})
        EXPECT_EQ(Value(Sub(0), column, r), Value(Sub(1), column, r)) << "column " << column << " row " << r;
    }
    for (const auto& pair : c.carried)
      for (int r : {0, 1}) EXPECT_EQ(Value(Sub(0), pair.second, r), expected[k++]) << "column " << pair.second;
    tables.D->SetRowCount(1);
  }
  EXPECT_TRUE(CarriedColumns(0, skSand).empty());
  EXPECT_TRUE(CarriedColumns(skSand, 12).empty());
}

// A change of shaft type converts every layer and keeps what the old and the
// new kind share; it names what it would reset, and only entered values.
TEST_F(ProjectTest, ShaftTypeChangeCarriesValuesAndNamesWhatIsLost) {
  struct Row {
    int kind;
    int cfaKind;
    int backKind;
    std::vector<std::pair<int, int>> keptToCfa;  // (old column, CFA column)
  };
  const Row rows[] = {
      {skSand, skSandCFA, skSand, {{0, 0}}},  // and the blow counts, below
      {skClay, skClayCFA, skClay, {{0, 0}, {1, 2}, {4, 3}}},
      {skShale, skClayCFA, skClay, {{0, 0}, {1, 2}, {4, 3}}},
      {skStrongRock, skClayCFA, skClay, {{7, 0}}},
      {skGravel, skClayCFA, skClay, {{0, 0}}},
      {skWeakRock, skClayCFA, skClay, {{7, 0}}},
  };
  tables.D->SetRowCount(static_cast<int>(std::size(rows)));
  for (int i = 0; i < tables.LayerCount(); ++i) {
    tables.SetLayerKind(i, rows[i].kind);
    tables.D->GetData(lcDepth, i)->SetFloat(10 * (i + 1));
  }
  // Template values alone: nothing entered is lost, nothing is asked.
  EXPECT_TRUE(data->ShaftTypeChangeLosses(1).empty());
  for (int i = 0; i < tables.LayerCount(); ++i) FillDistinct(Sub(i));
  const QStringList lost = data->ShaftTypeChangeLosses(1);
  ASSERT_EQ(lost.size(), static_cast<int>(std::size(rows)));
  EXPECT_EQ(lost[0], "Layer 1 (sand (FHWA Spec.)): Friction Angle, Ko, Beta, Method, Interface Angle, m value, OCR");
  EXPECT_EQ(lost[1], "Layer 2 (clay (FHWA Spec.)): Blow Counts -Optional-, Alpha Factor, Method, Type of Test");
  data->SetDataChanged(false);

  data->UpdateLayers(1);
  EXPECT_TRUE(data->DataChanged());
  for (int i = 0; i < tables.LayerCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tables.LayerKind(i), rows[i].cfaKind);
    EXPECT_EQ(tables.D->GetData(lcDepth, i)->Float(), 10 * (i + 1));
    for (const auto& [from, to] : rows[i].keptToCfa)
      for (int r : {0, 1}) EXPECT_EQ(SubFloat(i, to, r), 1000 + 10 * from + r) << "column " << to;
    EXPECT_EQ(SubInt(i, 1, 0), 1);  // CFA method: the template's 1
  }
  EXPECT_EQ(SubInt(0, 2, 0), 2);  // the sand's blow counts
  EXPECT_EQ(SubInt(0, 2, 1), 3);
  // Back to a drilled shaft: the unit weight (and a clay's cohesion and Nc)
  // come back; the rock values were not kept by the CFA kind.
  const QStringList lostBack = data->ShaftTypeChangeLosses(0);
  EXPECT_TRUE(lostBack.isEmpty()) << lostBack.join("|").toStdString();
  data->UpdateLayers(0);
  for (int i = 0; i < tables.LayerCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tables.LayerKind(i), rows[i].backKind);
    EXPECT_EQ(SubFloat(i, 0, 1), 1000 + 10 * rows[i].keptToCfa[0].first + 1);
  }
  EXPECT_EQ(SubFloat(1, 1, 0), 1010);  // cohesion of the clay, there and back
  EXPECT_EQ(SubFloat(1, 4, 1), 1041);  // its Nc
  // A CFA project converted to CFA is left alone.
  EXPECT_EQ(KindForShaftType(skSandCFA, true), skSandCFA);
  EXPECT_EQ(KindForShaftType(skGravellySand, false), skGravellySand);
}

}  // namespace
}  // namespace pylox::test
