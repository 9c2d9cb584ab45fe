#include "ui/toolkit/edit.h"

#include <windows.h>

#include "platform/utf16.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

namespace {

constexpr int kEditHeight = 21;

}  // namespace

// Entering the field by Tab selects its whole text and a click does not: the dialog manager's
// own handling of an EDIT control. Enter goes to the window, which has no default button.
Edit::Edit(Form& owner, const EditDesign& design)
    : Control(owner,
              CreateChild(owner, L"EDIT", windows::ToUtf16Replacing(design.Text),
                          WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                          {design.Left, design.Top, design.Width, kEditHeight}),
              {design.Left, design.Top, design.Width, kEditHeight}, design.TabOrder) {}

std::string Edit::Text() const {
  return WindowText(Native().window);
}

void Edit::SetText(const std::string& text) {
  ::SetWindowTextW(Native().window, windows::ToUtf16Replacing(text).c_str());
}

}  // namespace kmscale::toolkit
