#include "SymbolCopy.h"

#include <climits>
#include <stdexcept>

#include <QLocale>
#include <QRegularExpression>

#include "Drawing.h"
#include "HBarCode.h"
#include "PngFile.h"
#include "RasterCanvas.h"
#include "SvgFile.h"
#include "pBarCode.h"

namespace quorvel {

namespace {

// quorvel-cli's picture margin, which the copied pictures keep as well.
constexpr int Margin = 10;

// The value texts of quorvel-cli's options, which are the window's own names.
constexpr const char* TextShowNames[] = {"tsNone", "tsBarCode", "tsBarType", "tsBoth"};
constexpr const char* TextPositionNames[] = {"tpTopLeft",    "tpTopRight",    "tpTopCenter",
                                             "tpBottomLeft", "tpBottomRight", "tpBottomCenter"};

// $00BBGGRR as quorvel-cli's RRGGBB.
QString Rgb(TColor Color) {
    return QStringLiteral("%1%2%3")
        .arg(Color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((Color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((Color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString Number(double Value) { return QString::number(Value, 'g', QLocale::FloatingPointShortest); }

// The font's height in pixels as the preview draws it: a size in points at the screen's
// resolution.
int FontPixels(const TBarCode& Control) {
    const TFontSpec& Font = Control.Font();
    if (Font.PixelSize > 0) return Font.PixelSize;
    return RoundToInt(Font.Size * static_cast<double>(Control.logicalDpiY()) / 72.0);
}

// The recording of the symbol as the preview places it, drawn at (0, 0).
Drawing Recorded(const TBarCode& Control) {
    const TSymbolPlace Place = Control.SymbolPlace();
    Drawing Result;
    RecordingCanvas Recorder(Result, Control.logicalDpiY());
    Control.DrawOnCanvas(Recorder, 0, 0, Place.BarHeight, Place.Angle);
    return Result;
}

struct Placed {
    TPoint Offset;
    int Width = 0, Height = 0;
};

Placed PlaceInPicture(const Drawing& Recording) {
    const PictureFrame Frame = PictureFrameOf(Recording, Margin);
    if (Frame.Width > INT_MAX || Frame.Height > INT_MAX || Frame.Width * Frame.Height > INT_MAX)
        throw std::runtime_error(
            QStringLiteral("图片将有 %1 × %2 像素，过大").arg(Frame.Width).arg(Frame.Height).toStdString());
    return {{static_cast<int>(Frame.OffsetX), static_cast<int>(Frame.OffsetY)}, static_cast<int>(Frame.Width),
            static_cast<int>(Frame.Height)};
}

}  // namespace

QStringList CliArguments(const TBarCode& Control, const QString& Output) {
    const TSymbolPlace Place = Control.SymbolPlace();
    const TFontSpec& Font = Control.Font();
    QStringList Words{QStringLiteral("-t"), QString::fromLatin1(InfoOf(Control.BarType()).Identifier)};
    if (!Control.ChecksData()) Words << QStringLiteral("--literal");
    Words << QStringLiteral("--checksum")
          << QString::fromLatin1(Control.CheckSum() == csModulo10 ? "csModulo10" : "csNone");
    Words << QStringLiteral("--modul") << QString::number(Control.Modul()) << QStringLiteral("--ratio")
          << Number(Control.Ratio());
    // A matrix is as high as its rows: quorvel-cli takes no height for it.
    if (InfoOf(Control.BarType()).Shape != Dimension::Matrix)
        Words << QStringLiteral("--height") << QString::number(Control.BarsInBox(Place.BarHeight));
    Words << QStringLiteral("--angle") << Number(Place.Angle);
    Words << QStringLiteral("--text") << QString::fromLatin1(TextShowNames[Control.TextShow()])
          << QStringLiteral("--text-position") << QString::fromLatin1(TextPositionNames[Control.TextPosition()]);
    Words << QStringLiteral("--font") << QString::fromUtf8(Font.Name) << QStringLiteral("--font-size")
          << QString::number(FontPixels(Control)) << QStringLiteral("--font-color") << Rgb(Font.Color);
    Words << QStringLiteral("--bar-color") << Rgb(Control.ColorBar()) << QStringLiteral("--space-color")
          << Rgb(Control.ColorSpc()) << QStringLiteral("--text-color") << Rgb(Control.TextColor())
          << QStringLiteral("--background") << Rgb(Control.Color());
    // The window's drawing has no quiet zones, except inside a frame of bearer bars.
    if (!Control.ChecksData() || InfoOf(Control.BarType()).DefaultBearers.Style == BearerStyle::None)
        Words << QStringLiteral("--quiet-zones") << QStringLiteral("none");
    Words << QStringLiteral("--text-layout") << QStringLiteral("plain");
    Words << QStringLiteral("-o") << Output;
    const QString& Data = Control.BarCode();
    // A zero byte cannot stand in an argument; data that starts like an option is given
    // joined to its name.
    if (Data.contains(QChar(0)))
        Words << QStringLiteral("--data-hex") << QString::fromLatin1(Data.toUtf8().toHex());
    else
        Words << QStringLiteral("--data=") + Data;
    return Words;
}

QString ShellCommand(const QStringList& Words) {
    static const QRegularExpression Plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    QStringList Quoted;
    for (const QString& Word : Words) {
        if (Plain.match(Word).hasMatch()) {
            Quoted << Word;
            continue;
        }
        // Inside single quotes every character stands for itself but the quote, which
        // ends the quotes, is given escaped, and opens them again.
        QString Text = Word;
        Text.replace(u'\'', QStringLiteral("'\\''"));
        Quoted << u'\'' + Text + u'\'';
    }
    return Quoted.join(u' ');
}

std::string SymbolSvg(const TBarCode& Control) {
    const Drawing Recording = Recorded(Control);
    const Placed In = PlaceInPicture(Recording);
    return SvgOfDrawing(Recording, In.Offset, In.Width, In.Height, Control.Color());
}

std::string SymbolPng(const TBarCode& Control) {
    const Drawing Recording = Recorded(Control);
    const Placed In = PlaceInPicture(Recording);
    return EncodePng(PaintDrawing(Recording, In.Offset, In.Width, In.Height, Control.Color(), Control.logicalDpiY()));
}

}  // namespace quorvel
