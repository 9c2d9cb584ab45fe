// The parts of the application object that are the same on every backend.
#include "ui/toolkit/application.h"

#include <cfenv>
#include <exception>

#include "arithmetic/errors.h"
#include "ui/toolkit/form.h"

namespace kmscale::toolkit {

Application::~Application() {
  // Later forms belong to the main window; they go first.
  while (!forms_.empty()) forms_.pop_back();
  native_.reset();
  instance_ = nullptr;
}

Application& Application::Instance() {
  return *instance_;
}

int Application::Run() {
  if (mainForm_ != nullptr) mainForm_->ShowAtStartUp();
  HandleEvents();
  return 0;
}

void Application::SetRegionalSettingsReader(std::function<std::string()> reader) {
  readRegionalSettings_ = std::move(reader);
  ReadRegionalSettings();
}

void Application::ReadRegionalSettings() {
  decimalSymbol_ = readRegionalSettings_();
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

}  // namespace kmscale::toolkit
