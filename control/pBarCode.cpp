#include "pBarCode.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "QtCanvas.h"

#ifndef QUORVEL_MAKER_URL
#define QUORVEL_MAKER_URL ""
#endif

namespace quorvel {

namespace {

constexpr const char* NumericMessage = "条码必须是数字！";

// Layout sums can leave int with extreme frames or sizes; the result then saturates
// instead of wrapping.
int Saturate(std::int64_t Value) {
    return static_cast<int>(std::clamp<std::int64_t>(Value, INT32_MIN, INT32_MAX));
}

// Data passes when, blanks (codes 0-32) at both ends aside, it holds only '0'-'9'.
bool IsDigitsWithinBlanks(const QString& Text) {
    qsizetype First = 0;
    qsizetype Last = Text.size();
    while (First < Last && Text[First].unicode() <= 32) ++First;
    while (Last > First && Text[Last - 1].unicode() <= 32) --Last;
    for (qsizetype I = First; I < Last; ++I)
        if (Text[I] < u'0' || Text[I] > u'9') return false;
    return true;
}

bool IsNumericOnly(TBarType BarType) {
    return BarType < BarTypeCount && BarTypeInfo[BarType].NumericOnly;
}

std::int64_t AutoBarHeight64(TOrientation Orientation, int Width, int Height, int B, int F) {
    const std::int64_t Across = IsHorizontal(Orientation) ? Height : Width;
    return Across - 2 * std::int64_t{B} - F - 1;
}

}  // namespace

bool IsHorizontal(TOrientation Orientation) {
    return Orientation == toLeftRight || Orientation == toRightLeft;
}

int AutoBarHeight(TOrientation Orientation, int Width, int Height, int B, int F) {
    return Saturate(AutoBarHeight64(Orientation, Width, Height, B, F));
}

bool PlaceNeedsSymbolWidth(TOrientation Orientation, TAlignment Alignment) {
    return Orientation <= toBottomTop && Alignment != taLeftJustify;
}

TSymbolPlace PlaceSymbol(TOrientation Orientation, TAlignment Alignment, int Width, int Height,
                         int B, int F, int BarHeight, int SymbolWidth) {
    if (Orientation > toBottomTop) return {};
    const std::int64_t H = BarHeight != 0 ? BarHeight : AutoBarHeight64(Orientation, Width, Height, B, F);
    // Turned by 180 or 90 degrees the engine's box starts one pixel further on, so the start
    // and end places step back by one to keep the symbol on the pixels of the unturned case.
    const std::int64_t Back = (Orientation == toRightLeft || Orientation == toBottomTop) ? 1 : 0;
    const auto Along = [&](std::int64_t Extent) -> std::int64_t {
        switch (Alignment) {
            case taLeftJustify: return B - Back;
            case taRightJustify: return Extent - B - F - SymbolWidth - Back;
            default: return (Extent - F - SymbolWidth) / 2;
        }
    };
    const auto Across = [&](std::int64_t Extent) { return Saturate((Extent - H - F) / 2); };
    switch (Orientation) {
        case toLeftRight: return {0, Saturate(H), Saturate(Along(Width)), Across(Height)};
        case toRightLeft: return {180, Saturate(H), Saturate(Along(Width)), Across(Height)};
        case toTopBottom: return {270, Saturate(H), Across(Width), Saturate(Along(Height))};
        default: return {90, Saturate(H), Across(Width), Saturate(Along(Height))};
    }
}

int AutoWidthExtent(int SymbolWidth, int Margin, int B, int F) {
    const std::int64_t Extent = SymbolWidth + 2 * (std::int64_t{Margin} + B + F);
    return static_cast<int>(std::clamp<std::int64_t>(Extent, 0, QWIDGETSIZE_MAX));
}

TBarCode::TBarCode(QWidget* Parent) : TPanel(Parent) { SetCaption(QString()); }

TBarCode::~TBarCode() = default;

std::string TBarCode::Data() const { return FBarCode.toUtf8().toStdString(); }

void TBarCode::RejectData(const QString& Value) {
    throw EngineError(Value.toUtf8().toStdString() + ": " + NumericMessage);
}

void TBarCode::SetBarType(TBarType Value) {
    if (!Store(FBarType, Value)) return;
    try {
        RefreshBarcode();
    } catch (const EngineError&) {
        // Only the engine's refusal of the data is the handler's business; a picture too
        // large or memory running out goes on to the caller as it is.
        if (!OnInvalidChar) throw;
        // The handler works on the stored data itself; nothing is repainted after it.
        OnInvalidChar(*this, FBarCode);
    }
}

void TBarCode::SetBarCode(const QString& Value) {
    if (Value == FBarCode) return;
    QString Text = Value;
    if (IsNumericOnly(FBarType)) {
        while (!IsDigitsWithinBlanks(Text)) {
            if (OnInvalidChar) OnInvalidChar(*this, Text);
            if (Text == Value) RejectData(Value);
        }
        FBarCode = Text;
        RefreshBarcode();
        return;
    }
    // Other symbologies learn of bad data only when the engine fails to draw it.
    for (;;) {
        FBarCode = Text;
        try {
            RefreshBarcode();
            return;
        } catch (const EngineError&) {
            if (OnInvalidChar) OnInvalidChar(*this, Text);
            if (Text == Value) RejectData(Value);
        }
    }
}

void TBarCode::SetBarHeight(int Value) {
    if (Value == FBarHeight) return;
    const int Limit = AutoBarHeight(FOrientation, Width(), Height(), InnerBorder(), BorderAllowance());
    FBarHeight = (Value < 0 || Value > Limit) ? 0 : Value;
    RefreshBarcode();
}

void TBarCode::SetModul(int Value) {
    if (Value == FModul || Value < 1 || Value > 49) return;
    FModul = Value;
    RefreshBarcode();
}

void TBarCode::SetRatio(double Value) {
    // Not a number never compares as different; the engine clamps its own copy when drawing.
    if (std::isnan(Value) || std::isnan(FRatio) || Value == FRatio) return;
    FRatio = Value;
    RefreshBarcode();
}

void TBarCode::SetCheckSum(TCheckSum Value) {
    if (Store(FCheckSum, Value)) RefreshBarcode();
}

void TBarCode::SetColorSpc(TColor Value) {
    if (Store(FColorSpc, Value)) RefreshBarcode();
}

void TBarCode::SetColorBar(TColor Value) {
    if (Store(FColorBar, Value)) RefreshBarcode();
}

void TBarCode::SetOrientation(TOrientation Value) {
    if (Store(FOrientation, Value)) RefreshBarcode();
}

void TBarCode::SetTextShow(TTextShow Value) {
    if (Store(FTextShow, Value)) RefreshBarcode();
}

void TBarCode::SetTextPosition(TTextPosition Value) {
    if (Store(FTextPosition, Value)) RefreshBarcode();
}

void TBarCode::SetTextColor(TColor Value) {
    if (Store(FTextColor, Value)) RefreshBarcode();
}

void TBarCode::SetAutoWidth(bool Value) {
    if (Store(FAutoWidth, Value)) RefreshBarcode();
}

void TBarCode::SetHMargin(int Value) {
    if (Store(FHMargin, Value) && FAutoWidth) RefreshBarcode();
}

QString TBarCode::About() const {
    QString Line = QStringLiteral("TBarCode barcode control by Brantvik");
    const QString Url = QStringLiteral(QUORVEL_MAKER_URL);
    if (!Url.isEmpty()) Line += QStringLiteral(" - ") + Url;
    return Line;
}

void TBarCode::SetAbout(const QString&) {}

void TBarCode::Paint() {
    TPanel::Paint();
    if (FAutoWidth) {
        const QSize Before = size();
        AdjustAutoWidth(FHMargin);
        if (size() != Before) TPanel::Paint();
    }
    const int B = InnerBorder();
    const int F = BorderAllowance();
    const int SymbolWidth = PlaceNeedsSymbolWidth(FOrientation, Alignment()) ? BarcodeWidthOf() : 0;
    const TSymbolPlace Place =
        PlaceSymbol(FOrientation, Alignment(), Width(), Height(), B, F, FBarHeight, SymbolWidth);

    // The symbol's coordinates are those of the area inside the window border.
    const QRect Client = ClientRect();
    QPainter Painter(&BackingImage());
    Painter.translate(Client.topLeft());
    Painter.setClipRect(QRect(QPoint(0, 0), Client.size()));
    QtCanvas Surface(Painter);
    DrawBarcode(Surface, FBarType, Data(), FModul, FRatio, FCheckSum, Place.X, Place.Y,
                Place.BarHeight, Font(), FTextShow, FTextPosition, FColorBar, FColorSpc, FTextColor,
                Place.Angle);
}

void TBarCode::RefreshBarcode() {
    Paint();
    if (OnChange) OnChange(*this);
}

void TBarCode::Assign(const QObject* Source) {
    const auto* Other = qobject_cast<const TBarCode*>(Source);
    if (Other == nullptr) return;
    FOrientation = Other->FOrientation;
    FModul = Other->FModul;
    FRatio = Other->FRatio;
    FColorSpc = Other->FColorSpc;
    FColorBar = Other->FColorBar;
    FBarType = Other->FBarType;
    FBarCode = Other->FBarCode;
    FBarHeight = Other->FBarHeight;
    FCheckSum = Other->FCheckSum;
    FTextColor = Other->FTextColor;
    FTextShow = Other->FTextShow;
    FTextPosition = Other->FTextPosition;
    FHMargin = Other->FHMargin;
    OnChange = Other->OnChange;
}

int TBarCode::BarcodeWidthOf() const {
    return BarcodeWidth(FBarType, Data(), FModul, FRatio, FCheckSum);
}

int TBarCode::AdjustAutoWidth(int Margin) {
    const int Extent = AutoWidthExtent(BarcodeWidthOf(), Margin, InnerBorder(), BorderAllowance());
    if (IsHorizontal(FOrientation)) SetWidth(Extent);
    else SetHeight(Extent);
    return Extent;
}

void TBarCode::DrawOnCanvas(Canvas& Surface, int Left, int Top, int BarHeight, double Angle) const {
    DrawBarcode(Surface, FBarType, Data(), FModul, FRatio, FCheckSum, Left, Top, BarHeight, Font(),
                FTextShow, FTextPosition, FColorBar, FColorSpc, FTextColor, Angle);
}

void TBarCode::PrintOut(Printer& Target, std::uint8_t Units, double Left, double Top, double Height,
                        double Modul, double Angle) const {
    // A font sized in screen pixels keeps its physical size on paper: as points at the
    // screen's resolution, which the page converts with the printer's.
    TFontSpec PrintFont = Font();
    if (PrintFont.PixelSize > 0) {
        PrintFont.Size = RoundToInt(PrintFont.PixelSize * 72.0 / logicalDpiY());
        PrintFont.PixelSize = 0;
    }
    PrintBarcode(Target, Units, FBarType, Data(), Modul, FRatio, FCheckSum, Left, Top, Height,
                 PrintFont, FTextShow, FTextPosition, FColorBar, FColorSpc, FTextColor, Angle);
}

}  // namespace quorvel
