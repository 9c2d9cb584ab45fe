// The one font of every window and control.
#pragma once

#include <QFont>

namespace kmscale::toolkit {

// "MS Sans Serif" with an 11-pixel character height where it is installed, otherwise Liberation
// Sans (a sans-serif with good Cyrillic) at the same pixel size: its letters are about as wide as
// the designed font's, so every label still fits the place left for it before the next field.
QFont WindowFont();

}  // namespace kmscale::toolkit
