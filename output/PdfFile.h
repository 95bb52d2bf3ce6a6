// PDF files of recorded drawings, written without any toolkit: one page of exactly the
// picture's size at its resolution, bars as filled rectangles, text as the outlines of
// its glyphs (the same glyphs and places as the raster pictures, no font embedded).
#pragma once

#include <string>

#include "Drawing.h"

namespace quorvel {

/// A one-page PDF of Recorded moved by Offset on Background: Width x Height pixels at
/// Dpi pixels per inch. Fonts in points are taken at Dpi.
std::string PdfOfDrawing(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background, int Dpi);

}  // namespace quorvel
