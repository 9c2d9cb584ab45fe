#include "platform/file_writer.h"
#include "text/windows1251.h"

namespace kmscale {

void SaveReportFile(const std::string& path, std::string_view utf8Text) {
  WriteFileSafely(path, ToWindows1251(utf8Text));
}

}  // namespace kmscale
