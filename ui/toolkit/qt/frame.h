// From a window's designed outer size to the client size that Qt sizes a window by.
#pragma once

#include <QMargins>
#include <QSize>

namespace kmscale::toolkit {

// The frame the designs were drawn for: 4-pixel borders and a 19-pixel caption. The 19-pixel menu
// bar is inside the client area, as Qt has it.
inline constexpr QMargins kClassicFrame{4, 4 + 19, 4, 4};

// The frame to size by: the one the window system reports, or the classic frame while it reports
// none (before the window is framed, or with no window manager at all).
QMargins FrameInUse(const QMargins& reported);

// The client size of a window of the outer size inside the frame, never negative.
QSize ClientSize(int outerWidth, int outerHeight, const QMargins& frame);

}  // namespace kmscale::toolkit
