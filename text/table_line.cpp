#include "text/table_line.h"

namespace kmscale {

namespace {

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

}  // namespace kmscale
