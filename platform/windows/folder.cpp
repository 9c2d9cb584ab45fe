#include "platform/folder.h"

#include <windows.h>

#include <optional>

#include "platform/utf16.h"

namespace kmscale {

bool IsFolder(const std::string& path) {
  const std::optional<std::wstring> wide = windows::ToUtf16(path.empty() ? "." : path);
  if (!wide) return false;
  const DWORD attributes = ::GetFileAttributesW(wide->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace kmscale
