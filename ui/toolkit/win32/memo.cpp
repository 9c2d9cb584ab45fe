#include "ui/toolkit/memo.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/utf16.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

namespace {

// Posted to the area when lines wait: the loop gets to it once the command that appended them
// has ended.
constexpr UINT kFlushMessage = WM_APP + 1;
constexpr UINT_PTR kSubclassId = 1;

// The area as the dialog manager and the keyboard meet it. Tab and Shift+Tab leave it, entering
// it selects nothing, Enter makes a line break (without reaching the window, which would take it
// for its default button), and Escape does nothing (a multi-line EDIT would close its window).
// Lines appended and not yet shown go in first, whatever the message: whatever the user does or
// sees starts from the whole text.
LRESULT CALLBACK ReportAreaProcedure(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR /*id*/,
                                     DWORD_PTR data) {
  auto& area = *reinterpret_cast<NativeControl*>(data);
  switch (message) {
    case kFlushMessage:
      area.flushPosted = false;
      FlushReportArea(area);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = ::DefSubclassProc(window, message, w, l);
      code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_HASSETSEL);
      const auto* key = reinterpret_cast<const MSG*>(l);
      if (key != nullptr && (key->message == WM_KEYDOWN || key->message == WM_CHAR) &&
          key->wParam == VK_RETURN) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
    case WM_CHAR:
      if (w == VK_ESCAPE) return 0;
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, ReportAreaProcedure, kSubclassId);
      break;
    default:
      break;
  }
  if (!area.pending.empty()) FlushReportArea(area);
  return ::DefSubclassProc(window, message, w, l);
}

// Whether the text is empty or ends with a line break: its last line then starts at its end.
bool EndsWithLineBreak(const NativeControl& area) {
  if (!area.pending.empty()) return area.pending.ends_with(L"\r\n");
  const HWND window = area.window;
  const LRESULT length = ::GetWindowTextLengthW(window);
  const LRESULT lastLine = ::SendMessageW(window, EM_LINEFROMCHAR, static_cast<WPARAM>(length), 0);
  return ::SendMessageW(window, EM_LINEINDEX, static_cast<WPARAM>(lastLine), 0) == length;
}

}  // namespace

void FlushReportArea(NativeControl& area) {
  if (area.pending.empty()) return;
  // Taken out first: the insertion sends the area messages, which would flush again.
  const std::wstring text = std::move(area.pending);
  area.pending.clear();
  const HWND window = area.window;
  const LRESULT end = ::GetWindowTextLengthW(window);
  ::SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(end), end);
  ::SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  ::SendMessageW(window, EM_SCROLLCARET, 0, 0);
}

// A multi-line EDIT with the vertical scroll bar only, so long lines wrap on screen; the wrap
// adds nothing to the text. Its text is lines joined by CR LF, as the control holds them. The
// limit of 32 K characters is lifted.
Memo::Memo(Form& owner, const MemoDesign& design)
    : Control(owner,
              CreateChild(owner, L"EDIT", L"",
                          WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                              ES_NOHIDESEL,
                          WS_EX_CLIENTEDGE, {design.Left, design.Top, design.Width, design.Height}),
              {design.Left, design.Top, design.Width, design.Height}, design.TabOrder) {
  const HWND window = Native().window;
  ::SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
  ::SetWindowSubclass(window, ReportAreaProcedure, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(&Native()));
}

// Appended lines wait in `pending` until the loop runs again, or until anything looks at the
// area: the control lays out its whole text after every insertion, so one insertion of a whole
// report costs what one line costs, where tens of thousands of single lines would take minutes.
void Memo::AppendLine(std::string_view line) {
  NativeControl& area = Native();
  const std::wstring text = windows::ToUtf16Replacing(line);
  if (EndsWithLineBreak(area)) {
    area.pending += text;
    area.pending += L"\r\n";
  } else {
    area.pending += L"\r\n";
    area.pending += text;
  }
  if (!area.flushPosted) {
    area.flushPosted = true;
    ::PostMessageW(area.window, kFlushMessage, 0, 0);
  }
}

std::string Memo::Text() const {
  FlushReportArea(Native());
  return WindowText(Native().window);
}

void Memo::Clear() {
  Native().pending.clear();
  ::SetWindowTextW(Native().window, L"");
}

}  // namespace kmscale::toolkit
