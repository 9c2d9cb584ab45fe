#include "text/terminal_text.h"

#include <cstdint>

#include "text/utf8.h"

namespace kmscale::cli {

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character c = DecodeUtf8Character(text);
    if (!c.malformed() && (c.code < 0x20 || (c.code >= 0x7F && c.code <= 0x9F))) {
      shown += "\\x";
      shown += kHex[c.code >> 4];
      shown += kHex[c.code & 0xF];
    } else {
      shown.append(text.substr(0, c.length));
    }
    text.remove_prefix(c.length);
  }
  return shown;
}

}  // namespace kmscale::cli
