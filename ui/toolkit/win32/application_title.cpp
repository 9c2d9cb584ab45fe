#include "ui/toolkit/win32/application_title.h"

#include <windows.h>

#include "ui/toolkit/application_title.h"

namespace kmscale::toolkit {

std::wstring ApplicationTitle(std::wstring_view executablePath) {
  // wchar_t is a UTF-16 unit on Windows.
  const ApplicationTitleParts parts =
      SplitApplicationTitle(std::u16string(executablePath.begin(), executablePath.end()), u"\\/");
  std::wstring rest(parts.rest.begin(), parts.rest.end());
  if (!rest.empty()) ::CharLowerBuffW(rest.data(), static_cast<DWORD>(rest.size()));
  return std::wstring(parts.first.begin(), parts.first.end()) + rest;
}

}  // namespace kmscale::toolkit
