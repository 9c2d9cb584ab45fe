#include "arithmetic/precise_functions.h"

#include "arithmetic/precise_constants.h"

namespace kmscale::precise {

namespace {

constexpr int kSineTerms = sizeof(kSineSeries) / sizeof(kSineSeries[0]);
constexpr int kAtanhTerms = sizeof(kAtanhSeries) / sizeof(kAtanhSeries[0]);
// √2, near enough: any m up to it keeps |z| below 0.1716 (the series' range for 1.4143).
constexpr Extended kSqrtTwo = 1.4142_ext;

// √((1 − t)(1 + t)) for |t| ≤ sin 45°: the other of sine and cosine, exact to the last bits there.
Pair Complement(Pair t) {
  const Pair one = FromExtended(1);
  return SquareRoot(Multiply(Subtract(one, t), Add(one, t)));
}

// sin r and cos r for |r| ≤ π/4 + 2^-60.
SineCosine Kernel(Pair r) {
  const Pair s = Multiply(Polynomial(kSineSeries, kSineTerms, Square(r)), r);
  return {s, Complement(s)};
}

// 2·atanh z for |z| ≤ 0.1716.
Pair TwiceAtanh(Pair z) {
  return Scaled(Multiply(Polynomial(kAtanhSeries, kAtanhTerms, Square(z)), z), Extended(2));
}

}  // namespace

SineCosine SineCosineOf(Pair theta) {
  // Quarter turns: 0, ±1 or ±2 for |θ| ≤ 4; k·π/2 is exact in double-extended for these k.
  const Extended turns = NearbyInt(theta.hi * (2 / kPi.hi));
  const Pair r = Subtract(theta, Multiply(kHalfPi, turns));
  const SineCosine k = Kernel(r);
  if (turns == 0) return k;
  if (turns == 1) return {k.cos, Negated(k.sin)};
  if (turns == -1) return {Negated(k.cos), k.sin};
  return {Negated(k.sin), Negated(k.cos)};  // ±2: a half turn
}

Pair LnOnePlus(Pair u) {
  const Pair w = Add(u, 1);
  if (w.hi < kSqrtTwo) return TwiceAtanh(Divide(u, Add(u, 2)));
  // w = 2^k·m exactly, √½ ≤ m < √2.
  const exact::BinaryParts parts = exact::Decompose(w.hi);
  int k = parts.exponent;
  Pair m = Scaled(w, exact::PowerOfTwo(-k));
  if (m.hi >= kSqrtTwo) {
    m = Scaled(m, 0.5_ext);
    ++k;
  }
  const Pair one = FromExtended(1);
  const Pair z = Divide(Subtract(m, one), Add(m, one));
  return Add(Multiply(kLnTwo, Extended(k)), TwiceAtanh(z));
}

}  // namespace kmscale::precise
