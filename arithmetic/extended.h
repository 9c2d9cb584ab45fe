// The number system of kmscale: the extended value, the checked real made of it, and the contract
// that every result of the calculation rests on.
//
// Format. `Extended` is the x87 80-bit extended binary format: a sign, a 15-bit exponent biased by
// 16383 and a 64-bit significand with an explicit integer bit. Finite values run from 2^-16445
// (the least denormal) through 2^-16382 (the least normal) to (2 − 2^-63)·2^16383; beside them ±0,
// ±infinity and NaNs. It comes in two implementations with one interface, chosen when the build is
// configured (CMake KMSCALE_ARITHMETIC): the x87 unit's own long double (X87,
// arithmetic/x87_extended.h) or the same format computed in integers (SOFTWARE,
// arithmetic/soft_extended.h). Nothing above this header knows which it runs on.
//
// Operations, and how they round:
// - + − × ÷ and Sqrt: rounded once to nearest, ties to even, to 64 bits over the whole exponent
//   range, with gradual underflow (a denormal result rounded at its own precision). A result past
//   the largest finite value is ±infinity, finite/0 an infinity with the quotient's sign; 0/0,
//   ∞ − ∞, 0·∞, ∞/∞ and the square root of a negative number give the x87's default NaN (sign 1,
//   significand C000000000000000); a NaN operand comes out quieted; signed zeros as the x87 gives
//   them (x − x = +0, √−0 = −0).
// - Exact: negation, Abs, Trunc (toward zero), NearbyInt (to nearest, ties to even), Frexp, Ldexp
//   (rounded once where the result is denormal), the comparisons (IEEE: a NaN is unordered),
//   IsFinite, IsNaN, IsInf, SignBit, an integer of up to 64 bits made extended (ToExtended), and
//   the bits themselves (SignAndExponentOf, SignificandOf, ExtendedFromBits).
// - Literals: a decimal or hexadecimal number of the source with the suffix _ext (6378.245_ext,
//   0x1p-33_ext) is the extended value nearest to it, rounded once (arithmetic/extended_literal.h
//   where the compiler has no x87 format of its own).
// - Beside this header: sine and cosine (arithmetic/sine_cosine.h) and the logarithm
//   L·log2 t (arithmetic/logarithm.h), correctly rounded, each header giving its domain and its
//   rare exceptions; powers of ten applied by a fixed sequence of roundings
//   (arithmetic/power_of_ten.h); π and its fractions (arithmetic/pi.h); the exact two-sums,
//   products and expansions the elementary functions are made of (arithmetic/exact_arithmetic.h).
//
// Domain. Every finite value, denormals included, and the special values as above. Outside it:
// the encodings the x87 itself refuses (unnormals, pseudo-denormals, pseudo-NaNs,
// pseudo-infinities), which no operation here makes; the software arithmetic does not give them
// the x87's treatment. Trunc and NearbyInt of a signalling NaN, which the x87 arithmetic takes from
// the C library, may come out quieted (glibc) or unchanged (mingw-w64); the calculation never makes
// a signalling NaN.
//
// What a caller may rely on across platforms: the same inputs give the same bits, on every x87
// unit under the environment EstablishNumericEnvironment sets (64-bit precision control, rounding
// to nearest, every exception masked) and in the software arithmetic on every processor, provided
// that the compiler keeps each operation in the order and grouping written: this library's target
// gives whatever links it -ffp-contract=off and -fno-fast-math. No result depends on the C
// library's elementary functions or on the x87's own transcendental instructions, and no status
// flag is read.
//
// `Real` is the extended value with its faults made errors (arithmetic/errors.h): each operation
// checks its own result, so a fault ends a formula at the operation that caused it and the first
// fault in evaluation order decides the kind (EInvalidOp, EZeroDivide, EOverflow). Underflow,
// denormals and inexact results pass silently. The operators take and give single values; a
// formula written with them is evaluated exactly in the order and grouping in which it is written.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#if KMSCALE_SOFTWARE_EXTENDED
#include "arithmetic/extended_literal.h"
#include "arithmetic/soft_extended.h"
#else
#include "arithmetic/x87_extended.h"
#endif

namespace kmscale {

#if KMSCALE_SOFTWARE_EXTENDED
// The x87 format computed in integers, the same bits on every processor.
using Extended = SoftExtended;

inline std::uint16_t SignAndExponentOf(Extended x) {
  return x.SignAndExponent();
}
inline std::uint64_t SignificandOf(Extended x) {
  return x.Significand();
}
inline constexpr Extended ExtendedFromBits(std::uint16_t signAndExponent,
                                           std::uint64_t significand) {
  return Extended::FromBits(signAndExponent, significand);
}

// A number of the source rounded once to the nearest extended (arithmetic/extended_literal.h):
// 6378.245_ext, 0x1p-33_ext. The constexpr variable makes the compiler read it, whatever calls it.
template <char... Characters>
constexpr Extended operator""_ext() {
  constexpr char text[] = {Characters..., '\0'};
  constexpr extended_literal::Bits bits = extended_literal::Parse(text);
  return Extended::FromBits(bits.signAndExponent, bits.significand);
}
#endif

// Operations every implementation gives through those above.
inline bool IsInf(Extended x) {
  return !IsFinite(x) && !IsNaN(x);
}
// An integer of any type as an extended value: exact up to 64 bits.
template <std::integral Integer>
constexpr Extended ToExtended(Integer v) {
  if constexpr (std::is_signed_v<Integer>) {
    return Extended(static_cast<long long>(v));
  } else {
    return Extended(static_cast<unsigned long long>(v));
  }
}

// Sets the floating-point environment that every program of kmscale runs in: full 64-bit precision
// control and rounding to nearest. Some runtimes start the x87 unit in 53-bit precision, which
// would change the report's digits; every program calls this once at start-up.
void EstablishNumericEnvironment();

namespace detail {
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();
// Raises the fault that produced a non-finite result r from the operands a and b.
[[noreturn]] void RaiseArithmeticFault(Extended r);
[[noreturn]] void RaiseDivisionFault(Extended a, Extended b, Extended r);
}  // namespace detail

class Real {
 public:
  constexpr Real() = default;
  constexpr Real(Extended value) : value_(value) {}  // NOLINT: a real is a value
  template <std::integral Integer>
  constexpr Real(Integer value) : value_(ToExtended(value)) {}  // NOLINT: so is an integer

  constexpr Extended value() const { return value_; }

  friend Real operator+(Real a, Real b) { return Checked(a.value_ + b.value_); }
  friend Real operator-(Real a, Real b) { return Checked(a.value_ - b.value_); }
  friend Real operator*(Real a, Real b) { return Checked(a.value_ * b.value_); }
  friend Real operator/(Real a, Real b) {
    const Extended r = a.value_ / b.value_;
    if (!IsFinite(r)) [[unlikely]]
      detail::RaiseDivisionFault(a.value_, b.value_, r);
    return r;
  }
  friend constexpr Real operator-(Real a) { return -a.value_; }

  friend constexpr bool operator==(Real a, Real b) { return a.value_ == b.value_; }
  friend constexpr auto operator<=>(Real a, Real b) { return a.value_ <=> b.value_; }

 private:
  // Operands are always finite (every value was checked when it was made), so a result that is not
  // finite is this operation's own fault.
  static Real Checked(Extended r) {
    if (!IsFinite(r)) [[unlikely]]
      detail::RaiseArithmeticFault(r);
    return r;
  }

  Extended value_ = 0;
};

// |x|: the magnitude, +0 for −0.
inline Real Abs(Real x) {
  return Abs(x.value());
}

// sin and cos of an angle in radians, correctly rounded (to nearest, ties to even) but on a
// vanishing share of angles, where they are within one unit in the last place, and the same bits
// everywhere (arithmetic/sine_cosine.h). An angle of magnitude 2^63 or more gives 0 without a
// fault, by this system's own rule.
Real Sin(Real x);
Real Cos(Real x);
// Natural logarithm as L · log2 t, L = ln 2 rounded to extended, correctly rounded and the same
// bits everywhere (arithmetic/logarithm.h): t = 0 is a division by zero, t < 0 an invalid
// operation.
Real Ln(Real t);
// Square root, correctly rounded by the processor (IEEE square root is exact): a negative argument
// is an invalid operation.
Real Sqrt(Real t);
// Integer part toward zero, kept extended: no conversion to an integer type, no range limit.
Real Trunc(Real x);

}  // namespace kmscale
