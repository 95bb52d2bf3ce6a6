// The property sheet PropEdit of the main window: its 21 rows, the fill from BarCode1,
// the apply of every row in a fixed order, the pick lists, the colour swatches and the
// font row, and the rows that open a dialog instead of an editor.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>

#include "ErrorBox.h"
#include "KeyStatusBar.h"
#include "QtCanvas.h"
#include "SheetText.h"
#include "UMain.h"
#include "Validate.h"
#include "ValueSheet.h"
#include "pBarCode.h"

namespace quorvel {

namespace {

using Names = std::span<const char* const>;

// The value texts of the enumerations, in enumeration order.
constexpr std::array<const char*, BarTypeCount> BarTypeNames = [] {
    std::array<const char*, BarTypeCount> Names{};
    for (std::size_t I = 0; I < Names.size(); ++I) Names[I] = Catalogue[I].Identifier.data();
    return Names;
}();
constexpr std::array<const char*, 2> CheckSumNames{"csNone", "csModulo10"};
constexpr std::array<const char*, 4> TextShowNames{"tsNone", "tsBarCode", "tsBarType", "tsBoth"};
constexpr std::array<const char*, 6> TextPositionNames{"tpTopLeft",    "tpTopRight",    "tpTopCenter",
                                                       "tpBottomLeft", "tpBottomRight", "tpBottomCenter"};
constexpr std::array<const char*, 4> OrientationNames{"toLeftRight", "toRightLeft", "toTopBottom", "toBottomTop"};
constexpr std::array<const char*, 3> AlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};
// Index 0 is true.
constexpr std::array<const char*, 2> BooleanNames{"True", "False"};

enum class TRowKind { Text, Integer, Real, Name, Dialog };

struct TPropRow {
    std::u16string_view Key;
    TRowKind Kind;
    int Default;    // what a number row reads from text that is not a number
    Names Choices;  // the names a name row is compared with
};

// Grid rows of the sheet; the title row is 0.
enum TPropRowIndex : int {
    rwBarType = 1, rwBarCode, rwBarHeight, rwCheckSum, rwColorBar,
    rwColorSpc, rwModul, rwRatio, rwTextShow, rwTextPosition,
    rwFont, rwTextColor, rwOrientation, rwAlignment, rwAutoWidth,
    rwColor, rwLeft, rwTop, rwHeight, rwWidth,
    rwVisible,
};

// The rows in grid order, from row 1.
constexpr std::array<TPropRow, 21> PropRows{{
    /*  1 */ {u"条码类型", TRowKind::Name, 0, BarTypeNames},
    /*  2 */ {u"条码内容", TRowKind::Text, 0, {}},
    /*  3 */ {u"条码高度", TRowKind::Integer, 0, {}},
    /*  4 */ {u"校验", TRowKind::Name, 0, CheckSumNames},
    /*  5 */ {u"条码颜色", TRowKind::Dialog, 0, {}},
    /*  6 */ {u"间隙颜色", TRowKind::Dialog, 0, {}},
    /*  7 */ {u"模型", TRowKind::Integer, 1, {}},
    /*  8 */ {u"缩放比率", TRowKind::Real, 2, {}},
    /*  9 */ {u"文本显示", TRowKind::Name, 0, TextShowNames},
    /* 10 */ {u"文本方位", TRowKind::Name, 0, TextPositionNames},
    /* 11 */ {u"字体设置", TRowKind::Dialog, 0, {}},
    /* 12 */ {u"文本颜色", TRowKind::Dialog, 0, {}},
    /* 13 */ {u"方向", TRowKind::Name, 0, OrientationNames},
    /* 14 */ {u"对齐", TRowKind::Name, 0, AlignmentNames},
    /* 15 */ {u"自适应宽度", TRowKind::Name, 0, BooleanNames},
    /* 16 */ {u"背景颜色", TRowKind::Dialog, 0, {}},
    /* 17 */ {u"左边距", TRowKind::Integer, 0, {}},
    /* 18 */ {u"上边距", TRowKind::Integer, 0, {}},
    /* 19 */ {u"高度", TRowKind::Integer, 0, {}},
    /* 20 */ {u"宽度", TRowKind::Integer, 0, {}},
    /* 21 */ {u"是否可见", TRowKind::Name, 0, BooleanNames},
}};
static_assert(rwVisible == PropRows.size());
static_assert(std::ranges::all_of(PropRows, [](const TPropRow& Row) {
    return (Row.Kind == TRowKind::Name) == !Row.Choices.empty();
}));

constexpr const TPropRow& PropRow(int Row) { return PropRows[static_cast<std::size_t>(Row - 1)]; }

// Pick lists by key, compared in this order. The alignment list starts with taCenter;
// the keys after it have no row in this sheet but are answered all the same.
constexpr std::array<const char*, 3> AlignmentChoices{"taCenter", "taLeftJustify", "taRightJustify"};
constexpr std::array<const char*, 4> BevelChoices{"bvLowered", "bvNone", "bvRaised", "bvSpace"};
constexpr std::array<const char*, 2> BorderStyleChoices{"bsNone", "bsSingle"};
constexpr std::array<const char*, 7> AlignChoices{"alBottom", "alClient", "alCustom", "alLeft",
                                                  "alNone",   "alRight",  "alTop"};

struct TPickList {
    std::u16string_view Key;
    Names Texts;
};

constexpr std::array<TPickList, 13> PickLists{{
    {PropRow(rwBarType).Key, BarTypeNames},
    {PropRow(rwCheckSum).Key, CheckSumNames},
    {PropRow(rwTextShow).Key, TextShowNames},
    {PropRow(rwTextPosition).Key, TextPositionNames},
    {PropRow(rwOrientation).Key, OrientationNames},
    /*  5 */ {PropRow(rwAlignment).Key, AlignmentChoices},
    {u"BevelInner", BevelChoices},
    {u"BevelOuter", BevelChoices},
    {u"BorderStyle", BorderStyleChoices},
    {u"Align", AlignChoices},
    /* 10 */ {PropRow(rwAutoWidth).Key, BooleanNames},
    {u"Ctl3D", BooleanNames},
    {PropRow(rwVisible).Key, BooleanNames},
}};

// The colour rows and the colour of the control each one shows and sets.
struct TSwatch {
    int Row;
    TColor (TBarCode::*Get)() const;
    void (TBarCode::*Set)(TColor);
};

constexpr std::array<TSwatch, 4> Swatches{{
    {rwColorBar, &TBarCode::ColorBar, &TBarCode::SetColorBar},
    {rwColorSpc, &TBarCode::ColorSpc, &TBarCode::SetColorSpc},
    {rwTextColor, &TBarCode::TextColor, &TBarCode::SetTextColor},
    {rwColor, &TPanel::Color, &TPanel::SetColor},
}};

const TSwatch* SwatchOf(int Row) {
    const auto Found = std::ranges::find(Swatches, Row, &TSwatch::Row);
    return Found == Swatches.end() ? nullptr : &*Found;
}

QString KeyOf(int Row) { return QStringView(PropRow(Row).Key).toString(); }

QString NameOf(Names Choices, int Value) {
    return Value >= 0 && static_cast<std::size_t>(Value) < Choices.size() ? QString::fromLatin1(Choices[Value])
                                                                          : QString();
}

// Reading a row never fails: a number row gives its default, a name row -1 for text that
// is none of its names.
struct TPropReader {
    const TValueSheet& Sheet;

    QString Text(int Row) const { return Sheet.Value(KeyOf(Row)); }
    int Integer(int Row) const { return StrToIntDef(Text(Row), PropRow(Row).Default); }
    double Real(int Row) const { return StrToFloatDef(Text(Row), PropRow(Row).Default); }
    bool IsTrue(int Row) const { return Text(Row) == QLatin1String(BooleanNames[0]); }
    int Choice(int Row) const {
        const QString Value = Text(Row);
        const Names Choices = PropRow(Row).Choices;
        for (std::size_t I = 0; I < Choices.size(); ++I)
            if (Value == QLatin1String(Choices[I])) return static_cast<int>(I);
        return -1;
    }
};

// Every row to the control in the sheet's fixed order, each setter the control's own with
// its limits and repaint; an error ends the apply at its row.
void ApplyPropRows(TBarCode& Control, const TPropReader& Read) {
    Control.SetAutoWidth(Read.IsTrue(rwAutoWidth));
    if (const int Type = Read.Choice(rwBarType); Type >= 0) Control.SetBarType(static_cast<TBarType>(Type));
    Control.SetBarCode(Read.Text(rwBarCode));
    Control.SetBarHeight(Read.Integer(rwBarHeight));
    if (const int Check = Read.Choice(rwCheckSum); Check >= 0) Control.SetCheckSum(static_cast<TCheckSum>(Check));
    Control.SetModul(Read.Integer(rwModul));
    Control.SetRatio(Read.Real(rwRatio));
    if (const int Show = Read.Choice(rwTextShow); Show >= 0) Control.SetTextShow(static_cast<TTextShow>(Show));
    if (const int Place = Read.Choice(rwTextPosition); Place >= 0)
        Control.SetTextPosition(static_cast<TTextPosition>(Place));
    if (const int Way = Read.Choice(rwOrientation); Way >= 0) Control.SetOrientation(static_cast<TOrientation>(Way));
    if (const int Align = Read.Choice(rwAlignment); Align >= 0) Control.SetAlignment(static_cast<TAlignment>(Align));
    Control.SetLeft(Read.Integer(rwLeft));
    Control.SetTop(Read.Integer(rwTop));
    Control.SetHeight(Read.Integer(rwHeight));
    Control.SetWidth(Read.Integer(rwWidth));
    Control.SetVisible(Read.IsTrue(rwVisible));
}

// What the status bar says when the ratio or the bar height changed for a 2-D symbol: they
// are kept for the types that have bars, and the matrix is drawn by its modules alone.
QString MatrixIgnores(const TBarCode& Control, double RatioBefore, int BarHeightBefore) {
    if (InfoOf(Control.BarType()).Shape != Dimension::Matrix) return {};
    if (Control.Ratio() == RatioBefore && Control.BarHeight() == BarHeightBefore) return {};
    return QStringLiteral("比例和条高不适用于二维码：已保留，二维码按模块大小绘制");
}

// Whether the text typed into a row still stands for the value the refill wrote back:
// the same number written another way ("2." for 2, "007" for 7), the start of a number
// while the row holds its default ("", "-", "$", "1e"), or the start of one of the row's
// names. Anything else is replaced by what the control really holds.
bool PropEditTypedStands(TValueSheet&, int ARow, const QString& Typed, const QString& Written) {
    if (ARow < 1 || ARow > static_cast<int>(PropRows.size())) return false;
    const TPropRow& Row = PropRow(ARow);
    switch (Row.Kind) {
    case TRowKind::Integer: {
        int TypedValue = 0;
        int WrittenValue = 0;
        if (TryStrToInt(Typed, TypedValue)) return TryStrToInt(Written, WrittenValue) && TypedValue == WrittenValue;
        // One more digit would make it a number.
        return TryStrToInt(Typed + u'0', TypedValue) && Written == IntToStr(Row.Default);
    }
    case TRowKind::Real: {
        double TypedValue = 0;
        double WrittenValue = 0;
        if (TryStrToFloat(Typed, TypedValue))
            return TryStrToFloat(Written, WrittenValue) && TypedValue == WrittenValue;
        return TryStrToFloat(Typed + u'0', TypedValue) && Written == FloatToStr(Row.Default);
    }
    case TRowKind::Name:
        return std::ranges::any_of(Row.Choices, [&](const char* Name) { return QLatin1String(Name).startsWith(Typed); });
    case TRowKind::Text:
    case TRowKind::Dialog:
        break;
    }
    return false;
}

// The control's font as the system draws it, which is what the font dialog opens on: the
// family put in place of one that is not installed (Courier New is Liberation Mono on
// Debian), its style, and a size in pixels as points at the screen's resolution.
QFont ResolvedFont(const TFontSpec& Spec, const QWidget& OnScreen) {
    QFont Font = ToQFont(Spec);
    const QFontInfo Drawn(Font);
    Font.setFamily(Drawn.family());
    // By its style's own name: the dialog matches styles by name and falls back to the
    // family's first one, which may be Bold Italic.
    Font.setStyleName(Drawn.styleName());
    if (Spec.PixelSize > 0) Font.setPointSizeF(Spec.PixelSize * 72.0 / OnScreen.logicalDpiY());
    return Font;
}

// Whether the dialog's answer is the font it was opened on: its size list may round
// a size like 8.64 points, which is still the same font.
bool SameFont(const QFont& Chosen, const QFont& Offered) {
    return Chosen.family() == Offered.family() && Chosen.bold() == Offered.bold() &&
           Chosen.italic() == Offered.italic() && Chosen.underline() == Offered.underline() &&
           Chosen.strikeOut() == Offered.strikeOut() && std::abs(Chosen.pointSizeF() - Offered.pointSizeF()) < 0.5;
}

}  // namespace

QStringList TfrmMain::PropKeys() {
    QStringList Keys;
    for (const TPropRow& Row : PropRows) Keys << QStringView(Row.Key).toString();
    return Keys;
}

void TfrmMain::ConnectPropSheet() {
    PropEdit->OnStringsChange = [this](TValueSheet& Sender) { PropEditStringsChange(&Sender); };
    PropEdit->OnGetPickList = [this](TValueSheet& Sender, const QString& Key, QStringList& Values) {
        PropEditGetPickList(Sender, Key, Values);
    };
    PropEdit->OnDrawCell = [this](TValueSheet& Sender, int ACol, int ARow, const QRect& Rect, QPainter& Painter) {
        PropEditDrawCell(Sender, ACol, ARow, Rect, Painter);
    };
    PropEdit->OnSelectCell = [this](TValueSheet& Sender, int ACol, int ARow, bool& CanSelect) {
        PropEditSelectCell(Sender, ACol, ARow, CanSelect);
    };
    PropEdit->OnTypedStands = PropEditTypedStands;
}

void TfrmMain::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    FitMinimumToScreen();
    if (QWindow* Handle = windowHandle()) Handle->installEventFilter(this);
    // Shown by the program, not given back by the window system after a minimise.
    if (!Event->spontaneous()) Guarded([this] { FormShow(this); });
}

void TfrmMain::FormShow(QObject*) {
    {
        PropEditFilling = true;
        struct Filled {
            bool& Flag;
            ~Filled() { Flag = false; }
        } Scope{PropEditFilling};
        auto Write = [this](int Row, const QString& Value) { PropEdit->SetValue(KeyOf(Row), Value); };
        Write(rwWidth, IntToStr(BarCode1->Width()));
        Write(rwLeft, IntToStr(BarCode1->Left()));
        Write(rwTop, IntToStr(BarCode1->Top()));
        Write(rwHeight, IntToStr(BarCode1->Height()));
        Write(rwBarType, NameOf(BarTypeNames, BarCode1->BarType()));
        Write(rwBarCode, BarCode1->BarCode());
        Write(rwBarHeight, IntToStr(BarCode1->BarHeight()));
        Write(rwCheckSum, NameOf(CheckSumNames, BarCode1->CheckSum() == csNone ? 0 : 1));
        Write(rwModul, IntToStr(BarCode1->Modul()));
        Write(rwRatio, FloatToStr(BarCode1->Ratio()));
        Write(rwTextShow, NameOf(TextShowNames, BarCode1->TextShow()));
        Write(rwTextPosition, NameOf(TextPositionNames, BarCode1->TextPosition()));
        Write(rwOrientation, NameOf(OrientationNames, BarCode1->Orientation()));
        Write(rwAlignment, NameOf(AlignmentNames, BarCode1->Alignment()));
        Write(rwAutoWidth, NameOf(BooleanNames, BarCode1->AutoWidth() ? 0 : 1));
        Write(rwVisible, NameOf(BooleanNames, BarCode1->Visible() ? 0 : 1));
    }
    BarCode1->Paint();
}

void TfrmMain::PropEditStringsChange(QObject* Sender) {
    if (PropEditFilling) return;
    // An error ends the apply at its row, before the redraw and the refill.
    const TPropReader Read{*PropEdit};
    const double RatioBefore = BarCode1->Ratio();
    const int BarHeightBefore = BarCode1->BarHeight();
    try {
        ApplyPropRows(*BarCode1, Read);
    } catch (const std::exception& Error) {
        // The panel says why, beside the box: what is wrong with the data as typed, or
        // the engine's word where the data itself has no fault.
        QString Finding = DataFinding(Read.Text(rwBarCode));
        if (Finding.isEmpty() && dynamic_cast<const EngineError*>(&Error)) Finding = QString::fromUtf8(Error.what());
        ShowFinding(Finding);
        throw;
    }
    QString Finding = DataFinding(BarCode1->BarCode());
    if (Finding.isEmpty()) Finding = MatrixIgnores(*BarCode1, RatioBefore, BarHeightBefore);
    ShowFinding(Finding);
    BarCode1->Paint();
    btnDrawClick(Sender);
    FormShow(Sender);
}

QString TfrmMain::DataFinding(const QString& Data) const {
    const TBarCode& Control = *BarCode1;
    if (Control.ChecksData()) return Control.DataRefusal(Data);
    const CheckMode Mode = Control.CheckSum() == csNone ? CheckMode::None : CheckMode::Modulo10;
    const auto Found = ValidateData(Control.BarType(), Data.toUtf8().toStdString(), Mode);
    // An empty control draws nothing, so it misstates nothing either.
    if (Found.empty() || Found.front().Id == MessageId::EmptyData) return {};
    return QString::fromStdString(DescribeFinding(Control.BarType(), Found.front(), Language::Chinese));
}

void TfrmMain::ShowFinding(const QString& Finding) {
    if (!Finding.isEmpty() || dxstsbr1->Text() == ShownFinding_) dxstsbr1->SetText(Finding);
    ShownFinding_ = Finding;
}

void TfrmMain::PropEditGetPickList(TValueSheet&, const QString& KeyName, QStringList& Values) {
    const auto Found = std::ranges::find_if(PickLists, [&](const TPickList& List) { return KeyName == QStringView(List.Key); });
    if (Found == PickLists.end()) return;
    for (const char* Text : Found->Texts) Values << QString::fromLatin1(Text);
}

void TfrmMain::PropEditDrawCell(TValueSheet& Sender, int ACol, int ARow, const QRect& Rect, QPainter& Painter) {
    if (ACol != 1) return;
    if (const TSwatch* Swatch = SwatchOf(ARow)) {
        // Two pixels inside the cell; the one-pixel outline lies on the outer pixels of
        // that rectangle (a QPainter outline covers one pixel more than the width).
        const QRect Inner = Rect.adjusted(2, 2, -2, -2);
        Painter.setRenderHint(QPainter::Antialiasing, false);
        Painter.setBrush(ToQColor((BarCode1->*Swatch->Get)()));
        Painter.setPen(QPen(Qt::black, 0));
        Painter.drawRect(Inner.adjusted(0, 0, -1, -1));
    } else if (ARow == rwFont) {
        // The control's whole font at the sheet's size, its top-left corner one pixel
        // inside the cell's.
        const TFontSpec& Spec = BarCode1->Font();
        QFont Font = ToQFont(Spec);
        const QFont& SheetFont = Sender.font();
        if (SheetFont.pixelSize() > 0)
            Font.setPixelSize(SheetFont.pixelSize());
        else
            Font.setPointSizeF(SheetFont.pointSizeF());
        Painter.setFont(Font);
        Painter.setPen(ToQColor(Spec.Color));
        // A name longer than the cell ends in an ellipsis, so that it shows it goes on.
        const QString Name = Painter.fontMetrics().elidedText(QString::fromUtf8(Spec.Name), Qt::ElideRight, Rect.width() - 1);
        Painter.drawText(Rect.left() + 1, Rect.top() + 1 + Painter.fontMetrics().ascent(), Name);
    }
}

void TfrmMain::PropEditSelectCell(TValueSheet& Sender, int ACol, int ARow, bool& CanSelect) {
    if (ACol != 1) return;
    if (const TSwatch* Swatch = SwatchOf(ARow)) {
        SelColor->setCurrentColor(ToQColor((BarCode1->*Swatch->Get)()));
        if (SelColor->exec() == QDialog::Accepted) (BarCode1->*Swatch->Set)(FromQColor(SelColor->selectedColor()));
        CanSelect = false;
    } else if (ARow == rwFont) {
        const QFont Offered = ResolvedFont(BarCode1->Font(), *BarCode1);
        SelFont->setCurrentFont(Offered);
        // OK on the font offered keeps the control's own, which may be named and sized
        // differently. The dialog has no colour: the font keeps the control's.
        if (SelFont->exec() == QDialog::Accepted && !SameFont(SelFont->selectedFont(), Offered))
            BarCode1->SetFont(FontSpecFromQFont(SelFont->selectedFont(), BarCode1->Font().Color));
        CanSelect = false;
    }
    // Swatches and the font name show the new values.
    Sender.viewport()->update();
    btnDrawClick(&Sender);
}

}  // namespace quorvel
