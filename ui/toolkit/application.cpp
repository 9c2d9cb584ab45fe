#include "ui/toolkit/application.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <cfenv>
#include <exception>

#include "calc/error_text.h"
#include "calc/errors.h"
#include "packaging/program_icon.h"
#include "platform/process_setup.h"
#include "platform/regional_settings.h"
#include "ui/toolkit/application_title.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt_translation.h"

namespace kmscale::toolkit {

namespace {
Application* instance = nullptr;
}  // namespace

// Qt reports a change of the regional settings as a LocaleChange event, to the application object
// and to every widget; any of them is reason to read the mark again.
class Application::LocaleWatcher : public QObject {
 public:
  explicit LocaleWatcher(Application& application) : application_(application) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) application_.ReadRegionalSettings();
    return QObject::eventFilter(watched, event);
  }

 private:
  Application& application_;
};

Application::Application(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)),
      localeWatcher_(std::make_unique<LocaleWatcher>(*this)),
      title_(ApplicationTitle(QCoreApplication::applicationFilePath())),
      readRegionalSettings_(DecimalMarkFromRegionalSettings) {
  instance = this;
  // Whoever makes the application gets the process as every program of kmscale runs it (a file
  // beyond the size limit is a write error, not the end of the program).
  SetUpProcess();
  QCoreApplication::setApplicationName(title_);
  InstallQtTranslation();
  // Every window's icon and the taskbar button's, unless a window has one of its own.
  QApplication::setWindowIcon(ProgramIcon());
  // The main window decides when the program ends, not the last visible window.
  QApplication::setQuitOnLastWindowClosed(false);
  qt_->installEventFilter(localeWatcher_.get());
  ReadRegionalSettings();
}

Application::~Application() {
  // Later forms belong to the main window; they go first.
  while (!forms_.empty()) forms_.pop_back();
  qt_->removeEventFilter(localeWatcher_.get());
  instance = nullptr;
}

Application& Application::Instance() {
  return *instance;
}

int Application::Run() {
  if (mainForm_ != nullptr) mainForm_->ShowAtStartUp();
  QApplication::exec();
  return 0;
}

void Application::SetRegionalSettingsReader(std::function<DecimalMark()> reader) {
  readRegionalSettings_ = std::move(reader);
  ReadRegionalSettings();
}

void Application::ReadRegionalSettings() {
  decimalMark_ = readRegionalSettings_();
}

void Application::RunHandler(const std::function<void()>& handler) noexcept {
  std::fenv_t environment;
  std::fegetenv(&environment);
  std::string message;
  try {
    handler();
    return;
  } catch (const Exception& e) {
    message = e.Message();
  } catch (const std::exception& e) {
    // Not an error of the program's own (memory running out): shown the same way.
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  std::fesetenv(&environment);
  try {
    ShowErrorMessage(message);
  } catch (...) {
    // Nothing is left to show it with; the event loop must still not see it.
  }
}

void Application::ShowErrorMessage(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(ErrorDisplayText(message)),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  RunModal(box);
}

int Application::RunModal(QDialog& dialog) {
  if (modalRunner_) return modalRunner_(dialog);
  return dialog.exec();
}

}  // namespace kmscale::toolkit
