#include "ui/toolkit/save_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/native.h"

namespace kmscale::toolkit {

namespace {

struct QtFilterEntry {
  QString text;     // shown in the dialog
  QString pattern;  // the files it lists
  QString nameFilter() const { return text + QStringLiteral(" (") + pattern + QLatin1Char(')'); }
};

std::vector<QtFilterEntry> QtFilterEntries(const std::string& filter) {
  std::vector<QtFilterEntry> entries;
  for (const FilterEntry& entry : FilterEntries(filter)) {
    QString pattern = QString::fromStdString(entry.Pattern);
    // "*.*" means every file, as on Windows; to Qt it would mean only names with a full stop.
    if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    entries.push_back({QString::fromStdString(entry.Text), pattern});
  }
  return entries;
}

// Qt's own dialog puts the extension of an entry the user picks onto the name in its name field
// ("Километр.txt" becomes "Километр.doc" with "Word"). Here an entry only decides which files are
// listed: the name stays as typed.
void KeepTheNameWhenAnEntryIsPicked(QFileDialog& dialog, const QStringList& nameFilters) {
  auto* entryList = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (entryList == nullptr || nameField == nullptr) return;  // a platform dialog
  QObject::disconnect(entryList, &QComboBox::activated, &dialog, nullptr);
  QObject::connect(entryList, &QComboBox::activated, &dialog,
                   [&dialog, nameField, nameFilters](int index) {
                     const QString name = nameField->text();
                     dialog.selectNameFilter(nameFilters.value(index));
                     nameField->setText(name);
                   });
}

// Qt's own dialog gives the columns of its detailed list widths made for English sizes and dates,
// too narrow for others ("27,83 KiB", "22.12.2025 05:37"): the size, type and date columns take the
// width of their contents, the name column the rest.
void FitTheColumns(QFileDialog& dialog) {
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (list == nullptr) return;  // a platform dialog
  QHeaderView* header = list->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column) {
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

// Qt's own dialog shows a path as a name in the path's folder. Where that folder is missing (a save
// there has just failed) it cuts the path down to a name in whatever folder it lists, and OK then
// takes that name as a new path there. Such a path is offered whole instead, with the nearest of
// its folders that exists listed, so that OK tries exactly that path again.
void OfferTheName(QFileDialog& dialog, const QString& fileName) {
  const QFileInfo file(fileName);
  auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (file.isRelative() || file.dir().exists() || nameField == nullptr) {
    dialog.selectFile(fileName);
    return;
  }
  QString nearest = file.absolutePath();
  while (!QFileInfo(nearest).isDir() && !QDir(nearest).isRoot()) {
    nearest = QFileInfo(nearest).path();
  }
  dialog.setDirectory(nearest);
  nameField->setText(fileName);
}

}  // namespace

QPoint SaveDialogPlace(const QRect& screen, const QSize& dialog) {
  const ScreenPoint place =
      SaveDialogPlace({screen.left(), screen.top(), screen.width(), screen.height()},
                      dialog.width(), dialog.height());
  return {place.X, place.Y};
}

bool SaveDialog::Execute() {
  const std::vector<QtFilterEntry> entries = QtFilterEntries(design_.Filter);
  QStringList nameFilters;
  for (const QtFilterEntry& entry : entries) nameFilters << entry.nameFilter();

  QFileDialog dialog(Window(owner_), QString::fromStdString(design_.Title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The entries are shown by their texts alone; an existing file is replaced without asking.
  dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(nameFilters);
  KeepTheNameWhenAnEntryIsPicked(dialog, nameFilters);
  FitTheColumns(dialog);
  if (design_.FilterIndex >= 1 && design_.FilterIndex <= nameFilters.size()) {
    dialog.selectNameFilter(nameFilters[design_.FilterIndex - 1]);
  }
  dialog.setDefaultSuffix(QString::fromStdString(design_.DefaultExt));
  OfferTheName(dialog, QString::fromStdString(design_.FileName));
  // A platform dialog places itself; Qt's own goes where the program puts it, by its outer size.
  // Its frame is not known before the window manager has framed it: the main window's, drawn by
  // the same window manager, stands for it (none without a window manager).
  if (const QScreen* screen = Window(owner_)->screen()) {
    const QSize inner = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    const QWindow* owner = Window(owner_)->windowHandle();
    const QMargins frame = owner != nullptr ? owner->frameMargins() : QMargins();
    dialog.move(SaveDialogPlace(screen->geometry(), inner.grownBy(frame)));
  }

  if (Application::Instance().Native().RunModal(dialog) != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;

  design_.FileName = chosen.front().toStdString();
  const QString selected = dialog.selectedNameFilter();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (selected == nameFilters[static_cast<qsizetype>(i)] || selected == entries[i].text) {
      design_.FilterIndex = static_cast<int>(i) + 1;
    }
  }
  return true;
}

}  // namespace kmscale::toolkit
