// The kilometre scale as a table for spreadsheets: comma-separated values in UTF-8, CR LF after
// every line, no byte-order mark.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/ellipsoid_formulas.h"
#include "calc/kilometre_scale.h"
#include "calc/sheet_texts.h"
#include "text/decimal_mark.h"

namespace kmscale {

// A heading line (in English, so the file stays plain ASCII whatever a spreadsheet assumes of its
// encoding) and one line per row, every row ComputeRows gives, those south of the south frame
// included; the frames are not rows. Each value as FormatGeneral writes it under `mark`. The
// separator is ";" when the mark is "," (as spreadsheets expect where the comma is the decimal
// mark) and "," otherwise; a field holding the separator, a quote or a line break is quoted.
//
// Rows computed on an exact ellipsoid carry its name in the first heading, "kilometre (km) on WGS
// 84 a = 6378137 m  1/f = 298.257223563" (as EllipsoidText writes it), rather than in a line of its
// own: the file stays one heading line over rectangular rows, which spreadsheets and data tools
// alike read as headed columns. `ellipsoid` is nullptr for the classical series.
//
// The rows of a sheet whose PreparedSheet holds its precise quantities (an exact ellipsoid's, given
// as `sheet`) have every number the exact value rounded once (calc/exact_texts.h).
std::string ScaleTableCsv(const std::vector<ScaleRow>& rows, DecimalMark mark,
                          const EllipsoidName* ellipsoid = nullptr,
                          const PreparedSheet* sheet = nullptr);

// The same table a line at a time, for rows that are not all kept: its heading line, then each
// row's line appended to `table`, make the bytes of ScaleTableCsv.
std::string ScaleTableHeading(DecimalMark mark, const EllipsoidName* ellipsoid = nullptr);
void AppendScaleTableRow(std::string& table, const ScaleRow& row, DecimalMark mark,
                         const PreparedSheet* sheet = nullptr);

}  // namespace kmscale
