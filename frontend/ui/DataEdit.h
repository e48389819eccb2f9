// TDataEdit, the one-line field through which the user types
// every number. It accepts an arithmetic expression, checks the result
// against a minimum, a maximum and an integer-only flag when the user leaves
// the field (or presses Enter), shows the result reformatted, and keeps an
// attached label that reads caption plus unit name.
//
//   auto* e = new TDataEdit(this);
//   e->SetEditLabel(label);
//   e->SetCaption("Shaft diameter");
//   e->SetUnitsString("L2");           // label: "Shaft diameter (ft)"
//   e->SetMinVal(0);
//   if (!e->CloseQuery()) return;      // before committing the window
//   data.DSTART = e->Number();
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "frontend/components/Misc.h"


namespace pylox {

class EIntError : public Exception {
  using Exception::Exception;
};
class EMinError : public Exception {
  using Exception::Exception;
};
class EMaxError : public Exception {
  using Exception::Exception;
};

// The default limits of a field.
constexpr long double kDataEditMinVal = -1.1897314953572317e100L;
constexpr long double kDataEditMaxVal = 1.1897314953572317e100L;

// The unit name of a units code in a field's label: one force code kind and
// one length code kind are replaced (F6, F5, F4, F2, F1, else every bare F;
// L2, L1, L3, else every bare L) by their names in `units` (1 English, 2 SI);
// with units 3 the code is returned unchanged.
QString DataEditUnitName(const QString& unitsCode, int units);

class TDataEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TDataEdit(QWidget* owner = nullptr);

  const QString& Caption() const { return fCaption; }
  void SetCaption(const QString& value);
  bool IntegerOnly() const { return fIntegerOnly; }
  void SetIntegerOnly(bool value);
  QLabel* EditLabel() const { return fEditLabel; }
  // The label's buddy becomes this field.
  void SetEditLabel(QLabel* label);
  bool Hex() const { return fHex; }
  void SetHex(bool value) { fHex = value; }
  long double MinVal() const { return fMinVal; }
  void SetMinVal(long double value);
  long double MaxVal() const { return fMaxVal; }
  void SetMaxVal(long double value);
  const QString& UnitsString() const { return fUnitsString; }
  void SetUnitsString(const QString& value);
  int Units() const { return fUnits; }
  void SetUnits(int value);  // clamped to 1..3
  void SetEnabled(bool value);

  // The value of the text. Raises EAssignError (or an arithmetic error of
  // the evaluator) when the text is not a valid expression.
  long double Number() const;
  // Shows the value formatted; outside loading it is clamped to the limits.
  void SetNumber(long double value);
  // The text a value is shown with ("$00FF" with Hex).
  QString Format(long double value) const;

  // The last validation succeeded.
  bool OK() const { return fOK; }
  // Validates as on leaving the field; returns OK().
  bool CloseQuery();
  void Evaluate() { CloseQuery(); }

  // Between BeginLoad and EndLoad the field is being set up from stored
  // definitions: limits and values are taken as they come.
  void BeginLoad() { fLoading = true; }
  void EndLoad() { fLoading = false; }

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Validate();
  void Refuse(const QString& message);
  void UpdateLabel();

  QString fCaption;
  bool fIntegerOnly = false;
  QPointer<QLabel> fEditLabel;
  bool fHex = false;
  long double fMinVal = kDataEditMinVal;
  long double fMaxVal = kDataEditMaxVal;
  QString fUnitsString;
  int fUnits = 1;
  bool fOK = false;
  bool fLoading = false;
  // A field is telling the user about its entry: the focus moving about
  // meanwhile validates no other field.
  static inline bool sValidating = false;
};

}  // namespace pylox
