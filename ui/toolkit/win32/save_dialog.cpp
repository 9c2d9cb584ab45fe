#include "ui/toolkit/save_dialog.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <vector>

#include "platform/utf16.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

namespace {

// Room for the longest path the dialog can give.
constexpr std::size_t kPathRoom = 32768;

// The filter as the dialog takes it: each text and pattern ended by a NUL, and one more at the
// end.
std::wstring DialogFilter(const std::string& filter) {
  std::wstring result;
  for (const FilterEntry& entry : FilterEntries(filter)) {
    result += windows::ToUtf16Replacing(entry.Text);
    result += L'\0';
    result += windows::ToUtf16Replacing(entry.Pattern);
    result += L'\0';
  }
  result += L'\0';
  return result;
}

// The explorer-style dialog's hook: it places the dialog once it is made, and hands it to a test
// that answers it.
UINT_PTR CALLBACK SaveDialogHook(HWND hook, UINT message, WPARAM /*w*/, LPARAM l) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(hook, GWLP_USERDATA, l);
    return TRUE;
  }
  if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(l)->code != CDN_INITDONE) return 0;
  const HWND dialog = ::GetParent(hook);
  const auto* settings =
      reinterpret_cast<const OPENFILENAMEW*>(::GetWindowLongPtrW(hook, GWLP_USERDATA));
  // Centred across the screen that holds the main window, the top edge at a third of the height
  // left free above and below.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ::GetMonitorInfoW(::MonitorFromWindow(settings->hwndOwner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& screen = monitor.rcMonitor;
  RECT bounds;
  ::GetWindowRect(dialog, &bounds);
  const ScreenPoint place = SaveDialogPlace(
      {screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top},
      static_cast<int>(bounds.right - bounds.left), static_cast<int>(bounds.bottom - bounds.top));
  ::SetWindowPos(dialog, nullptr, place.X, place.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (const auto& shown = Application::Instance().Native().saveDialogShown)
    shown(dialog, *settings);
  return 0;
}

}  // namespace

// GetSaveFileNameW with the designed settings: the read-only box hidden, resizable, no question
// before an existing file is replaced, no extension added to a name typed without one. The hook
// is there to place the dialog.
bool SaveDialog::Execute() {
  const std::wstring filter = DialogFilter(design_.Filter);
  const std::wstring defaultExt = windows::ToUtf16Replacing(design_.DefaultExt);
  const std::wstring title = windows::ToUtf16Replacing(design_.Title);
  std::vector<wchar_t> file(kPathRoom, L'\0');
  const std::wstring name = windows::ToUtf16Replacing(design_.FileName);
  name.copy(file.data(), std::min(name.size(), kPathRoom - 1));

  OPENFILENAMEW settings{};
  settings.lStructSize = sizeof(settings);
  settings.hwndOwner = Handle(owner_);
  settings.hInstance = ::GetModuleHandleW(nullptr);
  settings.lpstrFilter = filter.c_str();
  settings.nFilterIndex = static_cast<DWORD>(design_.FilterIndex);
  settings.lpstrFile = file.data();
  settings.nMaxFile = static_cast<DWORD>(file.size());
  settings.lpstrTitle = title.empty() ? nullptr : title.c_str();
  settings.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  settings.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLEHOOK;
  settings.lpfnHook = SaveDialogHook;
  // Modal to the whole program: the dialog disables its owner, the other windows are disabled
  // here.
  bool chosen = false;
  {
    const OthersDisabled modal(settings.hwndOwner);
    chosen = ::GetSaveFileNameW(&settings) != FALSE;
  }
  // Cancel, or a dialog that could not be shown: nothing changes.
  if (!chosen) return false;
  design_.FileName = windows::ToUtf8(file.data());
  design_.FilterIndex = static_cast<int>(settings.nFilterIndex);
  return true;
}

}  // namespace kmscale::toolkit
