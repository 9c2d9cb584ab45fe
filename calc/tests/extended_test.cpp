#include "calc/extended.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "calc/errors.h"
#include "calc/geodesy.h"

namespace kmscale {
namespace {

TEST(ExtendedTest, KeepsTheFullSixtyFourBitSignificand) {
  // 1 + 2^-63 is representable in extended only; a 53-bit precision control would round it to 1.
  volatile long double tiny = 0x1p-63L;
  const Real one = 1;
  EXPECT_NE((one + Real(tiny)).value(), 1.0L);
}

TEST(ExtendedTest, StoredConstantsHaveTheirBitPatterns) {
  struct Case {
    const char* label;
    long double value;
    unsigned char bytes[10];
  };
  const Case cases[] = {
      {"seconds per radian",
       SecondsPerRadian,
       {0x96, 0x53, 0x36, 0x96, 0x33, 0x33, 0x6E, 0xC9, 0x10, 0x40}},
      {"pi/180",
       DegreesToRadians(1).value(),
       {0xAE, 0xC8, 0xE9, 0x94, 0x12, 0x35, 0xFA, 0x8E, 0xF9, 0x3F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &c.value, sizeof c.value);
    EXPECT_EQ(0, std::memcmp(bytes, c.bytes, 10));
  }
}

// Each case raises exactly one kind of fault; the first fault in evaluation order decides it.
TEST(ExtendedTest, FaultsAreErrorsOfTheirKind) {
  const Real zero = 0, one = 1, big = 1e4900L;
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
      {"sum past the range", [&] { (void)(Real(0.7e4932L) + Real(0.7e4932L)); },
       "Floating point overflow"},
      {"big/tiny", [&] { (void)(big / Real(1e-100L)); }, "Floating point overflow"},
      // The division by zero comes first: the product of its infinity with zero never runs.
      {"(1/0)*0", [&] { (void)((one / zero) * zero); }, "Floating point division by zero"},
      {"ln 0", [&] { (void)Ln(zero); }, "Floating point division by zero"},
      {"ln -0", [&] { (void)Ln(-zero); }, "Floating point division by zero"},
      {"ln -1", [&] { (void)Ln(-one); }, "Invalid floating point operation"},
      {"ln of a negative denormal", [&] { (void)Ln(Real(-0x1p-16445L)); },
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
  const Real tiny = 1e-4940L;  // a denormal
  EXPECT_EQ((tiny * Real(1e-100L)).value(), 0.0L);
  EXPECT_GT((tiny * 2).value(), 0.0L);
}

TEST(ExtendedTest, SineAndCosineOfUnreducedAnglesAreZero) {
  const long double limit = 0x1p63L;
  EXPECT_EQ(Sin(limit).value(), 0.0L);
  EXPECT_EQ(Cos(-limit).value(), 0.0L);
  EXPECT_EQ(Cos(1e4000L).value(), 0.0L);
  EXPECT_NE(Sin(std::nextafter(limit, 0.0L)).value(), 0.0L);
}

TEST(ExtendedTest, TruncStaysExtendedWithoutRangeLimit) {
  struct Case {
    long double x, expected;
  };
  const Case cases[] = {{24.67L, 24},
                        {-0.17L, 0},
                        {-1, -1},
                        {1e30L, 1e30L},
                        {-123456789012345678.9L, -123456789012345678.0L}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(Trunc(c.x).value(), c.expected);
  }
}

}  // namespace
}  // namespace kmscale
