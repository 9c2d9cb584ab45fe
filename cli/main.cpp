// kmscale-cli: the report of one sheet from the command line, for chart makers who make many sheets
// from a script, and the drawing and table of its kilometre scale.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/report.h"
#include "calc/row_comparison.h"
#include "cli/command_line.h"
#include "cli/report_destination.h"
#include "cli/scale_files.h"
#include "cli/series.h"
#include "platform/command_arguments.h"
#include "platform/file_errors.h"
#include "platform/process_setup.h"
#include "platform/regional_settings.h"
#include "platform/standard_streams.h"
#include "text/decimal_mark.h"
#include "text/error_text.h"
#include "text/terminal_text.h"

namespace {

constexpr int kError = 1;

void Show(const std::string& message) {
  kmscale::WriteText(
      stderr, kmscale::cli::EscapeControlCharacters(kmscale::ErrorDisplayText(message)) + "\n");
}

int Fail(const std::string& message) {
  std::fflush(stdout);
  Show(message);
  return kError;
}

}  // namespace

int main(int argc, char** argv) {
  kmscale::SetUpProcess();

  kmscale::cli::Invocation invocation;
  std::optional<kmscale::cli::CommandLine> commandLine;
  try {
    commandLine.emplace();
    invocation = commandLine->Parse(kmscale::CommandArguments(argc, argv));
  } catch (const CLI::ParseError& e) {
    return commandLine->Exit(e);
  } catch (const std::exception& e) {
    // Memory running out while the arguments are read: said as it is said later.
    return Fail(e.what());
  }

  const kmscale::DecimalMark mark = invocation.decimalMark
                                        ? kmscale::DecimalMark::FromSymbol(*invocation.decimalMark)
                                        : kmscale::DecimalMarkFromRegionalSettings();
  if (invocation.sheetsPath) {
    kmscale::cli::SeriesRequest series;
    series.table = *invocation.sheetsPath;
    series.folder = invocation.outputFolder;
    series.jobs = invocation.jobs;
    series.mark = mark;
    series.ellipsoid = invocation.ellipsoid;
    series.namedEllipsoid = [&commandLine](const std::string& text, std::string& problem) {
      return commandLine->Ellipsoids().Named(text, problem);
    };
    try {
      return kmscale::cli::RunSeries(series);
    } catch (const std::exception& e) {
      // Memory running out outside a sheet: said the same way rather than aborting.
      return Fail(e.what());
    }
  }
  kmscale::cli::ScaleFiles scaleFiles(invocation.svgPath, invocation.csvPath);
  kmscale::cli::ReportDestination destination(invocation.outputPath, scaleFiles.Wanted());
  const auto add = [&destination](const std::string& line) { destination.Add(line); };
  try {
    if (invocation.compared) {
      // Printed like the report: --compare writes no file.
      kmscale::BuildComparison(invocation.fields, mark, *invocation.ellipsoid, *invocation.compared,
                               add);
      destination.Finish();
      return 0;
    }
    // The drawing and the table are made from the report's own sheet and rows, computed once.
    std::vector<kmscale::ScaleRow> rows;
    kmscale::RowReceiver keepRow = nullptr;
    if (scaleFiles.Wanted())
      keepRow = [&rows](const kmscale::ScaleRow& row) { rows.push_back(row); };
    const kmscale::PreparedSheet sheet =
        kmscale::BuildReport(invocation.fields, mark, add, keepRow, *invocation.ellipsoid);
    // Everything is made before the first file is written, so an error leaves no file behind.
    scaleFiles.Make(invocation.fields, sheet, rows, mark, invocation.ellipsoid->Name());
    // A file whose folder could not be synced holds its new content all the same: the files after
    // it are written, and each such file is named at the end.
    std::vector<std::string> unsynced;
    try {
      destination.Finish();
    } catch (const kmscale::EUnsyncedError& e) {
      unsynced.push_back(e.Message());
    }
    for (std::string& message : scaleFiles.Save()) unsynced.push_back(std::move(message));
    if (!unsynced.empty()) {
      std::fflush(stdout);
      for (const std::string& message : unsynced) Show(message);
      return kError;
    }
  } catch (const kmscale::Exception& e) {
    destination.ShowHeldLines();
    return Fail(e.Message());
  } catch (const std::exception& e) {
    // Not an error of the report (memory running out): said the same way rather than aborting.
    destination.FlushPrinted();
    return Fail(e.what());
  }
  return 0;
}
