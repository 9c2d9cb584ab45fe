// What an X11 window manager is told about a window beyond what Qt tells it.
#pragma once

class QWidget;

namespace kmscale::toolkit {

// Asks the window manager to leave the window off the taskbar and the task switcher
// (_NET_WM_STATE_SKIP_TASKBAR), as Windows leaves an owned window: the program's windows other
// than the main one share its entry. To be called while the window is not mapped, as when it is
// about to be shown. Nothing on a platform other than X11.
void KeepOffTheTaskbar(QWidget& window);

}  // namespace kmscale::toolkit
