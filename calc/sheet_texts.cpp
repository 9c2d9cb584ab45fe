#include "calc/sheet_texts.h"

#include "calc/errors.h"
#include "calc/number_text.h"

namespace kmscale {

namespace {

// Degrees, minutes and seconds texts of one bound, converted in this order.
Real BoundFromTexts(const std::string& degrees, const std::string& minutes,
                    const std::string& seconds, DecimalMark mark) {
  const Real d = ParseReal(degrees, mark);
  const Real m = ParseReal(minutes, mark);
  const Real s = ParseReal(seconds, mark);
  return DmsToDegrees(d, m, s);
}

}  // namespace

PreparedSheet PrepareSheet(const FieldTexts& fields, DecimalMark mark,
                           const EllipsoidFormulas& formulas) {
  if (!DecimalMark::CanBeToldFromNumbers(mark.text())) {
    throw EDecimalMarkError(std::string(mark.text()));
  }
  PreparedSheet sheet;
  SheetRequest& request = sheet.request;
  request.ScaleDenominator = ParseInteger(fields.Edit13);
  request.SouthLatitude = BoundFromTexts(fields.Edit1, fields.Edit2, fields.Edit3, mark);
  request.WestLongitude = BoundFromTexts(fields.Edit4, fields.Edit5, fields.Edit6, mark);
  request.NorthLatitude = BoundFromTexts(fields.Edit8, fields.Edit7, fields.Edit9, mark);
  request.EastLongitude = BoundFromTexts(fields.Edit10, fields.Edit11, fields.Edit12, mark);
  sheet.scale = ComputeFrames(request, formulas);
  request.MainParallel = ParseReal(fields.Edit14, mark);
  ComputeChart(request, sheet.scale);
  CheckRowRange(request, sheet.scale);
  return sheet;
}

}  // namespace kmscale
