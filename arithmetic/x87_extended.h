// The extended value as the x87 unit's own long double, and the operations the calculation takes
// on it beside + − × ÷, named as the software implementation names them
// (arithmetic/soft_extended.h), so that code written over `Extended` reads the same on both.
// Included by arithmetic/extended.h only.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the x87 arithmetic needs long double in the x87 80-bit extended format (GCC or "
              "Clang on x86 or x86-64); elsewhere build with -DKMSCALE_ARITHMETIC=SOFTWARE");

namespace kmscale {

using Extended = long double;

// Every one of these is exact or, for the square root, rounded once as IEEE requires, so they give
// the same bits on every x87 unit.
inline Extended Sqrt(Extended x) {
  return sqrtl(x);
}
inline Extended Trunc(Extended x) {
  return truncl(x);
}
// To nearest, ties to even, under the rounding mode EstablishNumericEnvironment sets: rint, which
// rounds as nearbyint does there without saving and restoring the environment for its inexact flag
// (every fault is masked and none is read from the flags).
inline Extended NearbyInt(Extended x) {
  return rintl(x);
}
inline Extended Abs(Extended x) {
  return fabsl(x);
}
inline bool IsFinite(Extended x) {
  return std::isfinite(x);
}
inline bool IsNaN(Extended x) {
  return std::isnan(x);
}
inline bool SignBit(Extended x) {
  return std::signbit(x);
}
inline Extended Frexp(Extended x, int* exponent) {
  return frexpl(x, exponent);
}
inline Extended Ldexp(Extended x, int exponent) {
  return ldexpl(x, exponent);
}

// The 80-bit pattern: sign and biased exponent, and the significand with its integer bit.
inline std::uint16_t SignAndExponentOf(Extended x) {
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  return static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
}
inline std::uint64_t SignificandOf(Extended x) {
  std::uint64_t significand = 0;
  std::memcpy(&significand, &x, sizeof significand);
  return significand;
}
inline Extended ExtendedFromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, sizeof significand);
  bytes[8] = static_cast<unsigned char>(signAndExponent);
  bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
  Extended x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// A number of the source as the compiler's own extended value (x87 compilers round a decimal
// literal to nearest): 6378.245_ext, 0x1p-33_ext.
constexpr Extended operator""_ext(long double value) {
  return value;
}
constexpr Extended operator""_ext(unsigned long long value) {
  return static_cast<Extended>(value);
}

}  // namespace kmscale
