// The two forms created as the program creates them, the error box and the save dialog answered
// as a user would, and the expected report texts, for the tests of the forms on every backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/report.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/testing.h"

namespace kmscale::forms_test {

namespace hooks = kmscale::toolkit::testing;

// The lines of a sheet's report under a comma, as BuildReport hands them over.
inline std::vector<std::string> ReportLines(const SheetTexts& fields = SheetTexts{}) {
  std::vector<std::string> lines;
  BuildReport(fields, DecimalMark::Comma(),
              [&lines](const std::string& line) { lines.push_back(line); });
  return lines;
}

// Lines appended to an empty area or one that ends with a line break: each followed by CR LF.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::Application::Instance().SetRegionalSettingsReader(
        [this] { return std::string(regionalMark_.text()); });
    hooks::AnswerErrorBoxes([this](const hooks::ErrorBoxShown& box) { boxes_.push_back(box); });
    hooks::AnswerSaveDialogs([this](const hooks::SaveDialogShown& dialog) {
      dialogs_.push_back(dialog);
      inputWhileSaving_.push_back({hooks::TakesInput(Main()), hooks::TakesInput(About())});
      return choice_;
    });
    form1_ = std::make_unique<TForm1>();
    form2_ = std::make_unique<TForm2>();
    Form1 = form1_.get();
    Form2 = form2_.get();
    ASSERT_TRUE(hooks::ShowActive(*form1_));
  }

  void TearDown() override {
    Form2 = nullptr;
    Form1 = nullptr;
    form2_.reset();
    form1_.reset();
    hooks::AnswerSaveDialogs(nullptr);
    hooks::AnswerErrorBoxes(nullptr);
  }

  TForm1& Main() { return *form1_; }
  TForm2& About() { return *form2_; }

  // The report of the sheet that the fields hold, computed by Compute.
  void SetFields(const SheetTexts& fields) {
    TForm1& f = Main();
    f.Edit1.SetText(fields.south.degrees);
    f.Edit2.SetText(fields.south.minutes);
    f.Edit3.SetText(fields.south.seconds);
    f.Edit4.SetText(fields.west.degrees);
    f.Edit5.SetText(fields.west.minutes);
    f.Edit6.SetText(fields.west.seconds);
    f.Edit7.SetText(fields.north.minutes);
    f.Edit8.SetText(fields.north.degrees);
    f.Edit9.SetText(fields.north.seconds);
    f.Edit10.SetText(fields.east.degrees);
    f.Edit11.SetText(fields.east.minutes);
    f.Edit12.SetText(fields.east.seconds);
    f.Edit13.SetText(fields.scale);
    f.Edit14.SetText(fields.parallel);
    f.Edit15.SetText(fields.chart);
  }

  DecimalMark regionalMark_ = DecimalMark::Comma();
  std::vector<hooks::ErrorBoxShown> boxes_;
  std::vector<hooks::SaveDialogShown> dialogs_;
  // Whether the main and the about window took input while each save dialog was open.
  std::vector<std::pair<bool, bool>> inputWhileSaving_;
  // What the user chooses in the next save dialogs; none: Cancel.
  std::optional<hooks::SaveDialogChoice> choice_;

 private:
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
};

}  // namespace kmscale::forms_test
