// A recorded drawing as an SVG file: the background, the bars as one path of
// rectangles (one per colour), and the human-readable text as text.
#pragma once

#include <string>

#include "Drawing.h"

namespace quorvel::cli {

/// The SVG file of Recorded moved by Offset on a Width x Height background, one SVG unit
/// per picture pixel. Text keeps its font family and size; its box is measured by Qt,
/// so a QGuiApplication is needed when the drawing holds text.
std::string SvgOfDrawing(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background);

}  // namespace quorvel::cli
