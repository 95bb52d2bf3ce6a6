// Drawing symbols into picture files (BMP, PNG, SVG or PDF).
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Options.h"

namespace quorvel {
class Canvas;
}

namespace quorvel::cli {

/// A picture that cannot be made or written (exit status 1).
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// True when pictures of Options need fonts (text shown) or Qt's PDF writer, and so a
/// QGuiApplication.
bool NeedsGuiApplication(const CliOptions& Options);

/// Makes the picture files of symbols that share every setting but their data. Keeps
/// what one picture leaves for the next (the text measuring surface), so a thread that
/// makes many pictures uses one maker; makers on different threads share nothing.
class PictureMaker {
public:
    explicit PictureMaker(const CliOptions& Options);
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    /// The file of Data's symbol in Options.Format: the turned symbol box and its text,
    /// the margin on every side, the rest filled with the background. BMP and PNG hold
    /// a palette of the colours used at the fewest bits per pixel that it allows.
    /// Engine errors pass through as EngineError.
    std::string Make(const std::string& Data);

private:
    Canvas& Measure();

    const CliOptions& Options_;
    struct MeasureSurface;
    std::unique_ptr<MeasureSurface> Measure_;
    std::unique_ptr<class IndexedPainter> Painter_;
    std::unique_ptr<struct Drawing> Drawing_;
};

/// Writes Bytes to Path whole or not at all: a temporary file in the same folder is
/// renamed over Path once everything is written.
void WriteFileWhole(const std::string& Path, const std::string& Bytes);

/// Writes Bytes to Path in place; on a failure the partly written file is removed.
void WriteFile(const std::string& Path, const std::string& Bytes);

}  // namespace quorvel::cli
