// A stand-in for the software extended of calc/soft_extended.h with the same interface, computed
// on the x87 unit's long double (x86 only): it lets the whole calculation be built and tested with
// `Extended` a class type before the integer implementation is in.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

// Keeps an 80-bit extended number as two integers, a sign-and-exponent word and a 64-bit
// significand, and turns them into a long double when the hardware has to compute. Arithmetic and
// the math wrappers go through Value() on the way in and Of() on the way out, so each result is
// stored back as bits. Integer construction, negation and comparison work on the bits alone, which
// lets them be constexpr.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the stand-in software extended computes on the x87's long double");

namespace kmscale {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  // Stores the bits unchecked and without normalizing them.
  static constexpr SoftExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    SoftExtended x;
    x.signAndExponent_ = signAndExponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  constexpr SoftExtended(int v) : SoftExtended(static_cast<long long>(v)) {}  // NOLINT
  // Subtracting from unsigned zero wraps modulo 2^64, so the most negative value yields the
  // magnitude 2^63, where negating it as signed would overflow.
  constexpr SoftExtended(long long v)                                         // NOLINT
      : SoftExtended(FromMagnitude(v < 0, v < 0 ? 0 - static_cast<unsigned long long>(v)
                                                : static_cast<unsigned long long>(v))) {}
  constexpr SoftExtended(unsigned long long v) : SoftExtended(FromMagnitude(false, v)) {}  // NOLINT
  explicit SoftExtended(double v) : SoftExtended(Of(static_cast<long double>(v))) {}

  // Truncates toward zero; the truncated value must fit in long long, or the conversion is
  // undefined.
  explicit operator long long() const { return static_cast<long long>(Value()); }
  explicit operator double() const { return static_cast<double>(Value()); }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return Of(a.Value() + b.Value());
  }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return Of(a.Value() - b.Value());
  }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return Of(a.Value() * b.Value());
  }
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return Of(a.Value() / b.Value());
  }
  // Flips only the sign bit, so zero becomes negative zero and a NaN keeps its significand.
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return FromBits(static_cast<std::uint16_t>(a.signAndExponent_ ^ 0x8000u), a.significand_);
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // Going through the ordering makes +0 equal -0 and a NaN unequal to itself, which IsNaN relies
  // on; comparing the fields directly would break both.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    return (a <=> b) == std::partial_ordering::equivalent;
  }
  friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (a.IsNaNBits() || b.IsNaNBits()) return std::partial_ordering::unordered;
    const bool aZero = a.IsZeroBits();
    const bool bZero = b.IsZeroBits();
    if (aZero && bZero) return std::partial_ordering::equivalent;
    // A zero counts as non-negative whatever its sign bit, so -0 still sorts above -1 and below 1.
    const bool aNegative = !aZero && (a.signAndExponent_ & 0x8000u) != 0;
    const bool bNegative = !bZero && (b.signAndExponent_ & 0x8000u) != 0;
    if (aNegative != bNegative)
      return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: order by magnitude (exponent field, then significand), reversed when negative.
    const unsigned ae = aZero ? 0 : a.signAndExponent_ & 0x7FFFu;
    const unsigned be = bZero ? 0 : b.signAndExponent_ & 0x7FFFu;
    const std::uint64_t as = aZero ? 0 : a.significand_;
    const std::uint64_t bs = bZero ? 0 : b.significand_;
    std::partial_ordering magnitude = std::partial_ordering::equivalent;
    // For normalized values the larger exponent wins outright: 2 (field 16384) beats 1.5 (field
    // 16383). 3 and 2 share field 16384, so their significands decide.
    if (ae != be) {
      magnitude = ae < be ? std::partial_ordering::less : std::partial_ordering::greater;
    } else if (as != bs) {
      magnitude = as < bs ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // For -3 against -2 the magnitude compares greater, so the result becomes less.
    if (!aNegative) return magnitude;
    if (magnitude == std::partial_ordering::less) return std::partial_ordering::greater;
    if (magnitude == std::partial_ordering::greater) return std::partial_ordering::less;
    return magnitude;
  }

  // Relies on the little-endian x87 layout: significand in bytes 0 to 7, sign and exponent in
  // bytes 8 and 9. Any padding bytes stay zero.
  long double Value() const {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand_, sizeof significand_);
    bytes[8] = static_cast<unsigned char>(signAndExponent_);
    bytes[9] = static_cast<unsigned char>(signAndExponent_ >> 8);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
  }
  // Reads only the ten value bytes, so padding never reaches the stored fields.
  static SoftExtended Of(long double x) {
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    return FromBits(static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8)), significand);
  }

 private:
  static constexpr SoftExtended FromMagnitude(bool negative, unsigned long long m) {
    // Zero has no leading one bit, so without this return the loop below would never end.
    if (m == 0) return FromBits(negative ? 0x8000 : 0, 0);
    int exponent = 63;
    // Shifts the leading one up to bit 63. For 5 that takes 61 shifts, leaving exponent 2, a
    // stored field of 16385 and significand 0xA000000000000000. No bits are lost.
    while ((m >> 63) == 0) {
      m <<= 1;
      --exponent;
    }
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383)), m);
  }
  constexpr bool IsNaNBits() const {
    // The shift drops the explicit integer bit, which is set in infinity too; a NaN has some
    // fraction bit left.
    return (signAndExponent_ & 0x7FFFu) == 0x7FFF && (significand_ << 1) != 0;
  }
  constexpr bool IsZeroBits() const {
    return significand_ == 0 && (signAndExponent_ & 0x7FFFu) == 0;
  }

  std::uint16_t signAndExponent_ = 0;
  std::uint64_t significand_ = 0;
};

inline SoftExtended Sqrt(SoftExtended x) {
  return SoftExtended::Of(sqrtl(x.Value()));
}
inline SoftExtended Trunc(SoftExtended x) {
  return SoftExtended::Of(truncl(x.Value()));
}
// Rounds by the current rounding mode; under the default one, 2.5 gives 2 and 3.5 gives 4.
inline SoftExtended NearbyInt(SoftExtended x) {
  return SoftExtended::Of(nearbyintl(x.Value()));
}
inline SoftExtended Abs(SoftExtended x) {
  return SoftExtended::Of(fabsl(x.Value()));
}
inline bool IsFinite(SoftExtended x) {
  return (x.SignAndExponent() & 0x7FFFu) != 0x7FFF;
}
inline bool IsNaN(SoftExtended x) {
  return x != x;
}
// Reads the bit itself, so it is true for -0, where a comparison with zero would say false.
inline bool SignBit(SoftExtended x) {
  return (x.SignAndExponent() & 0x8000u) != 0;
}
// Splits x into a fraction of magnitude in [0.5, 1) and a power of two: 8 gives 0.5 and exponent
// 4. Zero gives zero and exponent 0.
inline SoftExtended Frexp(SoftExtended x, int* exponent) {
  return SoftExtended::Of(frexpl(x.Value(), exponent));
}
inline SoftExtended Ldexp(SoftExtended x, int exponent) {
  return SoftExtended::Of(ldexpl(x.Value(), exponent));
}

}  // namespace kmscale
