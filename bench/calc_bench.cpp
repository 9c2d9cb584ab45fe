// The cost of the calculation: whole sheets through the checked extended real, and the row formulas
// on plain long double beside them, to show what the fault checks cost.
#include <benchmark/benchmark.h>

#include <cmath>

#include "calc/geodesy.h"
#include "calc/kilometre_scale.h"

namespace {

using kmscale::DmsToDegrees;
using kmscale::SheetRequest;

SheetRequest Sheet(int denominator, long double south, long double north) {
  SheetRequest r;
  r.ScaleDenominator = denominator;
  r.SouthLatitude = south;
  r.WestLongitude = DmsToDegrees(148, 55, 0);
  r.NorthLatitude = north;
  r.EastLongitude = DmsToDegrees(152, 20, 0);
  r.MainParallel = 52;
  return r;
}

void RunSheet(benchmark::State& state, const SheetRequest& request) {
  std::size_t rows = 0;
  for (auto _ : state) {
    kmscale::KilometreScale scale = kmscale::ComputeFrames(request);
    kmscale::ComputeChart(request, scale);
    kmscale::ComputeRows(request, scale, [&rows](const kmscale::ScaleRow& row) {
      benchmark::DoNotOptimize(row.FromNorth);
      ++rows;
    });
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}

void BM_DefaultSheet(benchmark::State& state) {
  RunSheet(state, Sheet(250000, DmsToDegrees(58, 33, 0).value(), DmsToDegrees(59, 50, 0).value()));
}
BENCHMARK(BM_DefaultSheet);

// About 89000 rows: 1:20000 from the equator to 80° north.
void BM_LargeSheet(benchmark::State& state) {
  RunSheet(state, Sheet(20000, 0, 80));
}
BENCHMARK(BM_LargeSheet)->Unit(benchmark::kMillisecond);

// The same row formulas on plain long double, unchecked: the floor the checked rows are measured
// against.
long double RawLatitude(long double x) {
  const long double rho = kmscale::SecondsPerRadian;
  const long double d2r = kmscale::kRadiansPerDegree;
  const long double betaS = (x / 6367558.4969L) * rho;
  const long double beta = (betaS / 3600) * d2r;
  const long double p = cosl(beta) * cosl(beta);
  const long double BxS =
      ((((50221746 + p * (293622 + p * (2350 + 22 * p))) * 1e-10L) * sinl(beta)) * cosl(beta)) *
          rho +
      betaS;
  const long double Bx = (BxS / 3600) * d2r;
  const long double r = cosl(Bx) * cosl(Bx);
  const long double Nx = 6399698.902L - r * (21562.267L - r * (108.973L - 0.612L * r));
  const long double b2 = (sinl(Bx) * (0.5L + 0.003369L * r)) * cosl(Bx);
  const long double b4 = 0.25L + r * (0.16161L + 0.00562L * r);
  const long double z = 0 / (cosl(Bx) * Nx);
  return (BxS - (((z * z) * (1 - (z * z) * (b4 - 0.12L * (z * z)))) * b2) * rho) / 3600;
}

long double RawParts(long double B) {
  const long double d2r = kmscale::kRadiansPerDegree;
  const long double phi = B * d2r;
  const long double h = phi / 2 + 45 * d2r;
  const long double lg = logl(sinl(h) / cosl(h)) * 0.434294482183L;
  const long double E =
      ((29117.96728L * sinl(phi) - 16.29615L * sinl(3 * phi)) + 0.016416L * sinl(5 * phi)) -
      0.00002L * sinl(7 * phi);
  return (lg - E * 1e-7L) * 7915.70447L;
}

void BM_LargeSheetRawLongDouble(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    for (long double km = 0.1L; km * 1000 < 8885403.0L; km += 0.1L) {
      benchmark::DoNotOptimize(RawParts(RawLatitude(km * 1000)));
      ++rows;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}
BENCHMARK(BM_LargeSheetRawLongDouble)->Unit(benchmark::kMillisecond);

}  // namespace
