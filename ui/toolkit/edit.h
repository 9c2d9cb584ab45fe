// A single-line text field. It accepts any text; only the commands read and convert it.
#pragma once

#include <string>

#include "ui/toolkit/control.h"

namespace kmscale::toolkit {

struct EditDesign {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int TabOrder = 0;
  std::string Text;
};

class Edit : public Control {
 public:
  Edit(Form& owner, const EditDesign& design);
  // UTF-8, exactly as typed.
  std::string Text() const;
  void SetText(const std::string& text);
};

}  // namespace kmscale::toolkit
