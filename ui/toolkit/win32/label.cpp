#include "ui/toolkit/label.h"

#include <windows.h>

#include "platform/utf16.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

namespace {

// Labels are one 13-pixel line of the window font high.
constexpr int kLabelHeight = 13;

// The label's bounds: as wide as its caption in the window font.
Bounds LabelBounds(const LabelDesign& design) {
  const std::wstring caption = windows::ToUtf16Replacing(design.Caption);
  const HDC screen = ::GetDC(nullptr);
  const HGDIOBJ previous = ::SelectObject(screen, Application::Instance().Native().font);
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &size);
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  return {design.Left, design.Top, static_cast<int>(size.cx), kLabelHeight};
}

}  // namespace

Label::Label(Form& owner, const LabelDesign& design)
    : Control(owner,
              CreateChild(owner, L"STATIC", windows::ToUtf16Replacing(design.Caption),
                          SS_LEFT | SS_NOPREFIX, 0, LabelBounds(design)),
              LabelBounds(design), kNoTabStop) {}

std::string Label::Caption() const {
  return WindowText(Native().window);
}

}  // namespace kmscale::toolkit
