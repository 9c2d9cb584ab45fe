// Double-extended arithmetic: a value held as hi + lo, two extended values with |lo| at most half a
// unit of hi, about 128 bits, for the quantities that must be known beyond extended precision
// (the exact ellipsoids' accurate path).
//
// Made of the exact operations (Knuth's two-sum and Dekker's product,
// arithmetic/exact_arithmetic.h), so it gives the same bits on every x87 unit. With u = 2^-64, each
// operation's relative error is below a small multiple of u² (Joldes, Muller and Popescu, "Tight
// and rigorous error bounds for basic building blocks of double-word arithmetic", ACM TOMS 44
// (2017)): the sum below 3u², the products below 5u², the quotient below 10u², the square root
// below 4u². No operation checks for faults: the callers give finite operands and nonzero divisors.
#pragma once

#include "arithmetic/exact_arithmetic.h"

namespace kmscale::precise {

using exact::Pair;

inline Pair FromExtended(Extended x) {
  return {x, 0};
}

inline Pair Negated(Pair a) {
  return {-a.hi, -a.lo};
}

inline Pair Add(Pair a, Pair b) {
  const Pair s = exact::TwoSum(a.hi, b.hi);
  const Pair t = exact::TwoSum(a.lo, b.lo);
  const Pair u = exact::FastTwoSum(s.hi, s.lo + t.hi);
  return exact::FastTwoSum(u.hi, u.lo + t.lo);
}

inline Pair Subtract(Pair a, Pair b) {
  return Add(a, Negated(b));
}

inline Pair Add(Pair a, Extended b) {
  const Pair s = exact::TwoSum(a.hi, b);
  return exact::FastTwoSum(s.hi, s.lo + a.lo);
}

inline Pair Multiply(Pair a, Pair b) {
  const Pair p = exact::TwoProduct(a.hi, b.hi);
  return exact::FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline Pair Multiply(Pair a, Extended b) {
  const Pair p = exact::TwoProduct(a.hi, b);
  return exact::FastTwoSum(p.hi, p.lo + a.lo * b);
}

inline Pair Square(Pair a) {
  const Pair p = exact::TwoSquare(a.hi);
  return exact::FastTwoSum(p.hi, p.lo + 2 * (a.hi * a.lo));
}

// a·2^k for a power of two `scale`: exact.
inline Pair Scaled(Pair a, Extended scale) {
  return {a.hi * scale, a.lo * scale};
}

inline Pair Divide(Pair a, Pair b) {
  const Extended q1 = a.hi / b.hi;
  const Pair r1 = Subtract(a, Multiply(b, q1));
  const Extended q2 = r1.hi / b.hi;
  const Pair r2 = Subtract(r1, Multiply(b, q2));
  const Extended q3 = r2.hi / b.hi;
  return Add(exact::FastTwoSum(q1, q2), q3);
}

inline Pair Divide(Pair a, Extended b) {
  return Divide(a, FromExtended(b));
}

// √a for a ≥ 0.
inline Pair SquareRoot(Pair a) {
  if (a.hi == 0) return {0, 0};
  const Extended s = Sqrt(a.hi);
  const Pair r = Subtract(a, exact::TwoSquare(s));
  return exact::FastTwoSum(s, r.hi / (2 * s));
}

// Σ c_j·v^j (j = 0 … count − 1) by Horner.
inline Pair Polynomial(const Pair* c, int count, Pair v) {
  Pair sum = c[count - 1];
  for (int j = count - 2; j >= 0; --j) sum = Add(Multiply(sum, v), c[j]);
  return sum;
}

inline bool IsNegative(Pair a) {
  return a.hi < 0 || (a.hi == 0 && a.lo < 0);
}

inline Pair Absolute(Pair a) {
  return IsNegative(a) ? Negated(a) : a;
}

}  // namespace kmscale::precise
