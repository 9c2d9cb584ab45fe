// The exact ellipsoids against GeographicLib (in double), the reference library of ellipsoidal
// geodesy, over the whole meridian: the two agree to double's precision, which bounds the
// differences (GeographicLib takes the latitude as a double, 1e-14° off near the pole).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "datum/exact_ellipsoid.h"
#include "datum/reference/geographiclib_ellipsoid.h"

namespace kmscale {
namespace {

TEST(ExactReferenceTest, AgreesWithGeographicLibOverTheMeridian) {
  constexpr double kArc = 2e-8;         // m
  constexpr double kParts = 1e-10;      // minutes, below 89°
  constexpr double kPolarParts = 1e-7;  // minutes, to 89.99°
  constexpr double kRadius = 1e-11;     // km
  constexpr double kLatitude = 1e-12;   // degrees
  for (const char* text : {"krasovsky-exact", "wgs84", "gsk2011", "pz90.11", "grs80",
                           "a=6371000,f=0", "a=6378137,f=0.01"}) {
    SCOPED_TRACE(text);
    std::string problem;
    const EllipsoidDefinition definition = *ReadEllipsoidChoice(text, problem)->exact;
    const ExactEllipsoid exact(definition);
    const GeographicLibEllipsoid reference(definition);
    EXPECT_NEAR(static_cast<double>(exact.QuarterMeridian().value()),
                static_cast<double>(reference.QuarterMeridian().value()), kArc);
    for (Extended B = -89.99_ext; B < 90; B += 0.37_ext) {
      SCOPED_TRACE(static_cast<double>(B));
      const Extended x = exact.FrameX(B, 147).value();
      EXPECT_NEAR(static_cast<double>(x), static_cast<double>(reference.FrameX(B, 147).value()),
                  kArc);
      EXPECT_NEAR(static_cast<double>(exact.MeridionalParts(B).value()),
                  static_cast<double>(reference.MeridionalParts(B).value()),
                  Abs(B) < 89 ? kParts : kPolarParts);
      EXPECT_NEAR(static_cast<double>(exact.ParallelRadius(B).value()),
                  static_cast<double>(reference.ParallelRadius(B).value()), kRadius);
      EXPECT_NEAR(static_cast<double>(exact.Latitude(x, 500000).value()),
                  static_cast<double>(reference.Latitude(x, 500000).value()), kLatitude);
    }
  }
}

}  // namespace
}  // namespace kmscale
