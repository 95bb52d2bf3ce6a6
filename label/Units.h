// Sizes on paper as the command line writes them: "0.33mm", "13mil", "0.5in", "8pt",
// "60x" (modules), "2d" (dots), and the whole dots they come to at a printer's resolution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>


namespace quorvel::label {

enum class SizeUnit : std::uint8_t { Dots, Millimetres, Inches, Mils, Points, Modules };

/// A size as written: a finite number above 0 and its unit.
struct PaperSize {
    double Value = 0;
    SizeUnit Unit = SizeUnit::Dots;
    friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

/// Units that an option takes, as a set of bits (1 << SizeUnit).
using UnitSet = unsigned;
constexpr UnitSet UnitBit(SizeUnit Unit) { return 1U << static_cast<unsigned>(Unit); }

/// Text as a number followed by one of Allowed's suffixes ("mm", "in", "mil", "pt", "x",
/// "d"; letter case aside); a number alone is in Bare. Empty when the text is none of
/// these, the number is not finite or not above 0.
std::optional<PaperSize> ParsePaperSize(std::string_view Text, UnitSet Allowed, SizeUnit Bare);

/// The suffix of a unit as written ("mm").
std::string_view UnitSuffix(SizeUnit Unit);

/// Millimetres of a physical size (mm, inches, mils, points); else empty.
std::optional<double> MillimetresOf(const PaperSize& Size);

/// A size in dots, unrounded: physical sizes at Dpi, modules of ModuleDots, dots as they are.
double DotsOf(const PaperSize& Size, int Dpi, int ModuleDots);

/// The whole dots of a module of Millimetres at Dpi: the nearest whole number, at least 1
/// (a module is drawn on whole dots so that every bar and space keeps its width).
int ModuleDotsOf(double Millimetres, int Dpi);

}  // namespace quorvel::label
