// Reading UTF-8 one character at a time, strictly: the one decoder every text of kmscale goes
// through (the decimal mark, the Windows-1251 conversion, the XML escaping of the drawing).
//
// Well-formed means what Unicode calls well-formed: the shortest form only (no overlong "C0 80" or
// "E0 80 80"), no surrogate code points (ED A0 80 to ED BF BF), nothing past U+10FFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kmscale {

struct Utf8Character {
  static constexpr std::uint32_t kMalformed = 0xFFFFFFFF;

  std::uint32_t code;  // the code point, or kMalformed
  std::size_t length;  // bytes taken: the whole character, or the malformed piece (at least 1)

  bool malformed() const { return code == kMalformed; }
};

// The character at the start of a non-empty `text`. A malformed sequence is one piece up to the
// first byte that cannot continue it (Unicode's "maximal subpart"), so the byte after it is read
// afresh and a lone bad byte never swallows a good character: "a\xFF\xC3z" is a, two malformed
// pieces of one byte, z.
Utf8Character DecodeUtf8Character(std::string_view text);

// True when `text` is exactly one well-formed character.
bool IsOneUtf8Character(std::string_view text);

// True when the whole of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// Appends the UTF-8 form of a code point (below U+110000, not a surrogate) to `text`.
void AppendUtf8(std::uint32_t code, std::string& text);

}  // namespace kmscale
