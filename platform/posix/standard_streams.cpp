#include "platform/standard_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace kmscale {

// Straight to the descriptor rather than through the stream's buffer: a non-blocking descriptor
// refuses a write with EAGAIN when the pipe is full, and the C library would drop the bytes its
// buffer held. The program waits for room instead.
bool WriteBytes(std::FILE* stream, std::string_view utf8) {
  if (std::fflush(stream) != 0) return false;
  const int fd = ::fileno(stream);
  while (!utf8.empty()) {
    const ssize_t written = ::write(fd, utf8.data(), utf8.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room = {fd, POLLOUT, 0};
      ::poll(&room, 1, -1);
      continue;
    }
    if (written <= 0) return false;
    utf8.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool WriteText(std::FILE* stream, std::string_view utf8) {
  return WriteBytes(stream, utf8);
}

bool IsTerminal(std::FILE* stream) {
  return ::isatty(::fileno(stream)) == 1;
}

}  // namespace kmscale
