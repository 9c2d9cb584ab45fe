#include "calc/decimal_mark.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace kmscale {

namespace {

// Length of the UTF-8 sequence that starts with byte b, 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

}  // namespace

DecimalMark::DecimalMark(std::string_view character)
    : size_(static_cast<unsigned char>(character.size())) {
  std::memcpy(bytes_, character.data(), character.size());
}

bool DecimalMark::IsSingleCharacter(std::string_view symbol) {
  if (symbol.empty()) return false;
  const std::size_t length = SequenceLength(static_cast<unsigned char>(symbol[0]));
  if (length == 0 || length != symbol.size()) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(symbol[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

DecimalMark DecimalMark::FromSymbol(std::string_view symbol) {
  if (!IsSingleCharacter(symbol)) return FullStop();
  return DecimalMark(symbol);
}

DecimalMark DecimalMarkFromRegionalSettings() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return DecimalMark::FullStop();
  const char* symbol = nl_langinfo_l(RADIXCHAR, numeric);
  const DecimalMark mark = DecimalMark::FromSymbol(symbol != nullptr ? symbol : "");
  freelocale(numeric);
  return mark;
}

}  // namespace kmscale
