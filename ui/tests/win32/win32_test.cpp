// The Win32 backend's own settings, as Windows reports them: the windows' classes, places, owner
// and font, the native controls' styles, the error box's and the save dialog's settings, and the
// application title.
#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/testing.h"
#include "ui/toolkit/win32/application_title.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale {
namespace {

namespace hooks = toolkit::testing;
using toolkit::Handle;

std::wstring ClassName(HWND window) {
  wchar_t name[64];
  return std::wstring(name, static_cast<std::size_t>(::GetClassNameW(window, name, 64)));
}

class Win32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::Application::Instance().SetRegionalSettingsReader([] { return std::string(","); });
    form1_ = std::make_unique<TForm1>();
    form2_ = std::make_unique<TForm2>();
    Form1 = form1_.get();
    Form2 = form2_.get();
    ASSERT_TRUE(hooks::ShowActive(*form1_));
  }
  void TearDown() override {
    toolkit::Application::Instance().Native().messageBox = nullptr;
    toolkit::Application::Instance().Native().saveDialogShown = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    form2_.reset();
    form1_.reset();
  }
  TForm1& Main() { return *form1_; }
  TForm2& About() { return *form2_; }

 private:
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
};

TEST_F(Win32Test, FormsAtTheirDesignedOuterPlacesOwnedByTheApplicationWindow) {
  const HWND application = toolkit::Application::Instance().Native().window;
  const struct {
    const char* name;
    HWND window;
    RECT designed;
  } forms[] = {{"Form1", Handle(Main()), {192, 107, 192 + 407, 107 + 344}},
               {"Form2", Handle(About()), {192, 107, 192 + 210, 107 + 150}}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    RECT outer;
    ::GetWindowRect(form.window, &outer);
    EXPECT_TRUE(::EqualRect(&outer, &form.designed));
    EXPECT_EQ(::GetWindow(form.window, GW_OWNER), application);
    EXPECT_EQ(::GetClassLongPtrW(form.window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    const LONG_PTR style = ::GetWindowLongPtrW(form.window, GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  }
  // The taskbar button's window: no size, the application title, unowned.
  RECT place;
  ::GetWindowRect(application, &place);
  EXPECT_TRUE(::IsRectEmpty(&place));
  wchar_t title[64];
  ::GetWindowTextW(application, title, 64);
  EXPECT_EQ(toolkit::ApplicationTitle(title), title);
  EXPECT_EQ(::GetWindow(application, GW_OWNER), nullptr);
  EXPECT_EQ(::GetMenuItemCount(::GetMenu(Handle(Main()))), 3);
  EXPECT_EQ(::GetMenu(Handle(About())), nullptr);
}

TEST_F(Win32Test, NativeControlsWithTheirStylesAndTheWindowFont) {
  const struct {
    const char* name;
    const toolkit::Control& control;
    const wchar_t* windowClass;
    LONG_PTR style;  // bits that must be set
    RECT designed;   // a right edge of 0 is not checked: labels are sized to their text
  } controls[] = {
      {"Button1", Main().Button1, L"Button", WS_TABSTOP, {304, 88, 304 + 73, 88 + 25}},
      {"Edit1", Main().Edit1, L"Edit", WS_TABSTOP | ES_AUTOHSCROLL, {64, 40, 64 + 33, 40 + 21}},
      {"Edit12", Main().Edit12, L"Edit", WS_TABSTOP, {343, 64, 343 + 49, 64 + 21}},
      {"Memo1",
       Main().Memo1,
       L"Edit",
       WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN,
       {0, 144, 393, 144 + 153}},
      {"Label15", Main().Label15, L"Static", SS_NOPREFIX, {160, 96, 0, 96 + 13}},
      {"BitBtn1",
       About().BitBtn1,
       L"Button",
       WS_TABSTOP | BS_OWNERDRAW,
       {64, 80, 64 + 75, 80 + 25}},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    const HWND window = Handle(c.control);
    EXPECT_EQ(_wcsicmp(ClassName(window).c_str(), c.windowClass), 0);
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ(style & c.style, c.style);
    EXPECT_EQ(c.control.Left(), c.designed.left);
    EXPECT_EQ(c.control.Top(), c.designed.top);
    EXPECT_EQ(c.control.Top() + c.control.Height(), c.designed.bottom);
    if (c.designed.right != 0) {
      EXPECT_EQ(c.control.Left() + c.control.Width(), c.designed.right);
    }
    // "MS Sans Serif", 8 points: 11 pixels at 96 pixels per inch.
    LOGFONTW font{};
    ASSERT_NE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)),
                           sizeof(font), &font),
              0);
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(font.lfHeight, -11);
  }
  // No default button, and the report area far beyond the 32 K characters of an EDIT's default.
  EXPECT_EQ(::GetWindowLongPtrW(Handle(Main().Button1), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
  // (EM_SETLIMITTEXT 0 gives a multi-line EDIT the largest limit there is, all bits set.)
  EXPECT_GE(static_cast<DWORD>(::SendMessageW(Handle(Main().Memo1), EM_GETLIMITTEXT, 0, 0)),
            DWORD{0x7FFFFFFE});
  EXPECT_EQ(About().BitBtn1.Caption(), "&Close");
}

TEST_F(Win32Test, TabSelectsAFieldsTextButNotTheReportAreas) {
  const auto selection = [](const toolkit::Control& control) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(Handle(control), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return std::make_pair(start, end);
  };
  Main().Memo1.AppendLine("abc");
  Main().Memo1.Text();
  ::SendMessageW(Handle(Main().Memo1), EM_SETSEL, 1, 1);
  Main().Edit14.SetFocus();
  ::SendMessageW(Handle(Main().Edit14), EM_SETSEL, 0, 0);
  Main().Edit13.SetFocus();
  hooks::PressKey(hooks::Key::Tab);
  ASSERT_TRUE(Main().Edit14.Focused());
  EXPECT_EQ(selection(Main().Edit14), std::make_pair(DWORD{0}, DWORD{2}));  // "52"
  hooks::PressKey(hooks::Key::Tab);
  ASSERT_TRUE(Main().Memo1.Focused());
  EXPECT_EQ(selection(Main().Memo1), std::make_pair(DWORD{1}, DWORD{1}));
}

TEST_F(Win32Test, ScrollBarsOnlyWhenTheWindowIsSmallerThanItsContents) {
  const HWND window = Handle(Main());
  const auto shown = [window](LONG bar) {
    return (::GetWindowLongPtrW(window, GWL_STYLE) & bar) != 0;
  };
  ::SetWindowPos(window, nullptr, 0, 0, 700, 600, SWP_NOMOVE | SWP_NOZORDER);
  hooks::ProcessEvents();
  EXPECT_FALSE(shown(WS_VSCROLL));
  EXPECT_FALSE(shown(WS_HSCROLL));
  ::SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
  hooks::ProcessEvents();
  EXPECT_TRUE(shown(WS_VSCROLL));
  EXPECT_TRUE(shown(WS_HSCROLL));
  // Scrolled to the end, the controls keep their designed places.
  ::SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
  ::SendMessageW(window, WM_HSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Main().Memo1.Top(), 144);
  EXPECT_EQ(Main().Button1.Left(), 304);
  RECT memo;
  ::GetWindowRect(Handle(Main().Memo1), &memo);
  RECT client;
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(memo.bottom, client.bottom);
}

// At the designed size the contents fit: no scroll bars and nothing scrolled, however that size was
// reached.
TEST_F(Win32Test, NoScrollBarsAtTheDesignedSize) {
  const HWND window = Handle(Main());
  const auto bars = [window] {
    return (::GetWindowLongPtrW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
  };
  const struct {
    const char* name;
    SIZE before;
  } ways[] = {{"shrunk a little", {402, 340}},
              {"shrunk much", {200, 150}},
              {"narrowed", {380, 344}},
              {"lowered", {407, 300}},
              {"grown", {700, 600}}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ::SetWindowPos(window, nullptr, 0, 0, way.before.cx, way.before.cy, SWP_NOMOVE | SWP_NOZORDER);
    hooks::ProcessEvents();
    ::SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    ::SendMessageW(window, WM_HSCROLL, SB_BOTTOM, 0);
    ::SetWindowPos(window, nullptr, 0, 0, 407, 344, SWP_NOMOVE | SWP_NOZORDER);
    hooks::ProcessEvents();
    EXPECT_FALSE(bars());
    // Button1's designed place, seen from the client area's origin.
    RECT button;
    ::GetWindowRect(Handle(Main().Button1), &button);
    ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&button), 2);
    EXPECT_EQ(button.left, 304);
    EXPECT_EQ(button.top, 88);
  }
}

TEST_F(Win32Test, ErrorBoxIsAStopBoxWithOneOkOverEveryWindow) {
  const HWND application = toolkit::Application::Instance().Native().window;
  struct Seen {
    toolkit::MessageBoxCall call;
    bool mainEnabled;
    bool aboutEnabled;
    bool applicationEnabled;
  };
  std::vector<Seen> seen;
  toolkit::Application::Instance().Native().messageBox = [&](const toolkit::MessageBoxCall& call) {
    seen.push_back({call, ::IsWindowEnabled(Handle(Main())) != FALSE,
                    ::IsWindowEnabled(Handle(About())) != FALSE,
                    ::IsWindowEnabled(application) != FALSE});
    return IDOK;
  };
  // Owned by the active form; the box disables its owner itself, every other window is
  // disabled while it is shown.
  const struct {
    const char* name;
    bool aboutActive;
  } cases[] = {{"main window active, about window shown", false}, {"about window active", true}};
  Main().Edit13.SetText("abc");
  About().Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    ASSERT_TRUE(hooks::ShowActive(c.aboutActive ? static_cast<toolkit::Form&>(About())
                                                : static_cast<toolkit::Form&>(Main())));
    // The menu command, which (unlike a click on Button1) leaves the active window as it is.
    Main().N1.Click();
    ASSERT_EQ(seen.size(), 1u);
    const toolkit::MessageBoxCall& call = seen[0].call;
    EXPECT_EQ(call.type, static_cast<UINT>(MB_OK | MB_ICONSTOP | MB_TASKMODAL));
    EXPECT_EQ(call.owner, c.aboutActive ? Handle(About()) : Handle(Main()));
    EXPECT_EQ(call.text, L"'abc' is not a valid integer value.");
    EXPECT_EQ(seen[0].mainEnabled, c.aboutActive ? false : true);
    EXPECT_EQ(seen[0].aboutEnabled, c.aboutActive ? true : false);
    EXPECT_FALSE(seen[0].applicationEnabled);
    // Afterwards every window takes input again, and the one that was active is active again.
    EXPECT_TRUE(::IsWindowEnabled(Handle(Main())));
    EXPECT_TRUE(::IsWindowEnabled(Handle(About())));
    EXPECT_TRUE(::IsWindowEnabled(application));
    EXPECT_EQ(::GetActiveWindow(), c.aboutActive ? Handle(About()) : Handle(Main()));
  }
}

// While the save dialog is open neither form takes input, the about window included.
TEST_F(Win32Test, SaveDialogBlocksBothForms) {
  ASSERT_TRUE(hooks::ShowActive(About()));
  ASSERT_TRUE(hooks::ShowActive(Main()));
  std::vector<std::pair<bool, bool>> enabled;
  toolkit::Application::Instance().Native().saveDialogShown = [&](HWND dialog,
                                                                  const OPENFILENAMEW&) {
    enabled.emplace_back(::IsWindowEnabled(Handle(Main())) != FALSE,
                         ::IsWindowEnabled(Handle(About())) != FALSE);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  };
  Main().N2.Click();
  ASSERT_EQ(enabled.size(), 1u);
  EXPECT_FALSE(enabled[0].first);
  EXPECT_FALSE(enabled[0].second);
  EXPECT_TRUE(::IsWindowEnabled(Handle(Main())));
  EXPECT_TRUE(::IsWindowEnabled(Handle(About())));
  EXPECT_TRUE(About().Visible());
}

TEST_F(Win32Test, SaveDialogSettingsAndPlace) {
  struct Seen {
    DWORD flags;
    std::wstring filter;
    DWORD filterIndex;
    bool defaultExt;
    bool title;
    std::wstring file;
    HWND owner;
    RECT place;
    RECT screen;
  };
  std::vector<Seen> seen;
  toolkit::Application::Instance().Native().saveDialogShown = [&seen](HWND dialog,
                                                                      const OPENFILENAMEW& s) {
    std::wstring filter;
    for (const wchar_t* p = s.lpstrFilter; *p != L'\0'; p += wcslen(p) + 1)
      filter += p + std::wstring(L"|");
    RECT place;
    ::GetWindowRect(dialog, &place);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(s.hwndOwner, MONITOR_DEFAULTTONEAREST), &monitor);
    seen.push_back({s.Flags, filter, s.nFilterIndex, s.lpstrDefExt != nullptr,
                    s.lpstrTitle != nullptr, s.lpstrFile, s.hwndOwner, place, monitor.rcMonitor});
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  };
  Main().N2.Click();
  ASSERT_EQ(seen.size(), 1u);
  const Seen& dialog = seen[0];
  EXPECT_EQ(dialog.flags & ~static_cast<DWORD>(OFN_ENABLEHOOK),
            static_cast<DWORD>(OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER));
  EXPECT_EQ(dialog.filter, L"Текст|*.txt|Word|*.doc|Все файлы|*.*|");
  EXPECT_EQ(dialog.filterIndex, 1u);
  EXPECT_FALSE(dialog.defaultExt);
  EXPECT_FALSE(dialog.title);
  EXPECT_EQ(dialog.file, L"Километр.txt");
  EXPECT_EQ(dialog.owner, Handle(Main()));
  const toolkit::ScreenPoint place = toolkit::SaveDialogPlace(
      {dialog.screen.left, dialog.screen.top, dialog.screen.right - dialog.screen.left,
       dialog.screen.bottom - dialog.screen.top},
      dialog.place.right - dialog.place.left, dialog.place.bottom - dialog.place.top);
  EXPECT_EQ(dialog.place.left, place.X);
  EXPECT_EQ(dialog.place.top, place.Y);
  EXPECT_EQ(Main().SaveDialog1.FileName(), "Километр.txt");
}

// The main and the application window of a program, by their classes.
struct FoundWindows {
  DWORD process;
  HWND main = nullptr;
  HWND application = nullptr;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM data) {
  auto& found = *reinterpret_cast<FoundWindows*>(data);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != found.process) return TRUE;
  if (ClassName(window) == L"KmscaleApplication") found.application = window;
  wchar_t caption[64];
  ::GetWindowTextW(window, caption, 64);
  if (ClassName(window) == L"KmscaleForm" && std::wstring(caption) == L"Километровый масштаб") {
    found.main = window;
  }
  return TRUE;
}

// kmscale.exe started as a shell asks for its window: maximised, minimised without activation,
// or normally. The program is the one built beside the tests (in the folder above theirs).
TEST(StartRequestTest, TheShowCommandOfTheStartIsHonoured) {
  wchar_t self[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring program(self, length);
  program.resize(program.find_last_of(L'\\'));
  program.resize(program.find_last_of(L'\\') + 1);
  program += L"kmscale.exe";
  const struct {
    const char* name;
    WORD show;
    bool visible;
    bool maximised;
    bool applicationMinimised;
  } starts[] = {{"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED, true, true, false},
                {"SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE, false, false, true},
                {"SW_SHOWNORMAL", SW_SHOWNORMAL, true, false, false},
                // Asked for otherwise, it opens normally.
                {"SW_SHOWMINIMIZED", SW_SHOWMINIMIZED, true, false, false}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    info.dwFlags = STARTF_USESHOWWINDOW;
    info.wShowWindow = start.show;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    ASSERT_TRUE(::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &info, &process));
    ::WaitForInputIdle(process.hProcess, 10000);
    // The program's windows, found by their classes once the main window has its final state.
    FoundWindows found{process.dwProcessId};
    for (int wait = 0; wait < 100 && found.main == nullptr; ++wait) {
      ::Sleep(50);
      ::EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
    }
    ::Sleep(500);
    ASSERT_NE(found.main, nullptr);
    EXPECT_EQ(::IsWindowVisible(found.main) != FALSE, start.visible);
    EXPECT_EQ(::IsZoomed(found.main) != FALSE, start.maximised);
    EXPECT_EQ(::IsIconic(found.application) != FALSE, start.applicationMinimised);
    // Closing the main window ends the program, with 0.
    ::PostMessageW(found.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0u);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
}

TEST(ApplicationTitleTest, FromTheExecutablesName) {
  const struct {
    const wchar_t* path;
    const wchar_t* title;
  } cases[] = {
      {L"ABC.DEF.EXE", L"Abc"},
      {L"C:\\Program Files\\KMSCALE.EXE", L"Kmscale"},
      {L"C:/Tools/kMSCALE.exe", L"kmscale"},
      {L"D:\\x.y\\kmScale", L"kmscale"},
      {L"x", L"x"},
      {L"C:\\bin\\ПРОГРАММА.EXE", L"Программа"},
      {L"C:\\bin\\.hidden", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(toolkit::ApplicationTitle(c.path), c.title);
  }
}

}  // namespace
}  // namespace kmscale
