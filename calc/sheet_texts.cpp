#include "calc/sheet_texts.h"

#include "text/decimal_mark.h"
#include "text/number_text.h"

namespace kmscale {

namespace {

// Degrees, minutes and seconds texts of one bound, converted in this order.
Real BoundFromTexts(const AngleTexts& bound, DecimalMark mark) {
  const Real d = ParseReal(bound.degrees, mark);
  const Real m = ParseReal(bound.minutes, mark);
  const Real s = ParseReal(bound.seconds, mark);
  return DmsToDegrees(d, m, s);
}

}  // namespace

PreparedSheet PrepareSheet(const SheetTexts& fields, DecimalMark mark,
                           const EllipsoidFormulas& formulas) {
  if (!DecimalMark::CanBeToldFromNumbers(mark.text())) {
    throw EDecimalMarkError(std::string(mark.text()));
  }
  PreparedSheet sheet;
  SheetRequest& request = sheet.request;
  request.ScaleDenominator = ParseInteger(fields.scale);
  request.SouthLatitude = BoundFromTexts(fields.south, mark);
  request.WestLongitude = BoundFromTexts(fields.west, mark);
  request.NorthLatitude = BoundFromTexts(fields.north, mark);
  request.EastLongitude = BoundFromTexts(fields.east, mark);
  sheet.frames = ComputeFrames(request, formulas);
  request.MainParallel = ParseReal(fields.parallel, mark);
  sheet.chart = ComputeChart(request, sheet.frames, formulas);
  CheckRowRange(request, sheet.frames);
  if (const PreciseFormulas* precise = formulas.Precise()) {
    sheet.precise = ComputePreciseSheet(request, *precise);
  }
  return sheet;
}

}  // namespace kmscale
