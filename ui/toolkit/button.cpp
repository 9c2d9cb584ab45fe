#include "ui/toolkit/button.h"

#include "ui/toolkit/form.h"

namespace kmscale::toolkit {

// What a press does is the same on every backend; only how a press arrives differs.

void Button::Pressed() {
  Fire(onClick_);
}

CloseButton::CloseButton(Form& owner, const Design& design)
    : Button(owner, {design.Left, design.Top, design.Width, design.Height, design.TabOrder, {}},
             Picture{}),
      owner_(owner) {}

void CloseButton::Pressed() {
  Button::Pressed();
  owner_.Close();
}

}  // namespace kmscale::toolkit
