#include "PictureBox.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtMath>

namespace quorvel {

namespace {

// The biggest picture the redraw takes as its background, in bytes of the 32-bit picture
// it keeps: 32 million pixels, an A4 page at 300 dpi several times over or 8192 x 4096.
// The window holds up to three such copies at once (the file as read, the picture drawn
// on, the one handed to the clipboard or the saved file), so the worst case stays well
// under half a gigabyte. It is also Qt's own decode limit here: this Qt's default is the
// same 128 MB, but the limit is process-wide and later Qt versions raise it, so it is set
// before every read rather than trusted.
constexpr int LimitMB = 128;
constexpr qint64 LimitPixels = (qint64{LimitMB} << 20) / 4;

[[noreturn]] void LoadFailed(const QString& Path, const QString& Reason) {
    throw std::runtime_error(QStringLiteral("无法读取图片文件 \"%1\"：%2").arg(Path, Reason).toStdString());
}

bool TooBig(qint64 Width, qint64 Height) { return Width > LimitPixels || Height > LimitPixels / Width; }

// What a BMP file's headers say about its pixel data.
struct BmpLayout {
    qint64 Width = 0;
    qint64 Height = 0;  // rows, whichever way they run
    int BitCount = 0;
    quint32 Compression = 0;
    qint64 DataStart = 0;
};

constexpr quint32 BmpPlain = 0, BmpRle8 = 1, BmpRle4 = 2, BmpBitFields = 3, BmpAlphaBitFields = 6;
constexpr int BmpFileHeader = 14;

quint32 Little(const QByteArray& Bytes, int At, int Size) {
    quint32 Value = 0;
    for (int I = Size - 1; I >= 0; --I) Value = (Value << 8) | static_cast<quint8>(Bytes[At + I]);
    return Value;
}

// Nothing for a header this reader does not know; Qt then judges the file alone.
std::optional<BmpLayout> ReadBmpLayout(const QByteArray& Head) {
    if (Head.size() < BmpFileHeader + 4) return std::nullopt;
    const quint32 InfoSize = Little(Head, 14, 4);
    BmpLayout Layout;
    qint64 PaletteEntry = 4;
    if (InfoSize == 12 && Head.size() >= 26) {
        Layout.Width = Little(Head, 18, 2);
        Layout.Height = Little(Head, 20, 2);
        Layout.BitCount = static_cast<int>(Little(Head, 24, 2));
        PaletteEntry = 3;
    } else if (InfoSize >= 40 && Head.size() >= 54) {
        Layout.Width = static_cast<qint32>(Little(Head, 18, 4));
        Layout.Height = std::abs(qint64{static_cast<qint32>(Little(Head, 22, 4))});
        Layout.BitCount = static_cast<int>(Little(Head, 28, 2));
        Layout.Compression = Little(Head, 30, 4);
    } else {
        return std::nullopt;
    }
    // Colours and bit masks come before the pixels even where the offset says otherwise.
    qint64 Table = 0;
    if (Layout.BitCount <= 8) {
        const quint32 Used = InfoSize >= 40 ? Little(Head, 46, 4) : 0;
        Table = PaletteEntry * (Used != 0 ? qint64{Used} : qint64{1} << Layout.BitCount);
    }
    if (InfoSize == 40 && Layout.Compression == BmpBitFields) Table += 12;
    if (InfoSize == 40 && Layout.Compression == BmpAlphaBitFields) Table += 16;
    Layout.DataStart = std::max<qint64>(Little(Head, 10, 4), BmpFileHeader + qint64{InfoSize} + Table);
    return Layout;
}

// Whether run-length coded pixels set every pixel of the picture. Qt leaves the pixels of
// a stream that ends early, skips with a delta or ends a line early as whatever the
// memory held, so such a picture is refused rather than shown.
bool RleCoversAll(QFile& File, const BmpLayout& Layout) {
    const bool Nibbles = Layout.Compression == BmpRle4;
    if (!File.seek(Layout.DataStart)) return false;
    char Count = 0;
    char Code = 0;
    qint64 Row = 0;
    qint64 X = 0;
    while (Row < Layout.Height) {
        if (!File.getChar(&Count) || !File.getChar(&Code)) return false;
        const int Run = static_cast<quint8>(Count);
        const int Escape = static_cast<quint8>(Code);
        if (Run > 0) {
            X += Run;
        } else if (Escape == 0) {  // end of line
            if (X < Layout.Width) return false;
            ++Row;
            X = 0;
        } else if (Escape == 1) {  // end of picture
            return Row == Layout.Height - 1 && X >= Layout.Width;
        } else if (Escape == 2) {  // a jump over pixels that are then never set
            char Right = 0;
            char Down = 0;
            if (!File.getChar(&Right) || !File.getChar(&Down) || Right != 0 || Down != 0) return false;
        } else {  // pixels given one by one, padded to an even number of bytes
            X += Escape;
            const qint64 Bytes = Nibbles ? (Escape + 1) / 2 : Escape;
            if (!File.seek(File.pos() + Bytes + Bytes % 2) || File.pos() > File.size()) return false;
        }
    }
    return true;
}

bool BmpDataComplete(QFile& File, const BmpLayout& Layout) {
    switch (Layout.Compression) {
    case BmpPlain:
    case BmpBitFields:
    case BmpAlphaBitFields: {
        const qint64 Stride = (Layout.Width * Layout.BitCount + 31) / 32 * 4;
        return File.size() >= Layout.DataStart + Stride * Layout.Height;
    }
    case BmpRle8:
    case BmpRle4:
        return RleCoversAll(File, Layout);
    default:
        return true;  // a coding Qt refuses on its own
    }
}

// Refuses, before anything is decoded, a picture that claims more pixels than the limit
// and a BMP whose pixel data stops short of what its header claims.
void CheckBeforeDecoding(const QString& Path, QImageReader& Reader) {
    QFile File(Path);
    std::optional<BmpLayout> Layout;
    if (File.open(QIODevice::ReadOnly)) {
        const QByteArray Head = File.read(54);
        if (Head.startsWith("BM")) Layout = ReadBmpLayout(Head);
    }
    // A header Qt calls invalid gives no size; its claim is still refused by what it says.
    const QSize Claimed = Reader.size();
    const qint64 Width = Layout ? Layout->Width : Claimed.width();
    const qint64 Height = Layout ? Layout->Height : Claimed.height();
    if (Width > 0 && Height > 0 && TooBig(Width, Height))
        LoadFailed(Path, QStringLiteral("图片为 %1 × %2 像素，超出了背景图片 %3 MB 的上限")
                             .arg(Width)
                             .arg(Height)
                             .arg(LimitMB));
    if (Layout && Layout->Width > 0 && Layout->Height > 0 && !BmpDataComplete(File, *Layout))
        LoadFailed(Path, QStringLiteral("图片数据不完整"));
}

}  // namespace

TPictureBox::TPictureBox(QWidget* Parent) : QWidget(Parent) {}

void TPictureBox::TakeScreenResolution(QImage& Image) const {
    constexpr double InchesPerMetre = 1 / 0.0254;
    Image.setDotsPerMeterX(qRound(logicalDpiX() * InchesPerMetre));
    Image.setDotsPerMeterY(qRound(logicalDpiY() * InchesPerMetre));
}

QImage& TPictureBox::Picture() {
    if (Picture_.isNull()) {
        Picture_ = QImage(size(), QImage::Format_RGB32);
        Picture_.fill(Qt::white);
        TakeScreenResolution(Picture_);
    }
    return Picture_;
}

void TPictureBox::LoadFromFile(const QString& Path) {
    // Every edit redraws over the background: decode the file again only when it changed.
    const QFileInfo Info(Path);
    const FileStamp Stamp{Info.absoluteFilePath(), Info.size(), Info.lastModified()};
    if (Info.isFile() && !Loaded_.isNull() && Stamp == LoadedStamp_) {
        Picture_ = Loaded_;
        update();
        return;
    }
    QImageReader::setAllocationLimit(LimitMB);
    QImageReader Reader(Path);
    CheckBeforeDecoding(Path, Reader);
    QImage Loaded = Reader.read();
    if (Loaded.isNull()) LoadFailed(Path, Reader.errorString());
    // Drawing needs a surface of the screen's kind, whatever depth the file has, and of
    // the screen's resolution, whatever the file says (Back.bmp says 72 dpi): a font given
    // in points then has the height it has in the preview, and a saved file states the
    // screen's resolution.
    Picture_ = Loaded.convertToFormat(QImage::Format_RGB32);
    TakeScreenResolution(Picture_);
    Loaded_ = Picture_;
    LoadedStamp_ = Stamp;
    update();
}

void TPictureBox::DrawOver(const std::function<void(QPainter&)>& Draw) {
    QImage& Target = Picture();
    const qreal Ratio = devicePixelRatioF();
    QImage Sharp;
    if (Ratio != 1) {
        // What the bitmap holds so far (the background, or white with its outline) has only
        // its own pixels: enlarged as they are, without blending.
        const QSize Physical(qCeil(Target.width() * Ratio), qCeil(Target.height() * Ratio));
        Sharp = Target.scaled(Physical, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Fonts given in points keep the size they have on the bitmap.
        Sharp.setDotsPerMeterX(Target.dotsPerMeterX());
        Sharp.setDotsPerMeterY(Target.dotsPerMeterY());
        Sharp.setDevicePixelRatio(Ratio);
    }
    // A drawing that fails leaves the bitmap as far as it got, and the screen shows that.
    Sharp_ = QImage();
    {
        QPainter Painter(&Target);
        Draw(Painter);
    }
    if (!Sharp.isNull()) {
        QPainter Painter(&Sharp);
        Draw(Painter);
    }
    Sharp_ = Sharp;
    SharpOf_ = Target.cacheKey();
    update();
}

const QImage& TPictureBox::Shown() const {
    // Any other change of the bitmap since (a background loaded, a test's pixel) shows as it is.
    const bool Current = !Sharp_.isNull() && SharpOf_ == Picture_.cacheKey() &&
                         Sharp_.devicePixelRatio() == devicePixelRatioF();
    return Current ? Sharp_ : Picture_;
}

void TPictureBox::paintEvent(QPaintEvent*) {
    if (Picture_.isNull()) return;
    QPainter Painter(this);
    Painter.drawImage(0, 0, Shown());
}

}  // namespace quorvel
