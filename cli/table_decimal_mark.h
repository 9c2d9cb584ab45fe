// A hint for the sheets of a series that failed under the decimal mark in force when the table
// looks saved under other regional settings: spreadsheets separate the fields with ";" where the
// mark is a comma and with "," where it is a full stop, and write the numbers with that mark. The
// mark itself still comes from the regional settings or --decimal-mark.
#pragma once

#include <optional>
#include <string>

#include "calc/sheet_texts.h"
#include "text/decimal_mark.h"

namespace kmscale::cli {

// The line that says which --decimal-mark reads the table, for a sheet that failed under `mark`:
// given when the mark that the table's separator goes with is not `mark` and one of the sheet's
// numbers (a bound's degrees, minutes or seconds, the scale, the main parallel) is written with
// that mark, as "00,0" is under ";". Nothing otherwise.
std::optional<std::string> DecimalMarkHint(char separator, const SheetTexts& failed,
                                           DecimalMark mark);

}  // namespace kmscale::cli
