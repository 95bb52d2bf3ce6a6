/*
 * Builds a palette picture whose colours are numbered on first use, and derives the resolution and
 * bit depth for storing it.
 */
#include "IndexedImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel {

IndexedImage::IndexedImage(int W, int H, TColor Background)
    : Width(W), Height(H), Palette{Background},
      Pixels(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), 0) {}

int IndexedImage::IndexOf(TColor Color) {
    const auto Found = std::find(Palette.begin(), Palette.end(), Color);
    if (Found != Palette.end()) return static_cast<int>(Found - Palette.begin());
    // A pixel's byte holds no index above 255; colours already present are still found when the
    // palette is full.
    if (Palette.size() == 256) return -1;
    Palette.push_back(Color);
    return static_cast<int>(Palette.size() - 1);
}

Resolution Resolution::FromDpi(double DotsPerInchX, double DotsPerInchY) {
    const auto PerMetre = [](double Dpi) {
        // 96 dpi gives 3779.53, rounded to 3780; NaN fails the range test below and so gets the
        // default too.
        const double Value = std::round(Dpi / 0.0254);
        // Outside what the files' 32-bit fields hold: the files' default instead.
        if (!(Value >= 1 && Value <= std::numeric_limits<std::int32_t>::max())) return 3780;
        return static_cast<int>(Value);
    };
    return {PerMetre(DotsPerInchX), PerMetre(DotsPerInchY)};
}

// Each depth divides 8, so no pixel straddles two bytes: 5 colours take 4 bits, not 3.
int PaletteDepth(std::size_t Colors) {
    if (Colors <= 2) return 1;
    if (Colors <= 4) return 2;
    if (Colors <= 16) return 4;
    return 8;
}

}  // namespace quorvel
