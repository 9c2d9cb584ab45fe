// Where the rows of a sheet's kilometre scale lie on the chart computed on another ellipsoid: for a
// chart maker deciding whether re-projecting a chart onto a new datum matters at its scale.
//
// Every row of the sheet on the first formulas (its kilometre value, as the report gives it) is
// placed on the same sheet computed on the second, as that sheet's own rows are placed: the
// latitude of x = kilometre·1000 there, its meridional parts, its distance from the south frame.
// Both distances are measured from the same south frame latitude, so their difference is how far
// the row of that kilometre moves on the chart.
#pragma once

#include "calc/ellipsoid_formulas.h"
#include "calc/report.h"
#include "calc/sheet_texts.h"
#include "text/decimal_mark.h"

namespace kmscale {

// The comparison as text lines (UTF-8) handed to the receiver as each is complete: a title with the
// chart number, one line naming each set of formulas, the table (kilometre, distance from the south
// frame on the first and on the second in cm, the difference second − first in cm and in mm on the
// chart at true size) and a last line with the largest difference in magnitude and its kilometre.
// Numbers as the report writes them, under `mark`. The texts are converted and both sheets' frames
// and charts computed before the first line, in the report's order, each sheet as the report would
// compute it; raises the report's errors (EConvertError, EMathError, ERowStepError,
// ERowRangeError), and ERowRangeError naming the row, before the first line, where the southmost
// or the northmost row lies beyond a pole of the second ellipsoid, which cannot place it.
void BuildComparison(const SheetTexts& fields, DecimalMark mark, const EllipsoidFormulas& first,
                     const EllipsoidFormulas& second, const LineReceiver& receiver);

}  // namespace kmscale
