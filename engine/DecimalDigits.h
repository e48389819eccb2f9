// Decimal digits of a double for the fixed-column formats, rounded half away
// from zero on the exact binary value (1234.5 to four digits is 1235).
//
// The quick conversions use the shortest correctly rounded conversion of the
// standard library and fall back to the exact path only where the value lies
// exactly halfway between two results, where the library would round half
// to even. The exact path keeps forty significant digits of the value and
// rounds them; it is also the reference the quick one is tested against.
#pragma once

#include <cstddef>
#include <string>

namespace pylox::decimal {

// Room needed by quickFixed.
constexpr int kMaxFixedDecimals = 20;
constexpr std::size_t kFixedTextCapacity = 64;

// v with d decimals and the point ("-12.50", "0.", "3."), no sign on a value
// that rounds to zero, in `out` (kFixedTextCapacity characters). Returns
// false, writing nothing, where the exact path must decide: a value exactly
// halfway, 1e17 and above, more than kMaxFixedDecimals decimals.
bool quickFixed(double v, int d, char* out, std::size_t& length);

// The first n significant digits of |v| (1 <= n <= 40), |v| rounded =
// 0.m1m2..mn * 10^exp10; zero gives n zeros and exponent 0. Returns exp10.
int significantDigits(double v, int n, char* mantissa);

// The exact paths: the text exactFixed is the one quickFixed writes.
std::string exactFixed(double v, int d);
void exactSignificant(double v, int n, std::string& mantissa, int& exp10);

}  // namespace pylox::decimal
