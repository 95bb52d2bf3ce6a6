// Painting a recorded drawing straight into an indexed picture. The renderer's
// polygons at right angles are pixel rectangles, filled here directly; text goes
// through Qt on a scratch image just large enough for it.
#pragma once

#include <QImage>
#include <QPainter>

#include <optional>

#include "Drawing.h"
#include "IndexedImage.h"
#include "QtCanvas.h"

namespace quorvel::cli {

/// True when every polygon of Recorded is a rectangle along the pixel axes with a
/// one-pixel pen, so that PaintIndexed paints exactly what a QPainter would.
bool PaintsAsRectangles(const Drawing& Recorded);

/// Paints recorded drawings onto indexed pictures, as the Qt surface would paint them
/// on images filled with the same background. Keeps its scratch image for the text from
/// one picture to the next; one painter per thread.
class IndexedPainter {
public:
    IndexedPainter() = default;
    IndexedPainter(const IndexedPainter&) = delete;
    IndexedPainter& operator=(const IndexedPainter&) = delete;

    /// Paints Recorded moved by Offset onto Image. False when the picture would need more
    /// than 256 colours; Image is then partly painted. Needs PaintsAsRectangles(Recorded)
    /// and a QGuiApplication when the drawing holds text.
    bool Paint(const Drawing& Recorded, TPoint Offset, IndexedImage& Image);

private:
    bool PaintText(const DrawOp& Op, TPoint Offset, IndexedImage& Image);

    QImage Scratch_;
    QPainter Painter_;
    std::optional<QtCanvas> Surface_;
};

}  // namespace quorvel::cli
