// A control placed on a form at its designed pixel place.
#pragma once

#include <memory>

#include "ui/toolkit/component.h"

namespace kmscale::toolkit {

class Form;
class NativeControl;

// Place and size in pixels at 96 pixels per inch, relative to the form's client area (inside the
// frame, below the menu bar).
struct Bounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// Position in the form's tab cycle; a control with none takes no focus.
inline constexpr int kNoTabStop = -1;

class Control : public Component {
 public:
  ~Control() override;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  int TabOrder() const { return tabOrder_; }
  bool Focused() const;
  void SetFocus();

  // The backend's control, for the toolkit itself and its backend's tests.
  NativeControl& Native() const { return *native_; }

 protected:
  // Takes the backend's control, puts it on the owner's client area at the bounds and enters it
  // in the owner's tab cycle.
  Control(Form& owner, std::unique_ptr<NativeControl> native, Bounds bounds, int tabOrder);

  // Runs the handler, if one is set, inside the application's error display.
  void Fire(const NotifyEvent& handler);

 private:
  std::unique_ptr<NativeControl> native_;
  int tabOrder_;
};

}  // namespace kmscale::toolkit
