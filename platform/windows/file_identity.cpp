#include "platform/file_identity.h"

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/utf16.h"

namespace kmscale {

namespace {

// A file by its volume and file index, or a name yet to be made in a folder known the same way, or,
// where not even the folder can be found, the path's full form.
struct Identity {
  bool found = false;
  DWORD volume = 0;
  std::uint64_t index = 0;
  std::wstring name;  // in the folder `volume`/`index`; empty for an existing file
  std::wstring text;  // when not found
};

// The volume and index of what the handle has open; nothing for a pipe or a console.
std::optional<Identity> IdentityOfHandle(HANDLE handle, bool folderWanted) {
  BY_HANDLE_FILE_INFORMATION information;
  if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &information)) {
    return std::nullopt;
  }
  const bool folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (folder != folderWanted) return std::nullopt;
  Identity identity;
  identity.found = true;
  identity.volume = information.dwVolumeSerialNumber;
  identity.index = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  return identity;
}

// Opened for no access at all, sharing everything, so that nothing held open elsewhere is in the
// way; symbolic links followed.
std::optional<Identity> IdentityOfPath(const std::wstring& path, bool folderWanted) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<Identity> identity = IdentityOfHandle(handle, folderWanted);
  ::CloseHandle(handle);
  return identity;
}

// The full path: backslashes, "." and ".." taken out, trailing dots and blanks of the name dropped
// as Windows drops them.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

Identity IdentityOf(const std::string& path) {
  if (path == "-") {
    // The standard output, which is a file only when it was sent to one.
    if (std::optional<Identity> output =
            IdentityOfHandle(::GetStdHandle(STD_OUTPUT_HANDLE), false)) {
      return *output;
    }
    Identity pipe;
    pipe.text = L"-";
    return pipe;
  }
  Identity identity;
  const std::optional<std::wstring> wide = windows::ToUtf16(path);
  if (!wide) {
    identity.text = std::wstring(path.begin(), path.end());
    return identity;
  }
  const std::wstring full = FullPath(*wide);
  if (std::optional<Identity> existing = IdentityOfPath(full, false)) return *existing;
  const bool nothingThere = ::GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES &&
                            ::GetLastError() == ERROR_FILE_NOT_FOUND;
  const std::size_t separator = full.find_last_of(L"\\/");
  if (nothingThere && separator != std::wstring::npos && separator + 1 < full.size()) {
    // The folder's own path keeps its separator where it is a drive's root ("C:\").
    const std::wstring folder = full.substr(0, separator == 2 ? separator + 1 : separator);
    if (std::optional<Identity> inFolder = IdentityOfPath(folder, true)) {
      inFolder->name = full.substr(separator + 1);
      return *inFolder;
    }
  }
  identity.text = full;
  return identity;
}

// Names as the file system compares them: without regard to case.
bool SameName(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool SameOutputFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  const Identity a = IdentityOf(first);
  const Identity b = IdentityOf(second);
  if (a.found != b.found) return false;
  if (!a.found) return SameName(a.text, b.text);
  return a.volume == b.volume && a.index == b.index && SameName(a.name, b.name);
}

}  // namespace kmscale
