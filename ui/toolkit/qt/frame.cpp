#include "ui/toolkit/qt/frame.h"

#include <algorithm>

namespace kmscale::toolkit {

QMargins FrameInUse(const QMargins& reported) {
  return reported.isNull() ? kClassicFrame : reported;
}

QSize ClientSize(int outerWidth, int outerHeight, const QMargins& frame) {
  return QSize(std::max(0, outerWidth - frame.left() - frame.right()),
               std::max(0, outerHeight - frame.top() - frame.bottom()));
}

}  // namespace kmscale::toolkit
