// A table of sheets, as chart makers keep a series in a spreadsheet and save it as CSV.
//
// The first line that is not blank is the heading: it names the columns, in any order, in English
// or in Russian, letters of either case, blanks around a name ignored:
//
//   chart (НМК), south (Южная), north (Северная), west (Западная), east (Восточная),
//   scale (Масштаб), parallel (Главная параллель), and optionally ellipsoid (Эллипсоид).
//
// Any other column is ignored. Each later line is one sheet. A bound's cell holds its degrees,
// minutes and seconds, three texts separated by spaces ("58 33 00,0000"); every other cell is the
// text of its field as it stands. No cell is converted here: the report converts them as it
// converts the window's fields, under the decimal mark in force.
//
// The bytes are UTF-8 when they are well-formed UTF-8 (after a byte-order mark EF BB BF, which is
// dropped), and Windows-1251 otherwise. The separator is the one Excel's first line "sep=;"
// names (any one character but a quote; that line is then no line of the table), or else ";"
// when the heading line holds a ";" outside quotes, and "," otherwise. A field in double quotes may
// hold the separator, line breaks and doubled quotes (""), each a quote of the text. Lines end with
// CR LF, LF or CR. A line of nothing but blanks, tabs and separators is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/errors.h"
#include "calc/sheet_texts.h"

namespace kmscale {

// A table that gives no sheets at all: UTF-16 text (after its byte-order mark, or without one,
// a NUL every other byte), a first line "sep=" that names no separator, no heading, a column
// missing or named twice, a quoted field left open, more than kMostSheets sheets.
class ETableError : public Exception {
 public:
  using Exception::Exception;
};

enum class TableEncoding { kUtf8, kWindows1251 };

struct TableSheet {
  std::size_t line = 0;   // the line of the table where the sheet's record begins, from 1
  SheetTexts fields;      // the fields of the record (with a problem, the chart number alone)
  std::string ellipsoid;  // the text of the ellipsoid column; empty without one
  std::string problem;    // why the record gives no sheet (too few fields, a bound of more or
                          // fewer than three texts); empty for a sheet
};

struct SheetTable {
  TableEncoding encoding = TableEncoding::kUtf8;
  char separator = ',';
  bool hasEllipsoid = false;  // the table has the ellipsoid column
  std::vector<TableSheet> sheets;
};

// The largest table read, in bytes, and the most sheets it may have: many times a series of
// thousands of sheets, and few enough that the sheets' texts, outcomes and summary (some kilobytes
// a sheet) fit in memory.
inline constexpr std::size_t kLargestTable = std::size_t{16} << 20;
inline constexpr std::size_t kMostSheets = 100000;

// Reads the table's bytes. Raises ETableError for a table that gives no sheets at all; a record
// that gives no sheet is one with a problem, and the others are read on.
SheetTable ReadSheetTable(std::string_view bytes);

}  // namespace kmscale
