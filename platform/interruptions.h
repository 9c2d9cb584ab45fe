// The interruptions that end the program (Ctrl+C and the like), held back while several threads
// save files at once.
//
// A save holds them back in its own thread for the instant in which an interruption would leave a
// hidden file behind (platform/posix/new_file.h). With several threads, an interruption meant for
// the process would be taken by another thread instead and end the program in that instant; so
// while the threads run, no thread takes them, and the thread that started them waits for them,
// and may end its work in an orderly way before the interruption ends the program.
#pragma once

#include <memory>

namespace kmscale {

class HeldInterruptions {
 public:
  // Holds back SIGINT, SIGTERM, SIGHUP and every other signal that would end the program and can
  // wait (the faults cannot) in the calling thread and in every thread it starts while this object
  // lives. Windows holds back Ctrl+C and Ctrl+Break of the console (closing the console still ends
  // the program); one object at a time.
  HeldInterruptions();
  // Lets them through again: one that came meanwhile ends the program now, as it would have.
  ~HeldInterruptions();
  HeldInterruptions(const HeldInterruptions&) = delete;
  HeldInterruptions& operator=(const HeldInterruptions&) = delete;

  // Waits up to `milliseconds` for an interruption; true once one has come.
  bool Wait(int milliseconds);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kmscale
