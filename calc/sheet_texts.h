// A sheet from the texts of the window's fields: the texts, and the conversions and stages that
// run before a single line of the report is made.
#pragma once

#include <string>

#include "calc/decimal_mark.h"
#include "calc/kilometre_scale.h"

namespace kmscale {

// The texts of the input fields, named after the fields, exactly as typed (UTF-8). A new value
// holds the window's default texts: the one table of them, which the window shows at start-up and
// the command-line tool takes for a field not given.
struct FieldTexts {
  std::string Edit1 = "58";        // south latitude, degrees
  std::string Edit2 = "33";        // south latitude, minutes
  std::string Edit3 = "00,0000";   // south latitude, seconds
  std::string Edit4 = "148";       // west longitude, degrees
  std::string Edit5 = "55";        // west longitude, minutes
  std::string Edit6 = "00,0000";   // west longitude, seconds
  std::string Edit7 = "50";        // north latitude, minutes
  std::string Edit8 = "59";        // north latitude, degrees
  std::string Edit9 = "00,0000";   // north latitude, seconds
  std::string Edit10 = "152";      // east longitude, degrees
  std::string Edit11 = "20";       // east longitude, minutes
  std::string Edit12 = "00,0000";  // east longitude, seconds
  std::string Edit13 = "250000";   // scale denominator M of the scale 1:M
  std::string Edit14 = "52";       // main parallel, degrees
  std::string Edit15 = "62186";    // chart number, free text
};

// The default texts, for whoever needs them by name.
inline const FieldTexts kDefaultFieldTexts{};

// A sheet converted and computed up to its rows.
struct PreparedSheet {
  SheetRequest request;
  KilometreScale scale;  // frames and chart set, no rows yet
};

// Refuses a mark that cannot be told from a number (EDecimalMarkError) before anything else, then
// converts the texts and computes the frames and the chart on the given formulas in the window's
// order: the scale denominator and the twelve bound texts first, then the frames, then the main
// parallel (so a fault in the frames is reported before a bad main parallel), then the chart; last
// it refuses a sheet whose rows cannot be computed. Raises EConvertError, EMathError,
// ERowStepError or ERowRangeError too.
PreparedSheet PrepareSheet(const FieldTexts& fields, DecimalMark mark,
                           const EllipsoidFormulas& formulas = KrasovskySeries());

}  // namespace kmscale
