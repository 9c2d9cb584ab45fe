#include "platform/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

namespace kmscale {

DecimalMark DecimalMarkFromRegionalSettings() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return DecimalMark::FullStop();
  const char* symbol = nl_langinfo_l(RADIXCHAR, numeric);
  const DecimalMark mark = DecimalMark::FromSymbol(symbol != nullptr ? symbol : "");
  freelocale(numeric);
  return mark;
}

}  // namespace kmscale
