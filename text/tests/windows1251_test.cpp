#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#if __has_include(<iconv.h>)
#include <iconv.h>
#endif

namespace kmscale {
namespace {

TEST(ToWindows1251Test, Bytes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string expected;
  };
  const Case cases[] = {
      {"Cyrillic word", "Вычислил:", "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB\x3A"},
      {"line breaks kept as they are", "км\r\nD\r\n\n", "\xEA\xEC\r\nD\r\n\n"},
      {"Latin C beside Cyrillic e", "Cе", "C\xE5"},
      {"letters and signs of the upper half", "ЁёЎў№€", "\xA8\xB8\xA1\xA2\xB9\x88"},
      {"first and last of the alphabet", "Ааяя", "\xC0\xE0\xFF\xFF"},
      {"characters outside the code page", "a中b😀cäd", "a?b?c?d"},
      {"malformed UTF-8, one mark per byte", "a\xFF\xC3z", "a??z"},
      {"overlong and surrogate forms", "\xC0\x80|\xE0\x80\x80|\xED\xA0\x80", "??|???|???"},
      {"sequence cut off at the end", "ж\xD0", "\xE6?"},
      {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToWindows1251(c.utf8), c.expected);
  }
}

// Every byte read back as the character the code page gives it and written again as the same byte;
// the unassigned 98 is the one exception.
TEST(FromWindows1251Test, EveryByteAndBack) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::string text = FromWindows1251(byte);
    if (b == 0x98) {
      EXPECT_EQ(text, "\xEF\xBF\xBD");
      continue;
    }
    EXPECT_EQ(ToWindows1251(text), byte);
  }
  EXPECT_EQ(FromWindows1251("\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB\x3A\r\n\xB9"), "Вычислил:\r\n№");
}

#if __has_include(<iconv.h>)
std::string Utf8(std::uint32_t code) {
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    s += static_cast<char>(0xE0 | (code >> 12));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (code >> 18));
    s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

// The table against the C library's own conversion, an independent account of the code page, for
// every character of the basic multilingual plane. (Beyond it the code page has nothing; glibc
// drops the tag characters U+E0000 to U+E007F there instead of refusing them.)
TEST(ToWindows1251Test, AgreesWithTheCLibraryForEveryCharacter) {
  iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the C library has no Windows-1251";
  int mismatches = 0;
  for (std::uint32_t code = 1; code <= 0xFFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    std::string in = Utf8(code);
    char out[8];
    char* source = in.data();
    std::size_t sourceLeft = in.size();
    char* target = out;
    std::size_t targetLeft = sizeof out;
    // A character the code page lacks: glibc refuses it (-1), musl writes "*" and counts it as an
    // irreversible conversion; both count none for a character the code page has.
    const bool converted = iconv(cd, &source, &sourceLeft, &target, &targetLeft) == 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::string expected = converted ? std::string(out, target) : "?";
    if (ToWindows1251(in) != expected && ++mismatches <= 10) {
      ADD_FAILURE() << "U+" << std::hex << code;
    }
  }
  iconv_close(cd);
  EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
}  // namespace kmscale
