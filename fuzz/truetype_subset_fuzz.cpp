// Fuzzes the OpenType reader and the subsetters of the PDF writer: a font file of any
// bytes either reads as a font or is refused, and a subset made of it reads back as a
// font of the same outlines keeping the advances of the glyphs kept. TrueType fonts are
// cut here; fonts of CFF outlines (their CFF table's Top DICT read here, to refuse
// CID-keyed ones) by HarfBuzz's subsetter. Input: a first byte naming the glyphs kept
// (each glyph whose number has that byte's bit for it), then the font file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "CffSubset.h"
#include "FuzzSupport.h"
#include "TrueTypeSubset.h"

using fuzz::Broken;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 1) return 0;
    const unsigned Pick = Data[0];
    const std::string_view File(reinterpret_cast<const char*>(Data + 1), Size - 1);
    const auto Facts = quorvel::ReadTrueTypeFacts(File, 0);
    std::set<unsigned> Glyphs;
    for (unsigned Glyph = 0; Glyph < 64; ++Glyph)
        if (Pick >> (Glyph % 8) & 1) Glyphs.insert(Glyph * 7 % 300);
    const auto Subset = quorvel::TrueTypeSubset(File, 0, Glyphs);
    if (Subset) {
        if (!Facts || Facts->Cff) Broken("a font that cuts is a TrueType font that reads");
        const auto Again = quorvel::ReadTrueTypeFacts(*Subset, 0);
        if (!Again) Broken("a subset reads as a font");
        if (Again->Advances != Facts->Advances) Broken("a subset keeps every glyph's advance");
        if (!quorvel::TrueTypeSubset(*Subset, 0, Glyphs)) Broken("a subset cuts again");
    }
    if (!Facts || !Facts->Cff) return 0;
    const auto Cut = quorvel::CffSubset(File, 0, Glyphs);
    if (!Cut) return 0;  // HarfBuzz's own checks may refuse what this reader took
    if (!quorvel::FontTable(*Cut, 0, "CFF ")) Broken("a CFF subset has a CFF table");
    const auto Again = quorvel::ReadTrueTypeFacts(*Cut, 0);
    if (!Again || !Again->Cff) Broken("a CFF subset reads as a font of CFF outlines");
    for (const unsigned Glyph : Glyphs)
        if (Glyph < Facts->Advances.size() && (Glyph >= Again->Advances.size() || Again->Advances[Glyph] != Facts->Advances[Glyph]))
            Broken("a CFF subset keeps its glyphs' numbers and advances");
    return 0;
}
