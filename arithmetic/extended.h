// The extended real of kmscale and its three faults.
//
// Every real value of the calculation is an x87 80-bit extended (64-bit significand with an
// explicit integer bit, 15-bit exponent), and every single operation is rounded to it, to nearest,
// ties to even. The report's last digits depend on it. `Extended` is that value: the x87 unit's own
// long double where the compiler has it (CMake KMSCALE_ARITHMETIC=X87), or the same format computed
// in integers (SOFTWARE, calc/soft_extended.h), which gives the same bits on every processor. Both
// come with the same helpers (Sqrt, Trunc, NearbyInt, Abs, IsFinite, IsNaN, SignBit, Frexp, Ldexp,
// the bits, and the literal suffix _ext), so nothing above this header knows which it runs on.
//
// `Real` is that value with its faults made errors: each operation checks its own result, so a
// fault ends a formula at the operation that caused it and the first fault in evaluation order
// decides the kind (EInvalidOp, EZeroDivide, EOverflow). Underflow, denormals and inexact results
// pass silently. The operators take and give single values; a formula written with them is
// evaluated exactly in the order and grouping in which it is written.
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

// A number of the source rounded once to the nearest extended (calc/extended_literal.h):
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
// vanishing share of angles, where they are within one unit in the last place, and the same bits on
// every x87 unit (calc/sine_cosine.h). An angle of magnitude 2^63 or more gives 0 without a fault,
// as the x87 unit leaves such an argument unreduced.
Real Sin(Real x);
Real Cos(Real x);
// Natural logarithm as L · log2 t, L = ln 2 rounded to extended, correctly rounded and the same
// bits on every x87 unit (calc/logarithm.h): t = 0 is a division by zero, t < 0 an invalid
// operation.
Real Ln(Real t);
// Square root, correctly rounded by the processor (IEEE square root is exact): a negative argument
// is an invalid operation.
Real Sqrt(Real t);
// Integer part toward zero, kept extended: no conversion to an integer type, no range limit.
Real Trunc(Real x);

}  // namespace kmscale
