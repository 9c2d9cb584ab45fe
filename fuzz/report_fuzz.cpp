// The whole report from fifteen arbitrary field texts: it either ends with its two signature lines
// or with one of the system's error kinds.
#include "arithmetic/extended.h"
#include "fuzz_input.h"
#include "report_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fuzz::FuzzInput input(data, size);
  const kmscale::DecimalMark mark = input.Mark();
  kmscale::fuzz::CheckReport(input.Fields(), mark);
  return 0;
}
