#include "cli/series_sheet.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "calc/report.h"
#include "cli/report_destination.h"
#include "cli/scale_files.h"
#include "platform/file_errors.h"
#include "platform/file_writer.h"
#include "text/number_text.h"

namespace kmscale::cli {

namespace {

// Rows are told in batches, so that the workers do not meet at a counter for every row.
constexpr std::size_t kRowsPerNotice = 4096;

}  // namespace

SheetOutcome SaveSeriesSheet(const SheetTexts& fields, DecimalMark mark,
                             const EllipsoidFormulas& formulas, const std::string& base,
                             const std::function<void(std::size_t rows)>& rowsMade) {
  SheetOutcome outcome;
  std::vector<std::string> lines;
  std::vector<ScaleRow> rows;
  std::size_t untold = 0;
  try {
    ScaleFiles scaleFiles(base + kDrawingExtension, base + kTableExtension);
    const PreparedSheet sheet = BuildReport(
        fields, mark, [&lines](const std::string& line) { lines.push_back(line); },
        [&](const ScaleRow& row) {
          rows.push_back(row);
          if (++untold == kRowsPerNotice) {
            rowsMade(untold);
            untold = 0;
          }
        },
        formulas);
    outcome.rows = rows.size();
    outcome.length = FormatFixed(sheet.chart.SheetLength.value(), 7, 3, mark);
    outcome.height = FormatFixed(sheet.chart.SheetHeight.value(), 7, 3, mark);
    scaleFiles.Make(fields, sheet, rows, mark, formulas.Name());
    // A file whose folder could not be synced holds its new content: the next is still written.
    std::vector<std::string> unsynced;
    try {
      SaveReportFile(base + kReportExtension, ReportFileText(lines));
    } catch (const EUnsyncedError& e) {
      unsynced.push_back(e.Message());
    }
    for (std::string& message : scaleFiles.Save()) unsynced.push_back(std::move(message));
    outcome.done = unsynced.empty();
    for (const std::string& message : unsynced) {
      outcome.message += (outcome.message.empty() ? "" : "; ") + message;
    }
  } catch (const Exception& e) {
    outcome.message = e.Message();
  } catch (const std::exception& e) {
    outcome.message = e.what();
  }
  if (untold > 0) rowsMade(untold);
  return outcome;
}

}  // namespace kmscale::cli
