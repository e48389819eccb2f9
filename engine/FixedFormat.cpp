#include "engine/FixedFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pylox {

namespace {

std::string rightJustify(std::string s, int w) {
  if (w <= 0) return s;
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<size_t>(w), '*');
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

// Decimal digits of |v| correctly rounded far beyond single precision:
// |v| = 0.D1D2D3... * 10^exp10.
void exactDigits(double v, std::string& digits, int& exp10) {
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 40);
  std::string s(buf, r.ptr);  // d.ddd...e+xx
  const auto epos = s.find('e');
  digits.clear();
  for (size_t k = 0; k < epos; ++k)
    if (s[k] != '.') digits += s[k];
  exp10 = std::atoi(s.c_str() + epos + 1) + 1;
}

// Keeps the first n digits, rounding half away from zero as the report
// formats do (1234.5 to four digits is 1235). A carry out of the first digit
// raises the exponent.
std::string roundDigits(const std::string& digits, int n, int& exp10) {
  if (n < 0) return std::string();
  std::string kept = digits.substr(0, static_cast<size_t>(n));
  const bool up = static_cast<size_t>(n) < digits.size() && digits[static_cast<size_t>(n)] >= '5';
  if (!up) return kept;
  int k = n - 1;
  while (k >= 0 && kept[static_cast<size_t>(k)] == '9') kept[static_cast<size_t>(k--)] = '0';
  if (k >= 0) {
    ++kept[static_cast<size_t>(k)];
  } else {
    kept.insert(kept.begin(), '1');
    ++exp10;
    kept.pop_back();
    if (n == 0) kept = "1";
  }
  return kept;
}

std::string toFixed(double v, int d) {
  if (v == 0.0) return "0." + std::string(static_cast<size_t>(d), '0');
  std::string digits;
  int e = 0;
  exactDigits(v, digits, e);
  // Digits before the point: e; keep e + d digits in all.
  int keep = e + d;
  std::string kept;
  if (keep < 0) {
    kept = "";
  } else {
    int e2 = e;
    kept = roundDigits(digits, keep, e2);
    if (e2 != e) {  // carried: one more digit before the point
      e = e2;
      kept += '0';
      keep += 1;
      kept.resize(static_cast<size_t>(e + d));
    }
  }
  // Place the point: e digits before it (left-padded with zeros when e <= 0).
  std::string intPart, fracPart;
  if (e > 0) {
    intPart = kept.substr(0, static_cast<size_t>(e));
    fracPart = kept.substr(static_cast<size_t>(e));
  } else {
    intPart = "0";
    fracPart = std::string(static_cast<size_t>(std::min(-e, d)), '0') + kept;
  }
  fracPart.resize(static_cast<size_t>(d), '0');
  const bool allZero = (intPart + fracPart).find_first_not_of('0') == std::string::npos;
  std::string s = (v < 0 && !allZero ? "-" : "") + intPart;
  s += "." + fracPart;
  return s;
}

// Mantissa digits and decimal exponent of |v| rounded to `digits` significant
// digits: |v| = 0.m1m2..mn * 10^exp10.
void decompose(double v, int digits, std::string& mantissa, int& exp10) {
  if (v == 0.0) {
    mantissa.assign(static_cast<size_t>(digits), '0');
    exp10 = 0;
    return;
  }
  std::string all;
  exactDigits(v, all, exp10);
  mantissa = roundDigits(all, digits, exp10);
}

std::string exponentText(int e) {
  const char sign = e < 0 ? '-' : '+';
  const int a = std::abs(e);
  std::string digits = std::to_string(a);
  if (a <= 99) {
    if (digits.size() < 2) digits = "0" + digits;
    return std::string("E") + sign + digits;
  }
  return std::string(1, sign) + digits;  // three-digit exponents drop the letter
}

}  // namespace

std::string blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string repeat(char c, int n) { return n > 0 ? std::string(static_cast<size_t>(n), c) : std::string(); }

std::string fmtI(long long value, int w) { return rightJustify(std::to_string(value), w); }

// Right-justifies a number whose text has a leading "0." (or "-0."); when the
// field is one column short, the leading zero goes (".500" in F4.3).
static std::string fitLeadingZero(std::string s, int w) {
  if (static_cast<int>(s.size()) == w + 1) {
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  }
  return rightJustify(s, w);
}

std::string fmtF(double value, int w, int d) {
  if (!std::isfinite(value)) return std::string(static_cast<size_t>(w), '*');
  return fitLeadingZero(toFixed(value, d), w);
}

std::string fmtE(double value, int w, int d) {
  if (!std::isfinite(value)) return std::string(static_cast<size_t>(w), '*');
  std::string mant;
  int e = 0;
  decompose(value, d, mant, e);
  return fitLeadingZero((value < 0 ? "-" : "") + std::string("0.") + mant + exponentText(e), w);
}

std::string fmtPE(double value, int w, int d) {
  if (!std::isfinite(value)) return std::string(static_cast<size_t>(w), '*');
  std::string mant;
  int e = 0;
  decompose(value, d + 1, mant, e);
  const int shown = value == 0.0 ? 0 : e - 1;
  std::string s = (value < 0 ? "-" : "") + mant.substr(0, 1) + "." + mant.substr(1) + exponentText(shown);
  return rightJustify(s, w);
}

std::string fmtA(std::string_view text, int w) {
  std::string s(text.substr(0, static_cast<size_t>(w)));
  s.resize(static_cast<size_t>(w), ' ');
  return s;
}

bool parseReal(std::string_view text, double& value) {
  std::string s(text);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'E';
  size_t start = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    start = 1;
  }
  if (start >= s.size() || s[start] == '+' || s[start] == '-') return false;
  // A trailing point ("3.") is a valid number in the file.
  if (s.back() == '.') s += '0';
  // A leading point (".5") is also valid.
  std::string body = s.substr(start);
  if (body[0] == '.') body = "0" + body;
  double v = 0.0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return false;
  value = negative ? -v : v;
  return true;
}

bool parseInteger(std::string_view text, long long& value) {
  size_t start = (!text.empty() && text[0] == '+') ? 1 : 0;
  if (start >= text.size()) return false;
  long long v = 0;
  auto r = std::from_chars(text.data() + start, text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  value = v;
  return true;
}

}  // namespace pylox
