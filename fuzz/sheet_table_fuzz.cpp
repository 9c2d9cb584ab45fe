// A table of sheets of any bytes: it is read or refused with ETableError, never more; every text
// it gives is well-formed UTF-8; the lines of its sheets increase; the sheets written back as a
// table of their own (UTF-8, English heading, every field quoted) read back as the same sheets;
// and every chart number gives a file name that Windows and Linux both take.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/utf8.h"
#include "cli/file_names.h"
#include "cli/sheet_table.h"

namespace {

using kmscale::FieldTexts;
using kmscale::cli::SheetTable;
using kmscale::cli::TableSheet;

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
  const FieldTexts& f = sheet.fields;
  const std::string cells[] = {f.Edit15,
                               f.Edit1 + " " + f.Edit2 + " " + f.Edit3,
                               f.Edit8 + " " + f.Edit7 + " " + f.Edit9,
                               f.Edit4 + " " + f.Edit5 + " " + f.Edit6,
                               f.Edit10 + " " + f.Edit11 + " " + f.Edit12,
                               f.Edit13,
                               f.Edit14,
                               sheet.ellipsoid};
  std::string record;
  for (const std::string& cell : cells) {
    if (!record.empty()) record += separator;
    record += Quoted(cell);
  }
  return record + "\n";
}

bool SameFields(const FieldTexts& a, const FieldTexts& b) {
  return a.Edit1 == b.Edit1 && a.Edit2 == b.Edit2 && a.Edit3 == b.Edit3 && a.Edit4 == b.Edit4 &&
         a.Edit5 == b.Edit5 && a.Edit6 == b.Edit6 && a.Edit7 == b.Edit7 && a.Edit8 == b.Edit8 &&
         a.Edit9 == b.Edit9 && a.Edit10 == b.Edit10 && a.Edit11 == b.Edit11 &&
         a.Edit12 == b.Edit12 && a.Edit13 == b.Edit13 && a.Edit14 == b.Edit14 &&
         a.Edit15 == b.Edit15;
}

void CheckFileName(const std::string& chart) {
  const std::string name = kmscale::cli::SafeFileName(chart);
  Check(!name.empty() && name.size() <= 200 && kmscale::IsUtf8(name));
  Check(name.back() != '.' && name.back() != ' ');
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    Check(b >= 0x20 && b != 0x7F && std::string_view("<>:\"/\\|?*").find(c) == std::string::npos);
  }
  Check(kmscale::cli::SafeFileName(name) == name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SheetTable table;
  try {
    table = kmscale::cli::ReadSheetTable(bytes);
  } catch (const kmscale::cli::ETableError&) {
    return 0;
  }
  Check(table.separator == ',' || table.separator == ';');
  std::string again = "chart,south,north,west,east,scale,parallel,ellipsoid\n";
  std::size_t line = 0;
  for (const TableSheet& sheet : table.sheets) {
    Check(sheet.line > line);
    line = sheet.line;
    const FieldTexts& f = sheet.fields;
    for (const std::string* text :
         {&f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5, &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9,
          &f.Edit10, &f.Edit11, &f.Edit12, &f.Edit13, &f.Edit14, &f.Edit15, &sheet.ellipsoid}) {
      Check(kmscale::IsUtf8(*text));
    }
    CheckFileName(f.Edit15);
    if (sheet.problem.empty()) again += Record(sheet, ',');
  }
  const SheetTable read = kmscale::cli::ReadSheetTable(again);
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
