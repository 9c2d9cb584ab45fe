// Qt's own texts in the user's language: the save dialog and its buttons under Russian settings and
// under C, the program's own texts the same under both, and the dialog's columns as wide as what
// they show. CTest runs it once under each of the two settings, naming the checks that apply.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <optional>
#include <vector>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/tests/gui_test_main.h"

namespace {

using kmscale::DecimalMark;
using kmscale::toolkit::Application;

// Qt's texts of the save dialog as shown.
struct DialogTexts {
  QString title;
  QString lookIn;
  QString fileName;
  QString filesOfType;
  QString save;
  QString cancel;
  QStringList columns;
  QStringList entries;  // the program's own file-type entries
};

// A column of the dialog's list: its width and the width its contents and heading need.
struct ColumnWidth {
  QString heading;
  int width = 0;
  int needed = 0;
};

template <class Widget>
QString TextOf(const QObject& dialog, const char* name) {
  const auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
  return widget != nullptr ? widget->text() : QStringLiteral("(none)");
}

class QtTranslationTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<kmscale::TForm1> form1_;
  std::unique_ptr<kmscale::TForm2> form2_;
  std::optional<DialogTexts> dialog_;
  std::vector<QString> boxes_;  // each error box: its text and its button, "text | button"
  // What the user types in the next dialog before OK; empty: Cancel.
  QString typed_;
  // The folder the next dialog lists, whose columns are measured once it has the files.
  QString measureIn_;
  std::vector<ColumnWidth> columns_;

  kmscale::TForm1& Main() { return *form1_; }
  void Save() { Action(Main().N2)->trigger(); }

  int RunDialog(QDialog& dialog) {
    if (const auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      const QList<QAbstractButton*> buttons = box->buttons();
      boxes_.push_back(box->text() + " | " + (buttons.size() == 1 ? buttons[0]->text() : "?"));
      return QMessageBox::Ok;
    }
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (files == nullptr) return QDialog::Rejected;
    const auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    auto* list = files->findChild<QTreeView*>(QStringLiteral("treeView"));
    DialogTexts texts{files->windowTitle(),
                      TextOf<QLabel>(*files, "lookInLabel"),
                      TextOf<QLabel>(*files, "fileNameLabel"),
                      TextOf<QLabel>(*files, "fileTypeLabel"),
                      {},
                      {},
                      {},
                      files->nameFilters()};
    if (buttons != nullptr) {
      if (const QPushButton* save = buttons->button(QDialogButtonBox::Save)) {
        texts.save = save->text();
      }
      if (const QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
        texts.cancel = cancel->text();
      }
    }
    if (list != nullptr) {
      for (int column = 0; column < list->model()->columnCount(); ++column) {
        texts.columns << list->model()->headerData(column, Qt::Horizontal).toString();
      }
    }
    dialog_ = texts;
    if (!measureIn_.isEmpty() && list != nullptr) MeasureColumns(*files, *list);
    if (typed_.isEmpty()) return QDialog::Rejected;
    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed_);
    static_cast<QDialog*>(files)->accept();
    return files->result();
  }

  // Shows the dialog at the size it opens with, listing measureIn_, and measures its columns once
  // the list has been filled and its columns laid out.
  void MeasureColumns(QFileDialog& files, QTreeView& list) {
    files.setDirectory(measureIn_);
    files.show();
    const QHeaderView* header = list.header();
    // Public in the base class, protected in the tree.
    const QAbstractItemView& view = list;
    const auto measure = [&] {
      columns_.clear();
      for (int column = 0; column < header->count(); ++column) {
        columns_.push_back(
            {list.model()->headerData(column, Qt::Horizontal).toString(),
             header->sectionSize(column),
             std::max(view.sizeHintForColumn(column), header->sectionSizeHint(column))});
      }
    };
    // The list is filled from another thread; the widths follow in later events.
    static_cast<void>(
        QTest::qWaitFor([&] { return list.model()->rowCount(list.rootIndex()) == 3; }));
    rows_ = list.model()->rowCount(list.rootIndex());
    static_cast<void>(QTest::qWaitFor([&] {
      measure();
      for (std::size_t column = 1; column < columns_.size(); ++column) {
        if (columns_[column].width < columns_[column].needed) return false;
      }
      return true;
    }));
    measure();
    listWidth_ = list.viewport()->width();
    headerLength_ = header->length();
    files.hide();
  }
  int rows_ = 0;
  int listWidth_ = 0;
  int headerLength_ = 0;

  // The program's own texts, the same in every language.
  void CheckTheProgramsOwnTexts() {
    QCOMPARE(dialog_->entries, (QStringList{QString::fromUtf8("Текст (*.txt)"), "Word (*.doc)",
                                            QString::fromUtf8("Все файлы (*)")}));
    QCOMPARE(form2_->BitBtn1.Caption(), std::string("&Close"));
    const QString missing = folder_->filePath("missing/a.txt");
    typed_ = missing;
    Save();
    typed_.clear();
    QCOMPARE(boxes_, std::vector<QString>{"Cannot create file " + missing + ". | OK"});
  }

 private slots:
  void init() {
    // A user whose dialog has kept no column widths from earlier runs.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .remove(QStringLiteral("FileDialog"));
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    Application::Instance().SetRegionalSettingsReader([] { return std::string(","); });
    kmscale::toolkit::SetModalRunner([this](QDialog& dialog) { return RunDialog(dialog); });
    form1_ = std::make_unique<kmscale::TForm1>();
    form2_ = std::make_unique<kmscale::TForm2>();
    Window(Main())->show();
    QVERIFY(QTest::qWaitForWindowActive(Window(Main())));
  }

  void cleanup() {
    form2_.reset();
    form1_.reset();
    dialog_.reset();
    boxes_.clear();
    typed_.clear();
    measureIn_.clear();
    columns_.clear();
    rows_ = listWidth_ = headerLength_ = 0;
    folder_.reset();
  }

  // Run with LC_ALL=ru_RU.UTF-8. Expected texts: Qt's Russian translation (qtbase_ru.qm of
  // Debian's qt6-translations-l10n 6.4.2).
  void RussianUnderRussianSettings() {
    if (QLocale::system().language() != QLocale::Russian) QSKIP("needs Russian settings");
    Save();
    QVERIFY(dialog_);
    QCOMPARE(dialog_->title, QString::fromUtf8("Сохранить как"));
    QCOMPARE(dialog_->lookIn, QString::fromUtf8("Перейти к:"));
    QCOMPARE(dialog_->fileName, QString::fromUtf8("&Имя файла:"));
    QCOMPARE(dialog_->filesOfType, QString::fromUtf8("Типы файлов:"));
    QCOMPARE(dialog_->save, QString::fromUtf8("&Сохранить"));
    QCOMPARE(dialog_->cancel, QString::fromUtf8("Отмена"));
    QCOMPARE(dialog_->columns,
             (QStringList{QString::fromUtf8("Имя"), QString::fromUtf8("Размер"),
                          QString::fromUtf8("Тип"), QString::fromUtf8("Дата изменения")}));
    CheckTheProgramsOwnTexts();
  }

  // Run with LC_ALL=C, and a LANGUAGE list naming Russian: under C it does not count.
  void EnglishUnderC() {
    if (QLocale::system().language() != QLocale::C) QSKIP("needs the C locale");
    Save();
    QVERIFY(dialog_);
    QCOMPARE(dialog_->title, QStringLiteral("Save As"));
    QCOMPARE(dialog_->lookIn, QStringLiteral("Look in:"));
    QCOMPARE(dialog_->fileName, QStringLiteral("File &name:"));
    QCOMPARE(dialog_->filesOfType, QStringLiteral("Files of type:"));
    QCOMPARE(dialog_->save, QStringLiteral("&Save"));
    QCOMPARE(dialog_->cancel, QStringLiteral("Cancel"));
    QCOMPARE(dialog_->columns, (QStringList{"Name", "Size", "Type", "Date Modified"}));
    CheckTheProgramsOwnTexts();
  }

  // At the size the dialog opens with, the size, type and date columns show their texts whole and
  // the list needs no scrolling sideways. Under Russian settings the size is "27,83 KiB" and the
  // date "22.12.2025 05:37", under C "27.83 KiB" and "22 Dec 2025 05:37:00".
  void ColumnsFitTheirContents() {
    QDir folder(folder_->path());
    QVERIFY(folder.mkdir("folder"));
    const struct {
      const char* name;
      qsizetype size;
    } files[] = {{"report.txt", 28500}, {"empty.txt", 0}};
    for (const auto& file : files) {
      QFile made(folder.filePath(file.name));
      QVERIFY(made.open(QIODevice::WriteOnly));
      QCOMPARE(made.write(QByteArray(file.size, 'x')), file.size);
      // A two-digit day and hour, the widest a date gets.
      QVERIFY(made.setFileTime(QDateTime(QDate(2025, 12, 22), QTime(5, 37)),
                               QFileDevice::FileModificationTime));
    }
    measureIn_ = folder.path();
    Save();
    QCOMPARE(rows_, 3);
    QCOMPARE(columns_.size(), std::size_t{4});
    QStringList cut;
    for (std::size_t column = 1; column < columns_.size(); ++column) {
      const ColumnWidth& seen = columns_[column];
      if (seen.width < seen.needed) {
        cut << QStringLiteral("%1: %2 pixels, %3 needed")
                   .arg(seen.heading)
                   .arg(seen.width)
                   .arg(seen.needed);
      }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    QVERIFY2(headerLength_ <= listWidth_,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(headerLength_).arg(listWidth_)));
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
