// The exact ellipsoids beside the classical series: the same 89000-row sheet through the three
// stages and through the whole report (calc_bench and report_bench time the classical series), on
// the exact WGS 84 and, where the build has it, on GeographicLib's (in double), its reference.
#include <benchmark/benchmark.h>

#include <string>

#include "datum/exact_ellipsoid.h"
#include "fixtures/large_sheet.h"
#include "sheet_runs.h"
#ifdef KMSCALE_GEOGRAPHICLIB_REFERENCE
#include "datum/reference/geographiclib_ellipsoid.h"
#endif

namespace {

kmscale::EllipsoidDefinition Wgs84Definition() {
  std::string problem;
  return *kmscale::ReadEllipsoidChoice("wgs84", problem)->exact;
}

const kmscale::ExactEllipsoid& Wgs84() {
  static const kmscale::ExactEllipsoid wgs84(Wgs84Definition());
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

#ifdef KMSCALE_GEOGRAPHICLIB_REFERENCE
const kmscale::GeographicLibEllipsoid& Wgs84GeographicLib() {
  static const kmscale::GeographicLibEllipsoid wgs84(Wgs84Definition());
  return wgs84;
}

void BM_LargeSheetGeographicLib(benchmark::State& state) {
  kmscale::bench::RunSheet(state, kmscale::bench::RequestOf(kmscale::fixtures::LargeSheetTexts()),
                           Wgs84GeographicLib());
}
BENCHMARK(BM_LargeSheetGeographicLib)->Unit(benchmark::kMillisecond);

void BM_ReportLargeSheetGeographicLib(benchmark::State& state) {
  kmscale::bench::RunReport(state, kmscale::fixtures::LargeSheetTexts(), Wgs84GeographicLib());
}
BENCHMARK(BM_ReportLargeSheetGeographicLib)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
