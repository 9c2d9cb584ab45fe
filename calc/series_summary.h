// The summary of a series: one line a sheet, printed as a table on standard output and saved as
// series.csv for a spreadsheet.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/series_sheet.h"
#include "text/decimal_mark.h"

namespace kmscale::cli {

struct SummaryLine {
  std::size_t line = 0;  // the sheet's line in the table
  std::string chart;     // the chart number as the table gives it
  SheetOutcome outcome;
};

// The status of a sheet as the summary gives it: "saved", or the error's message as the error
// display shows it.
std::string SummaryStatus(const SheetOutcome& outcome);

// The table for a terminal (UTF-8, LF): a heading, then a line a sheet, the columns line, chart,
// rows, length (cm), height (cm) and status lined up; a control character (C0, DEL or C1) of a
// chart number shown as "?", a chart number of more than 40 characters cut to its first 39 and "…"
// (series.csv has it whole), so that the table grows with the number of sheets alone. A sheet not
// done has no rows, length or height.
std::string SummaryText(const std::vector<SummaryLine>& lines);

// The same table for spreadsheets (UTF-8 after the byte-order mark EF BB BF, as Excel saves "CSV
// UTF-8" and reads it; CR LF), the chart numbers exact, separated and quoted as the sheets' own
// tables are under `mark`.
std::string SummaryCsv(const std::vector<SummaryLine>& lines, DecimalMark mark);

}  // namespace kmscale::cli
