// The engine's drawing surface over a QPainter (Qt Gui only, no widgets), so that the
// renderer draws the same symbol on an image, a widget, an SVG or PDF file and a printer.
#pragma once

#include <QColor>
#include <QFont>

#include "Canvas.h"

class QPainter;

namespace quorvel {

/// A Canvas over a painter that is already active. Antialiasing is turned off, so a
/// polygon with a 1-pixel pen covers exactly the columns and rows of its corners; text
/// is placed by the top-left corner of its box and turned by the font's escapement.
class QtCanvas : public Canvas {
public:
    explicit QtCanvas(QPainter& Painter);

    TPen Pen() const override { return Pen_; }
    void SetPen(const TPen& Pen) override { Pen_ = Pen; }
    TBrush Brush() const override { return Brush_; }
    void SetBrush(const TBrush& Brush) override { Brush_ = Brush; }
    TFontSpec Font() const override { return Font_; }
    void SetFont(const TFontSpec& Font) override;

    void Polygon(std::span<const TPoint> Points) override;
    void FillRect(const TRect& Area, TColor Color) override;
    void FillArea(std::span<const TGridPoint> Corners, TColor Color) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;
    void TextOut(int X, int Y, const std::string& Text) override;

private:
    bool OutsideDevice(std::span<const TPoint> Points) const;

    QPainter& Painter_;
    TPen Pen_;
    TBrush Brush_;
    TFontSpec Font_;
    QFont DeviceFont_;
};

/// $00BBGGRR as an opaque QColor.
QColor ToQColor(TColor Color);
/// A QColor as $00BBGGRR (alpha dropped).
TColor FromQColor(const QColor& Color);

/// The QFont of a font description; point sizes stay points (the escapement is not a QFont
/// setting: the canvas turns the text itself).
QFont ToQFont(const TFontSpec& Font);
/// The font description of a QFont in the given colour.
TFontSpec FontSpecFromQFont(const QFont& Font, TColor Color);

}  // namespace quorvel
