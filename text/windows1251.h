// Windows-1251, the code page of the saved report: one byte per character, the lower half ASCII,
// the upper half the Cyrillic alphabet and some signs.
#pragma once

#include <string>
#include <string_view>

namespace kmscale {

// Windows-1251 bytes for UTF-8 text, one byte per character: a character the code page lacks
// becomes "?", and so does every malformed piece of UTF-8 (see DecodeUtf8Character). Line breaks
// and every other ASCII byte stay as they are. Takes time in proportion to the text.
//
//   "Вычислил:" → C2 FB F7 E8 F1 EB E8 EB 3A;  "Cе" (Latin C) → 43 E5;  "a中b" → "a?b"
std::string ToWindows1251(std::string_view utf8Text);

// UTF-8 text for Windows-1251 bytes, each byte one character; byte 98, which the code page leaves
// unassigned, becomes U+FFFD. ToWindows1251 gives the bytes back, but for 98, which comes back "?".
//
//   C2 FB F7 E8 F1 EB E8 EB 3A → "Вычислил:";  B9 → "№";  "a\r\n" → "a\r\n"
std::string FromWindows1251(std::string_view bytes);

}  // namespace kmscale
