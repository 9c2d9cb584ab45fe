// The program's icon on its windows and so on the taskbar button: a picture of its own for each
// size of the icon theme, rendered from packaging/kmscale.svg.
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QTest>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/tests/gui_test_main.h"

namespace {

// The sizes the build renders (packaging/icon_sizes.cmake).
const int kSizes[] = {KMSCALE_ICON_SIZES};

class IconTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryWindowHasTheProgramIcon() {
    const kmscale::TForm1 form1;
    const kmscale::TForm2 form2;
    QList<QSize> sizes;
    for (const int size : kSizes) sizes.append(QSize(size, size));
    const kmscale::toolkit::Form* forms[] = {&form1, &form2};
    for (const kmscale::toolkit::Form* form : forms) {
      QCOMPARE(Window(*form)->windowIcon().availableSizes(), sizes);
    }
  }

  // A picture that failed to render would be empty or of one colour: each has the light ruler and
  // the dark meridian line, inside a square whose rounded corners are clear.
  void EachPictureIsDrawn() {
    const QIcon icon = QApplication::windowIcon();
    for (const int size : kSizes) {
      const QImage picture = icon.pixmap(QSize(size, size)).toImage();
      QVERIFY2(picture.size() == QSize(size, size), qPrintable(QString::number(size)));
      QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
      QCOMPARE(picture.pixelColor(size / 2, size / 2).alpha(), 255);
      int light = 0;
      int dark = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const QColor colour = picture.pixelColor(x, y);
          if (colour.alpha() < 255) continue;
          light += colour.lightness() > 200;
          dark += colour.lightness() < 80;
        }
      }
      QVERIFY2(light > 0 && dark > 0, qPrintable(QString::number(size)));
    }
  }
};

}  // namespace

KMSCALE_GUI_TEST_MAIN(IconTest)
#include "icon_test.moc"
