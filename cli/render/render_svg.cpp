// kmscale-render-svg: renders an SVG drawing to a PNG with Qt's SVG module, for pictures of the
// kilometre scale in the documentation (scripts/render-scale.sh).
//
// Usage: kmscale-render-svg IN.svg OUT.png [PIXELS_PER_MM]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("Usage: kmscale-render-svg IN.svg OUT.png [PIXELS_PER_MM]\n", stderr);
    return 2;
  }
  // Fonts need an application object, but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);

  const double pixelsPerMm = argc == 4 ? std::strtod(argv[3], nullptr) : 4.0;
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid() || !(pixelsPerMm > 0)) {
    std::fprintf(stderr, "kmscale-render-svg: cannot render %s\n", argv[1]);
    return 1;
  }
  // The view box is in millimetres.
  const QRectF box = renderer.viewBoxF();
  QImage image(static_cast<int>(std::ceil(box.width() * pixelsPerMm)),
               static_cast<int>(std::ceil(box.height() * pixelsPerMm)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  renderer.render(&painter);
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "kmscale-render-svg: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
