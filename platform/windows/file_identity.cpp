#include "platform/file_identity.h"

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/utf16.h"
#include "platform/windows/output_folder.h"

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
  bool nullDevice = false;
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

// Names as the file system compares them: without regard to case.
bool SameName(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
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
  // NUL in any case and in any folder, which Windows takes for the device itself.
  if (SameName(full, L"\\\\.\\NUL")) {
    identity.nullDevice = true;
    return identity;
  }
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

}  // namespace

bool SameOutputFile(const std::string& first, const std::string& second) {
  const Identity a = IdentityOf(first);
  const Identity b = IdentityOf(second);
  if (a.nullDevice || b.nullDevice) return false;
  if (first == second) return true;
  if (a.found != b.found) return false;
  if (!a.found) return SameName(a.text, b.text);
  return a.volume == b.volume && a.index == b.index && SameName(a.name, b.name);
}

namespace {

struct FolderOfNames {
  std::wstring folder;                                      // its full path, with a separator
  std::vector<std::pair<std::size_t, std::wstring>> names;  // the path's index, the name in it
};

// What the name shows of its file, and the spelling of the folder's entry it finds.
struct Found {
  BY_HANDLE_FILE_INFORMATION information;
  bool ownSpelling = false;
};

std::optional<Found> FindExisting(const std::wstring& path, const std::wstring& name) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  Found found;
  const bool known = ::GetFileInformationByHandle(handle, &found.information) != 0;
  ::CloseHandle(handle);
  if (!known) return std::nullopt;
  WIN32_FIND_DATAW entry;
  const HANDLE search = ::FindFirstFileW(path.c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    found.ownSpelling = name == entry.cFileName;
    ::FindClose(search);
  }
  return found;
}

std::wstring Appearance(const BY_HANDLE_FILE_INFORMATION& i) {
  return std::to_wstring(i.dwVolumeSerialNumber) + L":" + std::to_wstring(i.nFileSizeHigh) + L":" +
         std::to_wstring(i.nFileSizeLow) + L":" + std::to_wstring(i.dwFileAttributes) + L":" +
         std::to_wstring(i.ftLastWriteTime.dwHighDateTime) + L":" +
         std::to_wstring(i.ftLastWriteTime.dwLowDateTime) + L":" +
         std::to_wstring(i.ftCreationTime.dwHighDateTime) + L":" +
         std::to_wstring(i.ftCreationTime.dwLowDateTime);
}

constexpr std::string_view kProbeMark = "kmscale name probe ";

void CompareExisting(const FolderOfNames& group, std::vector<std::size_t>& earlier,
                     std::vector<bool>& exists) {
  std::map<std::pair<DWORD, std::uint64_t>, std::size_t> numbers;
  std::map<std::wstring, std::pair<std::size_t, bool>> appearances;  // index, own spelling
  for (const auto& [index, name] : group.names) {
    const std::optional<Found> found = FindExisting(group.folder + name, name);
    if (!found) continue;
    exists[index] = true;
    const BY_HANDLE_FILE_INFORMATION& i = found->information;
    const std::uint64_t number = (std::uint64_t{i.nFileIndexHigh} << 32) | i.nFileIndexLow;
    const auto [same, added] = numbers.emplace(std::pair(i.dwVolumeSerialNumber, number), index);
    if (!added) {
      earlier[index] = same->second;
      continue;
    }
    const auto [look, first] =
        appearances.emplace(Appearance(i), std::pair(index, found->ownSpelling));
    if (!first && (!found->ownSpelling || !look->second.second)) {
      earlier[index] = look->second.first;
    }
  }
}

void ProbeNew(const FolderOfNames& group, std::vector<std::size_t>& earlier,
              const std::vector<bool>& exists) {
  std::vector<std::wstring> made;
  for (const auto& [index, name] : group.names) {
    if (exists[index] || earlier[index] != kNoEarlierPath) continue;
    const std::wstring path = group.folder + name;
    const HANDLE probe = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      made.push_back(path);
      const std::string mark = std::string(kProbeMark) + std::to_string(index) + "\n";
      DWORD written = 0;
      const bool complete =
          ::WriteFile(probe, mark.data(), static_cast<DWORD>(mark.size()), &written, nullptr) &&
          written == mark.size();
      ::CloseHandle(probe);
      if (!complete) break;
      continue;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    const HANDLE found =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    char text[64];
    DWORD length = 0;
    if (found != INVALID_HANDLE_VALUE) {
      if (!::ReadFile(found, text, sizeof text, &length, nullptr)) length = 0;
      ::CloseHandle(found);
    }
    const std::string_view read(text, length);
    std::size_t other = 0;
    if (!read.starts_with(kProbeMark) ||
        std::from_chars(read.data() + kProbeMark.size(), read.data() + read.size(), other).ec !=
            std::errc()) {
      continue;  // made meanwhile by another program
    }
    earlier[index] = other;
  }
  for (auto path = made.rbegin(); path != made.rend(); ++path) ::DeleteFileW(path->c_str());
}

}  // namespace

bool SameOutputFile(const std::string& path, const OutputFolder& folder, const std::string& name) {
  return SameOutputFile(path, folder.held().PathOf(name));
}

std::vector<std::size_t> PathsOfOneFile(const std::vector<PathIn>& paths) {
  std::vector<std::string> full;
  full.reserve(paths.size());
  for (const PathIn& path : paths) {
    full.push_back(path.folder != nullptr ? path.folder->held().PathOf(path.path) : path.path);
  }
  return PathsOfOneFile(full);
}

std::vector<std::size_t> PathsOfOneFile(const std::vector<std::string>& paths) {
  std::vector<std::size_t> earlier(paths.size(), kNoEarlierPath);
  std::map<std::pair<DWORD, std::uint64_t>, FolderOfNames> groups;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i] == "-") continue;
    const std::optional<std::wstring> wide = windows::ToUtf16(paths[i]);
    if (!wide) continue;
    const std::wstring full = FullPath(*wide);
    if (SameName(full, L"\\\\.\\NUL")) continue;
    const std::size_t separator = full.find_last_of(L"\\/");
    if (separator == std::wstring::npos || separator + 1 >= full.size()) continue;
    const std::wstring folder = full.substr(0, separator == 2 ? separator + 1 : separator);
    const std::optional<Identity> id = IdentityOfPath(folder, true);
    if (!id) continue;
    FolderOfNames& group = groups[std::pair(id->volume, id->index)];
    if (group.folder.empty()) group.folder = full.substr(0, separator + 1);
    group.names.emplace_back(i, full.substr(separator + 1));
  }
  std::vector<bool> exists(paths.size(), false);
  for (const auto& [id, group] : groups) {
    if (group.names.size() < 2) continue;
    CompareExisting(group, earlier, exists);
    ProbeNew(group, earlier, exists);
  }
  return earlier;
}

}  // namespace kmscale
