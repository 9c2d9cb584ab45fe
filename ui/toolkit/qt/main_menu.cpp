#include "ui/toolkit/main_menu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/native.h"

namespace kmscale::toolkit {

namespace {

// The application's style, with the menu bar's selected command drawn highlighted. Qt's styles
// highlight a menu bar item only while its menu is open, and these commands have no menus: the one
// under the mouse, or chosen by keyboard after Alt or F10, would look like every other.
class MenuBarStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) &&
        (item->state & State_Enabled)) {
      QStyleOptionMenuItem selected = *item;
      selected.state |= State_Sunken;
      QProxyStyle::drawControl(element, &selected, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

// The menu bar, which F10 enters as Alt does: its first command selected, Left and Right to
// another, Return, Enter or Space to run the one selected, Escape or F10 again to leave; leaving
// gives the focus back to the control that had it.
class MenuBar : public QMenuBar {
 public:
  void ToggleKeyboardMode() {
    if (hasFocus()) {
      // Already entered, by Alt: left as Escape leaves it.
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QMenuBar::keyPressEvent(&escape);
      return;
    }
    const QList<QAction*> commands = actions();
    if (commands.isEmpty()) return;
    returnTo_ = QApplication::focusWidget();
    choosing_ = true;
    setActiveAction(commands.front());
    setFocus(Qt::MenuBarFocusReason);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (choosing_) {
      switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
          QAction* chosen = activeAction();
          Leave();
          if (chosen != nullptr) chosen->trigger();
          return;
        }
        case Qt::Key_Escape:
        case Qt::Key_F10:
          Leave();
          return;
        default:
          break;
      }
    }
    QMenuBar::keyPressEvent(event);
  }

  void focusOutEvent(QFocusEvent* event) override {
    QMenuBar::focusOutEvent(event);
    if (choosing_) {
      choosing_ = false;
      setActiveAction(nullptr);
    }
  }

 private:
  void Leave() {
    choosing_ = false;
    setActiveAction(nullptr);
    if (returnTo_ != nullptr) returnTo_->setFocus(Qt::MenuBarFocusReason);
  }

  bool choosing_ = false;
  QPointer<QWidget> returnTo_;
};

// One for every menu bar, owned by the application object, which outlives the windows.
QStyle* TheMenuBarStyle() {
  static QPointer<MenuBarStyle> style;
  if (style == nullptr) {
    style = new MenuBarStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

MainMenu::MainMenu(Form& owner) : native_(std::make_unique<NativeMenu>()) {
  auto* bar = new MenuBar;
  bar->setStyle(TheMenuBarStyle());
  native_->bar = bar;
  // The bar is owned by the form's window, which outlives every key press it receives.
  owner.Native().SetMenuBar(bar, [bar] { bar->ToggleKeyboardMode(); });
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
