// One taskbar entry on X11: the about window tells the window manager that the main window owns it
// (WM_TRANSIENT_FOR), so taskbars list the program once, and it keeps the frame of a window of its
// own; it, the error box and the save dialog ask to be left off the taskbar, whatever the window
// manager makes of an owned window; the error box is owned by the active form; the main window's
// entry is titled with the application title. Runs on an X server (CTest starts one with Xvfb),
// reading what the program told the server.
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// A text property (UTF8_STRING), empty if it is not set.
QString TextProperty(const QWidget& window, xcb_atom_t property) {
  xcb_connection_t* connection = Connection();
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), property,
                       Atom("UTF8_STRING"), 0, 1024),
      nullptr);
  QString text;
  if (reply != nullptr && reply->format == 8) {
    text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                             xcb_get_property_value_length(reply));
  }
  std::free(reply);
  return text;
}

bool OffTheTaskbar(const QWidget& window) {
  return Property(window, Atom("_NET_WM_STATE")).contains(Atom("_NET_WM_STATE_SKIP_TASKBAR"));
}

// What the X server holds for a modal window while it is shown.
struct ModalSeen {
  QString kind;
  QList<quint32> owner;
  bool offTheTaskbar;
};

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

  // The main window's entry: the application title, not the caption; the about window has none.
  void OneEntryTitledWithTheApplicationTitle() {
    const QWidget& main = *Window(*kmscale::Form1);
    QCOMPARE(TextProperty(main, Atom("_NET_WM_ICON_NAME")),
             QString::fromStdString(Application::Instance().Title()));
    QVERIFY(!OffTheTaskbar(main));
    for (int showing = 1; showing <= 2; ++showing) {
      kmscale::Form1->N3.Click();
      QVERIFY(QTest::qWaitForWindowExposed(Window(*kmscale::Form2)));
      QVERIFY(OffTheTaskbar(*Window(*kmscale::Form2)));
      kmscale::Form2->Close();
    }
  }

  // The error box is owned by the form that was active, the save dialog by the main window; neither
  // has a taskbar entry.
  void ModalWindowsOwnedAndOffTheTaskbar() {
    std::vector<ModalSeen> seen;
    kmscale::toolkit::SetModalRunner([&seen](QDialog& dialog) {
      dialog.show();
      if (QTest::qWaitForWindowExposed(&dialog)) {
        seen.push_back({QString::fromLatin1(dialog.metaObject()->className()),
                        Property(dialog, XCB_ATOM_WM_TRANSIENT_FOR), OffTheTaskbar(dialog)});
      }
      dialog.hide();
      return int{QDialog::Rejected};
    });
    const auto id = [](const kmscale::toolkit::Form& form) {
      return QList<quint32>{static_cast<quint32>(Window(form)->winId())};
    };
    kmscale::Form1->Edit13.SetText("abc");
    // The main window active, then the about window.
    kmscale::Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Window(*kmscale::Form1)));
    kmscale::Form1->N1.Click();
    kmscale::Form1->N3.Click();
    QVERIFY(
        QTest::qWaitFor([] { return QApplication::activeWindow() == Window(*kmscale::Form2); }));
    const QList<quint32> about = id(*kmscale::Form2);
    kmscale::Form1->N1.Click();
    kmscale::Form1->N2.Click();
    kmscale::Form2->Close();
    kmscale::Form1->Edit13.SetText("250000");
    kmscale::toolkit::SetModalRunner([](QDialog&) { return int{QDialog::Rejected}; });
    QCOMPARE(seen.size(), std::size_t{3});
    QCOMPARE(seen[0].kind, QStringLiteral("QMessageBox"));
    QCOMPARE(seen[0].owner, id(*kmscale::Form1));
    QCOMPARE(seen[1].kind, QStringLiteral("QMessageBox"));
    QCOMPARE(seen[1].owner, about);
    QCOMPARE(seen[2].kind, QStringLiteral("QFileDialog"));
    QCOMPARE(seen[2].owner, id(*kmscale::Form1));
    for (const ModalSeen& modal : seen) QVERIFY(modal.offTheTaskbar);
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
