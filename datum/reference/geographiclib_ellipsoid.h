// The kilometre scale's quantities on an ellipsoid computed with GeographicLib (C. F. F. Karney,
// https://geographiclib.sourceforge.io), the reference library of ellipsoidal geodesy, in double:
// the reference that the tests compare the exact ellipsoid (datum/exact_ellipsoid.h) with, and
// that the benchmarks time it beside. No program links it.
//
// - the frames' x: GeographicLib::Ellipsoid::MeridianDistance;
// - a row's latitude: InverseRectifyingLatitude of μ = 90°·x/Q (Q the quarter meridian);
// - meridional parts: IsometricLatitude (degrees) times 60;
// - the radius of the main parallel: CircleRadius of the parallel reduced to −90° … 90°.
// Its arcs are good to a few nanometres and its parts to about 1e-12 minutes, double's precision.
// It refuses what the exact ellipsoid refuses, by the same tests.
#pragma once

#include <memory>

#include "calc/ellipsoid_formulas.h"
#include "datum/ellipsoids.h"

namespace GeographicLib {
class Ellipsoid;
}  // namespace GeographicLib

namespace kmscale {

class GeographicLibEllipsoid final : public EllipsoidFormulas {
 public:
  explicit GeographicLibEllipsoid(const EllipsoidDefinition& definition);
  ~GeographicLibEllipsoid() override;
  GeographicLibEllipsoid(const GeographicLibEllipsoid&) = delete;
  GeographicLibEllipsoid& operator=(const GeographicLibEllipsoid&) = delete;

  Real FrameX(Real latitude, Real axialMeridian) const override;
  Real FrameY(Real latitude, Real axialMeridian) const override;
  Real Latitude(Real x, Real y) const override;
  Real MeridionalParts(Real latitude) const override;
  Real ParallelRadius(Real latitude) const override;
  const EllipsoidName* Name() const override { return &name_; }

  Real QuarterMeridian() const { return Extended(quarterMeridian_); }

 private:
  EllipsoidName name_;
  std::unique_ptr<const GeographicLib::Ellipsoid> ellipsoid_;
  double quarterMeridian_;
};

}  // namespace kmscale
