// The whole report from fifteen arbitrary field texts: it either ends with its two signature lines
// or with one of the system's error kinds.
#include <cstdlib>
#include <string>

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/report.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kmscale::EstablishNumericEnvironment();
  kmscale::fuzz::FuzzInput input(data, size);
  const kmscale::DecimalMark mark = input.Mark();
  kmscale::FieldTexts fields;
  for (std::string* field :
       {&fields.Edit13, &fields.Edit1, &fields.Edit2, &fields.Edit3, &fields.Edit4, &fields.Edit5,
        &fields.Edit6, &fields.Edit8, &fields.Edit7, &fields.Edit9, &fields.Edit10, &fields.Edit11,
        &fields.Edit12, &fields.Edit14, &fields.Edit15}) {
    *field = input.Line();
  }
  std::string last, beforeLast;
  try {
    kmscale::BuildReport(fields, mark, [&](const std::string& line) {
      beforeLast = std::move(last);
      last = line;
    });
  } catch (const kmscale::EConvertError&) {
    return 0;
  } catch (const kmscale::EMathError&) {
    return 0;
  } catch (const kmscale::ERowStepError&) {
    return 0;
  } catch (const kmscale::ERowRangeError&) {
    return 0;
  }
  if (beforeLast != "                Вычислил:" || last != "                Проверил:")
    std::abort();
  return 0;
}
