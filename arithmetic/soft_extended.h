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
// kmscale's calculation and are not given the x87's treatment. Everything but the square root
// works in constant expressions as well.
//
// The 64×64 → 128-bit product and the 128/64-bit quotient use unsigned __int128 where the compiler
// has it (GCC and Clang on 64-bit targets) and 32-bit halves elsewhere (32-bit Windows); defining
// KMSCALE_SOFT_EXTENDED_PORTABLE chooses the halves everywhere, so that both are tested.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "arithmetic/bit_cast.h"

namespace kmscale {

namespace soft_extended_detail {

// The 128-bit product of two 64-bit integers.
struct Product {
  std::uint64_t high;
  std::uint64_t low;
};

// The product and the quotient (of high·2^64 + low by d, with d ≥ 2^63 and high < d) by 32-bit
// halves only, for compilers without 128-bit integers; the test compares them with those
// integers where the compiler has them.
constexpr Product MultiplyByHalves(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a1 = a >> 32, a0 = a & 0xFFFFFFFF;
  const std::uint64_t b1 = b >> 32, b0 = b & 0xFFFFFFFF;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t p11 = a1 * b1;
  // The middle column: at most 3·(2^32 − 1), no overflow.
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

// Long division in base 2^32 with two quotient digits (Knuth's algorithm D): d is normalised
// (d ≥ 2^63), so each estimate from the divisor's top digit is at most two too large.
constexpr std::uint64_t DivideByHalves(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                       std::uint64_t* remainder) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFF;
  const std::uint64_t u1 = low >> 32, u0 = low & 0xFFFFFFFF;

  std::uint64_t q1 = high / d1;
  std::uint64_t r = high - q1 * d1;
  while (q1 >= kBase || q1 * d0 > ((r << 32) | u1)) {
    --q1;
    r += d1;
    if (r >= kBase) break;
  }
  // The partial remainder high·2^32 + u1 − q1·d is below d, so it fits in 64 bits.
  const std::uint64_t partial = (high << 32) + u1 - q1 * d;

  std::uint64_t q0 = partial / d1;
  r = partial - q0 * d1;
  while (q0 >= kBase || q0 * d0 > ((r << 32) | u0)) {
    --q0;
    r += d1;
    if (r >= kBase) break;
  }
  *remainder = (partial << 32) + u0 - q0 * d;
  return (q1 << 32) | q0;
}

#if defined(__SIZEOF_INT128__) && !defined(KMSCALE_SOFT_EXTENDED_PORTABLE)
using Wide = unsigned __int128;

constexpr Product MultiplyWide(std::uint64_t a, std::uint64_t b) {
  const Wide p = static_cast<Wide>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                   std::uint64_t* remainder) {
  const Wide n = (static_cast<Wide>(high) << 64) | low;
  const auto q = static_cast<std::uint64_t>(n / d);
  *remainder = low - q * d;  // the remainder is below d < 2^64: its low word is all of it
  return q;
}
#else
constexpr Product MultiplyWide(std::uint64_t a, std::uint64_t b) {
  return MultiplyByHalves(a, b);
}
constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                   std::uint64_t* remainder) {
  return DivideByHalves(high, low, d, remainder);
}
#endif

}  // namespace soft_extended_detail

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
  constexpr explicit operator double() const;

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.signAndExponent_ ^= kSignBit;
    return a;
  }
  constexpr SoftExtended& operator+=(SoftExtended b);
  constexpr SoftExtended& operator-=(SoftExtended b);
  constexpr SoftExtended& operator*=(SoftExtended b);
  constexpr SoftExtended& operator/=(SoftExtended b);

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

SoftExtended Sqrt(SoftExtended x);                 // rounded once
constexpr SoftExtended Trunc(SoftExtended x);      // toward zero, exact
constexpr SoftExtended NearbyInt(SoftExtended x);  // to nearest, ties to even, exact
// As std::frexp: x = m·2^exponent with 1/2 ≤ |m| < 1; zeros, infinities and NaNs (quieted) come
// back with exponent 0.
constexpr SoftExtended Frexp(SoftExtended x, int* exponent);
// As std::ldexp: x·2^exponent rounded once (denormal results at their own precision).
constexpr SoftExtended Ldexp(SoftExtended x, int exponent);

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
  const auto bits = BitCast<std::uint64_t>(v);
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

// The operations.
//
// Shape of every operation: the operands' classes are looked at first, and two normal finite
// operands go straight to the integer step; zeros, infinities, NaNs and denormals take the slower
// way. The integer step leaves the exact result as a 64-bit significand `sig` (the integer bit at
// bit 63 when the result is normal) and 64 more bits `extra` below it, of which bit 63 is the
// rounding bit and any other set bit means "more below" (sticky); RoundAndPack rounds that once.
// Legend: e the biased exponent of a value whose significand has its integer bit at bit 63
// (a denormal operand is normalised to a smaller, possibly negative, e), s a significand.
namespace soft_extended_detail {

inline constexpr std::uint64_t kIntegerBit = SoftExtended::kIntegerBit;
inline constexpr std::uint64_t kQuietBit = SoftExtended::kQuietBit;
inline constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // `extra` of an exact midpoint
inline constexpr int kBias = SoftExtended::kBias;
inline constexpr int kMaxExponent = 0x7FFF;  // infinities and NaNs

inline constexpr SoftExtended kDefaultNaN = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);

constexpr int ExponentOf(SoftExtended x) {
  return x.SignAndExponent() & SoftExtended::kExponentMask;
}
constexpr unsigned SignOf(SoftExtended x) {
  return x.SignAndExponent() >> 15;
}
constexpr SoftExtended Pack(unsigned sign, int exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>((sign << 15) | exponent), significand);
}
// The sign in its place (0 or 8000), which the run-time paths carry as it is.
constexpr unsigned SignBitOf(SoftExtended x) {
  return x.SignAndExponent() & SoftExtended::kSignBit;
}
constexpr SoftExtended PackWithSignBit(unsigned signBit, int exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>(signBit | exponent), significand);
}
constexpr SoftExtended Infinity(unsigned sign) {
  return Pack(sign, kMaxExponent, kIntegerBit);
}
constexpr SoftExtended Zero(unsigned sign) {
  return Pack(sign, 0, 0);
}
constexpr SoftExtended Quieted(SoftExtended nan) {
  return SoftExtended::FromBits(nan.SignAndExponent(), nan.Significand() | kQuietBit);
}
constexpr bool IsZero(SoftExtended x) {
  return (x.SignAndExponent() & SoftExtended::kExponentMask) == 0 && x.Significand() == 0;
}
// 1..7FFE: a normal finite value (its integer bit is set: unnormals never arise).
constexpr bool IsNormalExponent(int e) {
  return static_cast<unsigned>(e - 1) < kMaxExponent - 1;
}

// The x87's choice between two operands of which at least one is a NaN: a quiet NaN before a
// signalling one, then the larger significand, then the positive sign; the result quieted.
constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  if (!IsNaN(b)) return Quieted(a);
  if (!IsNaN(a)) return Quieted(b);
  const bool aQuiet = (a.Significand() & kQuietBit) != 0;
  const bool bQuiet = (b.Significand() & kQuietBit) != 0;
  if (aQuiet != bQuiet) return Quieted(aQuiet ? a : b);
  if (a.Significand() != b.Significand()) {
    return Quieted(a.Significand() > b.Significand() ? a : b);
  }
  return Quieted(SignOf(a) == 0 ? a : b);
}

// sig·2^64 + extra shifted right by `count` ≥ 1, every bit shifted out of extra kept as bit 0.
constexpr void ShiftRightSticky(std::uint64_t* sig, std::uint64_t* extra, int count) {
  if (count < 64) {
    *extra = (*sig << (64 - count)) | (*extra >> count) | ((*extra << (64 - count)) != 0);
    *sig >>= count;
  } else if (count == 64) {
    *extra = *sig | (*extra != 0);
    *sig = 0;
  } else if (count < 128) {
    *extra = (*sig >> (count - 64)) | (((*sig << (128 - count)) | *extra) != 0);
    *sig = 0;
  } else {
    *extra = (*sig | *extra) != 0;
    *sig = 0;
  }
}

// sig (+ extra below it) rounded to an integer, to nearest, ties to even; sig < 2^64 − 1.
constexpr std::uint64_t RoundSignificand(std::uint64_t sig, std::uint64_t extra) {
  const std::uint64_t up = extra >> 63;
  const std::uint64_t tie = extra == kHalf;
  return (sig + up) & ~tie;
}

constexpr SoftExtended RoundAndPackSlow(unsigned sign, int e, std::uint64_t sig,
                                        std::uint64_t extra) {
  if (e >= kMaxExponent) return Infinity(sign);
  // e ≤ 0: the result is below the normal range; shifted to the denormals' fixed exponent
  // 2^−16382 and rounded there, once. A carry into bit 63 makes it the smallest normal.
  ShiftRightSticky(&sig, &extra, 1 - e);
  sig = RoundSignificand(sig, extra);
  return Pack(sign, static_cast<int>(sig >> 63), sig);
}

// RoundAndPack below for a normal exponent e (1..7FFE).
constexpr SoftExtended RoundAndPackNormal(unsigned signBit, int e, std::uint64_t sig,
                                          std::uint64_t extra) {
  std::uint64_t rounded = sig + (extra >> 63);
  // A tie goes to the even neighbour (the last bit cleared); a carry out of the significand is
  // rare, a branch nearly always predicted.
  if (extra == kHalf) rounded &= ~std::uint64_t{1};
  if (rounded == 0) [[unlikely]] {
    // sig + 1 overflowed only when sig was all ones: the significand becomes 2^63 one binade up
    // (at e = 7FFE that is exactly the bit pattern of infinity).
    return PackWithSignBit(signBit, e + 1, kIntegerBit);
  }
  return PackWithSignBit(signBit, e, rounded);
}

// The value (sig + extra·2^−64)·2^(e − bias − 63), sig normalised (bit 63 set) unless the value
// is below the normal range, rounded once and packed; beyond the largest finite value, infinity.
constexpr SoftExtended RoundAndPack(unsigned sign, int e, std::uint64_t sig, std::uint64_t extra) {
  if (!IsNormalExponent(e)) [[unlikely]]
    return RoundAndPackSlow(sign, e, sig, extra);
  return RoundAndPackNormal(sign << 15, e, sig, extra);
}

// A finite nonzero operand's significand with its integer bit at bit 63, and its exponent e
// (below 1 for a denormal).
constexpr std::uint64_t Normalised(SoftExtended x, int* e) {
  const std::uint64_t s = x.Significand();
  const int exponent = ExponentOf(x);
  if (exponent != 0) {
    *e = exponent;
    return s;
  }
  const int shift = std::countl_zero(s);
  *e = 1 - shift;
  return s << shift;
}

// |a| + |b| with the sign given; ea ≥ eb, denormals taken at exponent 1 (no integer bit).
constexpr SoftExtended AddMagnitudes(unsigned sign, int ea, std::uint64_t sa, int eb,
                                     std::uint64_t sb) {
  const int d = ea - eb;
  std::uint64_t extra = 0;
  if (d != 0) ShiftRightSticky(&sb, &extra, d);
  std::uint64_t sig = sa + sb;
  if (sig < sa) {
    // The sum reached 2^64: one bit down, into extra.
    extra = (extra >> 1) | (extra & 1) | (sig << 63);
    sig = (sig >> 1) | kIntegerBit;
    ++ea;
  } else if ((sig & kIntegerBit) == 0) {
    // Two denormals (d = 0, exact): denormal still, or just the smallest normal.
    return Pack(sign, static_cast<int>(sig >> 63), sig);
  }
  return RoundAndPack(sign, ea, sig, extra);
}

// |a| − |b| with the sign of a; (ea, sa) ≥ (eb, sb) strictly, denormals at exponent 1.
constexpr SoftExtended SubtractMagnitudes(unsigned sign, int ea, std::uint64_t sa, int eb,
                                          std::uint64_t sb) {
  const int d = ea - eb;
  std::uint64_t sig;
  std::uint64_t extra;
  if (d == 0) {
    sig = sa - sb;  // exact
    extra = 0;
  } else {
    extra = 0;
    ShiftRightSticky(&sb, &extra, d);
    // (sa·2^64) − (sb·2^64 + extra) in two words.
    extra = 0 - extra;
    sig = sa - sb - (extra != 0);
  }
  // Normalise: a large shift happens only when d ≤ 1, where the difference is exact. Below the
  // normal range the shift stops at exponent 1 (a denormal result, exact).
  int shift = sig != 0 ? std::countl_zero(sig) : 64 + std::countl_zero(extra);
  if (shift > ea - 1) shift = ea - 1;
  if (shift != 0) {
    if (shift >= 64) {
      sig = extra << (shift - 64);
      extra = 0;
    } else {
      sig = (sig << shift) | (extra >> (64 - shift));
      extra <<= shift;
    }
    ea -= shift;
  }
  if ((sig & kIntegerBit) == 0) return Pack(sign, 0, sig);  // denormal, exact
  return RoundAndPack(sign, ea, sig, extra);
}

constexpr SoftExtended Add(SoftExtended a, SoftExtended b) {
  const unsigned aSign = SignOf(a);
  const unsigned bSign = SignOf(b);
  int ea = ExponentOf(a);
  int eb = ExponentOf(b);
  std::uint64_t sa = a.Significand();
  std::uint64_t sb = b.Significand();
  if (ea == kMaxExponent || eb == kMaxExponent) [[unlikely]] {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    if (ea == kMaxExponent && eb == kMaxExponent && aSign != bSign) return kDefaultNaN;
    return ea == kMaxExponent ? a : Infinity(bSign);
  }
  if (ea == 0) [[unlikely]] {
    if (sa == 0) {
      // 0 + b is b, and (±0) + (±0) is −0 only when both are −0.
      if (eb == 0 && sb == 0) return Zero(aSign & bSign);
      return Pack(bSign, eb, sb);
    }
    ea = 1;
  }
  if (eb == 0) [[unlikely]] {
    if (sb == 0) return a;
    eb = 1;
  }
  if (aSign == bSign) {
    if (ea < eb) return AddMagnitudes(aSign, eb, sb, ea, sa);
    return AddMagnitudes(aSign, ea, sa, eb, sb);
  }
  if (ea > eb || (ea == eb && sa > sb)) return SubtractMagnitudes(aSign, ea, sa, eb, sb);
  if (ea == eb && sa == sb) return Zero(0);  // x − x = +0 when rounding to nearest
  return SubtractMagnitudes(bSign, eb, sb, ea, sa);
}

// The product of two normalised significands rounded and packed: e is the sum of the operands'
// exponents.
constexpr SoftExtended MultiplySignificands(unsigned sign, int e, std::uint64_t sa,
                                            std::uint64_t sb) {
  Product p = MultiplyWide(sa, sb);
  // The product is in [2^126, 2^128): one bit up when below 2^127.
  const std::uint64_t low = static_cast<std::uint64_t>((p.high >> 63) == 0);
  p.high = (p.high << low) | ((p.low >> 63) & low);
  p.low <<= low;
  return RoundAndPack(sign, e - (kBias - 1) - static_cast<int>(low), p.high, p.low);
}

constexpr SoftExtended MultiplySlow(SoftExtended a, SoftExtended b) {
  const unsigned sign = SignOf(a) ^ SignOf(b);
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (ea == kMaxExponent || eb == kMaxExponent) {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    const bool aZero = ea == 0 && a.Significand() == 0;
    const bool bZero = eb == 0 && b.Significand() == 0;
    if (aZero || bZero) return kDefaultNaN;  // 0·∞
    return Infinity(sign);
  }
  if ((ea == 0 && a.Significand() == 0) || (eb == 0 && b.Significand() == 0)) return Zero(sign);
  int na = 0;
  int nb = 0;
  const std::uint64_t sa = Normalised(a, &na);
  const std::uint64_t sb = Normalised(b, &nb);
  return MultiplySignificands(sign, na + nb, sa, sb);
}

// The quotient of two normalised significands rounded and packed: e is ea − eb.
constexpr SoftExtended DivideSignificands(unsigned sign, int e, std::uint64_t sa,
                                          std::uint64_t sb) {
  // sa·2^63/sb when sa ≥ sb, else sa·2^64/sb: a quotient in [2^63, 2^64) either way.
  const bool below = sa < sb;
  const std::uint64_t high = below ? sa : sa >> 1;
  const std::uint64_t low = below ? 0 : sa << 63;
  std::uint64_t r = 0;
  const std::uint64_t q = DivideWide(high, low, sb, &r);
  // Only the remainder's place against sb/2 matters below the quotient's last bit.
  std::uint64_t extra = 0;
  if (r != 0) {
    const std::uint64_t rest = sb - r;
    extra = r > rest ? 0xC000000000000000 : r == rest ? kHalf : 1;
  }
  return RoundAndPack(sign, e + kBias - static_cast<int>(below), q, extra);
}

constexpr SoftExtended DivideSlow(SoftExtended a, SoftExtended b) {
  const unsigned sign = SignOf(a) ^ SignOf(b);
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  const bool aZero = ea == 0 && a.Significand() == 0;
  const bool bZero = eb == 0 && b.Significand() == 0;
  if (ea == kMaxExponent || eb == kMaxExponent) {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    if (ea == eb) return kDefaultNaN;  // ∞/∞
    return ea == kMaxExponent ? Infinity(sign) : Zero(sign);
  }
  if (bZero) return aZero ? kDefaultNaN : Infinity(sign);
  if (aZero) return Zero(sign);
  int na = 0;
  int nb = 0;
  const std::uint64_t sa = Normalised(a, &na);
  const std::uint64_t sb = Normalised(b, &nb);
  return DivideSignificands(sign, na - nb, sa, sb);
}
// The operations themselves, for constant expressions and for the out-of-line functions that take
// the cases the run-time paths below leave out.
constexpr SoftExtended Added(SoftExtended a, SoftExtended b) {
  return Add(a, b);
}

constexpr SoftExtended Subtracted(SoftExtended a, SoftExtended b) {
  // A NaN keeps its own sign through a subtraction.
  if (IsNaN(b)) [[unlikely]]
    return PropagateNaN(a, b);
  return Add(a, -b);
}

constexpr SoftExtended Multiplied(SoftExtended a, SoftExtended b) {
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (!IsNormalExponent(ea) || !IsNormalExponent(eb)) [[unlikely]]
    return MultiplySlow(a, b);
  return MultiplySignificands(SignOf(a) ^ SignOf(b), ea + eb, a.Significand(), b.Significand());
}

constexpr SoftExtended Divided(SoftExtended a, SoftExtended b) {
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (!IsNormalExponent(ea) || !IsNormalExponent(eb)) [[unlikely]]
    return DivideSlow(a, b);
  return DivideSignificands(SignOf(a) ^ SignOf(b), ea - eb, a.Significand(), b.Significand());
}

SoftExtended AddedAtRunTime(SoftExtended a, SoftExtended b);
SoftExtended SubtractedAtRunTime(SoftExtended a, SoftExtended b);
SoftExtended MultipliedAtRunTime(SoftExtended a, SoftExtended b);
SoftExtended DividedAtRunTime(SoftExtended a, SoftExtended b);

// The run-time paths of the sum and the product, one function each: the common case of two normal
// operands and a normal result in a few dozen instructions, and as briefly a sum of operands 2^65
// or more apart, which the expansions meet all the time; everything else (zeros, denormals,
// infinities, NaNs, overflow and underflow) through the general operation. On a processor one copy
// each runs faster than copies inline in every caller, whose code they would multiply; in
// WebAssembly, which passes a structure by address, the copies inline run faster.
#if defined(__wasm__)
#define KMSCALE_SOFT_EXTENDED_RUN_TIME inline
#else
#define KMSCALE_SOFT_EXTENDED_RUN_TIME [[gnu::noinline]] inline
#endif

// Biased exponents within 2^±4095 of 1 (8192 values from kNearLow): the sum, difference and
// product of two such values, and the rounding error of each, stay far inside the normal range, so
// that no result needs a check of its own; both operands are checked in one comparison. The
// calculation's values all lie there; the others take the general operation.
inline constexpr int kNearLow = kBias - 4095;
constexpr bool IsNear(int e) {
  return static_cast<unsigned>(e - kNearLow) < 8192;
}
constexpr bool BothNear(int ea, int eb) {
  return (static_cast<unsigned>(ea - kNearLow) | static_cast<unsigned>(eb - kNearLow)) < 8192;
}
// a + b, or a − b when negateB is 1. The cases in the order of the operands' exponents, each with
// only the work it needs: two exponents apart by 2 or more leave a difference at most one bit to
// normalise, equal ones a sum exactly one bit too long.
template <unsigned negateB>
[[gnu::always_inline]] inline SoftExtended SumAtRunTime(SoftExtended a, SoftExtended b) {
  // Sign and exponent words, b's sign as it is added.
  const unsigned xa = a.SignAndExponent();
  const unsigned xb = b.SignAndExponent() ^ (negateB << 15);
  int ea = static_cast<int>(xa & SoftExtended::kExponentMask);
  int eb = static_cast<int>(xb & SoftExtended::kExponentMask);
  if (!BothNear(ea, eb)) [[unlikely]]
    return negateB != 0 ? SubtractedAtRunTime(a, b) : AddedAtRunTime(a, b);
  std::uint64_t sa = a.Significand();
  std::uint64_t sb = b.Significand();
  const bool same = ((xa ^ xb) & SoftExtended::kSignBit) == 0;
  // ea ≥ eb, and the larger one's sign the result's unless a difference of equal exponents turns
  // out negative.
  const bool swap = ea < eb;
  unsigned signBit = (swap ? xb : xa) & SoftExtended::kSignBit;
  if (swap) {
    std::swap(ea, eb);
    std::swap(sa, sb);
  }
  const int d = ea - eb;
  if (d == 0) {
    if (same) {
      // In [2^64, 2^65): one bit down, the bit shifted out the rounding bit.
      const std::uint64_t sum = sa + sb;
      return RoundAndPackNormal(signBit, ea + 1, (sum >> 1) | kIntegerBit, sum << 63);
    }
    // Exact: no rounding, only the normalisation.
    std::uint64_t difference = sa - sb;
    if (sa < sb) {
      difference = sb - sa;
      signBit ^= SoftExtended::kSignBit;
    }
    if (difference == 0) return Zero(0);  // x − x = +0 when rounding to nearest
    const int shift = std::countl_zero(difference);
    return PackWithSignBit(signBit, ea - shift, difference << shift);
  }
  if (d > 64) [[unlikely]] {
    // b lies below a quarter of a's last unit (d ≥ 66) or below a half (d = 65): it cannot move
    // a's rounding, but for a power of two that loses more than a quarter of its unit, whose
    // neighbour below is half a unit away (a quarter exactly is a tie, to the even a).
    if (d > 65 || same || sa != kIntegerBit || sb == kIntegerBit) {
      return PackWithSignBit(signBit, ea, sa);
    }
    return PackWithSignBit(signBit, ea - 1, ~std::uint64_t{0});
  }
  // sb·2^−d as aligned·2^64 + below, exactly (1 ≤ d ≤ 64).
  const std::uint64_t aligned = d < 64 ? sb >> d : 0;
  const std::uint64_t below = sb << (64 - d);
  // The sum, or the difference (sa·2^64) − (aligned·2^64 + below), by the signs.
  const std::uint64_t sum = sa + aligned;
  std::uint64_t sig = same ? sum : sa - aligned - (below != 0);
  std::uint64_t extra = same ? below : 0 - below;
  if (same && sum < sa) {
    // The sum reached 2^64: one bit down into below, whose last bit is 0 (d ≤ 63 here).
    return RoundAndPackNormal(signBit, ea + 1, (sum >> 1) | kIntegerBit,
                              (below >> 1) | (sum << 63));
  }
  // A difference at least 2^62 when d ≥ 2, and any sum without a carry, normal already.
  if ((sig & kIntegerBit) == 0) {
    const int shift = sig != 0 ? std::countl_zero(sig) : 64 + std::countl_zero(extra);
    if (shift >= 64) {
      sig = extra << (shift - 64);
      extra = 0;
    } else {
      sig = (sig << shift) | (extra >> (64 - shift));
      extra <<= shift;
    }
    ea -= shift;
  }
  return RoundAndPackNormal(signBit, ea, sig, extra);
}

// The sum and the difference, one function each.
KMSCALE_SOFT_EXTENDED_RUN_TIME SoftExtended SumOfTwo(SoftExtended a, SoftExtended b) {
  return SumAtRunTime<0>(a, b);
}
KMSCALE_SOFT_EXTENDED_RUN_TIME SoftExtended DifferenceOfTwo(SoftExtended a, SoftExtended b) {
  return SumAtRunTime<1>(a, b);
}

KMSCALE_SOFT_EXTENDED_RUN_TIME SoftExtended ProductAtRunTime(SoftExtended a, SoftExtended b) {
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (!BothNear(ea, eb)) [[unlikely]]
    return MultipliedAtRunTime(a, b);
  Product p = MultiplyWide(a.Significand(), b.Significand());
  // The product is in [2^126, 2^128): one bit up when below 2^127.
  const std::uint64_t low = static_cast<std::uint64_t>((p.high >> 63) == 0);
  const int e = ea + eb - (kBias - 1) - static_cast<int>(low);
  p.high = (p.high << low) | ((p.low >> 63) & low);
  p.low <<= low;
  return RoundAndPackNormal(SignBitOf(a) ^ SignBitOf(b), e, p.high, p.low);
}

inline SoftExtended QuotientAtRunTime(SoftExtended a, SoftExtended b) {
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (!IsNormalExponent(ea) || !IsNormalExponent(eb)) [[unlikely]]
    return DividedAtRunTime(a, b);
  // A power of two divides exactly, without the division.
  const int e = ea - eb + kBias;
  if (b.Significand() == kIntegerBit && IsNormalExponent(e)) {
    return Pack(SignOf(a) ^ SignOf(b), e, a.Significand());
  }
  return DividedAtRunTime(a, b);
}

// sig·2^64 + extra at the normal exponent e rounded once (*rounded), and what the rounding left
// out, exactly (*error): +0 when nothing, else at most half a unit of *rounded, with its own sign.
// e ≥ 130, so that the error is a normal value too.
constexpr void RoundWithError(unsigned signBit, int e, std::uint64_t sig, std::uint64_t extra,
                              SoftExtended* rounded, SoftExtended* error) {
  *rounded = RoundAndPackNormal(signBit, e, sig, extra);
  // Rounded up when the significand changed (a carry to 2^64 included).
  const bool up = (sig + (extra >> 63)) != sig && (extra != kHalf || (sig & 1) != 0);
  const std::uint64_t left = up ? 0 - extra : extra;
  if (left == 0) {
    *error = Zero(0);
    return;
  }
  const int shift = std::countl_zero(left);
  *error =
      PackWithSignBit(signBit ^ (static_cast<unsigned>(up) << 15), e - 64 - shift, left << shift);
}

}  // namespace soft_extended_detail

// A sum and a product with the exact error of their rounding, in one step, for the error-free
// transformations of arithmetic/exact_arithmetic.h: where these return true, *rounded is a + b
// (a · b) and *error is the same bits as Knuth's two-sum (Dekker's product) makes of + − × on the
// x87, that is the exact error, +0 when there is none (but for Dekker's fast two-sum of a and a
// zero b, whose error is b itself). They return false, writing nothing, where that is not proven
// (a denormal, an infinity or a NaN, an exponent beyond 2^±4095 of 1 but for zeros) and the caller
// computes the formula itself. firstNotSmaller asks for the fast two-sum,
// b − ((a + b) − a), which gives the exact error only when a's exponent is not below b's or a is
// zero: otherwise SumAndError returns false.
inline bool SumAndError(SoftExtended a, SoftExtended b, bool firstNotSmaller, SoftExtended* rounded,
                        SoftExtended* error) {
  using namespace soft_extended_detail;
  unsigned xa = a.SignAndExponent();
  unsigned xb = b.SignAndExponent();
  int ea = static_cast<int>(xa & SoftExtended::kExponentMask);
  int eb = static_cast<int>(xb & SoftExtended::kExponentMask);
  if (!BothNear(ea, eb)) [[unlikely]] {
    // With a zero the sum is exact: the two-sum's error is +0, the fast two-sum's b when b is the
    // zero.
    if (IsZero(b) && (IsZero(a) || IsNear(ea))) {
      *rounded = IsZero(a) ? PackWithSignBit(xa & xb & SoftExtended::kSignBit, 0, 0) : a;
      *error = firstNotSmaller ? b : Zero(0);
      return true;
    }
    if (IsZero(a) && IsNear(eb)) {
      *rounded = b;
      *error = Zero(0);
      return true;
    }
    return false;
  }
  std::uint64_t sa = a.Significand();
  std::uint64_t sb = b.Significand();
  if (ea < eb) {
    if (firstNotSmaller) return false;
    std::swap(xa, xb);
    std::swap(ea, eb);
    std::swap(sa, sb);
  }
  const int d = ea - eb;
  const bool same = ((xa ^ xb) & SoftExtended::kSignBit) == 0;
  unsigned signBit = xa & SoftExtended::kSignBit;
  // As SumAtRunTime, the exact sum as sig·2^64 + extra at the exponent e, then rounded.
  int e = ea;
  std::uint64_t sig;
  std::uint64_t extra;
  if (d == 0) {
    if (same) {
      const std::uint64_t sum = sa + sb;
      e = ea + 1;
      sig = (sum >> 1) | kIntegerBit;
      extra = sum << 63;
    } else {
      // Exact.
      std::uint64_t difference = sa - sb;
      if (sa < sb) {
        difference = sb - sa;
        signBit ^= SoftExtended::kSignBit;
      }
      if (difference == 0) {
        *rounded = Zero(0);
      } else {
        const int shift = std::countl_zero(difference);
        *rounded = PackWithSignBit(signBit, ea - shift, difference << shift);
      }
      *error = Zero(0);
      return true;
    }
  } else if (d > 64) {
    // As in SumAtRunTime: the larger one, and the smaller the error entire; but for a power of two
    // that loses more than a quarter of its unit (d = 65), the value half a unit below it, and the
    // error what is left of that half unit, 2^64 − sb units of b's last place, with a's sign.
    if (d > 65 || same || sa != kIntegerBit || sb == kIntegerBit) {
      *rounded = SoftExtended::FromBits(static_cast<std::uint16_t>(xa), sa);
      *error = SoftExtended::FromBits(static_cast<std::uint16_t>(xb), sb);
      return true;
    }
    *rounded = PackWithSignBit(signBit, ea - 1, ~std::uint64_t{0});
    const std::uint64_t left = 0 - sb;  // below 2^63: sb is above 2^63
    const int shift = std::countl_zero(left);
    *error = PackWithSignBit(signBit, eb - shift, left << shift);
    return true;
  } else {
    const std::uint64_t aligned = d < 64 ? sb >> d : 0;
    const std::uint64_t below = sb << (64 - d);
    if (same) {
      sig = sa + aligned;
      extra = below;
      if (sig < sa) {
        extra = (below >> 1) | (sig << 63);
        sig = (sig >> 1) | kIntegerBit;
        e = ea + 1;
      }
    } else {
      extra = 0 - below;
      sig = sa - aligned - (below != 0);
      if ((sig & kIntegerBit) == 0) {
        const int shift = sig != 0 ? std::countl_zero(sig) : 64 + std::countl_zero(extra);
        if (shift >= 64) {
          sig = extra << (shift - 64);
          extra = 0;
        } else {
          sig = (sig << shift) | (extra >> (64 - shift));
          extra <<= shift;
        }
        e = ea - shift;
      }
    }
  }
  RoundWithError(signBit, e, sig, extra, rounded, error);
  return true;
}

// Whether hi + (lo − e) and hi + (lo + e), each operation rounded, both give hi, where the
// magnitudes alone prove it: hi normal and no power of two (so that its neighbours lie a whole
// unit away on both sides), |e| below 2^-94 of hi, and |lo| below hi's half unit by more than
// |e| and the roundings of lo ± e can reach. Ziv's test of a fast path's hi + lo (see
// arithmetic/exact_arithmetic.h) then passes without the four sums. False, proving nothing,
// otherwise.
constexpr bool BothSumsRoundToHi(SoftExtended hi, SoftExtended lo, SoftExtended e) {
  using namespace soft_extended_detail;
  const int eh = ExponentOf(hi);
  const int ee = ExponentOf(e);
  const int el = ExponentOf(lo);
  // Below a quarter unit; or, in the binade just below the half unit (units of 2^-128 of hi's
  // binade: the half unit is 2^64 of them, |e| below 2^34, a rounding of lo ± e at most 1), far
  // enough below it. The conditions joined without branches: which way lo lies is as likely as
  // not.
  const bool zeroLo = IsZero(lo);
  const bool nearLo = IsNear(el);
  const bool belowQuarter = el <= eh - 66;
  const bool belowHalf = el == eh - 65 && lo.Significand() < 0xFFFFFFF800000000;
  const bool smallLo = zeroLo | (nearLo & (belowQuarter | belowHalf));
  const bool nearHi = IsNear(eh);
  const bool nearE = IsNear(ee);
  return nearHi & (hi.Significand() != kIntegerBit) & nearE & (ee <= eh - 95) & smallLo;
}

// v + 1.5·2^63 rounded once, in integer steps where |v| < 2^61: 1.5·2^63 ± n exactly, n the integer
// nearest to |v| (ties to even, as the sum's own rounding goes, 1.5·2^63 being even), which is what
// the x87 gives for the sum. False, writing nothing, for any other v: the caller adds.
constexpr bool SumWithShifter(SoftExtended v, SoftExtended* sum) {
  using namespace soft_extended_detail;
  constexpr std::uint64_t kShifterSignificand = 0xC000000000000000;
  const int e = ExponentOf(v);
  if (e > kBias + 60) return false;  // |v| ≥ 2^61, infinities and NaNs
  std::uint64_t n = 0;               // |v| < 1/2: zeros and denormals among them
  if (e >= kBias - 1) {
    const std::uint64_t s = v.Significand();
    const int fractionBits = 63 - (e - kBias);  // 2..64
    const std::uint64_t whole = fractionBits == 64 ? 0 : s >> fractionBits;
    const std::uint64_t rest = s << (64 - fractionBits);  // the fraction, from bit 63 down
    n = whole + (rest > kHalf || (rest == kHalf && (whole & 1) != 0));
  }
  const std::uint64_t significand =
      SignOf(v) != 0 ? kShifterSignificand - n : kShifterSignificand + n;
  *sum = SoftExtended::FromBits(kBias + 63, significand);
  return true;
}

// shifted − 1.5·2^63 for shifted = 1.5·2^63 ± n (n ≤ 2^62), the integer n with its sign (+0 for
// 0), exactly as the difference gives it; false for any other shifted.
constexpr bool IntegerBelowShifter(SoftExtended shifted, SoftExtended* n) {
  if (shifted.SignAndExponent() != SoftExtended::kBias + 63) return false;
  *n = SoftExtended(static_cast<long long>(shifted.Significand() - 0xC000000000000000));
  return true;
}

inline bool ProductAndError(SoftExtended a, SoftExtended b, SoftExtended* rounded,
                            SoftExtended* error) {
  using namespace soft_extended_detail;
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (!BothNear(ea, eb)) [[unlikely]] {
    // A zero times a zero or a value near 1: the product's zero, exactly.
    if ((IsZero(a) && (IsZero(b) || IsNear(eb))) || (IsZero(b) && IsNear(ea))) {
      *rounded = PackWithSignBit(SignBitOf(a) ^ SignBitOf(b), 0, 0);
      *error = Zero(0);
      return true;
    }
    return false;
  }
  Product p = MultiplyWide(a.Significand(), b.Significand());
  // The product is in [2^126, 2^128): one bit up when below 2^127.
  const std::uint64_t low = static_cast<std::uint64_t>((p.high >> 63) == 0);
  p.high = (p.high << low) | ((p.low >> 63) & low);
  p.low <<= low;
  RoundWithError(SignBitOf(a) ^ SignBitOf(b), ea + eb - (kBias - 1) - static_cast<int>(low), p.high,
                 p.low, rounded, error);
  return true;
}

constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (std::is_constant_evaluated()) return soft_extended_detail::Added(a, b);
  return soft_extended_detail::SumOfTwo(a, b);
}
constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
  if (std::is_constant_evaluated()) return soft_extended_detail::Subtracted(a, b);
  return soft_extended_detail::DifferenceOfTwo(a, b);
}
constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (std::is_constant_evaluated()) return soft_extended_detail::Multiplied(a, b);
  return soft_extended_detail::ProductAtRunTime(a, b);
}
constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (std::is_constant_evaluated()) return soft_extended_detail::Divided(a, b);
  return soft_extended_detail::QuotientAtRunTime(a, b);
}

constexpr SoftExtended& SoftExtended::operator+=(SoftExtended b) {
  return *this = *this + b;
}
constexpr SoftExtended& SoftExtended::operator-=(SoftExtended b) {
  return *this = *this - b;
}
constexpr SoftExtended& SoftExtended::operator*=(SoftExtended b) {
  return *this = *this * b;
}
constexpr SoftExtended& SoftExtended::operator/=(SoftExtended b) {
  return *this = *this / b;
}

constexpr SoftExtended Trunc(SoftExtended x) {
  using namespace soft_extended_detail;
  const int exponent = ExponentOf(x);
  if (exponent == kMaxExponent) return IsNaN(x) ? Quieted(x) : x;
  if (exponent < kBias) return Zero(SignOf(x));
  const int fractionBits = 63 - (exponent - kBias);
  if (fractionBits <= 0) return x;
  const std::uint64_t mask = ~std::uint64_t{0} << fractionBits;
  return SoftExtended::FromBits(x.SignAndExponent(), x.Significand() & mask);
}

constexpr SoftExtended NearbyInt(SoftExtended x) {
  using namespace soft_extended_detail;
  const unsigned sign = SignOf(x);
  const int exponent = ExponentOf(x);
  if (exponent == kMaxExponent) return IsNaN(x) ? Quieted(x) : x;
  const std::uint64_t s = x.Significand();
  if (exponent < kBias - 1) return Zero(sign);  // |x| < 1/2
  if (exponent == kBias - 1) {
    // 1/2 ≤ |x| < 1: 1/2 goes to the even 0, anything above to 1.
    return s == kIntegerBit ? Zero(sign) : Pack(sign, kBias, kIntegerBit);
  }
  const int fractionBits = 63 - (exponent - kBias);
  if (fractionBits <= 0) return x;
  const std::uint64_t one = std::uint64_t{1} << fractionBits;
  const std::uint64_t fraction = s & (one - 1);
  const std::uint64_t half = one >> 1;
  std::uint64_t whole = s - fraction;
  if (fraction > half || (fraction == half && (whole & one) != 0)) {
    whole += one;
    if (whole == 0) return Pack(sign, exponent + 1, kIntegerBit);
  }
  return SoftExtended::FromBits(x.SignAndExponent(), whole);
}

constexpr SoftExtended Frexp(SoftExtended x, int* exponent) {
  using namespace soft_extended_detail;
  const int e = ExponentOf(x);
  *exponent = 0;
  if (e == kMaxExponent) return IsNaN(x) ? Quieted(x) : x;
  if (e == 0 && x.Significand() == 0) return x;
  int n = 0;
  const std::uint64_t s = Normalised(x, &n);
  *exponent = n - (kBias - 1);
  return Pack(SignOf(x), kBias - 1, s);
}

constexpr SoftExtended Ldexp(SoftExtended x, int exponent) {
  using namespace soft_extended_detail;
  const int e = ExponentOf(x);
  if (e == kMaxExponent) return IsNaN(x) ? Quieted(x) : x;
  if (e == 0 && x.Significand() == 0) return x;
  int n = 0;
  const std::uint64_t s = Normalised(x, &n);
  // Beyond ±2^17 every result is infinity or zero already: the clamp keeps the sum an int.
  const int scale = exponent > 0x20000 ? 0x20000 : exponent < -0x20000 ? -0x20000 : exponent;
  return RoundAndPack(SignOf(x), n + scale, s, 0);
}

constexpr SoftExtended::operator double() const {
  using namespace soft_extended_detail;
  const unsigned sign = SignOf(*this);
  const int e = Exponent();
  const std::uint64_t signBit = static_cast<std::uint64_t>(sign) << 63;
  if (e == kMaxExponent) {
    // As the x87 stores a NaN: quieted, the fraction's top 52 bits kept.
    if (IsNaNValue()) {
      return BitCast<double>(signBit | 0x7FF8000000000000 | ((significand_ << 1) >> 12));
    }
    return BitCast<double>(signBit | 0x7FF0000000000000);
  }
  if (IsZeroValue()) return BitCast<double>(signBit);
  int n = 0;
  std::uint64_t sig = Normalised(*this, &n);
  // Double's biased exponent of the value; at 0 and below, double's denormals at 2^−1074.
  const int de = n - kBias + 1023;
  if (de >= 0x7FF) return BitCast<double>(signBit | 0x7FF0000000000000);
  std::uint64_t extra = 0;
  ShiftRightSticky(&sig, &extra, de >= 1 ? 11 : 11 + 1 - de);
  sig = RoundSignificand(sig, extra);
  // sig has 53 bits (or fewer for a denormal); a carry into bit 53 moves into the exponent field
  // by itself when sig and the exponent are added below.
  const std::uint64_t biased = de >= 1 ? static_cast<std::uint64_t>(de - 1) : 0;
  const std::uint64_t magnitude = (biased << 52) + sig;
  if (magnitude >= 0x7FF0000000000000) return BitCast<double>(signBit | 0x7FF0000000000000);
  return BitCast<double>(signBit | magnitude);
}

}  // namespace kmscale
