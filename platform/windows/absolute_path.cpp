#include "platform/absolute_path.h"

#include <windows.h>

#include "platform/utf16.h"

namespace kmscale {

// GetFullPathNameW gives what the save dialog gives: the path joined to the working folder (or to
// the working folder of its drive, for "D:report.txt"), with backslashes and "." and ".." resolved.
// Drive paths ("C:\...") and UNC paths ("\\server\share\...") are already full and keep their form.
std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  const std::optional<std::wstring> wide = windows::ToUtf16(path);
  if (!wide) return path;
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(wide->c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return windows::ToUtf8(full);
    }
    full.resize(length);
  }
}

}  // namespace kmscale
