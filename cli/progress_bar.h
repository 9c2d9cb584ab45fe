// The progress of a series on a terminal: one line on standard error, drawn over itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kmscale::cli {

// The line for `done` sheets of `total` and the rows made in `seconds`, without a line break:
// "[##########··········]  12/200 sheets  34567 rows/s".
std::string ProgressLine(std::size_t done, std::size_t total, std::uint64_t rows, double seconds);

class ProgressBar {
 public:
  // Draws only where standard error is a terminal.
  explicit ProgressBar(std::size_t total);
  void Show(std::size_t done, std::uint64_t rows, double seconds);
  // Removes the line, so that what follows starts on a clean line.
  void Clear();

 private:
  std::size_t total_;
  bool shown_;
  std::size_t width_ = 0;  // characters of the line drawn last
};

}  // namespace kmscale::cli
