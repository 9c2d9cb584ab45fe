// Number texts: the conversions between the texts of the window's fields and report and the values
// of the calculation. All four take the decimal mark in force as an argument and keep no state.
#pragma once

#include <string>
#include <string_view>

#include "arithmetic/errors.h"
#include "arithmetic/exact_arithmetic.h"
#include "arithmetic/extended.h"
#include "text/decimal_mark.h"

namespace kmscale {

// A number text that the conversions refuse.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A 32-bit signed integer from a field's whole text. Accepts leading blanks (spaces only), then
// either decimal digits with an optional sign ("-2147483648" … "2147483647"), or a hexadecimal
// form "$1F", "x1F", "X1F", "0x1F", "0X1F" of at most 8 significant digits, taken as a 32-bit
// two's complement pattern, without sign. Leading zeros are allowed; nothing may follow.
// Examples: "  12" → 12, "+12" → 12, "007" → 7, "$1F" → 31, "$FFFFFFFF" → −1.
// Raises EConvertError "'<text>' is not a valid integer value" with the text exactly as given for
// anything else: "", "12 ", "\t12", "- 12", "-$10", "2147483648", "$100000000", "1e3", "12.0".
int ParseInteger(std::string_view text);

// An extended real from a field's whole text: blanks (spaces only), an optional sign, digits with
// at most one decimal mark among or around them (the mark alone reads as zero), an optional
// exponent "E" or "e" with optional sign and digits (none read as 0, at most 4999), blanks.
// The digits are taken in one by one in extended and scaled by the power-of-ten tables, so up to
// 19 significant digits with a power of at most 10^27 read as the nearest extended value; a power
// beyond 10^-5119 gives zero, a result too small for the range zero or a denormal.
// Examples (comma mark): " 58 " → 58, "," → 0, "-," → −0, ",5" → 0.5, "5," → 5, "1,5E-3" →
// 0.0015, "1E" → 1, "1E500" → 10^500.
// Raises EConvertError "'<text>' is not a valid floating point value" with the text exactly as
// given for anything else ("", "E5", "1,2,3", "55.5" under a comma, "1 000", "0x10"), for an
// exponent of 5000 or more and for a value past the extended range ("1E4999"). Never raises an
// arithmetic error and leaves the floating-point environment as it found it.
Real ParseReal(std::string_view text, DecimalMark mark);

// Fixed-point text of a value rounded to `precision` significant digits (below 2 counts as 2,
// above 18 as 18) and to `digits` decimals (above 18 counts as 18, below 0 as 0), half away from
// zero on its 18-digit decimal expansion: a "-" for a nonzero negative result, the integer part,
// the mark and exactly `digits` decimals. When the rounded value has more integer digits than the
// precision, FormatGeneral's exponent layout with these digits instead.
// Examples (comma mark, precision 7, 3 decimals): 1234.5678 → "1234,568", 2.0625 → "2,063",
// 1234567.891 → "1234568,000", 9999999.6 → "1E7", 12345678.9 → "1,234568E7", −0.0004 → "0,000".
// Infinity gives "INF" or "-INF", a NaN or an invalid 80-bit pattern "NAN". Never fails in the
// environment every program establishes (EstablishNumericEnvironment: every fault masked), which
// it relies on rather than saving and restoring it for each number; the flags it raises stay.
std::string FormatFixed(Extended value, int precision, int digits, DecimalMark mark);

// Shortest text of a value rounded to 15 significant digits (half away from zero on its 18-digit
// decimal expansion), without trailing zeros: plain from 0.0001 up to below 10^15, otherwise
// d1, the mark and the other digits, "E" and the decimal exponent.
// Examples (comma mark): 0 and −0 → "0", −2.5 → "-2,5", 1/3 → "0,333333333333333", 0.0001 →
// "0,0001", 0.00005 → "5E-5", 10^15 → "1E15", 1.5·10^20 → "1,5E20".
// Infinity gives "INF" or "-INF", a NaN or an invalid 80-bit pattern "NAN"; a denormal, too
// small to be normalised, gives "0". Never fails, in the same environment as FormatFixed.
std::string FormatGeneral(Extended value, DecimalMark mark);

// The same texts appended to `text`, for a line that is assembled from several: no string of the
// number's own is made on the way.
void AppendFixed(std::string& text, Extended value, int precision, int digits, DecimalMark mark);
void AppendGeneral(std::string& text, Extended value, DecimalMark mark);

// The texts of AppendFixed and AppendGeneral for a quantity known to lie within `bound` of
// value.hi + value.lo (finite, |lo| at most half a unit of hi): its value rounded once, half away
// from zero, to the digits shown, rather than its 18-digit expansion rounded again. Appends the
// text and gives true when every value within the bound has that same text; appends nothing and
// gives false when some other text is possible. With `nearest` the text of value.hi + value.lo
// itself, whatever the bound, always true: for a value known so closely that no other is taken to
// be possible.
bool AppendFixedRoundedOnce(std::string& text, exact::Pair value, Extended bound, int precision,
                            int digits, DecimalMark mark, bool nearest = false);
bool AppendGeneralRoundedOnce(std::string& text, exact::Pair value, Extended bound,
                              DecimalMark mark, bool nearest = false);

}  // namespace kmscale
