#include "ImageOutput.h"
#include "Interrupt.h"
#include "Messages.h"

#include "Layout.h"
#include "Prepare.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "BmpFile.h"
#include "PdfFile.h"
#include "PictureError.h"
#include "PngFile.h"
#include "RasterCanvas.h"
#include "SvgFile.h"

namespace quorvel::cli {

namespace {

// The most pixels a BMP or PNG picture may have: one byte each while it is painted.
constexpr long long MaxPixels = 1LL << 30;

OutputError TooLarge(long long Width, long long Height) {
    return OutputError(Say(CliMessage::PictureTooLarge, {std::to_string(Width) + " x " + std::to_string(Height)}));
}

OutputError CannotWrite(const std::string& Path, const Words& Reason) {
    return OutputError(Say(CliMessage::CannotWrite, {Path, Reason}));
}

// The system's reason, which stays in English (the program sets no locale).
Words SystemReason(int Error) { return {std::strerror(Error), std::strerror(Error)}; }

}  // namespace

std::string PictureMaker::Make(const std::string& Data) {
    // Validated and completed as the options ask (see PrepareSymbol).
    return Make(label::PrepareSymbol(Options_, Data));
}

std::string PictureMaker::Make(const label::PreparedSymbol& Prepared) {
    try {
        // Drawn once at (0, 0); the picture is the drawing moved to start at the margin.
        RecordingCanvas Recorder(Drawing_);
        label::DrawLabel(Recorder, Prepared, Options_);

        const PictureFrame Frame = PictureFrameOf(Drawing_, Options_.Margin);
        const long long Width = Frame.Width, Height = Frame.Height;
        if (Width > INT_MAX || Height > INT_MAX || Frame.OffsetX > INT_MAX || Frame.OffsetY > INT_MAX)
            throw TooLarge(Width, Height);
        const int W = static_cast<int>(Width), H = static_cast<int>(Height);
        const TPoint Offset{static_cast<int>(Frame.OffsetX), static_cast<int>(Frame.OffsetY)};

        switch (Options_.Format) {
        case ImageFormat::Bmp:
        case ImageFormat::Png: {
            if (Width * Height > MaxPixels) throw TooLarge(Width, Height);
            // --dpi is recorded in the file; without it a PNG has no resolution.
            const Resolution Density = Resolution::FromDpi(Options_.Dpi, Options_.Dpi);
            const auto Encode = [&](const auto& Image) {
                if (Options_.Format == ImageFormat::Bmp) return Options_.DpiGiven ? EncodeBmp(Image, Density) : EncodeBmp(Image);
                return Options_.DpiGiven ? EncodePng(Image, Density) : EncodePng(Image);
            };
            // The usual two-colour upright picture is painted straight into packed rows.
            if (PaintDrawingBits(Drawing_, Offset, W, H, Options_.Background, Bits_)) return Encode(Bits_);
            return Encode(PaintDrawing(Drawing_, Offset, W, H, Options_.Background));
        }
        case ImageFormat::Svg:
            return SvgOfDrawing(Drawing_, Offset, W, H, Options_.Background, Options_.DpiGiven ? Options_.Dpi : 0);
        case ImageFormat::Pdf: return PdfOfDrawing(Drawing_, Offset, W, H, Options_.Background, Options_.Dpi);
        }
    } catch (const PictureError& Error) {
        throw OutputError(Words{Error.Text(Language::English), Error.Text(Language::Chinese)});
    }
    throw OutputError(Say(CliMessage::UnknownPictureFormat));
}

label::Words WriteFailureReason(const FileWriteFailure& Failure) {
    switch (Failure.Refused) {
    case FileRefusal::ReadOnly: return Say(CliMessage::ReadOnlyFile);
    case FileRefusal::Link: return Say(CliMessage::LinkNotFollowed);
    case FileRefusal::NotAFile: return Say(CliMessage::NotAFile);
    case FileRefusal::None: break;
    }
    return SystemReason(Failure.Error);
}

void WriteFile(const std::string& Path, const std::string& Bytes, WriteRules Rules) {
    if (Interrupted()) return;  // dropped: the caller ends the run
    // The whole picture at once: a new file is linked in without a look at its path first.
    if (const auto Failure = WriteWholeFile(Path, Bytes, Rules)) throw CannotWrite(Path, WriteFailureReason(*Failure));
}

}  // namespace quorvel::cli
