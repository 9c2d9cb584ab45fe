// FormatFixed and FormatGeneral on every 80-bit pattern with every precision and number of
// decimals. A finite value's text, parsed back, formats to the same text.
#include <cstdlib>
#include <optional>
#include <string>

#include "arithmetic/extended.h"
#include "fuzz_input.h"
#include "text/number_text.h"

namespace {

using kmscale::operator""_ext;

// Values whose texts read back as themselves: finite, normal and clear of the bottom of the range.
// A text of the smallest normal values reads back as a denormal, which has fewer digits, and a
// text rounded up past the largest extended no longer reads at all.
bool ReadsBack(kmscale::Extended value) {
  const bool normal = (kmscale::SignAndExponentOf(value) & 0x7FFF) != 0 &&
                      (kmscale::SignificandOf(value) >> 63) != 0 && kmscale::IsFinite(value);
  return normal && kmscale::Abs(value) > 1e-4900_ext;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fuzz::FuzzInput input(data, size);
  const kmscale::DecimalMark mark = input.Mark();
  const int precision = static_cast<int8_t>(input.Byte());
  const int digits = static_cast<int8_t>(input.Byte());
  const kmscale::Extended value = input.Extended80();

  const std::string fixed = kmscale::FormatFixed(value, precision, digits, mark);
  const std::string general = kmscale::FormatGeneral(value, mark);
  if (fixed.empty() || general.empty()) std::abort();
  if (!ReadsBack(value)) return 0;

  const auto reread = [&](const std::string& text) -> std::optional<kmscale::Extended> {
    try {
      return kmscale::ParseReal(text, mark).value();
    } catch (const kmscale::EConvertError&) {
      // Only a text rounded up past the largest extended may fail to read.
      if (kmscale::Abs(value) < 1e4932_ext) std::abort();
      return std::nullopt;
    }
  };
  const std::optional<kmscale::Extended> generalBack = reread(general);
  if (generalBack && kmscale::FormatGeneral(*generalBack, mark) != general) std::abort();
  const std::optional<kmscale::Extended> fixedBack = reread(fixed);
  if (fixedBack && ReadsBack(*fixedBack) &&
      kmscale::FormatFixed(*fixedBack, precision, digits, mark) != fixed)
    std::abort();
  return 0;
}
