// FormatFixed and FormatGeneral on every 80-bit pattern with every precision and number of
// decimals. A finite value's text, parsed back, formats to the same text.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/number_text.h"
#include "fuzz_input.h"

namespace {

// Values whose texts read back as themselves: finite, normal and clear of the bottom of the range.
// A text of the smallest normal values reads back as a denormal, which has fewer digits, and a
// text rounded up past the largest extended no longer reads at all.
bool ReadsBack(long double value) {
  return std::isnormal(value) && std::fabs(value) > 1e-4900L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fuzz::FuzzInput input(data, size);
  const kmscale::DecimalMark mark = input.Mark();
  const int precision = static_cast<int8_t>(input.Byte());
  const int digits = static_cast<int8_t>(input.Byte());
  const long double value = input.Extended80();

  const std::string fixed = kmscale::FormatFixed(value, precision, digits, mark);
  const std::string general = kmscale::FormatGeneral(value, mark);
  if (fixed.empty() || general.empty()) std::abort();
  if (!ReadsBack(value)) return 0;

  const auto reread = [&](const std::string& text) -> long double {
    try {
      return kmscale::ParseReal(text, mark).value();
    } catch (const kmscale::EConvertError&) {
      // Only a text rounded up past the largest extended may fail to read.
      if (std::fabs(value) < 1e4932L) std::abort();
      return NAN;
    }
  };
  const long double generalBack = reread(general);
  if (!std::isnan(generalBack) && kmscale::FormatGeneral(generalBack, mark) != general)
    std::abort();
  const long double fixedBack = reread(fixed);
  if (!std::isnan(fixedBack) && ReadsBack(fixedBack) &&
      kmscale::FormatFixed(fixedBack, precision, digits, mark) != fixed)
    std::abort();
  return 0;
}
