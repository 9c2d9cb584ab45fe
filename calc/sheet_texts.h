// A sheet from the texts of the window's fields: the texts, and the conversions and stages that
// run before a single line of the report is made.
#pragma once

#include <optional>
#include <string>

#include "calc/kilometre_scale.h"
#include "calc/precise_sheet.h"
#include "text/decimal_mark.h"

namespace kmscale {

// One frame bound, an angle as its three texts.
struct AngleTexts {
  std::string degrees;
  std::string minutes;
  std::string seconds;
};

// A sheet as the chart maker gives it: the texts of its frame bounds, scale, main parallel and
// chart number, exactly as typed (UTF-8). A new value holds the window's default texts: the one
// table of them, which the window shows at start-up and the command-line tool takes for a text not
// given. Which field of the window holds which text is the window's own business (ui/Unit1.cpp).
struct SheetTexts {
  AngleTexts south{"58", "33", "00,0000"};  // south frame latitude
  AngleTexts west{"148", "55", "00,0000"};  // west frame longitude
  AngleTexts north{"59", "50", "00,0000"};  // north frame latitude
  AngleTexts east{"152", "20", "00,0000"};  // east frame longitude
  std::string scale = "250000";             // scale denominator M of the scale 1:M
  std::string parallel = "52";              // main parallel, degrees
  std::string chart = "62186";              // chart number, free text
};

// The default texts, for whoever needs them by name.
inline const SheetTexts kDefaultSheetTexts{};

// A sheet converted and computed up to its rows, on formulas that its rows take too.
struct PreparedSheet {
  SheetRequest request;
  SheetFrames frames;
  SheetChart chart;
  // On formulas with precise quantities (an exact ellipsoid), the sheet's own in double-extended,
  // from which the outputs print every number as its exact value rounded once.
  std::optional<PreciseSheet> precise;
};

// Refuses a mark that cannot be told from a number (EDecimalMarkError) before anything else, then
// converts the texts and computes the frames and the chart on the given formulas in the window's
// order: the scale denominator and the twelve bound texts first, then the frames, then the main
// parallel (so a fault in the frames is reported before a bad main parallel), then the chart; last
// it refuses a sheet whose rows cannot be computed. Raises EConvertError, EMathError,
// ERowStepError or ERowRangeError too. Formulas with precise quantities give the sheet's
// PreciseSheet as well, after all of that.
PreparedSheet PrepareSheet(const SheetTexts& fields, DecimalMark mark,
                           const EllipsoidFormulas& formulas = KrasovskySeries());

}  // namespace kmscale
