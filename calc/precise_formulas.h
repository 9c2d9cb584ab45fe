// The quantities of an exact ellipsoid known beyond extended precision, so that every number the
// outputs print of them can be its exact value rounded once to the digits shown.
//
// An exact ellipsoid's EllipsoidFormulas give its quantities in extended, as the stages compute
// with them; these give, beside them, a bound on how far a row's meridional parts may lie from
// the exact value, and the same quantities again in double-extended (about 128 bits), within
// kPreciseBound of themselves. The outputs take the extended values where their bound decides
// every digit shown and the double-extended ones where it does not.
#pragma once

#include "arithmetic/exact_arithmetic.h"
#include "arithmetic/extended.h"

namespace kmscale {

// The relative bound of every double-extended quantity here (and of those computed from them in
// a few operations): 2^-105 of its value.
inline constexpr Extended kPreciseBound = 0x1p-105_ext;

class PreciseFormulas {
 public:
  virtual ~PreciseFormulas() = default;

  // The meridional parts (minutes) of latitude B (degrees).
  virtual exact::Pair PreciseParts(Real latitude) const = 0;
  // The meridional parts of the latitude whose meridian arc is exactly 1000·kilometre metres.
  virtual exact::Pair PreciseRowParts(Real kilometre) const = 0;
  // The radius (kilometres) of the parallel of latitude B.
  virtual exact::Pair PreciseParallelRadius(Real latitude) const = 0;
  // A bound (minutes) on the distance from the exact meridional parts of the latitude of
  // x = 1000·kilometre to `parts`, which the formulas gave as MeridionalParts(latitude) with
  // latitude = Latitude(kilometre·1000, ...).
  virtual Extended RowPartsBound(Real latitude, Real parts) const = 0;
};

}  // namespace kmscale
