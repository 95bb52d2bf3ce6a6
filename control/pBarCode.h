// TBarCode: a panel that shows one barcode symbol and holds all of its settings.
//
// Every effective write of a setting paints the control at once (RefreshBarcode) and then
// calls OnChange. New data is validated with a retry protocol through OnInvalidChar. The
// engine does all encoding and drawing; the control adds the layout inside its frame, the
// automatic width and the write rules. Errors are exceptions and travel as plain C++, also
// out of the callbacks.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "HBarCode.h"
#include "TPanel.h"

namespace quorvel {

namespace label {
struct LabelSpec;
struct PreparedSymbol;
}  // namespace label

class TBarCode;

using TNotifyEvent = std::function<void(TBarCode& Sender)>;
/// Gets the rejected data in Barcode and may replace it.
using TInvalidChar = std::function<void(TBarCode& Sender, QString& Barcode)>;

/// Where and how the symbol goes on the control's client area.
struct TSymbolPlace {
    double Angle = 0;
    int BarHeight = 0;
    int X = 0;
    int Y = 0;
    friend bool operator==(const TSymbolPlace&, const TSymbolPlace&) = default;
};

/// toLeftRight and toRightLeft run along the width; the other two along the height.
bool IsHorizontal(TOrientation Orientation);

/// The bar height that fills the control across the bars: that extent - 2b - f - 1.
int AutoBarHeight(TOrientation Orientation, int Width, int Height, int B, int F);

/// Whether PlaceSymbol reads SymbolWidth: only the end and centre alignments do.
bool PlaceNeedsSymbolWidth(TOrientation Orientation, TAlignment Alignment);

/// Angle, bar height and box position for a control of Width x Height (window border
/// included) with inner border B and border allowance F; BarHeight 0 is automatic.
TSymbolPlace PlaceSymbol(TOrientation Orientation, TAlignment Alignment, int Width, int Height,
                         int B, int F, int BarHeight, int SymbolWidth);

/// The automatic extent along the symbol: SymbolWidth + 2 x (Margin + B + F), kept within
/// what a widget can be (0 to 16777215).
int AutoWidthExtent(int SymbolWidth, int Margin, int B, int F);

class TBarCode : public TPanel {
    Q_OBJECT
    Q_PROPERTY(quorvel::TBarType BarType READ BarType WRITE SetBarType)
    Q_PROPERTY(QString BarCode READ BarCode WRITE SetBarCode)
    Q_PROPERTY(int BarHeight READ BarHeight WRITE SetBarHeight)
    Q_PROPERTY(int Modul READ Modul WRITE SetModul)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(quorvel::TCheckSum CheckSum READ CheckSum WRITE SetCheckSum)
    Q_PROPERTY(quint32 ColorSpc READ ColorSpc WRITE SetColorSpc)
    Q_PROPERTY(quint32 ColorBar READ ColorBar WRITE SetColorBar)
    Q_PROPERTY(quorvel::TOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(quorvel::TTextShow TextShow READ TextShow WRITE SetTextShow)
    Q_PROPERTY(quorvel::TTextPosition TextPosition READ TextPosition WRITE SetTextPosition)
    Q_PROPERTY(quint32 TextColor READ TextColor WRITE SetTextColor)
    Q_PROPERTY(bool AutoWidth READ AutoWidth WRITE SetAutoWidth)
    Q_PROPERTY(int HMargin READ HMargin WRITE SetHMargin)
    Q_PROPERTY(QString About READ About WRITE SetAbout)

public:
    explicit TBarCode(QWidget* Parent = nullptr);
    ~TBarCode() override;

    TBarType BarType() const { return FBarType; }
    void SetBarType(TBarType Value);
    const QString& BarCode() const { return FBarCode; }
    /// Validates Value (see OnInvalidChar), stores it and repaints.
    virtual void SetBarCode(const QString& Value);
    int BarHeight() const { return FBarHeight; }
    void SetBarHeight(int Value);
    int Modul() const { return FModul; }
    void SetModul(int Value);
    double Ratio() const { return FRatio; }
    void SetRatio(double Value);
    TCheckSum CheckSum() const { return FCheckSum; }
    void SetCheckSum(TCheckSum Value);
    TColor ColorSpc() const { return FColorSpc; }
    void SetColorSpc(TColor Value);
    TColor ColorBar() const { return FColorBar; }
    void SetColorBar(TColor Value);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation Value);
    TTextShow TextShow() const { return FTextShow; }
    void SetTextShow(TTextShow Value);
    TTextPosition TextPosition() const { return FTextPosition; }
    void SetTextPosition(TTextPosition Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool Value);
    int HMargin() const { return FHMargin; }
    void SetHMargin(int Value);
    /// The fixed credit line: the maker and its web site.
    QString About() const;
    /// Does nothing: the credit line cannot be replaced.
    void SetAbout(const QString& Value);

    /// Called after every repaint caused by a setting, with the new state already drawn.
    TNotifyEvent OnChange;
    /// Called with data that was rejected; may replace it (see SetBarCode).
    TInvalidChar OnInvalidChar;

    /// Paints the panel and the symbol into the control's image now.
    void Paint() override;
    /// Paints now, then calls OnChange.
    virtual void RefreshBarcode();

    /// Copies the symbol settings and OnChange of another TBarCode, without repainting;
    /// any other source is ignored.
    virtual void Assign(const QObject* Source);

    /// Whether the data is checked and completed as labels are and refusals say why: the
    /// types after the classic ones (see IsClassicType).
    bool ChecksData() const { return !IsClassicType(FBarType); }
    /// Why Text is refused as the data of a type that ChecksData, in Chinese; empty when
    /// it is taken, and for the classic types, which the engine alone judges.
    QString DataRefusal(const QString& Text) const;
    /// The label settings of a type that ChecksData, with modules of Modul dots: the
    /// window's drawing (no quiet zones, the text in one box) with the type's bearer bars.
    label::LabelSpec LabelSpecOf(int Modul) const;
    /// The bars' height of the symbol drawn in a box BoxHeight high: the box's own, less
    /// the bearer bars and the text beside them where the type has bearer bars.
    int BarsInBox(int BoxHeight) const;
    /// Where Paint puts the symbol on the control's client area.
    TSymbolPlace SymbolPlace() const;

    /// The symbol's width in pixels for the current settings.
    int BarcodeWidthOf() const;
    /// Sets the extent along the symbol to the symbol's width plus Margin and the frame on
    /// both sides; returns it.
    int AdjustAutoWidth(int Margin);

    /// Draws the symbol on Surface with its box at (Left, Top); BarHeight is used as given.
    void DrawOnCanvas(Canvas& Surface, int Left, int Top, int BarHeight, double Angle) const;
    /// Draws the symbol on the printer's page; Units 0 millimetres, 1 inches, else pixels.
    void PrintOut(Printer& Target, std::uint8_t Units, double Left, double Top, double Height,
                  double Modul, double Angle) const;

private:
    std::string Data() const;
    [[noreturn]] static void RejectData(const QString& Value);
    // The symbol of Text for a type that ChecksData; refused data is an EngineError in the
    // window's words.
    label::PreparedSymbol Prepare(const QString& Text, int Modul) const;
    // Draws the symbol of a type that ChecksData in the box of Options on Surface.
    void DrawChecked(Canvas& Surface, int Modul, const DrawOptions& Options) const;

    TBarType FBarType = bcCode39;
    QString FBarCode;
    int FBarHeight = 0;
    int FModul = 1;
    double FRatio = 2.0;
    TCheckSum FCheckSum = csNone;
    TColor FColorSpc = clWhite;
    TColor FColorBar = clBlack;
    TOrientation FOrientation = toLeftRight;
    TTextShow FTextShow = tsNone;
    TTextPosition FTextPosition = tpBottomCenter;
    TColor FTextColor = clWhite;
    bool FAutoWidth = false;
    int FHMargin = 0;
};

}  // namespace quorvel
