#include "ui/toolkit/application.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

#include "calc/error_text.h"
#include "packaging/program_icon.h"
#include "platform/process_setup.h"
#include "platform/regional_settings.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/application_title.h"
#include "ui/toolkit/qt/native.h"
#include "ui/toolkit/qt/qt_translation.h"

namespace kmscale::toolkit {

// Qt reports a change of the regional settings as a LocaleChange event, to the application object
// and to every widget; any of them is reason to read the mark again.
class NativeApplication::LocaleWatcher : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) Application::Instance().ReadRegionalSettings();
    return QObject::eventFilter(watched, event);
  }
};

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
    : native_(std::make_unique<NativeApplication>(argc, argv)),
      title_(ApplicationTitle(QCoreApplication::applicationFilePath()).toStdString()),
      readRegionalSettings_(DecimalMarkFromRegionalSettings) {
  instance_ = this;
  // Whoever makes the application gets the process as every program of kmscale runs it (a file
  // beyond the size limit is a write error, not the end of the program).
  SetUpProcess();
  QCoreApplication::setApplicationName(QString::fromStdString(title_));
  InstallQtTranslation();
  // Every window's icon and the taskbar button's, unless a window has one of its own.
  QApplication::setWindowIcon(ProgramIcon());
  // The main window decides when the program ends, not the last visible window.
  QApplication::setQuitOnLastWindowClosed(false);
  native_->qt->installEventFilter(native_->localeWatcher.get());
  ReadRegionalSettings();
}

Application::~Application() {
  // Later forms belong to the main window; they go first.
  while (!forms_.empty()) forms_.pop_back();
  native_.reset();
  instance_ = nullptr;
}

int Application::Run() {
  if (mainForm_ != nullptr) mainForm_->ShowAtStartUp();
  QApplication::exec();
  return 0;
}

void Application::ShowErrorMessage(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_),
                  QString::fromStdString(ErrorDisplayText(message)), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  native_->RunModal(box);
}

}  // namespace kmscale::toolkit
