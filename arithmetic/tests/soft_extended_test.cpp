// The software extended against the x87: bit patterns, NaNs and signed zeros included.
//
// Where long double is the x87 format the hardware is the reference, on random operands of every
// class (arithmetic/tests/extended_operands.h). Everywhere else (ARM64) the worked cases below and
// the committed table soft_extended_cases.inc, made on an x87 by `soft_extended_compare --table`
// (arithmetic/tools/), are the reference.
#include "arithmetic/soft_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>

#include "arithmetic/tests/extended_operands.h"

namespace kmscale {
namespace {

using fixtures::ExtendedOperation;
using fixtures::OperandClass;
using fixtures::SameBits;

std::string BitsOf(SoftExtended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.SignAndExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

SoftExtended Bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(signAndExponent, significand);
}

const SoftExtended kOne = Bits(0x3FFF, 0x8000000000000000);
const SoftExtended kMinusZero = Bits(0x8000, 0);
const SoftExtended kInfinity = Bits(0x7FFF, 0x8000000000000000);
const SoftExtended kDefaultNaN = Bits(0xFFFF, 0xC000000000000000);
const SoftExtended kSmallestDenormal = Bits(0x0000, 1);
const SoftExtended kLargestFinite = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);

// Results that follow from the x87's rules themselves (Intel's manual, volume 1, chapter 8, and
// checked on this machine's x87): they hold on every platform.
TEST(SoftExtendedTest, SpecialResultsFollowTheX87Rules) {
  const SoftExtended quiet1 = Bits(0x7FFF, 0xC000000000000001);
  const SoftExtended quiet2Negative = Bits(0xFFFF, 0xC000000000000002);
  const SoftExtended signalling3 = Bits(0x7FFF, 0x8000000000000003);
  const SoftExtended three = 3;
  struct Case {
    const char* label;
    SoftExtended result;
    SoftExtended expected;
  };
  const Case cases[] = {
      {"x - x is +0", three - three, SoftExtended()},
      {"-x + x is +0", -three + three, SoftExtended()},
      {"(-0) + (-0) is -0", kMinusZero + kMinusZero, kMinusZero},
      {"(-0) - (+0) is -0", kMinusZero - SoftExtended(), kMinusZero},
      {"(+0) + (-0) is +0", SoftExtended() + kMinusZero, SoftExtended()},
      {"-0 times 3 is -0", kMinusZero * three, kMinusZero},
      {"sqrt(-0) is -0", Sqrt(kMinusZero), kMinusZero},
      {"0/0 is the default NaN", SoftExtended() / SoftExtended(), kDefaultNaN},
      {"inf - inf is the default NaN", kInfinity - kInfinity, kDefaultNaN},
      {"0 times inf is the default NaN", SoftExtended() * kInfinity, kDefaultNaN},
      {"inf/inf is the default NaN", kInfinity / -kInfinity, kDefaultNaN},
      {"sqrt(-1) is the default NaN", Sqrt(-kOne), kDefaultNaN},
      {"sqrt(-inf) is the default NaN", Sqrt(-kInfinity), kDefaultNaN},
      {"1/0 is +inf", kOne / SoftExtended(), kInfinity},
      {"1/(-0) is -inf", kOne / kMinusZero, -kInfinity},
      {"1/inf is +0", kOne / kInfinity, SoftExtended()},
      {"overflow is inf", kLargestFinite * 2, kInfinity},
      {"largest + half its unit ties to even: inf", kLargestFinite + Bits(0x7FBE, 1ull << 63),
       kInfinity},
      {"1 - 1.5*2^-65 rounds down to the binade below", kOne - Bits(0x3FFF - 65, 3ull << 62),
       Bits(0x3FFE, ~0ull)},
      {"1 - 2^-65 ties to the even 1", kOne - Bits(0x3FFF - 65, 1ull << 63), kOne},
      {"smallest denormal / 2 ties to even: 0", kSmallestDenormal / 2, SoftExtended()},
      {"3 smallest denormals / 2 ties to even: 2", Bits(0, 3) / 2, Bits(0, 2)},
      {"smallest normal / 2 is an exact denormal", Bits(1, 1ull << 63) / 2, Bits(0, 1ull << 62)},
      {"two denormals add to the smallest normal", Bits(0, 1ull << 62) + Bits(0, 1ull << 62),
       Bits(1, 1ull << 63)},
      {"a NaN operand comes out quiet", signalling3 + three, Bits(0x7FFF, 0xC000000000000003)},
      {"the larger significand of two quiet NaNs", quiet1 * quiet2Negative, quiet2Negative},
      {"a quiet NaN before a signalling one", signalling3 / quiet1, quiet1},
      {"equal significands: the positive NaN", -quiet1 + quiet1, quiet1},
      {"a NaN keeps its sign through subtraction", three - quiet2Negative, quiet2Negative},
      {"sqrt keeps a NaN's sign", Sqrt(-quiet1), -quiet1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(BitsOf(c.result), BitsOf(c.expected));
  }
}

TEST(SoftExtendedTest, ComparisonsAreIeee) {
  const SoftExtended nan = kDefaultNaN;
  const SoftExtended two = 2;
  EXPECT_TRUE(SoftExtended() == kMinusZero);
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_EQ(nan <=> kOne, std::partial_ordering::unordered);
  EXPECT_FALSE(nan < kOne || nan > kOne || nan <= kOne || nan >= kOne);
  EXPECT_TRUE(-two < -kOne && -kOne < kMinusZero && kSmallestDenormal > SoftExtended());
  EXPECT_TRUE(-kSmallestDenormal < kMinusZero && kLargestFinite < kInfinity);
  EXPECT_TRUE(-kInfinity < -kLargestFinite && Bits(0, ~0ull >> 1) < Bits(1, 1ull << 63));
  EXPECT_EQ(kMinusZero <=> SoftExtended(), std::partial_ordering::equivalent);
}

TEST(SoftExtendedTest, ConversionsAreExact) {
  static_assert(SoftExtended(1).SignAndExponent() == 0x3FFF);
  static_assert(SoftExtended(-1LL).SignAndExponent() == 0xBFFF);
  static_assert(SoftExtended(0.5).SignAndExponent() == 0x3FFE);
  static_assert(static_cast<long long>(SoftExtended(-7.75)) == -7);
  // The arithmetic works in constant expressions too (1/3 rounded up; the double 0.1 times 3,
  // exact).
  static_assert((SoftExtended(1) / 3).Significand() == 0xAAAAAAAAAAAAAAAB);
  static_assert((SoftExtended(0.1) * 3).Significand() == 0x9999999999999C00);
  static_assert(SoftExtended(30) - 6 == SoftExtended(24) &&
                SoftExtended(2) + SoftExtended(0.5) > 2);
  static_assert(std::is_constructible_v<SoftExtended, double>);
  static_assert(!std::is_convertible_v<double, SoftExtended>);
  static_assert(!std::is_constructible_v<SoftExtended, float>);
  struct Case {
    SoftExtended value;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
  };
  const Case cases[] = {
      {SoftExtended(0), 0x0000, 0},
      {SoftExtended(-1), 0xBFFF, 0x8000000000000000},
      {SoftExtended(std::numeric_limits<long long>::min()), 0xC03E, 0x8000000000000000},
      {SoftExtended(std::numeric_limits<long long>::max()), 0x403D, 0xFFFFFFFFFFFFFFFE},
      {SoftExtended(~0ULL), 0x403E, 0xFFFFFFFFFFFFFFFF},
      {SoftExtended(-0.0), 0x8000, 0},
      {SoftExtended(0.1), 0x3FFB, 0xCCCCCCCCCCCCD000},
      {SoftExtended(std::numeric_limits<double>::denorm_min()), 0x3BCD, 0x8000000000000000},
      {SoftExtended(std::numeric_limits<double>::infinity()), 0x7FFF, 0x8000000000000000},
      {SoftExtended(std::numeric_limits<double>::quiet_NaN()), 0x7FFF, 0xC000000000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BitsOf(c.value));
    EXPECT_EQ(BitsOf(c.value), BitsOf(Bits(c.signAndExponent, c.significand)));
  }
  EXPECT_EQ(static_cast<long long>(SoftExtended(-2.5)), -2);
  EXPECT_EQ(static_cast<long long>(SoftExtended(std::numeric_limits<long long>::min())),
            std::numeric_limits<long long>::min());
  EXPECT_EQ(static_cast<long long>(SoftExtended(1e19)), std::numeric_limits<long long>::min());
  EXPECT_EQ(static_cast<double>(SoftExtended(0.1)), 0.1);
  EXPECT_EQ(static_cast<double>(Bits(0x3FFF, 0x8000000000000400)), 1.0);  // tie to even
  EXPECT_EQ(static_cast<double>(Bits(0x3FFF, 0x8000000000000C00)), 1.0 + 0x1p-51);
  EXPECT_EQ(static_cast<double>(Bits(0x3BCC, 0x8000000000000001)), 0x1p-1074);
  EXPECT_EQ(static_cast<double>(kLargestFinite), std::numeric_limits<double>::infinity());
}

TEST(SoftExtendedTest, RoundingToIntegersIsExact) {
  struct Case {
    double x;
    double trunc;
    double nearby;
  };
  const Case cases[] = {
      {0.5, 0, 0},
      {1.5, 1, 2},
      {2.5, 2, 2},
      {-2.5, -2, -2},
      {-0.3, -0.0, -0.0},
      {0.75, 0, 1},
      {-3.75, -3, -4},
      {0x1p63 + 2048, 0x1p63 + 2048, 0x1p63 + 2048},
      {4503599627370495.5, 4503599627370495, 4503599627370496},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(BitsOf(Trunc(SoftExtended(c.x))), BitsOf(SoftExtended(c.trunc)));
    EXPECT_EQ(BitsOf(NearbyInt(SoftExtended(c.x))), BitsOf(SoftExtended(c.nearby)));
  }
  int exponent = 0;
  EXPECT_EQ(BitsOf(Frexp(SoftExtended(-12.0), &exponent)), BitsOf(SoftExtended(-0.75)));
  EXPECT_EQ(exponent, 4);
  EXPECT_EQ(BitsOf(Frexp(kSmallestDenormal, &exponent)), BitsOf(SoftExtended(0.5)));
  EXPECT_EQ(exponent, -16444);
  EXPECT_EQ(BitsOf(Ldexp(Bits(1, 0xC000000000000000), -1)), BitsOf(Bits(0, 0x6000000000000000)));
  EXPECT_EQ(BitsOf(Ldexp(Bits(1, 0x8000000000000003), -2)), BitsOf(Bits(0, 0x2000000000000001)));
  EXPECT_EQ(BitsOf(Ldexp(kOne, 20000)), BitsOf(kInfinity));
}

// Each operation on operands chosen to be hard, with the x87's results.
struct TableCase {
  ExtendedOperation operation;
  std::uint16_t aSignAndExponent;
  std::uint64_t aSignificand;
  std::uint16_t bSignAndExponent;
  std::uint64_t bSignificand;
  std::uint16_t resultSignAndExponent;
  std::uint64_t resultSignificand;
};
constexpr ExtendedOperation kAdd = ExtendedOperation::kAdd;
constexpr ExtendedOperation kSubtract = ExtendedOperation::kSubtract;
constexpr ExtendedOperation kMultiply = ExtendedOperation::kMultiply;
constexpr ExtendedOperation kDivide = ExtendedOperation::kDivide;
constexpr ExtendedOperation kSqrt = ExtendedOperation::kSqrt;
constexpr TableCase kTable[] = {
#include "soft_extended_cases.inc"
};

TEST(SoftExtendedTest, MatchesTheTableOfX87Results) {
  int differences = 0;
  for (const TableCase& c : kTable) {
    const SoftExtended a = Bits(c.aSignAndExponent, c.aSignificand);
    const SoftExtended b = Bits(c.bSignAndExponent, c.bSignificand);
    const SoftExtended result = fixtures::Apply(c.operation, a, b);
    if (!SameBits(result, Bits(c.resultSignAndExponent, c.resultSignificand)) &&
        ++differences <= 10) {
      ADD_FAILURE() << fixtures::NameOf(c.operation) << " " << BitsOf(a) << " " << BitsOf(b) << ": "
                    << BitsOf(result) << ", the x87 gives "
                    << BitsOf(Bits(c.resultSignAndExponent, c.resultSignificand));
    }
  }
  EXPECT_EQ(differences, 0);
}

// The one-step rounding errors against the formulas they stand for, computed on the software
// operations themselves (which the tests above compare with the x87): worked cases at the edges
// of the one-step path, whether it takes them, then random operands of every class.
TEST(SoftExtendedTest, OneStepErrorsAreTheFormulas) {
  using fixtures::ExactOperation;
  const SoftExtended kPowerOfTwo = Bits(0x3FFF + 100, 1ull << 63);
  const SoftExtended kAllOnes = Bits(0x3FFF, ~0ull);
  struct Case {
    const char* label;
    ExactOperation operation;
    SoftExtended a, b;
    bool oneStep;
  };
  const Case cases[] = {
      {"an exact sum: error +0", ExactOperation::kTwoSum, kOne, kOne, true},
      {"x + (-x): +0 and +0", ExactOperation::kTwoSum, kAllOnes, -kAllOnes, true},
      {"a tie to even, down", ExactOperation::kTwoSum, kOne, Bits(0x3FFF - 64, 1ull << 63), true},
      {"a tie to even, up", ExactOperation::kTwoSum, Bits(0x3FFF, (1ull << 63) | 1),
       Bits(0x3FFF - 64, 1ull << 63), true},
      {"a carry out of the significand", ExactOperation::kTwoSum, kAllOnes, Bits(0x3FFF - 1, ~0ull),
       true},
      {"rounded up to the next binade", ExactOperation::kTwoSum, kAllOnes,
       Bits(0x3FFF - 64, (1ull << 63) | 1), true},
      {"b 2^64 below a", ExactOperation::kTwoSum, kOne, Bits(0x3FFF - 64, ~0ull), true},
      {"b 2^64 below a power of two, subtracted", ExactOperation::kTwoSum, kPowerOfTwo,
       -Bits(0x3FFF + 100 - 64, ~0ull), true},
      {"b 2^65 below a power of two, subtracted: the value below", ExactOperation::kTwoSum,
       kPowerOfTwo, -Bits(0x3FFF + 100 - 65, ~0ull), true},
      {"b 2^65 below a power of two, subtracted, a quarter unit: the tie", ExactOperation::kTwoSum,
       kPowerOfTwo, -Bits(0x3FFF + 100 - 65, 1ull << 63), true},
      {"b 2^65 below a, subtracted", ExactOperation::kTwoSum, kAllOnes,
       -Bits(0x3FFF - 65, 0xC000000000000001), true},
      {"fast: b 2^65 below a power of two, subtracted", ExactOperation::kFastTwoSum, -kPowerOfTwo,
       Bits(0x3FFF + 100 - 65, 0x8000000000000001), true},
      {"b 2^66 below a power of two, subtracted", ExactOperation::kTwoSum, kPowerOfTwo,
       -Bits(0x3FFF + 100 - 66, ~0ull), true},
      {"b far below a", ExactOperation::kTwoSum, -kOne, Bits(0x3FFF - 3000, 0x8000000000003039),
       true},
      {"a far below b", ExactOperation::kTwoSum, Bits(0x3FFF - 3000, 0x8000000000003039), kOne,
       true},
      {"a cancellation", ExactOperation::kTwoSum, Bits(0x3FFF, 0x8000000000000001),
       -Bits(0x3FFF, 0x8000000000000000), true},
      {"a difference across a binade", ExactOperation::kTwoSum, kOne,
       -Bits(0x3FFF - 2, 0xFFFFFFFFFFFFFFFF), true},
      {"an exponent 2^4096", ExactOperation::kTwoSum, Bits(0x3FFF + 4096, ~0ull),
       Bits(0x3FFF + 4096 - 63, ~0ull), true},
      {"an exponent 2^4097: the formula", ExactOperation::kTwoSum, Bits(0x3FFF + 4097, 1ull << 63),
       kOne, false},
      {"a denormal: the formula", ExactOperation::kTwoSum, kOne, kSmallestDenormal, false},
      {"a value and -0", ExactOperation::kTwoSum, kOne, kMinusZero, true},
      {"-0 and a value", ExactOperation::kTwoSum, kMinusZero, -kAllOnes, true},
      {"-0 and -0", ExactOperation::kTwoSum, kMinusZero, kMinusZero, true},
      {"-0 and +0", ExactOperation::kTwoSum, kMinusZero, SoftExtended(), true},
      {"a zero and a denormal: the formula", ExactOperation::kTwoSum, SoftExtended(),
       kSmallestDenormal, false},
      {"fast: a value and -0, which is the error", ExactOperation::kFastTwoSum, kOne, kMinusZero,
       true},
      {"fast: -0 and -0", ExactOperation::kFastTwoSum, kMinusZero, kMinusZero, true},
      {"fast: +0 and -0", ExactOperation::kFastTwoSum, SoftExtended(), kMinusZero, true},
      {"fast: -0 and a value", ExactOperation::kFastTwoSum, kMinusZero, kOne, true},
      {"an infinity: the formula", ExactOperation::kTwoSum, kInfinity, kOne, false},
      {"a NaN: the formula", ExactOperation::kTwoSum, Bits(0x7FFF, 0xC000000000000123), kOne,
       false},
      {"fast: a not below b", ExactOperation::kFastTwoSum, kOne,
       Bits(0x3FFF - 20, 0x9999000000000000), true},
      {"fast: a of b's exponent but smaller", ExactOperation::kFastTwoSum, Bits(0x3FFF, 1ull << 63),
       Bits(0x3FFF, ~0ull), true},
      {"fast: a below b: the formula", ExactOperation::kFastTwoSum,
       Bits(0x3FFF - 20, 0x9999000000000000), kOne, false},
      {"an exact product: error +0", ExactOperation::kTwoProduct, SoftExtended(3), SoftExtended(-5),
       true},
      {"a product with a tie to even", ExactOperation::kTwoProduct, Bits(0x3FFF, (1ull << 63) | 1),
       Bits(0x3FFF, (1ull << 63) | (1ull << 62)), true},
      {"a product below 2^127, shifted", ExactOperation::kTwoProduct, Bits(0x3FFF, 1ull << 63),
       Bits(0x3FFF, 0xC000000000000001), true},
      {"the largest significands", ExactOperation::kTwoProduct, kAllOnes, -kAllOnes, true},
      {"a product with 2^-4095", ExactOperation::kTwoProduct, Bits(0x3FFF - 4095, ~0ull),
       Bits(0x3FFF - 4095, 0x8000000000000001), true},
      {"a product with 2^4096", ExactOperation::kTwoProduct, Bits(0x3FFF + 4096, ~0ull),
       Bits(0x3FFF + 4096, ~0ull), true},
      {"a product with 2^-4096: the formula", ExactOperation::kTwoProduct,
       Bits(0x3FFF - 4096, ~0ull), kAllOnes, false},
      {"-0 times a value", ExactOperation::kTwoProduct, kMinusZero, kAllOnes, true},
      {"a value times +0", ExactOperation::kTwoProduct, -kAllOnes, SoftExtended(), true},
      {"-0 times -0", ExactOperation::kTwoProduct, kMinusZero, kMinusZero, true},
      {"-0 times 2^9000: the formula", ExactOperation::kTwoProduct, kMinusZero,
       Bits(0x3FFF + 9000, 1ull << 63), false},
      {"the square of -0", ExactOperation::kTwoSquare, kMinusZero, {}, true},
      {"a square", ExactOperation::kTwoSquare, Bits(0xBFFF - 70, 0xB504F333F9DE6484), {}, true},
  };
  auto same = [](const fixtures::ExactResult& r, const exact::PairOf<SoftExtended>& p) {
    return SameBits(r.hi, p.hi) && SameBits(r.lo, p.lo);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fixtures::ExactResult r = fixtures::ApplyExact(c.operation, c.a, c.b);
    const exact::PairOf<SoftExtended> p = fixtures::ByFormula(c.operation, c.a, c.b);
    EXPECT_EQ(r.oneStep, c.oneStep);
    EXPECT_TRUE(same(r, p)) << BitsOf(r.hi) << " " << BitsOf(r.lo) << ", the formula gives "
                            << BitsOf(p.hi) << " " << BitsOf(p.lo);
  }
  fixtures::ExtendedOperandSource source(31);
  int differences = 0;
  for (const ExactOperation operation : fixtures::kExactOperations) {
    for (int i = 0; i < 200000; ++i) {
      const auto operandClass = static_cast<OperandClass>(i % fixtures::kOperandClassCount);
      const auto [a, b] = source.Next(fixtures::OperandsOf(operation), operandClass);
      const fixtures::ExactResult r = fixtures::ApplyExact(operation, a, b);
      const exact::PairOf<SoftExtended> p = fixtures::ByFormula(operation, a, b);
      if (!same(r, p) && ++differences <= 10) {
        ADD_FAILURE() << fixtures::NameOf(operation) << " " << BitsOf(a) << " " << BitsOf(b) << ": "
                      << BitsOf(r.hi) << " " << BitsOf(r.lo) << ", the formula gives "
                      << BitsOf(p.hi) << " " << BitsOf(p.lo);
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// Ziv's test without its sums: wherever BothSumsRoundToHi says so, both sums hi + (lo ∓ e), made
// by the software operations, are hi. Worked cases at the edges of the shortcut (a power of two,
// lo at and just below the half unit and the quarter unit, e too large), then random ones.
TEST(SoftExtendedTest, ZivShortcutIsWhatTheSumsGive) {
  const SoftExtended hi = Bits(0x3FFE, 0xB17217F7D1CF79AB);
  const SoftExtended e = Ldexp(hi, -96);
  auto bothRoundToHi = [](SoftExtended h, SoftExtended l, SoftExtended err) {
    return SameBits(h + (l - err), h) && SameBits(h + (l + err), h);
  };
  struct Case {
    const char* label;
    SoftExtended hi, lo, e;
    bool shortcut;
  };
  const Case cases[] = {
      {"lo 0", hi, SoftExtended(), e, true},
      {"lo random, below a quarter unit", hi, -Bits(0x3FFE - 66, 0x9E3779B97F4A7C15), e, true},
      {"lo just below a quarter unit", hi, Bits(0x3FFE - 66, ~0ull), e, true},
      {"lo in the binade below the half unit", hi, -Bits(0x3FFE - 65, 0xC000000000000000), e, true},
      {"lo at the shortcut's limit", hi, Bits(0x3FFE - 65, 0xFFFFFFF7FFFFFFFF), e, true},
      {"lo past the shortcut's limit: the sums", hi, Bits(0x3FFE - 65, 0xFFFFFFF800000000), e,
       false},
      {"lo just below the half unit: the sums", hi, -Bits(0x3FFE - 65, ~0ull), e, false},
      {"lo the half unit: the sums", hi, Bits(0x3FFE - 64, 1ull << 63), e, false},
      {"hi a power of two: the sums", kOne, -Bits(0x3FFF - 66, ~0ull), Ldexp(kOne, -96), false},
      {"e 2^-94 of hi: the sums", hi, SoftExtended(), Ldexp(hi, -94), false},
      {"e 2^-95 of hi", hi, Bits(0x3FFE - 70, 1ull << 63), Ldexp(hi, -95), true},
      {"hi negative", -hi, Bits(0x3FFE - 65, 0x8000000000000001), -e, true},
      {"hi beyond 2^4096: the sums", Bits(0x3FFF + 5000, 0xC000000000000000), SoftExtended(),
       Bits(0x3FFF + 5000 - 96, 0xC000000000000000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(BothSumsRoundToHi(c.hi, c.lo, c.e), c.shortcut);
    if (c.shortcut) {
      EXPECT_TRUE(bothRoundToHi(c.hi, c.lo, c.e));
    }
  }
  // hi of every class, lo up to its half unit, e = hi·2^-k for k around the limit.
  fixtures::ExtendedOperandSource source(47);
  int taken = 0;
  int wrong = 0;
  for (int i = 0; i < 400000; ++i) {
    const auto [h, other] =
        source.Next(fixtures::ExtendedOperation::kAdd,
                    static_cast<OperandClass>(i % fixtures::kOperandClassCount));
    if (!IsFinite(h) || IsNaN(other)) continue;
    const int down = 64 + static_cast<int>(source.Random() % 8);
    const int eh = h.SignAndExponent() & 0x7FFF;
    if (eh <= down + 100) continue;
    const auto loSign = static_cast<std::uint16_t>(source.Random() & 0x8000);
    const std::uint64_t top = i % 3 == 0 ? ~0ull << (source.Random() % 40) : source.Random();
    const SoftExtended l = Bits(loSign | (eh - down), top | (1ull << 63));
    const SoftExtended err = Ldexp(h, -94 - static_cast<int>(source.Random() % 4));
    if (BothSumsRoundToHi(h, l, err)) {
      ++taken;
      if (!bothRoundToHi(h, l, err) && ++wrong <= 10) {
        ADD_FAILURE() << BitsOf(h) << " " << BitsOf(l) << " " << BitsOf(err);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(taken, 10000);
}

// The shifter's sum and difference of NearestInteger in integer steps against the operations
// themselves: halves to even on both sides of zero, the limits, zeros and denormals, and random
// values of every class.
TEST(SoftExtendedTest, ShifterStepsAreTheSums) {
  const SoftExtended shifter = Bits(0x403E, 0xC000000000000000);
  const SoftExtended kHalf = Bits(0x3FFE, 1ull << 63);
  struct Case {
    const char* label;
    SoftExtended v;
    bool oneStep;
  };
  const Case cases[] = {
      {"0", SoftExtended(), true},
      {"-0", kMinusZero, true},
      {"a denormal", kSmallestDenormal, true},
      {"1/2 to the even 0", kHalf, true},
      {"-1/2 to the even 0", -kHalf, true},
      {"just above 1/2", Bits(0x3FFE, (1ull << 63) | 1), true},
      {"3/2 to 2", SoftExtended(1.5), true},
      {"5/2 to 2", SoftExtended(2.5), true},
      {"-5/2 to -2", SoftExtended(-2.5), true},
      {"-7/2 to -4", SoftExtended(-3.5), true},
      {"2^61 - 1/2 to the even 2^61", Bits(0x3FFF + 60, ~0ull), true},
      {"-(2^61 - 1/2)", -Bits(0x3FFF + 60, ~0ull), true},
      {"2^61: the sum", Bits(0x3FFF + 61, 1ull << 63), false},
      {"an infinity: the sum", kInfinity, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SoftExtended sum;
    ASSERT_EQ(SumWithShifter(c.v, &sum), c.oneStep);
    if (c.oneStep) {
      EXPECT_EQ(BitsOf(sum), BitsOf(c.v + shifter));
    }
  }
  fixtures::ExtendedOperandSource source(53);
  int differences = 0;
  for (int i = 0; i < 300000; ++i) {
    const auto operandClass = static_cast<OperandClass>(i % fixtures::kOperandClassCount);
    auto [v, unused] = source.Next(fixtures::ExtendedOperation::kAdd, operandClass);
    if (i % 2 == 0 && IsFinite(v)) v = Ldexp(v, -(v.SignAndExponent() & 0x7FFF) + 0x3FFF + 20);
    SoftExtended sum;
    if (SumWithShifter(v, &sum) && !SameBits(sum, v + shifter) && ++differences <= 10) {
      ADD_FAILURE() << BitsOf(v) << ": " << BitsOf(sum) << ", the sum gives "
                    << BitsOf(v + shifter);
    }
    const SoftExtended shifted = Bits(0x403E, source.Random() | (1ull << 63));
    SoftExtended n;
    if (IntegerBelowShifter(shifted, &n) && !SameBits(n, shifted - shifter) &&
        ++differences <= 10) {
      ADD_FAILURE() << BitsOf(shifted) << ": " << BitsOf(n) << ", the difference gives "
                    << BitsOf(shifted - shifter);
    }
  }
  SoftExtended n;
  ASSERT_TRUE(IntegerBelowShifter(shifter, &n));
  EXPECT_EQ(BitsOf(n), BitsOf(shifter - shifter));  // +0
  EXPECT_FALSE(IntegerBelowShifter(kOne, &n));
  EXPECT_EQ(differences, 0);
}

#if defined(__SIZEOF_INT128__)
TEST(SoftExtendedTest, HalvesAgreeWithTheCompilersWideIntegers) {
  fixtures::ExtendedOperandSource source(7);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = source.Random() >> (i % 64);
    const std::uint64_t b = source.Random();
    const auto p = soft_extended_detail::MultiplyByHalves(a, b);
    const unsigned __int128 wide = static_cast<unsigned __int128>(a) * b;
    ASSERT_EQ(p.high, static_cast<std::uint64_t>(wide >> 64));
    ASSERT_EQ(p.low, static_cast<std::uint64_t>(wide));

    const std::uint64_t d = (i % 7 == 0 ? 0 : source.Random()) | 0x8000000000000000;
    const std::uint64_t high = i % 5 == 0 ? d - 1 : source.Random() % d;
    const std::uint64_t low = i % 3 == 0 ? ~std::uint64_t{0} : source.Random();
    std::uint64_t remainder = 0;
    const std::uint64_t q = soft_extended_detail::DivideByHalves(high, low, d, &remainder);
    const unsigned __int128 n = (static_cast<unsigned __int128>(high) << 64) | low;
    ASSERT_EQ(q, static_cast<std::uint64_t>(n / d)) << high << " " << low << " " << d;
    ASSERT_EQ(remainder, static_cast<std::uint64_t>(n % d));
  }
}
#endif

#if KMSCALE_LONG_DOUBLE_IS_X87
using fixtures::FromLongDouble;
using fixtures::OnX87;
using fixtures::ToLongDouble;

// Each operation on random operands of every class against this processor's x87.
class SoftExtendedAgainstX87 : public testing::TestWithParam<ExtendedOperation> {};

TEST_P(SoftExtendedAgainstX87, GivesTheSameBits) {
  constexpr int kPerClass = 100000;
  const ExtendedOperation operation = GetParam();
  fixtures::ExtendedOperandSource source(1000 + static_cast<int>(operation));
  for (int c = 0; c < fixtures::kOperandClassCount; ++c) {
    const auto operandClass = static_cast<OperandClass>(c);
    SCOPED_TRACE(fixtures::NameOf(operandClass));
    int differences = 0;
    for (int i = 0; i < kPerClass; ++i) {
      const auto [a, b] = source.Next(operation, operandClass);
      const SoftExtended soft = fixtures::Apply(operation, a, b);
      const SoftExtended x87 = OnX87(operation, a, b);
      if (!SameBits(soft, x87) && ++differences <= 5) {
        ADD_FAILURE() << BitsOf(a) << " " << BitsOf(b) << ": " << BitsOf(soft) << ", the x87 gives "
                      << BitsOf(x87);
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

// The error-free transformations as the software arithmetic makes them (mostly in one step)
// against their formulas on this processor's x87.
class SoftExtendedExactAgainstX87 : public testing::TestWithParam<fixtures::ExactOperation> {};

TEST_P(SoftExtendedExactAgainstX87, GivesTheSameBits) {
  constexpr int kPerClass = 100000;
  const fixtures::ExactOperation operation = GetParam();
  fixtures::ExtendedOperandSource source(2000 + static_cast<int>(operation));
  for (int c = 0; c < fixtures::kOperandClassCount; ++c) {
    const auto operandClass = static_cast<OperandClass>(c);
    SCOPED_TRACE(fixtures::NameOf(operandClass));
    int differences = 0;
    for (int i = 0; i < kPerClass; ++i) {
      const auto [a, b] = source.Next(fixtures::OperandsOf(operation), operandClass);
      const fixtures::ExactResult soft = fixtures::ApplyExact(operation, a, b);
      const auto x87 = fixtures::ExactOnX87(operation, a, b);
      if ((!SameBits(soft.hi, x87.hi) || !SameBits(soft.lo, x87.lo)) && ++differences <= 5) {
        ADD_FAILURE() << BitsOf(a) << " " << BitsOf(b) << ": " << BitsOf(soft.hi) << " "
                      << BitsOf(soft.lo) << ", the x87 gives " << BitsOf(x87.hi) << " "
                      << BitsOf(x87.lo);
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTransformation, SoftExtendedExactAgainstX87,
                         testing::ValuesIn(fixtures::kExactOperations),
                         [](const testing::TestParamInfo<fixtures::ExactOperation>& info) {
                           std::string name = fixtures::NameOf(info.param);
                           for (char& c : name) {
                             if (c == ' ' || c == '-') c = '_';
                           }
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(EveryOperation, SoftExtendedAgainstX87,
                         testing::ValuesIn(fixtures::kExtendedOperations),
                         [](const testing::TestParamInfo<ExtendedOperation>& info) {
                           return std::string(fixtures::NameOf(info.param));
                         });

// The conversions, comparisons and integer roundings against long double and its C library.
TEST(SoftExtendedTest, ConversionsAndRoundingsMatchLongDouble) {
  fixtures::ExtendedOperandSource source(99);
  int differences = 0;
  auto expectSame = [&](const char* what, SoftExtended x, SoftExtended soft, SoftExtended x87) {
    if (!SameBits(soft, x87) && ++differences <= 10) {
      ADD_FAILURE() << what << " " << BitsOf(x) << ": " << BitsOf(soft) << ", long double gives "
                    << BitsOf(x87);
    }
  };
  for (int i = 0; i < 300000; ++i) {
    const auto operandClass = static_cast<OperandClass>(i % fixtures::kOperandClassCount);
    const auto [x, y] = source.Next(ExtendedOperation::kAdd, operandClass);
    const long double lx = ToLongDouble(x);
    const long double ly = ToLongDouble(y);
    expectSame("trunc", x, Trunc(x), FromLongDouble(std::trunc(lx)));
    expectSame("nearbyint", x, NearbyInt(x), FromLongDouble(std::nearbyint(lx)));
    // C libraries differ on a signalling NaN here (glibc quiets it, mingw-w64 passes it
    // unchanged); none ever arises in the calculation.
    const bool signalling = IsNaN(x) && (x.Significand() & SoftExtended::kQuietBit) == 0;
    if (!signalling) {
      int softExponent = 0;
      int exponent = 0;
      expectSame("frexp", x, Frexp(x, &softExponent), FromLongDouble(std::frexp(lx, &exponent)));
      if (softExponent != exponent && ++differences <= 10) ADD_FAILURE() << "frexp " << BitsOf(x);
      const int scale = static_cast<int>(source.Random() % 40000) - 20000;
      expectSame("ldexp", x, Ldexp(x, scale), FromLongDouble(std::ldexp(lx, scale)));
    }
    expectSame("abs", x, Abs(x), FromLongDouble(std::fabs(lx)));
    if ((IsNaN(x) != std::isnan(lx) || IsFinite(x) != std::isfinite(lx) ||
         SignBit(x) != std::signbit(lx)) &&
        ++differences <= 10) {
      ADD_FAILURE() << "classification " << BitsOf(x);
    }
    if (((x == y) != (lx == ly) || (x < y) != (lx < ly) || (x <= y) != (lx <= ly) ||
         (x > y) != (lx > ly) || (x >= y) != (lx >= ly)) &&
        ++differences <= 10) {
      ADD_FAILURE() << "comparison " << BitsOf(x) << " " << BitsOf(y);
    }
    const double d = static_cast<double>(lx);
    if (std::bit_cast<std::uint64_t>(static_cast<double>(x)) != std::bit_cast<std::uint64_t>(d) &&
        ++differences <= 10) {
      ADD_FAILURE() << "to double " << BitsOf(x);
    }
    expectSame("from double", x, SoftExtended(d), FromLongDouble(static_cast<long double>(d)));
    if (std::isfinite(lx) && std::fabs(lx) < 0x1p63L) {
      if (static_cast<long long>(x) != static_cast<long long>(lx) && ++differences <= 10) {
        ADD_FAILURE() << "to long long " << BitsOf(x);
      }
      const auto n = static_cast<long long>(source.Random()) >> (source.Random() % 64);
      expectSame("from long long", x, SoftExtended(n), FromLongDouble(static_cast<long double>(n)));
    }
  }
  EXPECT_EQ(differences, 0);
}
#endif

}  // namespace
}  // namespace kmscale
