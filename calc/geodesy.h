// Gauss–Krüger coordinates (6° zones) and Mercator meridional parts on the Krasovsky ellipsoid.
//
// The series are the classical closed formulas for the Krasovsky ellipsoid, with coefficients in
// metres and seconds of arc; the ellipsoid enters only through them. Latitudes B and longitudes L
// are decimal degrees, north and east positive; x and y are metres; meridional parts are minutes of
// arc.
//
// Departures from a textbook evaluation, all deliberate and all part of the results:
// - every value and every single operation is an extended real, evaluated in the order and grouping
//   written, and each decimal coefficient is the extended value nearest to that decimal exactly as
//   written (0.3333333 is not 1/3, 0.434294482183 is not 1/ln 10);
// - the seconds per radian are a stored constant, not 648000/π, and the conversion of degrees to
//   radians is a separate constant, π/180 to the nearest extended: the two are independent.
//
// None of the formulas tests its arguments: a fault ends it with EInvalidOp, EZeroDivide or
// EOverflow.
#pragma once

#include "calc/extended.h"

namespace kmscale {

// ρ, the seconds of arc in one radian as this system holds them:
// exactly 206264.800023606351118132806732319295406341552734375 (mantissa C96E333396365396, exponent
// word 4010). It is neither 648000/π nor the extended value nearest to 206264.8.
inline constexpr Extended SecondsPerRadian = 0xC96E333396365396p-46L;
static_assert(SecondsPerRadian == 206264.80002360635112L,
              "the seconds per radian must have the stored bit pattern");

// π/180 to the nearest extended (mantissa 8EFA351294E9C8AE, exponent word 3FF9).
inline constexpr Extended kRadiansPerDegree = 0x8EFA351294E9C8AEp-69L;
static_assert(kRadiansPerDegree == 0.0174532925199432957691391L,
              "π/180 must be its nearest extended value");

// Degrees to radians: one multiplication by π/180, one rounding.
inline Real DegreesToRadians(Real degrees) {
  return degrees * kRadiansPerDegree;
}

// The axial meridian L0 = 6·trunc((L + 3)/6) − 3 of the zone that a longitude falls in. Toward
// zero: for L of −3 or more the greatest meridian 6k − 3 not above L; below −3 the least one not
// below L.
Real AxialMeridianOf(Real longitude);

// Radius of curvature in the prime vertical (metres) for q = cos²B.
Real PrimeVerticalRadius(Real q);
// Longitude difference l (radians) of L from the axial meridian of its zone.
Real LongitudeDifference(Real longitude);

// Northing x (metres) of latitude B on the zone of longitude L.
Real GaussKrugerX(Real latitude, Real longitude);
// Easting y (metres, 500000 added, no zone number) of latitude B on the zone of longitude L.
Real GaussKrugerY(Real latitude, Real longitude);
// Latitude (degrees) of the point with plane coordinates x and y (the 500000 included).
Real GaussKrugerLatitude(Real x, Real y);
// Mercator meridional parts (minutes) of latitude B.
Real MeridionalParts(Real latitude);

}  // namespace kmscale
