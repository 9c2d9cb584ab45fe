#include "platform/spool_file.h"

#include <windows.h>

#include <string>

#include "platform/utf16.h"

namespace kmscale {

namespace {

// The user's temporary folder, with the separator at its end; empty where there is none.
std::wstring TemporaryFolder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  const DWORD length = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (length == 0 || length > folder.size()) return {};
  folder.resize(length);
  return folder;
}

}  // namespace

std::string SpoolFolder() {
  std::wstring folder = TemporaryFolder();
  if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return windows::ToUtf8(folder);
}

struct Spool::File {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::uint64_t end = 0;
};

Spool::File* MakeSpoolFile() {
  const std::wstring folder = TemporaryFolder();
  if (folder.empty()) return nullptr;
  std::wstring name(MAX_PATH + 1, L'\0');
  if (::GetTempFileNameW(folder.c_str(), L"kms", 0, name.data()) == 0) return nullptr;
  name.resize(name.find(L'\0'));
  // Kept in the cache where it can be, and gone with its handle.
  const HANDLE handle = ::CreateFileW(
      name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    ::DeleteFileW(name.c_str());
    return nullptr;
  }
  auto* file = new Spool::File;
  file->handle = handle;
  return file;
}

void CloseSpoolFile(Spool::File* file) {
  ::CloseHandle(file->handle);
  delete file;
}

bool WriteSpoolFile(Spool::File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk =
        bytes.size() > (DWORD{1} << 30) ? DWORD{1} << 30 : static_cast<DWORD>(bytes.size());
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(file.end);
    at.OffsetHigh = static_cast<DWORD>(file.end >> 32);
    DWORD written = 0;
    if (!::WriteFile(file.handle, bytes.data(), chunk, &written, &at) || written == 0) return false;
    file.end += written;
    bytes.remove_prefix(written);
  }
  return true;
}

long long ReadSpoolFile(Spool::File& file, std::uint64_t offset, char* buffer, std::size_t size) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD read = 0;
  const DWORD chunk = size > (DWORD{1} << 30) ? DWORD{1} << 30 : static_cast<DWORD>(size);
  if (!::ReadFile(file.handle, buffer, chunk, &read, &at)) {
    return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  }
  return read;
}

}  // namespace kmscale
