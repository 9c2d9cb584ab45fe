// What only Qt shows of the about window: its place and focus, its icon, the ways of closing it
// that Qt alone takes, and its place kept. The behaviour on every backend is
// ui/tests/forms/about_test.cpp.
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
    Application::Instance().SetRegionalSettingsReader([] { return std::string(","); });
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

  // Shown active at its designed place; that it is hidden until About is the shared suite's.
  void ShownActiveAtItsPlace() {
    ChooseAbout();
    QVERIFY(BecomesActive(AboutWindow()));
    QVERIFY(About().BitBtn1.Focused());
    QCOMPARE(AboutWindow()->frameGeometry(), QRect(192, 107, 210, 150));
  }

  // The places of its controls and the close button's icon; their texts are the shared suite's.
  void Design() {
    struct Line {
      const char* name;
      const kmscale::toolkit::Label& label;
      int top;
    };
    const Line lines[] = {
        {"Label1", About().Label1, 8},
        {"Label2", About().Label2, 24},
        {"Label3", About().Label3, 40},
        {"Label4", About().Label4, 56},
    };
    for (const Line& line : lines) {
      QVERIFY2(line.label.Left() == 16 && line.label.Top() == line.top, line.name);
    }
    const kmscale::toolkit::CloseButton& close = About().BitBtn1;
    QCOMPARE(QRect(close.Left(), close.Top(), close.Width(), close.Height()),
             QRect(64, 80, 75, 25));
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

  // The ways of closing that Qt alone takes; the close button's click, Enter and Space are the
  // shared suite's.
  void EveryWayOfClosingHides_data() {
    QTest::addColumn<int>("how");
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
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(AboutTest)
#include "about_test.moc"
