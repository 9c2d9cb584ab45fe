// kmscale-render-icon: renders the program's icon, an SVG drawing, to a square PNG of the given
// size with Qt's SVG module, on a transparent background, for the icon theme's fixed sizes.
//
// Usage: kmscale-render-icon IN.svg SIZE OUT.png
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("Usage: kmscale-render-icon IN.svg SIZE OUT.png\n", stderr);
    return 2;
  }
  // The icon has no text, so it is drawn without fonts and without an application object.
  const int size = std::atoi(argv[2]);
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid() || size <= 0) {
    std::fprintf(stderr, "kmscale-render-icon: cannot render %s at %s pixels\n", argv[1], argv[2]);
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "kmscale-render-icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
