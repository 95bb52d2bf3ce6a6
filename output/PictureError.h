// The one error of the picture files: a picture that cannot be made (too large for its
// format, more colours than a palette holds, a font that cannot be read). As with the
// engine's errors, a message has a stable identifier, so that a program can say it in its
// user's language, and the figures it names (a font family, a file, a count).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineError.h"

namespace quorvel {

/// What went wrong with a picture, independent of language. New identifiers are appended.
enum class PictureMessageId : std::uint8_t {
    NoPixels,           // a picture of no width or no height
    TooLargeForBmp,     // more than a BMP file's 32-bit fields hold
    TooManyColours,     // a 257th colour for a palette picture
    PdfResolution,      // a PDF page below 1 pixel per inch
    FontConfiguration,  // fontconfig cannot read the system's configuration
    NoFont,             // no font at all for a family: {0} the family
    FontFile,           // a font file that FreeType cannot read: {0} the file
    FreeTypeStart,      // FreeType cannot be started
    CompressorMemory,   // no memory for the compressor
    CannotCompress,     // the compressor gave nothing back
    PdfPageCount,       // a PDF given other than the pages it was started for: {0} those, {1} given
};

/// The message of Id in a language, "{N}" in its wording replaced by Figures[N].
std::string PictureMessageText(PictureMessageId Id, Language In, const std::vector<std::string>& Figures = {});

/// Every failure of the picture files. what() is the English text, which scripts compare.
class PictureError : public std::runtime_error {
public:
    explicit PictureError(PictureMessageId Id, std::vector<std::string> Figures = {});

    PictureMessageId Id() const noexcept { return Id_; }
    const std::vector<std::string>& Figures() const noexcept { return Figures_; }
    /// The whole message in a language.
    std::string Text(Language In) const { return PictureMessageText(Id_, In, Figures_); }

private:
    PictureMessageId Id_;
    std::vector<std::string> Figures_;
};

}  // namespace quorvel
