#include "ui/toolkit/button.h"

#include <windows.h>

#include "platform/utf16.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

namespace {

// The close kind's caption: the dialog manager presses the button by C, with or without Alt,
// since a push button takes no characters of its own.
constexpr const wchar_t* kCloseCaption = L"&Close";
// The close picture's size and its distance from the caption, in pixels.
constexpr int kPictureSize = 16;
constexpr int kPictureGap = 4;

// The standard close picture: a dark red cross.
void DrawClosePicture(HDC dc, int left, int top) {
  const HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(128, 0, 0));
  const HGDIOBJ previous = ::SelectObject(dc, pen);
  ::MoveToEx(dc, left + 3, top + 3, nullptr);
  ::LineTo(dc, left + kPictureSize - 3, top + kPictureSize - 3);
  ::MoveToEx(dc, left + kPictureSize - 4, top + 3, nullptr);
  ::LineTo(dc, left + 2, top + kPictureSize - 3);
  ::SelectObject(dc, previous);
  ::DeleteObject(pen);
}

// The close kind, drawn by the program: the picture left of the caption, 4 pixels between them,
// both centred on the button.
void DrawCloseButton(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  ::DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  wchar_t caption[64];
  const int length = ::GetWindowTextW(item.hwndItem, caption, 64);
  const UINT prefix = (item.itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0;
  RECT measured{0, 0, 0, 0};
  ::DrawTextW(dc, caption, length, &measured, DT_CALCRECT | DT_SINGLELINE | prefix);
  const int width = kPictureSize + kPictureGap + (measured.right - measured.left);
  const int shift = pushed ? 1 : 0;
  const int left = face.left + (face.right - face.left - width) / 2 + shift;
  const int top = face.top + (face.bottom - face.top - kPictureSize) / 2 + shift;
  DrawClosePicture(dc, left, top);
  RECT text{left + kPictureSize + kPictureGap, face.top + shift, face.right, face.bottom + shift};
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
  ::DrawTextW(dc, caption, length, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
  if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
    RECT focus = face;
    ::InflateRect(&focus, -4, -4);
    ::DrawFocusRect(dc, &focus);
  }
}

}  // namespace

// A plain push button, never a default one: the dialog manager's Enter reaches the window, which
// presses a focused button only.
Button::Button(Form& owner, const ButtonDesign& design)
    : Control(owner,
              CreateChild(owner, L"BUTTON", windows::ToUtf16Replacing(design.Caption),
                          WS_TABSTOP | BS_PUSHBUTTON, 0,
                          {design.Left, design.Top, design.Width, design.Height}),
              {design.Left, design.Top, design.Width, design.Height}, design.TabOrder) {
  Native().isButton = true;
  Native().command = [this] { Pressed(); };
}

Button::Button(Form& owner, const ButtonDesign& design, Picture)
    : Control(owner,
              CreateChild(owner, L"BUTTON", kCloseCaption, WS_TABSTOP | BS_OWNERDRAW, 0,
                          {design.Left, design.Top, design.Width, design.Height}),
              {design.Left, design.Top, design.Width, design.Height}, design.TabOrder) {
  Native().isButton = true;
  Native().command = [this] { Pressed(); };
  Native().draw = DrawCloseButton;
}

std::string Button::Caption() const {
  return WindowText(Native().window);
}

void Button::Click() {
  ::SendMessageW(Native().window, BM_CLICK, 0, 0);
}

}  // namespace kmscale::toolkit
