#include "calc/scale_table.h"

#include <string_view>

#include "text/number_text.h"
#include "text/table_line.h"

namespace kmscale {

namespace {

constexpr const char* kHeadings[] = {"kilometre (km)", "meridional parts (min)",
                                     "from south frame (cm)", "from north frame (cm)"};

}  // namespace

std::string ScaleTableHeading(DecimalMark mark, const EllipsoidName* ellipsoid) {
  std::string line;
  std::string kilometres = kHeadings[0];
  if (ellipsoid) kilometres += " on " + EllipsoidText(*ellipsoid, "m", mark);
  AppendTableLine(line, {kilometres, kHeadings[1], kHeadings[2], kHeadings[3]},
                  TableSeparator(mark));
  return line;
}

void AppendScaleTableRow(std::string& table, const ScaleRow& row, DecimalMark mark) {
  AppendTableLine(
      table,
      {FormatGeneral(row.Kilometre.value(), mark), FormatGeneral(row.Parts.value(), mark),
       FormatGeneral(row.FromSouth.value(), mark), FormatGeneral(row.FromNorth.value(), mark)},
      TableSeparator(mark));
}

std::string ScaleTableCsv(const std::vector<ScaleRow>& rows, DecimalMark mark,
                          const EllipsoidName* ellipsoid) {
  std::string table = ScaleTableHeading(mark, ellipsoid);
  table.reserve(table.size() + rows.size() * 64);
  for (const ScaleRow& row : rows) AppendScaleTableRow(table, row, mark);
  return table;
}

}  // namespace kmscale
