// The Win32 backend's side of the toolkit's classes: the windows behind them, for the backend
// itself and for the tests that look at the native settings.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/control.h"
#include "ui/toolkit/form.h"

namespace kmscale::toolkit {

class Control;
class MainMenu;
class MenuItem;

// The error box as the program asks for it: MessageBoxW's arguments.
struct MessageBoxCall {
  HWND owner;
  std::wstring text;
  std::wstring title;
  UINT type;
};

class NativeApplication {
 public:
  NativeApplication();
  ~NativeApplication();

  // Handles one message as the program's loop does: the keyboard of a form through the dialog
  // manager (Tab, Shift+Tab, access keys), everything else dispatched.
  void Dispatch(MSG& message);
  // The window that carries the taskbar button and owns every form; its title is the application
  // title.
  HWND window = nullptr;
  HFONT font = nullptr;  // "MS Sans Serif", 8 points
  HICON icon = nullptr;  // the program's, from its resources
  std::vector<HWND> forms;
  // The forms hidden when the application window was minimised, to show when it is restored.
  std::vector<HWND> hiddenWithApplication;
  // Shows the error box; tests put their own here (MessageBoxW when empty).
  std::function<int(const MessageBoxCall&)> messageBox;
  // Given the save dialog once it is shown, and its handle; tests answer the dialog there.
  std::function<void(HWND dialog, const OPENFILENAMEW& settings)> saveDialogShown;
};

class NativeControl {
 public:
  NativeControl(HWND window, int id) : window(window), id(id) {}
  ~NativeControl() { ::DestroyWindow(window); }
  HWND window;
  int id;
  // What a click or BN_CLICKED does for a button.
  std::function<void()> command;
  bool isButton = false;
  // Paints an owner-drawn control.
  std::function<void(const DRAWITEMSTRUCT&)> draw;
  // For the report area: the lines appended but not yet given to the control.
  std::wstring pending;
  bool flushPosted = false;
};

class NativeForm {
 public:
  NativeForm(Form& form, const FormDesign& design);
  ~NativeForm();

  HWND window = nullptr;
  // Controls at their designed places, in the order created, and the menu commands by their ids.
  void AddControl(Control& control, const Bounds& bounds);
  int NextControlId() { return nextId_++; }
  std::map<int, std::function<void()>> menuCommands;
  int NextMenuId() { return nextMenuId_++; }

  // The client area's origin in the designed coordinates: how far it is scrolled.
  POINT scrolled{0, 0};
  SIZE extent{0, 0};
  HWND lastFocus = nullptr;
  bool shownBefore = false;
  Form& form;
  std::vector<Control*> controls;

  void UpdateScrollBars();
  void Scroll(int bar, int request, int thumb);
  void PrepareFirstShow();
  void FocusFirst();
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);

 private:
  LRESULT Receive(UINT message, WPARAM w, LPARAM l);
  int nextId_ = 100;
  int nextMenuId_ = 1000;
};

class NativeMenu {
 public:
  HMENU menu = nullptr;
  NativeForm* owner = nullptr;
};

class NativeMenuItem {
 public:
  int id = 0;
  HMENU menu = nullptr;
};

// While it lives, every window of the program but `owner` takes no input: the forms and the
// application window are disabled, and enabled again at its end. A modal window (the error box,
// the save dialog) disables its owner itself, and only that one.
class OthersDisabled {
 public:
  explicit OthersDisabled(HWND owner);
  ~OthersDisabled();
  OthersDisabled(const OthersDisabled&) = delete;
  OthersDisabled& operator=(const OthersDisabled&) = delete;

 private:
  std::vector<HWND> disabled_;
};

// The window behind a control, a form and the application.
HWND Handle(const Control& control);
HWND Handle(const Form& form);

// A child window of the class, with the text and styles given, on the form's client area at the
// designed bounds, in the window font.
std::unique_ptr<NativeControl> CreateChild(Form& owner, const wchar_t* windowClass,
                                           const std::wstring& text, DWORD style, DWORD exStyle,
                                           const Bounds& bounds);

// A window's text, UTF-8.
std::string WindowText(HWND window);

// The report area's pending lines handed to the control, if any.
void FlushReportArea(NativeControl& area);

}  // namespace kmscale::toolkit
