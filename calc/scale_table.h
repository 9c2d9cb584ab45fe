// The kilometre scale as a table for spreadsheets: comma-separated values in UTF-8, CR LF after
// every line, no byte-order mark.
#pragma once

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "calc/kilometre_scale.h"

namespace kmscale {

// A heading line (in English, so the file stays plain ASCII whatever a spreadsheet assumes of its
// encoding) and one line per row, every row ComputeRows gives, those south of the south frame
// included; the frames are not rows. Each value as FormatGeneral writes it under `mark`. The
// separator is ";" when the mark is "," (as spreadsheets expect where the comma is the decimal
// mark) and "," otherwise; a field holding the separator, a quote or a line break is quoted.
std::string ScaleTableCsv(const std::vector<ScaleRow>& rows, DecimalMark mark);

}  // namespace kmscale
