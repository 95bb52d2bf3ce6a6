/*
 * Turns barcode output into pixels and hands them to the decoders. PNG output is read straight
 * from the standard output of quorvel-cli; an SVG file is drawn in this process by Qt, while a PDF
 * goes through pdftoppm and a PGM file in the caller's folder. Both decoders take bare luminance
 * bytes, so pictures are converted to 8-bit grey first. A failure travels as a null image with its
 * reason in a string, which DecodeCliPicture passes on as the decoder's error.
 */
#include "CliPicture.h"

#include <QDir>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include "GuiApplication.h"
#include "RunProgram.h"

namespace quorvel::test {

QImage CliPicture(std::vector<std::string> Arguments, std::string* Error) {
    Arguments.insert(Arguments.end(), {"-o", "-"});
    const ProgramResult Run = RunProgram(QUORVEL_CLI, Arguments);
    if (Run.Status != 0) {
        if (Error) *Error = "quorvel-cli: " + Run.Err;
        return {};
    }
    const QImage Picture = QImage::fromData(reinterpret_cast<const uchar*>(Run.Out.data()),
                                            static_cast<int>(Run.Out.size()), "PNG");
    if (Picture.isNull() && Error) *Error = "no PNG on standard output";
    return Picture.isNull() ? Picture : Picture.convertToFormat(QImage::Format_Grayscale8);
}

QImage PixelsOfVectorFile(const QString& File, const QString& Folder, std::string* Error) {
    if (File.endsWith(".svg")) {
        // Qt needs a QGuiApplication before it can draw the text of an SVG.
        EnsureGuiApplication();
        QSvgRenderer Svg(File);
        if (!Svg.isValid()) {
            *Error = "not an SVG file Qt reads";
            return {};
        }
        QImage Picture(Svg.viewBox().size(), QImage::Format_RGB32);
        Picture.fill(Qt::white);
        QPainter Painter(&Picture);
        Svg.render(&Painter);
        return Picture;
    }
    const QString Poppler = QStandardPaths::findExecutable("pdftoppm");
    if (Poppler.isEmpty()) {
        *Error = "pdftoppm (poppler-utils) is needed";
        return {};
    }
    const QString Stem = QDir(Folder).filePath("page");
    // With -singlefile pdftoppm adds no page number to the stem, and -gray makes it a PGM:
    // page.pgm, the name read below. A later call with the same folder overwrites it.
    const ProgramResult Raster = RunProgram(Poppler.toStdString(), {"-r", "200", "-gray", "-singlefile",
                                                                    File.toStdString(), Stem.toStdString()});
    if (Raster.Status != 0) {
        *Error = "pdftoppm: " + Raster.Err;
        return {};
    }
    return QImage(Stem + ".pgm");
}

Decoded DecodeImage(const QImage& Picture, const DecodeOptions& Options) {
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    return DecodeLuminance(Grey.constBits(), Grey.width(), Grey.height(),
                           static_cast<int>(Grey.bytesPerLine()), Options);
}

ZbarDecoded ZbarDecodeImage(const QImage& Picture) {
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<unsigned char> Pixels;
    Pixels.reserve(static_cast<std::size_t>(Grey.width()) * static_cast<std::size_t>(Grey.height()));
    // QImage pads each row to a multiple of four bytes, and this decoder is given no row length.
    // Copying only the width drops the padding: a picture 30 pixels wide has rows of 32 bytes, of
    // which 30 are kept.
    for (int Y = 0; Y < Grey.height(); ++Y) Pixels.insert(Pixels.end(), Grey.constScanLine(Y), Grey.constScanLine(Y) + Grey.width());
    return ZbarDecodeLuminance(Pixels.data(), Grey.width(), Grey.height());
}

Decoded DecodeCliPicture(std::vector<std::string> Arguments, const DecodeOptions& Options) {
    Decoded Failed;
    // The reason goes directly into the result that is returned when there is no picture.
    const QImage Picture = CliPicture(std::move(Arguments), &Failed.Error);
    if (Picture.isNull()) return Failed;
    return DecodeImage(Picture, Options);
}

}  // namespace quorvel::test
