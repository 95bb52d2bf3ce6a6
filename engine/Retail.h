// The retail symbols' shapes: where the guard bars of EAN and UPC reach lower, where their
// digits stand, which lengths their numbers take, and which of them take an add-on. One
// shape per catalogue row; the rows without the retail layout point at NoRetail.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvel {

/// Modules First..Last-1 of a symbol.
struct ModuleRange {
    int First = 0, Last = 0;
};

/// Count digits of the text from FirstDigit, centred over or under modules From..To-1.
struct DigitGroup {
    int FirstDigit = 0, Count = 0;
    int From = 0, To = 0;
};

/// Where an EAN or UPC symbol's bars reach lower and its digits stand (ISO/IEC 15420 and
/// the GS1 General Specifications' symbol figures), and the lengths of its data.
struct RetailShape {
    bool Retail;         // false only for NoRetail
    int Modules;         // of the whole pattern
    std::size_t Digits;  // of the human-readable text
    std::array<ModuleRange, 3> LongBars;
    std::array<DigitGroup, 5> Groups;
    std::size_t GroupCount;
    int LeftDigit, RightDigit;  // printed outside the symbol; -1 for none
    bool OutsideSmall;          // UPC's outside digits stand in a smaller size
    bool MarkLeft, MarkRight;   // the quiet-zone marks < and >
    bool TextAbove;             // an add-on's digits stand above it
    bool TakesAddOn;            // a 2- or 5-digit add-on may follow the number
    // The data's lengths: the message (its check digit is added) and the whole number
    // (its check digit verified); 0 for an add-on, which has no check digit of its own.
    std::size_t MessageDigits, WholeDigits;
    // UPC-E: six digits stand for a UPC-A number (zero suppression), the number system
    // ('0' or '1') told by the symbology; 0 elsewhere.
    char NumberSystem;

    bool HasCheckDigit() const { return WholeDigits > 0; }
};

namespace retail {
inline constexpr RetailShape NoRetail{false, 0, 0, {}, {}, 0, -1, -1, false, false, false, false, false, 0, 0, 0};
// EAN-13: guard, 6 digits, centre guard, 6 digits, guard; the first digit left of it.
inline constexpr RetailShape Ean13{true, 95, 13, {{{0, 3}, {45, 50}, {92, 95}}}, {{{1, 6, 3, 45}, {7, 6, 50, 92}}}, 2, 0, -1,
                                   false, false, true, false, true, 12, 13, 0};
// EAN-8: 4 + 4 digits, nothing outside; < and > keep both quiet zones.
inline constexpr RetailShape Ean8{true, 67, 8, {{{0, 3}, {31, 36}, {64, 67}}}, {{{0, 4, 3, 31}, {4, 4, 36, 64}}}, 2, -1, -1,
                                  false, true, true, false, false, 7, 8, 0};
// UPC-A: the number system's and the check digit's bars reach down with the guards, those
// two digits stand outside in a smaller size, 5 + 5 under the bars.
inline constexpr RetailShape UpcA{true, 95, 12, {{{0, 10}, {45, 50}, {85, 95}}}, {{{1, 5, 10, 45}, {6, 5, 50, 85}}}, 2, 0, 11,
                                  true, false, false, false, true, 11, 12, 0};
// UPC-E: number system, 6 digits, check digit; the end guard is 6 modules.
inline constexpr RetailShape UpcE0{true, 51, 8, {{{0, 3}, {45, 51}, {0, 0}}}, {{{1, 6, 3, 45}}}, 1, 0, 7,
                                   true, false, false, false, true, 6, 8, '0'};
inline constexpr RetailShape UpcE1{true, 51, 8, {{{0, 3}, {45, 51}, {0, 0}}}, {{{1, 6, 3, 45}}}, 1, 0, 7,
                                   true, false, false, false, true, 6, 8, '1'};
// Add-ons: a 4-module guard, then characters of 7 modules 2 apart, each digit above its
// character.
inline constexpr RetailShape AddOn2{true, 20, 2, {}, {{{0, 1, 4, 11}, {1, 1, 13, 20}}}, 2, -1, -1,
                                    false, false, true, true, false, 2, 0, 0};
inline constexpr RetailShape AddOn5{true, 47, 5, {},
                                    {{{0, 1, 4, 11}, {1, 1, 13, 20}, {2, 1, 22, 29}, {3, 1, 31, 38}, {4, 1, 40, 47}}}, 5, -1, -1,
                                    false, false, true, true, false, 5, 0, 0};

constexpr bool Consistent(const RetailShape& Shape) {
    for (std::size_t I = 0; I < Shape.GroupCount; ++I) {
        const DigitGroup& G = Shape.Groups[I];
        if (G.From >= G.To || G.To > Shape.Modules || static_cast<std::size_t>(G.FirstDigit + G.Count) > Shape.Digits)
            return false;
    }
    return std::ranges::all_of(Shape.LongBars,
                               [&](const ModuleRange& R) { return R.First <= R.Last && R.Last <= Shape.Modules; });
}
static_assert(Consistent(Ean13) && Consistent(Ean8) && Consistent(UpcA) && Consistent(UpcE0) && Consistent(UpcE1) &&
                  Consistent(AddOn2) && Consistent(AddOn5),
              "every group and long bar lies within its symbol and text");
}  // namespace retail

}  // namespace quorvel
