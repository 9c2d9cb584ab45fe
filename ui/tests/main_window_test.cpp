// What only Qt shows of the main window: its frame and font, the places of its controls, the caret
// and the scrolling of the report area, the focus frame, the menu bar and the error box's look.
// The behaviour on every backend is ui/tests/forms/main_window_test.cpp.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>
#include <string>
#include <vector>

#include "calc/report.h"
#include "fixtures/large_sheet.h"
#include "ui/Unit1.h"
#include "ui/tests/gui_test_main.h"

namespace {

using kmscale::DecimalMark;
using kmscale::toolkit::Application;

// An error box as the program asked for it.
struct BoxSeen {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QFont font;
};

// Whether the button is drawn with its focus frame: the style is told both that it has the focus
// and that the focus is the keyboard's to show.
bool FocusFrameShown(QWidget* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  return (option.state & QStyle::State_HasFocus) &&
         (option.state & QStyle::State_KeyboardFocusChange);
}

// How many pixels of the menu bar, inside the command's place, have the highlight colour.
int HighlightedPixels(QMenuBar* bar, QAction* action) {
  const QImage picture = bar->grab().toImage();
  const QColor highlight = bar->palette().color(QPalette::Highlight);
  const QRect place = bar->actionGeometry(action);
  int count = 0;
  for (int y = place.top(); y <= place.bottom(); ++y) {
    for (int x = place.left(); x <= place.right(); ++x) {
      if (picture.pixelColor(x, y) == highlight) ++count;
    }
  }
  return count;
}

// The report of the default sheet under a comma, as BuildReport hands it over.
std::vector<std::string> DefaultReportLines() {
  std::vector<std::string> lines;
  kmscale::BuildReport(kmscale::SheetTexts{}, DecimalMark::Comma(),
                       [&lines](const std::string& line) { lines.push_back(line); });
  return lines;
}

// Lines appended to an empty area or one that ends with a line break: each followed by CR LF.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<kmscale::TForm1> form_;
  std::vector<BoxSeen> boxes_;
  DecimalMark regionalMark_ = DecimalMark::Comma();

  kmscale::TForm1& Form() { return *form_; }
  QPlainTextEdit* Area() { return static_cast<QPlainTextEdit*>(Widget(Form().Memo1)); }
  QLineEdit* LineEdit(kmscale::toolkit::Edit& edit) {
    return static_cast<QLineEdit*>(Widget(edit));
  }
  void PressCompute() { QTest::mouseClick(Widget(Form().Button1), Qt::LeftButton); }

 private slots:
  void init() {
    regionalMark_ = DecimalMark::Comma();
    Application::Instance().SetRegionalSettingsReader(
        [this] { return std::string(regionalMark_.text()); });
    kmscale::toolkit::SetModalRunner([this](QDialog& dialog) {
      const auto* box = qobject_cast<QMessageBox*>(&dialog);
      if (box == nullptr) return int{QDialog::Rejected};
      boxes_.push_back(
          {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->font()});
      return int{QMessageBox::Ok};
    });
    form_ = std::make_unique<kmscale::TForm1>();
    kmscale::Form1 = form_.get();
    Window(Form())->show();
    QVERIFY(QTest::qWaitForWindowActive(Window(Form())));
  }

  void cleanup() {
    kmscale::Form1 = nullptr;
    form_.reset();
    boxes_.clear();
  }

  // The window's outer place, size and font as Qt shows them; its texts are the shared suite's.
  void DesignedWindow() {
    // Offscreen Qt reports a frame, so the outer place and size are the designed ones exactly.
    QCOMPARE(Window(Form())->frameGeometry(), QRect(192, 107, 407, 344));
    QCOMPARE(Window(Form())->font().pixelSize(), 11);
  }

  void DesignedPlaces() {
    struct Place {
      const char* name;
      const kmscale::toolkit::Control& control;
      QRect designed;  // a width or height of 0 is not checked: labels are sized to their text
    };
    kmscale::TForm1& f = Form();
    const Place places[] = {
        {"Button1", f.Button1, {304, 88, 73, 25}}, {"Button2", f.Button2, {304, 112, 75, 25}},
        {"Memo1", f.Memo1, {0, 144, 393, 153}},    {"Edit1", f.Edit1, {64, 40, 33, 21}},
        {"Edit7", f.Edit7, {104, 64, 33, 21}},     {"Edit8", f.Edit8, {64, 64, 33, 21}},
        {"Edit12", f.Edit12, {343, 64, 49, 21}},   {"Edit15", f.Edit15, {72, 112, 73, 21}},
        {"Label2", f.Label2, {104, 0, 0, 13}},     {"Label15", f.Label15, {160, 96, 0, 13}},
        {"Label1", f.Label1, {8, 120, 0, 13}},
    };
    for (const Place& place : places) {
      const QRect actual(place.control.Left(), place.control.Top(), place.control.Width(),
                         place.control.Height());
      QRect expected = place.designed;
      if (expected.width() == 0) expected.setWidth(actual.width());
      QVERIFY2(actual == expected, place.name);
    }
    // Resizing moves nothing; what no longer fits is reached by scrolling.
    Window(Form())->resize(200, 150);
    QCoreApplication::processEvents();
    QCOMPARE(QRect(f.Memo1.Left(), f.Memo1.Top(), f.Memo1.Width(), f.Memo1.Height()),
             QRect(0, 144, 393, 153));
    auto* scrollArea = Window(Form())->findChild<QScrollArea*>();
    QVERIFY(scrollArea->verticalScrollBar()->isVisible());
    QVERIFY(scrollArea->horizontalScrollBar()->isVisible());
  }

  // Compute leaves the caret at the end of the report and the end in view; the four ways of
  // computing and the report itself are the shared suite's.
  void ComputeShowsTheEndOfTheReport() {
    PressCompute();
    QVERIFY(boxes_.empty());
    QCoreApplication::processEvents();
    QVERIFY(Area()->textCursor().atEnd());
    QVERIFY(Area()->viewport()->rect().contains(Area()->cursorRect()));
    QVERIFY(Area()->verticalScrollBar()->value() > 0);
  }

  // The largest report a sheet within ±90° can have: 1:20000 from pole to pole, about 198000 rows,
  // all in the area and the caret at its end.
  void LargestReportFillsTheArea() {
    const kmscale::SheetTexts fields = kmscale::fixtures::PoleToPoleSheetTexts();
    Form().Edit13.SetText(fields.scale);
    Form().Edit1.SetText(fields.south.degrees);
    Form().Edit2.SetText(fields.south.minutes);
    Form().Edit8.SetText(fields.north.degrees);
    Form().Edit7.SetText(fields.north.minutes);
    PressCompute();
    QVERIFY(boxes_.empty());
    QCoreApplication::processEvents();
    std::vector<std::string> lines;
    kmscale::BuildReport(fields, DecimalMark::Comma(),
                         [&lines](const std::string& line) { lines.push_back(line); });
    QVERIFY(lines.size() > 190000);
    QVERIFY(Form().Memo1.Text() == Joined(lines));
    QVERIFY(Area()->textCursor().atEnd());
  }

  void EnterMakesALineBreakInTheReportArea() {
    Form().Memo1.SetFocus();
    QTest::keyClicks(Area(), "ab");
    QTest::keyClick(Area(), Qt::Key_Return);
    QTest::keyClick(Area(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(Area(), "c");
    Form().Memo1.AppendLine("d");
    QCOMPARE(Form().Memo1.Text(), std::string("ab\r\n\r\nc\r\nd"));
  }

  void LongLineWrapsOnScreenOnly() {
    const std::string chart(200, '7');
    Form().Edit15.SetText(chart);
    PressCompute();
    QCoreApplication::processEvents();
    const std::string text = Form().Memo1.Text();
    const std::string first = DefaultReportLines().front();
    QCOMPARE(text.substr(0, text.find("\r\n")), first.substr(0, first.size() - 5) + chart);
    QVERIFY(Area()->document()->firstBlock().layout()->lineCount() > 1);
  }

  // The focused button shows its focus frame from the start, after Space as before, and after Tab.
  void FocusFrameFromTheStart() {
    QWidget* compute = Widget(Form().Button1);
    QVERIFY(compute->hasFocus());
    QVERIFY(FocusFrameShown(compute));
    QTest::keyClick(compute, Qt::Key_Space);
    QVERIFY(Form().Memo1.Text().ends_with("Проверил:\r\n"));
    QVERIFY(FocusFrameShown(compute));
    QTest::keyClick(compute, Qt::Key_Tab);
    QVERIFY(!FocusFrameShown(compute));
    QVERIFY(Form().Edit1.Focused());
  }

  // F10 takes the keyboard to the menu bar, as Alt does, with its first command shown selected;
  // Return runs it, and a second F10 (or Escape) leaves the bar with the focus where it was.
  void F10ChoosesFromTheMenuBar_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("F10") << int{Qt::Key_F10};
    QTest::newRow("Alt") << int{Qt::Key_Alt};
  }
  void F10ChoosesFromTheMenuBar() {
    QFETCH(int, key);
    QMenuBar* bar = Bar(Form().MainMenu1);
    QAction* compute = Action(Form().N1);
    const auto press = [key] {
      QWidget* focus = QApplication::focusWidget();
      if (key == Qt::Key_Alt) {
        QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
      } else {
        QTest::keyClick(focus, static_cast<Qt::Key>(key));
      }
    };
    QCOMPARE(HighlightedPixels(bar, compute), 0);
    press();
    QCOMPARE(bar->activeAction(), compute);
    QVERIFY(HighlightedPixels(bar, compute) > 0);
    press();
    QCOMPARE(bar->activeAction(), nullptr);
    QVERIFY(Form().Button1.Focused());
    press();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(Form().Memo1.Text().ends_with("Проверил:\r\n"));
    QCOMPARE(bar->activeAction(), nullptr);
    QVERIFY(Form().Button1.Focused());
  }

  // A command under the mouse is shown selected, and only that one.
  void MenuCommandUnderTheMouseHighlighted() {
    QMenuBar* bar = Bar(Form().MainMenu1);
    const QPointF over = bar->actionGeometry(Action(Form().N2)).center();
    QMouseEvent move(QEvent::MouseMove, over, bar->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    QCOMPARE(bar->activeAction(), Action(Form().N2));
    QVERIFY(HighlightedPixels(bar, Action(Form().N2)) > 0);
    QCOMPARE(HighlightedPixels(bar, Action(Form().N1)), 0);
  }

  void EnteringAFieldByKeyboardSelectsItsText() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(LineEdit(Form().Edit1)->selectedText(), QStringLiteral("58"));
    QTest::mouseClick(LineEdit(Form().Edit3), Qt::LeftButton);
    QVERIFY(Form().Edit3.Focused());
    QVERIFY(!LineEdit(Form().Edit3)->hasSelectedText());
  }

  // Alt with a character types nothing in a field or in the report area, as in Windows' own edit
  // controls: the window has no access keys. The same character without Alt, or with Control and
  // Alt (AltGr on Windows), is typed.
  void AltWithACharacterTypesNothing() {
    const auto type = [](QWidget* control, const char* character, Qt::KeyboardModifiers with) {
      QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString::fromUtf8(character),
                          with);
    };
    QLineEdit* field = LineEdit(Form().Edit15);
    QTest::mouseClick(field, Qt::LeftButton);
    field->end(false);
    type(field, "в", Qt::AltModifier);
    type(field, "1", Qt::AltModifier);
    type(field, "Ж", Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(Form().Edit15.Text(), std::string("62186"));
    type(field, "в", Qt::NoModifier);
    type(field, "@", Qt::AltModifier | Qt::ControlModifier);
    QCOMPARE(Form().Edit15.Text(), std::string("62186в@"));

    Form().Memo1.SetFocus();
    type(Area(), "в", Qt::AltModifier);
    type(Area(), "x", Qt::AltModifier);
    QCOMPARE(Form().Memo1.Text(), std::string());
    type(Area(), "в", Qt::NoModifier);
    QCOMPARE(Form().Memo1.Text(), std::string("в"));
  }

  // Enter on the keypad is a key of its own to Qt; the main one is the shared suite's.
  void KeypadEnterInAFieldDoesNothing() {
    QTest::mouseClick(LineEdit(Form().Edit3), Qt::LeftButton);
    QTest::keyClick(LineEdit(Form().Edit3), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(Form().Edit3.Focused());
    QCOMPARE(Form().Memo1.Text(), std::string());
    QVERIFY(boxes_.empty());
  }

  // The error box as Qt draws it; its title, text and what follows are the shared suite's.
  void ErrorBoxIsCriticalWithOkInTheWindowsFont() {
    Form().Edit13.SetText("abc");
    PressCompute();
    QCOMPARE(boxes_.size(), std::size_t{1});
    QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes_[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes_[0].font.family(), Window(Form())->font().family());
    QCOMPARE(boxes_[0].font.pixelSize(), Window(Form())->font().pixelSize());
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
