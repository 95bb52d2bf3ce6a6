// Runs of serial numbers for sheets of labels: FROM..TO[/STEP] and a text that holds the
// number, "SKU-{n:05}".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Label.h"

namespace quorvel::label {

/// From, From + Step, ... up to To (down when Step is negative); To is reached only when
/// the steps land on it.
struct NumberRun {
    std::int64_t From = 1, To = 1, Step = 1;
    /// How many numbers the run holds.
    std::uint64_t Count() const;
    std::int64_t At(std::uint64_t Index) const {
        // Unsigned arithmetic wraps where a signed product could overflow; the sum is in the run.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(From) + Index * static_cast<std::uint64_t>(Step));
    }
};

/// FROM..TO or FROM..TO/STEP, whole numbers (a minus allowed), STEP not 0 and pointing
/// from FROM to TO. A LabelError otherwise.
NumberRun ParseNumberRun(std::string_view Text);

/// A text with the number in it: {n} the number, {n:05} zero-padded to 5 digits, {n:5}
/// padded with blanks; {{ and }} a brace. A LabelError when Format has no {n} or a brace
/// that is neither.
class NumberFormat {
public:
    explicit NumberFormat(std::string_view Format);
    std::string Of(std::int64_t Number) const;

private:
    struct Piece {
        std::string Text;  // written as it is
        bool Number = false;
        int Width = 0;
        bool Zeros = false;
    };
    std::vector<Piece> Pieces_;
};

}  // namespace quorvel::label
