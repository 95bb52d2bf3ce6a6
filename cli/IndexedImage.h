// A picture held as palette indices, and its PNG and BMP files at the smallest bit
// depth that its palette allows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace quorvel::cli {

/// One byte per pixel, rows top to bottom, each byte an index into Palette.
struct IndexedImage {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Palette;  // at most 256 colours, in the order they were first used
    std::vector<std::uint8_t> Pixels;

    /// A Width x Height picture filled with Background (index 0).
    IndexedImage(int Width, int Height, TColor Background);

    /// The index of Color, added to the palette when new; nullopt once 256 are in use.
    std::optional<std::uint8_t> IndexOf(TColor Color);

    std::uint8_t* Row(int Y) { return Pixels.data() + static_cast<std::size_t>(Y) * Width; }
    const std::uint8_t* Row(int Y) const { return Pixels.data() + static_cast<std::size_t>(Y) * Width; }
};

/// Bits per pixel for a palette of Colors entries: 1, 2, 4 or 8.
int PaletteDepth(std::size_t Colors);

/// A palette PNG at PaletteDepth bits per pixel.
std::string EncodePng(const IndexedImage& Image);

/// A palette BMP (Windows 3 header) at 1, 4 or 8 bits per pixel, rows bottom-up.
std::string EncodeBmp(const IndexedImage& Image);

}  // namespace quorvel::cli
