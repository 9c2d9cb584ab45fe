// Gauss–Krüger coordinates (6° zones) and Mercator meridional parts on the Krasovsky ellipsoid.
//
// The series are the classical closed formulas for the Krasovsky ellipsoid, with coefficients in
// metres and seconds of arc; the ellipsoid enters only through them. Source: the formulas, their
// coefficients, grouping and order of evaluation, and their worked values (calc/tests/
// geodesy_test.cpp) as the chart maker's requirements write them down; nothing here is derived from
// the ellipsoid's axes, and no textbook's form of the series replaces them. The exact ellipsoids
// (datum/) compute the same quantities from the axes instead. Latitudes B and longitudes L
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

#include "arithmetic/extended.h"
#include "calc/geodesy_series.h"

namespace kmscale {

using series::SecondsPerRadian;

// Degrees to radians: one multiplication by π/180, one rounding.
Real DegreesToRadians(Real degrees);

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
