// The cost of the calculation: whole sheets through the checked extended real, and the row formulas
// on plain Extended beside them, to show what the fault checks cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "arithmetic/logarithm.h"
#include "arithmetic/sine_cosine.h"
#include "calc/geodesy_series.h"
#include "calc/kilometre_scale.h"
#include "calc/sheet_texts.h"
#include "fixtures/large_sheet.h"
#include "sheet_runs.h"

namespace {

using kmscale::Extended;
using kmscale::operator""_ext;
using kmscale::bench::RequestOf;
using kmscale::bench::RunSheet;

void BM_DefaultSheet(benchmark::State& state) {
  RunSheet(state, RequestOf(kmscale::SheetTexts{}));
}
BENCHMARK(BM_DefaultSheet);

void BM_LargeSheet(benchmark::State& state) {
  RunSheet(state, RequestOf(kmscale::fixtures::LargeSheetTexts()));
}
BENCHMARK(BM_LargeSheet)->Unit(benchmark::kMillisecond);

// The checked rows of the large sheet, once: where the rows start and how they step, and the sum of
// their meridional parts, which the unchecked rows must give bit for bit.
struct CheckedRows {
  Extended first, step, northFrameX, frameY, partsSum;
  std::size_t count;
};

CheckedRows CheckedLargeSheetRows() {
  const kmscale::SheetRequest request = RequestOf(kmscale::fixtures::LargeSheetTexts());
  const kmscale::EllipsoidFormulas& formulas = kmscale::KrasovskySeries();
  const kmscale::SheetFrames frames = ComputeFrames(request, formulas);
  const kmscale::SheetChart chart = ComputeChart(request, frames, formulas);
  CheckedRows checked = {
      0, frames.RowStep.value(), frames.NorthFrameX.value(), frames.FrameY.value(), 0, 0};
  ComputeRows(request, frames, chart, formulas, [&checked](const kmscale::ScaleRow& row) {
    if (checked.count++ == 0) checked.first = row.Kilometre.value();
    checked.partsSum += row.Parts.value();
  });
  return checked;
}

// The same row formulas on plain Extended, unchecked: the floor the checked rows are measured
// against. The running kilometre and the loop are those of the checked rows, and so are the values.
void BM_LargeSheetRawLongDouble(benchmark::State& state) {
  const CheckedRows checked = CheckedLargeSheetRows();
  if (checked.count != static_cast<std::size_t>(kmscale::fixtures::kLargeSheetRows)) {
    state.SkipWithError("the large sheet does not have the rows its fixture says");
    return;
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    Extended partsSum = 0;
    for (Extended km = checked.first; checked.northFrameX > km * 1000; km += checked.step) {
      const Extended latitude = kmscale::series::GaussKrugerLatitude(km * 1000, checked.frameY);
      const Extended parts = kmscale::series::MeridionalParts(latitude);
      benchmark::DoNotOptimize(parts);
      partsSum += parts;
      ++rows;
    }
    if (partsSum != checked.partsSum) {
      state.SkipWithError("the unchecked rows do not round as the checked ones");
      return;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}
BENCHMARK(BM_LargeSheetRawLongDouble)->Unit(benchmark::kMillisecond);

// One logarithm, ours against the C library's logl (the x87 FYL2X), over the arguments the
// meridional parts take: tan(45° + B/2) for latitudes 0° to 80°, in a fixed order.
std::vector<Extended> TangentArguments() {
  std::vector<Extended> arguments;
  for (int i = 0; i < 1024; ++i) {
    const Extended h = kmscale::series::DegreesToRadians(45 + (80.0_ext * i / 1024) / 2);
    arguments.push_back(kmscale::SineOf(h) / kmscale::CosineOf(h));
  }
  return arguments;
}

void BM_LogarithmOf(benchmark::State& state) {
  const std::vector<Extended> arguments = TangentArguments();
  for (auto _ : state) {
    for (const Extended t : arguments) benchmark::DoNotOptimize(kmscale::LogarithmOf(t));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * arguments.size()));
}
BENCHMARK(BM_LogarithmOf);

// The sine and the cosine over the angles the rows take: latitudes 0° to 80° in radians, their
// multiples 3, 5 and 7 and the half angles 45° + B/2 of the meridional parts, in a fixed order.
std::vector<Extended> RowAngles() {
  std::vector<Extended> angles;
  for (int i = 0; i < 1024; ++i) {
    const Extended phi = kmscale::series::DegreesToRadians(80.0_ext * i / 1024);
    const Extended h = kmscale::series::DegreesToRadians(45 + (80.0_ext * i / 1024) / 2);
    for (const Extended x : {phi, 3 * phi, 5 * phi, 7 * phi, h}) angles.push_back(x);
  }
  return angles;
}

void BM_SineOf(benchmark::State& state) {
  const std::vector<Extended> angles = RowAngles();
  for (auto _ : state) {
    for (const Extended x : angles) benchmark::DoNotOptimize(kmscale::SineOf(x));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * angles.size()));
}
BENCHMARK(BM_SineOf);

void BM_CosineOf(benchmark::State& state) {
  const std::vector<Extended> angles = RowAngles();
  for (auto _ : state) {
    for (const Extended x : angles) benchmark::DoNotOptimize(kmscale::CosineOf(x));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * angles.size()));
}
BENCHMARK(BM_CosineOf);

// Both of one angle, the two functions one after the other against SineCosineOf.
void BM_SineThenCosineOf(benchmark::State& state) {
  const std::vector<Extended> angles = RowAngles();
  for (auto _ : state) {
    for (const Extended x : angles) {
      benchmark::DoNotOptimize(kmscale::SineOf(x));
      benchmark::DoNotOptimize(kmscale::CosineOf(x));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * angles.size()));
}
BENCHMARK(BM_SineThenCosineOf);

#ifndef KMSCALE_NO_SINE_COSINE_OF
void BM_SineCosineOf(benchmark::State& state) {
  const std::vector<Extended> angles = RowAngles();
  for (auto _ : state) {
    for (const Extended x : angles) benchmark::DoNotOptimize(kmscale::SineCosineOf(x));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * angles.size()));
}
BENCHMARK(BM_SineCosineOf);
#endif

#if !KMSCALE_SOFTWARE_EXTENDED
void BM_CLibraryLogl(benchmark::State& state) {
  const std::vector<Extended> arguments = TangentArguments();
  for (auto _ : state) {
    for (const Extended t : arguments) benchmark::DoNotOptimize(logl(t));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * arguments.size()));
}
BENCHMARK(BM_CLibraryLogl);
#endif

}  // namespace
