#include "TPanel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include "QtCanvas.h"

namespace quorvel {

namespace {

constexpr double MetresPerInch = 0.0254;
// The largest picture a panel paints: 32 million pixels, 128 MB at 32 bits, many screens.
constexpr qint64 MaxImagePixels = qint64{32} * 1024 * 1024;

struct BevelColors {
    TColor TopLeft;
    TColor BottomRight;
};

// A raised edge is lit from the top left; a lowered one is the same light seen from inside.
BevelColors ColorsOf(TBevelCut Cut) {
    if (Cut == bvLowered) return {clBtnShadow, clBtnHighlight};
    return {clBtnHighlight, clBtnShadow};
}

// Draws Width one-pixel rings just inside R, moving R inward past each: top row and left
// column in TopLeft, right column and bottom row (with both of their far corners) in
// BottomRight. Stops once nothing is left inside, so a huge width costs nothing.
void Frame3D(QPainter& Painter, QRect& R, TColor TopLeft, TColor BottomRight, int Width) {
    const QColor Light = ToQColor(TopLeft);
    const QColor Dark = ToQColor(BottomRight);
    for (int I = 0; I < Width && R.width() > 0 && R.height() > 0; ++I) {
        Painter.fillRect(R.left(), R.top(), R.width() - 1, 1, Light);
        Painter.fillRect(R.left(), R.top(), 1, R.height() - 1, Light);
        Painter.fillRect(R.right(), R.top(), 1, R.height(), Dark);
        Painter.fillRect(R.left(), R.bottom(), R.width(), 1, Dark);
        R.adjust(1, 1, -1, -1);
    }
}

// Moves every side of R inward by By pixels, without overflowing on huge values.
void Shrink(QRect& R, int By) {
    if (By <= 0) return;
    const int Step = static_cast<int>(std::min<std::int64_t>(By, std::max(R.width(), R.height())));
    R.adjust(Step, Step, -Step, -Step);
}

Qt::Alignment CaptionAlignment(TAlignment Alignment) {
    switch (Alignment) {
        case taLeftJustify: return Qt::AlignLeft;
        case taRightJustify: return Qt::AlignRight;
        default: return Qt::AlignHCenter;
    }
}

}  // namespace

int InnerBorder(int BorderWidth, TBevelCut BevelInner, TBevelCut BevelOuter, int BevelWidth) {
    std::int64_t B = BorderWidth;
    if (BevelInner != bvNone) B += BevelWidth;
    if (BevelOuter != bvNone) B += BevelWidth;
    return static_cast<int>(std::clamp<std::int64_t>(B, INT32_MIN, INT32_MAX));
}

int BorderAllowance(TBorderStyle BorderStyle, bool Ctl3D) {
    if (BorderStyle == bsNone) return 0;
    return Ctl3D ? 4 : 2;
}

TPanel::TPanel(QWidget* Parent) : QWidget(Parent) {
    // Every pixel comes from the image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(185, 41);
}

void TPanel::SetBorderWidth(int Value) {
    if (Store(FBorderWidth, Value)) Invalidate();
}

void TPanel::SetBevelInner(TBevelCut Value) {
    if (Store(FBevelInner, Value)) Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
    if (Store(FBevelOuter, Value)) Invalidate();
}

void TPanel::SetBevelWidth(int Value) {
    if (Store(FBevelWidth, Value)) Invalidate();
}

void TPanel::SetBorderStyle(TBorderStyle Value) {
    if (Store(FBorderStyle, Value)) Invalidate();
}

void TPanel::SetCtl3D(bool Value) {
    if (Store(FCtl3D, Value)) Invalidate();
}

void TPanel::SetAlignment(TAlignment Value) {
    if (Store(FAlignment, Value)) Invalidate();
}

void TPanel::SetColor(TColor Value) {
    if (Store(FColor, Value)) Invalidate();
}

void TPanel::SetFont(const TFontSpec& Value) {
    if (Store(FFont, Value)) Invalidate();
}

void TPanel::SetCaption(const QString& Value) {
    if (Store(FCaption, Value)) Invalidate();
}

int TPanel::InnerBorder() const {
    return quorvel::InnerBorder(FBorderWidth, FBevelInner, FBevelOuter, FBevelWidth);
}

int TPanel::BorderAllowance() const { return quorvel::BorderAllowance(FBorderStyle, FCtl3D); }

QRect TPanel::ClientRect() const {
    const int F = BorderAllowance();
    return QRect(F / 2, F / 2, width() - F, height() - F);
}

void TPanel::Paint() {
    FStale = false;
    // A panel of no width or height still paints (and so still raises what painting
    // raises); its image keeps one pixel so that a painter can open on it.
    const QSize Size(std::max(1, width()), std::max(1, height()));
    if (FImage.size() != Size) {
        // A panel far beyond any screen (a width typed as 2147483647) would take gigabytes
        // for its picture, or fail to get them and show nothing without a word.
        const auto TooLarge = [&](const QString& Reason) {
            FImage = QImage();
            throw std::runtime_error(QStringLiteral("控件图片为 %1 × %2 像素，%3")
                                         .arg(Size.width())
                                         .arg(Size.height())
                                         .arg(Reason)
                                         .toStdString());
        };
        if (qint64{Size.width()} * Size.height() > MaxImagePixels)
            TooLarge(QStringLiteral("超出了 %1 MB 的上限").arg(MaxImagePixels * 4 / (1024 * 1024)));
        FImage = QImage(Size, QImage::Format_RGB32);
        if (FImage.isNull()) TooLarge(QStringLiteral("内存不足"));
        FImage.setDotsPerMeterX(qRound(logicalDpiX() / MetresPerInch));
        FImage.setDotsPerMeterY(qRound(logicalDpiY() / MetresPerInch));
    }

    QPainter Painter(&FImage);
    QRect R = rect();
    if (FBorderStyle == bsSingle) {
        if (FCtl3D) {
            Frame3D(Painter, R, clBtnShadow, clBtnHighlight, 1);
            Frame3D(Painter, R, cl3DDkShadow, cl3DLight, 1);
        } else {
            Frame3D(Painter, R, clWindowFrame, clWindowFrame, 1);
        }
    }
    if (R.isValid()) Painter.fillRect(R, ToQColor(FColor));
    if (FBevelOuter == bvSpace) Shrink(R, FBevelWidth);
    else if (FBevelOuter != bvNone)
        Frame3D(Painter, R, ColorsOf(FBevelOuter).TopLeft, ColorsOf(FBevelOuter).BottomRight, FBevelWidth);
    Shrink(R, FBorderWidth);
    if (FBevelInner == bvSpace) Shrink(R, FBevelWidth);
    else if (FBevelInner != bvNone)
        Frame3D(Painter, R, ColorsOf(FBevelInner).TopLeft, ColorsOf(FBevelInner).BottomRight, FBevelWidth);

    if (!FCaption.isEmpty() && R.isValid()) {
        Painter.setFont(ToQFont(FFont));
        Painter.setPen(ToQColor(FFont.Color));
        Painter.drawText(R, CaptionAlignment(FAlignment) | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
    }

    // Inside a paint event the image is shown right after; asking again would repaint twice.
    if (!FInPaintEvent) update();
}

void TPanel::Invalidate() {
    FStale = true;
    update();
}

void TPanel::paintEvent(QPaintEvent* Event) {
    if (FStale) {
        FInPaintEvent = true;
        // No exception may leave an event handler; the message goes to OnPaintError.
        try {
            Paint();
        } catch (const std::exception& Error) {
            ReportPaintError(QString::fromUtf8(Error.what()));
        } catch (...) {
            ReportPaintError(QStringLiteral("Unknown error"));
        }
        FInPaintEvent = false;
    }
    QPainter Painter(this);
    Painter.drawImage(Event->rect(), FImage, Event->rect());
}

void TPanel::resizeEvent(QResizeEvent* Event) {
    Invalidate();
    QWidget::resizeEvent(Event);
}

void TPanel::ReportPaintError(const QString& Message) {
    // After the paint event: the handler may open a modal box, which a paint event must not.
    if (OnPaintError)
        QTimer::singleShot(0, this, [this, Message] {
            if (OnPaintError) OnPaintError(*this, Message);
        });
}

}  // namespace quorvel
