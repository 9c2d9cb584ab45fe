// What only Qt shows of Save: its own file dialog's settings, place and history, a path typed into
// it or a folder chosen in it, and the errors of a file the user may not write or of a full disk.
// The behaviour on every backend is ui/tests/forms/save_test.cpp.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_writer.h"
#include "ui/Unit1.h"
#include "ui/tests/gui_test_main.h"

namespace {

using kmscale::DecimalMark;
using kmscale::toolkit::Application;

// The save dialog as the program set it up when it was shown.
struct DialogSeen {
  QString file;    // the name field: the selected file as a full path
  QString name;    // the name field's text, as the user sees it
  QString folder;  // the folder it lists
  QString nameFilter;
  QStringList nameFilters;
  QFileDialog::Options options;
  QString defaultSuffix;
  QFileDialog::AcceptMode acceptMode;
  QPoint place;
  QSize size;
};

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(no file)";
  return file.readAll();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class SaveTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<kmscale::TForm1> form_;
  std::vector<DialogSeen> dialogs_;
  std::vector<QString> boxes_;
  // What the user does in the next dialog: the path typed and the entry chosen (from 1), or
  // nothing for Cancel. An empty path keeps the name the dialog offers.
  std::optional<std::pair<QString, int>> choice_;
  // The folder the user goes to in the dialog before typing; empty: the one it opens in.
  QString goTo_;
  // Done while the next dialogs are open, before the user's choice.
  std::function<void()> whileOpen_;
  // The user types the name first and then picks the entry in the dialog's list of entries, rather
  // than the other way round.
  bool entryPickedLast_ = false;
  // The patterns of the files the dialog lists once the entry is picked.
  QStringList listed_;

  // A folder other than the working one.
  std::unique_ptr<QTemporaryDir> elsewhere_;

  kmscale::TForm1& Form() { return *form_; }
  QString InFolder(const QString& name) { return folder_->filePath(name); }

  void Choose(const QString& path, int entry = 1) { choice_ = std::make_pair(path, entry); }
  void ChooseOffered() { Choose(QString()); }
  void Save() { Action(Form().N2)->trigger(); }

  int RunDialog(QDialog& dialog) {
    if (const auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      boxes_.push_back(box->text());
      return QMessageBox::Ok;
    }
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (files == nullptr) return QDialog::Rejected;
    const auto* nameField = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    dialogs_.push_back({files->selectedFiles().value(0),
                        nameField != nullptr ? nameField->text() : QString(),
                        files->directory().absolutePath(), files->selectedNameFilter(),
                        files->nameFilters(), files->options(), files->defaultSuffix(),
                        files->acceptMode(), files->pos(), files->size()});
    if (whileOpen_) whileOpen_();
    if (!choice_) return QDialog::Rejected;
    if (!goTo_.isEmpty()) files->setDirectory(goTo_);
    if (entryPickedLast_) {
      Type(*files, choice_->first);
      PickEntry(*files, choice_->second);
      if (const auto* model = files->findChild<QFileSystemModel*>()) listed_ = model->nameFilters();
    } else {
      files->selectNameFilter(files->nameFilters().value(choice_->second - 1));
      Type(*files, choice_->first);
    }
    // The dialog's own OK, with its own checks: it would ask before replacing a file if told to.
    static_cast<QDialog*>(files)->accept();  // public there, QFileDialog's own accept() runs
    return files->result();
  }

  // Types the path into the dialog's name field, as a user does; an empty one types nothing.
  static void Type(QFileDialog& files, const QString& path) {
    if (path.isEmpty()) return;
    auto* nameField = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameField != nullptr);
    nameField->setText(path);
  }

  // Picks the entry (from 1) in the dialog's own list of entries with the arrow keys, as a user
  // does.
  static void PickEntry(QFileDialog& files, int entry) {
    auto* list = files.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (list == nullptr) return;
    while (list->currentIndex() < entry - 1) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > entry - 1) QTest::keyClick(list, Qt::Key_Up);
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir::setCurrent(folder_->path()));
    Application::Instance().SetRegionalSettingsReader([] { return std::string(","); });
    kmscale::toolkit::SetModalRunner([this](QDialog& dialog) { return RunDialog(dialog); });
    form_ = std::make_unique<kmscale::TForm1>();
    Window(Form())->show();
    QVERIFY(QTest::qWaitForWindowActive(Window(Form())));
  }

  void cleanup() {
    form_.reset();
    dialogs_.clear();
    boxes_.clear();
    choice_.reset();
    entryPickedLast_ = false;
    listed_.clear();
    goTo_.clear();
    whileOpen_ = nullptr;
    elsewhere_.reset();
    QDir::setCurrent(QDir::tempPath());
    folder_.reset();
  }

  void DialogSettings() {
    Save();
    QCOMPARE(dialogs_.size(), std::size_t{1});
    const DialogSeen& seen = dialogs_[0];
    // The designed name in the folder the dialog opens in.
    QCOMPARE(QFileInfo(seen.file).fileName(), QString::fromUtf8("Километр.txt"));
    QCOMPARE(seen.nameFilters, (QStringList{QString::fromUtf8("Текст (*.txt)"), "Word (*.doc)",
                                            QString::fromUtf8("Все файлы (*)")}));
    QCOMPARE(seen.nameFilter, QString::fromUtf8("Текст"));  // entries show by their texts
    QVERIFY(seen.options.testFlag(QFileDialog::DontConfirmOverwrite));
    QVERIFY(seen.options.testFlag(QFileDialog::HideNameFilterDetails));
    QCOMPARE(seen.defaultSuffix, QString());
    QCOMPARE(seen.acceptMode, QFileDialog::AcceptSave);
    const QRect screen = Window(Form())->screen()->geometry();
    // Placed by its outer size: the dialog's own inside the frame that the main window has.
    const QMargins frame = Window(Form())->windowHandle()->frameMargins();
    QVERIFY(!frame.isNull());
    QCOMPARE(seen.place, kmscale::toolkit::SaveDialogPlace(screen, seen.size.grownBy(frame)));
  }

  // The dialog neither reads nor writes Qt's settings in the user's home (QtProject.conf): an
  // earlier run's last folder is not where it opens, and nothing is written after it.
  void KeepsNoSettings_data() {
    QTest::addColumn<bool>("earlierSettings");
    QTest::newRow("none") << false;
    QTest::newRow("an earlier run's") << true;
  }
  void KeepsNoSettings() {
    QFETCH(bool, earlierSettings);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(QDir().mkpath(config));
    const QString settings = config + QStringLiteral("/QtProject.conf");
    QFile::remove(settings);
    const QTemporaryDir lastFolder;
    QByteArray written;
    if (earlierSettings) {
      written = "[FileDialog]\nlastVisited=" +
                QUrl::fromLocalFile(lastFolder.path()).toString().toUtf8() + "\n";
      QVERIFY(WriteFile(settings, written));
    }
    Choose(folder_->filePath(QStringLiteral("saved.txt")));
    Save();
    QCOMPARE(dialogs_.size(), std::size_t{1});
    QVERIFY(dialogs_[0].folder != QDir(lastFolder.path()).absolutePath());
    QVERIFY(QFile::exists(folder_->filePath(QStringLiteral("saved.txt"))));
    if (earlierSettings) {
      QCOMPARE(FileBytes(settings), written);
      QFile::remove(settings);
    } else {
      QVERIFY(!QFile::exists(settings));
    }
  }

  void DialogPlace_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("fits") << QRect(0, 0, 800, 600) << QSize(500, 300) << QPoint(150, 100);
    QTest::newRow("rounded toward zero")
        << QRect(0, 0, 801, 602) << QSize(500, 300) << QPoint(150, 100);
    QTest::newRow("second screen")
        << QRect(1920, 0, 1280, 1024) << QSize(600, 424) << QPoint(2260, 200);
    QTest::newRow("taller than the screen")
        << QRect(0, 0, 800, 600) << QSize(500, 610) << QPoint(150, -3);
  }
  void DialogPlace() {
    QFETCH(QRect, screen);
    QFETCH(QSize, dialog);
    QFETCH(QPoint, place);
    QCOMPARE(kmscale::toolkit::SaveDialogPlace(screen, dialog), place);
  }

  void EntryPickedInTheDialogKeepsTheName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Word, the designed name") << QString::fromUtf8("Километр.txt") << 2 << "*.doc";
    QTest::newRow("all files, the designed name") << QString::fromUtf8("Километр.txt") << 3 << "*";
    QTest::newRow("Word, another .txt name") << "report.txt" << 2 << "*.doc";
  }
  void EntryPickedInTheDialogKeepsTheName() {
    QFETCH(QString, name);
    QFETCH(int, entry);
    QFETCH(QString, pattern);
    Form().Memo1.AppendLine("x");
    entryPickedLast_ = true;
    Choose(InFolder(name), entry);
    Save();
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{name});
    QCOMPARE(FileBytes(InFolder(name)), QByteArray("x\r\n"));
    QCOMPARE(Form().SaveDialog1.FilterIndex(), entry);
    // The entry still decides which files are listed.
    QCOMPARE(listed_, QStringList{pattern});
  }

  // A file the user may not write is kept as it was; a folder that does not exist is the shared
  // suite's.
  void ReadOnlyFileKeptAndShownInTheErrorBox() {
    const QString readOnly = InFolder("kept.txt");
    QVERIFY(WriteFile(readOnly, "earlier"));
    QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), 0444) == 0);
    Form().Memo1.AppendLine("new");
    Choose(readOnly);
    Save();
    QCOMPARE(boxes_, std::vector<QString>{"Cannot create file " + readOnly + "."});
    QCOMPARE(FileBytes(readOnly), QByteArray("earlier"));
    // The failed path is offered again.
    QCOMPARE(Form().SaveDialog1.FileName(), readOnly.toStdString());
  }

  // A save that failed because its folder did not exist: every later dialog offers the failed path
  // whole, and OK in it writes there once the folder is made, even when the dialog opens in
  // another folder. "{working}" stands for the working folder, "{elsewhere}" for another one
  // holding the folder "a".
  void FailedPathInAMissingFolderOfferedWhole_data() {
    QTest::addColumn<QString>("goTo");  // where the user goes before typing; empty: nowhere
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("failed");   // the full path that failed
    QTest::addColumn<QString>("nearest");  // the nearest folder of it that exists
    QTest::newRow("full path outside the working folder") << ""
                                                          << "{elsewhere}/a/missing/x.txt"
                                                          << "{elsewhere}/a/missing/x.txt"
                                                          << "{elsewhere}/a";
    QTest::newRow("two folders missing") << ""
                                         << "{elsewhere}/b/c/x.txt"
                                         << "{elsewhere}/b/c/x.txt"
                                         << "{elsewhere}";
    QTest::newRow("name typed in another folder") << "{elsewhere}/a"
                                                  << "missing/x.txt"
                                                  << "{elsewhere}/a/missing/x.txt"
                                                  << "{elsewhere}/a";
    QTest::newRow("name typed in the working folder") << ""
                                                      << "missing/x.txt"
                                                      << "{working}/missing/x.txt"
                                                      << "{working}";
  }
  void FailedPathInAMissingFolderOfferedWhole() {
    QFETCH(QString, goTo);
    QFETCH(QString, typed);
    QFETCH(QString, failed);
    QFETCH(QString, nearest);
    elsewhere_ = std::make_unique<QTemporaryDir>();
    QVERIFY(elsewhere_->isValid());
    QVERIFY(QDir(elsewhere_->path()).mkdir("a"));
    const auto place = [this](QString text) {
      return text.replace("{working}", folder_->path()).replace("{elsewhere}", elsewhere_->path());
    };
    failed = place(failed);
    Form().Memo1.AppendLine("x");

    goTo_ = place(goTo);
    Choose(place(typed));
    Save();
    goTo_.clear();
    QCOMPARE(Form().SaveDialog1.FileName(), failed.toStdString());
    // Tried again as offered while the folder is still missing: the same path fails again.
    ChooseOffered();
    Save();
    // And once more, with the folder made while the dialog is open.
    whileOpen_ = [&failed] { QVERIFY(QDir().mkpath(QFileInfo(failed).path())); };
    Save();

    QCOMPARE(boxes_, (std::vector<QString>(2, "Cannot create file " + failed + ".")));
    QCOMPARE(dialogs_.size(), std::size_t{3});
    for (const std::size_t retry : {1, 2}) {
      QCOMPARE(dialogs_[retry].name, failed);  // the name field holds the path whole
      QCOMPARE(dialogs_[retry].file, failed);  // and OK takes it as it stands
      QCOMPARE(dialogs_[retry].folder, place(nearest));
    }
    QCOMPARE(FileBytes(failed), QByteArray("x\r\n"));
    QCOMPARE(Form().SaveDialog1.FileName(), failed.toStdString());
  }

  void FailedWriteKeepsTheEarlierFile() {
    const QString path = InFolder("limited.txt");
    QVERIFY(WriteFile(path, "earlier"));
    Form().Button1Click(&Form().Button1);
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    rlimit limited = saved;
    limited.rlim_cur = 1000;  // far less than the report
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
    Choose(path);
    Save();
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &saved) == 0);
    QCOMPARE(boxes_, std::vector<QString>{"Stream write error."});
    QCOMPARE(FileBytes(path), QByteArray("earlier"));
    QCOMPARE(Form().SaveDialog1.FileName(), path.toStdString());
    // Nothing of the failed write is left beside it.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"limited.txt"});
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(SaveTest)
#include "save_test.moc"
