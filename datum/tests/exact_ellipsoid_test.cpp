// The exact ellipsoids: against published values and an independent evaluation, against the
// classical series on Krasovsky, the inverse of the arc, and the refusals that keep every output
// finite.
#include "datum/exact_ellipsoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "arithmetic/errors.h"
#include "arithmetic/pi.h"
#include "arithmetic/tests/extended_support.h"
#include "calc/geodesy.h"
#include "calc/kilometre_scale.h"
#include "calc/sheet_texts.h"

namespace kmscale {
namespace {

std::unique_ptr<ExactEllipsoid> Exact(const std::string& text) {
  std::string problem;
  const std::optional<EllipsoidChoice> choice = ReadEllipsoidChoice(text, problem);
  EXPECT_TRUE(choice && choice->exact) << text << ": " << problem;
  return std::make_unique<ExactEllipsoid>(*choice->exact);
}

// |actual − expected| ≤ tolerance, in extended.
::testing::AssertionResult Near(Extended actual, Extended expected, Extended tolerance) {
  if (Abs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << testing_support::Describe(actual) << " differs from "
                                       << testing_support::Describe(expected) << " by more than "
                                       << static_cast<double>(tolerance);
}

Extended Arc(const EllipsoidFormulas& formulas, Extended B) {
  return formulas.FrameX(B, 147).value();
}

Extended Parts(const EllipsoidFormulas& formulas, Extended B) {
  return formulas.MeridionalParts(B).value();
}

// WGS 84 against an independent evaluation: mpmath at 40 digits from the constants of NIMA
// TR8350.2, the arc by quadrature of a(1 − e²)(1 − e² sin²φ)^(−3/2) and the parts from the closed
// form (asinh tan φ − e atanh(e sin φ))·10800/π, written here to 17 digits (exact_table_test holds
// the 50-digit table); the tolerances are those 17 digits.
TEST(ExactEllipsoidTest, Wgs84ArcAndPartsAgainstAnIndependentEvaluation) {
  constexpr Extended kArcTolerance = 1e-8_ext;     // m
  constexpr Extended kPartsTolerance = 1e-11_ext;  // minutes
  struct Case {
    Extended latitude;
    Extended arc;    // m
    Extended parts;  // minutes
  };
  const Case cases[] = {
      {0.5_ext, 55287.152003450489_ext, 29.799551894214181_ext},
      {30, 3320113.3979403829_ext, 1876.8622065700436_ext},
      {45, 4984944.3779777435_ext, 3013.6479490029668_ext},
      {58.55_ext, 6492543.0369333891_ext, 4337.3909960638890_ext},
      {70, 7768980.7277701937_ext, 5944.2494134655910_ext},
      {80, 8885139.8719368731_ext, 8352.4838081599051_ext},
      {89, 9890271.8643985230_ext, 16276.494774463191_ext},
      {-45, -4984944.3779777435_ext, -3013.6479490029668_ext},
  };
  const std::unique_ptr<ExactEllipsoid> wgs84 = Exact("wgs84");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.latitude));
    EXPECT_TRUE(Near(Arc(*wgs84, c.latitude), c.arc, kArcTolerance));
    EXPECT_TRUE(Near(Parts(*wgs84, c.latitude), c.parts, kPartsTolerance));
  }
  // The same evaluation to the pole: 10001965.729312723 m.
  EXPECT_TRUE(Near(wgs84->QuarterMeridian().value(), 10001965.729312723_ext, kArcTolerance));
  EXPECT_EQ(Arc(*wgs84, 90), wgs84->QuarterMeridian().value());
}

// Published worked examples, the Mercator examples of IOGP Publication 373-7-2 (Geomatics Guidance
// Note 7, part 2), which exercise the isometric latitude and the radius of a parallel together,
// each to the last digit published:
// - variant B, "Pulkovo 1942 / Caspian Sea Mercator" on Krasovsky 1940, standard parallel 42° N,
//   natural origin 51° E: 53° N 53° E gives E = 165 704.29 m, N = 5 171 848.07 m;
// - variant A, "Makassar / NEIEZ" on Bessel 1841 (a = 6 377 397.155 m, 1/f = 299.15281),
//   k0 = 0.997, origin 0° 110° E, false northing 900 000 m: 3° S 120° E gives N = 569 150.82 m.
TEST(ExactEllipsoidTest, PublishedExamples) {
  // On a Mercator chart true on φ1, a point lies R(φ1)·Δλ east and R(φ1)·ψ north of the origin.
  const std::unique_ptr<ExactEllipsoid> krasovsky = Exact("krasovsky-exact");
  const Extended R = krasovsky->ParallelRadius(42).value() * 1000;  // m
  EXPECT_TRUE(Near(R * (2 * kPi / 180), 165704.29_ext, 0.005_ext));
  EXPECT_TRUE(Near(R * (Parts(*krasovsky, 53) * kPi / 10800), 5171848.07_ext, 0.005_ext));

  const std::unique_ptr<ExactEllipsoid> bessel = Exact("a=6377397.155,rf=299.15281");
  const Extended k0a = 0.997_ext * 6377397.155_ext;
  EXPECT_TRUE(Near(900000 + k0a * (Parts(*bessel, -3) * kPi / 10800), 569150.82_ext, 0.005_ext));
}

// The classical series are the exact Krasovsky ellipsoid up to their stored constants. Their arc
// term divides by the stored seconds per radian, 3.0e-8 smaller than 648000/π, so their arc is
// longer by up to 0.30 m at the pole (0.20 m at 58.55°); with that taken out they agree within
// 1 mm, the 0.1 mm to which their coefficients are written and their truncation. Their parts carry
// 0.434294482183·7915.70447 for 10800/(π ln 10), 9.1e-10 larger, and agree within 5e-8 minutes
// (0.1 m on the ground) once that is taken out.
TEST(ExactEllipsoidTest, KrasovskyExactAgainstTheClassicalSeries) {
  constexpr Extended kSeriesArcExcess = 0.31_ext;  // m
  constexpr Extended kArcResidue = 0.001_ext;      // m
  constexpr Extended kPartsResidue = 5e-8_ext;     // minutes
  const Extended rhoRatio = SecondsPerRadian / (648000 / kPi);
  const Extended partsRatio = (0.434294482183_ext * 7915.70447_ext) / (10800 / kPi);
  const std::unique_ptr<ExactEllipsoid> exact = Exact("krasovsky-exact");
  const EllipsoidFormulas& series = KrasovskySeries();
  for (Extended B : {0.5_ext, 10.0_ext, 30.0_ext, 45.0_ext, 58.55_ext, 70.0_ext, 80.0_ext, 89.0_ext,
                     89.9_ext, -30.0_ext, -89.0_ext}) {
    SCOPED_TRACE(static_cast<double>(B));
    const Extended classical = Arc(series, B);
    const Extended arcTerm = 6367558.4969_ext * (B * 3600) / SecondsPerRadian;
    EXPECT_LE(Abs(classical - Arc(*exact, B)), kSeriesArcExcess);
    EXPECT_TRUE(Near(classical - arcTerm * (1 - rhoRatio), Arc(*exact, B), kArcResidue));
    EXPECT_TRUE(Near(Parts(series, B), Parts(*exact, B) * partsRatio, kPartsResidue));
  }
  EXPECT_TRUE(Near(Arc(series, 58.55_ext) - Arc(*exact, 58.55_ext), 0.197_ext, 0.001_ext));
  EXPECT_TRUE(Near(Arc(series, 89) - Arc(*exact, 89), 0.299_ext, 0.001_ext));
  // The radius of the main parallel from the classical semi-axes: b, written 6356.863019 km, is
  // 0.23 mm longer than a(1 − 1/298.3), which moves the radius by less than 0.15 mm.
  for (Extended phi0 : {0.0_ext, 30.0_ext, 52.0_ext, 75.0_ext}) {
    EXPECT_TRUE(
        Near(series.ParallelRadius(phi0).value(), exact->ParallelRadius(phi0).value(), 1.5e-7_ext));
  }
}

// A row's x gives its latitude, and that latitude gives back the x, within a nanometre over the
// whole meridian on every named ellipsoid, the sphere and the flattest accepted (extended's
// rounding is about 1e-11 m at 10000 km).
TEST(ExactEllipsoidTest, RowLatitudeGivesBackItsX) {
  constexpr Extended kRoundTrip = 1e-9_ext;  // m
  for (const char* text : {"krasovsky-exact", "wgs84", "gsk2011", "pz90.11", "grs80",
                           "a=6371000,f=0", "a=6378137,f=0.01"}) {
    SCOPED_TRACE(text);
    const std::unique_ptr<ExactEllipsoid> e = Exact(text);
    for (Extended B = -89.95_ext; B < 90; B += 0.35_ext) {
      const Real x = e->FrameX(B, 147);
      const Real latitude = e->Latitude(x, e->FrameY(B, 147));
      ASSERT_TRUE(Near(Arc(*e, latitude.value()), x.value(), kRoundTrip)) << static_cast<double>(B);
    }
  }
}

// A sheet on the exact Krasovsky ellipsoid has the rows of the classical sheet (the same running
// kilometres) within the series' 0.2 m: no distance moves by 0.001 cm at 1:50000.
TEST(ExactEllipsoidTest, KrasovskySheetKeepsTheClassicalRows) {
  SheetTexts fields;  // 58°33′ to 58°40′ at 1:50000, the other fields the window's defaults
  fields.scale = "50000";
  fields.north.degrees = "58";
  fields.north.minutes = "40";
  const SheetRequest r = PrepareSheet(fields, DecimalMark::Comma()).request;
  const std::unique_ptr<ExactEllipsoid> exact = Exact("krasovsky-exact");
  const KilometreScale classical = ComputeKilometreScale(r);
  const KilometreScale s = ComputeKilometreScale(r, *exact);
  EXPECT_EQ(s.Frames.FrameY.value(), 500000.0_ext);
  EXPECT_TRUE(Near(s.Chart.ChartUnit.value(), classical.Chart.ChartUnit.value(), 1e-9_ext));
  ASSERT_EQ(s.Rows.size(), classical.Rows.size());
  for (std::size_t i = 0; i < s.Rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.Rows[i].Kilometre, classical.Rows[i].Kilometre);
    EXPECT_TRUE(Near(s.Rows[i].FromSouth.value(), classical.Rows[i].FromSouth.value(), 0.001_ext));
    EXPECT_TRUE(Near(s.Rows[i].Parts.value(), classical.Rows[i].Parts.value(), 0.0002_ext));
  }
}

// The exact path refuses a sheet where the classical series refuse it, with the same error: the
// frames' parts at and beyond the poles (−90° itself a division by zero), a denominator of 0, a
// main parallel whose sine and cosine are 0 in the series. Beyond ±270° the series repeat and
// compute; the exact path refuses those too.
TEST(ExactEllipsoidTest, RefusesSheetsAsTheClassicalSeriesDo) {
  constexpr const char* kInvalid = "Invalid floating point operation";
  constexpr const char* kZeroDivide = "Floating point division by zero";
  struct Case {
    const char* name;
    int scale;
    Extended south;
    Extended north;
    Extended parallel;
    std::string exact;      // the message on WGS 84; empty: computed
    std::string classical;  // the message on the classical series
  };
  const Case cases[] = {
      {"north frame at the pole", 250000, 58.55_ext, 90, 52, kInvalid, kInvalid},
      {"south frame at the south pole", 250000, -90, 59, 52, kZeroDivide, kZeroDivide},
      {"the south pole before a latitude past the north pole", 250000, -90, 100, 52, kZeroDivide,
       kZeroDivide},
      {"past the north pole", 250000, 58.55_ext, 90.0001_ext, 52, kInvalid, kInvalid},
      {"past the south pole", 250000, -90.0001_ext, 59, 52, kInvalid, kInvalid},
      {"a huge latitude", 250000, 1e30_ext, 59, 52, kInvalid, kInvalid},
      {"denominator 0", 0, 58.55_ext, 59, 52, kZeroDivide, kZeroDivide},
      {"main parallel of 1e30 degrees", 250000, 58.55_ext, 59, 1e30_ext, kInvalid, kInvalid},
      {"a whole turn on", 250000, 360, 361, 52, kInvalid, ""},
      {"main parallel at the pole", 250000, 58.55_ext, 59, 90, "", ""},
      {"main parallel past the pole", 250000, 58.55_ext, 59, 100, "", ""},
      {"frames just inside the poles", 5000000, -89.9999_ext, 89.9999_ext, 52, "", ""},
  };
  const std::unique_ptr<ExactEllipsoid> wgs84 = Exact("wgs84");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetRequest r;
    r.ScaleDenominator = c.scale;
    r.SouthLatitude = c.south;
    r.WestLongitude = 148;
    r.NorthLatitude = c.north;
    r.EastLongitude = 152;
    r.MainParallel = c.parallel;
    const auto messageOf = [&r](const EllipsoidFormulas& formulas) -> std::string {
      try {
        const SheetFrames frames = ComputeFrames(r, formulas);
        const SheetChart chart = ComputeChart(r, frames, formulas);
        ComputeRows(r, frames, chart, formulas,
                    [](const ScaleRow& row) { ASSERT_TRUE(IsFinite(row.FromNorth.value())); });
      } catch (const EMathError& e) {
        return e.Message();
      }
      return "";
    };
    EXPECT_EQ(messageOf(*wgs84), c.exact);
    EXPECT_EQ(messageOf(KrasovskySeries()), c.classical);
  }
}

// The bound of a row's extended meridional parts against the double-extended ones, on rows from the
// equator to 89.99999° and on the flattest ellipsoid accepted and the sphere: the error must stay
// below a quarter of the bound, as its derivation claims (the measured worst is a sixth).
TEST(ExactEllipsoidTest, RowPartsBoundHoldsFourTimesOver) {
  for (const char* key : {"wgs84", "a=6378000.5,rf=297.1", "a=6400000,f=0.01", "a=6371000,f=0"}) {
    const std::unique_ptr<ExactEllipsoid> e = Exact(key);
    const Extended quarter = e->QuarterMeridian().value() / 1000;  // km
    Extended worst = 0;
    const auto check = [&](Extended kilometre) {
      const Real latitude = e->Latitude(kilometre * 1000, 500000);
      if (!(latitude < 90)) return;
      const Real parts = e->MeridionalParts(latitude);
      const exact::Pair precise = e->PreciseRowParts(kilometre);
      const Extended error = Abs((parts.value() - precise.hi) - precise.lo);
      const Extended ratio = error / e->RowPartsBound(latitude, parts);
      if (ratio > worst) worst = ratio;
    };
    for (int i = 1; i <= 20000; ++i) check(Trunc(quarter * i / 20000 * 10) / 10);
    for (const Extended k : {0.1_ext, 0.2_ext, 1.3_ext, -0.1_ext, -7.7_ext}) check(k);
    for (int i = 1; i <= 200; ++i) check(quarter - Extended(i) / 1000);  // the last metres
    EXPECT_LT(worst, 0.25_ext) << key;
  }
}

}  // namespace
}  // namespace kmscale
