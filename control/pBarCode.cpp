#include "pBarCode.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "DataError.h"
#include "Layout.h"
#include "Prepare.h"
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

// A refused character beyond ASCII is named as the user typed it, at its place among
// the characters: the byte and its place in the UTF-8 text say little in the window.
std::string RefusedCharacter(const label::RefusedData& Refused) {
    const Finding& Found = Refused.Found();
    const QString Before = QString::fromUtf8(Refused.Data().data(), static_cast<qsizetype>(Found.Position - 1));
    const QString From = QString::fromUtf8(Refused.Data().substr(Found.Position - 1));
    const QString Character = From.isEmpty() ? QString() : From.left(From.front().isHighSurrogate() ? 2 : 1);
    const std::string Title(InfoOf(Refused.Type()).Title);
    return Title + " " + std::string(ReasonText(MessageId::ByteNotInCharset, Language::Chinese)) + " '" +
           Character.toStdString() + "'（第 " + std::to_string(Before.toUcs4().size() + 1) + " 位）";
}

// Why the label library or the engine refused data, in Chinese, without the data: a GS1
// element at fault is named before its reason.
std::string RefusalReason(const std::exception& Error, const std::string& Data) {
    if (const auto* Refused = dynamic_cast<const label::RefusedData*>(&Error)) {
        const Finding& Found = Refused->Found();
        if (Found.Id == MessageId::ByteNotInCharset && Found.Byte >= 0x80 && Found.Position > 0)
            return RefusedCharacter(*Refused);
        return DescribeFinding(Refused->Type(), Found, Language::Chinese);
    }
    if (const auto* Engine = dynamic_cast<const EngineError*>(&Error)) {
        if (Engine->Id() == MessageId::Other) return Engine->Text();
        const std::string Reason = ReasonOf(*Engine, Language::Chinese);
        return Engine->HasSubject() && Engine->Subject() != Data ? Engine->Subject() + "：" + Reason : Reason;
    }
    if (const auto* Own = dynamic_cast<const label::LabelError*>(&Error)) return Own->Text(Language::Chinese);
    return Error.what();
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
    if (ChecksData()) {
        // Checked before it is stored, so that refused data leaves the symbol as it was.
        for (QString Why = DataRefusal(Text); !Why.isEmpty(); Why = DataRefusal(Text)) {
            if (OnInvalidChar) OnInvalidChar(*this, Text);
            if (Text == Value) throw EngineError((Value + QStringLiteral(": ") + Why).toStdString());
        }
        FBarCode = Text;
        RefreshBarcode();
        return;
    }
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

QString TBarCode::DataRefusal(const QString& Text) const {
    if (!ChecksData() || Text.isEmpty()) return {};
    const std::string Bytes = Text.toUtf8().toStdString();
    try {
        label::PrepareSymbol(LabelSpecOf(FModul), Bytes);
        return {};
    } catch (const std::bad_alloc&) {
        throw;  // memory running out is no refusal of the data
    } catch (const std::exception& Error) {
        return QString::fromStdString(RefusalReason(Error, Bytes));
    }
}

label::LabelSpec TBarCode::LabelSpecOf(int Modul) const {
    label::LabelSpec Spec;
    Spec.BarType = FBarType;
    Spec.CheckSum = FCheckSum;
    // csModulo10 asks the symbology's own optional check, and nothing of one without.
    Spec.Check = FCheckSum == csModulo10 ? CheckMode::Own : CheckMode::None;
    Spec.Ratio = FRatio;
    Spec.Modul = Modul;
    Spec.Layout = label::TextLayout::Plain;
    // The window draws no quiet zones, but a frame of bearer bars keeps them inside it: a
    // frame against the first and last bars would read as part of them.
    if (InfoOf(FBarType).DefaultBearers.Style == BearerStyle::None) Spec.QuietZoneModules = 0;
    Spec.TextShow = FTextShow;
    Spec.TextPosition = FTextPosition;
    Spec.FontName = Font().Name;
    Spec.FontSize = Font().PixelSize;
    Spec.FontSizeGiven = true;  // the window's font as it is, not one that follows the module
    Spec.FontColor = Font().Color;
    Spec.BarColor = FColorBar;
    Spec.SpaceColor = FColorSpc;
    Spec.TextColor = FTextColor;
    return Spec;
}

label::PreparedSymbol TBarCode::Prepare(const QString& Text, int Modul) const {
    const std::string Bytes = Text.toUtf8().toStdString();
    try {
        return label::PrepareSymbol(LabelSpecOf(Modul), Bytes);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& Error) {
        throw EngineError((Text + QStringLiteral(": ")).toStdString() + RefusalReason(Error, Bytes));
    }
}

void TBarCode::DrawChecked(Canvas& Surface, int Modul, const DrawOptions& Options) const {
    // An empty control shows no symbol, as the engine draws none for no data.
    if (FBarCode.isEmpty()) return;
    const label::PreparedSymbol Prepared = Prepare(FBarCode, Modul);
    label::PaperLayout Layout = label::PaperLayoutOf(LabelSpecOf(Modul), FBarType);
    Layout.Draw = Options;
    label::DrawInBox(Surface, Prepared, Layout);
}

int TBarCode::BarsInBox(int BoxHeight) const {
    if (!ChecksData() || FBarCode.isEmpty()) return BoxHeight;
    const label::PreparedSymbol Prepared = Prepare(FBarCode, FModul);
    label::PaperLayout Layout = label::PaperLayoutOf(LabelSpecOf(FModul), FBarType);
    if (!label::NeedsPaperLayout(Layout, Prepared.Dots)) return BoxHeight;
    Layout.Draw.Font = Font();
    // The text measured as the preview measures it.
    QImage Probe(1, 1, QImage::Format_RGB32);
    Probe.setDotsPerMeterX(Image().dotsPerMeterX());
    Probe.setDotsPerMeterY(Image().dotsPerMeterY());
    QPainter Painter(&Probe);
    QtCanvas Surface(Painter);
    return label::BoxOf(Surface, Prepared, Layout, BoxHeight).BarHeight;
}

TSymbolPlace TBarCode::SymbolPlace() const {
    const int SymbolWidth = PlaceNeedsSymbolWidth(FOrientation, Alignment()) ? BarcodeWidthOf() : 0;
    // A matrix has no bars: the bar height is kept for the types that have them, and the
    // matrix stays where it is whatever it says.
    const int BarHeight = InfoOf(FBarType).Shape == Dimension::Matrix ? 0 : FBarHeight;
    return PlaceSymbol(FOrientation, Alignment(), Width(), Height(), InnerBorder(), BorderAllowance(), BarHeight,
                       SymbolWidth);
}

void TBarCode::Paint() {
    TPanel::Paint();
    if (FAutoWidth) {
        const QSize Before = size();
        AdjustAutoWidth(FHMargin);
        if (size() != Before) TPanel::Paint();
    }
    const TSymbolPlace Place = SymbolPlace();

    // The symbol's coordinates are those of the area inside the window border.
    const QRect Client = ClientRect();
    QPainter Painter(&BackingImage());
    Painter.translate(Client.topLeft());
    Painter.setClipRect(QRect(QPoint(0, 0), Client.size()));
    QtCanvas Surface(Painter);
    DrawOnCanvas(Surface, Place.X, Place.Y, Place.BarHeight, Place.Angle);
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
    if (!ChecksData()) return BarcodeWidth(FBarType, Data(), FModul, FRatio, FCheckSum);
    if (FBarCode.isEmpty()) return 0;
    const label::PreparedSymbol Prepared = Prepare(FBarCode, FModul);
    const label::PaperLayout Layout = label::PaperLayoutOf(LabelSpecOf(FModul), FBarType);
    if (!label::NeedsPaperLayout(Layout, Prepared.Dots)) return WidthDotsOf(Prepared.Encoded, Prepared.Dots);
    // The box's width does not depend on the text: no surface is asked to measure it.
    QImage Probe(1, 1, QImage::Format_RGB32);
    QPainter Painter(&Probe);
    QtCanvas Surface(Painter);
    label::PaperLayout Plain = Layout;
    Plain.Draw.TextShow = tsNone;
    return label::BoxOf(Surface, Prepared, Plain, 0).Width;
}

int TBarCode::AdjustAutoWidth(int Margin) {
    const int Extent = AutoWidthExtent(BarcodeWidthOf(), Margin, InnerBorder(), BorderAllowance());
    if (IsHorizontal(FOrientation)) SetWidth(Extent);
    else SetHeight(Extent);
    return Extent;
}

void TBarCode::DrawOnCanvas(Canvas& Surface, int Left, int Top, int BarHeight, double Angle) const {
    if (!ChecksData())
        return DrawBarcode(Surface, FBarType, Data(), FModul, FRatio, FCheckSum, Left, Top, BarHeight, Font(),
                           FTextShow, FTextPosition, FColorBar, FColorSpc, FTextColor, Angle);
    DrawChecked(Surface, FModul,
                {Left, Top, BarHeight, Font(), FTextShow, FTextPosition, FColorBar, FColorSpc, FTextColor, Angle});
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
    if (!ChecksData())
        return PrintBarcode(Target, Units, FBarType, Data(), Modul, FRatio, FCheckSum, Left, Top, Height, PrintFont,
                            FTextShow, FTextPosition, FColorBar, FColorSpc, FTextColor, Angle);
    const TUnits Unit = Units == 0 ? TUnits::Millimetres : Units == 1 ? TUnits::Inches : TUnits::Pixels;
    const PrinterPlace Place = PrinterPixels(Target, Unit, Modul, Left, Top, Height);
    DrawChecked(Target.PageCanvas(), Place.Modul,
                {Place.X, Place.Y, Place.BarHeight, PrintFont, FTextShow, FTextPosition, FColorBar, FColorSpc,
                 FTextColor, Angle});
}

}  // namespace quorvel
