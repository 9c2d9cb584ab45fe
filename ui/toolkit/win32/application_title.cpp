#include "ui/toolkit/win32/application_title.h"

#include <windows.h>

namespace kmscale::toolkit {

std::wstring ApplicationTitle(std::wstring_view executablePath) {
  const std::size_t folder = executablePath.find_last_of(L"\\/");
  std::wstring name(folder == std::wstring_view::npos ? executablePath
                                                      : executablePath.substr(folder + 1));
  const std::size_t stop = name.find(L'.');
  if (stop != std::wstring::npos) name.resize(stop);
  // A first character outside the basic plane is two UTF-16 units; both stay as they are.
  const std::size_t first = (!name.empty() && IS_HIGH_SURROGATE(name[0])) ? 2 : 1;
  if (name.size() <= first) return name;
  ::CharLowerBuffW(name.data() + first, static_cast<DWORD>(name.size() - first));
  return name;
}

}  // namespace kmscale::toolkit
