// svg_decode FILE: reads the symbol in an SVG file with an independent decoder (zxing-cpp)
// and prints its symbology identifier and text, "]E0 4006381333931"; exit status 1 when
// the file cannot be read or holds no symbol. The install test reads the example's files.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <iostream>

#include "Decode.h"
#include "GuiApplication.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: svg_decode FILE\n";
        return 2;
    }
    quorvel::test::EnsureGuiApplication();
    QSvgRenderer Svg(QString::fromLocal8Bit(argv[1]));
    if (!Svg.isValid()) {
        std::cerr << "svg_decode: " << argv[1] << ": not an SVG picture\n";
        return 1;
    }
    QImage Picture(Svg.viewBox().size(), QImage::Format_RGB32);  // one pixel per unit
    Picture.fill(Qt::white);
    {
        QPainter Painter(&Picture);
        Svg.render(&Painter);
    }
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    const quorvel::test::Decoded Read = quorvel::test::DecodeLuminance(
        Grey.constBits(), Grey.width(), Grey.height(), static_cast<int>(Grey.bytesPerLine()));
    if (!Read.Found) {
        std::cerr << "svg_decode: " << argv[1] << ": " << Read.Error << '\n';
        return 1;
    }
    std::cout << Read.Symbology << ' ' << Read.Text << '\n';
    return 0;
}
