// A panel of our own: background colour, outer and inner bevels, a border band and an
// optional window border, drawn the way a classic Windows panel looks, with a caption.
//
// The panel paints into a backing image that it owns. Paint() renders that image now;
// paintEvent only shows it, rendering first when a setting or the size has changed since.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "Canvas.h"

namespace quorvel {

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// The 3-D colours of the classic look ($00BBGGRR).
inline constexpr TColor clBtnFace = 0xF0F0F0;
inline constexpr TColor clBtnHighlight = 0xFFFFFF;
inline constexpr TColor clBtnShadow = 0xA0A0A0;
inline constexpr TColor cl3DDkShadow = 0x696969;
inline constexpr TColor cl3DLight = 0xE3E3E3;
inline constexpr TColor clWindowFrame = 0x646464;

/// The frame inside the window border: the border band plus the width of each bevel present.
int InnerBorder(int BorderWidth, TBevelCut BevelInner, TBevelCut BevelOuter, int BevelWidth);

/// What the window border takes from the size, both sides together: 4 sunken, 2 flat, 0 none.
int BorderAllowance(TBorderStyle BorderStyle, bool Ctl3D);

class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(quorvel::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(quorvel::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(quorvel::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(quorvel::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TPanel(QWidget* Parent = nullptr);

    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    const TFontSpec& Font() const { return FFont; }
    void SetFont(const TFontSpec& Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);

    // Place and size in the parent, outer edges (the window border included).
    int Left() const { return x(); }
    void SetLeft(int Value) { move(Value, y()); }
    int Top() const { return y(); }
    void SetTop(int Value) { move(x(), Value); }
    int Width() const { return width(); }
    void SetWidth(int Value) { resize(Value, height()); }
    int Height() const { return height(); }
    void SetHeight(int Value) { resize(width(), Value); }
    /// Whether the panel is meant to be shown (it may still be hidden by its parent).
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool Value) { setVisible(Value); }

    /// b: the frame inside the window border.
    int InnerBorder() const;
    /// f: what the window border takes from the size, both sides together.
    int BorderAllowance() const;
    /// The area inside the window border, in widget pixels.
    QRect ClientRect() const;

    /// Paints the panel into its image now and asks for the image to be shown.
    virtual void Paint();
    /// What was painted last: the whole widget, window border included.
    const QImage& Image() const { return FImage; }

    /// Told, after the event has returned, the message of an error raised by a repaint that
    /// the window system asked for. Errors of an explicit Paint() reach its caller instead.
    std::function<void(TPanel& Sender, const QString& Message)> OnPaintError;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    /// The image needs painting again; the window system's next repaint does it.
    void Invalidate();
    /// Stores Value in Field when it differs; tells whether it did.
    template <typename T>
    static bool Store(T& Field, const T& Value) {
        if (Field == Value) return false;
        Field = Value;
        return true;
    }
    QImage& BackingImage() { return FImage; }

private:
    void ReportPaintError(const QString& Message);

    int FBorderWidth = 0;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    TBorderStyle FBorderStyle = bsNone;
    bool FCtl3D = true;
    TAlignment FAlignment = taCenter;
    TColor FColor = clBtnFace;
    TFontSpec FFont;
    QString FCaption;

    QImage FImage;
    bool FStale = true;
    bool FInPaintEvent = false;
};

}  // namespace quorvel
