#include "cli/table_decimal_mark.h"

#include <string_view>

namespace kmscale::cli {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits on both sides of the one mark: "00,0", "-61,5"; blanks around the number and a sign
// before it allowed.
bool WrittenWith(std::string_view text, char mark) {
  const std::size_t start = text.find_first_not_of(' ');
  const std::size_t end = text.find_last_not_of(' ');
  if (start == std::string_view::npos) return false;
  text = text.substr(start, end - start + 1);
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  const std::size_t at = text.find(mark);
  if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != at && !IsDigit(text[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> DecimalMarkHint(char separator, const SheetTexts& failed,
                                           DecimalMark mark) {
  const char tableMark = separator == ';' ? ',' : '.';
  if (mark.text() == std::string_view(&tableMark, 1)) return std::nullopt;
  const std::string* const numbers[] = {
      &failed.south.degrees, &failed.south.minutes, &failed.south.seconds, &failed.west.degrees,
      &failed.west.minutes,  &failed.west.seconds,  &failed.north.degrees, &failed.north.minutes,
      &failed.north.seconds, &failed.east.degrees,  &failed.east.minutes,  &failed.east.seconds,
      &failed.scale,         &failed.parallel};
  for (const std::string* number : numbers) {
    if (!WrittenWith(*number, tableMark)) continue;
    return std::string("The table's numbers look written with a ") +
           (tableMark == ',' ? "comma" : "full stop") + ": --decimal-mark " + tableMark +
           " reads them.";
  }
  return std::nullopt;
}

}  // namespace kmscale::cli
