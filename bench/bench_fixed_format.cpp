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

BENCHMARK_MAIN();
