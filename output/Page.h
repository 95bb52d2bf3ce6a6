// Pages of paper that hold recorded drawings: a page of a size on paper at a resolution,
// drawings placed on it by whole dots, a document a run of such pages. A sheet of labels
// is one page holding each label's drawing where the label goes; the drawings stay the
// caller's and are only pointed at, so one drawing may be placed many times.
#pragma once

#include <vector>

#include "Drawing.h"

namespace quorvel {

/// A drawing on a page: Recorded moved by Offset, in the page's dots.
struct PlacedDrawing {
    const Drawing* Recorded = nullptr;
    TPoint Offset;
};

/// A page of Width x Height dots at Dpi dots per inch on Background, the dots' origin at
/// its top-left corner. A size on paper need not be whole dots (A4 at 300 dpi is 2480.3
/// dots wide); what is drawn on it is.
struct Page {
    double Width = 0, Height = 0;
    int Dpi = 96;
    TColor Background = clWhite;
    std::vector<PlacedDrawing> Drawings;

    /// A page of WidthMm x HeightMm on paper, nothing on it yet.
    static Page OfMillimetres(double WidthMm, double HeightMm, int Dpi, TColor Background = clWhite) {
        return {WidthMm / 25.4 * Dpi, HeightMm / 25.4 * Dpi, Dpi, Background, {}};
    }
    double WidthMm() const { return Width / Dpi * 25.4; }
    double HeightMm() const { return Height / Dpi * 25.4; }
    /// Puts Recorded on the page moved by Offset, over what is there already; Recorded
    /// must outlive the page.
    void Place(const Drawing& Recorded, TPoint Offset) { Drawings.push_back({&Recorded, Offset}); }
};

/// Pages in the order they are printed.
struct Document {
    std::vector<Page> Pages;
};

}  // namespace quorvel
