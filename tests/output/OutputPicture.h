// Pictures made by the output library for its tests: a drawing recorded, then written
// in one of the four formats, and read back into pixels by independent readers (Qt's
// image and SVG readers, poppler for PDF).
#pragma once

#include <QImage>

#include <functional>
#include <string>

#include "Canvas.h"
#include "Drawing.h"

namespace quorvel::test {

enum class FileFormat { Png, Bmp, Svg, Pdf };

struct MadeFile {
    std::string Bytes;
    int Width = 0, Height = 0;  // pixels
};

/// What DrawOn draws, recorded and written as Format: just large enough for the drawing
/// plus Margin on every side, on a white background; PDF pages at Dpi.
MadeFile MakeFile(FileFormat Format, const std::function<void(Canvas&)>& DrawOn, int Margin = 10, int Dpi = 96);

/// Recorded written as Format, Width x Height pixels, moved by Offset, on a white
/// background (BMP and PNG painted by a RasterCanvas); PDF pages at Dpi.
std::string FileOfDrawing(FileFormat Format, const Drawing& Recorded, TPoint Offset, int Width, int Height,
                          int Dpi = 96);

/// The file read back into pixels at its own size (a PDF at Dpi); a null image when
/// the reader refuses it.
QImage ReadBack(FileFormat Format, const MadeFile& File, int Dpi = 96);

/// The smallest rectangle holding every pixel of Colour; a null rectangle when none has it.
QRect BoundsOf(const QImage& Image, QRgb Colour);

}  // namespace quorvel::test
