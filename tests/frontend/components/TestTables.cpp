#include "tests/frontend/components/TestTables.h"

namespace pylox::test {

namespace {

struct FloatDef {
  QStringList heading;
  const char* units;
  long double def;
};

TFloatColumn* AddFloat(TGridTable& t, const QStringList& heading, const char* units, long double def = 0) {
  auto* c = t.AddColumn<TFloatColumn>();
  c->SetHeading(heading);
  c->SetUnitsString(QString::fromLatin1(units));
  c->SetDefault(def);
  return c;
}

TIntColumn* AddInt(TGridTable& t, const QStringList& heading, int def, int min, int max) {
  auto* c = t.AddColumn<TIntColumn>();
  c->SetHeading(heading);
  c->SetDefault(def);
  c->SetMinimum(min);
  c->SetMaximum(max);
  return c;
}

std::unique_ptr<TGridTable> Template(int identifier, const char* caption, bool hardwired) {
  auto t = std::make_unique<TGridTable>();
  t->SetIdentifier(identifier);
  t->SetCaption(QString::fromLatin1(caption));
  t->SetMinRows(2);
  t->SetMaxRows(2);
  t->SetHardwiredButton(hardwired);
  t->SetTopLeft(QStringLiteral("Location, 1=Top, 2=Bottom"));
  return t;
}

}  // namespace

QStringList SoilKindNames() {
  return {"sand (FHWA Spec.)",
          "clay (FHWA Spec.)",
          "shale (Reese &Aurora)",
          "strong rock (FHWA - use either side friction or end bearing)",
          "decomposed rock/gravel (FHWA Spec.)",
          "weak rock (FHWA Spec.)",
          "strong rock (side friction+end bearing)",
          "gravelly sand (Rollins et al)",
          "gravel (Rollins et al)",
          "sand for CFA piles",
          "clay for CFA piles"};
}

TGridTable* LayerTables::Template(int identifier) const {
  for (const auto& t : templates)
    if (t->Identifier() == identifier) return t.get();
  return nullptr;
}

std::unique_ptr<LayerTables> MakeLayerTables() {
  auto tables = std::make_unique<LayerTables>();

  auto sand = Template(1, "Sand Layer Data", true);
  AddFloat(*sand, {"Total Unit Weight", " "}, "F/L2^3");
  AddFloat(*sand, {"  ", "Friction Angle"}, "");
  AddInt(*sand, {"Blow Counts", "-Optional-"}, 0, 0, 100);
  AddFloat(*sand, {"  ", "Ko  "}, "");
  AddFloat(*sand, {"  ", "Beta  "}, "");
  AddInt(*sand, {"Method"}, 1, 1, 2);
  AddFloat(*sand, {"Interface Angle"}, "");
  AddFloat(*sand, {"m value"}, "");
  AddFloat(*sand, {"OCR"}, "", 1.0L);
  tables->templates.push_back(std::move(sand));

  auto clay = Template(2, "Clay Layer Data", true);
  AddFloat(*clay, {"Total Unit Weight", " "}, "F/L2^3");
  AddFloat(*clay, {"Cohesion", " "}, "F/L2^2");
  AddInt(*clay, {"Blow Counts", "-Optional-"}, 0, 0, 100);
  AddFloat(*clay, {"Alpha", "Factor"}, "");
  AddFloat(*clay, {"Bearing Capacity", "Coefficient, Nc"}, "");
  AddInt(*clay, {"Method"}, 1, 1, 2);
  AddInt(*clay, {"Type of Test"}, 1, 1, 3);
  tables->templates.push_back(std::move(clay));

  auto shale = Template(3, "Shale Layer Data", true);
  AddFloat(*shale, {"Total Unit Weight", " "}, "F/L2^3");
  AddFloat(*shale, {"Cohesion", " "}, "F/L2^2");
  tables->templates.push_back(std::move(shale));

  auto strongRock = Template(4, "Strong Rock Layer Data", true);
  AddFloat(*strongRock, {"Rock Compressive", "Strength"}, "F/L2^2");
  AddFloat(*strongRock, {"Concrete Compressive", "Strength"}, "F/L2^2");
  AddFloat(*strongRock, {"Discontinuity", "Spacing"}, "L2");
  AddFloat(*strongRock, {"Dicontinuity", "Thickness"}, "L2");
  AddFloat(*strongRock, {"Socket", "Diameter"}, "L2");
  AddFloat(*strongRock, {"Elastic", "Modulus"}, "F/L^2");
  AddFloat(*strongRock, {"  ", "RQD, %"}, "");
  AddFloat(*strongRock, {"Total Unit Weight"}, "F/L2^3");
  tables->templates.push_back(std::move(strongRock));

  auto gravel = Template(5, "Decomposed Geo. Layer Data", true);
  AddFloat(*gravel, {"Total Unit Weight,", " "}, "F/L2^3");
  tables->templates.push_back(std::move(gravel));

  auto weakRock = Template(6, "Weak Rock Layer Data", true);
  AddFloat(*weakRock, {"Rock Compressive", "Strength"}, "F/L2^2");
  auto* interface = weakRock->AddColumn<TEnumColumn>();
  interface->SetHeading({"Interface", "Condition"});
  interface->SetNames({"Rough Surface w/closed joints", "Smooth Surface w/closed joints",
                       "Rough Surface w/open joints", "Smooth Surface w/open joints"});
  tables->templates.push_back(std::move(weakRock));

  auto newStrongRock = Template(7, "Strong Rock Layer Data", true);
  AddFloat(*newStrongRock, {"Rock Compressive", "Strength"}, "F/L2^2");
  tables->templates.push_back(std::move(newStrongRock));

  for (auto [id, caption] : {std::pair{31, "Gravelly Sand Layer Data"}, std::pair{32, "Gravel Layer Data"}}) {
    auto t = Template(id, caption, false);
    t->SetTopLeft(QString());
    AddFloat(*t, {"Total Unit Weight", ""}, "F/L2^3");
    AddInt(*t, {"Blow Counts"}, 0, -2147483600, 2147483600);
    AddFloat(*t, {"Beta", "(optional)"}, "");
    tables->templates.push_back(std::move(t));
  }
  for (auto [id, caption] : {std::pair{11, "Sand for CFA Layer Data"}, std::pair{12, "Clay for CFA Layer Data"}}) {
    auto t = Template(id, caption, false);
    AddFloat(*t, {"Total Unit Weight"}, "F/L2^3");
    AddInt(*t, {"Method"}, 1, 1, 3);
    tables->templates.push_back(std::move(t));
  }

  auto d = std::make_unique<TGridTable>();
  d->SetIdentifier(21);
  d->SetCaption(QStringLiteral("Soil Layer Data"));
  d->SetMinRows(1);
  d->SetMaxRows(40);
  d->SetTopLeft(QStringLiteral("Layer"));
  auto* kind = d->AddColumn<TEnumColumn>();
  kind->SetHeading({"                    Soil Type                      "});
  kind->SetNames(SoilKindNames());
  AddFloat(*d, {"Depth at Bottom ", "of each Layer"}, "L2");
  auto* data = d->AddColumn<TTableColumn>();
  data->SetHeading({"                   Layer  Data", "               "});
  data->Templates().Clear();
  for (int id : {1, 2, 3, 4, 5, 6, 4, 31, 32, 11, 12, -1}) {
    if (id < 0)
      data->Templates().Add(nullptr);
    else
      data->Templates().AddByIdent(id);
  }
  AddFloat(*d, {"Max. Side ", "Friction"}, "F/L2^2");
  AddFloat(*d, {"Max. End ", "Bearing"}, "F/L2^2");
  AddFloat(*d, {"LRFD Resistance Factor", "(Side Friction)"}, "", 1.0L);
  AddFloat(*d, {"LRFD Resistance Factor", "(End Bearing)"}, "", 1.0L);
  d->AlignTemplates();
  tables->D = std::move(d);
  return tables;
}

std::unique_ptr<TGridTable> MakeDepthTable() {
  auto t = std::make_unique<TGridTable>();
  t->SetIdentifier(10);
  t->SetCaption(QStringLiteral("Generated t-z curves"));
  t->SetMinRows(1);
  t->SetMaxRows(50);
  AddFloat(*t, {"Depth"}, "L2");
  return t;
}

}  // namespace pylox::test
