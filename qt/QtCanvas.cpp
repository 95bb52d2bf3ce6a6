#include "QtCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEngine>
#include <QPolygonF>
#include <QString>

#include <algorithm>

#include "HBarCode.h"

namespace quorvel {

namespace {

// Point sizes become pixels at the device's own resolution, so that a font keeps its
// physical size on a 600 dpi printer page as on a 96 dpi image.
QFont DeviceFont(const TFontSpec& Font, const QPaintDevice* Device) {
    QFont Result = ToQFont(Font);
    Result.setStyleStrategy(QFont::NoAntialias);  // also for turned text, drawn as outlines
    if (Font.PixelSize <= 0 && Font.Size > 0 && Device) {
        const int Pixels = RoundToInt(Font.Size * static_cast<double>(Device->logicalDpiY()) / 72.0);
        if (Pixels > 0) Result.setPixelSize(Pixels);
    }
    return Result;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& Painter) : Painter_(Painter) {
    // Bars must land on whole pixels in the two colours given: no blended edges, and the
    // same for the glyphs so that an image holds only the colours of the symbol.
    Painter_.setRenderHint(QPainter::Antialiasing, false);
    Painter_.setRenderHint(QPainter::TextAntialiasing, false);
    SetFont(Font_);
}

void QtCanvas::SetFont(const TFontSpec& Font) {
    Font_ = Font;
    DeviceFont_ = DeviceFont(Font, Painter_.device());
}

bool QtCanvas::OutsideDevice(std::span<const TPoint> Points) const {
    // Elements wholly off the picture paint nothing, and a long symbol in a small control
    // has nearly all of them there: Qt would set up and clip each one. The box is
    // widened by the pen on every side, then taken to the device by the painter's turn.
    const QPaintDevice* Device = Painter_.device();
    if (Points.empty() || !Device) return false;
    auto [MinX, MaxX] = std::ranges::minmax(Points, {}, &TPoint::x);
    auto [MinY, MaxY] = std::ranges::minmax(Points, {}, &TPoint::y);
    const double Room = std::max(Pen_.Width, 1) + 1.0;
    const QRectF Box(QPointF(MinX.x - Room, MinY.y - Room), QPointF(MaxX.x + Room, MaxY.y + Room));
    const QRectF OnDevice = Painter_.combinedTransform().mapRect(Box);
    return !OnDevice.intersects(QRectF(0, 0, Device->width(), Device->height()));
}

void QtCanvas::Polygon(std::span<const TPoint> Points) {
    // An aliased pen of one pixel lights the pixel right of and below each point of its
    // line, so fill plus outline cover the corner columns and rows inclusive. A vector
    // device (SVG, PDF, a printer) strokes centred on the line instead: moving the corners
    // by half a pixel makes the element cover the same pixel squares there.
    const QPaintEngine* Engine = Painter_.paintEngine();
    const bool Raster = Engine && Engine->type() == QPaintEngine::Raster;
    if (Raster && OutsideDevice(Points)) return;
    const double Shift = Raster ? 0 : 0.5;
    QPolygonF Corners;
    Corners.reserve(static_cast<qsizetype>(Points.size()));
    for (const TPoint& P : Points) Corners << QPointF(P.x + Shift, P.y + Shift);
    QPen Outline(ToQColor(Pen_.Color));
    Outline.setWidth(Pen_.Width);
    Painter_.setPen(Outline);
    if (Brush_.Style == TBrushStyle::Clear) Painter_.setBrush(Qt::NoBrush);
    else Painter_.setBrush(ToQColor(Brush_.Color));
    Painter_.drawPolygon(Corners);
}

void QtCanvas::FillRect(const TRect& Area, TColor Color) {
    if (Area.Empty()) return;
    // An integer rectangle is filled over exactly its pixels on a raster device without
    // antialiasing, and over their squares on a vector one: no half-pixel shift, no pen.
    // Given by its corner pixels, so that no width is computed that an int cannot hold.
    Painter_.fillRect(QRect(QPoint(Area.Left, Area.Top), QPoint(Area.Right - 1, Area.Bottom - 1)), ToQColor(Color));
}

void QtCanvas::FillArea(std::span<const TGridPoint> Corners, TColor Color) {
    // The corners are grid points as Qt's are: an aliased fill without a pen takes the
    // pixels whose centres lie inside, a vector device the very shape.
    if (Corners.empty()) return;
    QPolygonF Points;
    Points.reserve(static_cast<qsizetype>(Corners.size()));
    for (const TGridPoint& P : Corners) Points << QPointF(P.x, P.y);
    Painter_.setPen(Qt::NoPen);
    Painter_.setBrush(ToQColor(Color));
    Painter_.drawPolygon(Points, Qt::OddEvenFill);
}

int QtCanvas::TextWidth(const std::string& Text) {
    return QFontMetrics(DeviceFont_, Painter_.device()).horizontalAdvance(QString::fromUtf8(Text));
}

int QtCanvas::TextHeight(const std::string&) {
    // The height of the font's cell, whatever the text: the box that TextOut fills.
    return QFontMetrics(DeviceFont_, Painter_.device()).height();
}

void QtCanvas::TextOut(int X, int Y, const std::string& Text) {
    const QString String = QString::fromUtf8(Text);
    const QFontMetrics Metrics(DeviceFont_, Painter_.device());
    Painter_.save();
    Painter_.translate(X, Y);
    // Escapement turns counter-clockwise on the screen; QPainter turns clockwise.
    Painter_.rotate(-Font_.Escapement / 10.0);
    if (Brush_.Style != TBrushStyle::Clear)
        Painter_.fillRect(QRect(0, 0, Metrics.horizontalAdvance(String), Metrics.height()),
                          ToQColor(Brush_.Color));
    Painter_.setFont(DeviceFont_);
    Painter_.setPen(ToQColor(Font_.Color));
    Painter_.drawText(QPoint(0, Metrics.ascent()), String);
    Painter_.restore();
}

QColor ToQColor(TColor Color) {
    return QColor(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                  static_cast<int>((Color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& Color) {
    const QColor Rgb = Color.toRgb();
    return static_cast<TColor>(Rgb.red()) | static_cast<TColor>(Rgb.green()) << 8 |
           static_cast<TColor>(Rgb.blue()) << 16;
}

QFont ToQFont(const TFontSpec& Font) {
    QFont Result(QString::fromUtf8(Font.Name));
    if (Font.PixelSize > 0) Result.setPixelSize(Font.PixelSize);
    else if (Font.Size > 0) Result.setPointSize(Font.Size);
    Result.setBold(Font.Bold);
    Result.setItalic(Font.Italic);
    Result.setUnderline(Font.Underline);
    Result.setStrikeOut(Font.StrikeOut);
    return Result;
}

TFontSpec FontSpecFromQFont(const QFont& Font, TColor Color) {
    TFontSpec Spec;
    Spec.Name = Font.family().toStdString();
    if (Font.pointSizeF() > 0) {
        Spec.Size = RoundToInt(Font.pointSizeF());
        Spec.PixelSize = 0;
    } else {
        Spec.PixelSize = Font.pixelSize();
    }
    Spec.Bold = Font.bold();
    Spec.Italic = Font.italic();
    Spec.Underline = Font.underline();
    Spec.StrikeOut = Font.strikeOut();
    Spec.Color = Color;
    return Spec;
}

}  // namespace quorvel
