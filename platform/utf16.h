// UTF-8, the program's text everywhere, and UTF-16, the text of the wide-character Win32 calls:
// for the Windows side of the platform layer and the Win32 toolkit backend, and built on Windows
// only (platform/windows/utf16.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kmscale::windows {

// The UTF-16 form of UTF-8 text; nothing when the text is not well-formed UTF-8 (a path in such
// bytes names no file).
std::optional<std::wstring> ToUtf16(std::string_view utf8);

// The UTF-16 form of UTF-8 text, each malformed piece of it as U+FFFD: for showing, not for naming.
std::wstring ToUtf16Replacing(std::string_view utf8);

// The UTF-8 form of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::wstring_view utf16);

}  // namespace kmscale::windows
