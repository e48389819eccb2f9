// Fixed-column text in the line notation of the engine's reports:
// nX blanks, Iw integers, Fw.d fixed, Ew.d and 1PEw.d exponent forms, Aw text.
// Numbers always use "." whatever the process locale; a value that does not
// fit its field prints as w asterisks.
#pragma once

#include <string>
#include <string_view>

namespace pylox {

std::string blanks(int n);
std::string repeat(char c, int n);
std::string fmtI(long long value, int w);
std::string fmtF(double value, int w, int d);
std::string fmtE(double value, int w, int d);    // 0.ddddE+xx
std::string fmtPE(double value, int w, int d);   // 1PE: x.dddE+xx
std::string fmtA(std::string_view text, int w);

// Builds one line piece by piece: Line().x(5).a("TOTAL LOAD =").f(v, 10, 1).
class Line {
 public:
  Line& x(int n) { text_ += blanks(n); return *this; }
  Line& a(std::string_view s) { text_ += s; return *this; }
  Line& a(std::string_view s, int w) { text_ += fmtA(s, w); return *this; }
  Line& i(long long v, int w) { text_ += fmtI(v, w); return *this; }
  Line& f(double v, int w, int d) { text_ += fmtF(v, w, d); return *this; }
  Line& e(double v, int w, int d) { text_ += fmtE(v, w, d); return *this; }
  Line& pe(double v, int w, int d) { text_ += fmtPE(v, w, d); return *this; }
  Line& fill(char c, int n) { text_ += repeat(c, n); return *this; }
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }

 private:
  std::string text_;
};

// Parses a number the way the engine's reader does ("." decimal point,
// optional exponent with E or D), independent of the locale. Returns false
// when the whole text is not a number.
bool parseReal(std::string_view text, double& value);
bool parseInteger(std::string_view text, long long& value);

}  // namespace pylox
