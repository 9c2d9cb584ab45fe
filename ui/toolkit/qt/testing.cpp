// The tests' hooks on Qt: the error box and the save dialog answered through the modal runner,
// keys sent as Qt's key events, and a locale change as Qt reports it.
#include "ui/toolkit/testing.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>

#include "ui/toolkit/application.h"
#include "ui/toolkit/qt/native.h"
#include "ui/toolkit/save_dialog.h"

namespace kmscale::toolkit::testing {

namespace {

std::function<void(const ErrorBoxShown&)> errorBoxSeen;
SaveDialogAnswer saveDialogAnswer;

int AnswerDialog(QDialog& dialog) {
  if (const auto* box = qobject_cast<QMessageBox*>(&dialog); box != nullptr && errorBoxSeen) {
    errorBoxSeen({box->windowTitle().toStdString(), box->text().toStdString()});
    return QMessageBox::Ok;
  }
  if (auto* files = qobject_cast<QFileDialog*>(&dialog); files != nullptr && saveDialogAnswer) {
    // Open as the user meets it, modal to the program, while it is answered.
    files->setWindowModality(Qt::ApplicationModal);
    files->show();
    // With the details hidden the selected entry is given by its text alone.
    const QString selected = files->selectedNameFilter();
    const QStringList filters = files->nameFilters();
    int entry = -1;
    for (qsizetype i = 0; i < filters.size(); ++i) {
      if (filters[i] == selected || filters[i].startsWith(selected + QStringLiteral(" ("))) {
        entry = static_cast<int>(i);
      }
    }
    const std::optional<SaveDialogChoice> choice =
        saveDialogAnswer({files->selectedFiles().value(0).toStdString(), entry + 1});
    if (!choice) {
      files->reject();
      return QDialog::Rejected;
    }
    files->selectNameFilter(files->nameFilters().value(choice->FilterIndex - 1));
    files->selectFile(QString::fromStdString(choice->FileName));
    // The dialog's own OK, with its own checks of the name.
    static_cast<QDialog*>(files)->accept();
    return files->result();
  }
  return dialog.exec();
}

void UpdateRunner() {
  SetModalRunner(errorBoxSeen || saveDialogAnswer ? ModalRunner(AnswerDialog) : ModalRunner());
}

}  // namespace

void AnswerErrorBoxes(std::function<void(const ErrorBoxShown&)> seen) {
  errorBoxSeen = std::move(seen);
  UpdateRunner();
}

void AnswerSaveDialogs(SaveDialogAnswer answer) {
  saveDialogAnswer = std::move(answer);
  UpdateRunner();
}

void PressKey(Key key) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return;
  switch (key) {
    case Key::Tab:
      QTest::keyClick(focus, Qt::Key_Tab);
      break;
    case Key::ShiftTab:
      QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Key::Enter:
      QTest::keyClick(focus, Qt::Key_Return);
      break;
    case Key::Space:
      QTest::keyClick(focus, Qt::Key_Space);
      break;
    case Key::Escape:
      QTest::keyClick(focus, Qt::Key_Escape);
      break;
  }
}

void TypeText(const std::string& text) {
  for (const QChar letter : QString::fromStdString(text)) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return;
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(letter), Qt::NoModifier);
  }
}

bool TakesInput(const Form& form) {
  const QWidget* window = Window(form);
  const QWidget* modal = QApplication::activeModalWidget();
  return window->isEnabled() && (modal == nullptr || modal == window);
}

bool ShowActive(Form& form) {
  form.Show();
  return QTest::qWaitForWindowActive(Window(form));
}

void ProcessEvents() {
  QCoreApplication::processEvents();
}

void NotifyRegionalSettingsChanged() {
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
}

}  // namespace kmscale::toolkit::testing
