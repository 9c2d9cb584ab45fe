#include "ui/toolkit/qt/application_title.h"

#include "ui/toolkit/application_title.h"

namespace kmscale::toolkit {

QString ApplicationTitle(const QString& executablePath) {
  // Qt gives file paths with "/" between folders on every platform.
  const ApplicationTitleParts parts = SplitApplicationTitle(executablePath.toStdU16String(), u"/");
  return QString::fromStdU16String(parts.first) + QString::fromStdU16String(parts.rest).toLower();
}

}  // namespace kmscale::toolkit
