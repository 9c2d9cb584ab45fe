// The kilometre scale's quantities computed exactly on an ellipsoid of semi-major axis a and
// flattening f (0 ≤ f ≤ kMaxFlattening), in kmscale's own checked extended arithmetic with its own
// sine, cosine, logarithm and square root, so that every build on every processor gives the same
// bits, to extended's precision rather than double's.
//
// With n = f/(2 − f) the third flattening and e² = f(2 − f):
// - the frames' x: the meridian arc A·μ, A the rectifying radius a/(1 + n)·(1 + n²/4 + n⁴/64 + …)
//   and μ = φ + Σ α_m(n) sin 2mφ the rectifying latitude (Helmert's series, as in Karney,
//   "Transverse Mercator with an accuracy of a few nanometers", J. Geodesy 85 (2011));
// - a row's latitude: μ = x/A, then φ = μ + Σ β_m(n) sin 2mμ;
// - meridional parts: the isometric latitude ψ = atanh(sin φ) − e·atanh(e·sin φ) in minutes of arc
//   of the equator, ψ·10800/π;
// - the radius of the main parallel: N cos φ = a·cos φ/√(1 − e² sin² φ).
// The sine series are summed by Clenshaw's recurrence, their coefficients kept to n^10
// (datum/meridian_series.h): at f = 0.01 the terms left out are below 3e-22 of the angle, and
// for the Earth's flattening below 2e-27, where one unit of extended is 5.4e-20 of it.
//
// Every latitude in degrees is reduced exactly (whole turns, then quarter turns, every subtraction
// exact in extended) before it is converted to radians, so that the colatitude of a latitude near
// a pole keeps its every digit, and a huge main parallel gives the sine and cosine of its own
// angle (100000000000000052° is −28°). Of the sine and cosine of an angle of at most 45° one is
// taken with Sin and the other as √((1 − t)(1 + t)), exact there. atanh s is written as
// ½·ln(1 + 2s(1 + s)/c²) (s, c the sine and cosine), exact near the pole where c is small, with
// ln(1 + u) through Ln of the rounded 1 + u corrected by u/((1 + u) − 1), exact near the equator
// where u is small; e·atanh(e·s) is its series Σ e^(2k+2) s^(2k+1)/(2k+1) in s², whose terms fall
// by e² at least.
//
// Refusals, so that a sheet is refused where and as the classical series refuse it:
// - meridional parts of a latitude at or beyond ±90°: EInvalidOp, and EZeroDivide for −90° itself
//   (the classical series refuse the same latitudes up to ±270° the same way; beyond, where their
//   sines repeat, they still compute and the exact path still refuses);
// - the radius of a main parallel whose angle in radians is 2^63 or more: EInvalidOp, where the
//   classical series' sine and cosine both give 0; any other main parallel is taken as the angle
//   it is (100° is the parallel of 80°);
// - the latitude of an x beyond the pole (|x| > the quarter meridian): EInvalidOp.
// Every other latitude and x gives a finite result.
//
// The same quantities in double-extended (PreciseFormulas), for the outputs' digits that the
// extended values leave undecided: the same formulas with the series of the inverse kept to n^20
// (datum/precise_meridian_series.h) and that of e·atanh(e·s) to its term below 2^-125, the sine,
// cosine and ln(1 + u) of arithmetic/precise_functions.h, and x = 1000·kilometre exactly. The
// latitude of a row is kept in radians, as the sum of two extended values, from its arc to its
// meridional parts. Relative error below 2^-110, within the outputs' kPreciseBound.
#pragma once

#include "arithmetic/precise_functions.h"
#include "calc/ellipsoid_formulas.h"
#include "calc/precise_formulas.h"
#include "datum/ellipsoids.h"
#include "datum/meridian_series.h"
#include "datum/precise_meridian_series.h"

namespace kmscale {

class ExactEllipsoid final : public EllipsoidFormulas, public PreciseFormulas {
 public:
  // The definition's constants must be those ReadEllipsoidChoice accepts (a > 0,
  // 0 ≤ f ≤ kMaxFlattening).
  explicit ExactEllipsoid(const EllipsoidDefinition& definition);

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
  const PreciseFormulas* Precise() const override { return this; }

  exact::Pair PreciseParts(Real latitude) const override;
  exact::Pair PreciseRowParts(Real kilometre) const override;
  exact::Pair PreciseParallelRadius(Real latitude) const override;
  Extended RowPartsBound(Real latitude, Real parts) const override;

  // The meridian arc from the equator to either pole, metres.
  Real QuarterMeridian() const { return quarterMeridian_; }

 private:
  static constexpr int kOrder = meridian_series::kOrder;
  // Terms of the series of e·atanh(e·s) in s²: the first left out, e^26/25·s^25, is below
  // e^24/25 = 1.6e-22 of the sum at f = 0.01 (e² = 0.0199), and so below 3.2e-24 of ψ, which is at
  // least (1 − e²)/e² times the sum; on the Earth (e² = 0.0067) below 3.3e-28 of the sum.
  static constexpr int kEccentricTerms = 12;

  EllipsoidName name_;
  Real a_;                           // semi-major axis, metres
  Real e2_;                          // e², the first eccentricity squared
  Real rectifying_;                  // A, metres
  Real quarterMeridian_;             // A·π/2, metres
  Real arc_[kOrder];                 // α_1 … α_K at this n
  Real latitude_[kOrder];            // β_1 … β_K at this n
  Real eccentric_[kEccentricTerms];  // e^(2k+2)/(2k+1), k = 0 … kEccentricTerms − 1

  // The accurate path's: the meridional parts from the sine and cosine of the latitude.
  exact::Pair PreciseIsometricParts(const precise::SineCosine& latitude) const;

  static constexpr int kPreciseOrder = precise_meridian_series::kOrder;
  // e^(2k+2) < 2^-125 from k = 22 on at f = 0.01 (e² = 0.0199).
  static constexpr int kMaxPreciseEccentricTerms = 23;
  exact::Pair preciseA_;                                     // a, exactly
  exact::Pair preciseE2_;                                    // e² = f(2 − f), exactly
  exact::Pair preciseRectifying_;                            // A
  int preciseOrder_ = 0;                                     // the β_m kept: above 2^-125
  exact::Pair preciseLatitude_[kPreciseOrder];               // β_1 … β_K
  int preciseEccentricTerms_ = 0;                            // those above 2^-125
  exact::Pair preciseEccentric_[kMaxPreciseEccentricTerms];  // e^(2k+2)/(2k+1)
};

}  // namespace kmscale
