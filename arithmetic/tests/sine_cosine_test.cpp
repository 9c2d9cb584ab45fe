#include "arithmetic/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "arithmetic/extended.h"
#include "arithmetic/pi.h"
#include "arithmetic/sine_cosine_constants.h"
#include "arithmetic/tests/extended_support.h"

namespace kmscale {
namespace {

// The sine's own π/2 and π/4, generated with its other constants, are the public ones.
static_assert(sine_cosine::kHalfPi[0] == kHalfPi && sine_cosine::kQuarterPi == kQuarterPi);

struct TableRow {
  Extended x, sine, cosine;
  const char* label;
  bool sineNearMidpoint, cosineNearMidpoint;
};

// Correctly rounded values from an independent evaluation: scripts/make-sine-table.py (mpmath at
// 400 and 640 bits, rounded once to extended; 0 from 2^63 on).
constexpr TableRow kTable[] = {
#include "arithmetic/tests/sine_cosine_table.inc"
};

using testing_support::SameBits;

// Whether a is one of the two extended neighbours of b.
bool OneUnitApart(Extended a, Extended b) {
  return a == testing_support::NextUp(b) || a == testing_support::NextDown(b);
}

struct Tally {
  int notCorrectlyRounded = 0;
  int moreThanOneUnit = 0;
};

void Compare(const char* function, Extended got, Extended expected, Tally& tally) {
  if (SameBits(got, expected)) return;
  ++tally.notCorrectlyRounded;
  if (!OneUnitApart(got, expected)) ++tally.moreThanOneUnit;
  ADD_FAILURE() << function << ": got " << testing_support::Describe(got) << ", expected "
                << expected;
}

TEST(SineCosineTest, EveryTableValueIsCorrectlyRoundedBitForBit) {
  Tally tally;
  for (const TableRow& row : kTable) {
    SCOPED_TRACE(row.label);
    SCOPED_TRACE(testing::Message() << "x = " << testing_support::Describe(row.x));
    Compare("sin", Sin(row.x).value(), row.sine, tally);
    Compare("cos", Cos(row.x).value(), row.cosine, tally);
    // Both at once, through the same hand-over where a value lies near a midpoint.
    const SineAndCosine both = SineCosineOf(row.x);
    Compare("sin of SineCosineOf", both.sine, row.sine, tally);
    Compare("cos of SineCosineOf", both.cosine, row.cosine, tally);
  }
  std::cout << std::size(kTable) << " angles: " << tally.notCorrectlyRounded
            << " values not correctly rounded, " << tally.moreThanOneUnit
            << " more than one unit off\n";
  EXPECT_EQ(tally.notCorrectlyRounded, 0);
  EXPECT_EQ(tally.moreThanOneUnit, 0);
}

// The accurate path alone decides every value of the table, and rightly.
TEST(SineCosineTest, AccuratePathDecidesEveryTableValue) {
  for (const TableRow& row : kTable) {
    SCOPED_TRACE(row.label);
    SCOPED_TRACE(testing::Message() << "x = " << testing_support::Describe(row.x));
    const detail::SineCosineAttempt sine = detail::AccurateSine(row.x);
    const detail::SineCosineAttempt cosine = detail::AccurateCosine(row.x);
    EXPECT_TRUE(sine.decided);
    EXPECT_TRUE(cosine.decided);
    EXPECT_TRUE(SameBits(sine.value, row.sine)) << testing_support::Describe(sine.value);
    EXPECT_TRUE(SameBits(cosine.value, row.cosine)) << testing_support::Describe(cosine.value);
  }
}

// A value within 2^-97 of a midpoint lies inside the fast path's bound of 2^-96: the fast path must
// hand it on, so these rows are the ones that test the hand-over in Sin and Cos.
TEST(SineCosineTest, FastPathHandsOnValuesNearAMidpoint) {
  int nearMidpoint = 0;
  for (const TableRow& row : kTable) {
    SCOPED_TRACE(row.label);
    SCOPED_TRACE(testing::Message() << "x = " << testing_support::Describe(row.x));
    if (row.sineNearMidpoint) {
      ++nearMidpoint;
      EXPECT_FALSE(detail::FastSine(row.x).decided);
    }
    if (row.cosineNearMidpoint) {
      ++nearMidpoint;
      EXPECT_FALSE(detail::FastCosine(row.x).decided);
    }
  }
  EXPECT_GT(nearMidpoint, 0);
}

// Whenever the fast path decides, the accurate path gives the same value: a check of the fast
// path's error bound on angles spread over every binade from 2^-34 to 2^63 (a fixed sequence).
TEST(SineCosineTest, FastPathAgreesWithTheAccuratePathWheneverItDecides) {
  auto next = testing_support::FixedSequence();
  int undecided = 0;
  const int count = 4000;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t bits = next();
    const int exponent = static_cast<int>(next() % 97) - 34;
    Extended x = Ldexp(ToExtended(bits | (1ULL << 63)), exponent - 63);
    if ((bits & 1) != 0) x = -x;
    SCOPED_TRACE(testing::Message() << "x = " << testing_support::Describe(x));
    const detail::SineCosineAttempt fastSine = detail::FastSine(x);
    const detail::SineCosineAttempt fastCosine = detail::FastCosine(x);
    if (fastSine.decided) {
      EXPECT_TRUE(SameBits(fastSine.value, detail::AccurateSine(x).value));
    } else {
      ++undecided;
    }
    if (fastCosine.decided) {
      EXPECT_TRUE(SameBits(fastCosine.value, detail::AccurateCosine(x).value));
    } else {
      ++undecided;
    }
  }
  // About one value in 2^31 is undecided.
  EXPECT_EQ(undecided, 0);
}

}  // namespace
}  // namespace kmscale
