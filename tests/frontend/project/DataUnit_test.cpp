// The project model: new projects, unsaved changes, the saved form of the
// design control, and the switch between English and SI units.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/components/ColumnTypes.h"
#include "frontend/components/Misc.h"
#include "tests/frontend/project/ProjectFixture.h"

namespace pylox::test {
namespace {

TEST_F(ProjectTest, NewProjectInEnglishUnits) {
  const TProgramData& d = *data;
  EXPECT_EQ(d.fUnits, 1);
  EXPECT_EQ(d.FileName, "NewShaft.px9d");
  EXPECT_EQ(d.Title, "New Pile");
  EXPECT_EQ(d.PINC, 1.0L);
  EXPECT_EQ(d.METHOD, 2);
  EXPECT_EQ(d.KCYCL, 1);
  EXPECT_EQ(d.RCYCL, 1.0L);
  EXPECT_EQ(d.NPOINTPD, 5);
  EXPECT_EQ(d.PDSETT, (std::array<long double, 10>{0.1L, 0.25L, 0.5L, 0.75L, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(d.FST, 2.5L);
  EXPECT_EQ(d.FSB, 3.0L);
  EXPECT_EQ(d.ID2, 1);
  EXPECT_EQ(d.IMOD, 1);
  EXPECT_EQ(d.Yesnewversion, 1);
  EXPECT_EQ(d.NLRFD, 2);
  EXPECT_EQ(d.DSTART + d.DIALIM + d.PD + d.LPD + d.WTD + d.EPILE, 0);
  EXPECT_EQ(d.CFAPile + d.IPENT + d.IChart + d.PrintTZCurves + d.UseElevation, 0);
  EXPECT_EQ(tables.LayerCount(), 1);
  EXPECT_EQ(tables.LayerKind(0), skSand);
  EXPECT_EQ(tables.TblTZDepth->RowCount(), 1);
  EXPECT_EQ(tables.tblDataSand->RowCount(), 2);
  EXPECT_FALSE(d.DataChanged());
}

TEST_F(ProjectTest, NewProjectInSIUnitsKeepsPlainNumbers) {
  // The previous project's layers go, whatever they were.
  FillEveryKind(*data);
  bool reloaded = false;
  tables.OnUnitSystemChanged = [&](TProgramData&) { reloaded = true; };
  data = TProgramData::Create(tables, kSIUnits);
  EXPECT_TRUE(reloaded);
  EXPECT_EQ(data->fUnits, 2);
  EXPECT_EQ(data->PINC, 1.0L);
  EXPECT_EQ(data->PDSETT[0], 0.1L);
  EXPECT_EQ(data->PDSETT[9], 1.0L);
  EXPECT_EQ(tables.LayerCount(), 1);
  EXPECT_EQ(tables.LayerKind(0), skSand);
  for (const TGridTable* t : tables.All()) EXPECT_EQ(t->Units(), 2);
  EXPECT_EQ(Sub(0)->Units(), 2);
}

TEST_F(ProjectTest, UnsavedChangesFollowTheFlagAndTheTables) {
  EXPECT_FALSE(data->DataChanged());
  data->SetDataChanged(true);
  EXPECT_TRUE(data->DataChanged());
  data->SetDataChanged(false);
  Sub(0)->SetChanged(true);  // an edit in a layer's parameter window
  EXPECT_TRUE(data->DataChanged());
  data->SetDataChanged(false);
  EXPECT_FALSE(Sub(0)->Changed());
  EXPECT_FALSE(data->DataChanged());
}

// What Save makes of the design control before writing.
TEST_F(ProjectTest, SaveBringsTheDesignControlIntoItsSavedForm) {
  struct Case {
    long double PD, LPD;
    int IPENT, IChart;
    long double DIALIM;
    int layerKind;
    // expected
    int METHOD;
    long double savedPD, savedLPD;
    int savedIPENT, savedIChart;
    long double savedDIALIM;
    int ID2;
  };
  const long double nan = std::nanl("");
  const Case cases[] = {
      {0, 50, 1, 1, 5, skSand, 1, 0, 50, 0, 0, 5, 1},      // design load: no series
      {40, 50, 0, 1, 5, skSand, 2, 40, 0, 0, 1, 5, 1},     // length given: no load
      {40, 0, 1, 0, 5, skSand, 2, 40, 0, 1, 0, 3, 1},      // lengths series: one diameter
      {40, 0, 0, 0, 5, skWeakRock, 2, 40, 0, 0, 0, 5, 0},  // rock: no settlement bounds
      {40, 0, 0, 0, 5, skStrongRockBoth, 2, 40, 0, 0, 0, 5, 0},
      {nan, 10, 0, 0, 5, skClay, 2, nan, 0, 0, 0, 5, 1},
  };
  for (const Case& c : cases) {
    data = TProgramData::Create(tables);
    data->PD = c.PD;
    data->LPD = c.LPD;
    data->IPENT = c.IPENT;
    data->IChart = c.IChart;
    data->DSTART = 3;
    data->DIALIM = c.DIALIM;
    tables.SetLayerKind(0, c.layerKind);
    SaveAs("design-control.px9d");
    SCOPED_TRACE(static_cast<double>(c.PD));
    EXPECT_EQ(data->METHOD, c.METHOD);
    if (std::isnan(c.savedPD))
      EXPECT_TRUE(std::isnan(data->PD));
    else
      EXPECT_EQ(data->PD, c.savedPD);
    EXPECT_EQ(data->LPD, c.savedLPD);
    EXPECT_EQ(data->IPENT, c.savedIPENT);
    EXPECT_EQ(data->IChart, c.savedIChart);
    EXPECT_EQ(data->DIALIM, c.savedDIALIM);
    EXPECT_EQ(data->ID2, c.ID2);
    EXPECT_FALSE(data->DataChanged());
  }
}

// A value as the file and the windows show it: 8 significant digits.
std::string G8(long double v) { return FormatGeneral(v, 8, '.').toStdString(); }

TEST_F(ProjectTest, SwitchingUnitsConvertsEveryStoredValue) {
  data->DSTART = 3;
  data->EPILE = 4000000;
  data->LPD = 100;
  data->ValElevation = 100;
  data->PINC = 1;
  data->NPOINTPD = 2;
  data->PDSETT = {0.1L, 0.25L, 0.5L, 0.75L, 1, 1, 1, 1, 1, 1};
  Sub(0)->GetData(0, 0)->SetFloat(120);       // unit weight, pcf
  tables.D->GetData(lcDepth, 0)->SetFloat(50);  // ft
  int reloads = 0;
  tables.OnUnitSystemChanged = [&](TProgramData&) { ++reloads; };

  data->ChangeUnitSystem(kSIUnits);
  EXPECT_EQ(data->fUnits, 2);
  EXPECT_EQ(G8(data->DSTART), "0.9144");
  EXPECT_EQ(G8(data->EPILE), "27579032");
  EXPECT_EQ(G8(data->LPD), "889.6443");  // 889.64430
  EXPECT_EQ(G8(data->ValElevation), "30.48");
  EXPECT_EQ(G8(data->PINC), "0.3048");
  EXPECT_EQ(G8(data->PDSETT[0]), "0.00254");
  EXPECT_EQ(G8(data->PDSETT[1]), "0.00635");
  EXPECT_EQ(data->PDSETT[2], 0.5L);  // beyond NPOINTPD: untouched
  EXPECT_EQ(G8(tables.D->GetData(lcDepth, 0)->Float()), "15.24");
  EXPECT_NEAR(static_cast<double>(SubFloat(0, 0, 0)), 120 / (224.8089237 / std::pow(3.280839895, 3)), 1e-9);
  for (const TGridTable* t : tables.All()) EXPECT_EQ(t->Units(), 2);

  const long double metres = data->DSTART;
  data->ChangeUnitSystem(kSIUnits);  // the system in force: nothing changes
  EXPECT_EQ(data->DSTART, metres);
  EXPECT_EQ(G8(SubFloat(0, 0, 0)), G8(120 / (224.8089237L / (3.280839895L * 3.280839895L * 3.280839895L))));
  data->ChangeUnitSystem(7);  // above 2 counts as 2
  EXPECT_EQ(data->DSTART, metres);
  data->ChangeUnitSystem(0);  // below 1 counts as 1
  EXPECT_EQ(data->fUnits, 1);
  EXPECT_NEAR(static_cast<double>(data->DSTART), 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(data->EPILE), 4000000, 1e-9);
  EXPECT_NEAR(static_cast<double>(data->LPD), 100, 1e-13);
  EXPECT_NEAR(static_cast<double>(data->ValElevation), 100, 1e-13);
  EXPECT_NEAR(static_cast<double>(data->PDSETT[1]), 0.25, 1e-15);
  EXPECT_NEAR(static_cast<double>(SubFloat(0, 0, 0)), 120, 1e-12);
  EXPECT_EQ(reloads, 4);
}

TEST_F(ProjectTest, DefaultSettlementsAreInchesConvertedForSIProjects) {
  data->ChangeUnitSystem(kSIUnits);
  data->NPOINTPD = 3;
  data->InitPDSET();
  EXPECT_EQ(data->NPOINTPD, 3);
  EXPECT_EQ(data->PDSETT[0], 0.1L / 39.37007874L);
  EXPECT_EQ(data->PDSETT[9], 1.0L / 39.37007874L);
}

}  // namespace
}  // namespace pylox::test
