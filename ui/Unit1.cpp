#include "ui/Unit1.h"

#include "calc/report.h"
#include "platform/file_writer.h"
#include "ui/Unit2.h"
#include "ui/toolkit/application.h"

namespace kmscale {

TForm1* Form1 = nullptr;

TForm1::TForm1()
    : Form({.Caption = "Километровый масштаб",
            .Left = 192,
            .Top = 107,
            .Width = 407,
            .Height = 344}) {
  Button1.OnClick(toolkit::Handler(this, &TForm1::Button1Click));
  N1.OnClick(toolkit::Handler(this, &TForm1::Button1Click));
  Button2.OnClick(toolkit::Handler(this, &TForm1::Button2Click));
  N2.OnClick(toolkit::Handler(this, &TForm1::N2Click));
  N3.OnClick(toolkit::Handler(this, &TForm1::N3Click));
}

void TForm1::Button1Click(Component* /*Sender*/) {
  FieldTexts fields;
  fields.Edit1 = Edit1.Text();
  fields.Edit2 = Edit2.Text();
  fields.Edit3 = Edit3.Text();
  fields.Edit4 = Edit4.Text();
  fields.Edit5 = Edit5.Text();
  fields.Edit6 = Edit6.Text();
  fields.Edit7 = Edit7.Text();
  fields.Edit8 = Edit8.Text();
  fields.Edit9 = Edit9.Text();
  fields.Edit10 = Edit10.Text();
  fields.Edit11 = Edit11.Text();
  fields.Edit12 = Edit12.Text();
  fields.Edit13 = Edit13.Text();
  fields.Edit14 = Edit14.Text();
  fields.Edit15 = Edit15.Text();
  BuildReport(fields, toolkit::Application::Instance().DecimalMarkInForce(),
              [this](const std::string& line) { Memo1.AppendLine(line); });
}

void TForm1::Button2Click(Component* /*Sender*/) {
  Memo1.Clear();
}

void TForm1::N2Click(Component* /*Sender*/) {
  if (!SaveDialog1.Execute()) return;
  SaveReportFile(SaveDialog1.FileName(), Memo1.Text());
}

void TForm1::N3Click(Component* /*Sender*/) {
  Form2->Show();
}

}  // namespace kmscale
