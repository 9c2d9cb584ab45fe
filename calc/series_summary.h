// The summary of a series: one line a sheet, printed as a table on standard output and saved as
// series.csv for a spreadsheet; the outcome of each sheet, and the extensions of its files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "text/decimal_mark.h"

namespace kmscale {

// The extensions of a sheet's files: its report, its drawing and its table.
inline constexpr const char* kReportExtension = ".txt";
inline constexpr const char* kDrawingExtension = ".svg";
inline constexpr const char* kTableExtension = ".csv";
inline constexpr const char* kSheetExtensions[] = {kReportExtension, kDrawingExtension,
                                                   kTableExtension};

struct SheetOutcome {
  bool done = false;     // the three files are saved
  std::size_t rows = 0;  // rows of the kilometre scale (the frames are not rows)
  std::string length;    // the sheet's length and height in cm, as the report writes them
  std::string height;
  std::string message;  // the error's message when not done
};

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

}  // namespace kmscale
