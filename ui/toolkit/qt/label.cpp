#include "ui/toolkit/label.h"

#include <QFontMetrics>
#include <QLabel>

#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/native.h"

namespace kmscale::toolkit {

namespace {

// Labels are one 13-pixel line of the window font high.
constexpr int kLabelHeight = 13;

std::unique_ptr<NativeControl> MakeLabel(const Form& owner, const std::string& caption) {
  auto* label = new QLabel(QString::fromStdString(caption));
  label->setTextFormat(Qt::PlainText);
  label->setFont(Window(owner)->font());
  return std::make_unique<NativeControl>(label);
}

}  // namespace

Label::Label(Form& owner, const LabelDesign& design)
    : Control(owner, MakeLabel(owner, design.Caption),
              {design.Left, design.Top,
               QFontMetrics(Window(owner)->font())
                   .horizontalAdvance(QString::fromStdString(design.Caption)),
               kLabelHeight},
              kNoTabStop) {}

std::string Label::Caption() const {
  return static_cast<const QLabel*>(Widget(*this))->text().toStdString();
}

}  // namespace kmscale::toolkit
