// The rule that makes the application title, the name the program goes by in its error boxes, of
// the path of its own executable file. Each backend lower-cases by its own system's rule.
#pragma once

#include <string>
#include <string_view>

namespace kmscale::toolkit {

// The file name in `path` (UTF-16) without its folder (after the last of `separators`), cut at its
// first full stop: its first character as it is, and the rest, which the title has lower-cased.
struct ApplicationTitleParts {
  std::u16string first;
  std::u16string rest;
};
ApplicationTitleParts SplitApplicationTitle(std::u16string_view path,
                                            std::u16string_view separators);

}  // namespace kmscale::toolkit
