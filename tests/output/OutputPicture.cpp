/*
 * Turns drawing code into the bytes of a picture file and reads such bytes back as pixels, so that
 * different formats can be checked alike. MakeFile records the drawing first, because the
 * picture's size comes from the recorded box, and FileOfDrawing then replays it onto pixels or
 * writes it as SVG or PDF. ReadBack returns 32-bit pixels, the layout BoundsOf relies on, or a
 * null image when the file cannot be rendered.
 */
#include "OutputPicture.h"

#include <QByteArray>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>

#include "BmpFile.h"
#include "Drawing.h"
#include "GuiApplication.h"
#include "PdfFile.h"
#include "PngFile.h"
#include "RasterCanvas.h"
#include "RunProgram.h"
#include "SvgFile.h"

namespace quorvel::test {

MadeFile MakeFile(FileFormat Format, const std::function<void(Canvas&)>& DrawOn, int Margin, int Dpi) {
    Drawing Recorded;
    RecordingCanvas Recorder(Recorded);
    DrawOn(Recorder);
    const PixelBox& Box = Recorded.Box;
    MadeFile File;
    // The box includes both its edges, hence the 1: columns 0 to 9 with a margin of 2 make 14.
    File.Width = static_cast<int>(Box.Right - Box.Left + 1 + 2 * Margin);
    File.Height = static_cast<int>(Box.Bottom - Box.Top + 1 + 2 * Margin);
    // Moves the box's top left corner onto the margin, also from negative coordinates: Left -3 and
    // margin 2 shift by 5.
    const TPoint Offset{static_cast<int>(Margin - Box.Left), static_cast<int>(Margin - Box.Top)};
    File.Bytes = FileOfDrawing(Format, Recorded, Offset, File.Width, File.Height, Dpi);
    return File;
}

std::string FileOfDrawing(FileFormat Format, const Drawing& Recorded, TPoint Offset, int Width, int Height, int Dpi) {
    switch (Format) {
    case FileFormat::Png:
    case FileFormat::Bmp: {
        IndexedImage Image(Width, Height, clWhite);
        RasterCanvas Surface(Image);
        Replay(Recorded, Surface, Offset);
        return Format == FileFormat::Png ? EncodePng(Image) : EncodeBmp(Image);
    }
    case FileFormat::Svg: return SvgOfDrawing(Recorded, Offset, Width, Height, clWhite);
    case FileFormat::Pdf: return PdfOfDrawing(Recorded, Offset, Width, Height, clWhite, Dpi);
    }
    return {};
}

QImage ReadBack(FileFormat Format, const MadeFile& File, int Dpi) {
    const QByteArray Bytes = QByteArray::fromStdString(File.Bytes);
    switch (Format) {
    case FileFormat::Png: return QImage::fromData(Bytes, "PNG").convertToFormat(QImage::Format_RGB32);
    case FileFormat::Bmp: return QImage::fromData(Bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    case FileFormat::Svg: {
        EnsureGuiApplication();
        QSvgRenderer Svg(Bytes);
        if (!Svg.isValid()) return {};
        QImage Picture(Svg.viewBox().size(), QImage::Format_RGB32);  // one pixel per unit
        // A new QImage holds undefined pixels, and the SVG need not cover them all.
        Picture.fill(Qt::white);
        QPainter Painter(&Picture);
        Svg.render(&Painter);
        return Picture;
    }
    case FileFormat::Pdf: {
        const QString Poppler = QStandardPaths::findExecutable("pdftoppm");
        QTemporaryDir Folder;
        if (Poppler.isEmpty() || !Folder.isValid()) return {};
        const std::string Path = Folder.filePath("page.pdf").toStdString();
        // The unnamed stream closes at the end of this statement, so the page is fully written
        // before pdftoppm opens it.
        std::ofstream(Path, std::ios::binary) << File.Bytes;
        const std::string Stem = Folder.filePath("page").toStdString();
        // Smoothing is off so that edges keep their exact colours, which BoundsOf compares. With
        // -singlefile the output is the stem plus .ppm, without a page number.
        const auto Raster = RunProgram(Poppler.toStdString(), {"-r", std::to_string(Dpi), "-singlefile",
                                                               "-aa", "no", "-aaVector", "no", Path, Stem});
        if (Raster.Status != 0) return {};
        return QImage(QString::fromStdString(Stem + ".ppm")).convertToFormat(QImage::Format_RGB32);
    }
    }
    return {};
}

// The top byte is masked off, so alpha does not matter. Uniting with a null rectangle gives the
// other one, so the first match starts the bounds, and a colour not found leaves them null.
QRect BoundsOf(const QImage& Image, QRgb Colour) {
    QRect Bounds;
    for (int Y = 0; Y < Image.height(); ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
        for (int X = 0; X < Image.width(); ++X)
            if ((Row[X] & 0xFFFFFF) == (Colour & 0xFFFFFF)) Bounds |= QRect(X, Y, 1, 1);
    }
    return Bounds;
}

}  // namespace quorvel::test
