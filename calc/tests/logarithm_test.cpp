#include "calc/logarithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "calc/extended.h"

namespace kmscale {
namespace {

struct TableRow {
  long double t, logarithm;
  const char* label;
  bool nearMidpoint;
};

// L · log2 t correctly rounded, from an independent evaluation: scripts/make-log-table.py (mpmath
// at 400 and 640 bits, rounded once to extended).
constexpr TableRow kTable[] = {
#include "calc/tests/logarithm_table.inc"
};

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

TEST(LogarithmTest, EveryTableValueIsCorrectlyRoundedBitForBit) {
  int notCorrectlyRounded = 0;
  int moreThanOneUnit = 0;
  const long double inf = std::numeric_limits<long double>::infinity();
  for (const TableRow& row : kTable) {
    const long double got = Ln(row.t).value();
    if (SameBits(got, row.logarithm)) continue;
    ++notCorrectlyRounded;
    if (got != std::nextafter(row.logarithm, inf) && got != std::nextafter(row.logarithm, -inf)) {
      ++moreThanOneUnit;
    }
    ADD_FAILURE() << row.label << ": t = " << std::hexfloat << row.t << ", got " << got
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
    SCOPED_TRACE(testing::Message() << "t = " << std::hexfloat << row.t);
    const detail::LogarithmAttempt accurate = detail::AccurateLogarithm(row.t);
    EXPECT_TRUE(accurate.decided);
    EXPECT_TRUE(SameBits(accurate.value, row.logarithm)) << std::hexfloat << accurate.value;
  }
}

// A value within 2^-97 of a midpoint lies inside the quick and the fast path's bounds (2^-78 and
// 2^-96): both must hand it on, so these rows are the ones that test the hand-over to the accurate
// path in Ln.
TEST(LogarithmTest, QuickAndFastPathsHandOnValuesNearAMidpoint) {
  int nearMidpoint = 0;
  for (const TableRow& row : kTable) {
    if (!row.nearMidpoint) continue;
    ++nearMidpoint;
    SCOPED_TRACE(row.label);
    SCOPED_TRACE(testing::Message() << "t = " << std::hexfloat << row.t);
    EXPECT_FALSE(detail::QuickLogarithm(row.t).decided);
    EXPECT_FALSE(detail::FastLogarithm(row.t).decided);
  }
  EXPECT_GT(nearMidpoint, 0);
}

// Whenever the quick or the fast path decides, the accurate path gives the same value: a check of
// their error bounds on arguments spread over every binade from 2^-300 to 2^300 and over [1/2, 2]
// (a fixed sequence).
TEST(LogarithmTest, QuickAndFastPathsAgreeWithTheAccuratePathWheneverTheyDecide) {
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  int fastUndecided = 0;
  const int count = 8000;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t bits = next() | (1ULL << 63);
    const int exponent = i % 2 == 0 ? static_cast<int>(next() % 601) - 300 : -1 + i % 4 / 2;
    const long double t = std::ldexp(static_cast<long double>(bits), exponent - 63);
    SCOPED_TRACE(testing::Message() << "t = " << std::hexfloat << t);
    const detail::LogarithmAttempt quick = detail::QuickLogarithm(t);
    const detail::LogarithmAttempt fast = detail::FastLogarithm(t);
    const long double accurate = detail::AccurateLogarithm(t).value;
    if (quick.decided) {
      EXPECT_TRUE(SameBits(quick.value, accurate));
    }
    if (fast.decided) {
      EXPECT_TRUE(SameBits(fast.value, accurate));
    } else {
      ++fastUndecided;
    }
  }
  // About one value in 2^31 is left to the accurate path.
  EXPECT_EQ(fastUndecided, 0);
}

}  // namespace
}  // namespace kmscale
