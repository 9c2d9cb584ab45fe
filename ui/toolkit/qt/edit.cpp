#include "ui/toolkit/edit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ui/toolkit/qt/access_keys.h"
#include "ui/toolkit/qt/native.h"

namespace kmscale::toolkit {

namespace {

constexpr int kEditHeight = 21;

// Entering the field by keyboard selects its whole text and a click does not: QLineEdit's own
// behaviour. Enter is passed on to the window, which has no default button to press.
class Field : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (TypesWithAlt(*event)) {
      event->ignore();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

std::unique_ptr<NativeControl> MakeEdit(const std::string& text) {
  return std::make_unique<NativeControl>(new Field(QString::fromStdString(text)));
}

}  // namespace

Edit::Edit(Form& owner, const EditDesign& design)
    : Control(owner, MakeEdit(design.Text), {design.Left, design.Top, design.Width, kEditHeight},
              design.TabOrder) {}

std::string Edit::Text() const {
  return static_cast<const QLineEdit*>(Widget(*this))->text().toStdString();
}

void Edit::SetText(const std::string& text) {
  static_cast<QLineEdit*>(Widget(*this))->setText(QString::fromStdString(text));
}

}  // namespace kmscale::toolkit
