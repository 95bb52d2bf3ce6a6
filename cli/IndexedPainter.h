// Painting a recorded drawing straight into an indexed picture. The renderer's
// polygons at right angles are pixel rectangles, filled here directly; text goes
// through Qt on a scratch image just large enough for it.
#pragma once

#include <QImage>
#include <QPainter>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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
    // A glyph as the Qt surface draws it alone: the pixels it inks, relative to the pen
    // at the top-left corner of its text.
    struct Glyph {
        int Left = 0, Top = 0, Width = 0, Height = 0;
        std::vector<std::uint8_t> Ink;  // Width x Height, 1 where the glyph inks
    };
    // The digits and the blank of one font, all of one pitch (in 64ths of a pixel, as Qt
    // lays text out). Composable once the font has shown that Qt draws runs of them as
    // these glyphs at the pitch, each pen position rounded down (or to the nearest).
    struct GlyphSet {
        TFontSpec Font;
        bool Composable = false;
        bool RoundToNearest = false;
        int Pitch64 = 0;
        std::array<Glyph, 11> Glyphs;  // '0'-'9', then ' '
    };
    static constexpr int CalibrationRun = 66;  // the longest text composed

    bool PaintText(const DrawOp& Op, const TextCall& Call, TPoint Offset, IndexedImage& Image);
    bool ComposeText(const DrawOp& Op, const TextCall& Call, TPoint Offset, IndexedImage& Image);
    const GlyphSet& GlyphsOf(const TFontSpec& Font, int TextHeight);
    bool DrawsAsComposed(const GlyphSet& Set, char Character, int Room);
    static int PenOffset(const GlyphSet& Set, int K);
    void UseScratch(int Width, int Height);

    QImage Scratch_;
    QPainter Painter_;
    std::optional<QtCanvas> Surface_;
    std::optional<GlyphSet> Glyphs_;
};

}  // namespace quorvel::cli
