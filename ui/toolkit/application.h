// The application object: the program's title, its windows, its event loop, the decimal symbol in
// force and the default error display that every event handler runs inside.
//
// This header and the others of the toolkit name only the toolkit's own types; each backend (qt/,
// win32/) implements them over its window system, and ui/CMakeLists.txt picks one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kmscale::toolkit {

class Form;
class NativeApplication;

// Deletes the backend's application: each backend defines it, where that type is complete, so
// that the application object itself is destroyed by code the backends share.
struct NativeApplicationDeleter {
  void operator()(NativeApplication* native) const;
};

class Application {
 public:
  // One per program. Reads the title from the executable's name and the decimal mark from the
  // user's regional settings.
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Instance();

  // UTF-8.
  const std::string& Title() const { return title_; }

  // Creates a form owned by the application and points `reference` at it. The first form created
  // is the main window: closing it ends the program, and it owns every later form.
  template <class TheForm>
  void CreateForm(TheForm*& reference) {
    auto form = std::make_unique<TheForm>();
    reference = form.get();
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
  }
  Form* MainForm() const { return mainForm_; }
  // Names the main window, as CreateForm does its first form; for tests that make their forms
  // themselves. Forms made after it are owned by it.
  void SetMainForm(Form* form) { mainForm_ = form; }

  // Shows the main window and handles events until it is closed; then 0, the program's exit code.
  int Run();

  // The regional decimal symbol (UTF-8), as last read: at start-up and whenever the window system
  // reports a change of the regional settings. The forms make their decimal mark of it.
  const std::string& DecimalSymbolInForce() const { return decimalSymbol_; }
  // Where the decimal symbol is read from; tests give their own. Reads it at once.
  void SetRegionalSettingsReader(std::function<std::string()> reader);
  // Reads the decimal symbol again; the backend calls it when the settings change.
  void ReadRegionalSettings();

  // Runs an event handler. An error escaping it goes no further: it is shown in the error box, and
  // the numeric environment is back as it was before the handler.
  void RunHandler(const std::function<void()>& handler) noexcept;
  // The error box: the title, the message with the full-stop rule, the stop icon and one OK.
  void ShowErrorMessage(const std::string& message);

  // The backend's application, for the toolkit itself and its backend's tests.
  NativeApplication& Native() const { return *native_; }

 private:
  // The backend's event loop: handles the window system's events until the program is to end.
  void HandleEvents();

  inline static Application* instance_ = nullptr;
  std::unique_ptr<NativeApplication, NativeApplicationDeleter> native_;
  std::string title_;
  std::function<std::string()> readRegionalSettings_;
  std::string decimalSymbol_;
  std::vector<std::unique_ptr<Form>> forms_;
  Form* mainForm_ = nullptr;
};

}  // namespace kmscale::toolkit
