#include "platform/interruptions.h"

#include <windows.h>

namespace kmscale {

namespace {

// Set by the console's control handler, which the system runs in a thread of its own; made once
// and kept, so that a handler still running as the holding ends never sets a closed event.
HANDLE Interruption() {
  static const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

// Ctrl+C and Ctrl+Break are taken; closing the console, logging off and shutting down end the
// program as they would have.
BOOL WINAPI TakeInterruption(DWORD type) {
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
  ::SetEvent(Interruption());
  return TRUE;
}

}  // namespace

struct HeldInterruptions::State {};

HeldInterruptions::HeldInterruptions() {
  ::ResetEvent(Interruption());
  ::SetConsoleCtrlHandler(&TakeInterruption, TRUE);
}

HeldInterruptions::~HeldInterruptions() {
  ::SetConsoleCtrlHandler(&TakeInterruption, FALSE);
  // As the system's own handler ends a console program on Ctrl+C.
  if (::WaitForSingleObject(Interruption(), 0) == WAIT_OBJECT_0) {
    ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  }
}

bool HeldInterruptions::Wait(int milliseconds) {
  return ::WaitForSingleObject(Interruption(), static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

}  // namespace kmscale
