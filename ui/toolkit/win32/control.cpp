#include "ui/toolkit/control.h"

#include <windows.h>

#include "platform/utf16.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

namespace {

// The control's rectangle in its form's designed coordinates: the client area's, plus how far
// the form is scrolled.
RECT DesignedRect(const Control& control) {
  const HWND window = Handle(control);
  const HWND form = ::GetParent(window);
  RECT rect;
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&rect), 2);
  const auto* native =
      reinterpret_cast<const NativeForm*>(::GetWindowLongPtrW(form, GWLP_USERDATA));
  if (native != nullptr) ::OffsetRect(&rect, native->scrolled.x, native->scrolled.y);
  return rect;
}

}  // namespace

std::unique_ptr<NativeControl> CreateChild(Form& owner, const wchar_t* windowClass,
                                           const std::wstring& text, DWORD style, DWORD exStyle,
                                           const Bounds& bounds) {
  NativeForm& form = owner.Native();
  const int id = form.NextControlId();
  const HWND window = ::CreateWindowExW(
      exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
      bounds.Left - form.scrolled.x, bounds.Top - form.scrolled.y, bounds.Width, bounds.Height,
      form.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
      nullptr);
  ::SendMessageW(window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(Application::Instance().Native().font), FALSE);
  return std::make_unique<NativeControl>(window, id);
}

Control::Control(Form& owner, std::unique_ptr<NativeControl> native, Bounds bounds, int tabOrder)
    : native_(std::move(native)), tabOrder_(tabOrder) {
  owner.Native().AddControl(*this, bounds);
}

Control::~Control() = default;

std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return windows::ToUtf8(text);
}

HWND Handle(const Control& control) {
  return control.Native().window;
}

int Control::Left() const {
  return static_cast<int>(DesignedRect(*this).left);
}
int Control::Top() const {
  return static_cast<int>(DesignedRect(*this).top);
}
int Control::Width() const {
  const RECT rect = DesignedRect(*this);
  return static_cast<int>(rect.right - rect.left);
}
int Control::Height() const {
  const RECT rect = DesignedRect(*this);
  return static_cast<int>(rect.bottom - rect.top);
}
bool Control::Focused() const {
  return ::GetFocus() == native_->window;
}
void Control::SetFocus() {
  ::SetFocus(native_->window);
}

void Control::Fire(const NotifyEvent& handler) {
  if (handler) Application::Instance().RunHandler([&] { handler(this); });
}

}  // namespace kmscale::toolkit
