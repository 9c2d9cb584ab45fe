#include "calc/scale_table.h"

#include <string_view>

#include "text/number_text.h"
#include "text/table_line.h"

namespace kmscale {

namespace {

constexpr const char* kHeadings[] = {"kilometre (km)", "meridional parts (min)",
                                     "from south frame (cm)", "from north frame (cm)"};

}  // namespace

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
