// The reference for the desktop program's start-up (bench/startup_bench.sh): a bare Qt window
// with the same kinds and numbers of controls as the main window (a menu bar, 15 line edits with
// their labels, three buttons, a text area) and the same title, made and shown the plainest way
// Qt offers, with nothing of kmscale's own.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Километровый масштаб"));
  auto* layout = new QVBoxLayout(&window);
  auto* menuBar = new QMenuBar;
  menuBar->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
  menuBar->addMenu(QStringLiteral("Справка"))->addAction(QStringLiteral("О программе"));
  layout->setMenuBar(menuBar);
  auto* controls = new QWidget;
  controls->setFixedSize(640, 200);
  for (int i = 0; i < 15; ++i) {
    auto* label = new QLabel(QStringLiteral("Поле %1").arg(i + 1), controls);
    label->move(8 + (i % 5) * 125, 8 + (i / 5) * 48);
    auto* edit = new QLineEdit(QStringLiteral("0"), controls);
    edit->setGeometry(8 + (i % 5) * 125, 24 + (i / 5) * 48, 110, 20);
  }
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QStringLiteral("Кнопка %1").arg(i + 1), controls);
    button->setGeometry(8 + i * 125, 160, 110, 28);
  }
  layout->addWidget(controls);
  layout->addWidget(new QPlainTextEdit);
  window.resize(660, 480);
  window.show();
  return QApplication::exec();
}
