// The expression evaluator, as tables of cases.
#include <gtest/gtest.h>

#include "tests/frontend/components/QtPrinters.h"

#include <cmath>
#include <string>

#include "frontend/components/Misc.h"
#include "tests/frontend/components/LocaleGuard.h"

namespace pylox {
namespace {

using test::LocaleGuard;

constexpr long double kPi = 3.1415926535897932385L;
const long double kE = std::exp(1.0L);

struct ValueCase {
  const char* text;
  long double expected;
};

// Every case with its value; checked to 1e-15 relative (18-digit rounding of
// intermediate results is below that).
const ValueCase kValues[] = {
    // Edge cases: chained powers, a leading sign, operator order, functions,
    // factorials, remainders and logic.
    {"2^3^2", 64},
    {"-2^2", 4},
    {"10-2-3", 5},
    {"sin(pi/2)", 1},
    {"sqrt(16)+1", 5},
    {"5!", 120},
    {"(1+2)!", 6},
    {"7%3", 1},
    {"-7%3", -1},
    {"1&0", 0},
    {"1|0", 1},
    {"2=2", 1},
    {"sin(-1)", std::sin(-1.0L)},
    {"$1F", 31},
    // Plain numbers, spaces and tabs.
    {"12", 12},
    {"  12 ", 12},
    {"2 +\t3", 5},
    {"1E3", 1000},
    {"1e-3*2", 0.002L},
    {"-4.5", -4.5L},
    {".5", 0.5L},
    // Precedence and order.
    {"1+2*3", 7},
    {"(1+2)*3", 9},
    {"8/2/2", 2},
    {"2*3%4", 2},
    {"7.9%2", 1},
    {"-7.9%2", -1},
    {"2^-1", 0.5L},
    {"1|0&0", 1},
    {"0|0", 0},
    {"0|1", 1},
    {"2&3", 1},
    {"2=3", 0},
    {"1+1=2", 1},
    {"0.1+0.2", 0.3L},
    // Constants, case-insensitive.
    {"pi", kPi},
    {"-pi", -kPi},
    {"PI", kPi},
    {"e", kE},
    {"-e", -kE},
    {"2*pi", 2 * kPi},
    // Functions in their test order.
    {"arctanh(0.5)", std::atanh(0.5L)},
    {"arctan(1)", kPi / 4},
    {"cotan(pi/4)", 1},
    {"tanh(1)", std::tanh(1.0L)},
    {"tan(1)", std::tan(1.0L)},
    {"arccosh(2)", std::acosh(2.0L)},
    {"arccos(0)", kPi / 2},
    {"cosh(1)", std::cosh(1.0L)},
    {"cos(0)", 1},
    {"sec(0)", 1},
    {"arcsinh(1)", std::asinh(1.0L)},
    {"arcsin(1)", kPi / 2},
    {"sinh(1)", std::sinh(1.0L)},
    {"sin(0)", 0},
    {"csc(pi/2)", 1},
    {"abs(-3)", 3},
    {"frac(2.75)", 0.75L},
    {"frac(-2.75)", -0.75L},
    {"int(-2.7)", -2},
    {"ln(e)", 1},
    {"round(2.5)", 2},
    {"round(3.5)", 4},
    {"round(-2.5)", -2},
    {"ceil(2.1)", 3},
    {"floor(-2.1)", -3},
    {"log(1000)", 3},
    {"sqrt(2)", std::sqrt(2.0L)},
    {"SIN(0)", 0},
    {"sin-1", std::sin(-1.0L)},      // "-" right after a function name starting the text is unary
    {"sinpi", std::sin(kPi)},        // the rest of the operand is itself an operand
    {"sqrt16", 4},
    // Factorial and hexadecimal operands.
    {"0!", 1},
    {"-3!", -6},
    {"3!!", 720},
    {"$ff", 255},
    {"$FFFFFFFF", -1},
    // Unary minus signs.
    {"--3", 3},
    {"2*-3", -6},
    {"2^-2", 0.25L},
    {"1E-2", 0.01L},
};

TEST(Evaluator, ValuesTable) {
  LocaleGuard point(LocaleGuard::Point());
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(c.text);
    long double value = 0;
    ASSERT_NO_THROW(value = EvaluateExpression(QString::fromUtf8(c.text)));
    const long double tolerance = 1e-15L * std::max(1.0L, std::fabs(c.expected));
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected), static_cast<double>(tolerance));
  }
}

struct ErrorCase {
  const char* text;
  const char* reason;  // after "Entry could not be evaluated:" + CR
};

const ErrorCase kErrors[] = {
    // Edge cases: nothing typed, a fractional factorial, parentheses that do
    // not match, dangling operators, signs inside an expression, unknown names.
    {"", "entry cannot be blank"},
    {"2.5!", "! (factoral) applicable to integers only"},
    {"(1+2", "invalid character(s) in expression"},
    {"1+2)", "() (parentheses) do not match"},
    {"2+", "invalid expression"},
    {"2+sin(-1)", "invalid character(s) in expression"},
    {"5-(-3)", "invalid character(s) in expression"},
    {"cosec(1)", "invalid character(s) in expression"},
    // More of the same rules.
    {")(", "() (parentheses) do not match"},
    {"()", "entry cannot be blank"},
    {" ", "invalid expression"},
    {"2++3", "invalid character(s) in expression"},
    {"*2", "invalid character(s) in expression"},
    {"2**", "invalid expression"},
    {"abc", "invalid character(s) in expression"},
    {"2..5", "invalid character(s) in expression"},
    {"1,5", "invalid character(s) in expression"},
    {"-sin(1)", "invalid character(s) in expression"},
    {"$XYZ", "invalid use of $ (hex function)"},
    {"$", "invalid use of $ (hex function)"},
    {"$123456789", "invalid use of $ (hex function)"},
    {"sin", "invalid character(s) in expression"},
    {"(2.5)!", "! (factoral) applicable to integers only"},
    {"2.5!+$zz", "! (factoral) applicable to integers only"},  // left operand first
    {"2.5!+$zz^2", "invalid use of $ (hex function)"},          // ^ before +
};

TEST(Evaluator, ErrorsTable) {
  LocaleGuard point(LocaleGuard::Point());
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(c.text);
    try {
      EvaluateExpression(QString::fromUtf8(c.text));
      ADD_FAILURE() << "no error";
    } catch (const EAssignError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Entry could not be evaluated:\r") + QString::fromUtf8(c.reason));
    }
  }
}

TEST(Evaluator, MessageIsExactlyAsShown) {
  try {
    EvaluateExpression(QString());
    FAIL();
  } catch (const EAssignError& e) {
    EXPECT_STREQ(e.what(), "Entry could not be evaluated:\rentry cannot be blank");
  }
}

TEST(Evaluator, ArithmeticFailuresPropagateUnconverted) {
  EXPECT_THROW(EvaluateExpression(QStringLiteral("1/0")), EZeroDivide);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("0/0")), EInvalidOp);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("ln(0)")), EZeroDivide);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("ln(-1)")), EInvalidOp);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("sqrt(-1)")), EInvalidOp);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("arcsin(2)")), EInvalidOp);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("5%0")), EDivByZero);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("10^6000")), EOverflow);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("0^-1")), EZeroDivide);
  EXPECT_THROW(EvaluateExpression(QStringLiteral("2000!")), EOverflow);
  // None of them is an EAssignError.
  try {
    EvaluateExpression(QStringLiteral("1/0"));
  } catch (const EAssignError&) {
    FAIL();
  } catch (const EMathError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Floating point division by zero"));
  }
}

TEST(Evaluator, IntermediateResultsHave18Digits) {
  // 1/3 is written with 18 significant digits before it is multiplied.
  const long double value = EvaluateExpression(QStringLiteral("1/3*3"));
  EXPECT_EQ(value, 0.999999999999999999L);
  // A plain operand keeps full precision.
  EXPECT_EQ(EvaluateExpression(QStringLiteral("pi")), kPi);
}

TEST(Evaluator, CommaDecimalLocale) {
  LocaleGuard comma(LocaleGuard::Comma());
  EXPECT_EQ(EvaluateExpression(QStringLiteral("2,5*2")), 5);
  EXPECT_EQ(EvaluateExpression(QStringLiteral("(1,5+1)*2")), 5);
  // Intermediate results are written and read back with the comma.
  EXPECT_NEAR(static_cast<double>(EvaluateExpression(QStringLiteral("1/4+0,25"))), 0.5, 1e-18);
  try {
    EvaluateExpression(QStringLiteral("2.5"));
    FAIL();
  } catch (const EAssignError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Entry could not be evaluated:\rinvalid character(s) in expression"));
  }
}

struct FormatCase {
  long double value;
  int digits;
  const char* text;
};

TEST(Evaluator, GeneralFormat) {
  const FormatCase cases[] = {
      {0, 8, "0"},
      {6, 8, "6"},
      {100, 8, "100"},
      {-2.5L, 8, "-2.5"},
      {0.123456789L, 8, "0.12345679"},
      {12345678, 8, "12345678"},
      {123456789, 8, "1.2345679E8"},
      {99999999.5L, 8, "1E8"},
      {1.5e20L, 8, "1.5E20"},
      {0.0001L, 8, "0.0001"},
      {0.00001L, 8, "1E-5"},
      {-0.000012345L, 8, "-1.2345E-5"},
      {1.0L / 3, 18, "0.333333333333333333"},
      {2.0L / 3, 8, "0.66666667"},
      {1e300L, 8, "1E300"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatGeneral(c.value, c.digits, QLatin1Char('.')), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(FormatGeneral(2.5L, 8, QLatin1Char(',')), QStringLiteral("2,5"));
  EXPECT_EQ(FormatGeneral(INFINITY, 8, QLatin1Char('.')), QStringLiteral("INF"));
  {
    LocaleGuard comma(LocaleGuard::Comma());
    EXPECT_EQ(FloatToStr8(1234.5L), QStringLiteral("1234,5"));  // no thousands separator
  }
  {
    LocaleGuard comma(LocaleGuard::Comma());
    TFileNumberFormat file;  // a file reader's or writer's scope
    EXPECT_EQ(FloatToStr8(1234.5L), QStringLiteral("1234.5"));
  }
}

TEST(Evaluator, TryStrToFloat) {
  long double v = 0;
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("3.5"), v, QLatin1Char('.')));
  EXPECT_EQ(v, 3.5L);
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("+1e3"), v, QLatin1Char('.')));
  EXPECT_EQ(v, 1000);
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("3,5"), v, QLatin1Char(',')));
  EXPECT_EQ(v, 3.5L);
  EXPECT_TRUE(TryStrToFloat(QStringLiteral("5."), v, QLatin1Char('.')));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("3,5"), v, QLatin1Char('.')));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1,000.5"), v, QLatin1Char('.')));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral(""), v, QLatin1Char('.')));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("."), v, QLatin1Char('.')));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1e"), v, QLatin1Char('.')));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral(" 1"), v, QLatin1Char('.')));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("1e99999"), v, QLatin1Char('.')));
  EXPECT_FALSE(TryStrToFloat(QStringLiteral("inf"), v, QLatin1Char('.')));
}

}  // namespace
}  // namespace pylox
