#include "text/decimal_mark.h"

#include <cstdint>
#include <cstring>

#include "text/utf8.h"

namespace kmscale {

DecimalMark::DecimalMark(std::string_view character)
    : size_(static_cast<unsigned char>(character.size())) {
  std::memcpy(bytes_, character.data(), character.size());
}

bool DecimalMark::IsSingleCharacter(std::string_view symbol) {
  return IsOneUtf8Character(symbol);
}

bool DecimalMark::CanBeToldFromNumbers(std::string_view symbol) {
  if (!IsSingleCharacter(symbol)) return true;  // never a mark: the full stop stands for it
  const std::uint32_t c = DecodeUtf8Character(symbol).code;
  const bool digit = c >= '0' && c <= '9';
  const bool partOfANumber = c == '+' || c == '-' || c == 'E' || c == 'e';
  const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
  // The space separators of Unicode (general category Zs).
  const bool blank = c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
                     c == 0x202F || c == 0x205F || c == 0x3000;
  return !(digit || partOfANumber || control || blank);
}

DecimalMark DecimalMark::FromSymbol(std::string_view symbol) {
  if (!IsSingleCharacter(symbol)) return FullStop();
  return DecimalMark(symbol);
}

}  // namespace kmscale
