// The cost of the report without a window: the number formats alone, and whole reports built line
// by line from the field texts.
#include <benchmark/benchmark.h>

#include <string>

#include "arithmetic/extended.h"
#include "calc/report.h"
#include "fixtures/large_sheet.h"
#include "sheet_runs.h"
#include "text/number_text.h"

namespace {

using kmscale::operator""_ext;

const kmscale::DecimalMark kComma = kmscale::DecimalMark::Comma();

void BM_FormatFixed(benchmark::State& state) {
  kmscale::Extended value = 4337.748_ext;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kmscale::FormatFixed(value, 9, 3, kComma));
    value += 0.001_ext;
  }
}
BENCHMARK(BM_FormatFixed);

void BM_FormatGeneral(benchmark::State& state) {
  kmscale::Extended value = 6492.1_ext;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kmscale::FormatGeneral(value, kComma));
    value += 0.1_ext;
  }
}
BENCHMARK(BM_FormatGeneral);

void BM_ParseReal(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kmscale::ParseReal("00,0000", kComma));
}
BENCHMARK(BM_ParseReal);

using kmscale::bench::RunReport;

void BM_ReportDefaultSheet(benchmark::State& state) {
  RunReport(state, kmscale::SheetTexts{});
}
BENCHMARK(BM_ReportDefaultSheet);

// About 89000 rows: 1:20000 from the equator to 80° north.
void BM_ReportLargeSheet(benchmark::State& state) {
  const kmscale::SheetTexts fields = kmscale::fixtures::LargeSheetTexts();
  RunReport(state, fields);
}
BENCHMARK(BM_ReportLargeSheet)->Unit(benchmark::kMillisecond);

}  // namespace
