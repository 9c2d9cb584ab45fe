// The exact ellipsoids beside the classical series: the same 89000-row sheet through the three
// stages and through the whole report (calc_bench and report_bench time the classical series).
#include <benchmark/benchmark.h>

#include <string>

#include "datum/exact_ellipsoid.h"
#include "fixtures/large_sheet.h"
#include "sheet_runs.h"

namespace {

const kmscale::ExactEllipsoid& Wgs84() {
  static const kmscale::ExactEllipsoid wgs84 = [] {
    std::string problem;
    return kmscale::ExactEllipsoid(*kmscale::ReadEllipsoidChoice("wgs84", problem)->exact);
  }();
  return wgs84;
}

void BM_LargeSheetExact(benchmark::State& state) {
  kmscale::bench::RunSheet(state, kmscale::bench::RequestOf(kmscale::fixtures::LargeSheetTexts()),
                           Wgs84());
}
BENCHMARK(BM_LargeSheetExact)->Unit(benchmark::kMillisecond);

void BM_ReportLargeSheetExact(benchmark::State& state) {
  kmscale::bench::RunReport(state, kmscale::fixtures::LargeSheetTexts(), Wgs84());
}
BENCHMARK(BM_ReportLargeSheetExact)->Unit(benchmark::kMillisecond);

}  // namespace
