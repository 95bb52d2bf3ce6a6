// Drawing symbols into picture files (BMP, PNG, SVG or PDF) through the output library.
#pragma once

#include <stdexcept>
#include <string>

#include "Drawing.h"
#include "IndexedImage.h"
#include "Options.h"
#include "Prepare.h"
#include "Symbol.h"
#include "WholeFile.h"

namespace quorvel::cli {

/// A picture that cannot be made or written (exit status 1).
class OutputError : public CliError {
public:
    using CliError::CliError;
};

/// Makes the picture files of symbols that share every setting but their data. Keeps
/// the room of one drawing for the next, so a thread that makes many pictures uses one
/// maker; makers on different threads share nothing but the fonts' choice.
class PictureMaker {
public:
    explicit PictureMaker(const CliOptions& Options) : Options_(Options) {}
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    /// The file of Data's symbol in Options.Format: the turned symbol box and its text,
    /// the margin on every side, the rest filled with the background. BMP and PNG hold
    /// a palette of the colours used at the fewest bits per pixel that it allows.
    /// Engine errors pass through as EngineError; a picture that cannot be made is an
    /// OutputError.
    std::string Make(const std::string& Data);
    /// The file of a symbol prepared already, with its add-on if it has one.
    std::string Make(const label::PreparedSymbol& Prepared);

private:
    const CliOptions& Options_;
    Drawing Drawing_;
    BitImage Bits_;
};

/// Why a file could not be written, in both languages.
label::Words WriteFailureReason(const FileWriteFailure& Failure);

/// Writes Bytes to Path whole or not at all (see WholeFile.h), by Rules; an OutputError
/// names the path and the reason. Interrupted before the file is whole, it leaves
/// nothing behind.
void WriteFile(const std::string& Path, const std::string& Bytes, WriteRules Rules = {});

}  // namespace quorvel::cli
