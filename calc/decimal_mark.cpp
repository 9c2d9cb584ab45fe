#include "calc/decimal_mark.h"

#include <cstring>

#include "calc/utf8.h"

namespace kmscale {

DecimalMark::DecimalMark(std::string_view character)
    : size_(static_cast<unsigned char>(character.size())) {
  std::memcpy(bytes_, character.data(), character.size());
}

bool DecimalMark::IsSingleCharacter(std::string_view symbol) {
  return IsOneUtf8Character(symbol);
}

DecimalMark DecimalMark::FromSymbol(std::string_view symbol) {
  if (!IsSingleCharacter(symbol)) return FullStop();
  return DecimalMark(symbol);
}

}  // namespace kmscale
