#include "ui/toolkit/qt/access_keys.h"

#include <QKeyEvent>

namespace kmscale::toolkit {

bool TypesWithAlt(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const QString text = event.text();
  return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
         !text.isEmpty() && text.front().isPrint();
}

}  // namespace kmscale::toolkit
