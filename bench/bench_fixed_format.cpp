// Formatting cost of the report's fixed-column numbers.
#include <benchmark/benchmark.h>

#include "engine/FixedFormat.h"

static void BM_FormatResultRow(benchmark::State& state) {
  float v = 1.0f;
  for (auto _ : state) {
    std::string row = pylox::Line().x(5).f(v, 8, 1).f(v * 3.0f, 10, 2).e(v * 11.0f, 11, 4).str();
    benchmark::DoNotOptimize(row);
    v += 0.37f;
  }
}
BENCHMARK(BM_FormatResultRow);

// A row of the report's result table: length, volume, five capacities and
// the capacity per volume, eight fixed fields.
static void BM_FormatReportTableRow(benchmark::State& state) {
  float v = 1.0f;
  for (auto _ : state) {
    pylox::Line l;
    l.x(1).f(v, 8, 1).x(1).f(v * 0.7f, 8, 2);
    for (float c : {v * 31.0f, v * 17.0f, v * 48.0f, v * 10.3f, v * 5.6f}) l.f(c, 9, 2);
    l.x(1).f(v * 0.013f, 9, 2);
    benchmark::DoNotOptimize(l.str());
    v += 0.37f;
  }
}
BENCHMARK(BM_FormatReportTableRow);

BENCHMARK_MAIN();
