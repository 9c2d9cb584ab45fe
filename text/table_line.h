// A line of kmscale's tables for spreadsheets (comma-separated values): the sheet's table of rows
// and the summary of a series.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "text/decimal_mark.h"

namespace kmscale {

// The separator of kmscale's tables for spreadsheets under `mark`: ";" for ",", "," otherwise.
char TableSeparator(DecimalMark mark);

// Appends one line of such a table to `table`: the fields joined by the separator, each holding
// the separator, a quote or a line break quoted (its quotes doubled), then CR LF.
void AppendTableLine(std::string& table, std::initializer_list<std::string_view> fields,
                     char separator);

}  // namespace kmscale
