#include "platform/command_arguments.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <memory>

#include "platform/windows/utf16.h"

namespace kmscale {

// The command line split as CommandLineToArgvW splits it, the rules of the C runtime's own split
// of quotes and backslashes. main's argc and argv are not used.
std::vector<std::string> CommandArguments(int, const char* const*) {
  int count = 0;
  // Freed however the copy ends, memory running out included.
  const std::unique_ptr<wchar_t*, decltype(&::LocalFree)> wide(
      ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
  if (wide == nullptr) return {};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(windows::ToUtf8(wide.get()[i]));
  return arguments;
}

}  // namespace kmscale
