// What the tests take from an extended value beyond the calculation's own helpers: neighbours,
// the infinity, bit comparison, a decimal read correctly rounded, and a readable text for
// failure messages. The same on either arithmetic, so the tests run on every processor.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "arithmetic/extended.h"
#include "arithmetic/extended_literal.h"

namespace kmscale::testing_support {

inline Extended Infinity() {
  return ExtendedFromBits(0x7FFF, std::uint64_t{1} << 63);
}

inline bool SameBits(Extended a, Extended b) {
  return SignAndExponentOf(a) == SignAndExponentOf(b) && SignificandOf(a) == SignificandOf(b);
}

// The next extended value away from zero (up for a positive x, down for a negative one), or
// toward it, for a finite x of a valid pattern; zero's neighbour away from zero is the smallest
// denormal of its sign.
inline Extended NextAwayFromZero(Extended x) {
  std::uint16_t se = SignAndExponentOf(x);
  std::uint64_t m = SignificandOf(x);
  if (m == ~std::uint64_t{0}) {
    m = std::uint64_t{1} << 63;
    ++se;
  } else {
    ++m;
    if ((se & 0x7FFF) == 0 && (m >> 63) != 0) se = static_cast<std::uint16_t>(se + 1);
  }
  return ExtendedFromBits(se, m);
}
inline Extended NextTowardZero(Extended x) {
  std::uint16_t se = SignAndExponentOf(x);
  std::uint64_t m = SignificandOf(x);
  if (m == 0) return x;
  if ((se & 0x7FFF) > 1 && m == std::uint64_t{1} << 63) {
    m = ~std::uint64_t{0};
    --se;
  } else if ((se & 0x7FFF) == 1 && m == std::uint64_t{1} << 63) {
    m = m - 1;
    se = static_cast<std::uint16_t>(se & 0x8000);
  } else {
    --m;
  }
  return ExtendedFromBits(se, m);
}
// std::nextafter(x, +∞) and std::nextafter(x, −∞) for finite x.
inline Extended NextUp(Extended x) {
  if (x == 0) return ExtendedFromBits(0, 1);
  return SignBit(x) ? NextTowardZero(x) : NextAwayFromZero(x);
}
inline Extended NextDown(Extended x) {
  if (x == 0) return ExtendedFromBits(0x8000, 1);
  return SignBit(x) ? NextAwayFromZero(x) : NextTowardZero(x);
}

// A decimal or hexadecimal number text (a literal's syntax) rounded once to the nearest
// extended.
inline Extended ReadExtended(const std::string& text) {
  const extended_literal::Bits bits =
      extended_literal::Parse(text.c_str(), static_cast<int>(text.size()));
  return ExtendedFromBits(bits.signAndExponent, bits.significand);
}

// The bits and a rounded double, for failure messages.
inline std::string Describe(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g [%04X:%016llX]", static_cast<double>(x),
                static_cast<unsigned>(SignAndExponentOf(x)),
                static_cast<unsigned long long>(SignificandOf(x)));
  return text;
}

// A fixed sequence of 64-bit words (Marsaglia's xorshift), the same on every build, for tests that
// spread their arguments over many binades without a table.
inline auto FixedSequence() {
  return [state = std::uint64_t{0x2545F4914F6CDD1DULL}]() mutable {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
}

}  // namespace kmscale::testing_support

#if KMSCALE_SOFTWARE_EXTENDED
namespace kmscale {
inline std::ostream& operator<<(std::ostream& out, SoftExtended x) {
  return out << testing_support::Describe(x);
}
}  // namespace kmscale
#endif
