// The base of everything on a form that can send an event, and the events themselves.
#pragma once

#include <functional>

namespace kmscale::toolkit {

class Component {
 public:
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

 protected:
  Component() = default;
};

// A handler of a click or a menu command; it is handed the control or item that sent it.
using NotifyEvent = std::function<void(Component* sender)>;

// A form's member handler as an event: Button1.OnClick(Handler(this, &TForm1::Button1Click)).
template <class TheForm>
NotifyEvent Handler(TheForm* form, void (TheForm::*method)(Component*)) {
  return [form, method](Component* sender) { (form->*method)(sender); };
}

}  // namespace kmscale::toolkit
