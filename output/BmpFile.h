// BMP files (Windows 3 header, rows bottom-up): palette pictures at the fewest bits per
// pixel the format has, and full-colour pictures.
#pragma once

#include <string>

#include "IndexedImage.h"

namespace quorvel {

/// A palette BMP at 1, 4 or 8 bits per pixel (the format has no 2-bit form).
std::string EncodeBmp(const IndexedImage& Image, const Resolution& Density = {});
/// The same file of a picture painted at one bit a pixel.
std::string EncodeBmp(const BitImage& Image, const Resolution& Density = {});

/// A BMP of RGB pixels: a palette one as above when they hold at most 256 colours,
/// else 24 bits per pixel. This is what a program holding a QImage calls with its bits.
std::string EncodeBmp(const RgbPixels& Image, const Resolution& Density = {});

}  // namespace quorvel
