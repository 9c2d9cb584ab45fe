// The series of the geodetic formulas, written once over the number type: instantiated with the
// checked extended real they are the program's formulas (calc/geodesy.h, whose header says what
// they compute and how); instantiated with plain Extended they are the unchecked baseline the
// benchmarks measure the fault checks against. Every operation is written in the order and
// grouping of the program's evaluation, so the two instantiations round alike wherever the checked
// one raises no fault.
#pragma once

#include "arithmetic/extended.h"
#include "arithmetic/logarithm.h"
#include "arithmetic/pi.h"
#include "arithmetic/sine_cosine.h"

namespace kmscale::series {

// The functions of the formulas: the checked ones for Real, the same values unchecked for
// Extended.
using kmscale::Cos;
using kmscale::Ln;
using kmscale::Sin;
using kmscale::Trunc;
inline Extended Sin(Extended x) {
  return SineOf(x);
}
inline Extended Cos(Extended x) {
  return CosineOf(x);
}
inline Extended Ln(Extended t) {
  return LogarithmOf(t);
}

// sin and cos of one angle at once, the same values as Sin and Cos: one reduction for both.
template <class Number>
struct SineCosinePair {
  Number sine, cosine;
};
inline SineCosinePair<Extended> SinCos(Extended x) {
  const SineAndCosine sc = SineCosineOf(x);
  return {sc.sine, sc.cosine};
}
inline SineCosinePair<Real> SinCos(Real x) {
  const SineAndCosine sc = SineCosineOf(x.value());
  return {sc.sine, sc.cosine};
}

// ρ, the seconds of arc in one radian as this system holds them:
// exactly 206264.800023606351118132806732319295406341552734375 (mantissa C96E333396365396, exponent
// word 4010). It is neither 648000/π nor the extended value nearest to 206264.8.
inline constexpr Extended SecondsPerRadian = 0xC96E333396365396p-46_ext;
static_assert(SecondsPerRadian == 206264.80002360635112_ext,
              "the seconds per radian must have the stored bit pattern");

// Degrees to radians: one multiplication by π/180 to the nearest extended (arithmetic/pi.h), one
// rounding.
template <class Number>
Number DegreesToRadians(Number degrees) {
  return degrees * kRadiansPerDegree;
}

template <class Number>
Number AxialMeridianOf(Number longitude) {
  // Evaluated as L + 3, divided by 6, truncated, multiplied by 6, less 3.
  return Trunc((longitude + 3) / 6) * 6 - 3;
}

template <class Number>
Number PrimeVerticalRadius(Number q) {
  return 6399698.902_ext - q * (21562.267_ext - q * (108.973_ext - 0.612_ext * q));
}

template <class Number>
Number LongitudeDifference(Number longitude) {
  const Number L0 = AxialMeridianOf(longitude);
  return ((longitude - L0) * 3600) / SecondsPerRadian;
}

// Sines and cosines are taken once per angle and used wherever the series name them.
//
// Legend: Br latitude in radians; q = cos²Br; N prime vertical radius; a0, a4, a6 series
// coefficients; l longitude difference (radians); Bs latitude in seconds.
template <class Number>
Number GaussKrugerX(Number B, Number L) {
  const Number Br = DegreesToRadians(B);
  const SineCosinePair<Number> scBr = SinCos(Br);
  const Number sinBr = scBr.sine;
  const Number cosBr = scBr.cosine;
  const Number q = cosBr * cosBr;
  const Number N = PrimeVerticalRadius(q);
  const Number a0 = 32140.404_ext - q * (135.3302_ext - q * (0.7092_ext - 0.004_ext * q));
  const Number a4 = q * (0.25_ext + 0.00252_ext * q) - 0.04166_ext;
  const Number a6 = q * (0.166_ext * q - 0.084_ext);
  const Number l = LongitudeDifference(L);
  const Number Bs = B * 3600;
  const Number T = a0 - ((l * l) * (0.5_ext + (l * l) * (a4 + (l * l) * a6))) * N;
  return (6367558.4969_ext * Bs) / SecondsPerRadian - (T * sinBr) * cosBr;
}

// Legend as for GaussKrugerX; b3, b5 series coefficients; y0 easting from the axial meridian.
template <class Number>
Number GaussKrugerY(Number B, Number L) {
  const Number Br = DegreesToRadians(B);
  const Number cosBr = Cos(Br);
  const Number q = cosBr * cosBr;
  const Number N = PrimeVerticalRadius(q);
  const Number b3 = q * (0.3333333_ext + 0.001123_ext * q) - 0.1666667_ext;
  const Number b5 = 0.0083_ext - q * (0.1667_ext - q * (0.1968_ext + 0.004_ext * q));
  const Number l = LongitudeDifference(L);
  const Number y0 = (((1 + (l * l) * (b3 + (l * l) * b5)) * l) * N) * cosBr;
  return y0 + 500000;
}

// Legend: yp easting from the axial meridian; betaS, beta the reduced arc (seconds, radians);
// p = cos²beta; BxS, Bx the footpoint latitude (seconds, radians); r = cos²Bx; Nx its prime
// vertical radius; b2, b4 series coefficients; z the easting over the radius; Bs latitude in
// seconds.
template <class Number>
Number GaussKrugerLatitude(Number x, Number y) {
  const Number yp = y - 500000;
  const Number betaS = (x / 6367558.4969_ext) * SecondsPerRadian;
  const Number beta = DegreesToRadians(betaS / 3600);
  const SineCosinePair<Number> scBeta = SinCos(beta);
  const Number sinBeta = scBeta.sine;
  const Number cosBeta = scBeta.cosine;
  const Number p = cosBeta * cosBeta;
  const Number BxS =
      ((((50221746 + p * (293622 + p * (2350 + 22 * p))) * 1e-10_ext) * sinBeta) * cosBeta) *
          SecondsPerRadian +
      betaS;
  const Number Bx = DegreesToRadians(BxS / 3600);
  const SineCosinePair<Number> scBx = SinCos(Bx);
  const Number sinBx = scBx.sine;
  const Number cosBx = scBx.cosine;
  const Number r = cosBx * cosBx;
  const Number Nx = PrimeVerticalRadius(r);
  const Number b2 = (sinBx * (0.5_ext + 0.003369_ext * r)) * cosBx;
  const Number b4 = 0.25_ext + r * (0.16161_ext + 0.00562_ext * r);
  const Number z = yp / (cosBx * Nx);
  const Number Bs =
      BxS - (((z * z) * (1 - (z * z) * (b4 - 0.12_ext * (z * z)))) * b2) * SecondsPerRadian;
  return Bs / 3600;
}

// Legend: phi latitude in radians; Q 45° in radians; t = tan(45° + B/2); lg its decimal logarithm
// through the stored factor; E the ellipsoid's correction in the same units.
template <class Number>
Number MeridionalParts(Number B) {
  const Number phi = DegreesToRadians(B);
  const Number Q = DegreesToRadians(Number(45));  // through the conversion, not a separate π/4
  const Number h = phi / 2 + Q;
  const SineCosinePair<Number> scH = SinCos(h);
  const Number t = scH.sine / scH.cosine;
  const Number lg = Ln(t) * 0.434294482183_ext;
  const Number E =
      ((29117.96728_ext * Sin(phi) - 16.29615_ext * Sin(3 * phi)) + 0.016416_ext * Sin(5 * phi)) -
      0.00002_ext * Sin(7 * phi);
  return (lg - E * 1e-7_ext) * 7915.70447_ext;
}

}  // namespace kmscale::series
