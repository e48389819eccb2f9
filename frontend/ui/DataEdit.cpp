/*
 * Provides a line edit whose text is evaluated as a numeric expression and kept within a minimum,
 * a maximum and optionally the 32-bit integer range, with an optional hexadecimal display. The
 * setters clamp and rewrite the text only while fLoading is false, so values can be loaded in any
 * order. Pressing Enter, leaving for another control, or CloseQuery runs Validate, which reformats
 * a good entry or reports the fault and moves the focus back. A buddy label shows the caption, and
 * when a units code is set it adds that code's unit names from UnitFactorTable.
 */
#include "frontend/ui/DataEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>
#include <cstdint>
#include <limits>

#include "frontend/components/ColumnTypes.h"
#include "frontend/ui/Prompts.h"

namespace pylox {

namespace {

// Bounds of a 32-bit signed integer, used to clamp the limits and the hexadecimal display.
constexpr long double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr long double kIntMax = std::numeric_limits<std::int32_t>::max();

// Looks the code up in UnitFactorTable and picks the SI or English column; an unknown code gives
// an empty name.
QString UnitNameOfCode(const char* code, int units) {
  for (const TUnitFactorRow& row : UnitFactorTable)
    if (qstrcmp(row.Code, code) == 0) return QString::fromLatin1(units == usSI ? row.SI : row.English);
  return {};
}

// Replaces the first code kind of `order` present in the text, else every
// bare letter (the kind written without a digit, code `bare`).
void ReplaceOneKind(QString& text, std::initializer_list<const char*> order, const char* bare, int units) {
  for (const char* code : order) {
    if (text.contains(QLatin1String(code))) {
      text.replace(QLatin1String(code), UnitNameOfCode(code, units));
      return;
    }
  }
  text.replace(QLatin1Char(bare[0]), UnitNameOfCode(bare, units));
}

}  // namespace

// For example, "F2/L2" has its "F2" and then its "L2" replaced by their unit names. A code with no
// digit, such as "F/L", has every bare F and L replaced instead. Any units value other than SI or
// English returns the code untouched.
QString DataEditUnitName(const QString& unitsCode, int units) {
  if (units != usEnglish && units != usSI) return unitsCode;
  QString text = unitsCode;
  ReplaceOneKind(text, {"F6", "F5", "F4", "F2", "F1"}, "F0", units);
  ReplaceOneKind(text, {"L2", "L1", "L3"}, "L0", units);
  return text;
}

TDataEdit::TDataEdit(QWidget* owner) : QLineEdit(owner) { setText(QStringLiteral("0")); }

void TDataEdit::SetCaption(const QString& value) {
  fCaption = value;
  UpdateLabel();
}

void TDataEdit::SetIntegerOnly(bool value) {
  fIntegerOnly = value;
  if (value && !fLoading) {
    // Re-applying both limits pulls them into the 32-bit range; the maximum goes first so the
    // minimum is then checked against the already clamped maximum.
    SetMaxVal(fMaxVal);
    SetMinVal(fMinVal);
  }
}

void TDataEdit::SetEditLabel(QLabel* label) {
  fEditLabel = label;
  // As buddy, the label's mnemonic moves focus to this edit.
  if (label != nullptr) label->setBuddy(this);
  UpdateLabel();
}

void TDataEdit::SetUnitsString(const QString& value) {
  fUnitsString = value;
  UpdateLabel();
}

void TDataEdit::SetUnits(int value) {
  // Clamps to 1 through 3: 0 becomes 1 and 5 becomes 3.
  fUnits = value <= 0 ? 1 : value > 3 ? 3 : value;
  UpdateLabel();
}

void TDataEdit::SetEnabled(bool value) {
  setEnabled(value);
  UpdateLabel();
}

void TDataEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // Also catches enabling through the parent widget, so the label stays greyed exactly when the
  // edit is.
  if (event->type() == QEvent::EnabledChange) UpdateLabel();
}

// The current number, or NaN when the text does not evaluate.
static long double NumberOrNaN(const TDataEdit& edit) {
  try {
    return edit.Number();
  } catch (const Exception&) {
    return std::numeric_limits<long double>::quiet_NaN();
  }
}

void TDataEdit::SetMinVal(long double value) {
  if (!fLoading) {
    if (value > fMaxVal) value = fMaxVal;
    if (fIntegerOnly) value = std::clamp(value, kIntMin, kIntMax);
  }
  fMinVal = value;
  if (!fLoading) {
    // Text that does not evaluate gives NaN, which fails the >= test, so such text is replaced
    // with the minimum.
    const long double current = NumberOrNaN(*this);
    if (!(current >= fMinVal)) SetNumber(fMinVal);
  }
}

void TDataEdit::SetMaxVal(long double value) {
  if (!fLoading) {
    if (value < fMinVal) value = fMinVal;
    if (fIntegerOnly) value = std::clamp(value, kIntMin, kIntMax);
  }
  fMaxVal = value;
  if (!fLoading) {
    // A NaN current value compares false here, so unreadable text is left as it stands when only
    // the maximum changes.
    const long double current = NumberOrNaN(*this);
    if (current > fMaxVal) SetNumber(fMaxVal);
  }
}

long double TDataEdit::Number() const { return EvaluateExpression(text()); }

void TDataEdit::SetNumber(long double value) {
  // While loading, the value is written unclamped because the limits may not have been set yet.
  if (!fLoading) value = std::clamp(value, fMinVal, fMaxVal);
  setText(Format(value));
}

QString TDataEdit::Format(long double value) const {
  if (!fHex) return FloatToStr8(value);
  // A 32-bit value in at least four digits; negative values in two's
  // complement, as the evaluator reads "$FFFFFFFF" back as -1.
  const long double rounded = std::nearbyint(std::clamp(value, kIntMin, static_cast<long double>(UINT32_MAX)));
  const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded));
  return QLatin1Char('$') + QString::number(bits, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

bool TDataEdit::CloseQuery() {
  Validate();
  return fOK;
}

void TDataEdit::Validate() {
  fOK = false;
  // The message box in Refuse can move the focus and call Validate again through focusOutEvent;
  // the static flag makes such a nested call return with fOK false. The destructor below clears
  // the flag on every exit, including thrown ones.
  if (sValidating) return;
  sValidating = true;
  struct Done {
    ~Done() { sValidating = false; }
  } done;
  try {
    const long double value = Number();
    if (fIntegerOnly && value != std::trunc(value)) throw EIntError("Entry must be an integer.");
    // The negated comparisons also reject a NaN result.
    if (!(value >= fMinVal)) throw EMinError("Entry must be greater than or equal to ");
    if (!(value <= fMaxVal)) throw EMaxError("Entry must be less than or equal to ");
    // Only a valid entry is rewritten in canonical form; a refused one keeps the typed text unless
    // a limit replaces it.
    setText(Format(value));
    fOK = true;
  } catch (const EAssignError& e) {
    Refuse(fIntegerOnly ? QStringLiteral("Entry must be a valid integer.") : e.Message());
  } catch (const EIntError& e) {
    Refuse(e.Message());
  } catch (const EMinError& e) {
    // For example, with a minimum of 0 an entry of -3 becomes "0" and the message ends in "0".
    SetNumber(fMinVal);
    Refuse(e.Message() + Format(fMinVal));
  } catch (const EMaxError& e) {
    SetNumber(fMaxVal);
    Refuse(e.Message() + Format(fMaxVal));
  } catch (const Exception& e) {
    // An arithmetic failure ("1/0"): said like any other bad entry, since
    // nothing above the field could do better with it.
    Refuse(e.Message());
  }
}

void TDataEdit::Refuse(const QString& message) {
  Prompts().Message(TMsgKind::Information, message);
  // Focus is taken back only when the edit is visible, since a hidden widget cannot hold focus.
  if (isVisible()) setFocus(Qt::OtherFocusReason);
}

void TDataEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Leaving the field for another control of the window validates; a menu
  // or another window taking the focus for a moment does not.
  const Qt::FocusReason reason = event->reason();
  // These two focus reasons mean another window or a popup took the focus, so validation waits
  // until the user really leaves the field.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  Validate();
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The key is accepted so Enter does not also press the dialog's default button; selecting all
    // prepares the field for a new entry.
    Validate();
    selectAll();
    event->accept();
    return;
  }
  static const QString kOperators = QStringLiteral("+-/*^=%!");
  const QString typed = event->text();
  // After Enter the whole text is selected; typing an operator then moves to the end instead of
  // replacing the text, so "12" followed by "*3" gives "12*3".
  if (typed.size() == 1 && kOperators.contains(typed[0]) && hasSelectedText() && selectedText() == text())
    end(false);
  QLineEdit::keyPressEvent(event);
}

void TDataEdit::UpdateLabel() {
  if (fEditLabel == nullptr) return;
  fEditLabel->setEnabled(isEnabled());
  // For example, caption "Length" with a units code gives "Length (unit name)"; with no units code
  // only the caption is shown.
  fEditLabel->setText(fUnitsString.isEmpty() ? fCaption
                                             : fCaption + " (" + DataEditUnitName(fUnitsString, fUnits) + ")");
}

}  // namespace pylox
