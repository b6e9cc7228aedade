// Draws the program's SVG icon as a PNG of one size, for the icon theme's
// fixed-size folders: render-icon SVG SIZE PNG
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        QTextStream(stderr) << "Usage: render-icon SVG SIZE PNG\n";
        return 2;
    }
    QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
    const int size = QString::fromLatin1(argv[2]).toInt();
    if (!renderer.isValid() || size <= 0) {
        QTextStream(stderr) << "render-icon: cannot draw " << argv[1] << " at size " << argv[2] << "\n";
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        QTextStream(stderr) << "render-icon: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
