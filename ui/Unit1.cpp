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
  // The one mapping from the designed fields to the sheet: the north row holds its degrees in Edit8
  // and its minutes in Edit7.
  SheetTexts fields;
  fields.south.degrees = Edit1.Text();
  fields.south.minutes = Edit2.Text();
  fields.south.seconds = Edit3.Text();
  fields.west.degrees = Edit4.Text();
  fields.west.minutes = Edit5.Text();
  fields.west.seconds = Edit6.Text();
  fields.north.minutes = Edit7.Text();
  fields.north.degrees = Edit8.Text();
  fields.north.seconds = Edit9.Text();
  fields.east.degrees = Edit10.Text();
  fields.east.minutes = Edit11.Text();
  fields.east.seconds = Edit12.Text();
  fields.scale = Edit13.Text();
  fields.parallel = Edit14.Text();
  fields.chart = Edit15.Text();
  BuildReport(fields,
              DecimalMark::FromSymbol(toolkit::Application::Instance().DecimalSymbolInForce()),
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
