#include "platform/file_removal.h"

#include <windows.h>

#include <optional>

#include "platform/utf16.h"
#include "platform/windows/output_folder.h"

namespace kmscale {

Removal RemoveFile(const OutputFolder& folder, const std::string& name) {
  const std::optional<std::wstring> wide = windows::ToUtf16(folder.held().PathOf(name));
  if (!wide) return Removal::kNothing;
  const DWORD attributes = ::GetFileAttributesW(wide->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Removal::kNothing
                                                                          : Removal::kFailed;
  }
  // A folder, or a symbolic link to one, is no file.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Removal::kNothing;
  return ::DeleteFileW(wide->c_str()) ? Removal::kRemoved : Removal::kFailed;
}

}  // namespace kmscale
