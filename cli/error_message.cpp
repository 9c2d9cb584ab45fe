#include "cli/error_message.h"

namespace kmscale::cli {

std::string WithFullStop(const std::string& message) {
  // Compared as a byte without sign: the last byte of a Cyrillic character is above 0x7F.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace kmscale::cli
