// The about window: its design, shown modeless by About, hidden by every way of closing it.
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QObject>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>
#include <string>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/tests/gui_test_main.h"

namespace {

using kmscale::DecimalMark;
using kmscale::toolkit::Application;

class AboutTest : public QObject {
  Q_OBJECT

 private:
  // The main window first: it goes last.
  std::unique_ptr<kmscale::TForm1> form1_;
  std::unique_ptr<kmscale::TForm2> form2_;

  kmscale::TForm1& Main() { return *form1_; }
  kmscale::TForm2& About() { return *form2_; }
  QWidget* AboutWindow() { return Window(About()); }
  void ChooseAbout() { Action(Main().N3)->trigger(); }

  // Waits until the window is the active one. (Qt counts an owned window as active whenever its
  // owner is, so QTest::qWaitForWindowActive would not wait for the about window.)
  static bool BecomesActive(const QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }

  int VisibleAboutWindows() {
    int count = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      count += window->isVisible() && window->windowTitle() == QString::fromUtf8("О прогамме ");
    }
    return count;
  }

 private slots:
  void init() {
    Application::Instance().SetRegionalSettingsReader([] { return DecimalMark::Comma(); });
    kmscale::toolkit::SetModalRunner([](QDialog&) { return int{QDialog::Rejected}; });
    // As the program makes them: the main window first, owning the about window.
    form1_ = std::make_unique<kmscale::TForm1>();
    Application::Instance().SetMainForm(form1_.get());
    form2_ = std::make_unique<kmscale::TForm2>();
    kmscale::Form1 = form1_.get();
    kmscale::Form2 = form2_.get();
    Window(Main())->show();
    QVERIFY(BecomesActive(Window(Main())));
  }

  void cleanup() {
    kmscale::Form2 = nullptr;
    kmscale::Form1 = nullptr;
    form2_.reset();
    form1_.reset();
    Application::Instance().SetMainForm(nullptr);
  }

  void HiddenUntilAbout() {
    QVERIFY(!About().Visible());
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    QVERIFY(About().BitBtn1.Focused());
    QCOMPARE(AboutWindow()->frameGeometry(), QRect(192, 107, 210, 150));
  }

  void Design() {
    QCOMPARE(QString::fromStdString(About().Caption()), QString::fromUtf8("О прогамме "));
    struct Line {
      const char* name;
      const kmscale::toolkit::Label& label;
      int top;
      const char* caption;
    };
    const Line lines[] = {
        {"Label1", About().Label1, 8, "Разработчик : Зарник"},
        {"Label2", About().Label2, 24, "Версия : 2.0"},
        {"Label3", About().Label3, 40, "12.05.05"},
        {"Label4", About().Label4, 56, "Тальвер"},
    };
    for (const Line& line : lines) {
      QVERIFY2(line.label.Left() == 16 && line.label.Top() == line.top, line.name);
      QVERIFY2(line.label.Caption() == line.caption, line.name);
    }
    const kmscale::toolkit::CloseButton& close = About().BitBtn1;
    QCOMPARE(QRect(close.Left(), close.Top(), close.Width(), close.Height()),
             QRect(64, 80, 75, 25));
    QCOMPARE(close.Caption(), std::string("&Close"));
    // The style's close picture, which the button takes when the window is first shown.
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    QVERIFY(!static_cast<QPushButton*>(Widget(close))->icon().isNull());
  }

  void AboutTwiceShowsOneWindowInFront() {
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    Window(Main())->activateWindow();
    QVERIFY(BecomesActive(Window(Main())));
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    QCOMPARE(VisibleAboutWindows(), 1);
  }

  void EveryWayOfClosingHides_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("click on BitBtn1") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Space") << 2;
    QTest::newRow("access key C") << 3;
    QTest::newRow("Alt+C") << 4;
    QTest::newRow("the window's close box") << 5;
  }
  void EveryWayOfClosingHides() {
    QFETCH(int, how);
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    QWidget* button = Widget(About().BitBtn1);
    switch (how) {
      case 0:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
      case 1:
        QTest::keyClick(button, Qt::Key_Return);
        break;
      case 2:
        QTest::keyClick(button, Qt::Key_Space);
        break;
      case 3:
        QTest::keyClick(button, Qt::Key_C);
        break;
      case 4:
        // Through the window, where Qt looks for shortcuts before a widget sees the key.
        QTest::keyClick(AboutWindow()->windowHandle(), Qt::Key_C, Qt::AltModifier);
        break;
      case 5:
        AboutWindow()->close();
        break;
    }
    QVERIFY(!About().Visible());
    QVERIFY(Main().Visible());
    // The program goes on; About shows the same window again.
    ChooseAbout();
    QVERIFY(About().Visible());
  }

  void EscapeLeavesItOpen() {
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    QTest::keyClick(Widget(About().BitBtn1), Qt::Key_Escape);
    QVERIFY(About().Visible());
  }

  void ShownAgainWhereItWasLeft() {
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    AboutWindow()->move(300, 250);
    AboutWindow()->resize(260, 180);
    const QRect moved = AboutWindow()->frameGeometry();
    QTest::mouseClick(Widget(About().BitBtn1), Qt::LeftButton);
    QVERIFY(!About().Visible());
    ChooseAbout();
    QVERIFY(QTest::qWaitForWindowExposed(AboutWindow()));
    QCOMPARE(AboutWindow()->frameGeometry(), moved);
  }

  // Closed, the about window gives the focus back to the main window's control that had it. Its
  // close button shows the focus frame from the start.
  void FocusReturnsToTheMainWindow() {
    Main().Edit5.SetFocus();
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    QVERIFY(About().BitBtn1.Focused());
    QStyleOptionButton button;
    button.initFrom(Widget(About().BitBtn1));
    QVERIFY(button.state & QStyle::State_KeyboardFocusChange);
    QTest::keyClick(Widget(About().BitBtn1), Qt::Key_Return);
    QVERIFY(!About().Visible());
    QVERIFY(BecomesActive(Window(Main())));
    QVERIFY(Main().Edit5.Focused());
  }

  // Owned by the main window, a minimised about window has no taskbar entry to bring it back by:
  // About does, at the place it had.
  void AboutShowsAMinimisedWindowAgain() {
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    const QRect place = AboutWindow()->frameGeometry();
    AboutWindow()->showMinimized();
    QVERIFY(AboutWindow()->isMinimized());
    Window(Main())->activateWindow();
    QVERIFY(BecomesActive(Window(Main())));
    ChooseAbout();
    QVERIFY(!AboutWindow()->isMinimized());
    QVERIFY(BecomesActive(AboutWindow()));
    QCOMPARE(AboutWindow()->frameGeometry(), place);
    QCOMPARE(VisibleAboutWindows(), 1);
  }

  void MainWindowWorksWhileItIsShown() {
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    QTest::mouseClick(Widget(Main().Button1), Qt::LeftButton);
    QVERIFY(Main().Memo1.Text().ends_with("Проверил:\r\n"));
    QTest::mouseClick(Widget(Main().Button2), Qt::LeftButton);
    QCOMPARE(Main().Memo1.Text(), std::string());
    QVERIFY(About().Visible());
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(AboutTest)
#include "about_test.moc"
