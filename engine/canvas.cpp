// The area fill every surface can fall back to: the inside of a polygon on the pixel
// grid, one FillRect a row.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Canvas.h"

namespace quorvel {

void Canvas::FillArea(std::span<const TGridPoint> Corners, TColor Color) {
    if (Corners.size() < 3) return;
    const auto [Low, High] = std::ranges::minmax(Corners, {}, &TGridPoint::y);
    constexpr double First = std::numeric_limits<int>::min(), Last = std::numeric_limits<int>::max() - 1;
    // The rows whose centres, half-way between grid lines, lie within the corners' height.
    const double Top = std::clamp(std::ceil(Low.y - 0.5), First, Last);
    const double Bottom = std::clamp(std::ceil(High.y - 0.5), First, Last);
    std::vector<double> Crossings;
    for (double Row = Top; Row < Bottom; ++Row) {
        const double Y = Row + 0.5;
        Crossings.clear();
        // An edge counts for the rows from its upper end up to but not including its lower
        // end, so two edges meeting at a corner count once.
        for (std::size_t I = 0; I < Corners.size(); ++I) {
            const TGridPoint& A = Corners[I];
            const TGridPoint& B = Corners[(I + 1) % Corners.size()];
            if ((A.y <= Y) != (B.y <= Y)) Crossings.push_back(A.x + (Y - A.y) * (B.x - A.x) / (B.y - A.y));
        }
        std::ranges::sort(Crossings);
        for (std::size_t I = 0; I + 1 < Crossings.size(); I += 2) {
            // The pixels whose centres x + 0.5 lie in [from, to).
            const double From = std::clamp(std::ceil(Crossings[I] - 0.5), First, Last);
            const double To = std::clamp(std::ceil(Crossings[I + 1] - 0.5), First, Last);
            if (From < To)
                FillRect({static_cast<int>(From), static_cast<int>(Row), static_cast<int>(To), static_cast<int>(Row) + 1},
                         Color);
        }
    }
}

}  // namespace quorvel
