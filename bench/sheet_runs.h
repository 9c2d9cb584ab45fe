// The runs that the benchmarks time: a sheet's three stages and its whole report, on the classical
// series or on other formulas.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "calc/ellipsoid_formulas.h"
#include "calc/kilometre_scale.h"
#include "calc/report.h"
#include "calc/sheet_texts.h"

namespace kmscale::bench {

// The request of a sheet given as field texts under a comma.
inline SheetRequest RequestOf(const SheetTexts& fields) {
  return PrepareSheet(fields, DecimalMark::Comma()).request;
}

// The three stages, rows counted as items.
inline void RunSheet(benchmark::State& state, const SheetRequest& request,
                     const EllipsoidFormulas& formulas = KrasovskySeries()) {
  std::size_t rows = 0;
  for (auto _ : state) {
    const SheetFrames frames = ComputeFrames(request, formulas);
    const SheetChart chart = ComputeChart(request, frames, formulas);
    ComputeRows(request, frames, chart, formulas, [&rows](const ScaleRow& row) {
      benchmark::DoNotOptimize(row.FromNorth);
      ++rows;
    });
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}

// The whole report, line by line under a comma, lines counted as items.
inline void RunReport(benchmark::State& state, const SheetTexts& fields,
                      const EllipsoidFormulas& formulas = KrasovskySeries()) {
  std::size_t lines = 0;
  for (auto _ : state) {
    BuildReport(
        fields, DecimalMark::Comma(),
        [&lines](const std::string& line) {
          benchmark::DoNotOptimize(line.data());
          ++lines;
        },
        nullptr, formulas);
  }
  state.SetItemsProcessed(static_cast<int64_t>(lines));
}

}  // namespace kmscale::bench
