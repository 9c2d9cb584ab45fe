// The literals of the sources and the reading behind the suffix _ext, against the x87 compiler's
// own values and the C library's strtold, both correctly rounded.
#include "arithmetic/extended_literal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "arithmetic/extended.h"
#include "arithmetic/tests/extended_support.h"

namespace kmscale {
namespace {

using testing_support::Describe;
using testing_support::ReadExtended;
using testing_support::SameBits;

// The long double's bits as an extended value of the build's own kind.
Extended FromLongDouble(long double x) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &x, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&x) + 8,
              sizeof signAndExponent);
  return ExtendedFromBits(signAndExponent, significand);
}

struct SourceLiteral {
  const char* text;
  Extended value;   // through _ext, as the program has it
  long double x87;  // the compiler's
};

constexpr SourceLiteral kSourceLiterals[] = {
#include "source_literals.inc"
};

TEST(ExtendedLiteralTest, EverySourceLiteralHasTheCompilersBits) {
  int checked = 0;
  for (const SourceLiteral& literal : kSourceLiterals) {
    SCOPED_TRACE(literal.text);
    const Extended expected = FromLongDouble(literal.x87);
    EXPECT_TRUE(SameBits(literal.value, expected))
        << Describe(literal.value) << " against " << Describe(expected);
    EXPECT_TRUE(SameBits(ReadExtended(literal.text), expected));
    ++checked;
  }
  // The table is made from the sources: an empty one would mean the pattern found nothing.
  EXPECT_GT(checked, 0);
}

// Decimal texts of random digits and exponents, each read against strtold (correctly rounded on
// glibc and in the mingw-w64 runtime): every length of mantissa up to 40 digits, exponents across
// the normal and denormal range, and the halfway cases between two extended values, written
// exactly as decimals.
TEST(ExtendedLiteralTest, ReadsDecimalsAsStrtoldDoes) {
  std::mt19937_64 random(20261225);
  std::uniform_int_distribution<int> length(1, 40);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-400, 400);
  std::uniform_int_distribution<int> extremeExponent(-4960, 4930);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int n = length(random);
    for (int j = 0; j < n; ++j) text += static_cast<char>('0' + digit(random));
    if (n > 1 && i % 3 != 0) text.insert(static_cast<std::size_t>(1 + i % (n - 1)), ".");
    const int e = i % 100 == 0 ? extremeExponent(random) : exponent(random);
    text += "e" + std::to_string(e);
    SCOPED_TRACE(text);
    const long double expected = std::strtold(text.c_str(), nullptr);
    ASSERT_TRUE(SameBits(ReadExtended(text), FromLongDouble(expected)))
        << Describe(ReadExtended(text)) << " against " << Describe(FromLongDouble(expected));
  }
}

// The decimal digits of the natural number (2m + 1)·f^k, f = 2 or 5, worked out in 32-bit limbs.
std::string OddTimesPower(std::uint64_t m, unsigned factor, int k) {
  std::uint32_t limbs[4] = {static_cast<std::uint32_t>(m << 1 | 1),
                            static_cast<std::uint32_t>(m >> 31),
                            static_cast<std::uint32_t>(m >> 63), 0};
  for (int i = 0; i < k; ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t t = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
  }
  std::string digits;
  for (;;) {
    std::uint64_t rest = 0;
    bool zero = true;
    for (int i = 3; i >= 0; --i) {
      const std::uint64_t t = (rest << 32) | limbs[i];
      limbs[i] = static_cast<std::uint32_t>(t / 10);
      rest = t % 10;
      zero = zero && limbs[i] == 0;
    }
    digits.insert(digits.begin(), static_cast<char>('0' + rest));
    if (zero) return digits;
  }
}

// The midpoint between m·2^e and (m + 1)·2^e, m a 64-bit significand, written exactly as a
// decimal ((2m + 1)·2^(e−1), or (2m + 1)·5^(1−e)·10^(e−1) for e ≤ 0), goes to the even one; a
// digit more or less in the last place decides it either way.
TEST(ExtendedLiteralTest, ReadsDecimalHalfwayCasesToEven) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 4000; ++i) {
    const std::uint64_t m = random() | (std::uint64_t{1} << 63);
    const int e = static_cast<int>(random() % 30) - 9;
    const std::string digits = e >= 1 ? OddTimesPower(m, 2, e - 1) : OddTimesPower(m, 5, 1 - e);
    const std::string scale = e >= 1 ? "" : "e" + std::to_string(e - 1);
    const std::string midpoint = digits + scale;
    SCOPED_TRACE(midpoint);
    const std::uint64_t even = (m & 1) == 0 ? m : m + 1;
    const Extended read = ReadExtended(midpoint);
    if (even == 0) {  // m + 1 carried out of 64 bits
      EXPECT_EQ(SignificandOf(read), std::uint64_t{1} << 63);
    } else {
      EXPECT_EQ(SignificandOf(read), even);
    }
    EXPECT_TRUE(SameBits(read, FromLongDouble(std::strtold(midpoint.c_str(), nullptr))));
    std::string above = digits + "1" + (e >= 1 ? "e-1" : "e" + std::to_string(e - 2));
    EXPECT_EQ(SignificandOf(ReadExtended(above)), m + 1 == 0 ? std::uint64_t{1} << 63 : m + 1);
    std::string below = digits;  // less one in the last place, then a 9: a tenth of a unit below
    std::size_t at = below.size() - 1;
    while (below[at] == '0') below[at--] = '9';
    --below[at];
    below += "9" + (e >= 1 ? "e-1" : "e" + std::to_string(e - 2));
    EXPECT_EQ(SignificandOf(ReadExtended(below)), m);
  }
}

TEST(ExtendedLiteralTest, ReadsHexadecimalsExactlyAndRoundsLongOnes) {
  struct Case {
    const char* text;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
  };
  const Case cases[] = {
      {"0x1p0", 0x3FFF, 0x8000000000000000},
      {"0xC90FDAA22168C235p-63", 0x3FFF, 0xC90FDAA22168C235},
      {"0x1p-16445", 0x0000, 0x0000000000000001},  // the smallest denormal
      {"0x1p-16382", 0x0001, 0x8000000000000000},  // the smallest normal
      {"0xFFFFFFFFFFFFFFFFp16320", 0x7FFE, 0xFFFFFFFFFFFFFFFF},
      // 65 bits: a tie goes to the even significand, anything above it up.
      {"0x1.0000000000000001p0", 0x3FFF, 0x8000000000000000},
      {"0x1.0000000000000003p0", 0x3FFF, 0x8000000000000002},
      {"0x1.00000000000000011p0", 0x3FFF, 0x8000000000000001},
      {"0x1.FFFFFFFFFFFFFFFFFp0", 0x4000, 0x8000000000000000},
      {"0", 0x0000, 0},
      {"0.0", 0x0000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Extended x = ReadExtended(c.text);
    EXPECT_EQ(SignAndExponentOf(x), c.signAndExponent);
    EXPECT_EQ(SignificandOf(x), c.significand);
  }
}

// A literal that no finite extended holds does not compile: the reading refuses it. The first
// text past the largest finite value is its halfway point to 2^16384, which ties to the even
// 2^16384 (1.18973149535723176505351…e4932 in decimal); just below it is the largest finite value.
TEST(ExtendedLiteralTest, RefusesLiteralsBeyondTheLargestFiniteValue) {
  const Extended largest = ExtendedFromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
  for (const char* text : {"0x1.FFFFFFFFFFFFFFFEFFFFp16383", "1.18973149535723176505e4932"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(SameBits(ReadExtended(text), largest)) << Describe(ReadExtended(text));
  }
  for (const char* text : {"0x1.FFFFFFFFFFFFFFFFp16383", "0x1p16384", "1.18973149535723176506e4932",
                           "1e4933", "-1e4933", "1e99999"}) {
    SCOPED_TRACE(text);
    EXPECT_ANY_THROW(ReadExtended(text));
  }
}

}  // namespace
}  // namespace kmscale
