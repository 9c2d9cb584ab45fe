// One taskbar entry on X11: the about window tells the window manager that the main window owns it
// (WM_TRANSIENT_FOR), so taskbars list the program once, and it keeps the frame of a window of its
// own. Runs on an X server (CTest starts one with Xvfb), reading what the program told the server.
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QDialog>
#include <QGuiApplication>
#include <QList>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/tests/gui_test_main.h"

namespace {

using kmscale::toolkit::Application;

xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name) {
  xcb_connection_t* connection = Connection();
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = XCB_ATOM_NONE;
  if (reply != nullptr) atom = reply->atom;
  std::free(reply);
  return atom;
}

// The 32-bit values of a window's property as the server holds it; none if it is not set.
QList<quint32> Property(const QWidget& window, xcb_atom_t property) {
  xcb_connection_t* connection = Connection();
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), property,
                       XCB_GET_PROPERTY_TYPE_ANY, 0, 32),
      nullptr);
  QList<quint32> values;
  if (reply != nullptr && reply->type != XCB_ATOM_NONE && reply->format == 32) {
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
    values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

class TaskbarTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (Connection() == nullptr) QFAIL("needs an X server (QT_QPA_PLATFORM=xcb)");
    Application& application = Application::Instance();
    kmscale::toolkit::SetModalRunner([](QDialog&) { return int{QDialog::Rejected}; });
    // As the program makes them.
    application.CreateForm(kmscale::Form1);
    application.CreateForm(kmscale::Form2);
    kmscale::Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Window(*kmscale::Form1)));
  }

  // Shown, hidden and shown again: the owner is told at every showing.
  void AboutWindowOwnedByTheMainWindow() {
    const QWidget& main = *Window(*kmscale::Form1);
    const QWidget& about = *Window(*kmscale::Form2);
    for (int showing = 1; showing <= 2; ++showing) {
      kmscale::Form1->N3.Click();
      QVERIFY(QTest::qWaitForWindowExposed(Window(*kmscale::Form2)));
      QCOMPARE(Property(about, XCB_ATOM_WM_TRANSIENT_FOR),
               QList<quint32>{static_cast<quint32>(main.winId())});
      // The main window, owned by none, is the program's one entry.
      QCOMPARE(Property(main, XCB_ATOM_WM_TRANSIENT_FOR), QList<quint32>());
      kmscale::Form2->Close();
      QVERIFY(!kmscale::Form2->Visible());
    }
  }

  // The frame the window manager is asked for: the main window's own, with title, system menu,
  // minimise, maximise and close, moved and resized at will; not a dialog's.
  void AboutWindowFramedAsTheMainWindow() {
    kmscale::Form1->N3.Click();
    QVERIFY(QTest::qWaitForWindowExposed(Window(*kmscale::Form2)));
    const xcb_atom_t motifHints = Atom("_MOTIF_WM_HINTS");
    const QList<quint32> main = Property(*Window(*kmscale::Form1), motifHints);
    QVERIFY(!main.isEmpty());
    QCOMPARE(Property(*Window(*kmscale::Form2), motifHints), main);
    kmscale::Form2->Close();
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(TaskbarTest)
#include "taskbar_test.moc"
