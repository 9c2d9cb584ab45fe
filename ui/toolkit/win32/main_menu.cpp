#include "ui/toolkit/main_menu.h"

#include <windows.h>

#include "platform/utf16.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/win32/native.h"

namespace kmscale::toolkit {

// The bar is inside the form's designed outer size: the client area is what is left below it.
MainMenu::MainMenu(Form& owner) : native_(std::make_unique<NativeMenu>()) {
  native_->menu = ::CreateMenu();
  native_->owner = &owner.Native();
  ::SetMenu(owner.Native().window, native_->menu);
}

MainMenu::~MainMenu() = default;

MenuItem::MenuItem(MainMenu& menu, const std::string& caption)
    : native_(std::make_unique<NativeMenuItem>()) {
  NativeForm& form = *menu.Native().owner;
  native_->id = form.NextMenuId();
  native_->menu = menu.Native().menu;
  ::AppendMenuW(native_->menu, MF_STRING, static_cast<UINT_PTR>(native_->id),
                windows::ToUtf16Replacing(caption).c_str());
  ::DrawMenuBar(form.window);
  form.menuCommands[native_->id] = [this] { Click(); };
}

MenuItem::~MenuItem() = default;

std::string MenuItem::Caption() const {
  wchar_t caption[256];
  const int length =
      ::GetMenuStringW(native_->menu, static_cast<UINT>(native_->id), caption, 256, MF_BYCOMMAND);
  return windows::ToUtf8(std::wstring_view(caption, static_cast<std::size_t>(length)));
}

void MenuItem::Click() {
  if (onClick_) Application::Instance().RunHandler([this] { onClick_(this); });
}

}  // namespace kmscale::toolkit
