// The signals whose default action ends the program: every one of them can be caught but SIGKILL,
// which therefore is not among them. A save's hidden name must not outlive any of them.
#pragma once

#include <signal.h>

namespace kmscale::posix {

struct EndingSignals {
  int numbers[NSIG] = {};
  int count = 0;
  // Those that can wait: all but the faults (SIGSEGV and the like, and SIGABRT), which come from
  // the instruction the thread runs and end it whatever its mask.
  sigset_t held;
};

// The real-time signals' numbers are known only at run time, so the list is made at the first
// call.
const EndingSignals& TheEndingSignals();

}  // namespace kmscale::posix
