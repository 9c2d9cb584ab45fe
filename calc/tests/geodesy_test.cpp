#include "calc/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "approx.h"
#include "arithmetic/errors.h"

namespace kmscale {
namespace {

using testing_support::AgreesWith;

TEST(GeodesyTest, StoredConstantsHaveTheirBitPatterns) {
  struct Case {
    const char* label;
    Extended value;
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
    unsigned char bytes[10] = {};
    const std::uint64_t significand = SignificandOf(c.value);
    const std::uint16_t signAndExponent = SignAndExponentOf(c.value);
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    EXPECT_EQ(0, std::memcmp(bytes, c.bytes, 10));
  }
}

// Worked values of the formulas for the Krasovsky ellipsoid, each to within one unit of its last
// digit: those written down with the formulas' requirements (calc/geodesy.h), not this code's own
// output.
TEST(GeodesyTest, WorkedValues) {
  struct Case {
    const char* label;
    std::function<Real()> call;
    std::string worked;
  };
  const Case cases[] = {
      {"MeridionalParts(30)", [] { return MeridionalParts(30); }, "1876.863857432439"},
      {"MeridionalParts(45)", [] { return MeridionalParts(45); }, "3013.650286614203"},
      {"MeridionalParts(58.55)", [] { return MeridionalParts(58.55_ext); }, "4337.393819816479"},
      {"MeridionalParts(59.8333)", [] { return MeridionalParts(59.8333_ext); },
       "4487.486754327644"},
      {"MeridionalParts(89)", [] { return MeridionalParts(89); }, "16276.49809819076"},
      {"MeridionalParts(89.9999)", [] { return MeridionalParts(89.9999_ext); },
       "47939.39973840817"},
      {"X(58.55, 147)", [] { return GaussKrugerX(58.55_ext, 147); }, "6492656.787852218"},
      {"Lat(6492656.787852218, 500000)",
       [] { return GaussKrugerLatitude(6492656.787852218_ext, 500000); }, "58.55000000497390"},
      {"X(59.8333, 147)", [] { return GaussKrugerX(59.8333_ext, 147); }, "6635616.789043925"},
      {"Lat(6635616.789043925, 500000)",
       [] { return GaussKrugerLatitude(6635616.789043925_ext, 500000); }, "59.83330000485520"},
      {"X(30, 147)", [] { return GaussKrugerX(30, 147); }, "3320172.507710153"},
      {"X(58.55, 149)", [] { return GaussKrugerX(58.55_ext, 149); }, "6494390.744708071"},
      {"Y(58.55, 149)", [] { return GaussKrugerY(58.55_ext, 149); }, "616438.0249268577"},
      {"Lat(6494390.744708071, 616438.0249268577)",
       [] { return GaussKrugerLatitude(6494390.744708071_ext, 616438.0249268577_ext); },
       "58.55000000753093"},
      {"X(58.55, 145)", [] { return GaussKrugerX(58.55_ext, 145); }, "6499593.959890003"},
      {"Y(58.55, 145)", [] { return GaussKrugerY(58.55_ext, 145); }, "732811.3674480650"},
      {"X(45, -4)", [] { return GaussKrugerX(45, -4); }, "4985519.012735086"},
      {"Y(45, -4)", [] { return GaussKrugerY(45, -4); }, "421151.8398265084"},
      {"Y(45, -9.5)", [] { return GaussKrugerY(45, -9.5_ext); }, "460575.9223545638"},
      {"Y(0, 149)", [] { return GaussKrugerY(0, 149); }, "722688.2906354141"},
      {"Lat(6493000, 500000)", [] { return GaussKrugerLatitude(6493000, 500000); },
       "58.55308120251058"},
      {"Lat(6635000, 500000)", [] { return GaussKrugerLatitude(6635000, 500000); },
       "59.82776385944128"},
      {"Lat(10000000, 500000)", [] { return GaussKrugerLatitude(10000000, 500000); },
       "89.98086052491124"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(AgreesWith(c.call(), c.worked));
  }
}

// Intermediate values of the point (58.55, 149), for following the series step by step.
TEST(GeodesyTest, IntermediatesOfOnePoint) {
  const Real Br = DegreesToRadians(58.55_ext);
  const Real q = Cos(Br) * Cos(Br);
  EXPECT_TRUE(AgreesWith(Br, "1.021890277042680"));
  EXPECT_TRUE(AgreesWith(q, "0.2722275463832422"));
  EXPECT_TRUE(AgreesWith(PrimeVerticalRadius(q), "6393837.122366845"));
  EXPECT_TRUE(AgreesWith(LongitudeDifference(149), "0.03490658609309966"));
  EXPECT_TRUE(AgreesWith(GaussKrugerY(58.55_ext, 149) - 500000, "116438.0249268577"));
  // Of the inverse: the footpoint's prime vertical radius and the latitude in seconds.
  const Real x = GaussKrugerX(58.55_ext, 149);
  const Real y = GaussKrugerY(58.55_ext, 149);
  EXPECT_TRUE(AgreesWith(GaussKrugerLatitude(x, y) * 3600, "210780.0000271114"));
}

TEST(GeodesyTest, AxialMeridianTruncatesTowardZero) {
  struct Case {
    Extended longitude, meridian;
  };
  const Case cases[] = {{145, 141}, {147, 147}, {152.9_ext, 147}, {153, 153},    {-3, -3},
                        {-4, -3},   {-9, -9},   {-9.5_ext, -9},   {2.9_ext, -3}, {-10, -9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.longitude));
    EXPECT_EQ(AxialMeridianOf(c.longitude).value(), c.meridian);
  }
}

TEST(GeodesyTest, OnTheAxialMeridianYIsExactlyTheFalseEasting) {
  for (Extended L : {147.0_ext, 153.0_ext, -3.0_ext, -9.0_ext}) {
    SCOPED_TRACE(static_cast<double>(L));
    EXPECT_EQ(GaussKrugerY(58.55_ext, L).value(), 500000.0_ext);
    EXPECT_EQ(GaussKrugerX(58.55_ext, L).value(), GaussKrugerX(58.55_ext, 147).value());
  }
  // A zone changes only at the next meridian of the form 6k − 3.
  EXPECT_NEAR(static_cast<double>(GaussKrugerY(58.55_ext, 152.9_ext).value()), 843247, 1);
}

// The meridional parts of B and −B cancel only to within the rounding of their two evaluations
// (about 2^-64 of 16276 at 89°); a larger residue would mean an asymmetric evaluation.
constexpr double kPartsSymmetry = 1e-11;
// The meridional parts of 0° are the logarithm of the tangent of the converted 45°, 1 up to its
// last bit: a rounding residue, not 0.
constexpr double kPartsAtTheEquator = 1e-12;

TEST(GeodesyTest, SymmetriesAndZeros) {
  for (Extended B : {1.0_ext, 30.0_ext, 58.55_ext, 89.0_ext}) {
    SCOPED_TRACE(static_cast<double>(B));
    EXPECT_EQ(GaussKrugerX(-B, 149).value(), -GaussKrugerX(B, 149).value());
    EXPECT_NEAR(static_cast<double>((MeridionalParts(-B) + MeridionalParts(B)).value()), 0,
                kPartsSymmetry);
  }
  EXPECT_EQ(GaussKrugerX(0, 149).value(), 0.0_ext);
  EXPECT_EQ(GaussKrugerLatitude(0, 123456).value(), 0.0_ext);
  EXPECT_NEAR(static_cast<double>(MeridionalParts(0).value()), 0, kPartsAtTheEquator);
}

TEST(GeodesyTest, FaultsOfTheFormulas) {
  struct Case {
    const char* label;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"MeridionalParts(90)", [] { MeridionalParts(90); }, "Invalid floating point operation"},
      {"MeridionalParts(-90)", [] { MeridionalParts(-90); }, "Floating point division by zero"},
      {"MeridionalParts(90.0001)", [] { MeridionalParts(90.0001_ext); },
       "Invalid floating point operation"},
      {"MeridionalParts(-90.0001)", [] { MeridionalParts(-90.0001_ext); },
       "Invalid floating point operation"},
      {"MeridionalParts(200)", [] { MeridionalParts(200); }, "Invalid floating point operation"},
      {"Lat(1e26, 600000)", [] { GaussKrugerLatitude(1e26_ext, 600000); },
       "Floating point division by zero"},
      {"Lat(1e26, 500000)", [] { GaussKrugerLatitude(1e26_ext, 500000); },
       "Invalid floating point operation"},
      {"X(1e4930, 147)", [] { GaussKrugerX(1e4930_ext, 147); }, "Floating point overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      c.call();
      ADD_FAILURE() << "no fault";
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The inverse series undoes the forward ones across a zone: latitude from the x and y of (B, L)
// gives B back. The classical series stop after the terms in l⁶ (forward) and z⁶ (inverse); over
// latitudes to 84° and up to 3° from the axial meridian they agree within 0.0013″ (about 4 cm on
// the ground), so 0.002″ is the tolerance. A slip in either series' leading terms moves the
// latitude by far more.
TEST(GeodesyTest, LatitudeOfTheCoordinatesGivesTheLatitudeBack) {
  constexpr Extended kToleranceSeconds = 0.002_ext;
  for (int degrees = -84; degrees <= 84; degrees += 6) {
    for (int tenths = -30; tenths <= 29; tenths += 3) {
      const Real B = degrees + 0.37_ext;
      const Real L = 147 + tenths / 10.0_ext;  // the zone of the axial meridian 147°
      SCOPED_TRACE(testing::Message() << "B " << B.value() << ", L " << L.value());
      const Real back = GaussKrugerLatitude(GaussKrugerX(B, L), GaussKrugerY(B, L));
      EXPECT_LE(Abs((back - B).value()) * 3600, kToleranceSeconds);
    }
  }
}

}  // namespace
}  // namespace kmscale
