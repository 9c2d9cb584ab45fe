#include "platform/standard_streams.h"

#include <io.h>
#include <windows.h>

#include "platform/utf16.h"

namespace kmscale {

namespace {

// The console behind the stream, or nothing when the stream goes to a pipe, a file or NUL.
HANDLE ConsoleOf(std::FILE* stream) {
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

}  // namespace

bool WriteBytes(std::FILE* stream, std::string_view bytes) {
  if (std::fflush(stream) != 0) return false;
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
  if (handle == INVALID_HANDLE_VALUE) return false;
  // Straight to the handle: a pipe set to return at once (PIPE_NOWAIT) takes nothing while it is
  // full and says so with 0 bytes written, which the C runtime takes for an error.
  const bool pipe = ::GetFileType(handle) == FILE_TYPE_PIPE;
  while (!bytes.empty()) {
    const DWORD chunk =
        bytes.size() > (DWORD{1} << 30) ? DWORD{1} << 30 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      if (!pipe) return false;
      ::Sleep(1);  // the reader makes room
      continue;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool WriteText(std::FILE* stream, std::string_view utf8) {
  const HANDLE console = ConsoleOf(stream);
  if (console == nullptr) return WriteBytes(stream, utf8);
  // What the stream holds goes first, so that the order of the texts is kept.
  if (std::fflush(stream) != 0) return false;
  const std::wstring text = windows::ToUtf16Replacing(utf8);
  std::wstring_view rest = text;
  while (!rest.empty()) {
    DWORD chunk = rest.size() > 8192 ? 8192 : static_cast<DWORD>(rest.size());
    // Never between the two halves of a surrogate pair.
    if (chunk < rest.size() && rest[chunk - 1] >= 0xD800 && rest[chunk - 1] <= 0xDBFF) --chunk;
    DWORD written = 0;
    if (!::WriteConsoleW(console, rest.data(), chunk, &written, nullptr) || written == 0) {
      return false;
    }
    rest.remove_prefix(written);
  }
  return true;
}

bool IsTerminal(std::FILE* stream) {
  return ConsoleOf(stream) != nullptr;
}

}  // namespace kmscale
