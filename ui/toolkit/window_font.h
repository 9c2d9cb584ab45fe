// The one font of every window and control.
#pragma once

#include <QFont>

namespace kmscale::toolkit {

// "MS Sans Serif" with an 11-pixel character height where it is installed, otherwise DejaVu Sans
// (a sans-serif with good Cyrillic) at the same pixel size.
QFont WindowFont();

}  // namespace kmscale::toolkit
