// A line of text that takes no focus, sized to its text.
#pragma once

#include <string>

#include "ui/toolkit/control.h"

namespace kmscale::toolkit {

struct LabelDesign {
  int Left = 0;
  int Top = 0;
  std::string Caption;
};

class Label : public Control {
 public:
  Label(Form& owner, const LabelDesign& design);
  std::string Caption() const;
};

}  // namespace kmscale::toolkit
