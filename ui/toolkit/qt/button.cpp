#include "ui/toolkit/button.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <functional>
#include <memory>

#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/native.h"

namespace kmscale::toolkit {

namespace {

class PushButton : public QPushButton {
 public:
  // bareAccessKey: a key that presses the button without Alt too, 0 for none.
  PushButton(const QString& caption, int bareAccessKey)
      : QPushButton(caption), bareAccessKey_(bareAccessKey) {
    setAutoDefault(false);
    setDefault(false);
  }

  // The style's close picture, looked up in the icon theme only when the button is first shown
  // (before it is painted): the lookup is slow, and a window made and laid out at start-up may
  // never be shown.
  void ShowClosePicture() { closePicture_ = true; }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Show && closePicture_) {
      closePicture_ = false;
      setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    }
    // Qt answers the access key with a click animated over a tenth of a second; the command runs
    // at once instead, as for every other way of pressing the button.
    if (event->type() == QEvent::Shortcut && isEnabled()) {
      setFocus(Qt::ShortcutFocusReason);
      click();
      return true;
    }
    return QPushButton::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    // Outside a dialog Qt presses a focused button only by Space; Enter presses it too.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool accessKey = bareAccessKey_ != 0 && event->modifiers() == Qt::NoModifier &&
                           event->key() == bareAccessKey_;
    if ((enter || accessKey) && !event->isAutoRepeat()) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }

 private:
  int bareAccessKey_;
  bool closePicture_ = false;
};

// The close kind's caption; Qt gives it Alt+C, the button itself the bare C.
constexpr const char* kCloseCaption = "&Close";
constexpr int kCloseAccessKey = Qt::Key_C;

// A push button whose clicked signal runs what pressing the button does.
std::unique_ptr<NativeControl> MakeButton(const QString& caption, int bareAccessKey,
                                          const std::function<void()>& pressed) {
  auto* button = new PushButton(caption, bareAccessKey);
  QObject::connect(button, &QPushButton::clicked, button, pressed);
  return std::make_unique<NativeControl>(button);
}

QPushButton* PushButtonOf(const Control& control) {
  return static_cast<QPushButton*>(Widget(control));
}

}  // namespace

Button::Button(Form& owner, const ButtonDesign& design)
    : Control(owner, MakeButton(QString::fromStdString(design.Caption), 0, [this] { Pressed(); }),
              {design.Left, design.Top, design.Width, design.Height}, design.TabOrder) {}

Button::Button(Form& owner, const ButtonDesign& design, Picture)
    : Control(
          owner,
          MakeButton(QString::fromLatin1(kCloseCaption), kCloseAccessKey, [this] { Pressed(); }),
          {design.Left, design.Top, design.Width, design.Height}, design.TabOrder) {
  static_cast<PushButton*>(PushButtonOf(*this))->ShowClosePicture();
}

std::string Button::Caption() const {
  return PushButtonOf(*this)->text().toStdString();
}

void Button::Click() {
  PushButtonOf(*this)->click();
}

}  // namespace kmscale::toolkit
