// The errors of the chart's calculation: a sheet that has no kilometre scale to compute. The
// arithmetic's faults are in arithmetic/errors.h, the texts' in text/.
#pragma once

#include "arithmetic/errors.h"

namespace kmscale {

// A scale denominator for which the step table has no row step.
class ERowStepError : public Exception {
 public:
  explicit ERowStepError(int scaleDenominator);
};

// A sheet whose row loop would not end in reasonable time: more rows than a kilometre scale can
// have, or kilometre values too large to grow by the row step. Frame latitudes far outside −90°
// to 90° lead here, and so does an ellipsoid far larger than the Earth.
class ERowRangeError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace kmscale
