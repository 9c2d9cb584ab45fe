#include "text/case_folding.h"

#include <cstdint>

#include "text/utf8.h"

namespace kmscale::cli {

namespace {

std::uint32_t SmallLetter(std::uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;     // Latin-1, not the sign ×
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Ѐ to Џ
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // А to Я
  // The Cyrillic letters beyond the Russian alphabet come in pairs, capital first.
  if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) &&
      c % 2 == 0) {
    return c + 1;
  }
  if (c >= 0x4C1 && c <= 0x4CE && c % 2 == 1) return c + 1;
  if (c == 0x4C0) return 0x4CF;
  return c;
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  while (!utf8.empty()) {
    const Utf8Character c = DecodeUtf8Character(utf8);
    if (c.malformed()) {
      folded.append(utf8.substr(0, c.length));
    } else {
      AppendUtf8(SmallLetter(c.code), folded);
    }
    utf8.remove_prefix(c.length);
  }
  return folded;
}

}  // namespace kmscale::cli
