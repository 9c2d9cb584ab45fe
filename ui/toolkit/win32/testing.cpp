// The tests' hooks on Win32: the error box and the save dialog answered in the program's own
// handling of them (the save dialog is the real one, given the choice in its controls), keys
// sent as the keyboard's messages through the program's own loop, and the settings change as
// Windows broadcasts it.
#include "ui/toolkit/testing.h"

#include <windows.h>
// After windows.h, which they need.
#include <commdlg.h>
#include <dlgs.h>

#include "platform/utf16.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit::testing {

namespace {

NativeApplication& App() {
  return Application::Instance().Native();
}

// A save dialog that does not close after its answer (it refused the name) is cancelled after
// this long, so that a test fails instead of waiting.
constexpr UINT kDialogPatience = 10000;
HWND answeredDialog = nullptr;

void CALLBACK CancelStuckDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  if (answeredDialog != nullptr && ::IsWindow(answeredDialog)) {
    ::PostMessageW(answeredDialog, WM_COMMAND, IDCANCEL, 0);
  }
}

void SendKeyMessage(UINT message, WPARAM key) {
  const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  LPARAM flags = 1 | (static_cast<LPARAM>(scan) << 16);
  if (message == WM_KEYUP) flags |= static_cast<LPARAM>(0xC0000000u);
  MSG keyMessage{::GetFocus(), message, key, flags, static_cast<DWORD>(::GetMessageTime()), {0, 0}};
  App().Dispatch(keyMessage);
}

}  // namespace

void AnswerErrorBoxes(std::function<void(const ErrorBoxShown&)> seen) {
  if (!seen) {
    App().messageBox = nullptr;
    return;
  }
  App().messageBox = [seen](const MessageBoxCall& call) {
    seen({windows::ToUtf8(call.title), windows::ToUtf8(call.text)});
    return IDOK;
  };
}

void AnswerSaveDialogs(SaveDialogAnswer answer) {
  if (!answer) {
    App().saveDialogShown = nullptr;
    return;
  }
  App().saveDialogShown = [answer](HWND dialog, const OPENFILENAMEW& settings) {
    const std::optional<SaveDialogChoice> choice =
        answer({windows::ToUtf8(settings.lpstrFile), static_cast<int>(settings.nFilterIndex)});
    if (!choice) {
      ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    // The entry picked in the list of file types (which tells its window as a drop-down list
    // does when a user picks), then the name typed, then OK.
    const HWND types = ::GetDlgItem(dialog, cmb1);
    ::SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(choice->FilterIndex - 1), 0);
    for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notification),
                     reinterpret_cast<LPARAM>(types));
    }
    const int nameField = ::GetDlgItem(dialog, cmb13) != nullptr ? cmb13 : edt1;
    ::SetDlgItemTextW(dialog, nameField, windows::ToUtf16Replacing(choice->FileName).c_str());
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    answeredDialog = dialog;
    ::SetTimer(nullptr, 0, kDialogPatience, CancelStuckDialog);
  };
}

void PressKey(Key key) {
  WPARAM code = VK_TAB;
  bool shift = false;
  switch (key) {
    case Key::Tab:
      break;
    case Key::ShiftTab:
      shift = true;
      break;
    case Key::Enter:
      code = VK_RETURN;
      break;
    case Key::Space:
      code = VK_SPACE;
      break;
    case Key::Escape:
      code = VK_ESCAPE;
      break;
  }
  // The dialog manager reads Shift from the keyboard state, as for a real key.
  BYTE saved[256];
  ::GetKeyboardState(saved);
  if (shift) {
    BYTE held[256];
    std::copy(std::begin(saved), std::end(saved), held);
    held[VK_SHIFT] = 0x80;
    ::SetKeyboardState(held);
  }
  SendKeyMessage(WM_KEYDOWN, code);
  ProcessEvents();  // the character TranslateMessage made of it
  SendKeyMessage(WM_KEYUP, code);
  ::SetKeyboardState(saved);
  ProcessEvents();
}

void TypeText(const std::string& text) {
  for (const wchar_t unit : windows::ToUtf16Replacing(text)) {
    MSG character{::GetFocus(), WM_CHAR, unit, 1, static_cast<DWORD>(::GetMessageTime()), {0, 0}};
    App().Dispatch(character);
    ProcessEvents();
  }
}

bool TakesInput(const Form& form) {
  return ::IsWindowEnabled(Handle(form)) != FALSE;
}

bool ShowActive(Form& form) {
  form.Show();
  for (int wait = 0; wait < 500; ++wait) {
    ProcessEvents();
    if (::GetActiveWindow() == Handle(form)) return true;
    ::Sleep(10);
  }
  return false;
}

void ProcessEvents() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) break;
    App().Dispatch(message);
  }
}

void NotifyRegionalSettingsChanged() {
  ::SendMessageW(App().window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
}

}  // namespace kmscale::toolkit::testing
