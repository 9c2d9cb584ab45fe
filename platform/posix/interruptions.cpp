#include "platform/interruptions.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>

#include "platform/posix/ending_signals.h"

namespace kmscale {

struct HeldInterruptions::State {
  sigset_t held;
  sigset_t before;
  int signal = 0;  // the interruption that came, 0 while none has
};

HeldInterruptions::HeldInterruptions() : state_(std::make_unique<State>()) {
  state_->held = posix::TheEndingSignals().held;
  ::pthread_sigmask(SIG_BLOCK, &state_->held, &state_->before);
}

HeldInterruptions::~HeldInterruptions() {
  ::pthread_sigmask(SIG_SETMASK, &state_->before, nullptr);
  // Taken by Wait, so sent again: the program's action for it (by default the end) follows.
  if (state_->signal != 0) ::raise(state_->signal);
}

bool HeldInterruptions::Wait(int milliseconds) {
  if (state_->signal != 0) return true;
  const timespec timeout = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  const int signal = ::sigtimedwait(&state_->held, nullptr, &timeout);
  // Linux keeps a held signal even where the program ignores it (SIGINT of a job started in the
  // background, SIGHUP under nohup); ignored it stays.
  struct sigaction action;
  if (signal > 0 && ::sigaction(signal, nullptr, &action) == 0 &&
      ((action.sa_flags & SA_SIGINFO) != 0 || action.sa_handler != SIG_IGN)) {
    state_->signal = signal;
  }
  return state_->signal != 0;
}

}  // namespace kmscale
