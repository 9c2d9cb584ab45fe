#include "calc/scale_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/sheet_texts.h"
#include "text/number_text.h"

namespace kmscale {
namespace {

using Record = std::vector<std::string>;

// Reads the table strictly: only a quoted field may hold a quote (doubled), the separator or a
// line break; every record ends with CR LF. Fails the test on anything else.
std::vector<Record> ReadCsv(const std::string& text, char separator) {
  std::vector<Record> records;
  Record record;
  std::string field;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '"') {
      ++at;
      for (;; ++at) {
        if (at >= text.size()) {
          ADD_FAILURE() << "a quoted field without its closing quote";
          return records;
        }
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
            continue;
          }
          ++at;
          break;
        }
        field += text[at];
      }
    }
    while (at < text.size() && text[at] != separator && text[at] != '\r') {
      if (text[at] == '"' || text[at] == '\n') {
        ADD_FAILURE() << "a quote or line feed outside quotes at byte " << at;
        return records;
      }
      field += text[at++];
    }
    record.push_back(field);
    field.clear();
    if (at < text.size() && text[at] == separator) {
      ++at;
      continue;
    }
    if (text.compare(at, 2, "\r\n") != 0) {
      ADD_FAILURE() << "a record not ended by CR LF at byte " << at;
      return records;
    }
    at += 2;
    records.push_back(record);
    record.clear();
  }
  return records;
}

// The texts of the default sheet with the seconds written under the given mark.
SheetTexts DefaultFields(const std::string& secondsText) {
  SheetTexts fields;
  for (std::string* seconds :
       {&fields.south.seconds, &fields.west.seconds, &fields.north.seconds, &fields.east.seconds}) {
    *seconds = secondsText;
  }
  return fields;
}

std::vector<ScaleRow> RowsOf(const SheetTexts& fields, DecimalMark mark) {
  const PreparedSheet sheet = PrepareSheet(fields, mark);
  std::vector<ScaleRow> rows;
  ComputeRows(sheet.request, sheet.frames, sheet.chart, KrasovskySeries(),
              [&rows](const ScaleRow& row) { rows.push_back(row); });
  return rows;
}

// Fifteen significant digits read back: within a few units of the fifteenth.
bool ReadsBackAs(const std::string& field, DecimalMark mark, Real value) {
  const Extended read = ParseReal(field, mark).value();
  return Abs(read - value.value()) <= Abs(value.value()) * 1e-14_ext + 1e-15_ext;
}

TEST(ScaleTableTest, ReadsBackUnderEachMark) {
  struct Case {
    const char* name;
    SheetTexts fields;
    DecimalMark mark;
    char separator;
    std::size_t rows;
    Record firstRow;
  };
  SheetTexts southOfTheFrame = DefaultFields("00,0000");
  southOfTheFrame.north.degrees = "58";
  southOfTheFrame.north.minutes = "40";
  southOfTheFrame.scale = "50000";
  const Case cases[] = {
      {"default sheet under a comma",
       DefaultFields("00,0000"),
       DecimalMark::Comma(),
       ';',
       143,
       {"6493", "4337,74751461932", "0,161943076096387", "68,5615856624727"}},
      {"default sheet under a full stop",
       DefaultFields("00.0000"),
       DecimalMark::FullStop(),
       ',',
       143,
       {"6493", "4337.74751461932", "0.161943076096387", "68.5615856624727"}},
      {"rows south of the south frame written too",
       southOfTheFrame,
       DecimalMark::Comma(),
       ';',
       136,
       {"6492,1", "4336,82009363311", "-1,31343438220585", "32,0225052968676"}},
      // Any single character that cannot be taken for part of a number may be the mark: a quote
      // inside a number is quoted.
      {"a quote as the mark",
       DefaultFields("0"),
       DecimalMark::FromSymbol("\""),
       ',',
       143,
       {"6493", "4337\"74751461932", "0\"161943076096387", "68\"5615856624727"}},
      // A mark of two bytes: the Arabic decimal separator.
      {"a character outside ASCII as the mark",
       DefaultFields("0"),
       DecimalMark::FromSymbol("\xD9\xAB"),
       ',',
       143,
       {"6493",
        "4337\xD9\xAB"
        "74751461932",
        "0\xD9\xAB"
        "161943076096387",
        "68\xD9\xAB"
        "5615856624727"}},
  };
  const Record headings = {"kilometre (km)", "meridional parts (min)", "from south frame (cm)",
                           "from north frame (cm)"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ScaleRow> rows = RowsOf(c.fields, c.mark);
    const std::string table = ScaleTableCsv(rows, c.mark);
    EXPECT_TRUE(table.starts_with("kilometre")) << "no byte-order mark";
    const std::vector<Record> records = ReadCsv(table, c.separator);
    ASSERT_EQ(records.size(), c.rows + 1);
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(records[0], headings);
    EXPECT_EQ(records[1], c.firstRow);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const Record& record = records[i + 1];
      ASSERT_EQ(record.size(), 4u);
      EXPECT_TRUE(ReadsBackAs(record[0], c.mark, rows[i].Kilometre)) << record[0];
      EXPECT_TRUE(ReadsBackAs(record[1], c.mark, rows[i].Parts)) << record[1];
      EXPECT_TRUE(ReadsBackAs(record[2], c.mark, rows[i].FromSouth)) << record[2];
      EXPECT_TRUE(ReadsBackAs(record[3], c.mark, rows[i].FromNorth)) << record[3];
    }
  }
}

TEST(ScaleTableTest, NoRowsGiveTheHeadingsAlone) {
  EXPECT_EQ(
      ScaleTableCsv({}, DecimalMark::Comma()),
      "kilometre (km);meridional parts (min);from south frame (cm);from north frame (cm)\r\n");
}

}  // namespace
}  // namespace kmscale
