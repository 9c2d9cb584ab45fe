// A table of sheets of any bytes: it is read or refused with ETableError, never more; every text
// it gives is well-formed UTF-8; the lines of its sheets increase; the sheets written back as a
// table of their own (UTF-8, English heading, every field quoted) read back as the same sheets;
// and every chart number gives a file name that Windows and Linux both take.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/file_names.h"
#include "calc/sheet_table.h"
#include "text/utf8.h"

namespace {

using kmscale::SheetTable;
using kmscale::SheetTexts;
using kmscale::TableSheet;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The fields in the columns' order, the bounds each as its three texts.
std::string Record(const TableSheet& sheet, char separator) {
  const SheetTexts& f = sheet.fields;
  const std::string cells[] = {f.chart,
                               f.south.degrees + " " + f.south.minutes + " " + f.south.seconds,
                               f.north.degrees + " " + f.north.minutes + " " + f.north.seconds,
                               f.west.degrees + " " + f.west.minutes + " " + f.west.seconds,
                               f.east.degrees + " " + f.east.minutes + " " + f.east.seconds,
                               f.scale,
                               f.parallel,
                               sheet.ellipsoid};
  std::string record;
  for (const std::string& cell : cells) {
    if (!record.empty()) record += separator;
    record += Quoted(cell);
  }
  return record + "\n";
}

bool SameFields(const SheetTexts& a, const SheetTexts& b) {
  return a.south.degrees == b.south.degrees && a.south.minutes == b.south.minutes &&
         a.south.seconds == b.south.seconds && a.west.degrees == b.west.degrees &&
         a.west.minutes == b.west.minutes && a.west.seconds == b.west.seconds &&
         a.north.minutes == b.north.minutes && a.north.degrees == b.north.degrees &&
         a.north.seconds == b.north.seconds && a.east.degrees == b.east.degrees &&
         a.east.minutes == b.east.minutes && a.east.seconds == b.east.seconds &&
         a.scale == b.scale && a.parallel == b.parallel && a.chart == b.chart;
}

void CheckFileName(const std::string& chart) {
  const std::string name = kmscale::SafeFileName(chart);
  Check(!name.empty() && name.size() <= 200 && kmscale::IsUtf8(name));
  Check(name.back() != '.' && name.back() != ' ');
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    Check(b >= 0x20 && b != 0x7F && std::string_view("<>:\"/\\|?*").find(c) == std::string::npos);
  }
  Check(kmscale::SafeFileName(name) == name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SheetTable table;
  try {
    table = kmscale::ReadSheetTable(bytes);
  } catch (const kmscale::ETableError&) {
    return 0;
  }
  // ",", ";" or the one character of a first line "sep=".
  Check(table.separator != '"' && table.separator != '\r' && table.separator != '\n' &&
        static_cast<unsigned char>(table.separator) < 0x80);
  // Marked as UTF-8, so that its cells' NUL bytes are never taken for UTF-16.
  std::string again =
      "\xEF\xBB\xBF"
      "chart,south,north,west,east,scale,parallel,ellipsoid\n";
  std::size_t line = 0;
  for (const TableSheet& sheet : table.sheets) {
    Check(sheet.line > line);
    line = sheet.line;
    const SheetTexts& f = sheet.fields;
    for (const std::string* text :
         {&f.south.degrees, &f.south.minutes, &f.south.seconds, &f.west.degrees, &f.west.minutes,
          &f.west.seconds, &f.north.minutes, &f.north.degrees, &f.north.seconds, &f.east.degrees,
          &f.east.minutes, &f.east.seconds, &f.scale, &f.parallel, &f.chart, &sheet.ellipsoid}) {
      Check(kmscale::IsUtf8(*text));
    }
    CheckFileName(f.chart);
    if (sheet.problem.empty()) again += Record(sheet, ',');
  }
  const SheetTable read = kmscale::ReadSheetTable(again);
  std::size_t i = 0;
  for (const TableSheet& sheet : table.sheets) {
    if (!sheet.problem.empty()) continue;
    Check(i < read.sheets.size());
    const TableSheet& other = read.sheets[i++];
    Check(other.problem.empty() && SameFields(other.fields, sheet.fields) &&
          other.ellipsoid == sheet.ellipsoid);
  }
  Check(i == read.sheets.size());
  return 0;
}
