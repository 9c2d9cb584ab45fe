#include "platform/standard_streams.h"

#include <io.h>
#include <windows.h>

#include "platform/windows/utf16.h"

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

bool WriteText(std::FILE* stream, std::string_view utf8) {
  const HANDLE console = ConsoleOf(stream);
  if (console == nullptr) return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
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

bool WriteBytes(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
         std::fflush(stream) == 0;
}

bool IsTerminal(std::FILE* stream) {
  return ConsoleOf(stream) != nullptr;
}

}  // namespace kmscale
