// The step table: the kilometres between the rows of a kilometre scale, after the chart's scale.
#pragma once

#include <string>

#include "arithmetic/extended.h"

namespace kmscale {

// Kilometres between rows for a scale 1:M; 0 for a denominator outside the step table.
Real RowStepForScale(int scaleDenominator);

// The scales that have a row step, as ERowStepError names them: "1:20000 to 1:50000, ...,
// 1:1500000 to 1:2000000 and 1:5000000".
std::string ScalesWithRowSteps();

}  // namespace kmscale
