// The x87 80-bit extended format computed in integers, for processors without it.
//
// A value is a sign, a 15-bit biased exponent (bias 16383) and a 64-bit significand with its
// explicit integer bit, laid out as the x87 stores it. Every +, −, ×, ÷ and square root is rounded
// once to nearest, ties to even, to 64 bits over the full exponent range, with gradual underflow
// (a denormal result is rounded at its own precision, not first to 64 bits), exactly as the x87
// under control word 037F (all exceptions masked):
// - a result beyond the largest finite value is ±infinity;
// - 0/0, ∞−∞, 0·∞, ∞/∞ and the square root of a negative number give the x87's default NaN
//   ("real indefinite": sign 1, exponent 7FFF, significand C000000000000000);
// - finite/0 is ±infinity with the sign of the quotient;
// - a NaN operand comes out quieted; of two NaNs the quiet one wins over a signalling one, then
//   the larger significand, then the positive sign;
// - signed zeros as the x87 gives them: x − x = +0, (−0) + (−0) = −0, √−0 = −0.
// The class never throws: the checked real above it finds the faults in the results. Operands the
// x87 itself refuses (unnormals, pseudo-NaNs, pseudo-infinities, pseudo-denormals) never arise in
// kmscale's calculation and are not given the x87's treatment.
//
// The 64×64 → 128-bit product and the 128/64-bit quotient use unsigned __int128 where the compiler
// has it (GCC and Clang on 64-bit targets) and 32-bit halves elsewhere (32-bit Windows); defining
// KMSCALE_SOFT_EXTENDED_PORTABLE chooses the halves everywhere, so that both are tested.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

namespace kmscale {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0

  static constexpr SoftExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    SoftExtended x;
    x.significand_ = significand;
    x.signAndExponent_ = signAndExponent;
    return x;
  }
  constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  // Exact: every integer of up to 64 bits fits the significand.
  constexpr SoftExtended(int v) : SoftExtended(static_cast<long long>(v)) {}  // NOLINT
  constexpr SoftExtended(long long v)                                         // NOLINT
      : SoftExtended(v < 0 ? 0 - static_cast<unsigned long long>(v)
                           : static_cast<unsigned long long>(v)) {
    if (v < 0) signAndExponent_ |= kSignBit;
  }
  constexpr SoftExtended(unsigned long long v) {  // NOLINT
    if (v == 0) return;
    const int shift = std::countl_zero(v);
    significand_ = v << shift;
    signAndExponent_ = static_cast<std::uint16_t>(kBias + 63 - shift);
  }
  // Exact, as the x87 loads a double: a NaN comes out quieted.
  constexpr explicit SoftExtended(double v);
  // No implicit conversion from a floating-point value: without this, 0.5 would reach the int
  // constructor above as 0.
  template <std::floating_point F>
  SoftExtended(F) = delete;  // NOLINT

  // Toward zero, as a C cast of a long double on the x87; a NaN or a value out of the range of
  // long long gives the x87's integer indefinite, the smallest long long.
  constexpr explicit operator long long() const;
  // Rounded to nearest, ties to even, with double's denormals; for tests and diagnostics.
  explicit operator double() const;

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.signAndExponent_ ^= kSignBit;
    return a;
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // IEEE comparisons: +0 == −0, a NaN is unordered with everything, itself included.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.IsNaNValue() || b.IsNaNValue()) return false;
    if (a.IsZeroValue() && b.IsZeroValue()) return true;
    return a.signAndExponent_ == b.signAndExponent_ && a.significand_ == b.significand_;
  }
  friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (a.IsNaNValue() || b.IsNaNValue()) return std::partial_ordering::unordered;
    if (a.IsZeroValue() && b.IsZeroValue()) return std::partial_ordering::equivalent;
    const bool aNegative = (a.signAndExponent_ & kSignBit) != 0;
    const bool bNegative = (b.signAndExponent_ & kSignBit) != 0;
    if (aNegative != bNegative) {
      return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Denormals have exponent 0 and no integer bit, so (exponent, significand) orders magnitudes.
    const auto magnitude = a.MagnitudeOrder(b);
    return aNegative ? 0 <=> magnitude : magnitude;
  }

  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr int kBias = 16383;
  static constexpr std::uint64_t kIntegerBit = 0x8000000000000000;
  static constexpr std::uint64_t kQuietBit = 0x4000000000000000;

 private:
  constexpr int Exponent() const { return signAndExponent_ & kExponentMask; }
  constexpr bool IsNaNValue() const {
    return Exponent() == kExponentMask && (significand_ << 1) != 0;
  }
  constexpr bool IsZeroValue() const { return Exponent() == 0 && significand_ == 0; }
  constexpr std::strong_ordering MagnitudeOrder(SoftExtended b) const {
    if (Exponent() != b.Exponent()) return Exponent() <=> b.Exponent();
    return significand_ <=> b.significand_;
  }

  // In the x87's order in memory: the significand, then sign and exponent.
  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

SoftExtended Sqrt(SoftExtended x);       // rounded once
SoftExtended Trunc(SoftExtended x);      // toward zero, exact
SoftExtended NearbyInt(SoftExtended x);  // to nearest, ties to even, exact
// As std::frexp: x = m·2^exponent with 1/2 ≤ |m| < 1; zeros, infinities and NaNs (quieted) come
// back with exponent 0.
SoftExtended Frexp(SoftExtended x, int* exponent);
// As std::ldexp: x·2^exponent rounded once (denormal results at their own precision).
SoftExtended Ldexp(SoftExtended x, int exponent);

constexpr SoftExtended Abs(SoftExtended x) {
  return SoftExtended::FromBits(x.SignAndExponent() & SoftExtended::kExponentMask, x.Significand());
}
constexpr bool IsNaN(SoftExtended x) {
  return (x.SignAndExponent() & SoftExtended::kExponentMask) == SoftExtended::kExponentMask &&
         (x.Significand() << 1) != 0;
}
constexpr bool IsFinite(SoftExtended x) {
  return (x.SignAndExponent() & SoftExtended::kExponentMask) != SoftExtended::kExponentMask;
}
constexpr bool SignBit(SoftExtended x) {
  return (x.SignAndExponent() & SoftExtended::kSignBit) != 0;
}

constexpr SoftExtended::SoftExtended(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const auto sign = static_cast<std::uint16_t>((bits >> 63) << 15);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & 0x000FFFFFFFFFFFFF;
  if (exponent == 0x7FF) {
    significand_ = kIntegerBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0);
    signAndExponent_ = sign | kExponentMask;
  } else if (exponent != 0) {
    significand_ = kIntegerBit | (fraction << 11);
    signAndExponent_ = static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias));
  } else if (fraction != 0) {
    // A double denormal is fraction·2^−1074, normal in this format.
    const int shift = std::countl_zero(fraction);
    significand_ = fraction << shift;
    signAndExponent_ = static_cast<std::uint16_t>(sign | (kBias - 1074 + 63 - shift));
  } else {
    signAndExponent_ = sign;
  }
}

constexpr SoftExtended::operator long long() const {
  constexpr auto kIndefinite = static_cast<long long>(0x8000000000000000);
  const int exponent = Exponent() - kBias;  // of the integer bit
  if (exponent < 0) return 0;
  if (exponent > 63) return kIndefinite;
  const std::uint64_t magnitude = significand_ >> (63 - exponent);
  const bool negative = (signAndExponent_ & kSignBit) != 0;
  if (magnitude > (negative ? 0x8000000000000000 : 0x7FFFFFFFFFFFFFFF)) return kIndefinite;
  return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

namespace soft_extended_detail {

// The 128-bit product of two 64-bit integers.
struct Product {
  std::uint64_t high;
  std::uint64_t low;
};
Product Multiply(std::uint64_t a, std::uint64_t b);
// The quotient of high·2^64 + low by d, and its remainder, for d ≥ 2^63 and high < d.
std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                     std::uint64_t* remainder);
// The same two by 32-bit halves only, whichever the build uses; its test compares them with the
// 128-bit integers of the compiler.
Product MultiplyByHalves(std::uint64_t a, std::uint64_t b);
std::uint64_t DivideByHalves(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                             std::uint64_t* remainder);

}  // namespace soft_extended_detail

}  // namespace kmscale
