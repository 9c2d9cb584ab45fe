// A sheet on any ellipsoid a text names, from fifteen arbitrary field texts: the ellipsoid's text
// is refused as a usage mistake or gives formulas, and the sheet then either gives finite values
// everywhere and a complete report, or ends with one of the system's error kinds.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/report.h"
#include "datum/exact_ellipsoid.h"
#include "fuzz_input.h"

namespace {

void RequireFinite(kmscale::Real value) {
  if (!std::isfinite(value.value())) std::abort();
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
  kmscale::FieldTexts fields;
  for (std::string* field :
       {&fields.Edit13, &fields.Edit1, &fields.Edit2, &fields.Edit3, &fields.Edit4, &fields.Edit5,
        &fields.Edit6, &fields.Edit8, &fields.Edit7, &fields.Edit9, &fields.Edit10, &fields.Edit11,
        &fields.Edit12, &fields.Edit14, &fields.Edit15}) {
    *field = input.Line();
  }
  std::string last, beforeLast;
  try {
    const kmscale::PreparedSheet sheet = kmscale::PrepareSheet(fields, mark, formulas);
    const kmscale::KilometreScale& s = sheet.scale;
    for (kmscale::Real value : {s.SouthFrameX, s.NorthFrameX, s.SouthParts, s.NorthParts,
                                s.ChartUnit, s.SheetLength, s.SheetHeight}) {
      RequireFinite(value);
    }
    kmscale::ComputeRows(sheet.request, s, [](const kmscale::ScaleRow& row) {
      for (kmscale::Real value : {row.Kilometre, row.Parts, row.FromSouth, row.FromNorth}) {
        RequireFinite(value);
      }
    });
    kmscale::BuildReport(
        fields, mark,
        [&](const std::string& line) {
          beforeLast = std::move(last);
          last = line;
        },
        formulas);
  } catch (const kmscale::EConvertError&) {
    return 0;
  } catch (const kmscale::EMathError&) {
    return 0;
  } catch (const kmscale::ERowStepError&) {
    return 0;
  } catch (const kmscale::ERowRangeError&) {
    return 0;
  }
  if (beforeLast != "                Вычислил:" || last != "                Проверил:")
    std::abort();
  return 0;
}
