#include "ui/toolkit/application.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>

#include "packaging/program_icon.h"
#include "platform/process_setup.h"
#include "platform/regional_settings.h"
#include "text/error_text.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/application_title.h"
#include "ui/toolkit/qt/native.h"
#include "ui/toolkit/qt/qt_translation.h"
#include "ui/toolkit/qt/window_font.h"
#include "ui/toolkit/qt/x11_hints.h"

namespace kmscale::toolkit {

// Qt reports a change of the regional settings as a LocaleChange event, to the application object
// and to every widget; any of them is reason to read the mark again. A window owned by another
// (the about window, the error box, the save dialog) is kept off the taskbar each time it is about
// to be shown, so that the program has the one entry, the main window's.
class NativeApplication::LocaleWatcher : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) Application::Instance().ReadRegionalSettings();
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      const Qt::WindowType kind = widget->windowType();
      if (widget->isWindow() && widget->parentWidget() != nullptr &&
          (kind == Qt::Window || kind == Qt::Dialog)) {
        KeepOffTheTaskbar(*widget);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

namespace {

// Qt's own file dialog keeps its history, last folder and column widths among the user's settings
// (QtProject.conf) and reads them back at the next start. The program keeps no settings: Qt's
// settings of the user's scope are looked for in a folder that cannot exist, below a file, so
// nothing is read from or written to the user's home.
void KeepNoSettings() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("/dev/null/kmscale"));
}

}  // namespace

NativeApplication::NativeApplication(int& argc, char** argv)
    : qt(std::make_unique<QApplication>(argc, argv)),
      localeWatcher(std::make_unique<LocaleWatcher>()) {}

NativeApplication::~NativeApplication() {
  qt->removeEventFilter(localeWatcher.get());
}

int NativeApplication::RunModal(QDialog& dialog) {
  if (modalRunner) return modalRunner(dialog);
  return dialog.exec();
}

void SetModalRunner(ModalRunner runner) {
  Application::Instance().Native().modalRunner = std::move(runner);
}

Application::Application(int& argc, char** argv)
    : native_(new NativeApplication(argc, argv)),
      title_(ApplicationTitle(QCoreApplication::applicationFilePath()).toStdString()),
      readRegionalSettings_([] { return std::string(DecimalMarkFromRegionalSettings().text()); }) {
  instance_ = this;
  // Whoever makes the application gets the process as every program of kmscale runs it (a file
  // beyond the size limit is a write error, not the end of the program).
  SetUpProcess();
  QCoreApplication::setApplicationName(QString::fromStdString(title_));
  KeepNoSettings();
  InstallQtTranslation();
  // The error box and the save dialog in the windows' font.
  QApplication::setFont(WindowFont());
  // Every window's icon and the taskbar button's, unless a window has one of its own.
  QApplication::setWindowIcon(ProgramIcon());
  // The main window decides when the program ends, not the last visible window.
  QApplication::setQuitOnLastWindowClosed(false);
  native_->qt->installEventFilter(native_->localeWatcher.get());
  ReadRegionalSettings();
}

void NativeApplicationDeleter::operator()(NativeApplication* native) const {
  delete native;
}

void Application::HandleEvents() {
  QApplication::exec();
}

void Application::ShowErrorMessage(const std::string& message) {
  // Owned by the active form, or by the main window when none of the program's windows is active:
  // the window manager keeps it over that window, and it gets no taskbar entry of its own.
  QWidget* owner = QApplication::activeWindow();
  if (owner == nullptr && mainForm_ != nullptr) owner = Window(*mainForm_);
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_),
                  QString::fromStdString(ErrorDisplayText(message)), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  native_->RunModal(box);
}

}  // namespace kmscale::toolkit
