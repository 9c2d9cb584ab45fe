// The application title from the executable's path, in the UTF-16 of the Win32 calls.
#pragma once

#include <string>
#include <string_view>

namespace kmscale::toolkit {

// The file name without its folder (after the last "\" or "/"), cut at its first full stop, with
// every letter after the first character lower-cased: "C:\Tools\ABC.DEF.EXE" gives "Abc".
std::wstring ApplicationTitle(std::wstring_view executablePath);

}  // namespace kmscale::toolkit
