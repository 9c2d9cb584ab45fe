#include "calc/geodesy.h"

namespace kmscale {

Real PrimeVerticalRadius(Real q) {
  return 6399698.902L - q * (21562.267L - q * (108.973L - 0.612L * q));
}

Real LongitudeDifference(Real longitude) {
  const Real L0 = AxialMeridianOf(longitude);
  return ((longitude - L0) * 3600) / SecondsPerRadian;
}

Real AxialMeridianOf(Real longitude) {
  // Evaluated as L + 3, divided by 6, truncated, multiplied by 6, less 3.
  return Trunc((longitude + 3) / 6) * 6 - 3;
}

// Sines and cosines are taken once per angle and used wherever the series name them.
//
// Legend: Br latitude in radians; q = cos²Br; N prime vertical radius; a0, a4, a6 series
// coefficients; l longitude difference (radians); Bs latitude in seconds.
Real GaussKrugerX(Real B, Real L) {
  const Real Br = DegreesToRadians(B);
  const Real sinBr = Sin(Br);
  const Real cosBr = Cos(Br);
  const Real q = cosBr * cosBr;
  const Real N = PrimeVerticalRadius(q);
  const Real a0 = 32140.404L - q * (135.3302L - q * (0.7092L - 0.004L * q));
  const Real a4 = q * (0.25L + 0.00252L * q) - 0.04166L;
  const Real a6 = q * (0.166L * q - 0.084L);
  const Real l = LongitudeDifference(L);
  const Real Bs = B * 3600;
  const Real T = a0 - ((l * l) * (0.5L + (l * l) * (a4 + (l * l) * a6))) * N;
  return (6367558.4969L * Bs) / SecondsPerRadian - (T * sinBr) * cosBr;
}

// Legend as for GaussKrugerX; b3, b5 series coefficients; y0 easting from the axial meridian.
Real GaussKrugerY(Real B, Real L) {
  const Real Br = DegreesToRadians(B);
  const Real cosBr = Cos(Br);
  const Real q = cosBr * cosBr;
  const Real N = PrimeVerticalRadius(q);
  const Real b3 = q * (0.3333333L + 0.001123L * q) - 0.1666667L;
  const Real b5 = 0.0083L - q * (0.1667L - q * (0.1968L + 0.004L * q));
  const Real l = LongitudeDifference(L);
  const Real y0 = (((1 + (l * l) * (b3 + (l * l) * b5)) * l) * N) * cosBr;
  return y0 + 500000;
}

// Legend: yp easting from the axial meridian; betaS, beta the reduced arc (seconds, radians);
// p = cos²beta; BxS, Bx the footpoint latitude (seconds, radians); r = cos²Bx; Nx its prime
// vertical radius; b2, b4 series coefficients; z the easting over the radius; Bs latitude in
// seconds.
Real GaussKrugerLatitude(Real x, Real y) {
  const Real yp = y - 500000;
  const Real betaS = (x / 6367558.4969L) * SecondsPerRadian;
  const Real beta = DegreesToRadians(betaS / 3600);
  const Real sinBeta = Sin(beta);
  const Real cosBeta = Cos(beta);
  const Real p = cosBeta * cosBeta;
  const Real BxS =
      ((((50221746 + p * (293622 + p * (2350 + 22 * p))) * 1e-10L) * sinBeta) * cosBeta) *
          SecondsPerRadian +
      betaS;
  const Real Bx = DegreesToRadians(BxS / 3600);
  const Real sinBx = Sin(Bx);
  const Real cosBx = Cos(Bx);
  const Real r = cosBx * cosBx;
  const Real Nx = PrimeVerticalRadius(r);
  const Real b2 = (sinBx * (0.5L + 0.003369L * r)) * cosBx;
  const Real b4 = 0.25L + r * (0.16161L + 0.00562L * r);
  const Real z = yp / (cosBx * Nx);
  const Real Bs =
      BxS - (((z * z) * (1 - (z * z) * (b4 - 0.12L * (z * z)))) * b2) * SecondsPerRadian;
  return Bs / 3600;
}

// Legend: phi latitude in radians; Q 45° in radians; t = tan(45° + B/2); lg its decimal logarithm
// through the stored factor; E the ellipsoid's correction in the same units.
Real MeridionalParts(Real B) {
  const Real phi = DegreesToRadians(B);
  const Real Q = DegreesToRadians(45);  // through the conversion, not a separate π/4
  const Real h = phi / 2 + Q;
  const Real t = Sin(h) / Cos(h);
  const Real lg = Ln(t) * 0.434294482183L;
  const Real E = ((29117.96728L * Sin(phi) - 16.29615L * Sin(3 * phi)) + 0.016416L * Sin(5 * phi)) -
                 0.00002L * Sin(7 * phi);
  return (lg - E * 1e-7L) * 7915.70447L;
}

}  // namespace kmscale
