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
    double a;
    double f;
    double inverseFlattening;
  };
  // The named constants as their defining documents write them (kNamedEllipsoids' sources).
  const Case cases[] = {
      {"krasovsky", true, "", 0, 0, 0},
      {"krasovsky-exact", false, "Krasovsky 1940", 6378245, 1 / 298.3, 298.3},
      {"wgs84", false, "WGS 84", 6378137, 1 / 298.257223563, 298.257223563},
      {"gsk2011", false, "GSK-2011", 6378136.5, 1 / 298.2564151, 298.2564151},
      {"pz90.11", false, "PZ-90.11", 6378136, 1 / 298.25784, 298.25784},
      {"grs80", false, "GRS 80", 6378137, 1 / 298.257222101, 298.257222101},
      {"a=6377397.155,rf=299.1528128", false, "", 6377397.155, 1 / 299.1528128, 299.1528128},
      {"rf=299.1528128,a=6377397.155", false, "", 6377397.155, 1 / 299.1528128, 299.1528128},
      {"a=6.378137e6,f=0.00335281066474748", false, "", 6378137, 0.00335281066474748,
       1 / 0.00335281066474748},
      {"a=6371000,f=0", false, "", 6371000, 0, 0},
      {"a=1,f=0.999", false, "", 1, 0.999, 1 / 0.999},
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
}

TEST(EllipsoidsTest, TextsThatNameNone) {
  struct Case {
    const char* text;
    std::string problem;
  };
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
      {"a=6378137,f=0,003", "'003' is not a=..., f=... or rf=..."},
      {"a= 6378137,f=0", "' 6378137' is not a finite number"},
      {"a=+6378137,f=0", "'+6378137' is not a finite number"},
      {"a=inf,f=0", "'inf' is not a finite number"},
      {"a=nan,f=0", "'nan' is not a finite number"},
      {"a=1e309,f=0", "'1e309' is not a finite number"},
      {"a=0,f=0", "a must be positive"},
      {"a=-6378137,f=0", "a must be positive"},
      {"a=6378137,f=1", "f must lie in 0 <= f < 1"},
      {"a=6378137,f=-0.003", "f must lie in 0 <= f < 1"},
      {"a=6378137,rf=1", "rf must be greater than 1"},
      {"a=6378137,rf=0", "rf must be greater than 1"},
      {"a=5e-324,f=0.9", "the polar semi-axis a(1 - f) is not positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_FALSE(ReadEllipsoidChoice(c.text, problem));
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
}  // namespace kmscale
