#include "packaging/program_icon.h"

#include <QDirIterator>

namespace kmscale {

QIcon ProgramIcon() {
  // One picture per size, each sharper at its own size than any scaled from another.
  QIcon icon;
  QDirIterator pictures(":/kmscale/icons", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
  while (pictures.hasNext()) icon.addFile(pictures.next());
  return icon;
}

}  // namespace kmscale
