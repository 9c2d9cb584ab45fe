#include "calc/xml_text.h"

#include <cstddef>
#include <cstdint>

namespace kmscale {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct Decoded {
  std::uint32_t code;  // kInvalid for a malformed piece
  std::size_t length;  // bytes taken: the whole character, or the malformed piece
};

constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

// The character at the start of `text`. A malformed sequence counts as one piece up to the first
// byte that cannot continue it (Unicode's "maximal subpart"), so that the byte after it is read
// afresh and a lone bad byte never swallows a good character.
Decoded DecodeCharacter(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  std::uint32_t code = 0;
  // The second byte's range is narrower for some leads: it rules out overlong forms (E0, F0),
  // surrogates (ED) and codes past U+10FFFF (F4).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kInvalid, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) return {kInvalid, i};
    const unsigned char next = byte(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {kInvalid, i};
    code = (code << 6) | (next & 0x3Fu);
  }
  return {code, length};
}

bool IsXmlCharacter(std::uint32_t code) {
  if (code < 0x20) return code == 0x09 || code == 0x0A || code == 0x0D;
  return code != 0xFFFE && code != 0xFFFF && code != kInvalid;
}

}  // namespace

std::string XmlText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const Decoded c = DecodeCharacter(bytes);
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
