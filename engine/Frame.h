// A surface seen in a symbol's own frame (x along the symbol, y down the bars): what is
// filled and written there is turned about the frame's origin and moved onto the surface,
// so that a turned symbol keeps its layout. Quarter turns keep rectangles rectangles
// (filled as such); other turns fill polygons.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Symbol.h"

namespace quorvel {

class FrameSurface {
public:
    /// The frame turned by Degrees counter-clockwise, its origin at Origin of the surface.
    FrameSurface(Canvas& Surface, double Degrees, TPoint Origin = {});

    /// Columns X0..X1-1 and rows Y0..Y1-1 of the frame in Color; nothing when empty. A
    /// place beyond the surface's int coordinates is an EngineError.
    void Fill(TColor Color, long long X0, long long Y0, long long X1, long long Y1);

    /// The dark modules of Matrix in Color, ModuleDots square each, its top-left corner at
    /// (Left, Top) of the frame: each run of dark modules in a row is one fill, the light
    /// ones are left as they are. Turned by other than a quarter turn, the runs are areas
    /// (Canvas::FillArea) that meet without seams.
    void FillModules(TColor Color, const ModuleMatrix& Matrix, long long ModuleDots, long long Left, long long Top);

    /// Width and height of Text in Font, unturned.
    std::pair<int, int> Measure(const TFontSpec& Font, const std::string& Text);

    /// Text in Font with its box's top-left corner at (X, Y) of the frame, turned with the
    /// frame; the box filled with Fill, or left clear.
    void Write(const TFontSpec& Font, long long X, long long Y, const std::string& Text, std::optional<TColor> Fill);

private:
    TPoint At(long long X, long long Y) const;
    TGridPoint GridAt(long long X, long long Y) const;  // At unrounded, as a grid point

    Canvas& Surface_;
    PointTurn Turn_;  // turned once per symbol: a sine and cosine per corner cost more than the rest
    TPoint Origin_;
    int Escapement_;
};

}  // namespace quorvel
