#include "ui/toolkit/form.h"

#include <windows.h>

#include <algorithm>

#include "platform/utf16.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/startup_show_state.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

namespace {

// One step of the scroll bars' arrows, in pixels.
constexpr int kScrollLine = 8;

bool IsMainForm(const Form& form) {
  return Application::Instance().MainForm() == &form;
}

}  // namespace

NativeForm::NativeForm(Form& form, const FormDesign& design) : form(form) {
  NativeApplication& application = Application::Instance().Native();
  // The outer place and size as designed; the application window owns every form, so the program
  // has the one taskbar button, that of the application.
  window = ::CreateWindowExW(0, L"KmscaleForm", windows::ToUtf16Replacing(design.Caption).c_str(),
                             WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                             design.Left, design.Top, design.Width, design.Height,
                             application.window, nullptr, ::GetModuleHandleW(nullptr), this);
  application.forms.push_back(window);
  UpdateScrollBars();
}

NativeForm::~NativeForm() {
  for (auto* forms : {&Application::Instance().Native().forms,
                      &Application::Instance().Native().hiddenWithApplication}) {
    forms->erase(std::remove(forms->begin(), forms->end(), window), forms->end());
  }
  ::DestroyWindow(window);
}

HWND Handle(const Form& form) {
  return form.Native().window;
}

void NativeForm::AddControl(Control& control, const Bounds& bounds) {
  controls.push_back(&control);
  extent.cx = std::max<LONG>(extent.cx, bounds.Left + bounds.Width);
  extent.cy = std::max<LONG>(extent.cy, bounds.Top + bounds.Height);
  UpdateScrollBars();
}

// Controls keep their pixel places whatever the window's size; a window smaller than them
// scrolls. A bar shows only while its direction does not fit. What fits is decided on the room the
// window has without bars, so that a window brought back to a size its contents fit has none,
// whichever bars it had on the way.
void NativeForm::UpdateScrollBars() {
  RECT client;
  ::GetClientRect(window, &client);
  const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
  const LONG barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  const LONG barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
  LONG width = client.right + ((style & WS_VSCROLL) != 0 ? barWidth : 0);
  LONG height = client.bottom + ((style & WS_HSCROLL) != 0 ? barHeight : 0);
  bool horizontal = extent.cx > width;
  bool vertical = extent.cy > height;
  // One bar narrows the room across it, which may then call for the other.
  if (horizontal && !vertical) vertical = extent.cy > height - barHeight;
  if (vertical && !horizontal) horizontal = extent.cx > width - barWidth;
  if (vertical) width -= barWidth;
  if (horizontal) height -= barHeight;
  // A page as large as the range hides the bar.
  SCROLLINFO horizontalInfo{sizeof(SCROLLINFO),
                            SIF_RANGE | SIF_PAGE,
                            0,
                            extent.cx - 1,
                            static_cast<UINT>(std::max<LONG>(0, width)),
                            0,
                            0};
  SCROLLINFO verticalInfo{sizeof(SCROLLINFO),
                          SIF_RANGE | SIF_PAGE,
                          0,
                          extent.cy - 1,
                          static_cast<UINT>(std::max<LONG>(0, height)),
                          0,
                          0};
  ::SetScrollInfo(window, SB_HORZ, &horizontalInfo, TRUE);
  ::SetScrollInfo(window, SB_VERT, &verticalInfo, TRUE);
  // A grown window shows what was scrolled out of it.
  ::GetClientRect(window, &client);
  const LONG x = std::clamp<LONG>(scrolled.x, 0, std::max<LONG>(0, extent.cx - client.right));
  const LONG y = std::clamp<LONG>(scrolled.y, 0, std::max<LONG>(0, extent.cy - client.bottom));
  if (x != scrolled.x || y != scrolled.y) {
    ::ScrollWindowEx(window, scrolled.x - x, scrolled.y - y, nullptr, nullptr, nullptr, nullptr,
                     SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    scrolled = {x, y};
  }
  ::SetScrollPos(window, SB_HORZ, scrolled.x, TRUE);
  ::SetScrollPos(window, SB_VERT, scrolled.y, TRUE);
}

void NativeForm::Scroll(int bar, int request, int thumb) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(window, bar, &info);
  int position = info.nPos;
  const int page = static_cast<int>(info.nPage);
  switch (request) {
    case SB_LINEUP:
      position -= kScrollLine;
      break;
    case SB_LINEDOWN:
      position += kScrollLine;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = thumb;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  position = std::clamp(position, 0, std::max(0, info.nMax + 1 - page));
  LONG& current = bar == SB_HORZ ? scrolled.x : scrolled.y;
  const int delta = static_cast<int>(current) - position;
  if (delta == 0) return;
  current = position;
  ::ScrollWindowEx(window, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr,
                   nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  ::SetScrollPos(window, bar, position, TRUE);
}

// The dialog manager walks the controls in their z-order: it is made the designed tab order.
void NativeForm::PrepareFirstShow() {
  if (shownBefore) return;
  shownBefore = true;
  std::vector<Control*> cycle(controls.begin(), controls.end());
  std::stable_sort(cycle.begin(), cycle.end(), [](const Control* a, const Control* b) {
    const int left = a->TabOrder() == kNoTabStop ? 1 << 30 : a->TabOrder();
    const int right = b->TabOrder() == kNoTabStop ? 1 << 30 : b->TabOrder();
    return left < right;
  });
  HWND previous = HWND_TOP;
  for (Control* control : cycle) {
    ::SetWindowPos(Handle(*control), previous, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    previous = Handle(*control);
  }
}

void NativeForm::FocusFirst() {
  HWND target = lastFocus != nullptr && ::IsChild(window, lastFocus)
                    ? lastFocus
                    : ::GetNextDlgTabItem(window, nullptr, FALSE);
  if (target != nullptr) ::SetFocus(target);
}

LRESULT CALLBACK NativeForm::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<NativeForm*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    self->window = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<NativeForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, w, l);
  return self->Receive(message, w, l);
}

LRESULT NativeForm::Receive(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(w);
      if (l != 0) {
        // A control's notification: a button pressed.
        if (HIWORD(w) != BN_CLICKED) break;
        for (Control* control : controls) {
          NativeControl& native = control->Native();
          if (native.id == id && native.isButton && native.command) native.command();
        }
        return 0;
      }
      if (id == IDOK) {
        // Enter, as the dialog manager reports it. There is no default button: Enter presses
        // only a push button that has the focus.
        const HWND focus = ::GetFocus();
        for (Control* control : controls) {
          if (Handle(*control) == focus && control->Native().isButton) {
            ::SendMessageW(focus, BM_CLICK, 0, 0);
          }
        }
        return 0;
      }
      if (id == IDCANCEL) return 0;  // Escape does nothing
      if (const auto command = menuCommands.find(id); command != menuCommands.end()) {
        // Copied: the handler may run the message loop.
        const std::function<void()> run = command->second;
        run();
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window, focus)) lastFocus = focus;
      } else if (!HIWORD(w)) {
        // Active again: the focus where it was left, at first on the first control of the cycle.
        FocusFirst();
      }
      return 0;
    case WM_SETFOCUS:
      FocusFirst();
      return 0;
    case WM_CLOSE:
      if (IsMainForm(form)) {
        // Ends the event loop at once; the windows go when the application does.
        ::PostQuitMessage(0);
        ::ShowWindow(window, SW_HIDE);
        ::ShowWindow(Application::Instance().Native().window, SW_HIDE);
      } else {
        // Any other window is only hidden, and keeps its place and size for the next showing.
        ::ShowWindow(window, SW_HIDE);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The main window minimised goes with the application window, whose taskbar button then
      // brings both back.
      if ((w & 0xFFF0) == SC_MINIMIZE && IsMainForm(form)) {
        ::ShowWindow(Application::Instance().Native().window, SW_MINIMIZE);
        return 0;
      }
      break;
    case WM_SIZE:
      UpdateScrollBars();
      break;
    case WM_HSCROLL:
      if (l == 0) Scroll(SB_HORZ, LOWORD(w), HIWORD(w));
      return 0;
    case WM_VSCROLL:
      if (l == 0) Scroll(SB_VERT, LOWORD(w), HIWORD(w));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      for (Control* control : controls) {
        NativeControl& native = control->Native();
        if (native.window == item->hwndItem && native.draw) native.draw(*item);
      }
      return TRUE;
    }
    case WM_SETTINGCHANGE:
      Application::Instance().ReadRegionalSettings();
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, w, l);
}

Form::Form(const FormDesign& design) : native_(std::make_unique<NativeForm>(*this, design)) {}

Form::~Form() = default;

std::string Form::Caption() const {
  return WindowText(Handle(*this));
}

bool Form::Visible() const {
  return ::IsWindowVisible(Handle(*this)) != FALSE;
}

void Form::Show() {
  native_->PrepareFirstShow();
  const HWND window = Handle(*this);
  ::ShowWindow(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(window);
  ::SetActiveWindow(window);
  ::BringWindowToTop(window);
}

void Form::ShowAtStartUp() {
  native_->PrepareFirstShow();
  const HWND window = Handle(*this);
  const HWND application = Application::Instance().Native().window;
  // The application window shows with no size; SetWindowPos, unlike a first ShowWindow, takes no
  // show command from the way the program was started.
  ::SetWindowPos(application, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  switch (StartupShowState()) {
    case ShowState::Maximized:
      ::ShowWindow(window, SW_SHOWMAXIMIZED);
      break;
    case ShowState::Minimized:
      // Minimised without activation, as asked: the application window, and the main window
      // with it, on the taskbar only.
      ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      ::ShowWindow(application, SW_SHOWMINNOACTIVE);
      return;
    case ShowState::Normal:
      ::ShowWindow(window, SW_SHOWNORMAL);
      break;
  }
  ::SetForegroundWindow(window);
}

void Form::Close() {
  ::SendMessageW(Handle(*this), WM_CLOSE, 0, 0);
}

}  // namespace kmscale::toolkit
