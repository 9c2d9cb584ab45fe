// The ellipsoid's part of the kilometre scale: the quantities that the three stages take from it.
//
// The stages (the step table, the row loop and its running kilometre, the chart unit from the
// radius of the main parallel, the sheet's sizes) are the same whatever the ellipsoid; only these
// five quantities come from it. The default, KrasovskySeries(), is the classical series on the
// Krasovsky ellipsoid in checked extended arithmetic (calc/geodesy.h), whose results are the
// report's own; another implementation (an exact ellipsoid) gives the same quantities in the same
// units.
//
// Every result is a checked Real: a quantity that cannot be computed ends the stage with
// EInvalidOp, EZeroDivide or EOverflow, never with an infinity or a NaN.
#pragma once

#include <string>

#include "arithmetic/extended.h"
#include "calc/precise_formulas.h"
#include "text/decimal_mark.h"

namespace kmscale {

// An ellipsoid as the outputs name it: its name and its two defining constants.
struct EllipsoidName {
  std::string name;                // "WGS 84"; empty for an ellipsoid given by its constants alone
  Extended a = 0;                  // semi-major axis, metres
  Extended inverseFlattening = 0;  // 1/f; 0 for a sphere (f = 0)
};

class EllipsoidFormulas {
 public:
  virtual ~EllipsoidFormulas() = default;

  // Gauss–Krüger x (metres) of latitude B (degrees) on the axial meridian L0 (degrees, 6k − 3):
  // the meridian arc from the equator.
  virtual Real FrameX(Real latitude, Real axialMeridian) const = 0;
  // Gauss–Krüger y (metres, 500000 included) of latitude B on the axial meridian L0.
  virtual Real FrameY(Real latitude, Real axialMeridian) const = 0;
  // Latitude (degrees) of the point with plane coordinates x and y (metres, y with the 500000).
  virtual Real Latitude(Real x, Real y) const = 0;
  // Mercator meridional parts (minutes of arc of the equator) of latitude B.
  virtual Real MeridionalParts(Real latitude) const = 0;
  // Radius (kilometres) of the parallel of latitude B: the chart unit's length of one minute of
  // longitude on the main parallel is one 21600th of its circumference.
  virtual Real ParallelRadius(Real latitude) const = 0;

  // The ellipsoid that the outputs name, or nullptr for the classical series, which name none: a
  // report without it is one of the classical series.
  virtual const EllipsoidName* Name() const = 0;

  // The same quantities known beyond extended precision, for outputs that print the exact value
  // rounded once; nullptr for the classical series, whose texts are those of their own values.
  virtual const PreciseFormulas* Precise() const { return nullptr; }
};

// The classical series on the Krasovsky ellipsoid (calc/geodesy.h) and the radius of the main
// parallel from the Krasovsky semi-axes, in checked extended arithmetic.
const EllipsoidFormulas& KrasovskySeries();

// The ellipsoid as one line of text: the name, a and 1/f (or "f = 0" for a sphere) with the
// numbers in FormatGeneral's shortest form under `mark` and `metres` as the unit of a:
// "WGS 84  a = 6378137 м  1/f = 298,257223563".
std::string EllipsoidText(const EllipsoidName& ellipsoid, const std::string& metres,
                          DecimalMark mark);

}  // namespace kmscale
