// Number texts: the conversions between the texts of the window's fields and report and the values
// of the calculation. All four take the decimal mark in force as an argument and keep no state.
#pragma once

#include <string>
#include <string_view>

#include "calc/decimal_mark.h"
#include "calc/extended.h"

namespace kmscale {

// A 32-bit signed integer from a field's whole text. Raises EConvertError
// "'<text>' is not a valid integer value" with the text exactly as given.
int ParseInteger(std::string_view text);

// An extended real from a field's whole text. Raises EConvertError
// "'<text>' is not a valid floating point value" with the text exactly as given; never raises an
// arithmetic error.
Real ParseReal(std::string_view text, DecimalMark mark);

// Fixed-point text with `precision` significant digits (2 to 18) and `digits` decimals (at most
// 18); the exponent layout when the rounded value has more integer digits than the precision.
std::string FormatFixed(Extended value, int precision, int digits, DecimalMark mark);

// Shortest text with 15 significant digits; the exponent layout outside 0.0001 up to 10^15.
std::string FormatGeneral(Extended value, DecimalMark mark);

}  // namespace kmscale
