// A multi-line text area: the report area of the main window.
//
// Its text is lines joined by CR LF, whatever Qt holds inside. Long lines wrap on screen only; the
// wrap adds nothing to the text. Enter inserts a line break, Tab leaves the area.
#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit/control.h"

namespace kmscale::toolkit {

struct MemoDesign {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int TabOrder = 0;
};

class Memo : public Control {
 public:
  Memo(Form& owner, const MemoDesign& design);

  // Adds a line (UTF-8, without a line break) at the end: the line and CR LF when the text is empty
  // or ends with a line break, CR LF and the line otherwise. The caret then stands at the end, in
  // view.
  void AppendLine(std::string_view line);
  // The whole text, UTF-8, with CR LF line breaks, exactly as held.
  std::string Text() const;
  void Clear();
};

}  // namespace kmscale::toolkit
