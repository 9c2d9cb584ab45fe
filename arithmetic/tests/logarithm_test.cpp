#include "arithmetic/logarithm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>

#include "arithmetic/extended.h"
#include "arithmetic/tests/extended_support.h"

namespace kmscale {
namespace {

struct TableRow {
  Extended t, logarithm;
  const char* label;
  bool nearMidpoint;
};

// L · log2 t correctly rounded, from an independent evaluation: scripts/make-log-table.py (mpmath
// at 400 and 640 bits, rounded once to extended).
constexpr TableRow kTable[] = {
#include "arithmetic/tests/logarithm_table.inc"
};

using testing_support::SameBits;

TEST(LogarithmTest, EveryTableValueIsCorrectlyRoundedBitForBit) {
  int notCorrectlyRounded = 0;
  int moreThanOneUnit = 0;
  for (const TableRow& row : kTable) {
    const Extended got = Ln(row.t).value();
    if (SameBits(got, row.logarithm)) continue;
    ++notCorrectlyRounded;
    if (got != testing_support::NextUp(row.logarithm) &&
        got != testing_support::NextDown(row.logarithm)) {
      ++moreThanOneUnit;
    }
    ADD_FAILURE() << row.label << ": t = " << testing_support::Describe(row.t) << ", got " << got
                  << ", expected " << row.logarithm;
  }
  std::cout << std::size(kTable) << " arguments: " << notCorrectlyRounded
            << " values not correctly rounded, " << moreThanOneUnit << " more than one unit off\n";
  EXPECT_EQ(notCorrectlyRounded, 0);
  EXPECT_EQ(moreThanOneUnit, 0);
}

// The accurate path alone decides every value of the table, and rightly.
TEST(LogarithmTest, AccuratePathDecidesEveryTableValue) {
  for (const TableRow& row : kTable) {
    SCOPED_TRACE(row.label);
    SCOPED_TRACE(testing::Message() << "t = " << testing_support::Describe(row.t));
    const detail::LogarithmAttempt accurate = detail::AccurateLogarithm(row.t);
    EXPECT_TRUE(accurate.decided);
    EXPECT_TRUE(SameBits(accurate.value, row.logarithm))
        << testing_support::Describe(accurate.value);
  }
}

// A value within 2^-97 of a midpoint lies inside the fast path's bound of 2^-96: the fast path must
// hand it on, so these rows are the ones that test the hand-over in Ln.
TEST(LogarithmTest, FastPathHandsOnValuesNearAMidpoint) {
  int nearMidpoint = 0;
  for (const TableRow& row : kTable) {
    if (!row.nearMidpoint) continue;
    ++nearMidpoint;
    SCOPED_TRACE(row.label);
    SCOPED_TRACE(testing::Message() << "t = " << testing_support::Describe(row.t));
    EXPECT_FALSE(detail::FastLogarithm(row.t).decided);
  }
  EXPECT_GT(nearMidpoint, 0);
}

// Whenever the fast path decides, the accurate path gives the same value: a check of the fast
// path's error bound on arguments spread over every binade from 2^-300 to 2^300 and over [1/2, 2]
// (a fixed sequence).
TEST(LogarithmTest, FastPathAgreesWithTheAccuratePathWheneverItDecides) {
  auto next = testing_support::FixedSequence();
  int undecided = 0;
  const int count = 4000;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t bits = next() | (1ULL << 63);
    const int exponent = i % 2 == 0 ? static_cast<int>(next() % 601) - 300 : -1 + i % 4 / 2;
    const Extended t = Ldexp(ToExtended(bits), exponent - 63);
    SCOPED_TRACE(testing::Message() << "t = " << testing_support::Describe(t));
    const detail::LogarithmAttempt fast = detail::FastLogarithm(t);
    if (fast.decided) {
      EXPECT_TRUE(SameBits(fast.value, detail::AccurateLogarithm(t).value));
    } else {
      ++undecided;
    }
  }
  // About one value in 2^31 is undecided.
  EXPECT_EQ(undecided, 0);
}

}  // namespace
}  // namespace kmscale
