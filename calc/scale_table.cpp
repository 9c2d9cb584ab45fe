#include "calc/scale_table.h"

#include <string_view>

#include "text/number_text.h"

namespace kmscale {

namespace {

constexpr const char* kHeadings[] = {"kilometre (km)", "meridional parts (min)",
                                     "from south frame (cm)", "from north frame (cm)"};

// A mark of any other single character is possible (a quote), so any field may need
// quoting, numbers included.
void AppendField(std::string& line, std::string_view field, char separator) {
  if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

char TableSeparator(DecimalMark mark) {
  return mark == DecimalMark::Comma() ? ';' : ',';
}

void AppendTableLine(std::string& table, std::initializer_list<std::string_view> fields,
                     char separator) {
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) table += separator;
    first = false;
    AppendField(table, field, separator);
  }
  table += "\r\n";
}

std::string ScaleTableCsv(const std::vector<ScaleRow>& rows, DecimalMark mark,
                          const EllipsoidName* ellipsoid) {
  const char separator = TableSeparator(mark);
  std::string table;
  table.reserve(100 + rows.size() * 64);
  std::string kilometres = kHeadings[0];
  if (ellipsoid) kilometres += " on " + EllipsoidText(*ellipsoid, "m", mark);
  AppendTableLine(table, {kilometres, kHeadings[1], kHeadings[2], kHeadings[3]}, separator);
  for (const ScaleRow& row : rows) {
    AppendTableLine(
        table,
        {FormatGeneral(row.Kilometre.value(), mark), FormatGeneral(row.Parts.value(), mark),
         FormatGeneral(row.FromSouth.value(), mark), FormatGeneral(row.FromNorth.value(), mark)},
        separator);
  }
  return table;
}

}  // namespace kmscale
