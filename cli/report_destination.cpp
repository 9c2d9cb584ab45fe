#include "cli/report_destination.h"

#include <cstdio>
#include <utility>

#include "cli/standard_output.h"
#include "platform/file_errors.h"
#include "platform/file_writer.h"
#include "platform/standard_streams.h"
#include "text/windows1251.h"

namespace kmscale::cli {

std::string ReportFileText(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// held_ reads the member, not the moved-from parameter, so outputPath_ must stay declared before
// held_.
ReportDestination::ReportDestination(std::optional<std::string> outputPath, bool otherFiles)
    : outputPath_(std::move(outputPath)), held_(outputPath_ || otherFiles) {}

namespace {

// Printed lines go out in pieces of about this many bytes rather than one write each.
constexpr std::size_t kPrintPiece = 65536;

}  // namespace

void ReportDestination::Print(const std::string& line) {
  printing_ += line;
  printing_ += '\n';
  if (printing_.size() >= kPrintPiece) FlushPrinted();
}

void ReportDestination::FlushPrinted() {
  if (!printing_.empty() && !WriteText(stdout, printing_)) printFailed_ = true;
  printing_.clear();
}

void ReportDestination::Add(const std::string& line) {
  if (held_) {
    heldText_ += line;
    // Taken before the CR LF is added: "ab" and "c" give ends 2 and 5, and ShowHeldLines starts
    // the second line at 2 + 2 = 4.
    heldLineEnds_.push_back(heldText_.size());
    heldText_ += "\r\n";
  } else {
    Print(line);
  }
}

void ReportDestination::Finish() {
  FlushPrinted();
  if (outputPath_) {
    if (IsStandardOutput(*outputPath_)) {
      WriteToStandardOutput(ToWindows1251(heldText_));
      printed_ = true;
    } else {
      SaveReportFile(*outputPath_, heldText_);
    }
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout) || printFailed_) throw EWriteError();
}

void ReportDestination::ShowHeldLines() {
  if (!printed_) {
    std::size_t start = 0;
    for (const std::size_t end : heldLineEnds_) {
      Print(heldText_.substr(start, end - start));
      start = end + 2;
    }
    heldText_.clear();
    heldLineEnds_.clear();
  }
  FlushPrinted();
}

}  // namespace kmscale::cli
