#include "ui/toolkit/qt/application_title.h"

namespace kmscale::toolkit {

QString ApplicationTitle(const QString& executablePath) {
  // Qt gives file paths with "/" between folders on every platform.
  QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype stop = name.indexOf(QLatin1Char('.'));
  if (stop >= 0) name.truncate(stop);
  // A first character outside the basic plane is two UTF-16 units; both stay as they are.
  const qsizetype first = (!name.isEmpty() && name.at(0).isHighSurrogate()) ? 2 : 1;
  if (name.size() <= first) return name;
  return name.left(first) + name.mid(first).toLower();
}

}  // namespace kmscale::toolkit
