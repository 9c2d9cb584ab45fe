// The report of the Compute command, built from the fifteen field texts of the main window.
//
// The conversions, the three stages of the calculation and the report lines run in the window's
// order: the scale denominator and the twelve bound texts are converted first, then the frames are
// computed, then the main parallel is converted, then the chart. Each line goes to the receiver as
// soon as it is complete, so an error leaves exactly the lines made before it with the receiver:
// none for a refused text or a fault in the frames or chart, the opening lines and earlier rows
// for a fault in a row.
#pragma once

#include <functional>
#include <string>

#include "calc/sheet_texts.h"
#include "text/decimal_mark.h"

namespace kmscale {

using LineReceiver = std::function<void(const std::string& line)>;

// Builds the report for the given texts under the given decimal mark, handing each line (UTF-8,
// without a line break) to the receiver, and each row, as its line is made, to `rowReceiver` when
// one is given. Gives the sheet the rows belong to, so the drawing and the table of the same sheet
// need not compute it again. Raises EConvertError, EMathError, ERowStepError or ERowRangeError.
// On formulas that name an ellipsoid (any but the classical series) the report has one line more,
// the second, naming it with its a and 1/f, so that it cannot be taken for a classical report.
PreparedSheet BuildReport(const SheetTexts& fields, DecimalMark mark, const LineReceiver& receiver,
                          const RowReceiver& rowReceiver = nullptr,
                          const EllipsoidFormulas& formulas = KrasovskySeries());

}  // namespace kmscale
