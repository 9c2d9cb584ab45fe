// Rows whose table texts are hard to get right on an exact ellipsoid, against their evaluation
// with mpmath (hard_rows.inc, made by scripts/make-hard-rows.py, sharing no formula with the
// program): the exact value of the meridional parts or of a distance from a frame close to a
// midpoint between two texts of 15 digits, or a row close to a frame. Each text must be that value
// rounded once, and each bound the program keeps must hold the exact value.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arithmetic/double_extended.h"
#include "calc/kilometre_scale.h"
#include "calc/precise_sheet.h"
#include "calc/scale_table.h"
#include "calc/sheet_texts.h"
#include "datum/exact_ellipsoid.h"

namespace kmscale {
namespace {

struct HardRow {
  const char* ellipsoid;
  const char* scale;
  const char* south[3];
  const char* north[3];
  const char* west[3];
  const char* east[3];
  const char* parallel;
  Extended kilometre;  // the running value, exactly as the program makes it
  // The table's texts: the exact values rounded once to 15 digits.
  const char* parts;
  const char* fromSouth;
  const char* fromNorth;
  // The exact values, as hi + lo.
  exact::Pair partsExact;
  exact::Pair fromSouthExact;
  exact::Pair fromNorthExact;
};

#include "hard_rows.inc"

const ExactEllipsoid& Ellipsoid(const std::string& text) {
  static std::map<std::string, std::unique_ptr<ExactEllipsoid>> made;
  std::unique_ptr<ExactEllipsoid>& e = made[text];
  if (!e) {
    std::string problem;
    e = std::make_unique<ExactEllipsoid>(*ReadEllipsoidChoice(text, problem)->exact);
  }
  return *e;
}

SheetTexts FieldsOf(const HardRow& h) {
  SheetTexts fields;
  fields.south = {h.south[0], h.south[1], h.south[2]};
  fields.north = {h.north[0], h.north[1], h.north[2]};
  fields.west = {h.west[0], h.west[1], h.west[2]};
  fields.east = {h.east[0], h.east[1], h.east[2]};
  fields.scale = h.scale;
  fields.parallel = h.parallel;
  return fields;
}

// Whether the exact value lies within the enclosure's bound.
bool Holds(const Enclosure& e, exact::Pair exactValue) {
  const exact::Pair d = precise::Subtract(e.value, exactValue);
  return (d.hi < 0 ? -d.hi : d.hi) <= e.bound;
}

class HardRowsTest : public ::testing::TestWithParam<HardRow> {};

TEST_P(HardRowsTest, TextsAreTheExactValuesRoundedOnceAndBoundsHold) {
  const HardRow& h = GetParam();
  const ExactEllipsoid& formulas = Ellipsoid(h.ellipsoid);
  const PreparedSheet sheet = PrepareSheet(FieldsOf(h), DecimalMark::FullStop(), formulas);
  ASSERT_TRUE(sheet.precise.has_value());
  std::vector<ScaleRow> rows;
  ComputeRows(sheet.request, sheet.frames, sheet.chart, formulas, [&](const ScaleRow& row) {
    if (row.Kilometre.value() == h.kilometre) rows.push_back(row);
  });
  ASSERT_EQ(rows.size(), 1u);

  const std::string table = ScaleTableCsv(rows, DecimalMark::FullStop(), nullptr, &sheet);
  const std::string line = table.substr(table.find("\r\n") + 2);
  const std::string kilometre = line.substr(0, line.find(','));
  EXPECT_EQ(line, kilometre + "," + h.parts + "," + h.fromSouth + "," + h.fromNorth + "\r\n");

  const RowQuantities fast = FastRowQuantities(*sheet.precise, rows[0]);
  const RowQuantities accurate = AccurateRowQuantities(*sheet.precise, rows[0].Kilometre);
  for (const RowQuantities& q : {fast, accurate}) {
    EXPECT_TRUE(Holds(q.parts, h.partsExact));
    EXPECT_TRUE(Holds(q.fromSouth, h.fromSouthExact));
    EXPECT_TRUE(Holds(q.fromNorth, h.fromNorthExact));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, HardRowsTest, ::testing::ValuesIn(kHardRows));

}  // namespace
}  // namespace kmscale
