#include "text/xml_text.h"

#include <cstdint>

#include "text/utf8.h"

namespace kmscale {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsXmlCharacter(std::uint32_t code) {
  if (code < 0x20) return code == 0x09 || code == 0x0A || code == 0x0D;
  return code != 0xFFFE && code != 0xFFFF && code != Utf8Character::kMalformed;
}

}  // namespace

std::string XmlText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Character c = DecodeUtf8Character(bytes);
    if (!IsXmlCharacter(c.code)) {
      text += kReplacement;
    } else {
      switch (c.code) {
        case '&':
          text += "&amp;";
          break;
        case '<':
          text += "&lt;";
          break;
        case '>':
          text += "&gt;";
          break;
        case '"':
          text += "&quot;";
          break;
        case '\'':
          text += "&apos;";
          break;
        // A parser would turn a raw tab or line break in an attribute into a space, and a raw
        // CR LF anywhere into a line feed.
        case '\t':
          text += "&#9;";
          break;
        case '\n':
          text += "&#10;";
          break;
        case '\r':
          text += "&#13;";
          break;
        default:
          text += bytes.substr(0, c.length);
      }
    }
    bytes.remove_prefix(c.length);
  }
  return text;
}

}  // namespace kmscale
