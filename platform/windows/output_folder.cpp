#include "platform/windows/output_folder.h"

#include <optional>
#include <string_view>

#include "platform/utf16.h"

namespace kmscale {

namespace {

// The folder's path with every link and junction on the way resolved, in the ordinary form where
// it has one ("C:\x" rather than "\\?\C:\x", "\\server\share\x" rather than
// "\\?\UNC\server\share\x"), so that its files are reached as the path of a file given by the user
// is.
std::optional<std::wstring> FinalPath(HANDLE folder) {
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFinalPathNameByHandleW(folder, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length == 0) return std::nullopt;
    if (length < final.size()) {
      final.resize(length);
      break;
    }
    final.resize(length);
  }
  constexpr std::wstring_view kLong = L"\\\\?\\";
  constexpr std::wstring_view kLongShare = L"\\\\?\\UNC\\";
  if (final.starts_with(kLongShare)) {
    final = L"\\\\" + final.substr(kLongShare.size());
  } else if (final.starts_with(kLong) && final.size() >= kLong.size() + 2 &&
             final[kLong.size() + 1] == L':') {
    final = final.substr(kLong.size());
  }
  if (final.back() != L'\\') final += L'\\';
  return final;
}

}  // namespace

OutputFolder::OutputFolder(const std::string& path) : path_(path) {
  const std::optional<std::wstring> wide = windows::ToUtf16(path.empty() ? "." : path);
  if (!wide) return;
  // Shared for reading and writing, so that its files may be made, renamed and removed, but not
  // for deleting: the folder itself cannot be renamed, moved or removed while it is held.
  const HANDLE handle = ::CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION information;
  const std::optional<std::wstring> final =
      ::GetFileInformationByHandle(handle, &information) &&
              (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
          ? FinalPath(handle)
          : std::nullopt;
  if (!final) {
    ::CloseHandle(handle);
    return;
  }
  held_ = std::make_unique<Held>();
  held_->handle = handle;
  held_->path = windows::ToUtf8(*final);
  held_->volume = information.dwVolumeSerialNumber;
  held_->index = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
}

bool OutputFolder::Held::StillThere() const {
  const std::optional<std::wstring> wide = windows::ToUtf16(path);
  if (!wide) return false;
  const HANDLE now =
      ::CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (now == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = ::GetFileInformationByHandle(now, &information) != 0;
  ::CloseHandle(now);
  return known && information.dwVolumeSerialNumber == volume &&
         ((std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow) == index;
}

OutputFolder::~OutputFolder() {
  if (held_) ::CloseHandle(held_->handle);
}

}  // namespace kmscale
