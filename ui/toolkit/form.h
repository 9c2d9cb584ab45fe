// A window designed at a fixed outer place and size, holding controls at fixed pixel places.
#pragma once

#include <QMargins>
#include <QPointer>
#include <string>
#include <vector>

#include "ui/toolkit/component.h"

class QMenuBar;
class QScrollArea;
class QWidget;

namespace kmscale::toolkit {

class Control;
class FormWindow;

// The designed window: caption, and the outer place and size in pixels (frame, title bar and menu
// bar included).
struct FormDesign {
  std::string Caption;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class Form : public Component {
 public:
  explicit Form(const FormDesign& design);
  ~Form() override;

  std::string Caption() const;
  bool Visible() const;
  // Makes the window visible and brings it to the front as the active window.
  void Show();
  // Shows the main window at start-up, maximised or minimised when the program was asked to.
  void ShowAtStartUp();
  void Close();

  // The Qt window, for the layer itself and for tests that drive it.
  QWidget* Window() const;

 private:
  friend class Control;
  friend class FormWindow;
  friend class MainMenu;

  QWidget* ClientArea() const;
  void AddControl(Control& control);
  void SetMenuBar(QMenuBar* menuBar);
  void PrepareFirstShow();
  void FitToFrame();

  FormDesign design_;
  QPointer<FormWindow> window_;
  QScrollArea* scrollArea_ = nullptr;
  QWidget* clientArea_ = nullptr;
  std::vector<Control*> controls_;
  QMargins frameInUse_;
  bool shownBefore_ = false;
};

}  // namespace kmscale::toolkit
