// ParseInteger and ParseReal on arbitrary bytes under each decimal mark: a parse returns a value
// (a finite one, for reals) or raises EConvertError, never anything else.
#include <cmath>
#include <cstdlib>

#include "arithmetic/extended.h"
#include "fuzz_input.h"
#include "text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fuzz::FuzzInput input(data, size);
  const kmscale::DecimalMark mark = input.Mark();
  const std::string_view text = input.Rest();
  try {
    (void)kmscale::ParseInteger(text);
  } catch (const kmscale::EConvertError&) {
  }
  try {
    const kmscale::Real value = kmscale::ParseReal(text, mark);
    if (!kmscale::IsFinite(value.value())) std::abort();
  } catch (const kmscale::EConvertError&) {
  }
  return 0;
}
