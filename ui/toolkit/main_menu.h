// The menu bar of a form: commands side by side on the bar, with no sub-menus.
#pragma once

#include <memory>
#include <string>

#include "ui/toolkit/component.h"

namespace kmscale::toolkit {

class Form;
class NativeMenu;
class NativeMenuItem;

class MainMenu : public Component {
 public:
  explicit MainMenu(Form& owner);
  ~MainMenu() override;

  // The backend's menu bar, for the toolkit itself and its backend's tests.
  NativeMenu& Native() const { return *native_; }

 private:
  std::unique_ptr<NativeMenu> native_;
};

class MenuItem : public Component {
 public:
  MenuItem(MainMenu& menu, const std::string& caption);
  ~MenuItem() override;

  std::string Caption() const;
  void OnClick(NotifyEvent handler) { onClick_ = std::move(handler); }
  // Chooses the command as the user does.
  void Click();

  // The backend's item, for the toolkit itself and its backend's tests.
  NativeMenuItem& Native() const { return *native_; }

 private:
  std::unique_ptr<NativeMenuItem> native_;
  NotifyEvent onClick_;
};

}  // namespace kmscale::toolkit
