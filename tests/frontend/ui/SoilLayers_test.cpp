// The soil layer window: adding, inserting and deleting layers, the layer
// limit, the columns by design method and unit system, entry and commit of
// the fields, the quantities a change of kind carries, the kind of a new
// layer in a CFA project, the parameter dialog of a layer, and a three-layer
// profile entered in the windows that runs as the same profile set in the
// project model.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "ScriptedPrompts.h"
#include "WindowSandbox.h"
#include "frontend/components/ColumnTypes.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/KindChange.h"
#include "frontend/project/ProjectTables.h"
#include "frontend/ui/DataEdit.h"
#include "frontend/ui/InputForm.h"
#include "frontend/ui/Main.h"
#include "frontend/ui/SoilLayers.h"
#include "frontend/ui/SoilParameters.h"

using namespace pylox;

namespace {

void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

double N(long double v) { return static_cast<double>(v); }

// "1,2,6": the kinds of the layers; "10,20,30": their bottoms.
QString KindsOf(const TProjectTables& t) {
  QStringList kinds;
  for (int i = 0; i < t.LayerCount(); ++i) kinds << QString::number(t.LayerKind(i));
  return kinds.join(',');
}
QString DepthsOf(const TProjectTables& t) {
  QStringList depths;
  for (int i = 0; i < t.LayerCount(); ++i) depths << QString::number(N(t.D->GetFloatValue(lcDepth, i)));
  return depths.join(',');
}

// Sets a parameter cell of a float or an integer (or enumeration) column.
void SetCell(TGridTable& table, int column, int row, double value) {
  TData* cell = table.GetData(column, row);
  if (dynamic_cast<const TFloatColumn*>(table.GetColumn(column)))
    cell->SetFloat(value);
  else
    cell->SetInt(static_cast<int>(value));
}

// What a fresh parameter table holds in a column.
double DefaultOf(const TGridTable& table, int column) {
  const TColumn* c = table.GetColumn(column);
  if (const auto* f = dynamic_cast<const TFloatColumn*>(c)) return N(f->Default());
  if (const auto* i = dynamic_cast<const TIntColumn*>(c)) return i->Default();
  return 1;  // an enumeration starts at its first name
}

double CellOf(const TGridTable& table, int column, int row) {
  const TData* cell = table.GetData(column, row);
  return dynamic_cast<const TFloatColumn*>(table.GetColumn(column)) ? N(cell->Float()) : cell->Int();
}

// Picks entry `entry` of a kind list as the user would.
void Choose(QComboBox* list, int entry) {
  list->setCurrentIndex(entry);
  emit list->activated(entry);
}

// What differs between two reports of the same profile: the date line (what
// follows its label) and the project's name.
QByteArray Masked(QByteArray text, const QString& name) {
  text.replace(name.toUtf8(), "PROJECT");
  QList<QByteArray> lines = text.split('\n');
  for (QByteArray& line : lines)
    if (const qsizetype at = line.indexOf("Date:  "); at >= 0) line = line.left(at) + "Date:  (masked)";
  return lines.join('\n');
}

}  // namespace

class SoilLayersTest : public QObject {
  Q_OBJECT

 private:
  pylox::test::TWindowSandbox box;

  TMainForm& w() { return *box.window; }
  pylox::test::TScriptedPrompts& answers() { return *box.prompts; }
  TProgramData& d() { return w().Data(); }
  TProjectTables& t() { return w().Tables(); }

  TDlgSoilLayers* open() {
    w().OpenChild(TChildKind::SoilLayers);
    return dynamic_cast<TDlgSoilLayers*>(w().ChildWidget(TChildKind::SoilLayers));
  }
  // A fresh project with the profile sand to 10, clay to 20, weak rock to
  // 30; each layer's limits are its number times 1000, each parameter table
  // marked in its first column.
  void threeLayers(int units = kEnglishUnits, int method = kAsd) {
    w().HideAll();
    w().Settings().DefSIUnits = units;
    w().SetDataChanged(false);
    w().FileNewClick();
    d().NLRFD = method;
    const int kinds[] = {skSand, skClay, skWeakRock};
    t().D->SetRowCount(3);
    for (int i = 0; i < 3; ++i) {
      t().SetLayerKind(i, kinds[i]);
      t().D->SetFloatValue(lcDepth, i, 10 * (i + 1));
      t().D->SetFloatValue(lcMaxSide, i, 1000 * (i + 1));
      t().D->SetFloatValue(lcMaxBase, i, 1000 * (i + 1) + 1);
      t().LayerParams(i)->SetFloatValue(0, kTopRow, 100 + i);
    }
    w().SetDataChanged(false);
  }

 private slots:
  void init() {
    QLocale::setDefault(QLocale::c());
    box.Open();
    w().Start({});
    // The fields track the layer worked on and evaluate as the focus moves.
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
  }
  void cleanup() { box.Close(); }

  // ---- Add, Insert, Delete ----

  void layerCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("depths");
    QTest::addColumn<QString>("asked");
    const QString none;
    QTest::newRow("add") << "add" << 0 << true << 0 << "1,2,6,1" << "10,20,30,0" << none;
    QTest::newRow("insert above layer 2") << "insert" << 1 << true << 0 << "1,1,2,6" << "10,0,20,30" << none;
    QTest::newRow("delete, confirmed") << "delete" << 1 << true << int(QMessageBox::Yes) << "1,6" << "10,30"
                                       << "Do you want to delete soil layer in row 2";
    QTest::newRow("delete, answered no") << "delete" << 1 << true << int(QMessageBox::No) << "1,2,6"
                                         << "10,20,30" << "Do you want to delete soil layer in row 2";
    QTest::newRow("delete, not confirmed") << "delete" << 2 << false << 0 << "1,2" << "10,20" << none;
  }
  void layerCommands() {
    QFETCH(QString, command);
    QFETCH(int, current);
    QFETCH(bool, confirm);
    QFETCH(int, answer);
    QFETCH(QString, kinds);
    QFETCH(QString, depths);
    QFETCH(QString, asked);
    threeLayers();
    TDlgSoilLayers* win = open();
    win->Field(current, lcMaxSide)->setFocus();  // the layer worked on
    QCOMPARE(win->CurrentLayer(), current);
    win->CheckBoxDel->setChecked(confirm);
    answers().clear();
    if (answer != 0) answers().buttons = {QMessageBox::StandardButton(answer)};
    QPushButton* button = command == "add" ? win->ButtonAdd : command == "insert" ? win->ButtonIns : win->ButtonDel;
    button->click();

    QCOMPARE(KindsOf(t()), kinds);
    QCOMPARE(DepthsOf(t()), depths);
    QCOMPARE(answers().texts().join('|'), asked);
    const bool changed = answer != int(QMessageBox::No);
    QCOMPARE(w().DataChanged(), changed);
    // The grid shows the layers with their controls, numbered in order.
    QCOMPARE(win->LayerRows(), t().LayerCount());
    QCOMPARE(win->LayerGrid->rowCount(), t().LayerCount());
    for (int i = 0; i < t().LayerCount(); ++i) {
      QCOMPARE(win->EditButton(i)->text(), QString("Edit Layer %1").arg(i + 1));
      QCOMPARE(win->KindList(i)->currentIndex(), t().LayerKind(i) - 1);
      QCOMPARE(win->Field(i, lcDepth)->Number(), t().D->GetFloatValue(lcDepth, i));
      QCOMPARE(win->LayerGrid->cellWidget(i, 2), win->Field(i, lcDepth));
    }
    if (command == "insert") {
      // The layers below moved with everything they hold; the new one is
      // sand with the template's values.
      QCOMPARE(N(t().LayerParams(2)->GetFloatValue(0, kTopRow)), 101.0);
      QCOMPARE(N(t().D->GetFloatValue(lcMaxSide, 2)), 2000.0);
      QCOMPARE(N(t().LayerParams(3)->GetFloatValue(0, kTopRow)), 102.0);
      QCOMPARE(CellOf(*t().LayerParams(1), 0, kTopRow), DefaultOf(*t().LayerParams(1), 0));
      QCOMPARE(N(t().D->GetFloatValue(lcMaxSide, 1)), 0.0);
      QCOMPARE(win->CurrentLayer(), 1);
    }
    if (command == "delete" && changed && current == 1) {
      QCOMPARE(N(t().LayerParams(1)->GetFloatValue(0, kTopRow)), 102.0);
      QCOMPARE(N(t().D->GetFloatValue(lcMaxBase, 1)), 3001.0);
    }
    if (command == "add") QCOMPARE(win->CurrentLayer(), 3);
  }

  void typedValuesSurviveTheCommands() {
    threeLayers();
    TDlgSoilLayers* win = open();
    Type(win->Field(2, lcDepth), "35");
    win->Field(1, lcDepth)->setFocus();
    win->ButtonIns->click();  // above layer 2: the typed bottom of layer 3 moves to layer 4
    QCOMPARE(DepthsOf(t()), QString("10,0,20,35"));
    QCOMPARE(win->Field(3, lcDepth)->Number(), 35.0L);
  }

  void theLayerLimit() {
    threeLayers();
    t().D->SetRowCount(39);
    TDlgSoilLayers* win = open();
    QVERIFY(win->ButtonAdd->isEnabled());
    win->ButtonAdd->click();
    QCOMPARE(t().LayerCount(), 40);
    QVERIFY(!win->ButtonAdd->isEnabled());
    QVERIFY(!win->ButtonIns->isEnabled());
    win->ButtonIns->click();
    QCOMPARE(t().LayerCount(), 40);
    // Down to no layer: nothing left to delete.
    win->CheckBoxDel->setChecked(false);
    while (win->ButtonDel->isEnabled()) win->ButtonDel->click();
    QCOMPARE(t().LayerCount(), 0);
    QCOMPARE(win->LayerGrid->rowCount(), 0);
    QCOMPARE(win->CurrentLayer(), -1);
    QVERIFY(win->ButtonAdd->isEnabled());
    win->ButtonIns->click();  // no current layer: appended
    QCOMPARE(KindsOf(t()), QString("1"));
  }

  // ---- Columns ----

  void columnsByMethodAndUnits_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("depthHeading");
    QTest::addColumn<QString>("limitHeading");
    QTest::newRow("English ASD") << int(kEnglishUnits) << int(kAsd) << 5 << "Depth at Bottom * \n of each layer (ft) "
                                 << "Max. Side Friction ** \n       (lb/ft^2)    ";
    QTest::newRow("SI LRFD") << int(kSIUnits) << int(kLrfd) << 7 << "Depth at Bottom * \n of each layer (m) "
                             << "Max. Side Friction ** \n       (kN/m^2)    ";
  }
  void columnsByMethodAndUnits() {
    QFETCH(int, units);
    QFETCH(int, method);
    QFETCH(int, columns);
    QFETCH(QString, depthHeading);
    QFETCH(QString, limitHeading);
    threeLayers(units, method);
    t().D->SetFloatValue(lcLrfdSide, 1, 0.55L);
    TDlgSoilLayers* win = open();
    QCOMPARE(win->LayerGrid->columnCount(), columns);
    QCOMPARE(win->LayerGrid->horizontalHeaderItem(2)->text(), depthHeading);
    QCOMPARE(win->LayerGrid->horizontalHeaderItem(3)->text(), limitHeading);
    const bool lrfd = method == kLrfd;
    QCOMPARE(win->Field(1, lcLrfdSide) != nullptr, lrfd);
    if (lrfd) {
      QCOMPARE(win->LayerGrid->horizontalHeaderItem(5)->text(), QString("LRFD Res. Factor\n (Side Friction) "));
      QCOMPARE(win->LayerGrid->horizontalHeaderItem(6)->text(), QString("LRFD Res. Factor\n (End Bearing) "));
      QCOMPARE(win->Field(1, lcLrfdSide)->Number(), 0.55L);
      // A new layer under LRFD starts with factors of 1.
      win->ButtonAdd->click();
      QCOMPARE(N(t().D->GetFloatValue(lcLrfdBase, 3)), 1.0);
    } else {
      // Under ASD the factors keep their values; switching to LRFD shows them.
      Type(win->Field(1, lcDepth), "22");
      QVERIFY(win->FormDeactivate());
      QCOMPARE(N(t().D->GetFloatValue(lcLrfdSide, 1)), 0.55);
      d().NLRFD = kLrfd;
      win->FormActivate();
      QCOMPARE(win->LayerGrid->columnCount(), 7);
      QCOMPARE(win->Field(1, lcLrfdSide)->Number(), 0.55L);
    }
  }

  // ---- Entry and commit ----

  void anExpressionInADepthField() {
    threeLayers();
    TDlgSoilLayers* win = open();
    Type(win->Field(0, lcDepth), "2*12.5");
    win->Field(0, lcMaxSide)->setFocus();  // leaving the field evaluates it
    QCOMPARE(win->Field(0, lcDepth)->text(), QString("25"));
    QCOMPARE(N(t().D->GetFloatValue(lcDepth, 0)), 10.0);  // not yet
    QVERIFY(w().DataChanged());
    QVERIFY(win->FormDeactivate());
    QCOMPARE(N(t().D->GetFloatValue(lcDepth, 0)), 25.0);
  }

  void commitOnDeactivationCloseAndProjectReplacement() {
    threeLayers();
    TDlgSoilLayers* win = open();
    Type(win->Field(1, lcMaxBase), "1500");
    w().OpenChild(TChildKind::WaterTable);  // another window becomes active
    QTRY_VERIFY(!win->IsActive());
    QCOMPARE(N(t().D->GetFloatValue(lcMaxBase, 1)), 1500.0);

    win = open();
    Type(win->Field(2, lcDepth), "31");
    win->Button1->click();  // "Close"
    QVERIFY(!w().ChildExists(TChildKind::SoilLayers));
    QCOMPARE(N(t().D->GetFloatValue(lcDepth, 2)), 31.0);

    // Replacing the project closes the window with its commit first.
    win = open();
    Type(win->Field(0, lcDepth), "12");
    w().HideAll();
    QVERIFY(!w().ChildExists(TChildKind::SoilLayers));
    QCOMPARE(N(t().D->GetFloatValue(lcDepth, 0)), 12.0);
  }

  void anInvalidEntryRefusesCommitAndClose() {
    threeLayers();
    TDlgSoilLayers* win = open();
    Type(win->Field(0, lcMaxSide), "700");
    Type(win->Field(1, lcDepth), "4*");  // still focused, no number
    answers().clear();
    QVERIFY(!win->FormDeactivate());
    QCOMPARE(answers().messages.size(), 1);
    QCOMPARE(N(t().D->GetFloatValue(lcMaxSide, 0)), 1000.0);  // nothing of the window
    w().CloseChild(TChildKind::SoilLayers);
    QVERIFY(w().ChildExists(TChildKind::SoilLayers));
    QCOMPARE(win->Field(1, lcDepth)->text(), QString("4*"));
    // The commands that change the layers refuse too, and change nothing.
    win->ButtonAdd->click();
    QCOMPARE(t().LayerCount(), 3);
    Type(win->Field(1, lcDepth), "24");
    w().CloseChild(TChildKind::SoilLayers);
    QVERIFY(!w().ChildExists(TChildKind::SoilLayers));
    QCOMPARE(N(t().D->GetFloatValue(lcDepth, 1)), 24.0);
    QCOMPARE(N(t().D->GetFloatValue(lcMaxSide, 0)), 700.0);
  }

  // ---- Kinds ----

  // A change of kind in the list keeps what both kinds hold (the old
  // column's top and bottom values land in the new kind's column) and gives
  // every other column of the new table its template value.
  void aKindChangeCarriesTheSharedQuantities_data() {
    QTest::addColumn<int>("cfa");
    QTest::addColumn<int>("oldKind");
    QTest::addColumn<int>("newKind");
    QTest::addColumn<QList<int>>("kept");  // pairs: old column, new column
    QTest::newRow("sand to clay") << 0 << int(skSand) << int(skClay) << QList<int>{0, 0, 2, 2};
    QTest::newRow("clay to sand") << 0 << int(skClay) << int(skSand) << QList<int>{0, 0, 2, 2};
    QTest::newRow("sand to weak rock") << 0 << int(skSand) << int(skWeakRock) << QList<int>{0, 7, 5, 1, 6, 3};
    QTest::newRow("strong rock to strong rock, both")
        << 0 << int(skStrongRock) << int(skStrongRockBoth) << QList<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    QTest::newRow("decomposed rock to shale") << 0 << int(skGravel) << int(skShale) << QList<int>{0, 0, 1, 2};
    QTest::newRow("gravel to gravelly sand") << 0 << int(skRollinsGravel) << int(skGravellySand)
                                             << QList<int>{0, 0, 1, 1, 2, 2};
    QTest::newRow("CFA sand to CFA clay") << 1 << int(skSandCFA) << int(skClayCFA) << QList<int>{0, 0, 4, 4};
  }
  void aKindChangeCarriesTheSharedQuantities() {
    QFETCH(int, cfa);
    QFETCH(int, oldKind);
    QFETCH(int, newKind);
    QFETCH(QList<int>, kept);
    threeLayers();
    d().CFAPile = cfa;
    t().SetLayerKind(0, oldKind);
    // Every float column of the old table gets values of its own, every
    // code (integer or enumeration) 2, a value no template starts with.
    TGridTable* old = t().LayerParams(0);
    std::vector<bool> isFloat;
    for (int c = 0; c < old->ColCount(); ++c) isFloat.push_back(dynamic_cast<const TFloatColumn*>(old->GetColumn(c)));
    const auto valueOf = [&isFloat](int column, int row) { return isFloat[column] ? 10.0 * (column + 1) + row : 2.0; };
    for (int c = 0; c < old->ColCount(); ++c)
      for (int r : {kTopRow, kBottomRow}) SetCell(*old, c, r, valueOf(c, r));
    TDlgSoilLayers* win = open();
    answers().buttons = {QMessageBox::Yes};  // the reset of the values not carried
    Choose(win->KindList(0), newKind - (cfa ? skSandCFA : skSand));
    QCOMPARE(t().LayerKind(0), newKind);
    QVERIFY(w().DataChanged());

    const TGridTable* now = t().LayerParams(0);
    for (int c = 0; c < now->ColCount(); ++c) {
      int from = -1;
      for (int k = 0; k + 1 < kept.size(); k += 2)
        if (kept[k + 1] == c) from = kept[k];
      for (int r : {kTopRow, kBottomRow}) {
        const QString at = QString("column %1 row %2").arg(c).arg(r);
        const double value = CellOf(*now, c, r);
        const double expected = from >= 0 ? valueOf(from, r) : DefaultOf(*now, c);
        QVERIFY2(value == expected, qPrintable(at + QString(": %1, expected %2").arg(value).arg(expected)));
      }
    }
  }

  void aNewLayerOfACfaProjectIsCfaSand() {
    threeLayers();
    d().CFAPile = 1;
    TDlgSoilLayers* win = open();
    QCOMPARE(win->KindList(0)->count(), 2);
    QCOMPARE(win->KindList(0)->itemText(1), QString("clay for CFA piles"));
    QCOMPARE(win->KindList(0)->currentIndex(), -1);  // a drilled-shaft kind is not in the list
    win->ButtonAdd->click();
    win->Field(0, lcDepth)->setFocus();
    win->ButtonIns->click();
    QCOMPARE(KindsOf(t()), QString("10,1,2,6,10"));
    QCOMPARE(win->KindList(0)->currentText(), QString("sand for CFA piles"));
  }

  void anEditLayerButtonOpensTheLayersParameters() {
    threeLayers();
    TDlgSoilLayers* win = open();
    QString title;
    int kind = 0;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TDlgSoils*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      title = dialog->windowTitle();
      kind = dialog->LayerType;
      Type(dialog->TopField(0), "1234");
      dialog->CloseButton()->click();
    });
    win->EditButton(1)->click();
    QCOMPARE(title, QString("Data for Layer 2"));
    QCOMPARE(kind, int(skClay));
    QCOMPARE(win->CurrentLayer(), 1);
    QCOMPARE(N(t().LayerParams(1)->GetFloatValue(0, kTopRow)), 1234.0);
    QVERIFY(w().DataChanged());
  }

  void theCommandOpensOneWindow() {
    TMainActions const& a = w().Actions();
    QVERIFY(a.tbSoilLayers->isEnabled());
    a.tbSoilLayers->trigger();
    QVERIFY(w().ChildExists(TChildKind::SoilLayers));
    auto* first = w().ChildWidget(TChildKind::SoilLayers);
    QCOMPARE(first->windowTitle(), QString("Soil Layers"));
    a.SoilLayers->trigger();
    QCOMPARE(w().ChildWidget(TChildKind::SoilLayers), first);
  }

  // ---- A profile entered in the windows ----

  void aProfileEnteredInTheWindowsRunsAsTheSameProfileSetInTheModel() {
    // A parameter: its column in the layer's table, the start of its row's
    // caption in the parameter dialog, its value at the top and the bottom.
    struct Param {
      int column;
      const char* row;
      double value;
    };
    struct Layer {
      int kind;
      const char* bottom;
      std::vector<Param> params;
    };
    const Layer layers[] = {
        {skSand,
         "20",
         {{0, "1. ", 115}, {1, "7. Friction Angle", 32}, {2, "5. Blow Counts", 15}, {3, "2. Coefficient", 0.8}}},
        {skClay, "45", {{0, "1. ", 120}, {1, "2. Undrained Cohesion", 2000}}},
        {skWeakRock,
         "90",
         {{7, "1. ", 140},
          {0, "3. Rock Compressive", 100000},
          {2, "4. Concrete Slump", 6},
          {3, "5. Interface Friction", 30},
          {4, "6. Socket", 3},
          {5, "7. Elastic", 1e7},
          {6, "8. RQD", 80}}},
    };
    // Types the layer's parameters into its dialog; how many were typed.
    const auto typeParameters = [](TDlgSoilLayers& win, int layer, const Layer& profile) {
      size_t typed = 0;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TDlgSoils*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        for (int r = 0; r < dialog->RowCount(); ++r)
          for (const Param& p : profile.params)
            if (dialog->TopField(r) != nullptr && dialog->RowLabel(r)->text().startsWith(p.row)) {
              Type(dialog->TopField(r), QString::number(p.value, 'g', 10));
              Type(dialog->BottomField(r), QString::number(p.value, 'g', 10));
              ++typed;
            }
        dialog->CloseButton()->click();
        if (dialog->isVisible()) {  // refused: the test says so below
          typed = 0;
          dialog->reject();
        }
      });
      win.EditButton(layer)->click();
      return typed;
    };
    const auto project = [this, &typeParameters](const QString& name, bool inWindows, const Layer* profile) {
      w().HideAll();
      w().Settings().DefSIUnits = kEnglishUnits;
      w().SetDataChanged(false);
      w().FileNewClick();
      w().Actions().DrilledShaft->trigger();
      w().Actions().SpecifyLength->trigger();
      w().HideAll();
      d().Title = QStringLiteral("Three layers");
      d().DSTART = 3;
      d().DIALIM = 4;
      d().TOPLENG = 5;
      d().BS = 3;
      d().EPILE = 4e6L;
      d().WTD = 10;
      d().PD = 40;
      d().FST = 2.5L;
      d().FSB = 3;
      if (inWindows) {
        TDlgSoilLayers* win = open();
        for (int i = 0; i < 3; ++i) {
          if (i >= win->LayerRows()) win->ButtonAdd->click();  // a new project has one layer
          Choose(win->KindList(i), profile[i].kind - skSand);
          Type(win->Field(i, lcDepth), QString::fromLatin1(profile[i].bottom));
        }
        for (int i = 0; i < 3; ++i)
          if (typeParameters(*win, i, profile[i]) != profile[i].params.size()) return QByteArray("not typed");
        w().CommitActiveChild();
      } else {
        t().D->SetRowCount(3);
        for (int i = 0; i < 3; ++i) {
          t().SetLayerKind(i, profile[i].kind);
          t().D->SetFloatValue(lcDepth, i, QString::fromLatin1(profile[i].bottom).toDouble());
          for (const Param& p : profile[i].params)
            for (int r : {kTopRow, kBottomRow}) SetCell(*t().LayerParams(i), p.column, r, p.value);
        }
      }
      const QString file = box.dir->filePath(name + ".px9d");
      answers().saveAnswers = {file};
      answers().clear();
      w().CompRunClick();
      if (!answers().texts().join('|').startsWith("Computations are completed.\r")) return QByteArray();
      QFile report(box.dir->filePath(name + ".px9o"));
      if (!report.open(QIODevice::ReadOnly)) return QByteArray();
      return Masked(report.readAll(), name);
    };
    const QByteArray byHand = project("by-hand", false, layers);
    QVERIFY(!byHand.isEmpty());
    const QByteArray inWindows = project("in-windows", true, layers);
    QVERIFY2(!inWindows.isEmpty() && inWindows != "not typed", qPrintable(answers().texts().join('|')));
    QCOMPARE(inWindows, byHand);
    QVERIFY(byHand.contains("Three layers"));
    // The project files too, but for the name.
    QFile a(box.dir->filePath("by-hand.px9d")), b(box.dir->filePath("in-windows.px9d"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
  }
};

QTEST_MAIN(SoilLayersTest)
#include "SoilLayers_test.moc"
