// Texts compared without regard to case, as case-insensitive folders compare file names and as the
// table's heading is read.
#pragma once

#include <string>
#include <string_view>

namespace kmscale {

// The UTF-8 text with every character replaced by its key (case_folding_table.inc, made from
// Unicode's case data by scripts/make-case-folding.py): two texts have one key when any
// case-insensitive folder would take them for one name, NTFS and exFAT by their upcase tables, the
// case-insensitive file systems of Apple and Linux by Unicode's full case folding. Mostly the
// small letter; a malformed piece stays as it is. Names that differ only in their normalization
// (a letter and its accent composed or not) keep different keys.
//
//   "Chart" → "chart";  "НМК" → "нмк";  "ÉЁΩ" → "éёω";  "Ā1" → "ā1";  "ı" → "i";  "Maße" → "masse";
//   "Ａ" → "ａ";  "中" → "中"
std::string FoldCase(std::string_view utf8);

}  // namespace kmscale
