// Letters compared without regard to case, as Windows compares file names and as the table's
// heading is read.
#pragma once

#include <string>
#include <string_view>

namespace kmscale::cli {

// The UTF-8 text with every capital letter of the Latin (ASCII and Latin-1), Greek and Cyrillic
// alphabets made small; every other character, and every malformed piece, as it is.
//
//   "Chart" → "chart";  "НМК" → "нмк";  "ÉЁΩ" → "éёω";  "中" → "中"
std::string FoldCase(std::string_view utf8);

}  // namespace kmscale::cli
