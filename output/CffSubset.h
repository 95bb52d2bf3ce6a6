// An OpenType font of CFF outlines cut down to the glyphs a document uses, for embedding
// in a PDF: HarfBuzz's subsetter, keeping glyph numbers (the glyphs not used left empty).
//
// The library is loaded when the first such font is cut, not linked: linked, it and what
// it needs (GLib, graphite2, PCRE2, the shared FreeType) would be loaded by every run of
// quorvel-cli, doubling the start-up of one picture.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quorvel {

/// Whether HarfBuzz's subsetter can be loaded (libharfbuzz-subset.so.0).
bool CanCutCffFonts();

/// The font at Index of File holding only Glyphs and glyph 0, as an OpenType font of the
/// same glyph numbers; nothing when the library is missing or the font will not cut (its
/// CFF table broken).
std::optional<std::string> CffSubset(std::string_view File, int Index, const std::set<unsigned>& Glyphs);

/// HarfBuzz's cut of any OpenType font at Index of File, glyph numbers kept: for measuring
/// it against the TrueType cut (bench/subset_bench.cpp).
std::optional<std::string> HarfBuzzSubset(std::string_view File, int Index, const std::set<unsigned>& Glyphs);

}  // namespace quorvel
