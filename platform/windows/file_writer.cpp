#include "platform/file_writer.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/absolute_path.h"
#include "platform/file_errors.h"
#include "platform/spool.h"
#include "platform/utf16.h"
#include "platform/windows/output_folder.h"

namespace kmscale {

namespace {

// An open handle, closed when the owner goes.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes now, so that a failing close is seen; true on success.
  bool Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

// The new file beside the target, with its open handle: deleted on the way out unless it has
// replaced the target. The handle is closed first, since a file open without sharing cannot be
// deleted.
class TemporaryFile {
 public:
  TemporaryFile(std::wstring name, HANDLE handle) : name_(std::move(name)), handle_(handle) {}
  ~TemporaryFile() {
    if (handle_.valid()) handle_.Close();
    if (!kept_) ::DeleteFileW(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::wstring& name() const { return name_; }
  HANDLE get() const { return handle_.get(); }
  // Closes the handle now, so that a failing close is seen; true on success.
  bool Close() { return handle_.Close(); }
  void Keep() { kept_ = true; }

 private:
  std::wstring name_;
  Handle handle_;
  bool kept_ = false;
};

void WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk =
        bytes.size() > (DWORD{1} << 30) ? DWORD{1} << 30 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    // A full disk, a quota, a lost network share; 0 written would never progress.
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
      throw EWriteError();
    }
    bytes.remove_prefix(written);
  }
}

// What a file is to hold: bytes in memory, or a spool's.
struct Content {
  std::string_view text;
  const Spool* spool = nullptr;
  std::uint64_t size() const { return spool != nullptr ? spool->size() : text.size(); }
};

void WriteAll(HANDLE file, const Content& content) {
  if (content.spool == nullptr) {
    WriteAll(file, content.text);
    return;
  }
  content.spool->ReadBack([file](std::string_view piece) { WriteAll(file, piece); });
}

// Opens what is at the path for writing, sharing it with everyone, only to learn what it is: a file
// on a disk, or something else (NUL, CON, a pipe). Nothing is changed by the opening.
Handle OpenToLook(const std::wstring& path) {
  return Handle(::CreateFileW(path.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The existing file, opened for reading and writing without sharing, as the save requires: held
// open while its replacement is written, so that no other program opens it meanwhile. Fails when
// another program holds it open, when it is read-only and when it is a folder.
Handle OpenExclusively(const std::wstring& path) {
  return Handle(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The path of the file itself, wherever symbolic links on the way lead, so that a link stays a
// link and its target is replaced. The path as given where the system cannot tell.
std::wstring FinalPath(HANDLE file, const std::wstring& path) {
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length == 0) return path;
    if (length < final.size()) {
      final.resize(length);
      return final;
    }
    final.resize(length);
  }
}

// A name for the new file beside `target`, different on each try: the target's name after a "~",
// cut where the whole would be too long for a folder entry, and a number.
std::wstring SiblingName(const std::wstring& target, unsigned attempt) {
  const std::size_t separator = target.find_last_of(L"\\/:");
  const std::size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
  std::wstring name = target.substr(nameStart);
  const std::size_t kept = 200;
  if (name.size() > kept) {
    // Never between the two halves of a surrogate pair.
    const std::size_t cut =
        (name[kept - 1] >= 0xD800 && name[kept - 1] <= 0xDBFF) ? kept - 1 : kept;
    name.resize(cut);
  }
  const std::uint64_t unique = (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64() ^
                               (std::uint64_t{attempt} * 0x9E3779B97F4A7C15u);
  wchar_t suffix[24];
  for (int i = 0; i < 16; ++i) suffix[i] = L"0123456789abcdef"[(unique >> (60 - 4 * i)) & 0xF];
  suffix[16] = L'\0';
  return target.substr(0, nameStart) + L"~" + name + L"." + suffix + L".tmp";
}

// Empties the existing file through its exclusive handle and writes it, where its folder allows no
// new file beside it.
void WriteInPlace(Handle& file, const Content& bytes) {
  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.get())) {
    throw EWriteError();
  }
  WriteAll(file.get(), bytes);
  if (!::FlushFileBuffers(file.get())) throw EWriteError();
  if (!file.Close()) throw EWriteError();
}

// The attributes of a file that its replacement takes over: hidden, system, not indexed.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Puts the complete new file in the place of the existing one. ReplaceFileW keeps the old file's
// access rights; where it cannot (some file systems and network shares do not support it), the
// new file is moved over the old one. The old file's attributes are then given to the new one
// where they differ (wine's ReplaceFileW, for one, does not keep them).
bool PutInPlace(const std::wstring& temporary, const std::wstring& target,
                std::optional<DWORD> oldAttributes) {
  const bool replaced =
      oldAttributes && ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
  if (!replaced && !::MoveFileExW(temporary.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return false;
  }
  if (oldAttributes) {
    const DWORD now = ::GetFileAttributesW(target.c_str());
    const DWORD wanted = (now & ~kKeptAttributes) | (*oldAttributes & kKeptAttributes);
    // A failure costs only the attributes; the text is saved.
    if (now != INVALID_FILE_ATTRIBUTES && now != wanted) {
      ::SetFileAttributesW(target.c_str(), wanted);
    }
  }
  return true;
}

// Writes a complete new file beside `target` and puts it in its place. `held` is the existing
// file's exclusive handle and `oldAttributes` its attributes, or not valid and nothing when there
// is none.
void Replace(const std::string& shownPath, const std::wstring& target, Handle& held,
             std::optional<DWORD> oldAttributes, const Content& bytes) {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring name;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = SiblingName(target, attempt);
    file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    // A folder the user may not write to still lets an existing, writable file be saved over.
    if (held.valid() && ::GetLastError() == ERROR_ACCESS_DENIED) {
      WriteInPlace(held, bytes);
      return;
    }
    throw EFCreateError(shownPath);
  }
  TemporaryFile temporary(name, file);

  WriteAll(temporary.get(), bytes);
  if (!::FlushFileBuffers(temporary.get())) throw EWriteError();
  if (!temporary.Close()) throw EWriteError();
  if (held.valid()) held.Close();
  if (!PutInPlace(temporary.name(), target, oldAttributes)) {
    // ReplaceFileW may fail after it has removed the old file (ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    // then the new file beside it is the only text left, and it stays.
    if (oldAttributes && ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
      temporary.Keep();
    }
    throw EFCreateError(shownPath);
  }
  temporary.Keep();
}

void WriteContent(const std::string& path, const std::string& shownPath, const Content& bytes) {
  if (path.empty() || path.back() == '\\' || path.back() == '/') throw EFCreateError(shownPath);
  const std::optional<std::wstring> wide = windows::ToUtf16(path);
  if (!wide) throw EFCreateError(shownPath);

  Handle look = OpenToLook(*wide);
  if (!look.valid()) {
    // Nothing there: a new file. A missing folder, no right to look, a folder or a file held open
    // without sharing are final.
    if (::GetLastError() != ERROR_FILE_NOT_FOUND) throw EFCreateError(shownPath);
    // A symbolic link whose target is missing is refused rather than followed to a place of its
    // choosing.
    if (::GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES) {
      throw EFCreateError(shownPath);
    }
    Handle none(INVALID_HANDLE_VALUE);
    Replace(shownPath, *wide, none, std::nullopt, bytes);
    return;
  }
  if (::GetFileType(look.get()) != FILE_TYPE_DISK) {
    // NUL, CON, a pipe: it cannot be replaced, and there is no earlier content to keep.
    WriteAll(look.get(), bytes);
    if (!look.Close()) throw EWriteError();
    return;
  }
  look.Close();

  Handle held = OpenExclusively(*wide);
  if (!held.valid()) throw EFCreateError(shownPath);
  // A read-only file is refused even where the system would let it be opened for writing (wine
  // run by the superuser does).
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(held.get(), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    throw EFCreateError(shownPath);
  }
  // A file with other names (hard links) is written in place, so that every name sees the new text.
  if (information.nNumberOfLinks > 1) {
    WriteInPlace(held, bytes);
    return;
  }
  const std::wstring target = FinalPath(held.get(), *wide);
  Replace(shownPath, target, held, information.dwFileAttributes, bytes);
}

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
  WriteContent(path, AbsolutePath(path), Content{bytes});
}

void WriteFileSafely(const std::string& path, const Spool& bytes) {
  WriteContent(path, AbsolutePath(path), Content{{}, &bytes});
}

namespace {

void WriteInFolder(const OutputFolder& folder, const std::string& name, const Content& bytes) {
  if (!folder.held().StillThere()) {
    throw EFCreateError(folder.Shown(name), "its folder has been moved away since it was opened");
  }
  WriteContent(folder.held().PathOf(name), folder.Shown(name), bytes);
}

}  // namespace

void WriteFileSafely(const OutputFolder& folder, const std::string& name, std::string_view bytes) {
  WriteInFolder(folder, name, Content{bytes});
}

void WriteFileSafely(const OutputFolder& folder, const std::string& name, const Spool& bytes) {
  WriteInFolder(folder, name, Content{{}, &bytes});
}

}  // namespace kmscale
