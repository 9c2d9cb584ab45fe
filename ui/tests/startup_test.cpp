// Start-up and the end: the forms created as the program creates them, the event loop run, and the
// main window's close ending it with the about window shown.
#include <QObject>
#include <QTest>
#include <QTimer>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/tests/gui_test_main.h"

namespace {

using kmscale::toolkit::Application;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void ClosingTheMainWindowEndsTheProgram() {
    Application& application = Application::Instance();
    application.CreateForm(kmscale::Form1);
    application.CreateForm(kmscale::Form2);
    QCOMPARE(application.MainForm(), static_cast<kmscale::toolkit::Form*>(kmscale::Form1));
    // The about window belongs to the main window and waits hidden.
    QCOMPARE(Window(*kmscale::Form2)->parentWidget(), Window(*kmscale::Form1));
    QVERIFY(!kmscale::Form2->Visible());

    bool mainShownByRun = false;
    QTimer::singleShot(0, [&] {
      mainShownByRun = kmscale::Form1->Visible();
      kmscale::Form1->N3.Click();
      kmscale::Form1->Close();
    });
    QCOMPARE(application.Run(), 0);
    QVERIFY(mainShownByRun);
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
