// The texts the program makes of names and messages: the application title and the error box text.
#include <QObject>
#include <QTest>

#include "calc/error_text.h"
#include "ui/tests/gui_test_main.h"
#include "ui/toolkit/qt/application_title.h"

namespace {

class TextsTest : public QObject {
  Q_OBJECT

 private slots:
  void TitleFromExecutableName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("several full stops") << "ABC.DEF.EXE"
                                        << "Abc";
    QTest::newRow("folder dropped") << "/path/kmscale"
                                    << "kmscale";
    QTest::newRow("one character") << "x"
                                   << "x";
    QTest::newRow("drive and spaces") << "C:/Program Files/KMSCALE.EXE"
                                      << "Kmscale";
    QTest::newRow("full stop in a folder") << "/opt/x.y/kmScale"
                                           << "kmscale";
    QTest::newRow("first character kept") << "kMSCALE"
                                          << "kmscale";
    QTest::newRow("Cyrillic") << QString::fromUtf8("/bin/ПРОГРАММА.EXE")
                              << QString::fromUtf8("Программа");
    QTest::newRow("nothing before the full stop") << ".hidden"
                                                  << "";
  }
  void TitleFromExecutableName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(kmscale::toolkit::ApplicationTitle(path), title);
  }

  void FullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* name, const char* message, const char* shown) {
      QTest::newRow(name) << QString::fromUtf8(message) << QString::fromUtf8(shown);
    };
    row("Latin letter", "Stream write error", "Stream write error.");
    row("Cyrillic letter", "Километр", "Километр.");
    row("digit", "Cannot create file /tmp/a1", "Cannot create file /tmp/a1.");
    row("slash", "Cannot create file /tmp/", "Cannot create file /tmp/.");
    row("colon", "a:", "a:.");
    row("question mark", "a?", "a?.");
    row("full stop", "Done.", "Done.");
    row("exclamation mark", "a!", "a!");
    row("closing parenthesis", "a)", "a)");
    row("comma", "a,", "a,");
    row("hyphen", "a-", "a-");
    row("quote mark", "'00,0000' is not a valid floating point value'",
        "'00,0000' is not a valid floating point value'");
    row("space", "a ", "a ");
    row("empty", "", "");
  }
  void FullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(kmscale::ErrorDisplayText(message.toStdString())), shown);
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(TextsTest)
#include "texts_test.moc"
