#include "ui/toolkit/application.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/process_setup.h"
#include "platform/regional_settings.h"
#include "platform/utf16.h"
#include "text/error_text.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/startup_show_state.h"
#include "ui/toolkit/win32/application_title.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

namespace {

constexpr const wchar_t* kApplicationClass = L"KmscaleApplication";
// The program's icon in its resources (kmscale.rc).
constexpr int kIconResource = 1;

// Posted to the application window when it becomes active, to hand the activation on.
constexpr UINT kPassActivation = WM_APP + 1;

// The hidden application window: it carries the taskbar button, owns the forms, and hands the
// activation it gets (from the taskbar, or when the active form is hidden) to the main window.
LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_ACTIVATE:
      // Handed on once whatever made it active is done: a form that is being hidden is still
      // visible here, and would take the activation back.
      if (LOWORD(w) != WA_INACTIVE) ::PostMessageW(window, kPassActivation, 0, 0);
      return 0;
    case kPassActivation:
      if (::GetActiveWindow() == window) {
        const Form* main = Application::Instance().MainForm();
        if (main != nullptr && ::IsWindowVisible(Handle(*main)) &&
            ::IsWindowEnabled(Handle(*main))) {
          ::SetActiveWindow(Handle(*main));
        }
      }
      return 0;
    case WM_SIZE: {
      // Minimised (from the main window's minimise box, the taskbar, or at start-up), it takes
      // the forms with it, and restored it brings them back. Windows hides an owner's owned
      // windows by itself, wine does not: those still shown are hidden here, and only those are
      // shown again.
      auto& hidden = Application::Instance().Native().hiddenWithApplication;
      if (w == SIZE_MINIMIZED) {
        for (const HWND form : Application::Instance().Native().forms) {
          if (::IsWindowVisible(form)) {
            hidden.push_back(form);
            ::ShowWindow(form, SW_HIDE);
          }
        }
      } else if (!hidden.empty()) {
        for (const HWND form : hidden) ::ShowWindow(form, SW_SHOWNOACTIVATE);
        hidden.clear();
        ::PostMessageW(window, kPassActivation, 0, 0);
      }
      break;
    }
    case WM_SETTINGCHANGE:
      Application::Instance().ReadRegionalSettings();
      break;
    case WM_CLOSE:
      // Closed from its taskbar button: the main window closes, and with it the program.
      if (Form* main = Application::Instance().MainForm()) main->Close();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, w, l);
}

std::wstring ExecutablePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return std::wstring(path.data(), length);
    path.resize(path.size() * 2);
  }
}

}  // namespace

NativeApplication::NativeApplication() {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  icon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 0,
                                         0, LR_DEFAULTSIZE | LR_SHARED));

  WNDCLASSEXW application{};
  application.cbSize = sizeof(application);
  application.lpfnWndProc = ApplicationProcedure;
  application.hInstance = instance;
  application.hIcon = icon;
  application.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  application.lpszClassName = kApplicationClass;
  ::RegisterClassExW(&application);

  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.style = CS_DBLCLKS;
  form.lpfnWndProc = NativeForm::Procedure;
  form.hInstance = instance;
  form.hIcon = icon;
  form.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = L"KmscaleForm";
  ::RegisterClassExW(&form);

  // Shown at the centre of the screen with no size: a taskbar button and nothing to see.
  window =
      ::CreateWindowExW(0, kApplicationClass, L"",
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                        ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                        0, nullptr, nullptr, instance, nullptr);

  // "MS Sans Serif" at 8 points: 11 pixels at 96 pixels per inch.
  const HDC screen = ::GetDC(nullptr);
  const int height = -::MulDiv(8, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
  ::ReleaseDC(nullptr, screen);
  font = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

NativeApplication::~NativeApplication() {
  ::DestroyWindow(window);
  ::DeleteObject(font);
}

void NativeApplication::Dispatch(MSG& message) {
  const HWND root = message.hwnd != nullptr ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root != nullptr && std::find(forms.begin(), forms.end(), root) != forms.end() &&
      ::IsDialogMessageW(root, &message)) {
    return;
  }
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

Application::Application(int& /*argc*/, char** /*argv*/)
    : native_(new NativeApplication()),
      title_(windows::ToUtf8(ApplicationTitle(ExecutablePath()))),
      readRegionalSettings_([] { return std::string(DecimalMarkFromRegionalSettings().text()); }) {
  instance_ = this;
  // Whoever makes the application gets the process as every program of kmscale runs it.
  SetUpProcess();
  ::SetWindowTextW(native_->window, windows::ToUtf16Replacing(title_).c_str());
  ReadRegionalSettings();
}

void NativeApplicationDeleter::operator()(NativeApplication* native) const {
  delete native;
}

void Application::HandleEvents() {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) native_->Dispatch(message);
}

OthersDisabled::OthersDisabled(HWND owner) {
  const NativeApplication& application = Application::Instance().Native();
  std::vector<HWND> windows = application.forms;
  windows.push_back(application.window);
  for (const HWND window : windows) {
    if (window != owner && ::IsWindowEnabled(window)) {
      ::EnableWindow(window, FALSE);
      disabled_.push_back(window);
    }
  }
}

OthersDisabled::~OthersDisabled() {
  for (const HWND window : disabled_) {
    if (::IsWindow(window)) ::EnableWindow(window, TRUE);
  }
}

void Application::ShowErrorMessage(const std::string& message) {
  // Owned by the active form, as Windows' own programs own theirs: it stays over that window and
  // has no taskbar button of its own. Modal to every window of the program, which MB_TASKMODAL
  // gives only a box without an owner: the others are disabled here. The window that was active
  // is active again after it.
  const HWND active = ::GetActiveWindow();
  HWND owner = nullptr;
  if (std::find(native_->forms.begin(), native_->forms.end(), active) != native_->forms.end()) {
    owner = active;
  } else if (mainForm_ != nullptr && ::IsWindowVisible(Handle(*mainForm_))) {
    owner = Handle(*mainForm_);
  }
  const MessageBoxCall call{owner, windows::ToUtf16Replacing(ErrorDisplayText(message)),
                            windows::ToUtf16Replacing(title_), MB_OK | MB_ICONSTOP | MB_TASKMODAL};
  {
    const OthersDisabled modal(owner);
    if (native_->messageBox) {
      native_->messageBox(call);
    } else {
      ::MessageBoxW(call.owner, call.text.c_str(), call.title.c_str(), call.type);
    }
  }
  if (active != nullptr && ::IsWindow(active)) ::SetActiveWindow(active);
}

}  // namespace kmscale::toolkit
