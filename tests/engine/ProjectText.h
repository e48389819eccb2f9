// Project files written from values given in SI units, as entered in an SI
// project or converted to the English units of its twin (ft, pcf, psf, psi,
// in, tons), so that tests can run the same project in both unit systems.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace pylox::testing {

class ProjectText {
 public:
  explicit ProjectText(bool si) : si_(si) {}
  ProjectText& line(const std::string& text) {
    lines_.push_back(text);
    return *this;
  }
  // Values of one line; each value is given in SI with its English factor.
  struct V {
    double si;
    double toEnglish;
  };
  ProjectText& values(std::initializer_list<V> vs) { return values(std::vector<V>(vs)); }
  ProjectText& values(const std::vector<V>& vs) {
    std::string l;
    for (const V& v : vs) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.9g ", si_ ? v.si : v.si * v.toEnglish);
      l += buf;
    }
    return line(l);
  }
  bool si() const { return si_; }
  std::vector<std::string> lines() const { return lines_; }
  std::string text() const {
    std::string t;
    for (const std::string& l : lines_) t += l + "\n";
    return t;
  }

 private:
  bool si_;
  std::vector<std::string> lines_;
};

constexpr double kLength = 3.2808;        // m to ft
constexpr double kWeight = 6.3659;        // kN/m³ to pcf
constexpr double kStress = 20.885;        // kPa to psf
constexpr double kModulus = 20.885 / 144; // kPa to psi
constexpr double kSlump = 1000.0 / 25.4;  // m to in
constexpr double kForce = 0.1124;         // kN to tons

inline ProjectText::V len(double m) { return {m, kLength}; }
inline ProjectText::V num(double x) { return {x, 1.0}; }

}  // namespace pylox::testing
