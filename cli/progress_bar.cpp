#include "cli/progress_bar.h"

#include <cstdio>

#include "platform/standard_streams.h"

namespace kmscale::cli {

namespace {

constexpr std::size_t kBarWidth = 30;

}  // namespace

std::string ProgressLine(std::size_t done, std::size_t total, std::uint64_t rows, double seconds) {
  const std::size_t filled = total == 0 ? kBarWidth : done * kBarWidth / total;
  std::string line = "[";
  line.append(filled, '#');
  line.append(kBarWidth - filled, '.');
  line += "] " + std::to_string(done) + "/" + std::to_string(total) + " sheets";
  if (seconds > 0) {
    line += "  " + std::to_string(static_cast<std::uint64_t>(static_cast<double>(rows) / seconds)) +
            " rows/s";
  }
  return line;
}

ProgressBar::ProgressBar(std::size_t total) : total_(total), shown_(IsTerminal(stderr)) {}

void ProgressBar::Show(std::size_t done, std::uint64_t rows, double seconds) {
  if (!shown_) return;
  std::string line = ProgressLine(done, total_, rows, seconds);
  const std::size_t width = line.size();
  // A shorter line leaves no characters of the longer one behind it.
  if (width < width_) line.append(width_ - width, ' ');
  width_ = width;
  // Put in front rather than joined with +, which GCC 12 takes for an overlapping copy.
  line.insert(line.begin(), '\r');
  WriteText(stderr, line);
  std::fflush(stderr);
}

void ProgressBar::Clear() {
  if (!shown_ || width_ == 0) return;
  std::string blank(width_ + 2, ' ');
  blank.front() = '\r';
  blank.back() = '\r';
  WriteText(stderr, blank);
  std::fflush(stderr);
  width_ = 0;
}

}  // namespace kmscale::cli
