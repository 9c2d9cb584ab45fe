#include "ui/toolkit/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "ui/toolkit/application.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/frame.h"
#include "ui/toolkit/startup_show_state.h"
#include "ui/toolkit/window_font.h"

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
  FormWindow(Form& form, QWidget* owner) : QWidget(owner, WindowKind(owner)), form_(form) {}

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        form_.PrepareFirstShow();
        form_.FitToFrame();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        // A window manager reports its frame only once it has framed the window.
        if (isVisible()) form_.FitToFrame();
        break;
      default:
        break;
    }
    return QWidget::event(event);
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
};

Form::Form(const FormDesign& design) : design_(design) {
  Form* owner = Application::Instance().MainForm();
  // The main window owns the others, so the program shows as one window on the taskbar.
  window_ = new FormWindow(*this, owner != nullptr ? owner->Window() : nullptr);
  window_->setWindowTitle(QString::fromStdString(design.Caption));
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

Form::~Form() {
  delete window_.data();
}

std::string Form::Caption() const {
  return window_->windowTitle().toStdString();
}
bool Form::Visible() const {
  return window_->isVisible();
}
QWidget* Form::Window() const {
  return window_;
}
QWidget* Form::ClientArea() const {
  return clientArea_;
}

void Form::Show() {
  // A minimised window is shown again as it was before; an owned one has no taskbar entry of its
  // own to bring it back by.
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void Form::ShowAtStartUp() {
  switch (StartupShowState()) {
    case ShowState::Maximized:
      window_->showMaximized();
      break;
    case ShowState::Minimized:
      window_->showMinimized();
      break;
    case ShowState::Normal:
      window_->show();
      break;
  }
}

void Form::Close() {
  window_->close();
}

void Form::AddControl(Control& control) {
  controls_.push_back(&control);
  const QSize extent = clientArea_->size().expandedTo(
      QSize(control.Left() + control.Width(), control.Top() + control.Height()));
  clientArea_->setFixedSize(extent);
}

void Form::SetMenuBar(QMenuBar* menuBar) {
  menuBar->setFont(window_->font());
  window_->layout()->setMenuBar(menuBar);
}

void Form::PrepareFirstShow() {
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
    QWidget::setTabOrder(cycle[i - 1]->Widget(), cycle[i]->Widget());
  }
  // When the window first becomes active, the focus is on the first control of the cycle.
  if (!cycle.empty()) cycle.front()->Widget()->setFocus(Qt::ActiveWindowFocusReason);
}

void Form::FitToFrame() {
  if (window_->windowState() != Qt::WindowNoState) return;
  const QWindow* handle = window_->windowHandle();
  const QMargins reported = handle != nullptr ? handle->frameMargins() : QMargins();
  const QMargins frame = FrameInUse(reported);
  if (frame == frameInUse_) return;
  frameInUse_ = frame;
  window_->resize(ClientSize(design_.Width, design_.Height, frame));
}

}  // namespace kmscale::toolkit
