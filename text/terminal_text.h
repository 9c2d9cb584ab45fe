// Messages as the terminal is given them: a control character taken from an argument (escape,
// bell, a line break) would act on the terminal instead of being seen, so it is shown escaped.
#pragma once

#include <string>
#include <string_view>

namespace kmscale::cli {

// The UTF-8 text with every control character (C0, DEL and C1) written as "\xHH" with its code in
// hexadecimal; everything else, backslashes and malformed bytes included, stays as it is.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace kmscale::cli
