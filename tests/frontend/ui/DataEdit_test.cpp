// The numeric entry field: expressions, limits, integer-only entry, the
// messages, the operator key rule and the attached label.
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ScriptedPrompts.h"
#include "frontend/ui/DataEdit.h"

using pylox::TDataEdit;
using pylox::test::TScriptedPrompts;

class DataEditTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void exitValidation_data() {
    QTest::addColumn<bool>("integerOnly");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");  // "" none; ending in "*": starts with
    const double big = 1e100;
    QTest::newRow("expression") << false << -big << big << "3*12" << "36" << true << "";
    QTest::newRow("reformatted") << false << -big << big << "0.123456789" << "0.12345679" << true << "";
    QTest::newRow("above the maximum") << true << 1.0 << 10.0 << "11" << "10" << false
                                       << "Entry must be less than or equal to 10";
    QTest::newRow("below the minimum") << true << 1.0 << 10.0 << "0" << "1" << false
                                       << "Entry must be greater than or equal to 1";
    QTest::newRow("fraction in an integer field") << true << 1.0 << 10.0 << "2.5" << "2.5" << false
                                                  << "Entry must be an integer.";
    QTest::newRow("no number, integer field") << true << 1.0 << 10.0 << "abc" << "abc" << false
                                              << "Entry must be a valid integer.";
    QTest::newRow("no number") << false << -big << big << "abc" << "abc" << false
                               << "Entry could not be evaluated:\r*";
    // The evaluator's arithmetic failures are told like any bad entry.
    QTest::newRow("division by zero") << false << -big << big << "1/0" << "1/0" << false << "*";
  }
  void exitValidation() {
    QFETCH(bool, integerOnly);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    TScriptedPrompts prompts;
    TDataEdit edit;
    edit.SetIntegerOnly(integerOnly);
    edit.SetMaxVal(maximum);
    edit.SetMinVal(minimum);
    edit.setText(typed);
    QCOMPARE(edit.CloseQuery(), ok);
    QCOMPARE(edit.text(), shown);
    if (message.isEmpty()) {
      QVERIFY(prompts.messages.isEmpty());
    } else {
      QCOMPARE(prompts.messages.size(), 1);
      QCOMPARE(prompts.messages[0].kind, pylox::TMsgKind::Information);
      if (message.endsWith('*'))
        QVERIFY2(prompts.messages[0].text.startsWith(message.chopped(1)), qPrintable(prompts.messages[0].text));
      else
        QCOMPARE(prompts.messages[0].text, message);
    }
  }

  void enterValidatesAndOperatorExtendsTheSelectedValue() {
    TScriptedPrompts prompts;
    TDataEdit edit;
    edit.setText("12");
    edit.selectAll();
    QTest::keyClicks(&edit, "+5");
    QCOMPARE(edit.text(), QString("12+5"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.text(), QString("17"));
    QVERIFY(edit.OK());
    QCOMPARE(edit.selectedText(), QString("17"));
    // A digit typed over the selection replaces it.
    QTest::keyClicks(&edit, "4");
    QCOMPARE(edit.text(), QString("4"));
  }

  void leavingTheFieldValidates() {
    TScriptedPrompts prompts;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new TDataEdit(&form);
    auto* other = new TDataEdit(&form);
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->SetMaxVal(5);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    edit->setText("2*4");
    other->setFocus(Qt::TabFocusReason);
    QCOMPARE(edit->text(), QString("5"));
    QCOMPARE(prompts.texts(), QStringList{"Entry must be less than or equal to 5"});
    QVERIFY(edit->hasFocus());  // back to the field

    // Two bad entries: leaving one tells about that one only, and the focus
    // does not bounce between them.
    prompts.clear();
    edit->setText("abc");
    other->setText("xyz");
    other->setFocus(Qt::TabFocusReason);
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(edit->hasFocus());
  }

  void limitsAndNumber() {
    TDataEdit edit;
    QCOMPARE(edit.text(), QString("0"));
    QCOMPARE(static_cast<double>(edit.MinVal()), -1.1897314953572317e100);
    edit.SetMinVal(3);  // the number follows the minimum up
    QCOMPARE(edit.text(), QString("3"));
    edit.SetMaxVal(2);  // a maximum below the minimum is raised to it
    QCOMPARE(static_cast<double>(edit.MaxVal()), 3.0);
    edit.SetMaxVal(100);
    edit.SetNumber(250);  // clamped
    QCOMPARE(edit.text(), QString("100"));
    edit.SetMaxVal(1e300);
    edit.SetIntegerOnly(true);  // limits come into the 32-bit range
    QCOMPARE(static_cast<double>(edit.MaxVal()), 2147483647.0);
    edit.SetHex(true);
    edit.SetNumber(255);
    QCOMPARE(edit.text(), QString("$00FF"));
    QCOMPARE(static_cast<double>(edit.Number()), 255.0);
  }

  void label_data() {
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("label");
    QTest::newRow("no units") << "" << 1 << "Shaft diameter";
    QTest::newRow("L2 English") << "L2" << 1 << "Shaft diameter (ft)";
    QTest::newRow("L2 SI") << "L2" << 2 << "Shaft diameter (m)";
    QTest::newRow("F/L^2 English") << "F/L^2" << 1 << "Shaft diameter (lbs/in^2)";
    QTest::newRow("F/L^2 SI") << "F/L^2" << 2 << "Shaft diameter (kN/m^2)";
    QTest::newRow("F/L2^3 English") << "F/L2^3" << 1 << "Shaft diameter (lbs/ft^3)";
    QTest::newRow("F2 SI") << "F2" << 2 << "Shaft diameter (kN)";
    QTest::newRow("degrees") << "deg" << 1 << "Shaft diameter (deg)";
    QTest::newRow("generic") << "L2" << 3 << "Shaft diameter (L2)";
    QTest::newRow("clamped above 3") << "L2" << 7 << "Shaft diameter (L2)";
    QTest::newRow("clamped below 1") << "L2" << 0 << "Shaft diameter (ft)";
  }
  void label() {
    QFETCH(QString, units);
    QFETCH(int, system);
    QFETCH(QString, label);
    TDataEdit edit;
    QLabel attached;
    edit.SetEditLabel(&attached);
    edit.SetCaption("Shaft diameter");
    edit.SetUnitsString(units);
    edit.SetUnits(system);
    QCOMPARE(attached.text(), label);
    QCOMPARE(attached.buddy(), &edit);
    edit.SetEnabled(false);
    QVERIFY(!attached.isEnabled());
  }
};

QTEST_MAIN(DataEditTest)
#include "DataEdit_test.moc"
