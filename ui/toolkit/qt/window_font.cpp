#include "ui/toolkit/qt/window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace kmscale::toolkit {

QFont WindowFont() {
  const QString designed = QStringLiteral("MS Sans Serif");
  QFont font(QFontDatabase::families().contains(designed) ? designed
                                                          : QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  return font;
}

}  // namespace kmscale::toolkit
