/*
 * Keeps a one-line progress display on standard error. Update limits how often the line is
 * redrawn, while Draw builds it from the count and the time since construction. Shown_ records
 * whether a bar stands on the current line: Clear and Finish reset it, and the next Update then
 * draws without waiting for the interval.
 */
#include "Progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace quorvel::cli {

namespace {

constexpr auto RedrawEvery = std::chrono::milliseconds(100);

// Asked at every draw, so a resized window is followed; 80 serves when the size is unknown.
int TerminalColumns() {
    winsize Size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &Size) == 0 && Size.ws_col > 0) return Size.ws_col;
    return 80;
}

// Rounds to the nearest second: 59.6 gives "1:00", and 3725 gives "1:02:05".
std::string Clock(double Seconds) {
    const long long Whole = static_cast<long long>(Seconds + 0.5);
    char Buffer[32];
    if (Whole >= 3600)
        std::snprintf(Buffer, sizeof Buffer, "%lld:%02lld:%02lld", Whole / 3600, Whole / 60 % 60, Whole % 60);
    else
        std::snprintf(Buffer, sizeof Buffer, "%lld:%02lld", Whole / 60, Whole % 60);
    return Buffer;
}

void WriteError(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

bool WantsProgressBar(std::size_t Lines, bool Quiet) {
    return !Quiet && Lines > 1000 && isatty(STDERR_FILENO);
}

ProgressBar::ProgressBar(std::size_t Total, bool Enabled)
    : Total_(Total), Enabled_(Enabled), Start_(std::chrono::steady_clock::now()) {
    if (Enabled_) Draw(0);
}

void ProgressBar::Update(std::size_t Done) {
    if (Enabled_ && (!Shown_ || std::chrono::steady_clock::now() - LastDraw_ >= RedrawEvery)) Draw(Done);
}

void ProgressBar::Clear() {
    // With no bar shown, the line may hold someone else's message and must not be erased.
    if (!Enabled_ || !Shown_) return;
    WriteError("\r\x1B[K");
    Shown_ = false;
}

void ProgressBar::Finish(std::size_t Done) {
    if (!Enabled_) return;
    // Bypasses the redraw interval, so the final count is shown even just after an Update.
    Draw(Done);
    WriteError("\n");
    Shown_ = false;
}

void ProgressBar::Draw(std::size_t Done) {
    LastDraw_ = std::chrono::steady_clock::now();
    const double Seconds = std::chrono::duration<double>(LastDraw_ - Start_).count();
    // The average since the start, not the current speed; 500 lines in 10 seconds give 50/s, and
    // 1500 more are then "0:30 left".
    const double Rate = Seconds > 0 ? static_cast<double>(Done) / Seconds : 0;
    std::string Count = std::to_string(Done);
    Count += '/';
    Count += std::to_string(Total_);
    const int Percent = Total_ ? static_cast<int>(100 * Done / Total_) : 100;
    std::string Tail = " ";
    Tail += std::to_string(Percent);
    Tail += "% ";
    Tail += Rate > 0 ? std::to_string(static_cast<long long>(Rate)) + "/s " : "-/s ";
    Tail += Done >= Total_ ? Clock(Seconds) + " total" : Rate > 0 ? Clock((Total_ - Done) / Rate) + " left" : "-:-- left";

    // The bar takes what the line leaves, a column short of the edge so the terminal
    // does not wrap.
    const int Room = TerminalColumns() - 1 - static_cast<int>(Count.size() + Tail.size()) - 3;
    std::string Line = "\r";
    Line += Count;
    // In a narrower space the bar is dropped and the figures stay.
    if (Room >= 4) {
        const auto Filled = static_cast<std::size_t>(Total_ ? static_cast<std::size_t>(Room) * Done / Total_ : Room);
        Line += " [";
        Line.append(Filled, '#');
        // Relies on Done being at most Total_, as the difference is unsigned.
        Line.append(static_cast<std::size_t>(Room) - Filled, '.');
        Line += ']';
    }
    // Erases what a longer previous line left behind.
    Line += Tail + "\x1B[K";
    WriteError(Line);
    Shown_ = true;
}

}  // namespace quorvel::cli
