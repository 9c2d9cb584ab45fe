// The windows under a window manager that frames them (openbox, on an Xvfb of the test's own): the
// about window keeps its place and size from one showing to the next, and the save dialog is
// placed by its outer size, frame included.
#include <QDialog>
#include <QFileDialog>
#include <QObject>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <optional>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/tests/gui_test_main.h"
#include "ui/toolkit/qt/native.h"

namespace {

using kmscale::toolkit::Application;

// Whether the window manager has framed the window and told Qt so.
bool Framed(const QWidget* window) {
  return window->windowHandle() != nullptr && !window->windowHandle()->frameMargins().isNull();
}

// Lets the window manager's replies come in, so that a size that would change has changed.
void Settle() {
  QTest::qWait(300);
}

class WindowManagerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<kmscale::TForm1> form1_;
  std::unique_ptr<kmscale::TForm2> form2_;
  QWidget* Main() { return Window(*form1_); }
  QWidget* About() { return Window(*form2_); }

  // Shows the about window as About does and waits until it is framed.
  bool ShowAbout() {
    form1_->N3.Click();
    return QTest::qWaitForWindowExposed(About()) &&
           QTest::qWaitFor([this] { return Framed(About()); });
  }

 private slots:
  void init() {
    Application::Instance().SetRegionalSettingsReader([] { return std::string(","); });
    kmscale::toolkit::SetModalRunner([](QDialog&) { return int{QDialog::Rejected}; });
    form1_ = std::make_unique<kmscale::TForm1>();
    Application::Instance().SetMainForm(form1_.get());
    form2_ = std::make_unique<kmscale::TForm2>();
    kmscale::Form1 = form1_.get();
    kmscale::Form2 = form2_.get();
    form1_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Main()));
    QVERIFY(QTest::qWaitFor([this] { return Framed(Main()); }));
  }

  void cleanup() {
    kmscale::toolkit::SetModalRunner(nullptr);
    kmscale::Form2 = nullptr;
    kmscale::Form1 = nullptr;
    form2_.reset();
    form1_.reset();
    Application::Instance().SetMainForm(nullptr);
  }

  // The designed outer place and size at the first showing; every later showing as it was left,
  // resized by the user or not.
  void AboutWindowKeepsItsPlaceAndSize() {
    QVERIFY(ShowAbout());
    QTRY_COMPARE(About()->frameGeometry(), QRect(192, 107, 210, 150));
    for (int showing = 2; showing <= 3; ++showing) {
      form2_->Close();
      QVERIFY(ShowAbout());
      Settle();
      QCOMPARE(About()->frameGeometry(), QRect(192, 107, 210, 150));
    }
    // Resized by the user, then closed and shown again.
    About()->resize(260, 180);
    QTRY_COMPARE(About()->size(), QSize(260, 180));
    const QRect resized = About()->frameGeometry();
    form2_->Close();
    QVERIFY(ShowAbout());
    Settle();
    QCOMPARE(About()->frameGeometry(), resized);
  }

  // Centred across the screen with a third of the height left free above it, by the size it has
  // with the window manager's frame.
  void SaveDialogPlacedByItsOuterSize() {
    std::optional<QRect> outer;
    kmscale::toolkit::SetModalRunner([&outer](QDialog& dialog) {
      dialog.show();
      if (QTest::qWaitForWindowExposed(&dialog) &&
          QTest::qWaitFor([&dialog] { return Framed(&dialog); })) {
        Settle();
        outer = dialog.frameGeometry();
      }
      dialog.hide();
      return int{QDialog::Rejected};
    });
    form1_->N2.Click();
    QVERIFY(outer.has_value());
    const QRect screen = Main()->screen()->geometry();
    QCOMPARE(outer->topLeft(), kmscale::toolkit::SaveDialogPlace(screen, outer->size()));
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
