// The conversion to Windows-1251 of any bytes: exactly one byte for every character and every
// malformed piece, the code page's own byte where it has the character and "?" where it has not.
// The C library's conversions are the independent account checked against: its UTF-8 decoder for
// which pieces are characters, its WINDOWS-1251 table for their bytes.
#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/utf8.h"
#include "text/windows1251.h"

namespace {

// The piece converted whole by `cd`, or nothing when the C library refuses any of it.
bool Convert(iconv_t cd, std::string_view piece, std::string& out) {
  char buffer[16];
  char* source = const_cast<char*>(piece.data());  // iconv's signature; it does not write there
  std::size_t sourceLeft = piece.size();
  char* target = buffer;
  std::size_t targetLeft = sizeof buffer;
  const bool converted = iconv(cd, &source, &sourceLeft, &target, &targetLeft) != std::size_t(-1);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.assign(buffer, target);
  return converted && sourceLeft == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const iconv_t toUtf32 = iconv_open("UTF-32LE", "UTF-8");
  static const iconv_t toCodePage = iconv_open("WINDOWS-1251", "UTF-8");
  if (toUtf32 == reinterpret_cast<iconv_t>(-1) || toCodePage == reinterpret_cast<iconv_t>(-1)) {
    std::abort();
  }
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string bytes = kmscale::ToWindows1251(text);

  std::size_t at = 0;
  std::string out;
  while (!text.empty()) {
    const kmscale::Utf8Character c = kmscale::DecodeUtf8Character(text);
    const std::string_view piece = text.substr(0, c.length);
    // The C library takes the piece for one character exactly when the decoder does.
    const bool oneCharacter = Convert(toUtf32, piece, out) && out.size() == 4;
    if (oneCharacter == c.malformed()) std::abort();
    // Beyond the basic multilingual plane the code page has nothing (glibc drops the tag
    // characters there instead of refusing them).
    char expected = '?';
    if (!c.malformed() && c.code <= 0xFFFF && Convert(toCodePage, piece, out) && out.size() == 1) {
      expected = out[0];
    }
    if (at >= bytes.size() || bytes[at] != expected) std::abort();
    ++at;
    text.remove_prefix(c.length);
  }
  if (at != bytes.size()) std::abort();
  return 0;
}
