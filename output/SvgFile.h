// SVG files of recorded drawings: side-by-side bars as one path of rectangles per
// colour, other polygons as outlined paths, text as text in its font.
#pragma once

#include <string>

#include "Drawing.h"

namespace quorvel {

/// A Width x Height SVG (one unit a pixel) of Recorded moved by Offset on Background.
/// Text keeps its family and pixel size (fonts in points at 96 per inch, as SVG
/// viewers take them), placed on the baseline that the picture fonts give.
/// With Dpi above 0 the picture says its size in mm, Width x Height pixels at Dpi per
/// inch, and keeps its pixel viewBox.
std::string SvgOfDrawing(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background,
                         int Dpi = 0);

}  // namespace quorvel
