#include "calc/file_names.h"

#include <array>
#include <string_view>

#include "text/case_folding.h"
#include "text/utf8.h"

namespace kmscale {

namespace {

// Names of files a little over this still fit the 255 bytes a folder entry has on Linux, with the
// extension and the hidden name the writer may give a file for a moment.
constexpr std::size_t kLongestName = 200;

constexpr std::string_view kRefused = "<>:\"/\\|?*";

bool IsDeviceName(std::string_view name) {
  // Windows looks at the part before the first dot, and ignores spaces at its end.
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  const std::string folded = FoldCase(name);
  // CONIN$ and CONOUT$ are the console's own names for CreateFile.
  for (const char* device : {"con", "prn", "aux", "nul", "conin$", "conout$"}) {
    if (folded == device) return true;
  }
  for (const char* port : {"com", "lpt"}) {
    if (folded.size() < 4 || folded.compare(0, 3, port) != 0) continue;
    const std::string_view digit = std::string_view(folded).substr(3);
    if (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') return true;
    if (digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3") return true;  // ¹ ² ³
  }
  return false;
}

}  // namespace

std::string SafeFileName(std::string_view chart) {
  std::string name;
  while (!chart.empty()) {
    const Utf8Character c = DecodeUtf8Character(chart);
    const bool control = !c.malformed() && (c.code < 0x20 || c.code == 0x7F);
    const bool refused = c.length == 1 && kRefused.find(chart[0]) != std::string_view::npos;
    if (control || refused || c.malformed()) {
      name += '_';
    } else {
      name.append(chart.substr(0, c.length));
    }
    chart.remove_prefix(c.length);
  }
  if (IsDeviceName(name)) name.insert(0, 1, '_');
  // Cut at the start of the first character that would end beyond the longest name.
  if (name.size() > kLongestName) {
    std::size_t end = 0;
    while (end < name.size()) {
      const std::size_t length = DecodeUtf8Character(std::string_view(name).substr(end)).length;
      if (end + length > kLongestName) break;
      end += length;
    }
    name.resize(end);
  }
  for (std::size_t i = name.size(); i > 0 && (name[i - 1] == '.' || name[i - 1] == ' '); --i) {
    name[i - 1] = '_';
  }
  if (name.empty()) return "_";
  return name;
}

std::string FileNameKey(std::string_view name) {
  return FoldCase(name);
}

}  // namespace kmscale
