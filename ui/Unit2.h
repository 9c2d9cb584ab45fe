// The about window: who made the program, its version and its date. Closing it only hides it.
#pragma once

#include "packaging/version.h"
#include "ui/toolkit/button.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"

namespace kmscale {

class TForm2 : public toolkit::Form {
 public:
  // The caption is the designed one, misspelling and trailing blank included.
  TForm2()
      : Form({.Caption = "О прогамме ", .Left = 192, .Top = 107, .Width = 210, .Height = 150}) {}

  toolkit::Label Label1{*this, {.Left = 16, .Top = 8, .Caption = "Разработчик : Зарник"}};
  toolkit::Label Label2{*this, {.Left = 16, .Top = 24, .Caption = "Версия : " KMSCALE_VERSION}};
  toolkit::Label Label3{*this, {.Left = 16, .Top = 40, .Caption = KMSCALE_RELEASE_DAY_MONTH_YEAR}};
  toolkit::Label Label4{*this, {.Left = 16, .Top = 56, .Caption = "Тальвер"}};
  toolkit::CloseButton BitBtn1{*this,
                               {.Left = 64, .Top = 80, .Width = 75, .Height = 25, .TabOrder = 0}};
};

extern TForm2* Form2;

}  // namespace kmscale
