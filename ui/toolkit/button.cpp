#include "ui/toolkit/button.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

#include "ui/toolkit/form.h"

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

 protected:
  bool event(QEvent* event) override {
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
};

// The close kind's caption; Qt gives it Alt+C, the button itself the bare C.
constexpr const char* kCloseCaption = "&Close";
constexpr int kCloseAccessKey = Qt::Key_C;

}  // namespace

Button::Button(Form& owner, const ButtonDesign& design)
    : Control(owner, new PushButton(QString::fromStdString(design.Caption), 0),
              {design.Left, design.Top, design.Width, design.Height}, design.TabOrder) {
  Connect();
}

Button::Button(Form& owner, const ButtonDesign& design, Picture)
    : Control(owner, new PushButton(QString::fromLatin1(kCloseCaption), kCloseAccessKey),
              {design.Left, design.Top, design.Width, design.Height}, design.TabOrder) {
  auto* button = static_cast<QPushButton*>(Widget());
  button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton));
  Connect();
}

void Button::Connect() {
  QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, Widget(),
                   [this] { Click(); });
}

std::string Button::Caption() const {
  return static_cast<const QPushButton*>(Widget())->text().toStdString();
}

void Button::Click() {
  Fire(onClick_);
}

CloseButton::CloseButton(Form& owner, const Design& design)
    : Button(owner, {design.Left, design.Top, design.Width, design.Height, design.TabOrder, {}},
             Picture{}),
      owner_(owner) {}

void CloseButton::Click() {
  Button::Click();
  owner_.Close();
}

}  // namespace kmscale::toolkit
