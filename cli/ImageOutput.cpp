#include "ImageOutput.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

#include "Drawing.h"
#include "HBarCode.h"
#include "IndexedImage.h"
#include "IndexedPainter.h"
#include "QtCanvas.h"
#include "SvgOutput.h"
#include "TextMeasure.h"
#include "WholeFile.h"

namespace quorvel::cli {

namespace {

// The most pixels a BMP or PNG picture may have: one byte each while it is painted.
constexpr long long MaxPixels = 1LL << 30;

OutputError TooLarge(long long Width, long long Height) {
    return OutputError("the picture would be " + std::to_string(Width) + " x " + std::to_string(Height) +
                       " pixels, too large");
}

TFontSpec TextFont(const CliOptions& Options) {
    TFontSpec Font;
    Font.Name = Options.FontName;
    Font.PixelSize = Options.FontSize;
    Font.Color = Options.FontColor;
    return Font;
}

// A PDF page being painted through the Qt surface.
class PdfPage {
public:
    PdfPage(const CliOptions& Options, int Width, int Height) : Writer_(&Buffer_) {
        Writer_.setCreator("quorvel-cli");
        Writer_.setResolution(Options.Dpi);
        Writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        Writer_.setPageSize(QPageSize(QSizeF(Width, Height) / Options.Dpi, QPageSize::Inch, QString(),
                                      QPageSize::ExactMatch));
        Painter_.begin(&Writer_);
        if (!Painter_.isActive()) throw OutputError("cannot paint a PDF page");
        // The page is whole points, so it may be a little larger than the picture.
        Painter_.fillRect(QRect(0, 0, std::max(Width, Writer_.width()), std::max(Height, Writer_.height())),
                          ToQColor(Options.Background));
        Surface_.emplace(Painter_);
    }

    Canvas& Surface() { return *Surface_; }

    std::string Finish() {
        Surface_.reset();
        Painter_.end();
        return Buffer_.data().toStdString();
    }

private:
    QBuffer Buffer_;
    bool Opened_ = Buffer_.open(QIODevice::WriteOnly);  // the writer only writes to an open device
    QPdfWriter Writer_;
    QPainter Painter_;
    std::optional<QtCanvas> Surface_;
};

// Pictures at other angles than right ones: painted by Qt, then indexed when their
// colours allow (they do: nothing is antialiased), else written by Qt in full colour.
std::string PaintedByQt(const Drawing& Recorded, TPoint Offset, int Width, int Height,
                        const CliOptions& Options) {
    QImage Picture(Width, Height, QImage::Format_RGB32);
    if (Picture.isNull()) throw TooLarge(Width, Height);
    Picture.fill(ToQColor(Options.Background));
    {
        QPainter Painter(&Picture);
        QtCanvas Surface(Painter);
        Replay(Recorded, Surface, Offset);
    }
    IndexedImage Indexed(Width, Height, Options.Background);
    for (int Y = 0; Y < Height; ++Y) {
        const auto* Source = reinterpret_cast<const QRgb*>(Picture.constScanLine(Y));
        std::uint8_t* Target = Indexed.Row(Y);
        for (int X = 0; X < Width; ++X) {
            const auto Index = Indexed.IndexOf(FromQColor(QColor::fromRgb(Source[X])));
            if (!Index) {
                QBuffer Buffer;
                Buffer.open(QIODevice::WriteOnly);
                if (!Picture.save(&Buffer, Options.Format == ImageFormat::Bmp ? "BMP" : "PNG"))
                    throw OutputError("cannot encode the picture");
                return Buffer.data().toStdString();
            }
            Target[X] = *Index;
        }
    }
    return Options.Format == ImageFormat::Bmp ? EncodeBmp(Indexed) : EncodePng(Indexed);
}

OutputError CannotWrite(const std::string& Path, const std::string& Reason) {
    return OutputError("cannot write '" + Path + "': " + Reason);
}

}  // namespace

bool NeedsGuiApplication(const CliOptions& Options) {
    return Options.Output && (Options.TextShow != tsNone || Options.Format == ImageFormat::Pdf);
}

// Text is measured on a device of the picture's kind: an image for BMP, PNG and SVG
// (96 pixels per inch, as an SVG viewer takes them), the PDF writer for PDF.
struct PictureMaker::MeasureSurface {
    explicit MeasureSurface(const CliOptions& Options) {
        if (Options.Format == ImageFormat::Pdf) {
            Page.emplace(Options, 1, 1);
            Measure.emplace(Page->Surface());
            return;
        }
        Painter.begin(&Image);
        Surface.emplace(Painter);
        Measure.emplace(*Surface);
    }
    QImage Image{1, 1, QImage::Format_RGB32};
    QPainter Painter;
    std::optional<QtCanvas> Surface;
    std::optional<PdfPage> Page;
    std::optional<TextMeasure> Measure;

    Canvas& Get() { return *Measure; }
};

PictureMaker::PictureMaker(const CliOptions& Options) : Options_(Options) {}

PictureMaker::~PictureMaker() = default;

Canvas& PictureMaker::Measure() {
    if (!Measure_) Measure_ = std::make_unique<MeasureSurface>(Options_);
    return Measure_->Get();
}

std::string PictureMaker::Make(const std::string& Data) {
    // Drawn once at (0, 0); the picture is the drawing moved to start at the margin.
    if (!Drawing_) Drawing_ = std::make_unique<Drawing>();
    RecordingCanvas Recorder(*Drawing_, [this]() -> Canvas& { return Measure(); });
    DrawBarcode(Recorder, Options_.BarType, Data, Options_.Modul, Options_.Ratio, Options_.CheckSum, 0, 0,
                Options_.Height, TextFont(Options_), Options_.TextShow, Options_.TextPosition, Options_.BarColor,
                Options_.SpaceColor, Options_.TextColor, Options_.Angle);
    const Drawing& Recorded = Recorder.Recorded;

    PixelBox Box = Recorded.Box;
    if (Box.Empty) Box.Right = Box.Bottom = -1;  // nothing drawn: the margins alone
    const long long Margin = Options_.Margin;
    const long long Width = std::max(1LL, Box.Right - Box.Left + 1 + 2 * Margin);
    const long long Height = std::max(1LL, Box.Bottom - Box.Top + 1 + 2 * Margin);
    if (Width > INT_MAX || Height > INT_MAX || Margin - Box.Left > INT_MAX || Margin - Box.Top > INT_MAX)
        throw TooLarge(Width, Height);
    const int W = static_cast<int>(Width), H = static_cast<int>(Height);
    const TPoint Offset{static_cast<int>(Margin - Box.Left), static_cast<int>(Margin - Box.Top)};

    switch (Options_.Format) {
    case ImageFormat::Bmp:
    case ImageFormat::Png: {
        if (Width * Height > MaxPixels) throw TooLarge(Width, Height);
        if (PaintsAsRectangles(Recorded)) {
            IndexedImage Image(W, H, Options_.Background);
            if (!Painter_) Painter_ = std::make_unique<IndexedPainter>();
            if (Painter_->Paint(Recorded, Offset, Image))
                return Options_.Format == ImageFormat::Bmp ? EncodeBmp(Image) : EncodePng(Image);
        }
        return PaintedByQt(Recorded, Offset, W, H, Options_);
    }
    case ImageFormat::Svg:
        return SvgOfDrawing(Recorded, Offset, W, H, Options_.Background);
    case ImageFormat::Pdf: {
        PdfPage Page(Options_, W, H);
        Replay(Recorded, Page.Surface(), Offset);
        return Page.Finish();
    }
    }
    throw OutputError("unknown picture format");
}

void WriteFileWhole(const std::string& Path, const std::string& Bytes) {
    if (const auto Failure = WriteWholeFile(Path, Bytes))
        throw CannotWrite(Path, Failure->ReadOnly ? "the file is read-only" : std::strerror(Failure->Error));
}

void WriteFile(const std::string& Path, const std::string& Bytes) {
    // A new file is the usual case and is written in place; a name that is taken gets
    // the whole-file write, so that the earlier picture stays until the new one is whole.
    const int File = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (File < 0 && errno == EEXIST) return WriteFileWhole(Path, Bytes);
    if (File < 0) throw CannotWrite(Path, std::strerror(errno));
    int Error = WriteAll(File, Bytes);
    if (::close(File) != 0 && Error == 0) Error = errno;
    if (Error != 0) {
        ::unlink(Path.c_str());
        throw CannotWrite(Path, std::strerror(Error));
    }
}

}  // namespace quorvel::cli
