// The Qt backend's side of the toolkit's classes: the widgets behind them, for the backend itself
// and for the tests that drive Qt directly.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/toolkit/form.h"

class QAction;
class QApplication;
class QDialog;
class QMenuBar;
class QScrollArea;

namespace kmscale::toolkit {

class Control;
class FormWindow;
class MainMenu;
class MenuItem;

class NativeApplication {
 public:
  NativeApplication(int& argc, char** argv);
  ~NativeApplication();

  // Runs a modal dialog (the error box, the save dialog) and gives its result code, through the
  // runner when one is set.
  int RunModal(QDialog& dialog);
  std::function<int(QDialog&)> modalRunner;

  std::unique_ptr<QApplication> qt;
  class LocaleWatcher;
  std::unique_ptr<LocaleWatcher> localeWatcher;
};

class NativeControl {
 public:
  // Takes ownership of the widget.
  explicit NativeControl(QWidget* widget) : widget(widget) {}
  // The widget normally goes before its form's window; the guarded pointer covers a form whose
  // window went first.
  ~NativeControl() { delete widget.data(); }
  QPointer<QWidget> widget;
};

class NativeForm {
 public:
  NativeForm(Form& form, const FormDesign& design);
  ~NativeForm();

  QWidget* Window() const;
  QWidget* ClientArea() const { return clientArea_; }
  void AddControl(Control& control);
  // The menu bar, with the way the menu takes the keyboard into it and out of it (F10).
  void SetMenuBar(QMenuBar* menuBar, std::function<void()> toggleKeyboardMode);
  void PrepareFirstShow();
  void FitToFrame();
  void EndFirstShowing();
  // F10: into the menu bar, or out of it.
  void ToggleMenuBarKeyboardMode();

 private:
  FormDesign design_;
  QPointer<FormWindow> window_;
  QScrollArea* scrollArea_ = nullptr;
  QWidget* clientArea_ = nullptr;
  std::vector<Control*> controls_;
  // F10's way into the menu bar and out of it, given by the menu; none without a menu bar.
  std::function<void()> toggleMenuBarKeyboardMode_;
  QMargins frameInUse_;
  bool shownBefore_ = false;
  bool firstShowingOver_ = false;
};

class NativeMenu {
 public:
  QMenuBar* bar = nullptr;  // owned by the form's window
};

class NativeMenuItem {
 public:
  QAction* action = nullptr;  // owned by the menu bar
};

// The Qt widget behind a control, the window of a form, the menu bar and a menu command.
QWidget* Widget(const Control& control);
QWidget* Window(const Form& form);
QMenuBar* Bar(const MainMenu& menu);
QAction* Action(const MenuItem& item);

// Tests put a runner of their own here to see a modal dialog and close it without an event loop;
// an empty runner restores QDialog::exec.
using ModalRunner = std::function<int(QDialog& dialog)>;
void SetModalRunner(ModalRunner runner);

// SaveDialogPlace in Qt's types.
QPoint SaveDialogPlace(const QRect& screen, const QSize& dialog);

}  // namespace kmscale::toolkit
