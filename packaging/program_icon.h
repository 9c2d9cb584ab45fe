// The program's icon for its windows and taskbar button: kmscale.svg rendered at the icon theme's
// sizes when the program is built, and carried in the program as a Qt resource.
#pragma once

#include <QIcon>

namespace kmscale {

QIcon ProgramIcon();

}  // namespace kmscale
