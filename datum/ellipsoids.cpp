#include "datum/ellipsoids.h"

#include <limits>
#include <system_error>

#include "text/from_chars.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace kmscale {

namespace {

// The most characters of a text a message quotes: a longer one is cut, with a mark.
constexpr std::size_t kLongestQuoted = 40;

// The text between single quotes, as the messages show it: its first 39 characters and "…" when
// it is longer than kLongestQuoted.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  std::string_view rest = text;
  for (std::size_t shown = 0; !rest.empty(); ++shown) {
    const std::size_t length = DecodeUtf8Character(rest).length;
    if (shown + 1 == kLongestQuoted && rest.size() > length) {
      quoted += "…";
      break;
    }
    quoted.append(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  quoted += '\'';
  return quoted;
}

// A number as C writes it, the whole text and finite as a double, read to the nearest extended
// value (C's form is one that ParseReal reads under the full stop). Nothing for any other text,
// with the reason in `problem`: a number, but beyond a double's range either way (1e309,
// 1e-400), or no finite number at all.
std::optional<Extended> ReadNumber(std::string_view text, std::string& problem) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = FromChars(text.data(), end, value);
  if (error == std::errc::result_out_of_range && stop == end) {
    problem = Quoted(text) +
              " is out of range: a number's magnitude must be 0 or lie between 4.9E-324 and "
              "1.8E308";
    return std::nullopt;
  }
  // "inf" and "nan" read as C reads them, and neither lies within the finite range (NaN compares
  // false).
  constexpr double largest = std::numeric_limits<double>::max();
  if (error == std::errc() && stop == end && value >= -largest && value <= largest) {
    try {
      return ParseReal(text, DecimalMark::FullStop()).value();
    } catch (const EConvertError&) {
      // A number as C writes it that the conversion cannot take in: thousands of digits, whose
      // running value in extended would pass its range.
      problem = Quoted(text) + " has more digits than a number may have here";
      return std::nullopt;
    }
  }
  problem = Quoted(text) + " is not a finite number";
  return std::nullopt;
}

// The bound as the messages write it: "0.01" and "100".
std::string BoundText(Extended value) {
  return FormatGeneral(value, DecimalMark::FullStop());
}

// "a=A,f=F" or "a=A,rf=RF", in either order.
std::optional<EllipsoidDefinition> ReadConstants(std::string_view text, std::string& problem) {
  std::optional<Extended> a;
  std::optional<Extended> f;
  std::optional<Extended> rf;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (comma != std::string_view::npos && rest.empty()) {
      problem = Quoted(text) + " ends with a comma";
      return std::nullopt;
    }
    const std::size_t equals = field.find('=');
    const std::string_view key = field.substr(0, equals);
    std::optional<Extended>* slot = key == "a" ? &a : key == "f" ? &f : key == "rf" ? &rf : nullptr;
    if (equals == std::string_view::npos || slot == nullptr) {
      problem = Quoted(field) + " is not a=..., f=... or rf=...";
      // Digits with no key: most likely the fraction of a number written with a decimal comma,
      // the report's own mark.
      if (equals == std::string_view::npos && !field.empty() && field[0] >= '0' &&
          field[0] <= '9') {
        problem +=
            ": the constants are separated by commas, and their numbers take a full stop "
            "(f=0.0033, not f=0,0033)";
      }
      return std::nullopt;
    }
    if (slot->has_value()) {
      problem = std::string(key).append(" is given twice");
      return std::nullopt;
    }
    const std::string_view number = field.substr(equals + 1);
    *slot = ReadNumber(number, problem);
    if (!slot->has_value()) return std::nullopt;
  }
  if (!a || f.has_value() == rf.has_value()) {
    problem = "give a and one of f and rf: a=...,f=... or a=...,rf=...";
    return std::nullopt;
  }
  if (!(*a > 0)) {
    problem = "a must be positive";
    return std::nullopt;
  }
  EllipsoidDefinition definition;
  definition.a = *a;
  const std::string why =
      ", the flattest ellipsoid whose series of the meridian arc and its inverse hold to extended "
      "precision";
  if (f) {
    if (!(*f >= 0 && *f <= kMaxFlattening)) {
      problem = "f must lie in 0 <= f <= " + BoundText(kMaxFlattening) + why;
      return std::nullopt;
    }
    definition.f = *f;
    definition.inverseFlattening = *f == 0 ? 0 : (Real(1) / *f).value();
  } else {
    if (!(*rf >= kMinInverseFlattening)) {
      problem = "rf must be at least " + BoundText(kMinInverseFlattening) + why;
      return std::nullopt;
    }
    definition.f = (Real(1) / *rf).value();
    definition.inverseFlattening = *rf;
  }
  return definition;
}

}  // namespace

std::optional<EllipsoidChoice> ReadEllipsoidChoice(std::string_view text, std::string& problem) {
  if (text == kClassicalSeriesKey) return EllipsoidChoice{};
  for (const NamedEllipsoid& named : kNamedEllipsoids) {
    if (text == named.key) {
      return EllipsoidChoice{EllipsoidDefinition{named.name, named.a,
                                                 (Real(1) / named.inverseFlattening).value(),
                                                 named.inverseFlattening}};
    }
  }
  if (text.find('=') == std::string_view::npos) {
    problem =
        Quoted(text) + " is none of " + EllipsoidKeys() + ", and not a=...,f=... or a=...,rf=...";
    return std::nullopt;
  }
  std::optional<EllipsoidDefinition> definition = ReadConstants(text, problem);
  if (!definition) return std::nullopt;
  return EllipsoidChoice{std::move(definition)};
}

std::string EllipsoidKeys() {
  std::string keys = kClassicalSeriesKey;
  for (const NamedEllipsoid& named : kNamedEllipsoids) keys += std::string(", ") + named.key;
  return keys;
}

}  // namespace kmscale
