// PNG files of palette pictures at the fewest bits per pixel.
//
// Written here rather than through libspng, measured on a 210 x 121 one-bit EAN-13
// picture (this 2-core machine, -O2, 5,000 pictures): a compressor kept per thread,
// 13-14 us a picture; libspng, which sets up its stream for every picture, 870-890 us;
// both files 129 bytes. libspng would also be one more library to load at start-up.
// The image data's stream comes from Deflate.h.
#pragma once

#include <optional>
#include <string>

#include "IndexedImage.h"

namespace quorvel {

/// A palette PNG at PaletteDepth bits per pixel; with a resolution, its pHYs chunk.
std::string EncodePng(const IndexedImage& Image, const std::optional<Resolution>& Density = std::nullopt);
/// The same file of a picture painted at one bit a pixel.
std::string EncodePng(const BitImage& Image, const std::optional<Resolution>& Density = std::nullopt);

}  // namespace quorvel
