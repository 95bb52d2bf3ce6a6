// The facts of an OpenType font that a PDF's font dictionaries give, and a TrueType font
// cut down to the glyphs a document uses, for embedding in a PDF (FontFile2): the same
// glyph numbers, the glyphs not used left empty, and only the tables a PDF reader draws
// with (head, hhea, hmtx, maxp, loca, glyf and the hinting programs). Fonts of CFF
// outlines are cut by HarfBuzz (CffSubset.h).
//
// The TrueType cut is written here rather than taken from HarfBuzz's subsetter: keeping
// glyph numbers makes it a copy of the used glyphs' bytes, and it needs no library loaded
// (measured against HarfBuzz's in README, Pictures).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// What a PDF's font dictionaries say about an OpenType font, in its design units.
struct TrueTypeFacts {
    bool Cff = false;                        // CFF outlines (keyed by glyph number), else glyf
    int UnitsPerEm = 1000;
    int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    int Ascender = 0, Descender = 0;
    double ItalicAngle = 0;
    bool FixedPitch = false;
    std::string PostScriptName;              // letters, digits and '-' only; may be empty
    std::vector<std::uint16_t> Advances;     // by glyph number
};

/// The font at Index of a font file (a collection's Index-th font; 0 for a single font):
/// its facts, or nothing when it is neither a TrueType font with glyf outlines nor an
/// OpenType font with name-keyed CFF outlines.
std::optional<TrueTypeFacts> ReadTrueTypeFacts(std::string_view File, int Index);

/// The font at Index of File holding only Glyphs, glyph 0 and the glyphs their composites
/// are made of; nothing when it is no TrueType font with glyf outlines, or a broken one.
std::optional<std::string> TrueTypeSubset(std::string_view File, int Index, const std::set<unsigned>& Glyphs);

/// The bytes of table Tag ("CFF ") of the font at Index of File; nothing when it has none.
std::optional<std::string_view> FontTable(std::string_view File, int Index, std::string_view Tag);

}  // namespace quorvel
