#include "calc/kilometre_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "approx.h"
#include "arithmetic/errors.h"
#include "calc/errors.h"
#include "calc/tests/expected_texts.h"
#include "text/number_text.h"

namespace kmscale {
namespace {

using testing_support::AgreesWith;

// Where the expected values come from: the default sheet's frames, chart and first and last rows,
// and the sheet at 1:50000, are the worked values written down with the calculation's
// requirements (the same sheets' report lines are in report_test.cpp); the rows at the equator
// follow the rule that each test's comment works out; the other tests check relations (order,
// steps, symmetry, faults) rather than values.

// The window's default sheet: 58°33′ to 59°50′ north, 148°55′ to 152°20′ east, 1:250000 on 52°.
SheetRequest DefaultSheet() {
  SheetRequest r;
  r.ScaleDenominator = 250000;
  r.SouthLatitude = DmsToDegrees(58, 33, 0);
  r.WestLongitude = DmsToDegrees(148, 55, 0);
  r.NorthLatitude = DmsToDegrees(59, 50, 0);
  r.EastLongitude = DmsToDegrees(152, 20, 0);
  r.MainParallel = 52;
  return r;
}

// The kilometre value with 15 significant digits, as the report writes it.
std::string Km(Real kilometre) {
  return FormatGeneral(kilometre.value(), DecimalMark::FullStop());
}

TEST(KilometreScaleTest, DmsTakesEachPartWithItsOwnSign) {
  EXPECT_TRUE(AgreesWith(DmsToDegrees(-59, -50, 0), "-59.83333333333333"));
  EXPECT_TRUE(AgreesWith(DmsToDegrees(-59, 50, 0), "-58.16666666666667"));
  EXPECT_TRUE(AgreesWith(DmsToDegrees(58, 33, 30), "58.55833333333333"));
  EXPECT_TRUE(AgreesWith(DmsToDegrees(0, 90, 0), "1.5"));
}

TEST(KilometreScaleTest, DefaultSheet) {
  const KilometreScale s = ComputeKilometreScale(DefaultSheet());
  EXPECT_EQ(s.Frames.RowStep.value(), 1.0_ext);
  EXPECT_EQ(s.Frames.AxialMeridian.value(), 147.0_ext);
  EXPECT_EQ(s.Frames.FrameY.value(), 500000.0_ext);
  EXPECT_TRUE(AgreesWith(s.Frames.SouthFrameX, "6492656.788"));
  EXPECT_TRUE(AgreesWith(s.Frames.NorthFrameX, "6635620.503"));
  EXPECT_TRUE(AgreesWith(s.Frames.SouthParts, "4337.394"));
  EXPECT_TRUE(AgreesWith(s.Frames.NorthParts, "4487.491"));
  EXPECT_TRUE(AgreesWith(s.Chart.ChartUnit, "4.5786106"));
  EXPECT_TRUE(AgreesWith(s.Chart.SheetLength, "93.862"));
  EXPECT_TRUE(AgreesWith(s.Chart.SheetHeight, "68.724"));
  ASSERT_EQ(s.Rows.size(), 143u);
  EXPECT_EQ(s.Rows.front().Kilometre.value(), 6493.0_ext);
  EXPECT_EQ(s.Rows.back().Kilometre.value(), 6635.0_ext);
  EXPECT_TRUE(AgreesWith(s.Rows.front().Parts, "4337.748"));
  EXPECT_TRUE(AgreesWith(s.Rows.front().FromSouth, "0.162"));
  EXPECT_TRUE(AgreesWith(s.Rows.front().FromNorth, "68.562"));
  EXPECT_TRUE(AgreesWith(s.Rows.back().Parts, "4486.827"));
  EXPECT_TRUE(AgreesWith(s.Rows.back().FromSouth, "68.420"));
  EXPECT_TRUE(AgreesWith(s.Rows.back().FromNorth, "0.304"));
  for (const ScaleRow& row : s.Rows) {
    EXPECT_EQ(row.FromNorth.value(), (s.Chart.SheetHeight - row.FromSouth).value());
  }
}

TEST(KilometreScaleTest, RowsSouthOfTheSouthFrameAtATenthOfAKilometre) {
  SheetRequest r = DefaultSheet();
  r.NorthLatitude = DmsToDegrees(58, 40, 0);
  r.ScaleDenominator = 50000;
  const KilometreScale s = ComputeKilometreScale(r);
  EXPECT_EQ(s.Frames.RowStep.value(), 0.1_ext);
  EXPECT_TRUE(AgreesWith(s.Chart.ChartUnit, "22.893053"));
  EXPECT_TRUE(AgreesWith(s.Chart.SheetHeight, "30.709"));
  EXPECT_TRUE(AgreesWith(s.Chart.SheetLength, "469.308"));
  ASSERT_EQ(s.Rows.size(), 136u);
  EXPECT_EQ(Km(s.Rows.front().Kilometre), "6492.1");
  EXPECT_EQ(Km(s.Rows.back().Kilometre), "6505.6");
  const char* fromSouth[] = {"-1.313", "-1.078", "-0.842", "-0.606", "-0.370", "-0.134", "0.102"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(AgreesWith(s.Rows[i].FromSouth, fromSouth[i]));
  }
  // The running value is a sum of extended steps: every row reads as a whole tenth. A sum of
  // 53-bit doubles would read 6493.40000000001 somewhere on the way.
  for (std::size_t i = 0; i < s.Rows.size(); ++i) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d.%d", static_cast<int>(64921 + i) / 10,
                  static_cast<int>(64921 + i) % 10);
    std::string e = expected;
    if (e.ends_with(".0")) e.resize(e.size() - 2);
    EXPECT_EQ(Km(s.Rows[i].Kilometre), e);
  }
}

TEST(KilometreScaleTest, RowsAreWholeKilometresOfTheSouthFramePlusSteps) {
  struct Case {
    const char* label;
    Extended southDegrees, southMinutes;
    int denominator;
    Extended step;
    std::size_t rows;
    Extended first, last;
  };
  const Case cases[] = {
      {"1:1000000 from 58°30′", 58, 30, 1000000, 2, 74, 6489, 6635},
      {"1:2000000 from 58°30′", 58, 30, 2000000, 5, 29, 6492, 6632},
      {"1:5000000 from 58°33′", 58, 33, 5000000, 10, 14, 6502, 6632},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SheetRequest r = DefaultSheet();
    r.SouthLatitude = DmsToDegrees(c.southDegrees, c.southMinutes, 0);
    r.ScaleDenominator = c.denominator;
    const KilometreScale s = ComputeKilometreScale(r);
    EXPECT_EQ(s.Frames.RowStep.value(), c.step);
    ASSERT_EQ(s.Rows.size(), c.rows);
    EXPECT_EQ(s.Rows.front().Kilometre.value(), c.first);
    EXPECT_EQ(s.Rows.back().Kilometre.value(), c.last);
  }
  SheetRequest r = DefaultSheet();
  r.SouthLatitude = DmsToDegrees(58, 30, 0);
  EXPECT_TRUE(AgreesWith(ComputeFrames(r, KrasovskySeries()).SouthFrameX, "6487087.351"));
}

TEST(KilometreScaleTest, StepTableAtItsEdges) {
  struct Case {
    int denominator;
    Extended step;  // 0: no step
  };
  const Case cases[] = {
      {19999, 0},       {20000, 0.1_ext},  {50000, 0.1_ext}, {50001, 0},        {74999, 0},
      {75000, 0.2_ext}, {100000, 0.2_ext}, {100001, 0},      {150000, 0.5_ext}, {200000, 0.5_ext},
      {249999, 0},      {250000, 1},       {500000, 1},      {750000, 2},       {1000000, 2},
      {1500000, 5},     {2000000, 5},      {4999999, 0},     {5000000, 10},     {5000001, 0},
      {0, 0},           {-250000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.denominator);
    EXPECT_EQ(RowStepForScale(c.denominator).value(), c.step);
  }
}

TEST(KilometreScaleTest, SouthernSheetSkipsTheKilometreTruncatedTowardZero) {
  SheetRequest r = DefaultSheet();
  r.SouthLatitude = DmsToDegrees(-59, -50, 0);
  r.NorthLatitude = DmsToDegrees(-58, -33, 0);
  const KilometreScale s = ComputeKilometreScale(r);
  EXPECT_TRUE(AgreesWith(s.Frames.SouthFrameX, "-6635620.503"));
  EXPECT_TRUE(AgreesWith(s.Frames.SouthParts, "-4487.491"));
  EXPECT_TRUE(AgreesWith(s.Chart.SheetHeight, "68.724"));
  ASSERT_EQ(s.Rows.size(), 142u);
  EXPECT_EQ(s.Rows.front().Kilometre.value(), -6634.0_ext);
  EXPECT_EQ(s.Rows.back().Kilometre.value(), -6493.0_ext);
}

// A sheet across the equator: the row of the equator is 0, the rows north of it are the sums of a
// sheet that starts there (0.1, 0.2, …) and those south of it the same sums negated, whatever
// rounding the running value from the first row would have gathered.
TEST(KilometreScaleTest, RunningKilometreCrossingTheEquator) {
  struct Case {
    const char* name;
    int scale;
    Real south;  // degrees
    Real north;
    std::vector<std::string> around;  // the rows' kilometres from the fourth before 0 on
  };
  const Case cases[] = {
      {"a tenth of a kilometre",
       50000,
       DmsToDegrees(-0, -30, 0),
       DmsToDegrees(0, 30, 0),
       {"-0.4", "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
      {"a fifth",
       100000,
       DmsToDegrees(-3, 0, 0),
       DmsToDegrees(1, 0, 0),
       {"-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6"}},
      {"far south of it",
       20000,
       DmsToDegrees(-40, 0, 0),
       DmsToDegrees(0, 10, 0),
       {"-0.4", "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
      {"half a kilometre, a binary fraction",
       200000,
       -2,
       3,
       {"-2", "-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetRequest r = DefaultSheet();
    r.ScaleDenominator = c.scale;
    r.SouthLatitude = c.south;
    r.NorthLatitude = c.north;
    const KilometreScale s = ComputeKilometreScale(r);
    std::size_t zero = 0;
    while (zero < s.Rows.size() && s.Rows[zero].Kilometre < -s.Frames.RowStep / 2) ++zero;
    ASSERT_GE(zero, 4u);
    ASSERT_LT(zero + 4, s.Rows.size());
    EXPECT_EQ(s.Rows[zero].Kilometre.value(), 0.0_ext);
    EXPECT_FALSE(SignBit(s.Rows[zero].Kilometre.value()));
    for (std::size_t i = 0; i < c.around.size(); ++i) {
      EXPECT_EQ(Km(s.Rows[zero - 4 + i].Kilometre), c.around[i]);
    }
    // North of the equator, the running sums from zero, row by row.
    Real sum = 0;
    for (std::size_t i = zero; i < s.Rows.size(); ++i, sum = sum + s.Frames.RowStep) {
      ASSERT_EQ(s.Rows[i].Kilometre, sum) << i;
    }
  }
  // A step of 5 km, whose sums are exact: no row at zero, the rows as on any sheet.
  SheetRequest r = DefaultSheet();
  r.ScaleDenominator = 2000000;
  r.SouthLatitude = -0.1221_ext;  // x −13.5 km, so the first row is −13 + 5
  r.NorthLatitude = 1;
  const KilometreScale s = ComputeKilometreScale(r);
  ASSERT_GE(s.Rows.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.Rows[i].Kilometre.value(), -8.0_ext + 5 * ToExtended(i));
  }
}

// A sheet whose north frame is the equator itself (0 or −0 in the fields): its last row is one
// step south of it, shown as that multiple, and no row lies on the frame. The running value from
// 1° S would end at −1.00409318446598E-15 (0.1) or −4.81629710072373E-16 (0.2), a row of its own
// 1e-12 m south of the frame, after −0.100000000000001.
TEST(KilometreScaleTest, RunningKilometreEndingAtTheEquator) {
  struct Case {
    const char* name;
    int scale;
    Real north;                     // degrees
    std::vector<std::string> last;  // the last three rows' kilometres
    std::size_t rows;               // from the first, −110 km plus a step, to the last
  };
  const Case cases[] = {
      {"a tenth, at 0", 50000, DmsToDegrees(0, 0, 0), {"-0.3", "-0.2", "-0.1"}, 1099},
      {"a tenth, at -0",
       50000,
       DmsToDegrees(-0.0_ext, -0.0_ext, -0.0_ext),
       {"-0.3", "-0.2", "-0.1"},
       1099},
      {"a fifth, at 0", 100000, DmsToDegrees(0, 0, 0), {"-0.6", "-0.4", "-0.2"}, 549},
      {"half a kilometre, at 0", 200000, DmsToDegrees(0, 0, 0), {"-1.5", "-1", "-0.5"}, 219},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetRequest r = DefaultSheet();
    r.ScaleDenominator = c.scale;
    r.SouthLatitude = -1;
    r.NorthLatitude = c.north;
    const KilometreScale s = ComputeKilometreScale(r);
    ASSERT_GE(s.Rows.size(), c.last.size());
    const std::size_t first = s.Rows.size() - c.last.size();
    for (std::size_t i = 0; i < c.last.size(); ++i) {
      EXPECT_EQ(Km(s.Rows[first + i].Kilometre), c.last[i]);
    }
    EXPECT_EQ(s.Rows.size(), c.rows);
  }
}

TEST(KilometreScaleTest, SheetVariants) {
  {
    SCOPED_TRACE("frames exchanged");
    SheetRequest r = DefaultSheet();
    std::swap(r.SouthLatitude, r.NorthLatitude);
    const KilometreScale s = ComputeKilometreScale(r);
    EXPECT_TRUE(AgreesWith(s.Chart.SheetHeight, "-68.724"));
    EXPECT_TRUE(AgreesWith(s.Chart.SheetLength, "93.862"));
    EXPECT_TRUE(s.Rows.empty());
  }
  {
    SCOPED_TRACE("west of Greenwich");
    SheetRequest r = DefaultSheet();
    r.WestLongitude = -10;
    r.EastLongitude = -5;
    const KilometreScale s = ComputeKilometreScale(r);
    const KilometreScale d = ComputeKilometreScale(DefaultSheet());
    EXPECT_EQ(s.Frames.AxialMeridian.value(), -9.0_ext);
    EXPECT_EQ(s.Frames.SouthFrameX, d.Frames.SouthFrameX);
    EXPECT_EQ(s.Frames.NorthFrameX, d.Frames.NorthFrameX);
    EXPECT_EQ(s.Rows.size(), d.Rows.size());
    EXPECT_TRUE(AgreesWith(s.Chart.SheetLength, "137.358"));
  }
  {
    SCOPED_TRACE("main parallel on the equator");
    SheetRequest r = DefaultSheet();
    r.MainParallel = 0;
    const KilometreScale s = ComputeKilometreScale(r);
    EXPECT_TRUE(AgreesWith(s.Chart.ChartUnit, "7.4214250"));
    EXPECT_TRUE(AgreesWith(s.Chart.SheetLength, "152.139"));
    EXPECT_TRUE(AgreesWith(s.Chart.SheetHeight, "111.393"));
  }
  {
    SCOPED_TRACE("main parallel at the pole");
    SheetRequest r = DefaultSheet();
    r.MainParallel = 90;
    const SheetChart chart =
        ComputeChart(r, ComputeFrames(r, KrasovskySeries()), KrasovskySeries());
    EXPECT_GT(chart.ChartUnit.value(), 0.0_ext);
    EXPECT_LT(chart.ChartUnit.value(), 1e-12_ext);
  }
}

// A fault that happens while a stage runs, in the stage that meets it.
TEST(KilometreScaleTest, FaultsOfTheStages) {
  struct Case {
    const char* label;
    void (*adjust)(SheetRequest&);
    const char* message;
  };
  const Case cases[] = {
      {"denominator 0", [](SheetRequest& r) { r.ScaleDenominator = 0; },
       "Floating point division by zero"},
      {"north frame at 90°", [](SheetRequest& r) { r.NorthLatitude = 90; },
       "Invalid floating point operation"},
      {"south frame at −90°", [](SheetRequest& r) { r.SouthLatitude = -90; },
       "Floating point division by zero"},
      {"south frame at 1e4930°", [](SheetRequest& r) { r.SouthLatitude = 1e4930_ext; },
       "Floating point overflow"},
      {"main parallel at 2^63 rad", [](SheetRequest& r) { r.MainParallel = 1e30_ext; },
       "Invalid floating point operation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SheetRequest r = DefaultSheet();
    c.adjust(r);
    try {
      ComputeKilometreScale(r);
      ADD_FAILURE() << "no fault";
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // The denominator 0 passes the frames (the report converts the main parallel between them) and
  // fails in the chart.
  SheetRequest r = DefaultSheet();
  r.ScaleDenominator = 0;
  const SheetFrames frames = ComputeFrames(r, KrasovskySeries());
  EXPECT_TRUE(AgreesWith(frames.SouthFrameX, "6492656.788"));
  EXPECT_THROW(ComputeChart(r, frames, KrasovskySeries()), EZeroDivide);
}

TEST(KilometreScaleTest, RowsHandedOverBeforeAFaultStayDelivered) {
  // Frames at 0° and 360° pass the frames, but the rows run into latitudes whose meridional
  // parts fail.
  SheetRequest r = DefaultSheet();
  r.SouthLatitude = 0;
  r.NorthLatitude = 360;
  r.ScaleDenominator = 5000000;
  const SheetFrames frames = ComputeFrames(r, KrasovskySeries());
  const SheetChart chart = ComputeChart(r, frames, KrasovskySeries());
  std::vector<ScaleRow> delivered;
  try {
    ComputeRows(r, frames, chart, KrasovskySeries(),
                [&](const ScaleRow& row) { delivered.push_back(row); });
    ADD_FAILURE() << "no fault";
  } catch (const EInvalidOp&) {
  }
  ASSERT_FALSE(delivered.empty());
  EXPECT_EQ(delivered.front().Kilometre.value(), 10.0_ext);
}

TEST(KilometreScaleTest, ScaleWithoutARowStepIsRefusedBeforeTheFirstRow) {
  for (int denominator : {60000, 5000001, -250000}) {
    SCOPED_TRACE(denominator);
    SheetRequest r = DefaultSheet();
    r.ScaleDenominator = denominator;
    const SheetFrames frames = ComputeFrames(r, KrasovskySeries());
    const SheetChart chart = ComputeChart(r, frames, KrasovskySeries());
    int rows = 0;
    try {
      ComputeRows(r, frames, chart, KrasovskySeries(), [&](const ScaleRow&) { ++rows; });
      ADD_FAILURE() << "no refusal";
    } catch (const ERowStepError& e) {
      EXPECT_EQ(e.Message(), expected::NoRowStepMessage(denominator));
    }
    EXPECT_EQ(rows, 0);
  }
}

// Sheets whose row loop would not end in reasonable time are refused before the first row; a loop
// whose test fails before the first row ends at once, however far outside −90° to 90° the frames
// lie, and has nothing to refuse. The latitudes were found by trying values whose meridional parts
// pass (tan(45° + B/2) > 0).
TEST(KilometreScaleTest, SheetsWithoutAnEndToTheirRowsAreRefused) {
  struct Case {
    const char* label;
    int denominator;
    Extended south, north;
    bool refused;
  };
  const Case cases[] = {
      // About 1.1e9 rows of 0.1 km; without the guard the rows would run until one fails.
      {"north frame a million degrees north", 20000, 271, 1e6_ext + 1, true},
      // At x near 5.6e21 m the spacing of extended values is 0.5 km: adding 0.1 changes nothing.
      {"kilometres too large to grow by 0.1", 50000, 5e16_ext, 5e16_ext + 1, true},
      // The same frames exchanged: the north frame lies south of the first kilometre.
      {"exchanged frames where 0.1 km is lost", 50000, 5e16_ext + 1, 5e16_ext, false},
      {"south frame far north of a plain north frame", 20000, 5e16_ext,
       DmsToDegrees(59, 50, 0).value(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SheetRequest r = DefaultSheet();
    r.ScaleDenominator = c.denominator;
    r.SouthLatitude = c.south;
    r.NorthLatitude = c.north;
    const SheetFrames frames = ComputeFrames(r, KrasovskySeries());
    const SheetChart chart = ComputeChart(r, frames, KrasovskySeries());
    int rows = 0;
    if (c.refused) {
      EXPECT_THROW(CheckRowRange(r, frames), ERowRangeError);
      EXPECT_THROW(
          ComputeRows(r, frames, chart, KrasovskySeries(), [&](const ScaleRow&) { ++rows; }),
          ERowRangeError);
    } else {
      EXPECT_NO_THROW(CheckRowRange(r, frames));
      EXPECT_NO_THROW(
          ComputeRows(r, frames, chart, KrasovskySeries(), [&](const ScaleRow&) { ++rows; }));
    }
    EXPECT_EQ(rows, 0);
  }
}

TEST(KilometreScaleTest, PoleToPoleAtTheLargestScaleKeepsEveryRow) {
  SheetRequest r = DefaultSheet();
  r.ScaleDenominator = 20000;
  r.SouthLatitude = -89.9999_ext;
  r.NorthLatitude = 89.9999_ext;
  const SheetFrames frames = ComputeFrames(r, KrasovskySeries());
  const SheetChart chart = ComputeChart(r, frames, KrasovskySeries());
  std::size_t rows = 0;
  Real last;
  ComputeRows(r, frames, chart, KrasovskySeries(), [&](const ScaleRow& row) {
    ++rows;
    last = row.Kilometre;
  });
  // The frames lie at ∓10002.127 km: from −10001.9 km (the whole kilometre −10002 after truncation
  // toward zero, plus 0.1) up to 10002.1 km, the last tenth below the north frame.
  EXPECT_EQ(rows, 200041u);
  EXPECT_EQ(Km(last), "10002.1");
}

}  // namespace
}  // namespace kmscale
