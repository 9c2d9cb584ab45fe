// The main window: the fifteen fields of one sheet, the report area, Compute and Clear, and the
// menu bar.
#pragma once

#include "calc/sheet_texts.h"
#include "ui/toolkit/button.h"
#include "ui/toolkit/edit.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/main_menu.h"
#include "ui/toolkit/memo.h"
#include "ui/toolkit/save_dialog.h"

namespace kmscale {

using toolkit::Component;

class TForm1 : public toolkit::Form {
 public:
  TForm1();

  toolkit::Button Button1{
      *this,
      {.Left = 304, .Top = 88, .Width = 73, .Height = 25, .TabOrder = 0, .Caption = "Вычислить"}};
  toolkit::Edit Edit1{*this,
                      {.Left = 64,
                       .Top = 40,
                       .Width = 33,
                       .TabOrder = 1,
                       .Text = kDefaultSheetTexts.south.degrees}};
  toolkit::Edit Edit2{*this,
                      {.Left = 104,
                       .Top = 40,
                       .Width = 33,
                       .TabOrder = 2,
                       .Text = kDefaultSheetTexts.south.minutes}};
  toolkit::Edit Edit3{*this,
                      {.Left = 144,
                       .Top = 40,
                       .Width = 49,
                       .TabOrder = 3,
                       .Text = kDefaultSheetTexts.south.seconds}};
  toolkit::Edit Edit4{*this,
                      {.Left = 264,
                       .Top = 40,
                       .Width = 33,
                       .TabOrder = 4,
                       .Text = kDefaultSheetTexts.west.degrees}};
  toolkit::Edit Edit5{*this,
                      {.Left = 304,
                       .Top = 40,
                       .Width = 33,
                       .TabOrder = 5,
                       .Text = kDefaultSheetTexts.west.minutes}};
  toolkit::Edit Edit6{*this,
                      {.Left = 344,
                       .Top = 40,
                       .Width = 49,
                       .TabOrder = 6,
                       .Text = kDefaultSheetTexts.west.seconds}};
  toolkit::Label Label2{*this, {.Left = 104, .Top = 0, .Caption = "Широта"}};
  toolkit::Label Label3{*this, {.Left = 304, .Top = 0, .Caption = "Долгота"}};
  toolkit::Label Label4{*this, {.Left = 8, .Top = 48, .Caption = "Южная"}};
  toolkit::Label Label5{*this, {.Left = 8, .Top = 72, .Caption = "Северная"}};
  toolkit::Label Label6{*this, {.Left = 200, .Top = 48, .Caption = "Западная"}};
  toolkit::Label Label7{*this, {.Left = 200, .Top = 72, .Caption = "Восточная"}};
  // The north row: minutes before degrees in names and tab order, degrees on the left on screen.
  toolkit::Edit Edit7{*this,
                      {.Left = 104,
                       .Top = 64,
                       .Width = 33,
                       .TabOrder = 7,
                       .Text = kDefaultSheetTexts.north.minutes}};
  toolkit::Edit Edit8{*this,
                      {.Left = 64,
                       .Top = 64,
                       .Width = 33,
                       .TabOrder = 8,
                       .Text = kDefaultSheetTexts.north.degrees}};
  toolkit::Edit Edit9{*this,
                      {.Left = 144,
                       .Top = 64,
                       .Width = 49,
                       .TabOrder = 9,
                       .Text = kDefaultSheetTexts.north.seconds}};
  toolkit::Edit Edit10{*this,
                       {.Left = 264,
                        .Top = 64,
                        .Width = 33,
                        .TabOrder = 10,
                        .Text = kDefaultSheetTexts.east.degrees}};
  toolkit::Edit Edit11{*this,
                       {.Left = 304,
                        .Top = 64,
                        .Width = 33,
                        .TabOrder = 11,
                        .Text = kDefaultSheetTexts.east.minutes}};
  // One pixel left of Edit6 above it, as designed.
  toolkit::Edit Edit12{*this,
                       {.Left = 343,
                        .Top = 64,
                        .Width = 49,
                        .TabOrder = 12,
                        .Text = kDefaultSheetTexts.east.seconds}};
  toolkit::Label Label8{*this, {.Left = 72, .Top = 24, .Caption = "град"}};
  toolkit::Label Label9{*this, {.Left = 112, .Top = 24, .Caption = "мин"}};
  toolkit::Label Label10{*this, {.Left = 152, .Top = 24, .Caption = "сек"}};
  toolkit::Label Label11{*this, {.Left = 352, .Top = 24, .Caption = "сек"}};
  toolkit::Label Label12{*this, {.Left = 312, .Top = 24, .Caption = "мин"}};
  toolkit::Label Label13{*this, {.Left = 272, .Top = 24, .Caption = "град"}};
  toolkit::Label Label14{*this, {.Left = 8, .Top = 96, .Caption = "Масштаб 1:"}};
  toolkit::Edit Edit13{
      *this,
      {.Left = 72, .Top = 88, .Width = 73, .TabOrder = 13, .Text = kDefaultSheetTexts.scale}};
  toolkit::Label Label15{*this, {.Left = 160, .Top = 96, .Caption = "Главная параллель"}};
  toolkit::Edit Edit14{
      *this,
      {.Left = 264, .Top = 88, .Width = 33, .TabOrder = 14, .Text = kDefaultSheetTexts.parallel}};
  toolkit::Memo Memo1{*this, {.Left = 0, .Top = 144, .Width = 393, .Height = 153, .TabOrder = 15}};
  toolkit::Button Button2{
      *this,
      {.Left = 304, .Top = 112, .Width = 75, .Height = 25, .TabOrder = 16, .Caption = "Очистить"}};
  toolkit::SaveDialog SaveDialog1{*this,
                                  {.FileName = "Километр.txt",
                                   .Filter = "Текст|*.txt|Word|*.doc|Все файлы|*.*",
                                   .FilterIndex = 1,
                                   .DefaultExt = "",
                                   .Title = ""}};
  toolkit::MainMenu MainMenu1{*this};
  toolkit::MenuItem N1{MainMenu1, "Вычислить"};
  toolkit::MenuItem N2{MainMenu1, "Сохранить"};
  toolkit::MenuItem N3{MainMenu1, "О программе"};
  toolkit::Label Label1{*this, {.Left = 8, .Top = 120, .Caption = "НМК"}};
  toolkit::Edit Edit15{
      *this,
      {.Left = 72, .Top = 112, .Width = 73, .TabOrder = 17, .Text = kDefaultSheetTexts.chart}};

  // Compute: appends the report of the fields' sheet to the report area, line by line.
  void Button1Click(Component* Sender);
  // Clear: empties the report area.
  void Button2Click(Component* Sender);
  // Save: writes the report area's whole text to the file chosen in SaveDialog1.
  void N2Click(Component* Sender);
  // About: shows the about window, or brings it to the front.
  void N3Click(Component* Sender);
};

extern TForm1* Form1;

}  // namespace kmscale
