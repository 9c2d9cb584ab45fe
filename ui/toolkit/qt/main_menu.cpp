#include "ui/toolkit/main_menu.h"

#include <QAction>
#include <QMenuBar>

#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/native.h"

namespace kmscale::toolkit {

MainMenu::MainMenu(Form& owner) : native_(std::make_unique<NativeMenu>()) {
  native_->bar = new QMenuBar;
  owner.Native().SetMenuBar(native_->bar);
}

MainMenu::~MainMenu() = default;

QMenuBar* Bar(const MainMenu& menu) {
  return menu.Native().bar;
}

MenuItem::MenuItem(MainMenu& menu, const std::string& caption)
    : native_(std::make_unique<NativeMenuItem>()) {
  native_->action = new QAction(QString::fromStdString(caption), Bar(menu));
  Bar(menu)->addAction(native_->action);
  QObject::connect(native_->action, &QAction::triggered, native_->action, [this] { Click(); });
}

MenuItem::~MenuItem() = default;

QAction* Action(const MenuItem& item) {
  return item.Native().action;
}

std::string MenuItem::Caption() const {
  return native_->action->text().toStdString();
}

void MenuItem::Click() {
  if (onClick_) Application::Instance().RunHandler([this] { onClick_(this); });
}

}  // namespace kmscale::toolkit
