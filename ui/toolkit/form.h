// A window designed at a fixed outer place and size, holding controls at fixed pixel places.
#pragma once

#include <memory>
#include <string>

#include "ui/toolkit/component.h"

namespace kmscale::toolkit {

class NativeForm;

// The designed window: caption, and the outer place and size in pixels (frame, title bar and menu
// bar included).
struct FormDesign {
  std::string Caption;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class Form : public Component {
 public:
  explicit Form(const FormDesign& design);
  ~Form() override;

  std::string Caption() const;
  bool Visible() const;
  // Makes the window visible and brings it to the front as the active window.
  void Show();
  // Shows the main window at start-up, maximised or minimised when the program was asked to.
  void ShowAtStartUp();
  void Close();

  // The backend's window, for the toolkit itself and its backend's tests.
  NativeForm& Native() const { return *native_; }

 private:
  std::unique_ptr<NativeForm> native_;
};

}  // namespace kmscale::toolkit
