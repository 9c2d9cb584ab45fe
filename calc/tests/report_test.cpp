#include "calc/report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "calc/tests/expected_texts.h"
#include "fixtures/large_sheet.h"

namespace kmscale {
namespace {

// The lines a report hands over, kept even when the report ends with an error.
struct ReportRun {
  std::vector<std::string> lines;
  std::string error;  // message of the error that ended it, empty when it ended normally
};

ReportRun Report(const SheetTexts& fields, DecimalMark mark = DecimalMark::Comma()) {
  ReportRun run;
  try {
    BuildReport(fields, mark, [&run](const std::string& line) { run.lines.push_back(line); });
  } catch (const Exception& e) {
    run.error = e.Message();
  }
  return run;
}

// Where the expected lines come from: DefaultSheet and SheetAtATenthOfAKilometre hold the worked
// report lines written down with the report's requirements, before this code; the other tests pin
// lines this code printed (regressions, marked so), whose digits the formulas' own tests
// (geodesy_test.cpp, kilometre_scale_test.cpp) check against independent values.

// Worked lines: the first eight and the last six of the window's default sheet.
TEST(ReportTest, DefaultSheet) {
  const ReportRun run = Report(SheetTexts{});
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.lines.size(), 154u);
  const std::vector<std::string> first = {
      "Расчет километрового меридианного масштаба НМК  :62186",
      "Широты Южная : 58  33  Cеверная : 59  50",
      "Длина : 93,862 см  Высота : 68,724 см",
      "Единица карты:  0,457861056472296",
      "",
      "   км   |        D       | от юж рамки | от сев рамки |",
      "58 33  | 4337,394 |        0,000       |      68,724       |",
      "6493   | 4337,748 |        0,162       |      68,562       |",
  };
  const std::vector<std::string> last = {
      "6634   | 4485,757 |        67,930       |      0,794       |",
      "6635   | 4486,827 |        68,420       |      0,304       |",
      "59 50  | 4487,491 |        68,724       |      0,000       |",
      "",
      "                Вычислил:",
      "                Проверил:",
  };
  EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + 8), first);
  EXPECT_EQ(std::vector<std::string>(run.lines.end() - 6, run.lines.end()), last);
  // "Cеверная" begins with the Latin C.
  EXPECT_EQ(run.lines[1].find("  C\xD0\xB5"), 32u);
}

// Worked lines: the default sheet at 1:50000 with its north frame at 58°40′.
TEST(ReportTest, SheetAtATenthOfAKilometre) {
  SheetTexts fields;
  fields.north.degrees = "58";
  fields.north.minutes = "40";
  fields.scale = "50000";
  const ReportRun run = Report(fields);
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.lines.size(), 11u + 136u);
  EXPECT_EQ(run.lines[2], "Длина : 469,308 см  Высота : 30,709 см");
  EXPECT_EQ(run.lines[3], "Единица карты:  2,28930528236148");
  EXPECT_EQ(run.lines[7], "6492,1   | 4336,820 |        -1,313       |      32,023       |");
  EXPECT_EQ(run.lines[7 + 135].substr(0, 9), "6505,6   ");
}

// The sheet the benchmarks time: all its rows, each also handed to the row receiver.
TEST(ReportTest, LargeSheet) {
  std::vector<std::string> lines;
  int rows = 0;
  BuildReport(
      fixtures::LargeSheetTexts(), DecimalMark::Comma(),
      [&lines](const std::string& line) { lines.push_back(line); },
      [&rows](const ScaleRow&) { ++rows; });
  EXPECT_EQ(rows, fixtures::kLargeSheetRows);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(fixtures::kLargeSheetRows) + 11);
  // Regression: the line as kmscale-cli printed it when this test was written (no worked value).
  EXPECT_EQ(lines[lines.size() - 5],
            "8885,2   | 8352,198 |        47801,830       |      1,656       |");
}

TEST(ReportTest, NorthDegreesLeftAtFiftyNine) {
  // Only the minutes changed: the sheet then runs from 58°33′ to 59°40′. Regression: the height
  // and the row count as this code gave them.
  SheetTexts fields;
  fields.north.minutes = "40";
  fields.scale = "50000";
  const ReportRun run = Report(fields);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.lines.size(), 11u + 1250u);
  EXPECT_NE(run.lines[2].find("Высота : 298,252 см"), std::string::npos);
}

TEST(ReportTest, CopiedTextsAppearAsTyped) {
  SheetTexts fields;
  fields.chart = "";
  fields.south.degrees = "58,5";
  fields.south.minutes = "0";
  fields.north.minutes = " 50";
  const ReportRun run = Report(fields);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.lines[0], "Расчет километрового меридианного масштаба НМК  :");
  EXPECT_EQ(run.lines[1], "Широты Южная : 58,5  0  Cеверная : 59   50");
  EXPECT_EQ(run.lines[6].substr(0, 10), "58,5 0  | ");
  EXPECT_EQ(run.lines[run.lines.size() - 4].substr(0, 10), "59  50  | ");
}

TEST(ReportTest, ReportsUnderAFullStopMark) {
  SheetTexts fields;
  for (std::string* seconds :
       {&fields.south.seconds, &fields.west.seconds, &fields.north.seconds, &fields.east.seconds}) {
    *seconds = "00.0000";
  }
  const ReportRun run = Report(fields, DecimalMark::FullStop());
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.lines[2], "Длина : 93.862 см  Высота : 68.724 см");
  // The frames' own zero distances keep their comma whatever the mark.
  EXPECT_EQ(run.lines[6], "58 33  | 4337.394 |        0,000       |      68.724       |");
}

// Errors end the report where they happen; the lines before them stay handed over.
TEST(ReportTest, ErrorsAndTheirPrecedence) {
  struct Case {
    const char* label;
    std::function<void(SheetTexts&)> edit;
    DecimalMark mark;
    std::string error;
    std::size_t lines;
  };
  const DecimalMark comma = DecimalMark::Comma();
  const Case cases[] = {
      {"defaults under a full stop", [](SheetTexts&) {}, DecimalMark::FullStop(),
       "'00,0000' is not a valid floating point value", 0},
      {"full stop in the south seconds under a comma",
       [](SheetTexts& f) { f.south.seconds = "00.0000"; }, comma,
       "'00.0000' is not a valid floating point value", 0},
      {"bad scale before bad south seconds",
       [](SheetTexts& f) {
         f.scale = "250000 ";
         f.south.seconds = "x";
       },
       comma, "'250000 ' is not a valid integer value", 0},
      {"north minutes read before north seconds",
       [](SheetTexts& f) {
         f.north.seconds = "s";
         f.north.minutes = "m";
       },
       comma, "'m' is not a valid floating point value", 0},
      {"denominator 0", [](SheetTexts& f) { f.scale = "0"; }, comma,
       "Floating point division by zero", 0},
      {"north at 90° before a bad main parallel",
       [](SheetTexts& f) {
         f.north.degrees = "90";
         f.north.minutes = "0";
         f.parallel = "abc";
       },
       comma, "Invalid floating point operation", 0},
      {"bad main parallel", [](SheetTexts& f) { f.parallel = ""; }, comma,
       "'' is not a valid floating point value", 0},
      {"no row step", [](SheetTexts& f) { f.scale = "60000"; }, comma,
       expected::NoRowStepMessage(60000), 0},
      {"negative denominator", [](SheetTexts& f) { f.scale = "-250000"; }, comma,
       expected::NoRowStepMessage(-250000), 0},
      // "0050000" seconds would read as 50,000 under the mark "5": refused before any field.
      {"a digit as the regional mark before a bad scale",
       [](SheetTexts& f) {
         f.south.seconds = "0050000";
         f.scale = "x";
       },
       DecimalMark::FromSymbol("5"),
       "The decimal mark \"5\" of the regional settings cannot be told from the digits, signs and "
       "blanks of a number; choose another in the regional settings",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SheetTexts fields;
    c.edit(fields);
    const ReportRun run = Report(fields, c.mark);
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.lines.size(), c.lines);
  }
}

TEST(ReportTest, FaultInARowKeepsTheOpeningLinesAndEarlierRows) {
  // Frames at 0° and 360° pass the frames; a row further north fails.
  SheetTexts fields;
  fields.south.degrees = "0";
  fields.south.minutes = "0";
  fields.north.degrees = "360";
  fields.north.minutes = "0";
  fields.scale = "5000000";
  const ReportRun run = Report(fields);
  EXPECT_EQ(run.error, "Invalid floating point operation");
  ASSERT_GT(run.lines.size(), 8u);
  EXPECT_EQ(run.lines[7].substr(0, 5), "10   ");
  EXPECT_NE(run.lines.back(), "                Проверил:");
}

}  // namespace
}  // namespace kmscale
