#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "text/windows1251.h"

namespace kmscale {
namespace {

// The table against Windows' own code page 1251 (WideCharToMultiByte, without best-fit mappings,
// which would turn a missing character into a look-alike), an independent account of the code page,
// for every character of the basic multilingual plane. The UTF-8 input comes from Windows as well.
// One character is left out: the byte 98, which the code page leaves unassigned, wine's
// WideCharToMultiByte takes for the control character U+0098, while the code page's Unicode table
// (and glibc) give it none; the conversion follows the table (the C library test checks it), so
// U+0098 becomes "?".
TEST(ToWindows1251Test, AgreesWithWindowsForEveryCharacter) {
  int mismatches = 0;
  for (unsigned code = 1; code <= 0xFFFF; ++code) {
    if ((code >= 0xD800 && code <= 0xDFFF) || code == 0x98) continue;
    const wchar_t character = static_cast<wchar_t>(code);
    char utf8[8];
    const int utf8Length =
        ::WideCharToMultiByte(CP_UTF8, 0, &character, 1, utf8, sizeof utf8, nullptr, nullptr);
    ASSERT_GT(utf8Length, 0);
    char out[8];
    BOOL missing = FALSE;
    const int length = ::WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &character, 1, out,
                                             sizeof out, "?", &missing);
    ASSERT_GT(length, 0);
    const std::string expected = missing ? "?" : std::string(out, static_cast<std::size_t>(length));
    if (ToWindows1251(std::string(utf8, static_cast<std::size_t>(utf8Length))) != expected &&
        ++mismatches <= 10) {
      ADD_FAILURE() << "U+" << std::hex << code;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace kmscale
