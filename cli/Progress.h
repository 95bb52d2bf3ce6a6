// The progress bar of a long batch on a terminal's standard error.
#pragma once

#include <chrono>
#include <cstddef>

namespace quorvel::cli {

/// Draws "DONE/TOTAL [####....] PERCENT RATE/s TIME left" on one line of standard
/// error, redrawn in place at most ten times a second. Does nothing when not Enabled.
class ProgressBar {
public:
    ProgressBar(std::size_t Total, bool Enabled);

    /// Redraws the bar with Done lines finished, unless it was drawn a moment ago.
    void Update(std::size_t Done);

    /// Clears the bar's line, so that a message can be written there; the next Update
    /// draws the bar again below it.
    void Clear();

    /// Draws the bar once more with Done lines finished and ends its line.
    void Finish(std::size_t Done);

private:
    void Draw(std::size_t Done);

    std::size_t Total_;
    bool Enabled_;
    bool Shown_ = false;
    std::chrono::steady_clock::time_point Start_;
    std::chrono::steady_clock::time_point LastDraw_;
};

/// True when a batch of Lines lines gets a progress bar: more than 1000 lines, standard
/// error a terminal, and not Quiet.
bool WantsProgressBar(std::size_t Lines, bool Quiet);

}  // namespace quorvel::cli
