// The kilometre scale's quantities computed exactly on an ellipsoid of any a and f, with
// GeographicLib (C. F. F. Karney, https://geographiclib.sourceforge.io), the reference library of
// ellipsoidal geodesy.
//
// Every quantity comes from the ellipsoid itself, with no series of fixed coefficients:
// - the frames' x: the meridian arc from the equator, GeographicLib::Ellipsoid::MeridianDistance;
// - a row's latitude: the inverse of the arc, through the rectifying latitude μ = 90°·x/Q (Q the
//   quarter meridian), InverseRectifyingLatitude;
// - meridional parts: the isometric latitude ψ (IsometricLatitude, in degrees) in minutes of arc
//   of the equator, 60·ψ = ψ[rad]·10800/π;
// - the radius of the main parallel: CircleRadius, a·cos β with β the parametric latitude.
//
// The arithmetic is GeographicLib's as Debian builds it: double (GEOGRAPHICLIB_PRECISION 2). Its
// arcs are good to a few nanometres and its parts to about 1e-12 minutes, against 0.001 minutes
// and 0.01 mm on the chart as the report's last digits: the values, handed on as extended reals,
// carry at least six digits more than the report shows. What follows (the running kilometre, the
// chart unit, the distances on the chart) is the stages' own extended arithmetic.
//
// Refusals, so that a sheet is refused where and as the classical series refuse it:
// - meridional parts of a latitude at or beyond ±90°: EInvalidOp, and EZeroDivide for −90° itself
//   (the classical series refuse the same latitudes up to ±270° the same way; beyond, where their
//   sines repeat, they still compute and the exact path still refuses);
// - the radius of a main parallel whose angle in radians is 2^63 or more: EInvalidOp, where the
//   classical series' sine and cosine both give 0; any other main parallel is taken through its
//   tangent, as there (100° is the parallel of 80°);
// - the latitude of an x beyond the pole (|x| > Q): EInvalidOp;
// - any result that is not finite: EInvalidOp for a NaN, EOverflow for an infinity.
#pragma once

#include <memory>

#include "calc/ellipsoid_formulas.h"
#include "datum/ellipsoids.h"

namespace GeographicLib {
class Ellipsoid;
}  // namespace GeographicLib

namespace kmscale {

class ExactEllipsoid final : public EllipsoidFormulas {
 public:
  // The definition's constants must be those ReadEllipsoidChoice accepts (a > 0, 0 ≤ f < 1).
  explicit ExactEllipsoid(const EllipsoidDefinition& definition);
  ~ExactEllipsoid() override;
  ExactEllipsoid(const ExactEllipsoid&) = delete;
  ExactEllipsoid& operator=(const ExactEllipsoid&) = delete;

  // The meridian arc to latitude B (metres), whatever the axial meridian. Beyond ±90° the arc of
  // the pole: the frames' meridional parts refuse such a latitude right after its arc.
  Real FrameX(Real latitude, Real axialMeridian) const override;
  // On the axial meridian every point's y is the false easting: 500000, exactly.
  Real FrameY(Real latitude, Real axialMeridian) const override;
  // The latitude (degrees) whose meridian arc is x; y is the frames' 500000, on the axial meridian.
  Real Latitude(Real x, Real y) const override;
  Real MeridionalParts(Real latitude) const override;
  Real ParallelRadius(Real latitude) const override;
  const EllipsoidName* Name() const override { return &name_; }

  // The meridian arc from the equator to either pole, metres.
  Real QuarterMeridian() const { return quarterMeridian_; }

 private:
  EllipsoidName name_;
  std::unique_ptr<const GeographicLib::Ellipsoid> ellipsoid_;
  double quarterMeridian_;
};

}  // namespace kmscale
