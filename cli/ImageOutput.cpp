#include "ImageOutput.h"
#include "Messages.h"

#include "Layout.h"
#include "Prepare.h"

#include <fcntl.h>
#include <unistd.h>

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
#include "WholeFile.h"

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
            const IndexedImage Image = PaintDrawing(Drawing_, Offset, W, H, Options_.Background);
            // --dpi is recorded in the file; without it a PNG has no resolution.
            const Resolution Density = Resolution::FromDpi(Options_.Dpi, Options_.Dpi);
            if (Options_.Format == ImageFormat::Bmp) return Options_.DpiGiven ? EncodeBmp(Image, Density) : EncodeBmp(Image);
            return Options_.DpiGiven ? EncodePng(Image, Density) : EncodePng(Image);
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

void WriteFileWhole(const std::string& Path, const std::string& Bytes) {
    if (const auto Failure = WriteWholeFile(Path, Bytes))
        throw CannotWrite(Path, Failure->ReadOnly ? Say(CliMessage::ReadOnlyFile) : SystemReason(Failure->Error));
}

void WriteFile(const std::string& Path, const std::string& Bytes) {
    // A new file is the usual case and is written in place; a name that is taken gets
    // the whole-file write, so that the earlier picture stays until the new one is whole.
    const int File = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (File < 0 && errno == EEXIST) return WriteFileWhole(Path, Bytes);
    if (File < 0) throw CannotWrite(Path, SystemReason(errno));
    int Error = WriteAll(File, Bytes);
    if (::close(File) != 0 && Error == 0) Error = errno;
    if (Error != 0) {
        ::unlink(Path.c_str());
        throw CannotWrite(Path, SystemReason(Error));
    }
}

}  // namespace quorvel::cli
