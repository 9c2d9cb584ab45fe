#include "ui/toolkit/control.h"

#include <QWidget>

#include "ui/toolkit/application.h"
#include "ui/toolkit/form.h"

namespace kmscale::toolkit {

Control::Control(Form& owner, QWidget* widget, Bounds bounds, int tabOrder)
    : widget_(widget), tabOrder_(tabOrder) {
  widget_->setParent(owner.ClientArea());
  widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  if (tabOrder_ == kNoTabStop) widget_->setFocusPolicy(Qt::NoFocus);
  owner.AddControl(*this);
}

// The widget normally goes before its form's window; the guarded pointer covers a form whose
// window went first.
Control::~Control() {
  delete widget_.data();
}

int Control::Left() const {
  return widget_->x();
}
int Control::Top() const {
  return widget_->y();
}
int Control::Width() const {
  return widget_->width();
}
int Control::Height() const {
  return widget_->height();
}
bool Control::Focused() const {
  return widget_->hasFocus();
}
void Control::SetFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
}

void Control::Fire(const NotifyEvent& handler) {
  if (handler) Application::Instance().RunHandler([&] { handler(this); });
}

}  // namespace kmscale::toolkit
