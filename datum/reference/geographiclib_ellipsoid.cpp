#include "datum/reference/geographiclib_ellipsoid.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <cmath>

#include "arithmetic/errors.h"
#include "arithmetic/sine_cosine.h"
#include "calc/geodesy.h"

namespace kmscale {

namespace {

// A result of GeographicLib as an extended real, or the fault that a non-finite one stands for.
Real FromLibrary(double value) {
  if (std::isnan(value)) throw EInvalidOp();
  if (std::isinf(value)) detail::RaiseOverflow();
  return Extended(value);
}

// A latitude as GeographicLib takes it. Only called with |latitude| ≤ 90°, which a double holds.
double LibraryLatitude(Real latitude) {
  return static_cast<double>(latitude.value());
}

// The remainder of a latitude by 180°, as GeographicLib takes it: in extended on the x87, in
// double from the latitude rounded to double on the software arithmetic (C has no remainder of
// the software extended, and the reference need not be exact beyond double there).
double RemainderOf180(Extended latitude) {
#if KMSCALE_SOFTWARE_EXTENDED
  return std::remainder(static_cast<double>(latitude), 180.0);
#else
  return static_cast<double>(std::remainder(latitude, 180.0L));
#endif
}

}  // namespace

GeographicLibEllipsoid::GeographicLibEllipsoid(const EllipsoidDefinition& definition)
    : name_{definition.name, definition.a, definition.inverseFlattening},
      ellipsoid_(std::make_unique<const GeographicLib::Ellipsoid>(
          static_cast<double>(definition.a), static_cast<double>(definition.f))),
      quarterMeridian_(ellipsoid_->QuarterMeridian()) {}

GeographicLibEllipsoid::~GeographicLibEllipsoid() = default;

Real GeographicLibEllipsoid::FrameX(Real latitude, Real /*axialMeridian*/) const {
  const Extended below = latitude.value() < 90 ? latitude.value() : Extended(90);
  const Real B = below > -90 ? below : Extended(-90);
  return FromLibrary(ellipsoid_->MeridianDistance(LibraryLatitude(B)));
}

Real GeographicLibEllipsoid::FrameY(Real /*latitude*/, Real /*axialMeridian*/) const {
  return 500000;
}

// Legend: mu the rectifying latitude (degrees), 90° at the quarter meridian.
Real GeographicLibEllipsoid::Latitude(Real x, Real /*y*/) const {
  // No latitude has an arc beyond the pole's.
  if (!(Abs(x.value()) <= Extended(quarterMeridian_))) throw EInvalidOp();
  const double mu = 90 * (static_cast<double>(x.value()) / quarterMeridian_);
  return FromLibrary(ellipsoid_->InverseRectifyingLatitude(mu));
}

// Legend: B latitude (degrees), also as GeographicLib's double phi; psi the isometric latitude
// (degrees).
Real GeographicLibEllipsoid::MeridionalParts(Real B) const {
  // ψ is infinite at the poles: the south pole's is taken for a division by zero, as ln 0 is in
  // the classical series, and anything at or past either pole for an invalid operation.
  if (B == Real(-90)) detail::RaiseZeroDivide();
  if (!(Abs(B.value()) < 90)) throw EInvalidOp();
  const double phi = LibraryLatitude(B);
  // A latitude a hair from the pole may round to it in double.
  if (phi == -90) detail::RaiseZeroDivide();
  if (phi == 90) throw EInvalidOp();
  const double psi = ellipsoid_->IsometricLatitude(phi);
  return FromLibrary(60 * psi);
}

// Legend: phi0 the main parallel reduced to −90° … 90° through its tangent; R the radius of its
// circle (m).
Real GeographicLibEllipsoid::ParallelRadius(Real latitude) const {
  if (!(Abs(DegreesToRadians(latitude).value()) < kUnreducedAngle)) {
    throw EInvalidOp();
  }
  const double phi0 = RemainderOf180(latitude.value());
  const Real R = FromLibrary(ellipsoid_->CircleRadius(phi0));
  return R / 1000;
}

}  // namespace kmscale
