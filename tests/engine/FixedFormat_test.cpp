#include "engine/FixedFormat.h"

#include <gtest/gtest.h>

namespace pylox {
namespace {

struct FormatCase {
  std::string got;
  std::string want;
};

TEST(FixedFormat, EditDescriptors) {
  const FormatCase cases[] = {
      {fmtI(42, 5), "   42"},
      {fmtI(123456, 5), "*****"},
      {fmtI(-7, 3), " -7"},
      {fmtF(40.0, 10, 1), "      40.0"},
      {fmtF(2.456, 6, 2), "  2.46"},
      {fmtF(-1.25, 7, 3), " -1.250"},
      {fmtF(-0.04, 6, 1), "   0.0"},   // no negative zero
      {fmtF(0.5, 4, 3), ".500"},       // leading zero dropped when the field is full
      {fmtF(123456.7, 6, 1), "******"},
      {fmtF(11.496, 8, 3), "  11.496"},
      {fmtE(1234.5, 10, 3), " 0.123E+04"},
      {fmtE(-0.00012346, 11, 4), "-0.1235E-03"},
      {fmtF(2.5, 4, 0), "  3."},
      {fmtF(0.06, 5, 1), "  0.1"},
      {fmtF(9.96, 5, 1), " 10.0"},
      {fmtE(0.0, 10, 3), " 0.000E+00"},
      {fmtPE(1234.5, 10, 3), " 1.235E+03"},
      {fmtPE(-0.5, 10, 3), "-5.000E-01"},
      {fmtPE(0.0, 10, 3), " 0.000E+00"},
      {fmtA("PYLOX", 8), "PYLOX   "},
      {fmtA("2023.9.01xxxxxxx", 12), "2023.9.01xxx"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FixedFormat, LineBuilderJoinsPieces) {
  EXPECT_EQ(Line().x(5).a("TOTAL LOAD =").f(150.0, 10, 1).a(" TONS").str(), "     TOTAL LOAD =     150.0 TONS");
}

TEST(FixedFormat, ParsesNumbersWithoutTheLocale) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{"1", true, 1.0},       {"-2.5", true, -2.5},   {"+3.", true, 3.0},
                        {".5", true, 0.5},      {"1E3", true, 1000.0},  {"1.5D2", true, 150.0},
                        {"0.12345679", true, 0.12345679},
                        {"1,5", false, 0.0},    {"abc", false, 0.0},    {"", false, 0.0},
                        {"1.2.3", false, 0.0},  {"--1", false, 0.0}};
  for (const auto& c : cases) {
    double v = 0.0;
    EXPECT_EQ(parseReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  long long i = 0;
  EXPECT_TRUE(parseInteger("12", i));
  EXPECT_EQ(i, 12);
  EXPECT_FALSE(parseInteger("1.0", i));
  EXPECT_FALSE(parseInteger("x", i));
}

}  // namespace
}  // namespace pylox
