// The main window as a user meets it, on every backend: Compute and Clear, the keyboard, the
// report area's text and the errors in the error box.
#include <string>
#include <vector>

#include "fixtures/large_sheet.h"
#include "ui/tests/forms/forms_fixture.h"

namespace kmscale::forms_test {
namespace {

using MainWindowTest = FormsTest;
using hooks::Key;

TEST_F(MainWindowTest, StartsWithTheDesignedTextsAndTheFocusOnCompute) {
  EXPECT_EQ(Main().Caption(), "Километровый масштаб");
  EXPECT_TRUE(Main().Visible());
  EXPECT_FALSE(About().Visible());
  EXPECT_TRUE(Main().Button1.Focused());
  EXPECT_EQ(Main().Memo1.Text(), "");
  EXPECT_EQ(Main().N1.Caption(), "Вычислить");
  EXPECT_EQ(Main().N2.Caption(), "Сохранить");
  EXPECT_EQ(Main().N3.Caption(), "О программе");
  EXPECT_EQ(Main().Button1.Caption(), "Вычислить");
  EXPECT_EQ(Main().Button2.Caption(), "Очистить");
  EXPECT_EQ(Main().Label15.Caption(), "Главная параллель");
}

TEST_F(MainWindowTest, FieldsStartWithTheDefaultSheet) {
  const struct {
    const char* name;
    const toolkit::Edit& edit;
    const std::string& text;
  } fields[] = {
      {"Edit1", Main().Edit1, kDefaultSheetTexts.south.degrees},
      {"Edit2", Main().Edit2, kDefaultSheetTexts.south.minutes},
      {"Edit3", Main().Edit3, kDefaultSheetTexts.south.seconds},
      {"Edit4", Main().Edit4, kDefaultSheetTexts.west.degrees},
      {"Edit5", Main().Edit5, kDefaultSheetTexts.west.minutes},
      {"Edit6", Main().Edit6, kDefaultSheetTexts.west.seconds},
      {"Edit7", Main().Edit7, kDefaultSheetTexts.north.minutes},
      {"Edit8", Main().Edit8, kDefaultSheetTexts.north.degrees},
      {"Edit9", Main().Edit9, kDefaultSheetTexts.north.seconds},
      {"Edit10", Main().Edit10, kDefaultSheetTexts.east.degrees},
      {"Edit11", Main().Edit11, kDefaultSheetTexts.east.minutes},
      {"Edit12", Main().Edit12, kDefaultSheetTexts.east.seconds},
      {"Edit13", Main().Edit13, kDefaultSheetTexts.scale},
      {"Edit14", Main().Edit14, kDefaultSheetTexts.parallel},
      {"Edit15", Main().Edit15, kDefaultSheetTexts.chart},
  };
  for (const auto& field : fields) {
    SCOPED_TRACE(field.name);
    EXPECT_EQ(field.edit.Text(), field.text);
  }
  EXPECT_EQ(Main().Edit3.Text(), "00,0000");
  EXPECT_EQ(Main().Edit15.Text(), "62186");
}

TEST_F(MainWindowTest, ComputeAppendsTheReportOfTheFields) {
  enum How { kButton, kMenu, kSpace, kEnter };
  const struct {
    const char* name;
    How how;
  } ways[] = {{"Button1 pressed", kButton},
              {"menu item N1", kMenu},
              {"Space on the focused Button1", kSpace},
              {"Enter on the focused Button1", kEnter}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Main().Memo1.Clear();
    Main().Button1.SetFocus();
    switch (way.how) {
      case kButton:
        Main().Button1.Click();
        break;
      case kMenu:
        Main().N1.Click();
        break;
      case kSpace:
        hooks::PressKey(Key::Space);
        break;
      case kEnter:
        hooks::PressKey(Key::Enter);
        break;
    }
    hooks::ProcessEvents();
    EXPECT_EQ(Main().Memo1.Text(), Joined(ReportLines()));
    EXPECT_TRUE(boxes_.empty());
  }
}

TEST_F(MainWindowTest, ComputeTwiceAppendsTwoReportsAndClearEmpties) {
  Main().Button1.Click();
  Main().Button1.Click();
  const std::string report = Joined(ReportLines());
  EXPECT_EQ(Main().Memo1.Text(), report + report);
  Main().Button2.Click();
  EXPECT_EQ(Main().Memo1.Text(), "");
  Main().Button2.Click();
  EXPECT_EQ(Main().Memo1.Text(), "");
  EXPECT_EQ(Main().Edit13.Text(), "250000");
  EXPECT_TRUE(boxes_.empty());
}

// About 89000 rows: far beyond the 32 K characters a Windows text area holds unless told
// otherwise.
TEST_F(MainWindowTest, LongReportIsHeldWhole) {
  const SheetTexts fields = fixtures::LargeSheetTexts();
  SetFields(fields);
  Main().Button1.Click();
  hooks::ProcessEvents();
  const std::vector<std::string> lines = ReportLines(fields);
  ASSERT_EQ(lines.size(), std::size_t{fixtures::kLargeSheetRows} + 11);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(Main().Memo1.Text() == Joined(lines));
}

TEST_F(MainWindowTest, TabRunsTheDesignedCycleBothWays) {
  TForm1& f = Main();
  const std::vector<const toolkit::Control*> cycle = {
      &f.Button1, &f.Edit1,  &f.Edit2,  &f.Edit3, &f.Edit4,   &f.Edit5,
      &f.Edit6,   &f.Edit7,  &f.Edit8,  &f.Edit9, &f.Edit10,  &f.Edit11,
      &f.Edit12,  &f.Edit13, &f.Edit14, &f.Memo1, &f.Button2, &f.Edit15};
  ASSERT_TRUE(f.Button1.Focused());
  for (std::size_t step = 1; step <= cycle.size(); ++step) {
    SCOPED_TRACE("forwards, step " + std::to_string(step));
    hooks::PressKey(Key::Tab);
    EXPECT_TRUE(cycle[step % cycle.size()]->Focused());
  }
  for (std::size_t step = 1; step <= cycle.size(); ++step) {
    SCOPED_TRACE("backwards, step " + std::to_string(step));
    hooks::PressKey(Key::ShiftTab);
    EXPECT_TRUE(cycle[(cycle.size() - step) % cycle.size()]->Focused());
  }
}

TEST_F(MainWindowTest, TypingReplacesAFieldEnteredByTab) {
  hooks::PressKey(Key::Tab);
  ASSERT_TRUE(Main().Edit1.Focused());
  hooks::TypeText("7");
  EXPECT_EQ(Main().Edit1.Text(), "7");
}

TEST_F(MainWindowTest, EnterOrEscapeInAFieldDoesNothing) {
  Main().Edit3.SetFocus();
  hooks::PressKey(Key::Enter);
  hooks::PressKey(Key::Escape);
  hooks::ProcessEvents();
  EXPECT_TRUE(Main().Edit3.Focused());
  EXPECT_EQ(Main().Memo1.Text(), "");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(Main().Visible());
}

TEST_F(MainWindowTest, TextTypedInTheReportAreaIsPartOfTheReport) {
  Main().Memo1.AppendLine("Вычислил:");
  Main().Memo1.SetFocus();
  hooks::TypeText("Иванов");
  hooks::PressKey(Key::Enter);
  hooks::TypeText("x");
  EXPECT_EQ(Main().Memo1.Text(), "Вычислил:\r\nИванов\r\nx");
  // An appended line after typed text comes after a line break of its own.
  Main().Memo1.AppendLine("y");
  EXPECT_EQ(Main().Memo1.Text(), "Вычислил:\r\nИванов\r\nx\r\ny");
}

TEST_F(MainWindowTest, LetterTypedAfterTheReportThenCompute) {
  Main().Button1.Click();
  // Compute leaves the caret at the end of the report, where the letter goes.
  Main().Memo1.SetFocus();
  hooks::TypeText("x");
  Main().Button1.Click();
  // The rule is made afresh for every line: CR LF before each line while the text does not end
  // with a line break; the empty fifth line ends it with one, and from there on each line is
  // followed by CR LF again.
  const std::vector<std::string> lines = ReportLines();
  std::string expected = Joined(lines) + "x";
  for (std::size_t i = 0; i < 5; ++i) expected += "\r\n" + lines[i];
  expected += Joined(std::vector<std::string>(lines.begin() + 5, lines.end()));
  EXPECT_EQ(Main().Memo1.Text(), expected);
}

TEST_F(MainWindowTest, RefusedFieldShowsTheErrorBoxAndTheWindowGoesOn) {
  Main().Edit13.SetText("abc");
  Main().Edit3.SetText("00.0000");
  Main().Button1.Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Title, toolkit::Application::Instance().Title());
  EXPECT_EQ(boxes_[0].Text, "'abc' is not a valid integer value.");
  EXPECT_EQ(Main().Memo1.Text(), "");
  EXPECT_EQ(Main().Edit13.Text(), "abc");
  Main().Edit13.SetText("250000");
  Main().N1.Click();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].Text, "'00.0000' is not a valid floating point value.");
  Main().Edit3.SetText("00,0000");
  Main().Button1.Click();
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(Main().Memo1.Text(), Joined(ReportLines()));
}

TEST_F(MainWindowTest, FaultInARowKeepsTheLinesAppendedBeforeIt) {
  Main().Edit1.SetText("0");
  Main().Edit2.SetText("0");
  Main().Edit8.SetText("360");
  Main().Edit7.SetText("0");
  Main().Edit13.SetText("5000000");
  Main().N1.Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text, "Invalid floating point operation.");
  const std::string kept = Main().Memo1.Text();
  EXPECT_TRUE(kept.starts_with("Расчет километрового меридианного масштаба НМК  :62186\r\n"));
  EXPECT_TRUE(kept.ends_with("\r\n"));
  EXPECT_EQ(kept.find("Проверил:"), std::string::npos);
  EXPECT_EQ(Main().Edit8.Text(), "360");
  // Corrected input computes at once, in the numeric environment as it was before the fault.
  SetFields(SheetTexts{});
  Main().Button1.Click();
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Main().Memo1.Text(), kept + Joined(ReportLines()));
}

TEST_F(MainWindowTest, DecimalMarkReadAgainWhenTheSettingsChange) {
  regionalMark_ = DecimalMark::FullStop();
  Main().Button1.Click();  // the comma read at start-up is still in force
  EXPECT_TRUE(boxes_.empty());
  Main().Button2.Click();
  hooks::NotifyRegionalSettingsChanged();
  hooks::ProcessEvents();
  Main().Button1.Click();
  ASSERT_EQ(boxes_.size(), 1u);
  // The first field converted with a decimal mark is the first refused.
  EXPECT_EQ(boxes_[0].Text, "'00,0000' is not a valid floating point value.");
  EXPECT_EQ(Main().Memo1.Text(), "");
  Main().Edit3.SetText("00.0000");
  Main().Edit6.SetText("0.0");
  Main().Button1.Click();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].Text, "'00,0000' is not a valid floating point value.");
  Main().Edit9.SetText("0");
  Main().Edit12.SetText("0");
  Main().Button1.Click();
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(Main().Memo1.Text().starts_with("Расчет"));
  // Worked value: the default sheet's length under a full stop, as kmscale-cli prints it.
  EXPECT_NE(Main().Memo1.Text().find("Длина : 93.862 см  Высота : 68.724 см\r\n"),
            std::string::npos);
}

// Regional settings whose decimal symbol is a digit: "0050000" seconds would be read as 50,000.
// The error box says why, and nothing is computed.
TEST_F(MainWindowTest, DigitAsTheRegionalMarkShowsTheErrorBox) {
  regionalMark_ = DecimalMark::FromSymbol("5");
  hooks::NotifyRegionalSettingsChanged();
  hooks::ProcessEvents();
  Main().Edit3.SetText("0050000");
  Main().Button1.Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Text,
            "The decimal mark \"5\" of the regional settings cannot be told from the digits, "
            "signs and blanks of a number; choose another in the regional settings.");
  EXPECT_EQ(Main().Memo1.Text(), "");
}

}  // namespace
}  // namespace kmscale::forms_test
