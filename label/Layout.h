// Symbols laid out for paper: the quiet zones in the space colour, bearer bars, bars made
// narrower for ink spread and the retail text layout of EAN and UPC. Everything is placed
// in the symbol's own frame (x along the symbol, y down the bars) and turned onto the
// surface, so that a turned label keeps its layout.
#pragma once

#include "Canvas.h"
#include "Label.h"
#include "Prepare.h"
#include "Symbol.h"

namespace quorvel::label {

/// How a symbol is laid out on paper; sizes in dots unless named modules. The module and
/// the bar-width reduction are the symbol's Geometry.
struct PaperLayout {
    int QuietLeft = 0, QuietRight = 0;  // modules
    int QuietTop = 0, QuietBottom = 0;  // modules: a matrix's, on all four sides
    bool Matrix = false;  // a 2-D symbol: its text stands outside it, never on its modules
    int BarHeight = 50;
    BearerStyle Bearer = BearerStyle::None;
    int BearerDots = 0;
    bool Retail = false;  // the retail text layout, where the symbol and its text allow it
    bool QuietZoneMarks = false;
    int AddOnGapModules = 9;  // between the symbol and its add-on
    DrawOptions Draw;  // font (pixels), text choice and place, colours, angle
};

/// The layout of a symbol of Type with Spec's settings (its sizes resolved).
PaperLayout PaperLayoutOf(const LabelSpec& Spec, TBarType Type);

/// Whether Layout draws anything the window's drawing does not: quiet zones, bearer
/// bars, reduced bars, the retail text, or a matrix (whose text the window's drawing
/// would put on its modules).
bool NeedsPaperLayout(const PaperLayout& Layout, const Geometry& Dots);

/// Draws Prepared as Layout says: its frame's origin is the top-left corner of the left
/// quiet zone (a matrix's: of the quiet zone round it, its text below or above that), at Origin of the surface, turned about it by Layout.Draw.Angle. An add-on
/// (2 or 5 digits) stands Layout.AddOnGapModules to the right of the symbol, its digits
/// above its bars, which reach as low as the symbol's guard bars; 5 modules of quiet zone
/// follow it.
void DrawOnPaper(Canvas& Surface, const PreparedSymbol& Prepared, const PaperLayout& Layout, TPoint Origin = {});

/// A label with the plain text layout fitted into a box of a given height, as a window
/// places a symbol: the box holds the bearer bars, the quiet zones, the bars and the text
/// beside them, and the bars get the height that the bearers and the text leave.
struct LabelBox {
    int Width = 0, Height = 0;  // the whole box, unturned
    int BarHeight = 0;          // the bars'
    TPoint Origin;              // DrawOnPaper's frame origin in the unturned box
};

/// The box of Prepared laid out as Layout says (the plain text layout, no add-on),
/// BoxHeight dots high; Surface measures the text.
LabelBox BoxOf(Canvas& Surface, const PreparedSymbol& Prepared, const PaperLayout& Layout, int BoxHeight);

/// Draws Prepared in its box (see BoxOf), Layout.Draw.BarHeight high, turned by
/// Layout.Draw.Angle with the turned box right of and below (Layout.Draw.X,
/// Layout.Draw.Y), as the engine places a turned symbol. A layout with nothing for paper
/// is the engine's drawing of the symbol in that box. The surface gets its font, pen and
/// brush back.
void DrawInBox(Canvas& Surface, const PreparedSymbol& Prepared, const PaperLayout& Layout);

/// The engine's drawing options of a spec's settings, placed at (0, 0).
DrawOptions DrawOptionsOf(const LabelSpec& Spec);

/// Draws a label's symbol at (0, 0) of Surface as Spec asks: laid out for paper where it
/// has quiet zones, bearers, reduced bars, the retail text or an add-on, else as the
/// window draws it.
void DrawLabel(Canvas& Surface, const PreparedSymbol& Prepared, const LabelSpec& Spec);

}  // namespace quorvel::label
