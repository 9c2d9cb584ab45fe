// The decimal mark: the one character that separates the integer part from the fraction in every
// real text that kmscale reads or writes. It comes from the user's regional settings; the
// conversions take it as an argument, so each uses the mark in force when it runs.
#pragma once

#include <string>
#include <string_view>

#include "arithmetic/errors.h"

namespace kmscale {

class DecimalMark {
 public:
  // The full stop, the mark wherever the regional settings give none.
  constexpr DecimalMark() = default;

  static constexpr DecimalMark FullStop() { return DecimalMark(); }
  static DecimalMark Comma() { return DecimalMark(","); }

  // True when a UTF-8 symbol is exactly one well-formed character.
  static bool IsSingleCharacter(std::string_view symbol);
  // False for a character that cannot be told from the number around it: a digit 0 to 9, a sign
  // ("+", "-"), the exponent's "E" or "e", a blank (the space, which the reading skips, or any
  // other space of Unicode, which reads as a thousands separator) or a control character (C0, DEL,
  // C1). "58 5 30" read under the mark "5" would be a different number from the one typed.
  static bool CanBeToldFromNumbers(std::string_view symbol);
  // The mark for a regional decimal symbol: that character when the symbol is exactly one
  // character, the full stop otherwise (an empty symbol, or one of several characters).
  static DecimalMark FromSymbol(std::string_view symbol);

  // The character as UTF-8 (one to four bytes).
  std::string_view text() const { return std::string_view(bytes_, size_); }

  friend bool operator==(const DecimalMark& a, const DecimalMark& b) {
    return a.text() == b.text();
  }

 private:
  explicit DecimalMark(std::string_view character);

  char bytes_[4] = {'.', 0, 0, 0};
  unsigned char size_ = 1;
};

// A decimal mark from the regional settings that cannot be told from the number around it (a
// digit, a sign, "E", a blank, a control character): every number read or written under it would
// be ambiguous, so nothing is computed.
class EDecimalMarkError : public Exception {
 public:
  explicit EDecimalMarkError(const std::string& mark)
      : Exception("The decimal mark \"" + mark +
                  "\" of the regional settings cannot be told from the digits, signs and blanks "
                  "of a number; choose another in the regional settings") {}
};

}  // namespace kmscale
