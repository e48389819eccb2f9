// The expression evaluator and number formatting.
//
// The evaluator works on text: parenthesised groups
// are evaluated first and replaced by their value written with 18
// significant digits; the remaining text is split into operands and binary
// operators, and the operators are applied level by level, left to right,
// each result again written with 18 digits. An operand is a constant, a
// function prefix applied to the rest of the operand, a factorial, a
// hexadecimal integer or a decimal number in the user's format.
#include "frontend/components/Misc.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace pylox {

// A UTF-8 copy of the message is built once here and kept alongside it.
Exception::Exception(QString message)
    : fMessage(std::move(message)), fUtf8(fMessage.toStdString()) {}

// ---------------------------------------------------------------------------
// Number formatting and reading.

QChar DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  // If the locale gives an empty decimal point, '.' is used instead.
  return point.isEmpty() ? QLatin1Char('.') : point.front();
}

QString FormatGeneral(long double value, int digits, QChar decimalSeparator) {
  // NaN, the infinities and zero return fixed text before to_chars, whose scientific form the rest
  // of the function relies on.
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (value == 0) return QStringLiteral("0");
  if (digits < 1) digits = 1;
  if (digits > 18) digits = 18;

  // d.ddddde±x, correctly rounded, independent of the C locale.
  char buffer[64];
  // With digits significant digits, to_chars writes one digit before the point and digits - 1
  // after it: 1234.5 at 18 digits gives 1.23450000000000000e+03.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific, digits - 1);
  const std::string text(buffer, written.ptr);
  const auto e = text.find('e');
  std::string mantissa;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') mantissa += text[i];
  // Trailing zeros are dropped after the exponent is read, so 1.23450000000000000e+03 leaves
  // mantissa 12345 and exponent 3.
  const int exponent = std::stoi(text.substr(e + 1));
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  QString result;
  if (value < 0) result += QLatin1Char('-');
  // Plain notation is used for exponents from -4 to digits - 1. Mantissa 12345 with exponent 3
  // splits into 1234 and 5, giving 1234.5; mantissa 12 with exponent -4 gives 0.00012.
  if (exponent >= -4 && exponent < digits) {
    if (exponent >= 0) {
      // Zeros are padded on when the exponent runs past the kept digits, so mantissa 12 with
      // exponent 4 gives 12000.
      std::string whole = mantissa.substr(0, std::min<size_t>(mantissa.size(), exponent + 1));
      while (static_cast<int>(whole.size()) < exponent + 1) whole += '0';
      result += QString::fromLatin1(whole);
      if (static_cast<int>(mantissa.size()) > exponent + 1) {
        result += decimalSeparator;
        result += QString::fromLatin1(mantissa.substr(exponent + 1));
      }
    } else {
      result += QLatin1Char('0');
      result += decimalSeparator;
      result += QString(-exponent - 1, QLatin1Char('0'));
      result += QString::fromLatin1(mantissa);
    }
  } else {
    // Outside that range, 1.2e-5 gives 1.2E-5 and 1e20 at 18 digits gives 1E20, with no plus sign
    // or leading zeros in the exponent.
    result += QLatin1Char(mantissa[0]);
    if (mantissa.size() > 1) {
      result += decimalSeparator;
      result += QString::fromLatin1(mantissa.substr(1));
    }
    result += QLatin1Char('E');
    if (exponent < 0) result += QLatin1Char('-');
    result += QString::number(std::abs(exponent));
  }
  return result;
}

QString FormatGeneral(long double value, int digits) {
  return FormatGeneral(value, digits, DecimalSeparator());
}

bool TryStrToFloat(const QString& text, long double& value, QChar decimalSeparator) {
  // Syntax check, building the C form of the number on the way.
  std::string c;
  int i = 0;
  const int n = text.size();
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    // A leading '+' is left out of the C form because from_chars does not accept it.
    if (text[i] == QLatin1Char('-')) c += '-';
    ++i;
  }
  int mantissaDigits = 0;
  // Only ASCII digits count; isDigit alone would also admit digits from other scripts.
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
    c += static_cast<char>(text[i++].unicode());
    ++mantissaDigits;
  }
  // Only the given separator acts as a decimal point, so with ',' the text 1,5 reads as 1.5 while
  // 1.5 fails.
  if (i < n && text[i] == decimalSeparator) {
    c += '.';
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
      c += static_cast<char>(text[i++].unicode());
      ++mantissaDigits;
    }
  }
  // At least one mantissa digit is needed on either side of the separator: ".5" and "5." pass,
  // while "." and "-" fail.
  if (mantissaDigits == 0) return false;
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    c += 'e';
    ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
      c += static_cast<char>(text[i++].unicode());
    }
    int exponentDigits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
      c += static_cast<char>(text[i++].unicode());
      ++exponentDigits;
    }
    // An exponent marker needs digits after it, so "1e" and "1e-" fail.
    if (exponentDigits == 0) return false;
  }
  // Any leftover character, a blank included, makes the whole text invalid.
  if (i != n) return false;
  long double result = 0;
  const auto parsed = std::from_chars(c.data(), c.data() + c.size(), result);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow fails.
    const auto e = c.find('e');
    // For example, 1e-99999 returns true with 0, while 1e99999 returns false.
    if (e != std::string::npos && c[e + 1] == '-') {
      value = 0;
      return true;
    }
    return false;
  }
  if (parsed.ec != std::errc() || parsed.ptr != c.data() + c.size()) return false;
  value = result;
  return true;
}

bool TryStrToFloat(const QString& text, long double& value) {
  return TryStrToFloat(text, value, DecimalSeparator());
}

// The constructor saves the default locale and switches it to C for the object's lifetime, so
// DecimalSeparator yields '.' meanwhile; the destructor puts the saved locale back, so nested
// instances unwind correctly only in reverse order.
TFileNumberFormat::TFileNumberFormat() : fSaved(QLocale()) { QLocale::setDefault(QLocale::c()); }
TFileNumberFormat::~TFileNumberFormat() { QLocale::setDefault(fSaved); }

// ---------------------------------------------------------------------------
// The evaluator.

namespace {

// Operand matches these names as prefixes in this order, so each longer name must come before any
// name it begins with: arctanh before arctan, tanh before tan, cosh before cos and sinh before
// sin.
const char* const kFunctionNames[] = {
    "arctanh", "arctan", "cotan", "tanh",  "tan",   "arccosh", "arccos", "cosh",
    "cos",     "sec",    "arcsinh", "arcsin", "sinh", "sin",    "csc",    "abs",
    "frac",    "int",    "ln",    "round", "ceil",  "floor",   "log",    "sqrt"};

[[noreturn]] void Fail(const char* reason) {
  // A carriage return separates the fixed heading from the reason.
  throw EAssignError(QStringLiteral("Entry could not be evaluated:\r") + QLatin1String(reason));
}

[[noreturn]] void InvalidOp() { throw EInvalidOp(QStringLiteral("Invalid floating point operation")); }
[[noreturn]] void ZeroDivide() { throw EZeroDivide(QStringLiteral("Floating point division by zero")); }
[[noreturn]] void Overflow() { throw EOverflow(QStringLiteral("Floating point overflow")); }

// The arithmetic failures that the platform would raise.
long double Checked(long double result) {
  // NaN raises EInvalidOp and either infinity raises EOverflow.
  if (std::isnan(result)) InvalidOp();
  if (std::isinf(result)) Overflow();
  return result;
}

long double Divide(long double a, long double b) {
  // 0/0 is an invalid operation; any other x/0 is a division by zero.
  if (b == 0) {
    if (a == 0) InvalidOp();
    ZeroDivide();
  }
  return Checked(a / b);
}

// A logarithm-like function: a pole at `pole` (division by zero) and invalid
// arguments (NaN).
long double WithPole(long double result, bool atPole) {
  // atPole is tested first because the library returns an infinity at the pole, which Checked
  // would report as an overflow.
  if (atPole) ZeroDivide();
  return Checked(result);
}

long double Power(long double a, long double b) {
  // Any base to the power 0 gives 1, 0^0 included. 0 to a negative power is a division by zero,
  // and a negative base with a fractional exponent yields NaN, which Checked reports as invalid.
  if (b == 0) return 1;
  if (a == 0 && b < 0) ZeroDivide();
  return Checked(std::pow(a, b));
}

bool IsFunctionName(const QString& text) {
  const QString lower = text.toLower();
  for (const char* name : kFunctionNames)
    if (lower == QLatin1String(name)) return true;
  // '!' and '$' count as names too, so a minus right after either one alone is taken as a sign.
  return text == QLatin1String("!") || text == QLatin1String("$");
}

long double Factorial(long double x) {
  // Non-integers fail. A negative integer gives the negated factorial of its magnitude, so -3
  // gives -6, and 0 gives 1.
  if (x != std::trunc(x)) Fail("! (factoral) applicable to integers only");
  const long double n = std::fabs(x);
  if (n > 1754) Overflow();  // beyond the range of the extended type
  long double product = 1;
  for (int k = 2; k <= static_cast<int>(n); ++k) product *= k;
  return x < 0 ? -product : product;
}

long double Hexadecimal(const QString& operand) {
  const QString digits = operand.mid(1);
  // One to eight hex digits must follow '$', so the value fits in 32 bits; "$" alone or "$1G"
  // fails.
  bool ok = !digits.isEmpty() && digits.size() <= 8;
  for (QChar c : digits) {
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) ok = false;
  }
  if (!ok) Fail("invalid use of $ (hex function)");
  const std::uint32_t value = digits.toUInt(nullptr, 16);
  return static_cast<std::int32_t>(value);  // $FFFFFFFF is -1, as a 32-bit integer
}

long double Operand(QString operand, QChar dp);

long double ApplyFunction(const QString& name, long double x) {
  // Callers pass only lowercase entries of kFunctionNames, so the final fallthrough is reached
  // only for sqrt. For arctanh, ±1 is a pole.
  if (name == QLatin1String("arctanh")) return WithPole(std::atanh(x), std::fabs(x) == 1);
  if (name == QLatin1String("arctan")) return Checked(std::atan(x));
  // cotan, sec and csc divide 1 by tan, cos or sin, so a zero from that function raises a division
  // by zero.
  if (name == QLatin1String("cotan")) return Divide(1, std::tan(x));
  if (name == QLatin1String("tanh")) return Checked(std::tanh(x));
  if (name == QLatin1String("tan")) return Checked(std::tan(x));
  if (name == QLatin1String("arccosh")) return Checked(std::acosh(x));
  if (name == QLatin1String("arccos")) return Checked(std::acos(x));
  if (name == QLatin1String("cosh")) return Checked(std::cosh(x));
  if (name == QLatin1String("cos")) return Checked(std::cos(x));
  if (name == QLatin1String("sec")) return Divide(1, std::cos(x));
  if (name == QLatin1String("arcsinh")) return Checked(std::asinh(x));
  if (name == QLatin1String("arcsin")) return Checked(std::asin(x));
  if (name == QLatin1String("sinh")) return Checked(std::sinh(x));
  if (name == QLatin1String("sin")) return Checked(std::sin(x));
  if (name == QLatin1String("csc")) return Divide(1, std::sin(x));
  if (name == QLatin1String("abs")) return std::fabs(x);
  if (name == QLatin1String("frac")) return x - std::trunc(x);
  if (name == QLatin1String("int")) return std::trunc(x);
  // ln and log raise a division by zero at 0 and, through Checked, an invalid operation for
  // negative arguments.
  if (name == QLatin1String("ln")) return WithPole(std::log(x), x == 0);
  if (name == QLatin1String("round")) return std::nearbyint(x);  // halves to even
  if (name == QLatin1String("ceil")) return std::ceil(x);
  if (name == QLatin1String("floor")) return std::floor(x);
  if (name == QLatin1String("log")) return WithPole(std::log10(x), x == 0);
  return Checked(std::sqrt(x));  // "sqrt"
}

// The value of one operand: a number, pi or e, a function of an operand,
// a factorial or a hexadecimal number.
long double Operand(QString operand, QChar dp) {
  // Every "--" is removed, so a doubled sign cancels: "--5" reads as 5.
  operand.replace(QLatin1String("--"), QString());
  // Constants and function names are matched without regard to case, so PI and SIN work, while the
  // remainder is passed on with its case kept.
  const QString lower = operand.toLower();
  if (lower == QLatin1String("pi")) return 3.1415926535897932385L;
  if (lower == QLatin1String("-pi")) return -3.1415926535897932385L;
  if (lower == QLatin1String("e")) return std::exp(1.0L);
  if (lower == QLatin1String("-e")) return -std::exp(1.0L);
  for (const char* name : kFunctionNames) {
    const QLatin1String prefix(name);
    // The remainder is itself an operand, so functions nest: sqrtsqrt16 gives sqrt(sqrt(16)) = 2,
    // and sin-pi gives sin(-π).
    if (lower.startsWith(prefix))
      return ApplyFunction(prefix, Operand(operand.mid(prefix.size()), dp));
  }
  // Factorial is tested after the function names, so sin3! means sin(6), not (sin 3)!.
  if (operand.endsWith(QLatin1Char('!'))) return Factorial(Operand(operand.chopped(1), dp));
  if (operand.startsWith(QLatin1Char('$'))) return Hexadecimal(operand);
  long double value = 0;
  if (!TryStrToFloat(operand, value, dp)) Fail("invalid character(s) in expression");
  return value;
}

std::int64_t TruncToInt64(long double x) {
  const long double t = std::trunc(x);
  // The range test comes before the cast because converting an out-of-range value to int64 is
  // undefined; NaN fails the test as well.
  if (!(t >= -9223372036854775808.0L && t < 9223372036854775808.0L)) InvalidOp();
  return static_cast<std::int64_t>(t);
}

// One operand-operator-operand triple, its value written as text.
QString Apply(QChar op, const QString& left, const QString& right, QChar dp) {
  const long double a = Operand(left, dp);
  const long double b = Operand(right, dp);
  switch (op.unicode()) {
    // Each result goes back as 18-digit text with the same separator, so Operand can read it as
    // the next operand.
    case '^': return FormatGeneral(Power(a, b), 18, dp);
    case '*': return FormatGeneral(Checked(a * b), 18, dp);
    case '/': return FormatGeneral(Divide(a, b), 18, dp);
    case '%': {
      const std::int64_t ia = TruncToInt64(a);
      const std::int64_t ib = TruncToInt64(b);
      if (ib == 0) throw EDivByZero(QStringLiteral("Division by zero"));
      // -1 is special-cased to 0 because INT64_MIN % -1 overflows. Remainders truncate, so 7 % -3
      // gives 1 and -7 % 3 gives -1.
      return QString::number(ib == -1 ? 0 : ia % ib);  // sign of a
    }
    // & and | are logical: any nonzero operand counts as true, and the result is 1 or 0.
    case '&': return QLatin1String(a != 0 && b != 0 ? "1" : "0");
    case '+': return FormatGeneral(Checked(a + b), 18, dp);
    case '-': return FormatGeneral(Checked(a - b), 18, dp);
    case '|': return QLatin1String(a != 0 || b != 0 ? "1" : "0");
    // Any other character is treated as '=', since only '-' and the characters accepted by
    // IsOperator reach this function.
    default: return QLatin1String(a == b ? "1" : "0");  // '='
  }
}

// '-' is absent because the splitter decides separately whether a minus is a sign or an operator.
bool IsOperator(QChar c) {
  switch (c.unicode()) {
    case '^': case '*': case '/': case '%': case '&': case '+': case '|': case '=':
      return true;
    default:
      return false;
  }
}

bool UnaryAfter(QChar c) {
  switch (c.unicode()) {
    // After an operator or an exponent letter a minus is a sign, so in 2*-3 and 1E-5 it stays with
    // its operand.
    case '%': case '&': case '*': case '+': case '/': case '=': case 'E': case '^': case 'e': case '|':
      return true;
    default:
      return false;
  }
}

}  // namespace

long double EvaluateExpression(const QString& text) {
  // A blank entry has no value; blanks and tabs inside one are dropped.
  if (text.isEmpty()) Fail("entry cannot be blank");
  QString s = text;
  s.remove(QLatin1Char(' '));
  s.remove(QLatin1Char('\t'));
  const QChar dp = DecimalSeparator();

  // Parentheses: the innermost group first, replaced by its value.
  for (;;) {
    // Taking the first ')' and the last '(' before it always finds an innermost group: 2*(3+(4-1))
    // becomes 2*(3+3), then 2*6.
    const int close = s.indexOf(QLatin1Char(')'));
    if (close < 0) break;
    const int open = close > 0 ? s.lastIndexOf(QLatin1Char('('), close - 1) : -1;
    // A ')' with no '(' before it fails here; a '(' with no ')' stays in the text and later fails
    // as an invalid character.
    if (open < 0) Fail("() (parentheses) do not match");
    // An empty group "()" recurses on empty text and fails as a blank entry.
    const long double inner = EvaluateExpression(s.mid(open + 1, close - open - 1));
    s = s.left(open) + FormatGeneral(inner, 18, dp) + s.mid(close + 1);
  }

  // Operands and operators; a minus sign after an operator, an opening
  // function name or at the start belongs to its operand.
  std::vector<QString> operands;
  std::vector<QChar> operators;
  std::vector<bool> unary(s.size(), false);
  int start = 0;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == QLatin1Char('-')) {
      // A minus is also a sign when all the text before it is a function name, as in sin-1, or
      // when it follows another minus that is a sign.
      unary[i] = i == 0 || IsFunctionName(s.left(i)) || UnaryAfter(s[i - 1]) ||
                 (s[i - 1] == QLatin1Char('-') && unary[i - 1]);
      if (unary[i]) continue;
    } else if (!IsOperator(c)) {
      continue;
    }
    // An operand may be empty, for example before a leading '*'; Operand then rejects it.
    operands.push_back(s.mid(start, i - start));
    operators.push_back(c);
    start = i + 1;
  }
  if (start < s.size()) operands.push_back(s.mid(start));
  // A trailing operator leaves no final operand, so the counts differ and "2+" fails here.
  if (operands.size() != operators.size() + 1) Fail("invalid expression");

  // The operators by precedence, each level left to right.
  static const char* const kLevels[] = {"^", "*/%&", "+-|", "="};
  // Each level rescans from the left and folds matching operators in place: 8/4/2 gives 2/2 and
  // then 1, and 2^3^2 gives 64 because ^ also groups left to right.
  for (const char* level : kLevels) {
    size_t k = 0;
    while (k < operators.size()) {
      if (!QLatin1String(level).contains(operators[k])) {
        ++k;
        continue;
      }
      operands[k] = Apply(operators[k], operands[k], operands[k + 1], dp);
      operands.erase(operands.begin() + static_cast<long>(k) + 1);
      operators.erase(operators.begin() + static_cast<long>(k));
    }
  }
  // Reading the single remaining text here also evaluates an entry without operators, such as 5 or
  // sin0.
  return Operand(operands.front(), dp);
}

}  // namespace pylox
