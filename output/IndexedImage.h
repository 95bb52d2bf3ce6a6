// Pictures in memory without any toolkit: a palette picture that the raster surface paints
// into, and a view of 32-bit RGB pixels that another program hands to the encoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace quorvel {

/// One byte per pixel, rows top to bottom, each byte an index into Palette.
struct IndexedImage {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Palette;  // at most 256 colours, in the order they were first used
    std::vector<std::uint8_t> Pixels;

    /// A Width x Height picture filled with Background (index 0).
    IndexedImage(int Width, int Height, TColor Background);

    /// The index of Color, added to the palette when new; -1 once 256 are in use.
    int IndexOf(TColor Color);

    std::uint8_t* Row(int Y) { return Pixels.data() + static_cast<std::size_t>(Y) * Width; }
    const std::uint8_t* Row(int Y) const { return Pixels.data() + static_cast<std::size_t>(Y) * Width; }
};

/// One bit per pixel, rows top to bottom RowBytes apart, packed as BMP and PNG store them:
/// the leftmost pixel in the high bit, the bits past the width 0; a bit is an index into
/// Palette.
struct BitImage {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Palette;  // the background, then the other colour once one is used
    std::size_t RowBytes = 0;
    std::vector<std::uint8_t> Bits;

    std::uint8_t* Row(int Y) { return Bits.data() + static_cast<std::size_t>(Y) * RowBytes; }
    const std::uint8_t* Row(int Y) const { return Bits.data() + static_cast<std::size_t>(Y) * RowBytes; }
};

/// 32-bit pixels 0xAARRGGBB in the machine's byte order (alpha ignored), rows top to
/// bottom Stride bytes apart: the layout of a QImage in Format_RGB32, seen without Qt.
struct RgbPixels {
    const std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;  // bytes from one row to the next

    std::uint32_t At(int X, int Y) const {
        return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(Pixels) +
                                                      Stride * Y)[X];
    }
};

/// A picture's resolution in pixels per metre, the unit that BMP and PNG record.
struct Resolution {
    int PixelsPerMetreX = 3780;  // 96 pixels per inch
    int PixelsPerMetreY = 3780;
    /// Pixels per inch given per axis, rounded to whole pixels per metre.
    static Resolution FromDpi(double DotsPerInchX, double DotsPerInchY);
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

/// Bits per pixel for a palette of Colors entries: 1, 2, 4 or 8.
int PaletteDepth(std::size_t Colors);

}  // namespace quorvel
