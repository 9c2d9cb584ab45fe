// Push buttons: the plain one, and the close kind that closes its window by itself.
#pragma once

#include <string>

#include "ui/toolkit/control.h"

namespace kmscale::toolkit {

struct ButtonDesign {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int TabOrder = 0;
  std::string Caption;
};

// Pressed by a click, or by Enter or Space while it has the focus. It is never a default button:
// Enter elsewhere on the window presses nothing.
class Button : public Control {
 public:
  Button(Form& owner, const ButtonDesign& design);
  std::string Caption() const;
  void OnClick(NotifyEvent handler) { onClick_ = std::move(handler); }
  // Presses the button as the user does: through the window system, as a click would.
  void Click();

 protected:
  struct Picture {};
  // The close kind: the standard caption "&Close" and close picture.
  Button(Form& owner, const ButtonDesign& design, Picture);
  // What pressing the button does, however it was pressed.
  virtual void Pressed();

 private:
  NotifyEvent onClick_;
};

// Closes the window it stands on once its handler, if any, has run. Its access key C works with
// or without Alt.
class CloseButton : public Button {
 public:
  struct Design {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = 0;
  };
  CloseButton(Form& owner, const Design& design);

 protected:
  void Pressed() override;

 private:
  Form& owner_;
};

}  // namespace kmscale::toolkit
