// kmscale-cli: the report of one sheet from the command line, for chart makers who make many sheets
// from a script, and the drawing and table of its kilometre scale.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "calc/decimal_mark.h"
#include "calc/error_text.h"
#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/report.h"
#include "cli/command_line.h"
#include "cli/report_destination.h"
#include "cli/scale_files.h"

namespace {

constexpr int kError = 1;

int Fail(const std::string& message) {
  std::fflush(stdout);
  const std::string text = kmscale::ErrorDisplayText(message) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  return kError;
}

}  // namespace

int main(int argc, char** argv) {
  kmscale::EstablishNumericEnvironment();
  // A report file beyond the file-size limit must fail its write (EFBIG) rather than end the
  // program, so the writer can report it and remove its unfinished file.
  std::signal(SIGXFSZ, SIG_IGN);

  kmscale::cli::CommandLine commandLine;
  kmscale::cli::Invocation invocation;
  try {
    invocation = commandLine.Parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return commandLine.Exit(e);
  }

  const kmscale::DecimalMark mark = invocation.decimalMark
                                        ? kmscale::DecimalMark::FromSymbol(*invocation.decimalMark)
                                        : kmscale::DecimalMarkFromRegionalSettings();
  kmscale::cli::ScaleFiles scaleFiles(invocation.svgPath, invocation.csvPath);
  kmscale::cli::ReportDestination destination(invocation.outputPath, scaleFiles.Wanted());
  try {
    kmscale::BuildReport(invocation.fields, mark,
                         [&destination](const std::string& line) { destination.Add(line); });
    // Everything is made before the first file is written, so an error leaves no file behind.
    scaleFiles.Make(invocation.fields, mark);
    destination.Finish();
    scaleFiles.Save();
  } catch (const kmscale::Exception& e) {
    destination.ShowHeldLines();
    return Fail(e.Message());
  } catch (const std::exception& e) {
    // Not an error of the report (memory running out): said the same way rather than aborting.
    return Fail(e.what());
  }
  return 0;
}
