// The expression evaluator behind every number the user types,
// the exception classes shared by the front end's components, and the number
// formatting of the front end (general format, user's decimal separator).
//
// "The user's locale" is QLocale() — the application's default locale. A file
// reader or writer that needs "." and "," for the duration of its work makes a
// TFileNumberFormat on the stack; the previous default comes back when it goes
// out of scope, also on an exception.
#pragma once

#include <QLocale>
#include <QString>

#include <exception>
#include <string>

namespace pylox {

// The general exception of the front end: a message meant for the user.
// what() gives the message in UTF-8.
class Exception : public std::exception {
 public:
  explicit Exception(QString message);
  const QString& Message() const { return fMessage; }
  const char* what() const noexcept override { return fUtf8.c_str(); }

 private:
  QString fMessage;
  std::string fUtf8;
};

// Raised by EvaluateExpression and by text entry into grid cells.
class EAssignError : public Exception {
  using Exception::Exception;
};
// Raised by the text word reader: a file that cannot be read, a word that is
// not the number expected, a read past the end.
class EInOutError : public Exception {
  using Exception::Exception;
};
// A value of the wrong kind asked of a grid-table column ("Data of wrong type").
class EInvalidCast : public Exception {
  using Exception::Exception;
};
// An index outside a list ("List index out of bounds (%d)", "Index out of bounds").
class EListError : public Exception {
  using Exception::Exception;
};
// A malformed column-definition stream, or a structural error of a table.
class EReadError : public Exception {
  using Exception::Exception;
};
// Arithmetic failures of the evaluator. They are not EAssignError: they
// propagate to the caller unchanged, so that it can tell a typing error from
// a value that cannot be computed.
class EMathError : public Exception {
  using Exception::Exception;
};
class EZeroDivide : public EMathError {  // "Floating point division by zero"
  using EMathError::EMathError;
};
class EInvalidOp : public EMathError {  // "Invalid floating point operation"
  using EMathError::EMathError;
};
class EOverflow : public EMathError {  // "Floating point overflow"
  using EMathError::EMathError;
};
class EDivByZero : public EMathError {  // "Division by zero" (integer remainder %)
  using EMathError::EMathError;
};

// Evaluates a number or an arithmetic expression typed by the user.
// Numbers are read with the user's decimal separator. Raises EAssignError with
// "Entry could not be evaluated:" + CR + the reason; arithmetic failures raise
// an EMathError.
long double EvaluateExpression(const QString& text);

// The user's decimal separator (of QLocale()).
QChar DecimalSeparator();

// The general number format: `digits` significant digits;
// fixed notation when the magnitude is at least 0.0001 and has at most
// `digits` digits before the point, scientific otherwise ("1.5E20", "1E-5",
// the exponent without "+" and without leading zeros); trailing zeros and a
// trailing point removed; infinities and NaN as "INF", "-INF", "NAN".
QString FormatGeneral(long double value, int digits, QChar decimalSeparator);
// The same with the user's decimal separator.
QString FormatGeneral(long double value, int digits);
// How the front end shows a number to the user: 8 significant digits.
inline QString FloatToStr8(long double value) { return FormatGeneral(value, 8); }

// Reads a whole decimal number: optional sign, digits with at most one
// decimal separator (at least one digit), optional exponent E or e with an
// optional sign. No spaces, no thousands separators. False when the text is
// not such a number or is out of the range of long double.
bool TryStrToFloat(const QString& text, long double& value, QChar decimalSeparator);
// The same with the user's decimal separator.
bool TryStrToFloat(const QString& text, long double& value);

// For the lifetime of the object the user's number format is "." decimal and
// "," thousands (the C locale); the previous default locale is restored by
// the destructor.
class TFileNumberFormat {
 public:
  TFileNumberFormat();
  ~TFileNumberFormat();
  TFileNumberFormat(const TFileNumberFormat&) = delete;
  TFileNumberFormat& operator=(const TFileNumberFormat&) = delete;

 private:
  QLocale fSaved;
};

}  // namespace pylox
