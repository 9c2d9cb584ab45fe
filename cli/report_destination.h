// Where the report's lines go: standard output as each arrives (UTF-8, LF), or the report file once
// the report is complete (Windows-1251, CR LF after every line, written as the window's Save does;
// "-" puts those bytes on standard output).
// A command that writes any file (the report, the drawing, the table) prints no report.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kmscale::cli {

// The report file's text for the report's lines: each line followed by CR LF (UTF-8; the writer
// makes it Windows-1251).
std::string ReportFileText(const std::vector<std::string>& lines);

class ReportDestination {
 public:
  // `otherFiles`: the drawing or the table is written, so the lines are held back even without a
  // report file.
  ReportDestination(std::optional<std::string> outputPath, bool otherFiles);

  void Add(const std::string& line);

  // Ends a complete report: flushes standard output, or saves the file. Raises EWriteError when
  // standard output fails, and the errors of SaveReportFile.
  void Finish();

  // After an error: the lines held back go to standard output, so that what was made before the
  // error is shown as it is without any file, unless the report file went there already. The file
  // is not touched. The lines printed so far are all out when it returns.
  void ShowHeldLines();

  // Puts out the lines printed so far (they go in pieces, not one write each).
  void FlushPrinted();

 private:
  void Print(const std::string& line);

  std::optional<std::string> outputPath_;
  bool held_;
  bool printed_ = false;  // the report file went to standard output ("-o -")
  bool printFailed_ = false;
  std::string printing_;  // printed lines not yet written
  // The lines held back as the report file's text, each with its CR LF, and where each line ends
  // (a field's text may hold a CR LF of its own).
  std::string heldText_;
  std::vector<std::size_t> heldLineEnds_;
};

}  // namespace kmscale::cli
