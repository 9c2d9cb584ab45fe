#include "ui/toolkit/startup_show_state.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kmscale::toolkit {

ShowState StartupShowState() {
#ifdef _WIN32
  STARTUPINFOW info{};
  info.cb = sizeof(info);
  GetStartupInfoW(&info);
  if ((info.dwFlags & STARTF_USESHOWWINDOW) != 0) {
    if (info.wShowWindow == SW_SHOWMAXIMIZED) return ShowState::Maximized;
    if (info.wShowWindow == SW_SHOWMINNOACTIVE) return ShowState::Minimized;
  }
#endif
  return ShowState::Normal;
}

}  // namespace kmscale::toolkit
