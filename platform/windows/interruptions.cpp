#include "platform/interruptions.h"

#include <windows.h>

namespace kmscale {

// Ctrl+C ends a console program from a thread of its own, as it does a single save.
struct HeldInterruptions::State {};

HeldInterruptions::HeldInterruptions() = default;
HeldInterruptions::~HeldInterruptions() = default;

bool HeldInterruptions::Wait(int milliseconds) {
  ::Sleep(static_cast<DWORD>(milliseconds));
  return false;
}

}  // namespace kmscale
