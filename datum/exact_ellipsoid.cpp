#include "datum/exact_ellipsoid.h"

#include "arithmetic/double_extended.h"
#include "arithmetic/errors.h"
#include "arithmetic/pi.h"
#include "arithmetic/precise_constants.h"
#include "arithmetic/sine_cosine.h"
#include "calc/geodesy.h"

namespace kmscale {

namespace {

// The sine and cosine of an angle.
struct SineCosine {
  Real sin;
  Real cos;
};

// An angle in degrees reduced exactly to −180° … 180°: whole turns taken off by halving 360·2^k
// (the remainder r and the turns d always satisfy d ≤ r < 2d where a turn is taken, so that every
// subtraction is exact), and a last turn taken back from above 180° (exact, as 180 < r < 360).
Real ReducedDegrees(Real degrees) {
  Real r = Abs(degrees);
  if (r > 180) {
    Real turns = 360;
    while (turns * 2 <= r) turns = turns * 2;
    for (; turns >= 360; turns = turns / 2) {
      if (r >= turns) r = r - turns;
    }
    if (r > 180) r = r - 360;
  }
  return degrees < 0 ? -r : r;
}

// √(1 − t²) = √((1 − t)(1 + t)): the cosine from the sine or the sine from the cosine, accurate to
// the last bits where |t| ≤ sin 45°, so that neither is taken where it is close to 1.
Real Complement(Real t) {
  return Sqrt((Real(1) - t) * (t + 1));
}

// sin and cos of an angle of −180° … 180°, from the sine of an angle of at most 45° converted to
// radians: the quarter turns are taken off in degrees, exactly (Sterbenz: 45 ≤ |B| ≤ 180 for 90,
// 135 ≤ |B| ≤ 180 for 180), and the other of the two is its complement.
SineCosine SineCosineOfDegrees(Real degrees) {
  const Real magnitude = Abs(degrees);
  SineCosine result;
  if (magnitude <= 45) {
    const Real s = Sin(DegreesToRadians(magnitude));
    result = {s, Complement(s)};
  } else if (magnitude <= 135) {
    const Real s = Sin(DegreesToRadians(magnitude - 90));
    result = {Complement(s), -s};
  } else {
    const Real s = Sin(DegreesToRadians(magnitude - 180));
    result = {-s, -Complement(s)};
  }
  if (degrees < 0) result.sin = -result.sin;
  return result;
}

// sin and cos of an angle of −π … π in radians, one of them from Sin or Cos and the other its
// complement with the sign of its quadrant; which one is taken turns at π/4 and 3π/4, where any
// choice near them is as good.
SineCosine SineCosineOfRadians(Real angle) {
  const Real magnitude = Abs(angle);
  if (magnitude <= kQuarterPi) {
    const Real s = Sin(angle);
    return {s, Complement(s)};
  }
  if (magnitude >= kThreeQuarterPi) {
    const Real s = Sin(angle);
    return {s, -Complement(s)};
  }
  const Real c = Cos(angle);
  const Real s = Complement(c);
  return {angle < 0 ? -s : s, c};
}

// Σ c_m sin 2mθ (m = 1 … K) by Clenshaw's recurrence, from sin 2θ and cos 2θ.
Real SineSeries(const Real (&c)[meridian_series::kOrder], Real sin2, Real cos2) {
  const Real x = cos2 * 2;
  Real b1 = 0;
  Real b2 = 0;
  for (int m = meridian_series::kOrder; m >= 1; --m) {
    const Real b = (x * b1 - b2) + c[m - 1];
    b2 = b1;
    b1 = b;
  }
  return b1 * sin2;
}

// ln(1 + u) for u ≥ 0: the logarithm of the rounded w = 1 + u times u/(w − 1), which makes up for
// the rounding of w, so that a small u keeps its relative precision (w − 1 is exact).
Real LnOnePlus(Real u) {
  const Real w = u + 1;
  if (w == 1) return u;
  return Ln(w) * (u / (w - 1));
}

// atanh(t) for 0 ≤ t < 1 from t and 1 − t², as ½·ln(1 + 2t(1 + t)/(1 − t²)): both forms of
// (1 + t)/(1 − t), the second exact when t is close to 1 and 1 − t² is given exactly.
Real Atanh(Real t, Real oneMinusSquare) {
  return LnOnePlus(((t * 2) * (t + 1)) / oneMinusSquare) / 2;
}

// The polynomial Σ c_j·v^j (j = 0 … count − 1) by Horner.
template <class Coefficient>
Real Polynomial(const Coefficient* c, int count, Real v) {
  Real sum = c[count - 1];
  for (int j = count - 2; j >= 0; --j) sum = sum * v + c[j];
  return sum;
}

// sin and cos of an angle of −180° … 180° in double-extended, reduced in degrees as
// SineCosineOfDegrees does, so that the colatitude keeps its every digit.
precise::SineCosine PreciseSineCosineOfDegrees(Extended degrees) {
  using precise::Negated;
  const Extended magnitude = Abs(Real(degrees)).value();
  const auto of = [](Extended angle) {
    return precise::SineCosineOf(precise::Multiply(precise::kRadiansPerDegree, angle));
  };
  precise::SineCosine result;
  if (magnitude <= 45) {
    result = of(magnitude);
  } else if (magnitude <= 135) {
    const precise::SineCosine k = of(magnitude - 90);
    result = {k.cos, Negated(k.sin)};
  } else {
    const precise::SineCosine k = of(magnitude - 180);
    result = {Negated(k.sin), Negated(k.cos)};
  }
  if (degrees < 0) result.sin = Negated(result.sin);
  return result;
}

// Below this a term of the accurate path's series is left out: 2^-125 of an angle or of ψ.
constexpr Extended kNegligible = 0x1p-125_ext;

}  // namespace

// Legend: n the third flattening, n2 its square; the m-th coefficient of each series is n^m times
// a polynomial in n², whose coefficients (those of n^m, n^(m+2), … up to n^K) are the table's row.
ExactEllipsoid::ExactEllipsoid(const EllipsoidDefinition& definition)
    : name_{definition.name, definition.a, definition.inverseFlattening}, a_(definition.a) {
  const Real f = definition.f;
  const Real n = f / (Real(2) - f);
  const Real n2 = n * n;
  e2_ = f * (Real(2) - f);
  rectifying_ = (a_ / (n + 1)) * Polynomial(meridian_series::kRectifyingRadius, kOrder / 2 + 1, n2);
  quarterMeridian_ = rectifying_ * kHalfPi;
  // e·atanh(e·s) = Σ e^(2k+2)/(2k+1)·s^(2k+1).
  Real e2k = e2_;  // e^(2k+2)
  for (int k = 0; k < kEccentricTerms; ++k) {
    eccentric_[k] = e2k / (2 * k + 1);
    e2k = e2k * e2_;
  }
  Real nm = n;  // n^m
  for (int m = 1; m <= kOrder; ++m) {
    const int terms = (kOrder - m) / 2 + 1;
    arc_[m - 1] = nm * Polynomial(meridian_series::kArc[m - 1], terms, n2);
    latitude_[m - 1] = nm * Polynomial(meridian_series::kLatitude[m - 1], terms, n2);
    nm = nm * n;
  }

  // The accurate path's constants, in double-extended from the same a and f.
  using namespace precise;  // NOLINT: the double-extended operations
  const Pair twoMinusF = exact::TwoSum(Extended(2), -f.value());
  const Pair pn = Divide(FromExtended(f.value()), twoMinusF);
  const Pair pn2 = Square(pn);
  preciseA_ = FromExtended(a_.value());
  preciseE2_ = Multiply(twoMinusF, f.value());
  preciseRectifying_ =
      Multiply(Divide(preciseA_, Add(pn, Extended(1))),
               Polynomial(precise_meridian_series::kRectifyingRadius, kPreciseOrder / 2 + 1, pn2));
  Pair pnm = pn;
  for (int m = 1; m <= kPreciseOrder; ++m) {
    const int terms = (kPreciseOrder - m) / 2 + 1;
    const Pair beta =
        Multiply(Polynomial(precise_meridian_series::kLatitude[m - 1], terms, pn2), pnm);
    if (Abs(Real(beta.hi)) < kNegligible) break;
    preciseLatitude_[m - 1] = beta;
    preciseOrder_ = m;
    pnm = Multiply(pnm, pn);
  }
  Pair e2j = preciseE2_;  // e^(2k+2)
  for (int k = 0; k < kMaxPreciseEccentricTerms && e2j.hi >= kNegligible; ++k) {
    preciseEccentric_[k] = Divide(e2j, Extended(2 * k + 1));
    preciseEccentricTerms_ = k + 1;
    e2j = Multiply(e2j, preciseE2_);
  }
}

// Legend: s, c the sine and cosine of φ; sin 2φ = 2sc and cos 2φ = (c − s)(c + s), both exact to
// the last bits of s and c.
Real ExactEllipsoid::FrameX(Real latitude, Real /*axialMeridian*/) const {
  if (!(Abs(latitude) < 90)) return latitude < 0 ? -quarterMeridian_ : quarterMeridian_;
  const Real phi = DegreesToRadians(latitude);
  const SineCosine sc = SineCosineOfDegrees(latitude);
  const Real sin2 = (sc.sin * sc.cos) * 2;
  const Real cos2 = (sc.cos - sc.sin) * (sc.cos + sc.sin);
  return rectifying_ * (phi + SineSeries(arc_, sin2, cos2));
}

Real ExactEllipsoid::FrameY(Real /*latitude*/, Real /*axialMeridian*/) const {
  return 500000;
}

// Legend: mu the rectifying latitude (radians); phi the latitude (radians).
Real ExactEllipsoid::Latitude(Real x, Real /*y*/) const {
  // No latitude has an arc beyond the pole's.
  if (!(Abs(x) <= quarterMeridian_)) throw EInvalidOp();
  const Real mu = x / rectifying_;
  const SineCosine twoMu = SineCosineOfRadians(mu * 2);
  const Real phi = mu + SineSeries(latitude_, twoMu.sin, twoMu.cos);
  const Real degrees = phi * kDegreesPerRadian;
  // The pole's arc gives the pole, not a rounding beyond it.
  if (degrees > 90) return 90;
  if (degrees < -90) return -90;
  return degrees;
}

// Legend: s, c the sine (taken positive) and cosine of the latitude; psi the isometric latitude
// (radians), atanh s − e·atanh(e·s), with 1 − s² = c², the second term by its series in s².
Real ExactEllipsoid::MeridionalParts(Real B) const {
  // ψ is infinite at the poles: the south pole's is taken for a division by zero, as ln 0 is in
  // the classical series, and anything at or past either pole for an invalid operation.
  if (B == Real(-90)) detail::RaiseZeroDivide();
  if (!(Abs(B) < 90)) throw EInvalidOp();
  const SineCosine sc = SineCosineOfDegrees(B);
  const Real s = Abs(sc.sin);
  const Real eccentric = s * Polynomial(eccentric_, kEccentricTerms, s * s);
  const Real psi = Atanh(s, sc.cos * sc.cos) - eccentric;
  const Real parts = psi * kMinutesPerRadian;
  return B < 0 ? -parts : parts;
}

// Legend: s, c the sine and cosine of the main parallel; R the radius of its circle (m).
Real ExactEllipsoid::ParallelRadius(Real latitude) const {
  if (!(Abs(DegreesToRadians(latitude)) < kUnreducedAngle)) throw EInvalidOp();
  const SineCosine sc = SineCosineOfDegrees(ReducedDegrees(latitude));
  const Real R = (a_ * Abs(sc.cos)) / Sqrt(Real(1) - e2_ * (sc.sin * sc.sin));
  return R / 1000;
}

// Legend: s, c the sine (taken positive) and cosine of the latitude; u = 2s(1 + s)/c², so that
// atanh s = ½·ln(1 + u); psi the isometric latitude (radians).
exact::Pair ExactEllipsoid::PreciseIsometricParts(const precise::SineCosine& latitude) const {
  using namespace precise;  // NOLINT: the double-extended operations
  const Pair s = Absolute(latitude.sin);
  const Pair c = latitude.cos;
  const Pair u = Divide(Multiply(Scaled(s, Extended(2)), Add(s, Extended(1))), Square(c));
  Pair psi = Scaled(LnOnePlus(u), 0.5_ext);
  if (preciseEccentricTerms_ > 0) {
    psi = Subtract(psi,
                   Multiply(Polynomial(preciseEccentric_, preciseEccentricTerms_, Square(s)), s));
  }
  const Pair parts = Multiply(psi, precise::kMinutesPerRadian);
  return IsNegative(latitude.sin) ? Negated(parts) : parts;
}

exact::Pair ExactEllipsoid::PreciseParts(Real latitude) const {
  return PreciseIsometricParts(PreciseSineCosineOfDegrees(latitude.value()));
}

// Legend: x the row's arc, exactly; mu the rectifying latitude; b1, b2 Clenshaw's sums; phi the
// latitude (radians).
exact::Pair ExactEllipsoid::PreciseRowParts(Real kilometre) const {
  using namespace precise;  // NOLINT: the double-extended operations
  const Pair x = exact::TwoProduct(kilometre.value(), Extended(1000));
  const Pair mu = Divide(x, preciseRectifying_);
  const precise::SineCosine twoMu = SineCosineOf(Scaled(mu, Extended(2)));
  const Pair twiceCos = Scaled(twoMu.cos, Extended(2));
  Pair b1 = {0, 0};
  Pair b2 = {0, 0};
  for (int m = preciseOrder_; m >= 1; --m) {
    const Pair b = Add(Subtract(Multiply(twiceCos, b1), b2), preciseLatitude_[m - 1]);
    b2 = b1;
    b1 = b;
  }
  const Pair phi = Add(mu, Multiply(b1, twoMu.sin));
  return PreciseIsometricParts(SineCosineOf(phi));
}

// Legend: s, c the sine and cosine of the main parallel; R the radius of its circle (m).
exact::Pair ExactEllipsoid::PreciseParallelRadius(Real latitude) const {
  using namespace precise;  // NOLINT: the double-extended operations
  const precise::SineCosine sc = PreciseSineCosineOfDegrees(ReducedDegrees(latitude).value());
  const Pair w = Subtract(FromExtended(1), Multiply(preciseE2_, Square(sc.sin)));
  const Pair R = Divide(Multiply(preciseA_, Absolute(sc.cos)), SquareRoot(w));
  return Divide(R, Extended(1000));
}

// Legend: B the row's latitude as Latitude gave it (degrees), dB a bound on its distance from the
// exact latitude of the row's arc, slope a bound on the parts' growth per degree over B ± dB.
//
// Latitude's error is below 16 units of B's last place (x = kilometre·1000 rounded, A and the
// series' coefficients each within a few units of their last place, μ, the series and the
// conversion to degrees rounded once each, the series' terms left out below 2^-71 of the angle),
// and MeridionalParts' own below 48 units of the parts' (the sine within a unit, its argument and
// the complement's a few, u = 2s(1 + s)/c² five roundings, ln(1 + u)'s correction and rounding,
// ln's factor L/ln 2 = 1 + 2^-65.7, the eccentric sum and the last product; an error of u
// relative to itself moves atanh s by less than as much relative to it). The parts grow by
// 60·(1 − e²)/((1 − e² sin² B)·cos B) ≤ 60/cos B minutes per degree, and cos B ≥ (90 − |B|)/90.
// Each figure is at least four times the largest error measured against the accurate path.
Extended ExactEllipsoid::RowPartsBound(Real latitude, Real parts) const {
  const Extended unit = 0x1p-64_ext;
  const Extended B = Abs(latitude).value();
  const Extended dB = 16 * unit * B;
  const Extended room = (90 - B) - dB;
  if (!(room > 0)) return kUnreducedAngle;  // no bound: the accurate path decides
  const Extended slope = 5400 / room;
  return 48 * unit * Abs(parts).value() + slope * dB;
}

}  // namespace kmscale
