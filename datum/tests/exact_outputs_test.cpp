// The outputs of a sheet on an exact ellipsoid: the report's naming line, the drawing's title, the
// table's heading, and the comparison with the classical series.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "calc/report.h"
#include "calc/row_comparison.h"
#include "calc/scale_drawing.h"
#include "calc/scale_table.h"
#include "datum/exact_ellipsoid.h"
#include "text/number_text.h"

namespace kmscale {
namespace {

std::unique_ptr<ExactEllipsoid> Exact(const std::string& text) {
  std::string problem;
  const std::optional<EllipsoidChoice> choice = ReadEllipsoidChoice(text, problem);
  EXPECT_TRUE(choice && choice->exact) << text << ": " << problem;
  return std::make_unique<ExactEllipsoid>(*choice->exact);
}

std::vector<std::string> Report(const SheetTexts& fields, DecimalMark mark,
                                const EllipsoidFormulas& formulas) {
  std::vector<std::string> lines;
  BuildReport(
      fields, mark, [&lines](const std::string& line) { lines.push_back(line); }, nullptr,
      formulas);
  return lines;
}

std::vector<std::string> Comparison(const SheetTexts& fields, const EllipsoidFormulas& first,
                                    const EllipsoidFormulas& second) {
  std::vector<std::string> lines;
  BuildComparison(fields, DecimalMark::Comma(), first, second,
                  [&lines](const std::string& line) { lines.push_back(line); });
  return lines;
}

// The full-stop sheet: the window's defaults with the seconds written for either mark.
SheetTexts SheetForEveryMark() {
  SheetTexts fields;
  fields.south.seconds = fields.west.seconds = fields.north.seconds = fields.east.seconds = "0";
  return fields;
}

// Every output names the ellipsoid the same way, and only an exact one.
TEST(ExactOutputsTest, EveryOutputNamesTheEllipsoid) {
  struct Case {
    const char* ellipsoid;
    DecimalMark mark;
    std::string text;  // the name with a and 1/f, unit m
  };
  const Case cases[] = {
      {"wgs84", DecimalMark::Comma(), "WGS 84  a = 6378137 m  1/f = 298,257223563"},
      {"gsk2011", DecimalMark::FullStop(), "GSK-2011  a = 6378136.5 m  1/f = 298.2564151"},
      {"pz90.11", DecimalMark::Comma(), "PZ-90.11  a = 6378136 m  1/f = 298,25784"},
      {"krasovsky-exact", DecimalMark::Comma(), "Krasovsky 1940  a = 6378245 m  1/f = 298,3"},
      {"a=6371000,f=0", DecimalMark::FullStop(), "a = 6371000 m  f = 0"},
      {"a=6378137,rf=298.257222101", DecimalMark::FromSymbol("*"),
       "a = 6378137 m  1/f = 298*257222101"},
      // 1/f beyond double's range: finite in extended, so no INF in any output.
      {"a=6378137,f=1e-320", DecimalMark::FullStop(), "a = 6378137 m  1/f = 1E320"},
  };
  const SheetTexts fields = SheetForEveryMark();
  const std::vector<std::string> classical =
      Report(fields, DecimalMark::Comma(), KrasovskySeries());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ellipsoid);
    const std::unique_ptr<ExactEllipsoid> exact = Exact(c.ellipsoid);
    std::string inRussian = c.text;
    inRussian.replace(inRussian.find(" m "), 3, " м ");

    const std::vector<std::string> report = Report(fields, c.mark, *exact);
    ASSERT_EQ(report.size(), classical.size() + 1);
    EXPECT_EQ(report[0], classical[0]);
    EXPECT_EQ(report[1], "Эллипсоид : " + inRussian);
    EXPECT_EQ(report[2], classical[1]);
    EXPECT_EQ(report.back(), classical.back());

    const PreparedSheet sheet = PrepareSheet(fields, c.mark, *exact);
    std::vector<ScaleRow> rows;
    ComputeRows(sheet.request, sheet.frames, sheet.chart, *exact,
                [&rows](const ScaleRow& row) { rows.push_back(row); });
    const std::string svg = ScaleDrawingSvg(fields, sheet, rows, c.mark, exact->Name());
    EXPECT_NE(svg.find("<title>Километровый меридианный масштаб НМК 62186, эллипсоид " + inRussian +
                       "</title>"),
              std::string::npos);
    const std::string csv = ScaleTableCsv(rows, c.mark, exact->Name());
    const char separator = c.mark == DecimalMark::Comma() ? ';' : ',';
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "kilometre (km) on " + c.text + separator + "meridional parts (min)" + separator +
                  "from south frame (cm)" + separator + "from north frame (cm)");
  }
}

// A sheet compared with itself moves no row.
TEST(ExactOutputsTest, ComparisonWithItselfMovesNothing) {
  SheetTexts fields;
  fields.scale = "50000";
  fields.north.degrees = "58";
  fields.north.minutes = "40";
  const std::unique_ptr<ExactEllipsoid> wgs84 = Exact("wgs84");
  const std::vector<std::string> lines = Comparison(fields, *wgs84, *wgs84);
  const PreparedSheet sheet = PrepareSheet(fields, DecimalMark::Comma(), *wgs84);
  std::size_t rows = 0;
  ComputeRows(sheet.request, sheet.frames, sheet.chart, *wgs84,
              [&rows](const ScaleRow&) { ++rows; });
  ASSERT_EQ(lines.size(), 5 + rows + 2);
  EXPECT_EQ(lines[0], "Сравнение километрового меридианного масштаба НМК  :62186");
  EXPECT_EQ(lines[1], "1 : WGS 84  a = 6378137 м  1/f = 298,257223563");
  EXPECT_EQ(lines[2], "2 : WGS 84  a = 6378137 м  1/f = 298,257223563");
  EXPECT_EQ(lines[4], "   км   | от юж рамки 1 | от юж рамки 2 | разность, см | разность, мм |");
  for (std::size_t i = 5; i < lines.size() - 2; ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_NE(lines[i].find(" | 0,000 | 0,00 |"), std::string::npos);
  }
  // Every difference is 0, so the first row's is the largest.
  EXPECT_EQ(lines.back(), "Наибольшая разность : 0,000 см  0,00 мм  (км " +
                              lines[5].substr(0, lines[5].find(' ')) + ")");
}

// On WGS 84 the row of a kilometre lies where its latitude there lies: north of the classical
// row by the difference of the two meridian arcs, s(φ) on Krasovsky less s(φ) on WGS 84, times
// the Mercator scale r(φ0)/r(φ) over M. That first-order estimate neglects the chart unit's change
// over the sheet (a 10′ sheet is at most 60 cm high, 1.7e-5 of it is 0.001 cm) and the change of
// scale along the shift: the comparison agrees with it within 0.005 cm.
TEST(ExactOutputsTest, ComparisonMovesRowsByTheArcDifference) {
  struct Case {
    const char* south;  // degrees, whole minutes 0
    const char* north;  // degrees
    const char* northMinutes;
  };
  const Case cases[] = {{"30", "30", "10"}, {"58,5", "58", "40"}, {"70", "70", "10"}};
  const std::unique_ptr<ExactEllipsoid> wgs84 = Exact("wgs84");
  const EllipsoidFormulas& series = KrasovskySeries();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.south);
    SheetTexts fields;
    fields.scale = "20000";
    fields.south.degrees = c.south;
    fields.south.minutes = "0";
    fields.north.degrees = c.north;
    fields.north.minutes = c.northMinutes;
    const std::vector<std::string> lines = Comparison(fields, series, *wgs84);
    const std::string& largest = lines.back();
    const std::size_t from = largest.find(": ") + 2;
    const Extended moved =
        ParseReal(largest.substr(from, largest.find(" см") - from), DecimalMark::Comma()).value();

    const Extended phi = ParseReal(c.north, DecimalMark::Comma()).value() +
                         ParseReal(c.northMinutes, DecimalMark::Comma()).value() / 60;
    const Extended arcs = series.FrameX(phi, 147).value() - wgs84->FrameX(phi, 147).value();
    const Extended scale =
        wgs84->ParallelRadius(52).value() / wgs84->ParallelRadius(phi).value() / 20000;
    EXPECT_NEAR(static_cast<double>(moved), static_cast<double>(arcs * scale * 100), 0.005)
        << largest;
  }
}

}  // namespace
}  // namespace kmscale
