#include "text/error_text.h"

namespace kmscale {

std::string ErrorDisplayText(std::string message) {
  // Every character outside ASCII is a byte of 0x80 or more in the code page, and the last byte of
  // its UTF-8 form is 0x80 or more too, so the last UTF-8 byte decides the same way.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace kmscale
