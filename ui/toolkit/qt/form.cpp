#include "ui/toolkit/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "ui/toolkit/application.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/qt/frame.h"
#include "ui/toolkit/qt/native.h"
#include "ui/toolkit/qt/window_font.h"
#include "ui/toolkit/startup_show_state.h"

namespace kmscale::toolkit {

namespace {

// A window of the program's own, or one owned by another. Qt makes an owned window of the plain
// window kind a separate top-level window, which X11 taskbars list as a second entry; only the
// dialog kind tells the window manager its owner (WM_TRANSIENT_FOR), as Windows has an owned
// window. The flags keep the owned one framed as a plain window: title, system menu, minimise,
// maximise and close, resizable, movable, at its own place.
Qt::WindowFlags WindowKind(const QWidget* owner) {
  if (owner == nullptr) return Qt::Window;
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

}  // namespace

class FormWindow : public QWidget {
 public:
  FormWindow(Form& form, NativeForm& native, QWidget* owner)
      : QWidget(owner, WindowKind(owner)), form_(form), native_(native) {}

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        native_.PrepareFirstShow();
        native_.FitToFrame();
        // The focused control shows its focus frame from the start, as on Windows, not only once
        // the focus has been moved by Tab.
        setAttribute(Qt::WA_KeyboardFocusChange);
        break;
      case QEvent::Hide:
        if (!isVisible()) native_.EndFirstShowing();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        // A window manager reports its frame only once it has framed the window.
        if (isVisible()) native_.FitToFrame();
        break;
      default:
        break;
    }
    return QWidget::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    // F10 goes to the menu bar and back, as Alt does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
      native_.ToggleMenuBarKeyboardMode();
      return;
    }
    QWidget::keyPressEvent(event);
  }

  void closeEvent(QCloseEvent* event) override {
    // Closing the main window ends the program at once; any other window is only hidden.
    event->accept();
    if (Application::Instance().MainForm() == &form_) {
      QCoreApplication::quit();
      return;
    }
    // As Windows does for an owned window, closing the active one makes its owner active again,
    // with the focus on the control that had it; not every window manager does so by itself.
    if (isActiveWindow() && parentWidget() != nullptr) parentWidget()->activateWindow();
  }

 private:
  Form& form_;
  NativeForm& native_;
};

NativeForm::NativeForm(Form& form, const FormDesign& design) : design_(design) {
  Form* owner = Application::Instance().MainForm();
  // The main window owns the others, so the program shows as one window on the taskbar.
  window_ = new FormWindow(form, *this, owner != nullptr ? toolkit::Window(*owner) : nullptr);
  window_->setWindowTitle(QString::fromStdString(design.Caption));
  // A taskbar entry shows the application title, not the window's caption.
  window_->setWindowIconText(QString::fromStdString(Application::Instance().Title()));
  window_->setFont(WindowFont());
  window_->setBackgroundRole(QPalette::Button);
  window_->setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Controls keep their pixel places whatever the window's size; a window smaller than them
  // scrolls.
  scrollArea_ = new QScrollArea;
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(false);
  scrollArea_->setBackgroundRole(QPalette::Button);
  clientArea_ = new QWidget;
  clientArea_->setBackgroundRole(QPalette::Button);
  clientArea_->setFixedSize(0, 0);
  scrollArea_->setWidget(clientArea_);
  layout->addWidget(scrollArea_);

  frameInUse_ = kClassicFrame;
  window_->move(design.Left, design.Top);  // the frame's top left corner
  window_->resize(ClientSize(design.Width, design.Height, frameInUse_));
}

NativeForm::~NativeForm() {
  delete window_.data();
}

QWidget* NativeForm::Window() const {
  return window_;
}

QWidget* Window(const Form& form) {
  return form.Native().Window();
}

Form::Form(const FormDesign& design) : native_(std::make_unique<NativeForm>(*this, design)) {}

Form::~Form() = default;

std::string Form::Caption() const {
  return Window(*this)->windowTitle().toStdString();
}
bool Form::Visible() const {
  return Window(*this)->isVisible();
}

void Form::Show() {
  QWidget* window = Window(*this);
  // A minimised window is shown again as it was before; an owned one has no taskbar entry of its
  // own to bring it back by.
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

void Form::ShowAtStartUp() {
  QWidget* window = Window(*this);
  switch (StartupShowState()) {
    case ShowState::Maximized:
      window->showMaximized();
      break;
    case ShowState::Minimized:
      window->showMinimized();
      break;
    case ShowState::Normal:
      window->show();
      break;
  }
}

void Form::Close() {
  Window(*this)->close();
}

void NativeForm::AddControl(Control& control) {
  controls_.push_back(&control);
  const QSize extent = clientArea_->size().expandedTo(
      QSize(control.Left() + control.Width(), control.Top() + control.Height()));
  clientArea_->setFixedSize(extent);
}

void NativeForm::SetMenuBar(QMenuBar* menuBar, std::function<void()> toggleKeyboardMode) {
  menuBar->setFont(window_->font());
  window_->layout()->setMenuBar(menuBar);
  toggleMenuBarKeyboardMode_ = std::move(toggleKeyboardMode);
}

void NativeForm::ToggleMenuBarKeyboardMode() {
  if (toggleMenuBarKeyboardMode_) toggleMenuBarKeyboardMode_();
}

void NativeForm::PrepareFirstShow() {
  if (shownBefore_) return;
  shownBefore_ = true;
  std::vector<Control*> cycle;
  for (Control* control : controls_) {
    if (control->TabOrder() != kNoTabStop) cycle.push_back(control);
  }
  std::stable_sort(cycle.begin(), cycle.end(), [](const Control* a, const Control* b) {
    return a->TabOrder() < b->TabOrder();
  });
  for (std::size_t i = 1; i < cycle.size(); ++i) {
    QWidget::setTabOrder(Widget(*cycle[i - 1]), Widget(*cycle[i]));
  }
  // When the window first becomes active, the focus is on the first control of the cycle.
  if (!cycle.empty()) Widget(*cycle.front())->setFocus(Qt::ActiveWindowFocusReason);
}

void NativeForm::EndFirstShowing() {
  if (shownBefore_) firstShowingOver_ = true;
}

// The designed outer size is given once, at the first showing, as soon as the window manager
// reports the frame. A window shown again keeps the size it had when hidden, even before the
// window manager has framed it again.
void NativeForm::FitToFrame() {
  if (firstShowingOver_ || window_->windowState() != Qt::WindowNoState) return;
  const QWindow* handle = window_->windowHandle();
  const QMargins reported = handle != nullptr ? handle->frameMargins() : QMargins();
  const QMargins frame = FrameInUse(reported);
  if (frame == frameInUse_) return;
  frameInUse_ = frame;
  window_->resize(ClientSize(design_.Width, design_.Height, frame));
}

}  // namespace kmscale::toolkit
