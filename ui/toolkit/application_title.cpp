#include "ui/toolkit/application_title.h"

namespace kmscale::toolkit {

ApplicationTitleParts SplitApplicationTitle(std::u16string_view path,
                                            std::u16string_view separators) {
  const std::size_t folder = path.find_last_of(separators);
  std::u16string_view name = folder == std::u16string_view::npos ? path : path.substr(folder + 1);
  name = name.substr(0, name.find(u'.'));
  // A first character outside the basic plane is two UTF-16 units; both stay as they are.
  const std::size_t first = (!name.empty() && name[0] >= 0xD800 && name[0] <= 0xDBFF) ? 2 : 1;
  if (name.size() <= first) return {std::u16string(name), {}};
  return {std::u16string(name.substr(0, first)), std::u16string(name.substr(first))};
}

}  // namespace kmscale::toolkit
