#include "platform/command_arguments.h"

#include <new>

#include "platform/utf16.h"

namespace {

// What the C runtime's own start takes besides the split: whether a failed allocation calls the
// new handler (mingw-w64's default, not to do so, kept).
struct StartupInfo {
  int newMode;
};

}  // namespace

// msvcrt's split of the wide-character command line, the one a wmain program gets as its argv.
// No header declares it; every msvcrt.dll exports it.
extern "C" __declspec(dllimport) int __cdecl __wgetmainargs(int* argc, wchar_t*** argv,
                                                            wchar_t*** environment,
                                                            int expandWildcards,
                                                            StartupInfo* startup);

namespace kmscale {

// The command line split by the C runtime, as for any C program's argv, but in UTF-16: quotes and
// backslashes by its rules, "*" and "?" left as typed. msvcrt owns the split for the rest of the
// program. Not CommandLineToArgvW: shell32, which has it, brings user32 and gdi32 with it, a
// noticeable part of a command-line program's start.
std::vector<std::string> CommandArguments(int, const char* const*) {
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  StartupInfo startup{0};
  if (::__wgetmainargs(&count, &wide, &environment, 0, &startup) < 0 || wide == nullptr)
    throw std::bad_alloc();
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(windows::ToUtf8(wide[i]));
  return arguments;
}

}  // namespace kmscale
