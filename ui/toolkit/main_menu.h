// The menu bar of a form: commands side by side on the bar, with no sub-menus.
#pragma once

#include <string>

#include "ui/toolkit/component.h"

class QAction;
class QMenuBar;

namespace kmscale::toolkit {

class Form;

class MainMenu : public Component {
 public:
  explicit MainMenu(Form& owner);

  // The Qt menu bar, for the layer itself and for tests that drive it.
  QMenuBar* Bar() const { return bar_; }

 private:
  QMenuBar* bar_;  // owned by the form's window
};

class MenuItem : public Component {
 public:
  MenuItem(MainMenu& menu, const std::string& caption);

  std::string Caption() const;
  void OnClick(NotifyEvent handler) { onClick_ = std::move(handler); }
  // Chooses the command as the user does.
  void Click();

  // The Qt action, for the layer itself and for tests that drive it.
  QAction* Action() const { return action_; }

 private:
  QAction* action_;  // owned by the menu bar
  NotifyEvent onClick_;
};

}  // namespace kmscale::toolkit
