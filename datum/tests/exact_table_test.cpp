// The exact ellipsoids against their 50-digit evaluation with mpmath (exact_table.inc, made by
// scripts/make-exact-table.py), which shares no code and no formula with them: the arc as an
// elliptic integral, its inverse by Newton's method, the isometric latitude from asinh and atanh.
//
// The tolerances are the program's own error, set a few times above the largest measured, and
// independent of the last bit of the logarithm; each is far below what the report shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arithmetic/tests/extended_support.h"
#include "calc/kilometre_scale.h"
#include "calc/sheet_texts.h"
#include "datum/exact_ellipsoid.h"
#include "text/number_text.h"

namespace kmscale {
namespace {

struct ExactPoint {
  const char* ellipsoid;
  Extended latitude;  // degrees
  Extended arc;       // m
  Extended parts;     // minutes
  Extended radius;    // km
};

struct ExactRadius {
  const char* ellipsoid;
  Extended latitude;  // degrees, of the main parallel
  Extended radius;    // km
};

struct ExactInverse {
  const char* ellipsoid;
  Extended x;         // m
  Extended latitude;  // degrees
};

// A sheet by its field texts (full stop), with the texts that the exact values of its numbers
// round to and its rows kExactRows[firstRow … firstRow + rows − 1].
struct ExactSheet {
  const char* ellipsoid;
  const char* scale;
  const char* south[3];
  const char* north[3];
  const char* west[3];
  const char* east[3];
  const char* parallel;
  const char* chartUnit;  // cm, as the report's fourth line writes it
  const char* length;
  const char* height;
  const char* southParts;
  const char* northParts;
  Extended chartUnitExact;  // mm
  int firstRow;
  int rows;
};

struct ExactRow {
  Extended kilometre;  // the running value, exactly as the program makes it
  const char* parts;
  const char* fromSouth;
  const char* fromNorth;
  Extended partsExact;
  Extended fromSouthExact;
};

#include "exact_table.inc"

const ExactEllipsoid& Ellipsoid(const std::string& text) {
  static std::map<std::string, std::unique_ptr<ExactEllipsoid>> made;
  std::unique_ptr<ExactEllipsoid>& e = made[text];
  if (!e) {
    std::string problem;
    const std::optional<EllipsoidChoice> choice = ReadEllipsoidChoice(text, problem);
    EXPECT_TRUE(choice && choice->exact) << text << ": " << problem;
    e = std::make_unique<ExactEllipsoid>(*choice->exact);
  }
  return *e;
}

std::string LatitudeText(Extended latitude) {
  return FormatGeneral(latitude, DecimalMark::FullStop());
}

// |actual − exact| ≤ tolerance·|exact|, or ≤ floor where that is larger.
::testing::AssertionResult Within(Extended actual, Extended exact, Extended tolerance,
                                  Extended floor = 0) {
  const Extended error = Abs(actual - exact);
  const Extended relative = tolerance * Abs(exact);
  if (error <= (relative < floor ? floor : relative)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << testing_support::Describe(actual) << " differs from "
         << testing_support::Describe(exact) << " by " << static_cast<double>(error) << " ("
         << static_cast<double>(error / Abs(exact)) << " of it)";
}

// Relative errors in units of 2^-64 (one unit in the last place is 1 to 2 of them).
constexpr Extended kUnit = 0x1p-64_ext;
// The arc, parts, radius and latitude of a point: at most 3.8 units measured (the arc), so that
// twice that leaves room for a last bit of Ln or Sin changed by a correctly rounded one.
constexpr Extended kPointTolerance = 8 * kUnit;
// The latitude of an arc near 0, where a relative error means nothing: far below any digit shown.
constexpr Extended kLatitudeFloor = 1e-30_ext;
// The program's own error in a row's parts (minutes) and distance (cm): a thousandth of the
// 0.001 that the report shows last.
constexpr Extended kRowError = 1e-6_ext;

TEST(ExactTableTest, ArcPartsAndRadiusOfEveryLatitude) {
  for (const ExactPoint& p : kExactPoints) {
    SCOPED_TRACE(std::string(p.ellipsoid) + " at " + LatitudeText(p.latitude));
    const ExactEllipsoid& e = Ellipsoid(p.ellipsoid);
    EXPECT_TRUE(Within(e.FrameX(p.latitude, 147).value(), p.arc, kPointTolerance));
    EXPECT_TRUE(Within(e.MeridionalParts(p.latitude).value(), p.parts, kPointTolerance));
    EXPECT_TRUE(Within(e.ParallelRadius(p.latitude).value(), p.radius, kPointTolerance));
  }
}

// Main parallels taken as the angles they are: past the pole, and far beyond a turn.
TEST(ExactTableTest, RadiusOfEveryMainParallel) {
  for (const ExactRadius& r : kExactRadii) {
    SCOPED_TRACE(std::string(r.ellipsoid) + " at " + LatitudeText(r.latitude));
    EXPECT_TRUE(Within(Ellipsoid(r.ellipsoid).ParallelRadius(r.latitude).value(), r.radius,
                       kPointTolerance));
  }
}

// The latitude of an arc, to within a few units of the last place of its degrees.
TEST(ExactTableTest, LatitudeOfEveryArc) {
  for (const ExactInverse& i : kExactInverses) {
    SCOPED_TRACE(std::string(i.ellipsoid) + " at " + LatitudeText(i.x));
    EXPECT_TRUE(Within(Ellipsoid(i.ellipsoid).Latitude(i.x, 500000).value(), i.latitude,
                       kPointTolerance, kLatitudeFloor));
  }
}

// One unit of the 15th significant digit of a positive value.
Extended FifteenthDigit(Extended value) {
  Extended power = 1;  // 10^k with 10^k ≤ value < 10^(k+1), near enough for a tolerance
  while (power * 10 <= value) power = power * 10;
  while (power > value) power = power / 10;
  return power / 1e14_ext;
}

// Every number the report prints is the exact value correctly rounded, and the program's own
// error lies at least 1000 times below its last digit: 0.001 minutes for the parts, 0.001 cm for
// the distances, the 15th digit for the chart unit.
TEST(ExactTableTest, EverySheetPrintsTheCorrectlyRoundedDigits) {
  const DecimalMark mark = DecimalMark::FullStop();
  const auto fixed = [mark](Real value, int precision) {
    return FormatFixed(value.value(), precision, 3, mark);
  };
  for (const ExactSheet& t : kExactSheets) {
    SCOPED_TRACE(std::string(t.ellipsoid) + " 1:" + t.scale + " from " + t.south[0] + " " +
                 t.south[1] + " to " + t.north[0] + " " + t.north[1]);
    SheetTexts fields;
    fields.scale = t.scale;
    fields.south.degrees = t.south[0];
    fields.south.minutes = t.south[1];
    fields.south.seconds = t.south[2];
    fields.west.degrees = t.west[0];
    fields.west.minutes = t.west[1];
    fields.west.seconds = t.west[2];
    fields.north.degrees = t.north[0];
    fields.north.minutes = t.north[1];
    fields.north.seconds = t.north[2];
    fields.east.degrees = t.east[0];
    fields.east.minutes = t.east[1];
    fields.east.seconds = t.east[2];
    fields.parallel = t.parallel;
    const EllipsoidFormulas& formulas = Ellipsoid(t.ellipsoid);
    const PreparedSheet sheet = PrepareSheet(fields, mark, formulas);
    const SheetChart& chart = sheet.chart;
    EXPECT_EQ(FormatGeneral((chart.ChartUnit / 10).value(), mark), t.chartUnit);
    EXPECT_TRUE(Within(chart.ChartUnit.value(), t.chartUnitExact, 0,
                       FifteenthDigit(t.chartUnitExact) / 1000));
    EXPECT_EQ(fixed(chart.SheetLength, 7), t.length);
    EXPECT_EQ(fixed(chart.SheetHeight, 7), t.height);
    EXPECT_EQ(fixed(sheet.frames.SouthParts, 9), t.southParts);
    EXPECT_EQ(fixed(sheet.frames.NorthParts, 9), t.northParts);
    std::vector<ScaleRow> rows;
    ComputeRows(sheet.request, sheet.frames, chart, formulas,
                [&rows](const ScaleRow& row) { rows.push_back(row); });
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(t.rows));
    for (int i = 0; i < t.rows; ++i) {
      const ExactRow& expected = kExactRows[t.firstRow + i];
      const ScaleRow& row = rows[static_cast<std::size_t>(i)];
      SCOPED_TRACE(FormatGeneral(row.Kilometre.value(), mark));
      ASSERT_EQ(row.Kilometre.value(), expected.kilometre);
      EXPECT_EQ(fixed(row.Parts, 9), expected.parts);
      EXPECT_EQ(fixed(row.FromSouth, 7), expected.fromSouth);
      EXPECT_EQ(fixed(row.FromNorth, 7), expected.fromNorth);
      EXPECT_TRUE(Within(row.Parts.value(), expected.partsExact, 0, kRowError));
      EXPECT_TRUE(Within(row.FromSouth.value(), expected.fromSouthExact, 0, kRowError));
    }
  }
}

}  // namespace
}  // namespace kmscale
