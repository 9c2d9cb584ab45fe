// The table of a series read as spreadsheets save it, and the file names made of its chart numbers.
#include "calc/sheet_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/file_names.h"

namespace kmscale {
namespace {

constexpr const char* kEnglishHeading = "chart,south,north,west,east,scale,parallel";

// The texts of a sheet a test looks at, as one text: chart | south | north | west | east | scale |
// parallel, each bound as its degrees, minutes and seconds.
std::string Shown(const TableSheet& s) {
  const SheetTexts& f = s.fields;
  return f.chart + "|" + f.south.degrees + " " + f.south.minutes + " " + f.south.seconds + "|" +
         f.north.degrees + " " + f.north.minutes + " " + f.north.seconds + "|" + f.west.degrees +
         " " + f.west.minutes + " " + f.west.seconds + "|" + f.east.degrees + " " + f.east.minutes +
         " " + f.east.seconds + "|" + f.scale + "|" + f.parallel;
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// The UTF-16 bytes of UTF-8 text of the Basic Multilingual Plane, without a byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    unsigned code = c;
    std::size_t length = 1;
    if (c >= 0xE0) {
      code = c & 0x0F;
      length = 3;
    } else if (c >= 0xC0) {
      code = c & 0x1F;
      length = 2;
    }
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (utf8[i + k] & 0x3F);
    i += length;
    const char high = static_cast<char>(code >> 8);
    const char low = static_cast<char>(code & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

struct Expected {
  std::size_t line;
  std::string shown;  // Shown(sheet) for a sheet, the problem for a record with one
};

TEST(SheetTableTest, Tables) {
  struct Case {
    const char* name;
    std::string bytes;
    TableEncoding encoding;
    char separator;
    std::vector<Expected> sheets;
  };
  const std::string a = "A1|58 33 0|59 50 0|148 55 0|152 20 0|250000|52";
  const Case cases[] = {
      {"English heading, LF",
       std::string(kEnglishHeading) + "\nA1,58 33 0,59 50 0,148 55 0,152 20 0,250000,52\n",
       TableEncoding::kUtf8,
       ',',
       {{2, a}}},
      {"the north's degrees before its minutes",
       std::string(kEnglishHeading) + "\nN,1 2 3,4 5 6,7 8 9,10 11 12,50000,0\n",
       TableEncoding::kUtf8,
       ',',
       {{2, "N|1 2 3|4 5 6|7 8 9|10 11 12|50000|0"}}},
      {"Russian heading in Windows-1251 as Russian Excel saves it: ';', CR LF, comma marks",
       "\xCD\xCC\xCA;\xDE\xE6\xED\xE0\xFF;\xD1\xE5\xE2\xE5\xF0\xED\xE0\xFF;"
       "\xC7\xE0\xEF\xE0\xE4\xED\xE0\xFF;\xC2\xEE\xF1\xF2\xEE\xF7\xED\xE0\xFF;"
       "\xCC\xE0\xF1\xF8\xF2\xE0\xE1;\xC3\xEB\xE0\xE2\xED\xE0\xFF "
       "\xEF\xE0\xF0\xE0\xEB\xEB\xE5\xEB\xFC"
       "\r\n\xC0-1;58 33 00,0;59 50 00,0;148 55 0;152 20 0;250000;52,5\r\n",
       TableEncoding::kWindows1251,
       ';',
       {{2, "А-1|58 33 00,0|59 50 00,0|148 55 0|152 20 0|250000|52,5"}}},
      {"UTF-8 with a byte-order mark; the report's Latin C, small letters, blanks around names",
       "\xEF\xBB\xBF нмк ;ЮЖНАЯ;C" /* Latin */ "еверная;западная;Восточная;Масштаб 1:;главная "
       "параллель\nА-1;58 33 0;59 50 0;148 55 0;152 20 0;250000;52\n",
       TableEncoding::kUtf8,
       ';',
       {{2, "А-1|58 33 0|59 50 0|148 55 0|152 20 0|250000|52"}}},
      {"columns in any order, unknown ones ignored, no line break at the end",
       "parallel,note,scale,east,west,north,south,chart\n52,x,250000,152 20 0,148 55 0,59 50 0,58 "
       "33 0,A1",
       TableEncoding::kUtf8,
       ',',
       {{2, a}}},
      {"quoted fields: the separator, a doubled quote, a line break; the next line counted on",
       std::string(kEnglishHeading) +
           "\n\"A,\"\"1\"\"\nB\",58 33 0,59 50 0,148 55 0,152 20 0,\"250000\",52\n" +
           "A1,58 33 0,59 50 0,148 55 0,152 20 0,250000,52\n",
       TableEncoding::kUtf8,
       ',',
       {{2, "A,\"1\"\nB|58 33 0|59 50 0|148 55 0|152 20 0|250000|52"}, {4, a}}},
      {"lines ended by a CR alone, as older spreadsheets save them; a quoted CR counted on",
       std::string(kEnglishHeading) + "\r\"B\rC\",58 33 0,59 50 0,148 55 0,152 20 0,250000,52\r" +
           "A1,58 33 0,59 50 0,148 55 0,152 20 0,250000,52\r\r\nA1,58 33 0,59 50 0,148 55 0,152 20 "
           "0,250000,52",
       TableEncoding::kUtf8,
       ',',
       {{2, "B\rC|58 33 0|59 50 0|148 55 0|152 20 0|250000|52"}, {4, a}, {6, a}}},
      {"a quoted ';' in a ',' heading does not choose the separator",
       "\"chart;\",chart,south,north,west,east,scale,parallel\n"
       "x,A1,58 33 0,59 50 0,148 55 0,152 20 0,250000,52\n",
       TableEncoding::kUtf8,
       ',',
       {{2, a}}},
      {"blank lines and lines of separators skipped, before the heading too",
       "\r\n;;\r\n" + std::string("chart;south;north;west;east;scale;parallel") +
           "\r\n\r\n;;;;;;\r\nA1;58 33 0;59 50 0;148 55 0;152 20 0;250000;52\r\n\r\n",
       TableEncoding::kUtf8,
       ';',
       {{6, a}}},
      {"lines of blanks and tabs skipped, with separators or without, before the heading too",
       " \t\n" + std::string(kEnglishHeading) +
           "\n  \n \t, , ,\t\r\nA1,58 33 0,59 50 0,148 55 0,152 20 0,250000,52\n\t\n",
       TableEncoding::kUtf8,
       ',',
       {{5, a}}},
      {"field texts as they stand, blanks and signs kept; a bound split at runs of blanks",
       std::string(kEnglishHeading) + "\n- 5 ,  -58   -33 0 ,59 50 0,148 55 0,152 20 0, 0x1F ,\n",
       TableEncoding::kUtf8,
       ',',
       {{2, "- 5 |-58 -33 0|59 50 0|148 55 0|152 20 0| 0x1F |"}}},
      {"a line with too few fields fails alone",
       std::string(kEnglishHeading) + "\nB1,58 33 0,59 50 0\nA1,58 33 0,59 50 0,148 55 0,152 20 " +
           "0,250000,52\n",
       TableEncoding::kUtf8,
       ',',
       {{2, "The line has 3 fields where the heading has 7"}, {3, a}}},
      {"a bound of two texts or of four fails alone",
       std::string(kEnglishHeading) + "\nB1,58 33,59 50 0,148 55 0,152 20 0,250000,52\n" +
           "B2,58 33 0,59 50 0,148 55 0,152 20 0 0,250000,52\n",
       TableEncoding::kUtf8,
       ',',
       {{2, "'58 33' in the column south is not three texts: degrees, minutes, seconds"},
        {3, "'152 20 0 0' in the column east is not three texts: degrees, minutes, seconds"}}},
      {"Excel's first line 'sep=;' names the separator and is no line of the table",
       "sep=;\r\nchart;south;north;west;east;scale;parallel\r\n"
       "A1;58 33 0;59 50 0;148 55 0;152 20 0;250000;52\r\n",
       TableEncoding::kUtf8,
       ';',
       {{3, a}}},
      {"'sep=,' over a heading that holds a ';' outside quotes; after a byte-order mark",
       "\xEF\xBB\xBFsep=,\nnote;x," + std::string(kEnglishHeading) +
           "\n\n,,,\n;,A1,58 33 0,59 50 0,148 55 0,152 20 0,250000,52\n",
       TableEncoding::kUtf8,
       ',',
       {{5, a}}},
      {"'SEP=|' and '|' as Excel takes any one character; its blank lines skipped",
       "SEP=|\rchart|south|north|west|east|scale|parallel\r| |\r"
       "A1|58 33 0|59 50 0|148 55 0|152 20 0|250000|52",
       TableEncoding::kUtf8,
       '|',
       {{4, a}}},
      {"'sep=' and a tab over a Windows-1251 heading",
       "sep=\t\r\n\xCD\xCC\xCA\t\xDE\xE6\xED\xE0\xFF\t\xD1\xE5\xE2\xE5\xF0\xED\xE0\xFF\t"
       "\xC7\xE0\xEF\xE0\xE4\xED\xE0\xFF\t\xC2\xEE\xF1\xF2\xEE\xF7\xED\xE0\xFF\t"
       "\xCC\xE0\xF1\xF8\xF2\xE0\xE1\t\xC3\xEB\xE0\xE2\xED\xE0\xFF "
       "\xEF\xE0\xF0\xE0\xEB\xEB\xE5\xEB\xFC"
       "\r\n\xC0-1\t58 33 0\t59 50 0\t148 55 0\t152 20 0\t250000\t52\r\n",
       TableEncoding::kWindows1251,
       '\t',
       {{3, "А-1|58 33 0|59 50 0|148 55 0|152 20 0|250000|52"}}},
      {"NUL bytes of cells are no sign of UTF-16",
       std::string(kEnglishHeading) + "\n" +
           std::string("A\0\0,58 33 0,59 50 0,148 55 0,152 20 0,1\0\0,52\n", 45),
       TableEncoding::kUtf8,
       ',',
       {{2, std::string("A\0\0|58 33 0|59 50 0|148 55 0|152 20 0|1\0\0|52", 44)}}},
      {"after the byte-order mark of UTF-8, NUL bytes are those of cells, however many",
       "\xEF\xBB\xBF" + std::string(kEnglishHeading) + "\n" + Repeated(std::string("\0A", 2), 20) +
           ",58 33 0,59 50 0,148 55 0,152 20 0,250000,52\n",
       TableEncoding::kUtf8,
       ',',
       {{2, Repeated(std::string("\0A", 2), 20) + "|58 33 0|59 50 0|148 55 0|152 20 0|250000|52"}}},
      {"a heading and no sheet",
       std::string(kEnglishHeading) + "\n",
       TableEncoding::kUtf8,
       ',',
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetTable table = ReadSheetTable(c.bytes);
    EXPECT_EQ(table.encoding, c.encoding);
    EXPECT_EQ(table.separator, c.separator);
    EXPECT_FALSE(table.hasEllipsoid);
    ASSERT_EQ(table.sheets.size(), c.sheets.size());
    for (std::size_t i = 0; i < c.sheets.size(); ++i) {
      const TableSheet& sheet = table.sheets[i];
      EXPECT_EQ(sheet.line, c.sheets[i].line);
      EXPECT_EQ(sheet.problem.empty() ? Shown(sheet) : sheet.problem, c.sheets[i].shown);
    }
  }
}

TEST(SheetTableTest, EllipsoidColumn) {
  const SheetTable table = ReadSheetTable(std::string(kEnglishHeading) +
                                          ",Эллипсоид\nA,1 2 3,4 5 6,7 8 9,1 2 3,50000,0,wgs84\n" +
                                          "B,1 2 3,4 5 6,7 8 9,1 2 3,50000,0,\n");
  EXPECT_TRUE(table.hasEllipsoid);
  ASSERT_EQ(table.sheets.size(), 2u);
  EXPECT_EQ(table.sheets[0].ellipsoid, "wgs84");
  EXPECT_EQ(table.sheets[1].ellipsoid, "");
}

// A table that gives no sheet at all.
TEST(SheetTableTest, Unreadable) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"empty", "", "The table has no heading line"},
      {"blank lines alone", "\r\n;;;\n\n", "The table has no heading line"},
      {"lines of blanks and tabs alone", " \t\n ; ;\n\t\n", "The table has no heading line"},
      {"a missing column", "chart,south,north,west,east,parallel\n",
       "The heading on line 1 has no column scale (Масштаб)"},
      {"a UTF-8 table with a stray byte read as Windows-1251: its Russian heading names nothing",
       "НМК;Южная;Северная;Западная;Восточная;Масштаб;Главная параллель\r\n"
       "1;58 33 0;59 50 0;148 55 0;152 20 0;50000;52\r\n\xCA"
       "2;58 33 0;59 50 0;148 55 0;152 20 "
       "0;50000;52\r\n",
       "The heading on line 1 has no column chart (НМК); the table is read as Windows-1251, its "
       "line "
       "3 not being UTF-8"},
      {"a column twice", "\nchart,south,north,west,east,scale,parallel,Южная\n",
       "The heading on line 2 names the column south (Южная) twice"},
      {"a quoted field left open", std::string(kEnglishHeading) + "\nA1,\"58 33 0,59 50 0\n",
       "The quoted field on line 2 is not closed"},
      {"UTF-16 as spreadsheets save Unicode text, either byte order",
       std::string("\xFF\xFE"
                   "c\0h\0a\0r\0t\0",
                   12),
       "The table is UTF-16 text; save it as CSV, in UTF-8 or Windows-1251"},
      {"UTF-16, big-endian", std::string("\xFE\xFF\0c\0h", 6),
       "The table is UTF-16 text; save it as CSV, in UTF-8 or Windows-1251"},
      {"UTF-16 without a byte-order mark: a NUL every other byte",
       Utf16(
           std::string(kEnglishHeading) + "\r\nA1,58 33 0,59 50 0,148 55 0,152 20 0,250000,52\r\n",
           false),
       "The table looks like UTF-16 text, a NUL every other byte; save it as CSV, in UTF-8 or "
       "Windows-1251"},
      {"a Russian heading in UTF-16 without a byte-order mark, big-endian",
       Utf16("НМК;Южная;Северная;Западная;Восточная;Масштаб;Главная параллель\r\n"
             "А-1;58 33 0;59 50 0;148 55 0;152 20 0;250000;52\r\n",
             true),
       "The table looks like UTF-16 text, a NUL every other byte; save it as CSV, in UTF-8 or "
       "Windows-1251"},
      {"'sep=' and no character", "sep=\nchart\n",
       "The first line 'sep=' names no separator: it takes one character"},
      {"'sep=' and two characters", "sep=;;\r\nchart\n",
       "The first line 'sep=' names no separator: it takes one character"},
      {"'sep=' and a quote", "sep=\"\nchart\n",
       "The first line 'sep=' names no separator: it takes one character"},
      {"more sheets than a table may have",
       std::string(kEnglishHeading) + "\n\n" + Repeated("x\n", kMostSheets + 1),
       "The table has more than " + std::to_string(kMostSheets) + " sheets, from line " +
           std::to_string(kMostSheets + 3) + " on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadSheetTable(c.bytes);
      ADD_FAILURE() << "read";
    } catch (const ETableError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(FileNamesTest, SafeFileName) {
  struct Case {
    std::string chart;
    std::string name;
  };
  const Case cases[] = {
      {"62186", "62186"},
      {"RU 4/12", "RU 4_12"},
      {"a<b>c:d\"e\\f|g?h*i", "a_b_c_d_e_f_g_h_i"},
      {"tab\there\x7F", "tab_here_"},
      {"A. ", "A__"},
      {"..", "__"},
      {" lead", " lead"},
      {"", "_"},
      {"CON", "_CON"},
      {"con.1", "_con.1"},
      {"Nul .x", "_Nul .x"},
      {"COM1", "_COM1"},
      {"lpt9", "_lpt9"},
      {"COM\xC2\xB9", "_COM\xC2\xB9"},
      {"COM0", "COM0"},
      {"COM10", "COM10"},
      {"CONSOLE", "CONSOLE"},
      {"conin$", "_conin$"},
      {"CONOUT$.1", "_CONOUT$.1"},
      {"CONOUT", "CONOUT"},
      {"Карта 5", "Карта 5"},
      {std::string(300, 'x'), std::string(200, 'x')},
      // Cut before a letter of two bytes that would end at byte 201.
      {"x" + Repeated("ж", 150), "x" + Repeated("ж", 99)},
      // Regression, found by the fuzzer: the mark of a device name within the 200 bytes.
      {"CON." + Repeated("x", 300), "_CON." + Repeated("x", 195)},
      {Repeated("x", 199) + ". ", Repeated("x", 199) + "_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chart);
    EXPECT_EQ(SafeFileName(c.chart), c.name);
  }
}

// Names that a case-insensitive folder takes for one file, and names every folder keeps apart.
TEST(FileNamesTest, Keys) {
  struct Case {
    std::string first;
    std::string second;
    bool same;
  };
  const Case cases[] = {
      {"Chart", "cHART", true},
      {"КАРТА Ё", "карта ё", true},
      {"ÄÖÜ", "äöü", true},
      {"ΣΩ", "σω", true},
      {"Ѓ", "ѓ", true},
      {"Ґ", "ґ", true},
      // Beyond the alphabets of the charts' own countries: exFAT and NTFS fold these by their
      // upcase tables.
      {"Ā1", "ā1", true},
      {"Ά2", "ά2", true},
      {"Ł3", "ł3", true},
      {"Ａ4", "ａ4", true},
      {"Ǆ", "ǅ", true},
      {"Ꙗ", "ꙗ", true},
      {"Ⴀ", "ⴀ", true},
      {"𐐀", "𐐨", true},
      // The small final sigma's capital is Σ; the dotless i's is I; the Kelvin sign folds to k.
      {"ς", "Σ", true},
      {"ı", "I", true},
      {"ı", "i", true},
      {"\u212A", "k", true},
      // Unicode's full folding, as Apple's and Linux's case-insensitive file systems compare.
      {"Maße", "MASSE", true},
      {"ẞ", "ss", true},
      {"ﬁ", "fi", true},
      {"62186", "62186 ", false},
      {"a", "b", false},
      {"é", "e", false},
      {"ж", "ш", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " / " + c.second);
    EXPECT_EQ(FileNameKey(SafeFileName(c.first)) == FileNameKey(SafeFileName(c.second)), c.same);
  }
}

}  // namespace
}  // namespace kmscale
