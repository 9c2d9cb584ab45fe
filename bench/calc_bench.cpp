// The cost of the calculation: whole sheets through the checked extended real, and the row formulas
// on plain long double beside them, to show what the fault checks cost.
#include <benchmark/benchmark.h>

#include "calc/geodesy_series.h"
#include "calc/kilometre_scale.h"
#include "calc/sheet_texts.h"
#include "fixtures/large_sheet.h"
#include "sheet_runs.h"

namespace {

using kmscale::bench::RequestOf;
using kmscale::bench::RunSheet;

void BM_DefaultSheet(benchmark::State& state) {
  RunSheet(state, RequestOf(kmscale::FieldTexts{}));
}
BENCHMARK(BM_DefaultSheet);

void BM_LargeSheet(benchmark::State& state) {
  RunSheet(state, RequestOf(kmscale::fixtures::LargeSheetTexts()));
}
BENCHMARK(BM_LargeSheet)->Unit(benchmark::kMillisecond);

// The same row formulas on plain long double, unchecked: the floor the checked rows are measured
// against. The running kilometre and the loop are those of the checked rows.
void BM_LargeSheetRawLongDouble(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    for (long double km = 0.1L; km * 1000 < 8885403.0L; km += 0.1L) {
      const long double latitude = kmscale::series::GaussKrugerLatitude(km * 1000, 500000.0L);
      benchmark::DoNotOptimize(kmscale::series::MeridionalParts(latitude));
      ++rows;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}
BENCHMARK(BM_LargeSheetRawLongDouble)->Unit(benchmark::kMillisecond);

}  // namespace
