#include "platform/file_reader.h"

#include <windows.h>

#include <optional>

#include "platform/absolute_path.h"
#include "platform/file_errors.h"
#include "platform/utf16.h"

namespace kmscale {

std::string ReadWholeFile(const std::string& path, std::size_t most) {
  const std::optional<std::wstring> wide = windows::ToUtf16(path);
  if (!wide) throw EFOpenError(AbsolutePath(path));
  // Shared for reading and writing, as a spreadsheet that has the table open allows.
  const HANDLE file = ::CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw EFOpenError(AbsolutePath(path));
  std::string bytes;
  char buffer[65536];
  bool failed = false;
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
      failed = true;
      break;
    }
    if (n == 0) break;
    if (n > most - bytes.size()) {
      ::CloseHandle(file);
      throw EFTooLargeError(AbsolutePath(path), most);
    }
    bytes.append(buffer, n);
  }
  ::CloseHandle(file);
  if (failed) throw EFOpenError(AbsolutePath(path));
  return bytes;
}

}  // namespace kmscale
