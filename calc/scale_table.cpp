#include "calc/scale_table.h"

#include <string_view>

#include "calc/exact_texts.h"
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

void AppendScaleTableRow(std::string& table, const ScaleRow& row, DecimalMark mark,
                         const PreparedSheet* sheet) {
  if (sheet && sheet->precise) {
    ExactRow exact(*sheet->precise, row);
    std::string fields[4];
    exact.AppendKilometre(fields[0], mark);
    exact.Append(fields[1], &RowQuantities::parts, 0, kShortestForm, mark);
    exact.Append(fields[2], &RowQuantities::fromSouth, 0, kShortestForm, mark);
    exact.Append(fields[3], &RowQuantities::fromNorth, 0, kShortestForm, mark);
    AppendTableLine(table, {fields[0], fields[1], fields[2], fields[3]}, TableSeparator(mark));
    return;
  }
  AppendTableLine(
      table,
      {FormatGeneral(row.Kilometre.value(), mark), FormatGeneral(row.Parts.value(), mark),
       FormatGeneral(row.FromSouth.value(), mark), FormatGeneral(row.FromNorth.value(), mark)},
      TableSeparator(mark));
}

std::string ScaleTableCsv(const std::vector<ScaleRow>& rows, DecimalMark mark,
                          const EllipsoidName* ellipsoid, const PreparedSheet* sheet) {
  std::string table = ScaleTableHeading(mark, ellipsoid);
  table.reserve(table.size() + rows.size() * 64);
  for (const ScaleRow& row : rows) AppendScaleTableRow(table, row, mark, sheet);
  return table;
}

}  // namespace kmscale
