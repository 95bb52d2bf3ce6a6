// Fuzzes the TrueType reader and subsetter of the PDF writer: a font file of any bytes
// either reads as a font or is refused, and a subset made of it reads back as a font of
// the same glyph count and advances. Input: a first byte naming the glyphs kept (each
// glyph whose number has that byte's bit for it), then the font file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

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
    if (!Subset) return 0;
    if (!Facts) Broken("a font that cuts is a font that reads");
    const auto Again = quorvel::ReadTrueTypeFacts(*Subset, 0);
    if (!Again) Broken("a subset reads as a font");
    if (Again->Advances != Facts->Advances) Broken("a subset keeps every glyph's advance");
    if (!quorvel::TrueTypeSubset(*Subset, 0, Glyphs)) Broken("a subset cuts again");
    return 0;
}
