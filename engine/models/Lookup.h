// The one look-up helper behind every chart and table of the models:
// a straight line between tabulated points, with the end rule each table
// states. The tables themselves live next to the model that uses them.
#pragma once

#include <cstddef>
#include <span>

namespace pylox::models {

// A table of points (x[i], y[i]) with x not decreasing. For x inside the
// table the result lies on the straight line between point k - 1 and point k,
// where k is the first point whose abscissa exceeds x (so a repeated
// abscissa never divides by zero, and an x equal to a tabulated abscissa
// gives that point's ordinate). Below the first abscissa the result is
// `below`; when no abscissa exceeds x, `beyond`.
inline float lookup(std::span<const float> x, std::span<const float> y, float at, float below, float beyond) {
  const std::size_t n = x.size() < y.size() ? x.size() : y.size();
  if (n == 0) return beyond;
  if (at < x[0]) return below;
  for (std::size_t k = 1; k < n; ++k) {
    if (x[k] > at) return y[k - 1] + (y[k] - y[k - 1]) * (at - x[k - 1]) / (x[k] - x[k - 1]);
  }
  return beyond;
}

// The common end rule of the charts: the first ordinate below the table, the
// last one beyond it.
inline float lookupClamped(std::span<const float> x, std::span<const float> y, float at) {
  if (y.empty()) return 0.0f;
  return lookup(x, y, at, y.front(), y.back());
}

// A family of curves y = f(x) for curve parameters p[0..P-1]: grid holds the
// curves column by column, grid[i * P + j] = curve j at x[i]. Each curve is
// read with lookupClamped, then the curves are joined by a straight line in
// p, clamped to the first and last curve. Up to 8 curves.
inline float lookupChart(std::span<const float> p, std::span<const float> x, std::span<const float> grid, float atP,
                         float atX) {
  constexpr std::size_t kMaxCurves = 8;
  const std::size_t P = p.size() < kMaxCurves ? p.size() : kMaxCurves;
  const std::size_t N = x.size();
  float atCurve[kMaxCurves] = {};
  float column[32] = {};
  for (std::size_t j = 0; j < P; ++j) {
    for (std::size_t i = 0; i < N && i < 32; ++i) column[i] = grid[i * p.size() + j];
    atCurve[j] = lookupClamped(x, std::span<const float>(column, N < 32 ? N : 32), atX);
  }
  return lookupClamped(p.first(P), std::span<const float>(atCurve, P), atP);
}

}  // namespace pylox::models
