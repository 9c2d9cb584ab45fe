#include "ui/toolkit/main_menu.h"

#include <QAction>
#include <QMenuBar>

#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"

namespace kmscale::toolkit {

MainMenu::MainMenu(Form& owner) : bar_(new QMenuBar) {
  owner.SetMenuBar(bar_);
}

MenuItem::MenuItem(MainMenu& menu, const std::string& caption)
    : action_(new QAction(QString::fromStdString(caption), menu.Bar())) {
  menu.Bar()->addAction(action_);
  QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
}

std::string MenuItem::Caption() const {
  return action_->text().toStdString();
}

void MenuItem::Click() {
  if (onClick_) Application::Instance().RunHandler([this] { onClick_(this); });
}

}  // namespace kmscale::toolkit
