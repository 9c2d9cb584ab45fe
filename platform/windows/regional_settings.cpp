#include "platform/regional_settings.h"

#include <windows.h>

#include "platform/utf16.h"

namespace kmscale {

// The decimal symbol of the user's locale, user overrides included. Windows allows up to three
// characters; the buffer has room for more, so that a long symbol is read whole and then refused by
// the single-character rule instead of being cut to its first character.
DecimalMark DecimalMarkFromRegionalSettings() {
  wchar_t symbol[16];
  const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol,
                                       static_cast<int>(sizeof symbol / sizeof symbol[0]));
  if (length <= 1) return DecimalMark::FullStop();
  return DecimalMark::FromSymbol(
      windows::ToUtf8(std::wstring_view(symbol, static_cast<std::size_t>(length - 1))));
}

}  // namespace kmscale
