#include "ImageOutput.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "HBarCode.h"
#include "QtCanvas.h"

namespace quorvel::cli {

namespace {

// The pixels that a drawing touches, inclusive on every side.
struct PixelBox {
    bool Empty = true;
    long long Left = 0, Top = 0, Right = -1, Bottom = -1;

    void Add(long long X, long long Y) {
        if (Empty) {
            Left = Right = X;
            Top = Bottom = Y;
            Empty = false;
            return;
        }
        Left = std::min(Left, X);
        Right = std::max(Right, X);
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
    }
};

// A canvas that draws nothing but notes where the drawing goes. It measures text with
// the canvas of the picture's own kind of device, so that both passes agree.
class BoundsCanvas : public Canvas {
public:
    explicit BoundsCanvas(Canvas& Measure) : Measure_(Measure) {}

    TPen Pen() const override { return Measure_.Pen(); }
    void SetPen(const TPen& Pen) override { Measure_.SetPen(Pen); }
    TBrush Brush() const override { return Measure_.Brush(); }
    void SetBrush(const TBrush& Brush) override { Measure_.SetBrush(Brush); }
    TFontSpec Font() const override { return Measure_.Font(); }
    void SetFont(const TFontSpec& Font) override { Measure_.SetFont(Font); }
    int TextWidth(const std::string& Text) override { return Measure_.TextWidth(Text); }
    int TextHeight(const std::string& Text) override { return Measure_.TextHeight(Text); }

    // With a one-pixel pen, every corner's own pixel is drawn.
    void Polygon(std::span<const TPoint> Points) override {
        for (const TPoint& P : Points) Box.Add(P.x, P.y);
    }

    void TextOut(int X, int Y, const std::string& Text) override {
        const int Width = Measure_.TextWidth(Text);
        if (Width <= 0) return;  // no characters, no box
        QTransform Turn;
        Turn.translate(X, Y);
        Turn.rotate(-Measure_.Font().Escapement / 10.0);
        const QRectF Area = Turn.mapRect(QRectF(0, 0, Width, Measure_.TextHeight(Text)));
        // Pixels whose squares the box overlaps; the tolerance keeps an exact edge
        // (no turn) from counting the pixel beyond it.
        constexpr double Tolerance = 1e-6;
        Box.Add(static_cast<long long>(std::floor(Area.left() + Tolerance)),
                static_cast<long long>(std::floor(Area.top() + Tolerance)));
        Box.Add(static_cast<long long>(std::ceil(Area.right() - Tolerance)) - 1,
                static_cast<long long>(std::ceil(Area.bottom() - Tolerance)) - 1);
    }

    PixelBox Box;

private:
    Canvas& Measure_;
};

// One picture being painted: the device of the format, its painter and a canvas on it.
class Picture {
public:
    Picture(const CliOptions& Options, int Width, int Height) : Format_(Options.Format) {
        const QColor Background = ToQColor(Options.Background);
        Buffer_.open(QIODevice::WriteOnly);  // the PDF writer only writes to an open device
        switch (Format_) {
        case ImageFormat::Bmp:
        case ImageFormat::Png:
            Image_ = QImage(Width, Height, QImage::Format_RGB32);
            if (Image_.isNull()) throw TooLarge(Width, Height);
            Image_.fill(Background);
            Painter_.begin(&Image_);
            break;
        case ImageFormat::Svg:
            Svg_ = std::make_unique<QSvgGenerator>();
            Svg_->setOutputDevice(&Buffer_);
            Svg_->setSize(QSize(Width, Height));
            Svg_->setViewBox(QRect(0, 0, Width, Height));
            Svg_->setResolution(96);  // one picture pixel is one CSS pixel in a browser
            Svg_->setTitle("Barcode");
            Painter_.begin(Svg_.get());
            Painter_.fillRect(QRect(0, 0, Width, Height), Background);
            break;
        case ImageFormat::Pdf:
            Pdf_ = std::make_unique<QPdfWriter>(&Buffer_);
            Pdf_->setCreator("quorvel-cli");
            Pdf_->setResolution(Options.Dpi);
            Pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
            Pdf_->setPageSize(QPageSize(QSizeF(Width, Height) / Options.Dpi, QPageSize::Inch,
                                        QString(), QPageSize::ExactMatch));
            Painter_.begin(Pdf_.get());
            // The page is whole points, so it may be a little larger than the picture.
            Painter_.fillRect(QRect(0, 0, std::max(Width, Pdf_->width()), std::max(Height, Pdf_->height())),
                              Background);
            break;
        }
        if (!Painter_.isActive()) throw OutputError("cannot paint a picture of this kind");
        Canvas_ = std::make_unique<QtCanvas>(Painter_);
    }

    Canvas& Surface() { return *Canvas_; }

    QByteArray Finish() {
        Canvas_.reset();
        Painter_.end();
        if (Format_ == ImageFormat::Bmp || Format_ == ImageFormat::Png) {
            if (!Image_.save(&Buffer_, Format_ == ImageFormat::Bmp ? "BMP" : "PNG"))
                throw OutputError("cannot encode the picture");
        }
        return Buffer_.data();
    }

    static OutputError TooLarge(long long Width, long long Height) {
        return OutputError("the picture would be " + std::to_string(Width) + " x " +
                           std::to_string(Height) + " pixels, too large");
    }

private:
    ImageFormat Format_;
    QBuffer Buffer_;
    QImage Image_;
    std::unique_ptr<QSvgGenerator> Svg_;
    std::unique_ptr<QPdfWriter> Pdf_;
    QPainter Painter_;
    std::unique_ptr<QtCanvas> Canvas_;
};

TFontSpec TextFont(const CliOptions& Options) {
    TFontSpec Font;
    Font.Name = Options.FontName;
    Font.PixelSize = Options.FontSize;
    Font.Color = Options.FontColor;
    return Font;
}

void Draw(Canvas& Surface, const CliOptions& Options, int X, int Y) {
    DrawBarcode(Surface, Options.BarType, *Options.Data, Options.Modul, Options.Ratio,
                Options.CheckSum, X, Y, Options.Height, TextFont(Options), Options.TextShow,
                Options.TextPosition, Options.BarColor, Options.SpaceColor, Options.TextColor,
                Options.Angle);
}

}  // namespace

QByteArray RenderPicture(const CliOptions& Options) {
    // First pass: where the symbol and its text land when the box begins at (0, 0).
    PixelBox Box;
    {
        Picture Probe(Options, 1, 1);
        BoundsCanvas Bounds(Probe.Surface());
        Draw(Bounds, Options, 0, 0);
        Box = Bounds.Box;
    }
    if (Box.Empty) Box.Right = Box.Bottom = -1;  // nothing drawn: the margins alone
    const long long Margin = Options.Margin;
    const long long Width = std::max(1LL, Box.Right - Box.Left + 1 + 2 * Margin);
    const long long Height = std::max(1LL, Box.Bottom - Box.Top + 1 + 2 * Margin);
    if (Width > INT_MAX || Height > INT_MAX || Margin - Box.Left > INT_MAX ||
        Margin - Box.Top > INT_MAX)
        throw Picture::TooLarge(Width, Height);

    // Second pass: the same drawing moved so that its box starts at the margin.
    Picture Target(Options, static_cast<int>(Width), static_cast<int>(Height));
    Draw(Target.Surface(), Options, static_cast<int>(Margin - Box.Left),
         static_cast<int>(Margin - Box.Top));
    return Target.Finish();
}

void WriteFileWhole(const std::string& Path, const QByteArray& Bytes) {
    QSaveFile File(QString::fromUtf8(Path));
    const auto Fail = [&] {
        return OutputError("cannot write '" + Path + "': " + File.errorString().toStdString());
    };
    if (!File.open(QIODevice::WriteOnly)) throw Fail();
    if (File.write(Bytes) != Bytes.size()) {
        const OutputError Error = Fail();
        File.cancelWriting();
        throw Error;
    }
    if (!File.commit()) throw Fail();
}

}  // namespace quorvel::cli
