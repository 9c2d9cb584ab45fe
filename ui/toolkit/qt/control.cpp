#include "ui/toolkit/control.h"

#include <QWidget>

#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/native.h"

namespace kmscale::toolkit {

Control::Control(Form& owner, std::unique_ptr<NativeControl> native, Bounds bounds, int tabOrder)
    : native_(std::move(native)), tabOrder_(tabOrder) {
  QWidget* widget = native_->widget;
  widget->setParent(owner.Native().ClientArea());
  widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  if (tabOrder_ == kNoTabStop) widget->setFocusPolicy(Qt::NoFocus);
  owner.Native().AddControl(*this);
}

Control::~Control() = default;

QWidget* Widget(const Control& control) {
  return control.Native().widget;
}

int Control::Left() const {
  return native_->widget->x();
}
int Control::Top() const {
  return native_->widget->y();
}
int Control::Width() const {
  return native_->widget->width();
}
int Control::Height() const {
  return native_->widget->height();
}
bool Control::Focused() const {
  return native_->widget->hasFocus();
}
void Control::SetFocus() {
  native_->widget->setFocus(Qt::OtherFocusReason);
}

void Control::Fire(const NotifyEvent& handler) {
  if (handler) Application::Instance().RunHandler([&] { handler(this); });
}

}  // namespace kmscale::toolkit
