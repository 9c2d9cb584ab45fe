// Reading a fuzzer's bytes as the inputs of kmscale: a decimal mark, 80-bit patterns, field texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "arithmetic/extended.h"
#include "calc/sheet_texts.h"
#include "text/decimal_mark.h"

namespace kmscale::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  // One byte chooses the mark: the two of regional settings, two unlikely ones and a character of
  // two bytes in UTF-8.
  DecimalMark Mark() {
    static const char* const kMarks[] = {",", ".", "*", "?", "\xD1\x8E"};
    return DecimalMark::FromSymbol(kMarks[Byte() % 5]);
  }

  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
  }

  // Ten bytes as an 80-bit extended pattern, every pattern allowed (NaNs, unnormals included).
  kmscale::Extended Extended80() {
    unsigned char bytes[10] = {};
    const std::size_t n = rest_.size() < 10 ? rest_.size() : 10;
    std::memcpy(bytes, rest_.data(), n);
    rest_.remove_prefix(n);
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    return kmscale::ExtendedFromBits(signAndExponent, significand);
  }

  // The text up to the next line feed (or the end).
  std::string Line() {
    const std::size_t end = rest_.find('\n');
    const std::string line(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return line;
  }

  // Fifteen field texts, one a line, in the order the report converts them.
  SheetTexts Fields() {
    SheetTexts fields;
    for (std::string* field :
         {&fields.scale, &fields.south.degrees, &fields.south.minutes, &fields.south.seconds,
          &fields.west.degrees, &fields.west.minutes, &fields.west.seconds, &fields.north.degrees,
          &fields.north.minutes, &fields.north.seconds, &fields.east.degrees, &fields.east.minutes,
          &fields.east.seconds, &fields.parallel, &fields.chart}) {
      *field = Line();
    }
    return fields;
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace kmscale::fuzz
