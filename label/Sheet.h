// Labels on a sheet: each label's symbol sized to fit its shape (the module made smaller
// down to the symbology's smallest, the bars shortened down to 15 % of the symbol's
// width), lines of text under it cut with an ellipsis where they are too long, and the
// label's edge for a test print. Drawn on any Canvas, in the page's dots.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Label.h"
#include "Prepare.h"
#include "Templates.h"

namespace quorvel::label {

/// The smallest module a symbology is printed with on a sheet, in millimetres: EAN and
/// UPC at 80 % of their nominal 0.33 mm (the GS1 General Specifications' least
/// magnification), the others 0.19 mm, a module that office printers still draw cleanly.
double SmallestXDimMm(TBarType Type);

enum class Align : std::uint8_t { Start, Centre, End };

/// How the labels of a sheet are made, beyond the symbol's own LabelSpec.
struct SheetStyle {
    double TextPoints = 8;                   // the lines of text, in points
    std::string TextFont = "Liberation Sans";
    TColor TextColor = clBlack;
    Align Across = Align::Centre, Down = Align::Centre;  // within a rectangle's printable box
    bool Outline = false;                    // the label's edge, for a test print on plain paper
};

/// A symbol that does not fit its label even at the smallest module, or with bars shorter
/// than their least height.
class DoesNotFit : public LabelError {
public:
    using LabelError::LabelError;
};

/// Makes the labels of one sheet: one spec, one template, many data. Keeps what it found
/// for one width of symbol for the next of the same width.
class SheetLabelMaker {
public:
    /// Spec with its sizes resolved at the sheet's resolution (Spec.Dpi): its module is the
    /// one asked, its height the one asked (Spec.HeightGiven) or the symbology's nominal.
    SheetLabelMaker(const LabelSpec& Spec, const SheetTemplate& Sheet, const SheetStyle& Style);

    /// Checks Data and fits its symbol with TextLines under it, text measured on Measure,
    /// without drawing: a RefusedData, EngineError or DoesNotFit when the label cannot be made.
    void Check(Canvas& Measure, const std::string& Data, std::size_t TextLines);

    /// Draws the label of Data and its Texts with the label's top-left corner at
    /// (Left, Top) of Surface; Data empty draws the text alone. The same errors as Check.
    void Draw(Canvas& Surface, TPoint TopLeft, const std::string& Data, const std::vector<std::string>& Texts);

    /// Draws only the label's edge (a place left empty, with Style.Outline).
    void DrawOutline(Canvas& Surface, TPoint TopLeft) const;

    /// What was drawn other than asked (a smaller module, shorter bars), each once.
    const std::vector<Words>& Notices() const { return Notices_; }

    /// The label's box in dots.
    int WidthDots() const { return Width_; }
    int HeightDots() const { return Height_; }

private:
    struct Fit {
        int ModuleDots = 0, BarHeight = 0;
        TRect Box;  // of the symbol drawn at (0, 0) with those sizes
    };
    const Fit& FitOf(const PreparedSymbol& Asked, const std::string& Data, Canvas& Measure, std::size_t TextLines);
    LabelSpec SpecAt(int ModuleDots, int BarHeight) const;
    int TextLineHeight(Canvas& Surface);
    void Notice(Words Text);

    LabelSpec Spec_;
    SheetTemplate Sheet_;
    SheetStyle Style_;
    int Dpi_;
    int Width_ = 0, Height_ = 0, Margin_ = 0;
    int SmallestModule_ = 1;
    std::map<std::pair<int, std::size_t>, Fit> Fits_;  // by (the symbol's width at the asked module, text lines)
    std::set<std::string> Noticed_;
    std::vector<Words> Notices_;
    int LineHeight_ = -1;
};

/// Text cut to Width dots on Surface in its current font: whole UTF-8 characters and "…".
std::string CutToWidth(Canvas& Surface, const std::string& Text, int Width);

}  // namespace quorvel::label
