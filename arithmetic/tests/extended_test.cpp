#include "arithmetic/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "arithmetic/errors.h"
#include "arithmetic/tests/extended_support.h"

namespace kmscale {
namespace {

TEST(ExtendedTest, KeepsTheFullSixtyFourBitSignificand) {
  // 1 + 2^-63 is representable in extended only; a 53-bit precision control would round it to 1.
  // Made at run time from its bits, so that the compiler cannot fold the sum.
  volatile std::uint16_t exponent = 0x3FFF - 63;
  const Real tiny = ExtendedFromBits(exponent, std::uint64_t{1} << 63);
  const Real one = 1;
  EXPECT_NE((one + tiny).value(), 1.0_ext);
}

// Each case raises exactly one kind of fault; the first fault in evaluation order decides it.
TEST(ExtendedTest, FaultsAreErrorsOfTheirKind) {
  const Real zero = 0, one = 1, big = 1e4900_ext;
  struct Case {
    const char* label;
    std::function<void()> formula;
    const char* message;
  };
  const Case cases[] = {
      {"1/0", [&] { (void)(one / zero); }, "Floating point division by zero"},
      {"-1/0", [&] { (void)(-one / zero); }, "Floating point division by zero"},
      {"0/0", [&] { (void)(zero / zero); }, "Invalid floating point operation"},
      {"big*big", [&] { (void)(big * big); }, "Floating point overflow"},
      {"sum past the range", [&] { (void)(Real(0.7e4932_ext) + Real(0.7e4932_ext)); },
       "Floating point overflow"},
      {"big/tiny", [&] { (void)(big / Real(1e-100_ext)); }, "Floating point overflow"},
      // The division by zero comes first: the product of its infinity with zero never runs.
      {"(1/0)*0", [&] { (void)((one / zero) * zero); }, "Floating point division by zero"},
      {"ln 0", [&] { (void)Ln(zero); }, "Floating point division by zero"},
      {"ln -0", [&] { (void)Ln(-zero); }, "Floating point division by zero"},
      {"ln -1", [&] { (void)Ln(-one); }, "Invalid floating point operation"},
      {"ln of a negative denormal", [&] { (void)Ln(Real(-0x1p-16445_ext)); },
       "Invalid floating point operation"},
      {"sqrt -1", [&] { (void)Sqrt(-one); }, "Invalid floating point operation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      c.formula();
      ADD_FAILURE() << "no fault";
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(ExtendedTest, UnderflowAndDenormalsPassSilently) {
  const Real tiny = 0x1p-16440_ext;  // a denormal
  EXPECT_EQ((tiny * Real(1e-100_ext)).value(), 0.0_ext);
  EXPECT_GT((tiny * 2).value(), 0.0_ext);
}

TEST(ExtendedTest, SineAndCosineOfUnreducedAnglesAreZero) {
  const Extended limit = 0x1p63_ext;
  EXPECT_EQ(Sin(limit).value(), 0.0_ext);
  EXPECT_EQ(Cos(-limit).value(), 0.0_ext);
  EXPECT_EQ(Cos(1e4000_ext).value(), 0.0_ext);
  EXPECT_NE(Sin(testing_support::NextTowardZero(limit)).value(), 0.0_ext);
}

TEST(ExtendedTest, TruncStaysExtendedWithoutRangeLimit) {
  struct Case {
    Extended x, expected;
  };
  const Case cases[] = {{24.67_ext, 24},
                        {-0.17_ext, 0},
                        {-1, -1},
                        {1e30_ext, 1e30_ext},
                        {-123456789012345678.9_ext, -123456789012345678.0_ext}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(Trunc(Real(c.x)).value(), c.expected);
  }
}

}  // namespace
}  // namespace kmscale
