// How the program was asked to show its main window when it was started.
#pragma once

namespace kmscale::toolkit {

enum class ShowState { Normal, Maximized, Minimized };

// On Windows the show command the program was started with (maximised, or minimised without
// activation); elsewhere no platform passes one, and the window opens normally.
ShowState StartupShowState();

}  // namespace kmscale::toolkit
