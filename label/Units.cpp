/*
 * Turns sizes written as text into a number with a unit, and from there into millimetres or
 * printer dots. One suffix table serves both parsing and writing back. Physical units reach dots
 * by way of millimetres, while modules and dots have no length of their own and skip that step.
 */
#include "Units.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace quorvel::label {

namespace {

constexpr double MillimetresPerInch = 25.4;

// Suffixes by unit; "mil" is a thousandth of an inch, "pt" a 72nd.
constexpr std::array<std::pair<SizeUnit, std::string_view>, 6> Suffixes{{
    {SizeUnit::Millimetres, "mm"},
    {SizeUnit::Inches, "in"},
    {SizeUnit::Mils, "mil"},
    {SizeUnit::Points, "pt"},
    {SizeUnit::Modules, "x"},
    {SizeUnit::Dots, "d"},
}};

// Folds only A to lower case, so B must already be lower case, as the suffixes in the table are.
bool SameLetters(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        const char C = (A[I] >= 'A' && A[I] <= 'Z') ? static_cast<char>(A[I] - 'A' + 'a') : A[I];
        if (C != B[I]) return false;
    }
    return true;
}

}  // namespace

std::string_view UnitSuffix(SizeUnit Unit) {
    for (const auto& [Each, Suffix] : Suffixes)
        if (Each == Unit) return Suffix;
    return {};
}

std::optional<PaperSize> ParsePaperSize(std::string_view Text, UnitSet Allowed, SizeUnit Bare) {
    double Value = 0;
    // Fixed format takes no exponent: "0.5in" splits into 0.5 and "in", while "1e3" leaves "e3",
    // which matches no suffix.
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::fixed);
    // The finite check is needed because from_chars also accepts "inf" and "nan".
    if (Error != std::errc() || End == Text.data() || !std::isfinite(Value) || !(Value > 0)) return std::nullopt;
    const std::string_view Suffix = Text.substr(static_cast<std::size_t>(End - Text.data()));
    if (Suffix.empty()) return PaperSize{Value, Bare};
    for (const auto& [Unit, Written] : Suffixes)
        if ((Allowed & UnitBit(Unit)) && SameLetters(Suffix, Written)) return PaperSize{Value, Unit};
    return std::nullopt;
}

std::optional<double> MillimetresOf(const PaperSize& Size) {
    switch (Size.Unit) {
    case SizeUnit::Millimetres: return Size.Value;
    case SizeUnit::Inches: return Size.Value * MillimetresPerInch;
    case SizeUnit::Mils: return Size.Value * MillimetresPerInch / 1000;
    case SizeUnit::Points: return Size.Value * MillimetresPerInch / 72;
    case SizeUnit::Modules:
    case SizeUnit::Dots: break;
    }
    return std::nullopt;
}

double DotsOf(const PaperSize& Size, int Dpi, int ModuleDots) {
    if (const auto Mm = MillimetresOf(Size)) return *Mm * Dpi / MillimetresPerInch;
    return Size.Unit == SizeUnit::Modules ? Size.Value * ModuleDots : Size.Value;
}

// At 203 dpi, 0.33 mm comes to 2.64 and gives 3 dots, while 0.05 mm rounds to 0 and is raised to
// 1. The upper bound keeps large results within int for the cast.
int ModuleDotsOf(double Millimetres, int Dpi) {
    const double Dots = std::round(Millimetres * Dpi / MillimetresPerInch);
    return Dots < 1 ? 1 : Dots > 1e6 ? 1000000 : static_cast<int>(Dots);
}

}  // namespace quorvel::label
