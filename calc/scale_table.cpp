#include "calc/scale_table.h"

#include <string_view>

#include "calc/number_text.h"

namespace kmscale {

namespace {

constexpr const char* kHeadings[] = {"kilometre (km)", "meridional parts (min)",
                                     "from south frame (cm)", "from north frame (cm)"};

// A mark of any other single character is possible (a quote, a line feed), so any field may need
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

std::string ScaleTableCsv(const std::vector<ScaleRow>& rows, DecimalMark mark,
                          const EllipsoidName* ellipsoid) {
  const char separator = mark == DecimalMark::Comma() ? ';' : ',';
  std::string table;
  table.reserve(100 + rows.size() * 64);
  const auto appendLine = [&](const auto& fields) {
    bool first = true;
    for (const auto& field : fields) {
      if (!first) table += separator;
      first = false;
      AppendField(table, field, separator);
    }
    table += "\r\n";
  };
  std::string kilometres = kHeadings[0];
  if (ellipsoid) kilometres += " on " + EllipsoidText(*ellipsoid, "m", mark);
  const std::string headings[] = {kilometres, kHeadings[1], kHeadings[2], kHeadings[3]};
  appendLine(headings);
  for (const ScaleRow& row : rows) {
    const std::string fields[] = {
        FormatGeneral(row.Kilometre.value(), mark), FormatGeneral(row.Parts.value(), mark),
        FormatGeneral(row.FromSouth.value(), mark), FormatGeneral(row.FromNorth.value(), mark)};
    appendLine(fields);
  }
  return table;
}

}  // namespace kmscale
