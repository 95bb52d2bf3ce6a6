// PDF files of recorded drawings, written without any toolkit: pages of exactly their
// size at their resolution, rectangles filled, other polygons filled and outlined, text as
// text in the same glyphs and places as the raster pictures: TrueType fonts and OpenType
// fonts of name-keyed CFF outlines embedded as subsets with the characters their glyphs
// stand for (so the text can be searched and copied), other fonts and synthetic bold or
// slant as the outlines of their glyphs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Drawing.h"
#include "Page.h"

namespace quorvel {

struct PdfFonts;

/// A PDF of PageCount pages made a page at a time and handed to Out as it is made: the
/// pages' tree first (which names every page, hence the count at the start), then each
/// page with its content stream, compressed once, then the fonts' subsets and the table of
/// where every object starts. Of a written page it keeps nothing but those places and the
/// glyphs its text used, so a document of thousands of sheets takes the memory of one.
class PdfWriter {
public:
    using Sink = std::function<void(std::string_view Bytes)>;

    PdfWriter(std::size_t PageCount, Sink Out);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;
    /// Writes the next page. A PictureError for a page beyond the count, or one below 1
    /// dot per inch.
    void AddPage(const Page& Next);
    /// Ends the file. A PictureError unless every page was added.
    void Finish();

private:
    void Write(std::string_view Bytes);
    void BeginObject();
    void Object(std::string_view Body);
    void Stream(std::string_view Dictionary, std::string_view Plain);
    void WriteFonts();

    Sink Out_;
    std::size_t PageCount_ = 0, PagesAdded_ = 0, Written_ = 0;
    std::vector<std::size_t> Offsets_;  // of objects 1, 2, ... in the file
    std::string Content_, Stream_;      // one page's, their room kept for the next
    std::unique_ptr<PdfFonts> Fonts_;
};

/// The PDF of every page of Pages, in order.
std::string PdfOfDocument(const Document& Pages);

/// A one-page PDF of Recorded moved by Offset on Background: Width x Height pixels at
/// Dpi pixels per inch. Fonts in points are taken at Dpi.
std::string PdfOfDrawing(const Drawing& Recorded, TPoint Offset, int Width, int Height, TColor Background, int Dpi);

}  // namespace quorvel
