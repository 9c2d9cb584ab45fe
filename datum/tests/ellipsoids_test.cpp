// The texts that name an ellipsoid, and those that name none.
#include "datum/ellipsoids.h"

#include <gtest/gtest.h>

#include <string>

namespace kmscale {
namespace {

TEST(EllipsoidsTest, TextsThatNameAnEllipsoid) {
  struct Case {
    const char* text;
    bool classical;
    const char* name;
    Extended a;
    Extended f;
    Extended inverseFlattening;
  };
  // The named constants as their defining documents write them (kNamedEllipsoids' sources).
  const Case cases[] = {
      {"krasovsky", true, "", 0, 0, 0},
      {"krasovsky-exact", false, "Krasovsky 1940", 6378245, 1 / 298.3_ext, 298.3_ext},
      {"wgs84", false, "WGS 84", 6378137, 1 / 298.257223563_ext, 298.257223563_ext},
      {"gsk2011", false, "GSK-2011", 6378136.5_ext, 1 / 298.2564151_ext, 298.2564151_ext},
      {"pz90.11", false, "PZ-90.11", 6378136, 1 / 298.25784_ext, 298.25784_ext},
      {"grs80", false, "GRS 80", 6378137, 1 / 298.257222101_ext, 298.257222101_ext},
      {"a=6377397.155,rf=299.1528128", false, "", 6377397.155_ext, 1 / 299.1528128_ext,
       299.1528128_ext},
      {"rf=299.1528128,a=6377397.155", false, "", 6377397.155_ext, 1 / 299.1528128_ext,
       299.1528128_ext},
      // Read to extended: 19 digits, more than a double holds.
      {"a=6378137.000000000001,rf=298.2572235630000001", false, "", 6378137.000000000001_ext,
       1 / 298.2572235630000001_ext, 298.2572235630000001_ext},
      {"a=6.378137e6,f=0.00335281066474748", false, "", 6378137, 0.00335281066474748_ext,
       1 / 0.00335281066474748_ext},
      {"a=6371000,f=0", false, "", 6371000, 0, 0},
      // The flattest accepted, either way; and a flattening whose inverse a double cannot hold.
      {"a=1,f=0.01", false, "", 1, 0.01_ext, 100},
      {"a=1,rf=100", false, "", 1, 0.01_ext, 100},

  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    const std::optional<EllipsoidChoice> choice = ReadEllipsoidChoice(c.text, problem);
    ASSERT_TRUE(choice) << problem;
    ASSERT_EQ(!choice->exact, c.classical);
    if (c.classical) continue;
    EXPECT_EQ(choice->exact->name, c.name);
    EXPECT_EQ(choice->exact->a, c.a);
    EXPECT_EQ(choice->exact->f, c.f);
    EXPECT_EQ(choice->exact->inverseFlattening, c.inverseFlattening);
  }
  // A flattening whose inverse is beyond double's range still has a finite one.
  std::string problem;
  const std::optional<EllipsoidChoice> tiny = ReadEllipsoidChoice("a=6378137,f=1e-320", problem);
  ASSERT_TRUE(tiny && tiny->exact) << problem;
  EXPECT_NEAR(static_cast<double>(tiny->exact->inverseFlattening / 1e320_ext), 1, 1e-15);
}

TEST(EllipsoidsTest, TextsThatNameNone) {
  struct Case {
    std::string text;
    std::string problem;
  };
  const std::string bound =
      ", the flattest ellipsoid whose series of the meridian arc and its inverse hold to extended "
      "precision";
  const std::string kFlattening = "f must lie in 0 <= f <= 0.01" + bound;
  const std::string kInverse = "rf must be at least 100" + bound;
  const std::string kOutOfRange =
      " is out of range: a number's magnitude must be 0 or lie between 4.9E-324 and 1.8E308";
  const std::string unknown =
      " is none of " + EllipsoidKeys() + ", and not a=...,f=... or a=...,rf=...";
  const Case cases[] = {
      {"WGS84", "'WGS84'" + unknown},
      {"", "''" + unknown},
      {"krasovsky-series", "'krasovsky-series'" + unknown},
      {"a=6378137", "give a and one of f and rf: a=...,f=... or a=...,rf=..."},
      {"f=0.003", "give a and one of f and rf: a=...,f=... or a=...,rf=..."},
      {"a=6378137,f=0.003,rf=298", "give a and one of f and rf: a=...,f=... or a=...,rf=..."},
      {"a=1,a=2,f=0", "a is given twice"},
      {"a=6378137,b=6356752", "'b=6356752' is not a=..., f=... or rf=..."},
      {"a=6378137;f=0.003", "'6378137;f=0.003' is not a finite number"},
      {"a=6378137,f=0.003,", "'a=6378137,f=0.003,' ends with a comma"},
      {"a=6378137,,f=0.003", "'' is not a=..., f=... or rf=..."},
      {"a=6378137,f=", "'' is not a finite number"},
      {"a=6378137,f=1/298", "'1/298' is not a finite number"},
      {"a= 6378137,f=0", "' 6378137' is not a finite number"},
      {"a=+6378137,f=0", "'+6378137' is not a finite number"},
      {"a=inf,f=0", "'inf' is not a finite number"},
      {"a=nan,f=0", "'nan' is not a finite number"},
      // Finite numbers beyond a double's range either way: out of range, not "not finite".
      {"a=1e309,f=0", "'1e309'" + kOutOfRange},
      {"a=1e4932,f=0", "'1e4932'" + kOutOfRange},
      {"a=6378137,f=1e-4950", "'1e-4950'" + kOutOfRange},
      {"a=6378137,rf=1e-400", "'1e-400'" + kOutOfRange},
      // A number of more digits than the conversion takes in: said so, its text cut.
      {"a=6378137." + std::string(4950, '1') + ",f=0",
       "'6378137." + std::string(31, '1') + "…' has more digits than a number may have here"},
      {"a=" + std::string(10000, '9') + ",f=0", "'" + std::string(39, '9') + "…'" + kOutOfRange},
      {"a=6378137,f=0,x" + std::string(100, 'x'),
       "'x" + std::string(38, 'x') + "…' is not a=..., f=... or rf=..."},
      {"a=0,f=0", "a must be positive"},
      {"a=-6378137,f=0", "a must be positive"},
      {"a=6378137,f=1", kFlattening},
      {"a=6378137,f=-0.003", kFlattening},
      {"a=6378137,f=0.0100000000000000001", kFlattening},
      {"a=6378137,f=0.9999999999", kFlattening},
      {"a=6378137,rf=1", kInverse},
      {"a=6378137,rf=0", kInverse},
      {"a=6378137,rf=99.999999999999999", kInverse},
      {"a=6378137,rf=1.0000000001", kInverse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_FALSE(ReadEllipsoidChoice(c.text, problem));
    EXPECT_EQ(problem, c.problem);
  }
}

// The report's own decimal mark in a constant: the comma, which separates the constants, leaves a
// field of digits behind it, and the message says why rather than calling it no key.
TEST(EllipsoidsTest, ANumberWithADecimalCommaIsToldToTakeAFullStop) {
  const std::string told =
      " is not a=..., f=... or rf=...: the constants are separated by commas, and their numbers "
      "take a full stop (f=0.0033, not f=0,0033)";
  const struct {
    const char* text;
    std::string problem;
  } cases[] = {
      {"a=6378137,f=0,003", "'003'" + told},
      {"a=6378136,5,rf=298.2564151", "'5'" + told},
      {"a=6378137,rf=298,257223563", "'257223563'" + told},
      {"a=6378137,rf=298,2e1", "'2e1'" + told},
      {"a=6378137,rf=298,x", "'x' is not a=..., f=... or rf=..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_FALSE(ReadEllipsoidChoice(c.text, problem));
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
}  // namespace kmscale
