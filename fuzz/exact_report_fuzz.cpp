// A sheet on any ellipsoid a text names, from fifteen arbitrary field texts: the ellipsoid's text
// is refused with a reason or gives formulas, and the report then either ends with its two
// signature lines, every value of the sheet and its rows finite, or with one of the system's error
// kinds.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "arithmetic/extended.h"
#include "datum/exact_ellipsoid.h"
#include "fuzz_input.h"
#include "report_check.h"

namespace {

void RequireFinite(kmscale::Real value) {
  if (!kmscale::IsFinite(value.value())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fuzz::FuzzInput input(data, size);
  std::string problem;
  const std::optional<kmscale::EllipsoidChoice> choice =
      kmscale::ReadEllipsoidChoice(input.Line(), problem);
  if (!choice) {
    if (problem.empty()) std::abort();
    return 0;
  }
  std::unique_ptr<kmscale::ExactEllipsoid> exact;
  if (choice->exact) exact = std::make_unique<kmscale::ExactEllipsoid>(*choice->exact);
  const kmscale::EllipsoidFormulas& formulas =
      exact ? static_cast<const kmscale::EllipsoidFormulas&>(*exact) : kmscale::KrasovskySeries();

  const kmscale::DecimalMark mark = input.Mark();
  const std::optional<kmscale::PreparedSheet> sheet =
      kmscale::fuzz::CheckReport(input.Fields(), mark, formulas, [](const kmscale::ScaleRow& row) {
        for (kmscale::Real value : {row.Kilometre, row.Parts, row.FromSouth, row.FromNorth}) {
          RequireFinite(value);
        }
      });
  if (!sheet) return 0;
  const kmscale::SheetFrames& frames = sheet->frames;
  const kmscale::SheetChart& chart = sheet->chart;
  for (kmscale::Real value :
       {frames.SouthFrameX, frames.NorthFrameX, frames.SouthParts, frames.NorthParts,
        chart.ChartUnit, chart.SheetLength, chart.SheetHeight}) {
    RequireFinite(value);
  }
  return 0;
}
