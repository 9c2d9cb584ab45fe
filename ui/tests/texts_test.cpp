// The application title the program makes of its executable's name.
#include <QObject>
#include <QTest>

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
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(TextsTest)
#include "texts_test.moc"
