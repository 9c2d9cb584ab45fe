#include "cli/report_destination.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <utility>

#include "calc/errors.h"
#include "calc/report_file.h"

namespace kmscale::cli {

namespace {

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// The path joined to the working folder, as the save dialog returns a full path: the error message
// names the file the user can find. Left as given when the working folder is unknown.
std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char folder[PATH_MAX];
  if (::getcwd(folder, sizeof folder) == nullptr) return path;
  const std::string prefix(folder);
  return prefix + (prefix.ends_with('/') ? "" : "/") + path;
}

}  // namespace

ReportDestination::ReportDestination(std::optional<std::string> outputPath)
    : outputPath_(std::move(outputPath)) {}

void ReportDestination::Add(const std::string& line) {
  if (outputPath_) {
    heldLines_.push_back(line);
  } else {
    Print(line);
  }
}

void ReportDestination::Finish() {
  if (outputPath_) {
    std::size_t size = 0;
    for (const std::string& line : heldLines_) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : heldLines_) {
      text += line;
      text += "\r\n";
    }
    SaveReportFile(AbsolutePath(*outputPath_), text);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw EWriteError();
}

void ReportDestination::ShowHeldLines() {
  for (const std::string& line : heldLines_) Print(line);
  heldLines_.clear();
}

}  // namespace kmscale::cli
