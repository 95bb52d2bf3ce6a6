// TBarCode: initial values, the layout arithmetic, the write rules of every setting, the
// data validation protocol, Assign, automatic width, About, and the symbol's pixels in the
// control's own image (read back with an independent decoder too).
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Decode.h"
#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "pBarCode.h"

namespace quorvel {
namespace {

// The message reads "the barcode must be numeric!", and the tests below expect it for refused Code
// 39 data as well as for EAN-13. What stands before it tells two paths apart: "12A4: " comes from
// a data write that was given up, while "AB : ", with a blank before the colon, is the error of a
// failed symbol drawing passed on unchanged.
const std::string Numeric = "条码必须是数字！";

// Counts paints; Fault, when set, runs first and may throw to stand for data that the
// engine cannot draw (Code 39 draws any data).
class ProbeBarCode : public TBarCode {
public:
    int Paints = 0;
    int Changes = 0;
    std::function<void(const QString& Data)> Fault;

    ProbeBarCode() {
        // The handler captures this object, so a copy of it goes on counting here. The Assign test
        // relies on that: the target takes over this handler and the source's Changes grows. The
        // probe therefore has to outlive any control that received its handler.
        OnChange = [this](TBarCode&) { ++Changes; };
    }
    // The count goes up before anything can throw, so Paints includes failed attempts while
    // Changes counts only the writes that reached OnChange. A refused "ab" that is then corrected
    // to "AB" gives two paints and one change.
    void Paint() override {
        ++Paints;
        // Fault is handed the stored data and not the argument of the write, so a test sees what
        // the control really tries to draw. An empty std::function must not be called, hence the
        // check.
        if (Fault) Fault(BarCode());
        TBarCode::Paint();
    }
    void ResetCounts() { Paints = Changes = 0; }
};

// Turns the outcome of a write into a string, so one comparison covers both success and failure.
// Only exceptions derived from std::exception are caught; anything else passes through to the test
// framework.
std::string MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const std::exception& Error) {
        return Error.what();
    }
    return "(no error)";
}

// Goes through QColor so that the result has the byte order of TColor and can be compared directly
// with the colour constants and with values such as 0x0000FF.
TColor ColorAt(const QImage& Image, int X, int Y) { return FromQColor(QColor(Image.pixel(X, Y))); }

// The smallest rectangle holding every pixel of the symbol (bar or space colour) inside Area.
QRect SymbolBox(const QImage& Image, const QRect& Area) {
    // A null QRect adds nothing to a union, so the first hit becomes the box itself. If no pixel
    // matches, the null rectangle is returned.
    QRect Box;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so both loops
    // include them.
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X) {
            // The test is on colour alone. White bevel edges or a white panel inside Area would
            // count as symbol, so callers pass an area that leaves the bevels out, and the symbol
            // must have its default colours.
            const TColor C = ColorAt(Image, X, Y);
            if (C == clBlack || C == clWhite) Box |= QRect(X, Y, 1, 1);
        }
    return Box;
}

// Waits, without a fixed sleep, until Done holds or two seconds pass.
bool ProcessEventsUntil(const std::function<bool()>& Done) {
    QElapsedTimer Clock;
    Clock.start();
    while (!Done() && Clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asks once more after the loop, so a condition met by the last round of events still counts
    // as success even when the two seconds have run out.
    return Done();
}

TEST(BarCodeControl, StartsWithTheInitialValuesAndPaintsNothing) {
    TBarCode Control;
    EXPECT_EQ(Control.BarType(), bcCode39);
    EXPECT_EQ(Control.BarCode(), QString());
    EXPECT_EQ(Control.BarHeight(), 0);
    EXPECT_EQ(Control.Modul(), 1);
    EXPECT_EQ(Control.Ratio(), 2.0);
    EXPECT_EQ(Control.CheckSum(), csNone);
    EXPECT_EQ(Control.ColorSpc(), 0xFFFFFFu);
    EXPECT_EQ(Control.ColorBar(), 0u);
    EXPECT_EQ(Control.Orientation(), toLeftRight);
    EXPECT_EQ(Control.TextShow(), tsNone);
    EXPECT_EQ(Control.TextPosition(), tpBottomCenter);
    EXPECT_EQ(Control.TextColor(), 0xFFFFFFu);
    EXPECT_FALSE(Control.AutoWidth());
    EXPECT_EQ(Control.HMargin(), 0);
    EXPECT_EQ(Control.Caption(), QString());
    EXPECT_EQ(Control.Alignment(), taCenter);
    EXPECT_FALSE(Control.OnChange);
    EXPECT_FALSE(Control.OnInvalidChar);
    // The image is created by the first repaint, so a null image shows that construction drew
    // nothing.
    EXPECT_TRUE(Control.Image().isNull());
}

// ---- Layout arithmetic -----------------------------------------------------------

struct PlaceCase {
    const char* Note;
    TOrientation Orientation;
    TAlignment Alignment;
    int Width, Height, B, F, BarHeight, SymbolWidth;
    TSymbolPlace Expected;
    // As a friend inside the struct this is found by the test framework through the argument's
    // type. Without it a failing case would be reported as a dump of bytes instead of its note.
    friend void PrintTo(const PlaceCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class SymbolPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SymbolPlacement, GivesAngleHeightAndPosition) {
    const PlaceCase& C = GetParam();
    // For 200 x 100 with B 3 and F 4 the automatic height is 100 - 1 - 4 - 2 * 3 = 89. Going left
    // to right, a symbol 120 wide starts at 3, ends flush at 200 - 4 - 3 - 120 = 73, or is centred
    // at (200 - 4 - 120) / 2 = 38. Turned by 180 degrees, start and end lie one lower, at 2 and
    // 72. A symbol longer than its side gets a negative position, such as 100 - 4 - 3 - 120 = -27,
    // and is not moved back inside.
    EXPECT_EQ(PlaceSymbol(C.Orientation, C.Alignment, C.Width, C.Height, C.B, C.F, C.BarHeight,
                          C.SymbolWidth),
              C.Expected);
}

// Fields of the expectation: angle, bar height, X, Y.
INSTANTIATE_TEST_SUITE_P(
    Frames, SymbolPlacement,
    ::testing::Values(
        // The two frame examples: 200 x 100, no bevels, symbol 120 wide.
        PlaceCase{"no border", toLeftRight, taCenter, 200, 100, 0, 0, 0, 120, {0, 99, 40, 0}},
        PlaceCase{"sunken border", toLeftRight, taCenter, 200, 100, 0, 4, 0, 120, {0, 95, 38, 0}},
        // 200 x 100, b 3, f 4, symbol 120: automatic H 89 across the height, 189 across the width.
        PlaceCase{"left to right, start", toLeftRight, taLeftJustify, 200, 100, 3, 4, 0, 120, {0, 89, 3, 3}},
        PlaceCase{"left to right, end", toLeftRight, taRightJustify, 200, 100, 3, 4, 0, 120, {0, 89, 73, 3}},
        PlaceCase{"left to right, centre", toLeftRight, taCenter, 200, 100, 3, 4, 0, 120, {0, 89, 38, 3}},
        PlaceCase{"right to left, start", toRightLeft, taLeftJustify, 200, 100, 3, 4, 0, 120, {180, 89, 2, 3}},
        PlaceCase{"right to left, end", toRightLeft, taRightJustify, 200, 100, 3, 4, 0, 120, {180, 89, 72, 3}},
        PlaceCase{"right to left, centre", toRightLeft, taCenter, 200, 100, 3, 4, 0, 120, {180, 89, 38, 3}},
        PlaceCase{"top to bottom, start", toTopBottom, taLeftJustify, 200, 100, 3, 4, 0, 120, {270, 189, 3, 3}},
        PlaceCase{"top to bottom, end", toTopBottom, taRightJustify, 200, 100, 3, 4, 0, 120, {270, 189, 3, -27}},
        PlaceCase{"top to bottom, centre", toTopBottom, taCenter, 200, 100, 3, 4, 0, 120, {270, 189, 3, -12}},
        PlaceCase{"bottom to top, start", toBottomTop, taLeftJustify, 200, 100, 3, 4, 0, 120, {90, 189, 3, 2}},
        PlaceCase{"bottom to top, end", toBottomTop, taRightJustify, 200, 100, 3, 4, 0, 120, {90, 189, 3, -28}},
        PlaceCase{"bottom to top, centre", toBottomTop, taCenter, 200, 100, 3, 4, 0, 120, {90, 189, 3, -12}},
        // div 2 truncates toward zero: (100 - 4 - 123) / 2 is -13, not -14.
        PlaceCase{"negative centre truncates", toTopBottom, taCenter, 200, 100, 3, 4, 0, 123, {270, 189, 3, -13}},
        // A stored bar height is used as it is, and centres across the bars.
        PlaceCase{"fixed height, horizontal", toLeftRight, taLeftJustify, 200, 100, 3, 4, 50, 120, {0, 50, 3, 23}},
        PlaceCase{"fixed height, vertical", toBottomTop, taLeftJustify, 200, 100, 3, 4, 51, 120, {90, 51, 72, 2}},
        PlaceCase{"other alignment centres", toLeftRight, static_cast<TAlignment>(7), 200, 100, 3, 4, 0, 120, {0, 89, 38, 3}},
        PlaceCase{"other orientation", static_cast<TOrientation>(4), taRightJustify, 200, 100, 3, 4, 50, 120, {0, 0, 0, 0}},
        // Sums beyond int saturate instead of wrapping.
        PlaceCase{"huge frame", toLeftRight, taRightJustify, 200, 100, std::numeric_limits<int>::max(), 4, 0,
                  std::numeric_limits<int>::max(), {0, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                  std::numeric_limits<int>::max()}}));

TEST(AutoWidthExtent, AddsMarginAndFrameOnBothSides) {
    // The extent is the symbol plus twice the sum of the other three: 120 + 2 * (10 + 3 + 4) =
    // 154.
    EXPECT_EQ(AutoWidthExtent(120, 10, 3, 4), 154);
    // 120 + 2 * -100 would be -80, so the result is held at zero.
    EXPECT_EQ(AutoWidthExtent(120, -100, 0, 0), 0) << "no negative size";
    // Twice the largest int does not fit in an int, so the sum has to be formed without wrapping
    // before it is cut to the largest size Qt allows a widget.
    EXPECT_EQ(AutoWidthExtent(120, std::numeric_limits<int>::max(), 0, 0), 16777215) << "widget limit";
}

// ---- Write rules -------------------------------------------------------------------

struct WriteCase {
    const char* Note;
    std::function<void(ProbeBarCode&)> Write;
    int Paints;  // repaints caused by the write (each one fires OnChange once)
    // May be empty, for cases in which the two counts say everything.
    std::function<void(ProbeBarCode&)> Check;
    friend void PrintTo(const WriteCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class WriteRules : public ::testing::TestWithParam<WriteCase> {};

// A 200 x 100 control without bevels or border (b 0, f 0), showing Code 39 "AB".
TEST_P(WriteRules, RepaintAndSignalOnlyOnEffectiveChanges) {
    const WriteCase& Case = GetParam();
    ProbeBarCode Control;
    Control.resize(200, 100);
    // Takes away the one-pixel outer bevel, so the largest bar height is simply 100 - 1 = 99
    // across the height, or 200 - 1 = 199 when the symbol stands upright. The bar height cases
    // depend on these numbers.
    Control.SetBevelOuter(bvNone);
    Control.SetBarCode(QStringLiteral("AB"));
    // The setup writes above have painted and signalled too, so the counts start again here.
    Control.ResetCounts();
    Case.Write(Control);
    EXPECT_EQ(Control.Paints, Case.Paints);
    // One expected number serves both counts because OnChange follows a repaint that succeeded.
    // All the cases in this table draw without error.
    EXPECT_EQ(Control.Changes, Case.Paints);
    // Calling an empty std::function would throw, and the table leaves Check empty in several
    // cases.
    if (Case.Check) Case.Check(Control);
}

// An effective change is judged on the value as it was passed. Writing -5 to a bar height of 0
// repaints once although 0 is stored again, while writing 0 does nothing. Out-of-range values are
// treated in two ways: a bar height falls back to automatic, whereas a module outside 1 to 49
// leaves the old one in place.
INSTANTIATE_TEST_SUITE_P(
    Properties, WriteRules,
    ::testing::Values(
        WriteCase{"same type", [](auto& C) { C.SetBarType(bcCode39); }, 0, {}},
        WriteCase{"new type", [](auto& C) { C.SetBarType(bcCode39Extended); }, 1,
                  [](auto& C) { EXPECT_EQ(C.BarType(), bcCode39Extended); }},
        WriteCase{"same data", [](auto& C) { C.SetBarCode(QStringLiteral("AB")); }, 0, {}},
        WriteCase{"new data", [](auto& C) { C.SetBarCode(QStringLiteral("A-B")); }, 1,
                  [](auto& C) { EXPECT_EQ(C.BarCode(), QStringLiteral("A-B")); }},
        WriteCase{"negative bar height is automatic", [](auto& C) { C.SetBarHeight(-5); }, 1,
                  [](auto& C) { EXPECT_EQ(C.BarHeight(), 0); }},
        WriteCase{"bar height at the limit", [](auto& C) { C.SetBarHeight(99); }, 1,
                  [](auto& C) { EXPECT_EQ(C.BarHeight(), 99); }},
        WriteCase{"bar height past the limit is automatic", [](auto& C) {
                      // 40 is in range and is stored with one repaint; 100 is one past the limit
                      // of 99, so it is stored as 0 with a second repaint. Starting from 40 shows
                      // that the old height is replaced and not kept.
                      C.SetBarHeight(40);
                      C.SetBarHeight(100);
                  }, 2, [](auto& C) { EXPECT_EQ(C.BarHeight(), 0); }},
        WriteCase{"vertical limit is the width", [](auto& C) {
                      // The orientation has to come first. Lying flat, 199 would be past the limit
                      // of 99 and would become 0.
                      C.SetOrientation(toBottomTop);
                      C.SetBarHeight(199);
                  }, 2, [](auto& C) { EXPECT_EQ(C.BarHeight(), 199); }},
        WriteCase{"same bar height", [](auto& C) { C.SetBarHeight(0); }, 0, {}},
        WriteCase{"module 0 ignored", [](auto& C) { C.SetModul(0); }, 0,
                  [](auto& C) { EXPECT_EQ(C.Modul(), 1); }},
        WriteCase{"module 50 ignored", [](auto& C) { C.SetModul(50); }, 0,
                  [](auto& C) { EXPECT_EQ(C.Modul(), 1); }},
        WriteCase{"module 49", [](auto& C) { C.SetModul(49); }, 1,
                  [](auto& C) { EXPECT_EQ(C.Modul(), 49); }},
        WriteCase{"same module", [](auto& C) { C.SetModul(1); }, 0, {}},
        WriteCase{"same ratio", [](auto& C) { C.SetRatio(2.0); }, 0, {}},
        WriteCase{"ratio that is not a number", [](auto& C) {
                      // NaN compares unequal even to itself, so a plain "is it different" test
                      // would let it through, and every further NaN write would repaint. It has to
                      // be refused explicitly.
                      C.SetRatio(std::numeric_limits<double>::quiet_NaN());
                  }, 0, [](auto& C) { EXPECT_EQ(C.Ratio(), 2.0); }},
        WriteCase{"ratio compared exactly", [](auto& C) { C.SetRatio(std::nextafter(2.0, 3.0)); }, 1,
                  [](auto& C) { EXPECT_EQ(C.Ratio(), std::nextafter(2.0, 3.0)); }},
        WriteCase{"ratio not clamped", [](auto& C) { C.SetRatio(5.0); }, 1,
                  [](auto& C) { EXPECT_EQ(C.Ratio(), 5.0); }},
        WriteCase{"check character", [](auto& C) {
                      // This case and the similar ones below first write the current value and
                      // then a new one. A total of one repaint proves both halves: the first write
                      // is ignored and the second takes effect.
                      C.SetCheckSum(csNone);
                      C.SetCheckSum(csModulo10);
                  }, 1, [](auto& C) { EXPECT_EQ(C.CheckSum(), csModulo10); }},
        WriteCase{"space colour", [](auto& C) {
                      C.SetColorSpc(clWhite);
                      C.SetColorSpc(0x00FFFF);
                  }, 1, [](auto& C) { EXPECT_EQ(C.ColorSpc(), 0x00FFFFu); }},
        WriteCase{"bar colour", [](auto& C) {
                      C.SetColorBar(clBlack);
                      C.SetColorBar(0xFF0000);
                  }, 1, [](auto& C) { EXPECT_EQ(C.ColorBar(), 0xFF0000u); }},
        WriteCase{"orientation", [](auto& C) {
                      C.SetOrientation(toLeftRight);
                      C.SetOrientation(toRightLeft);
                  }, 1, [](auto& C) { EXPECT_EQ(C.Orientation(), toRightLeft); }},
        WriteCase{"text display", [](auto& C) {
                      C.SetTextShow(tsNone);
                      C.SetTextShow(tsBoth);
                  }, 1, [](auto& C) { EXPECT_EQ(C.TextShow(), tsBoth); }},
        WriteCase{"text position", [](auto& C) {
                      C.SetTextPosition(tpBottomCenter);
                      C.SetTextPosition(tpTopLeft);
                  }, 1, [](auto& C) { EXPECT_EQ(C.TextPosition(), tpTopLeft); }},
        WriteCase{"text colour", [](auto& C) {
                      C.SetTextColor(clWhite);
                      C.SetTextColor(0x123456);
                  }, 1, [](auto& C) { EXPECT_EQ(C.TextColor(), 0x123456u); }},
        WriteCase{"automatic width", [](auto& C) {
                      C.SetAutoWidth(false);
                      C.SetAutoWidth(true);
                  }, 1, [](auto& C) { EXPECT_TRUE(C.AutoWidth()); }},
        WriteCase{"margin without automatic width", [](auto& C) { C.SetHMargin(10); }, 0,
                  [](auto& C) {
                      // The margin is stored although nothing is drawn, so it is ready when
                      // automatic width is switched on later.
                      EXPECT_EQ(C.HMargin(), 10);
                      EXPECT_EQ(C.Width(), 200);
                  }},
        WriteCase{"margin with automatic width", [](auto& C) {
                      // Switching on and the new margin repaint once each, and the repeated margin
                      // does not, which makes two. With neither bevel nor border here, the width
                      // is the symbol plus 2 * 10.
                      C.SetAutoWidth(true);
                      C.SetHMargin(10);
                      C.SetHMargin(10);
                  }, 2, [](auto& C) { EXPECT_EQ(C.Width(), C.BarcodeWidthOf() + 20); }},
        WriteCase{"credit line", [](auto& C) { C.SetAbout(QStringLiteral("other")); }, 0,
                  [](auto& C) { EXPECT_NE(C.About(), QStringLiteral("other")); }}));

TEST(BarCodeErrors, PaintingErrorsLeaveTheWriteAndSkipOnChange) {
    ProbeBarCode Control;
    Control.resize(200, 100);
    Control.SetBarCode(QStringLiteral("AB"));
    Control.ResetCounts();

    // Without a handler the type's error leaves the write; the new type stays.
    EXPECT_EQ(MessageOf([&] { Control.SetBarType(bcCodeEAN13); }), "AB : " + Numeric);
    // The type is stored before the repaint and is not rolled back when that fails, so the control
    // is left with a type that cannot draw its data.
    EXPECT_EQ(Control.BarType(), bcCodeEAN13);
    // Every later repaint fails the same way, after the value is stored.
    EXPECT_EQ(MessageOf([&] { Control.SetModul(3); }), "AB : " + Numeric);
    EXPECT_EQ(Control.Modul(), 3);
    EXPECT_EQ(MessageOf([&] { Control.SetHMargin(4); }), "(no error)") << "no repaint, no error";
    EXPECT_EQ(MessageOf([&] { Control.Paint(); }), "AB : " + Numeric);
    // The three attempts are the type write, the module write and the direct Paint. The margin
    // write adds none because automatic width is off.
    EXPECT_EQ(Control.Paints, 3);
    EXPECT_EQ(Control.Changes, 0);

    // An error thrown by OnChange travels out of the write as it is.
    ProbeBarCode Other;
    // Replaces the probe's counting handler. The control has no data yet, and its repaint still
    // succeeds, which is why the write gets as far as OnChange.
    Other.OnChange = [](TBarCode&) { throw std::runtime_error("from OnChange"); };
    EXPECT_EQ(MessageOf([&] { Other.SetModul(2); }), "from OnChange");
}

TEST(BarCodeErrors, TypeErrorGoesToTheHandlerWithTheStoredData) {
    ProbeBarCode Control;
    Control.resize(200, 100);
    Control.SetBarCode(QStringLiteral("AB"));
    std::vector<QString> Seen;
    // The handler receives the control's data by reference, so assigning to Barcode is the way to
    // change it. After a type write there is no second attempt, unlike the data write, which tries
    // the handler's reply again.
    Control.OnInvalidChar = [&](TBarCode& Sender, QString& Barcode) {
        EXPECT_EQ(&Sender, &Control);
        Seen.push_back(Barcode);
        Barcode = QStringLiteral("123");
    };
    Control.ResetCounts();
    EXPECT_EQ(MessageOf([&] { Control.SetBarType(bcCodeEAN13); }), "(no error)");
    EXPECT_EQ(Seen, std::vector<QString>{QStringLiteral("AB")});
    EXPECT_EQ(Control.BarType(), bcCodeEAN13);
    // The handler wrote the control's own data, and nothing repainted after it.
    EXPECT_EQ(Control.BarCode(), QStringLiteral("123"));
    // The one paint is the failed attempt with "AB". The symbol for "123" is left for a later
    // repaint, and OnChange stays silent because no repaint succeeded.
    EXPECT_EQ(Control.Paints, 1);
    EXPECT_EQ(Control.Changes, 0);
}

// Only the engine's refusal of the data is the handler's: a picture too large for memory
// or memory running out is no fault of the data, and goes to the caller untouched.
TEST(BarCodeErrors, OnlyEngineErrorsGoToTheHandler) {
    for (const bool PictureTooLarge : {true, false}) {
        ProbeBarCode Control;
        Control.resize(200, 100);
        Control.SetBarCode(QStringLiteral("AB"));
        int Calls = 0;
        Control.OnInvalidChar = [&](TBarCode&, QString& Barcode) {
            ++Calls;
            Barcode = QStringLiteral("CD");
        };
        // The resize stands outside MessageOf, so it is expected to pass quietly; the failure has
        // to come from the repaints that the two writes below cause.
        if (PictureTooLarge) Control.resize(16777215, 41);
        else Control.Fault = [](const QString&) { throw std::bad_alloc(); };
        SCOPED_TRACE(PictureTooLarge ? "picture too large" : "out of memory");
        // Only the presence of an error is checked, because the text of std::bad_alloc differs
        // between standard libraries. Both the data write and the type write are tried, as each
        // has its own way to the handler.
        EXPECT_NE(MessageOf([&] { Control.SetBarCode(QStringLiteral("EF")); }), "(no error)");
        EXPECT_NE(MessageOf([&] { Control.SetBarType(bcCode128B); }), "(no error)");
        EXPECT_EQ(Calls, 0);
    }
}

// ---- Data validation -------------------------------------------------------------------

struct ValidationCase {
    const char* Note;
    TBarType BarType;
    QString Written;
    std::vector<QString> Replies;  // what the handler leaves in turn; none: no handler
    bool Throws = false;           // the handler throws at its last reply instead
    std::string Error;             // "(no error)" when accepted
    QString Stored;                // BarCode afterwards
    int Calls;                     // handler calls
    int Paints;
    int Changes;
    friend void PrintTo(const ValidationCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class DataValidation : public ::testing::TestWithParam<ValidationCase> {};

// The control starts with data "5"; the probe makes any lower-case data fail to draw.
TEST_P(DataValidation, FollowsTheRetryProtocol) {
    const ValidationCase& Case = GetParam();
    ProbeBarCode Control;
    Control.resize(200, 100);
    // A single digit is accepted by the numeric types and by Code 39 alike, so neither setup write
    // throws. Fault is installed after them and can only affect the write under test.
    Control.SetBarCode(QStringLiteral("5"));
    Control.SetBarType(Case.BarType);
    Control.Fault = [](const QString& Data) {
        // It must be an EngineError, since any other type would go past the handler to the caller.
        // Comparing with the upper-case form catches "ab" and "é" but lets "5", "AB" and digits
        // through.
        if (Data != Data.toUpper()) throw EngineError("cannot draw " + Data.toStdString());
    };
    int Calls = 0;
    // Without replies OnInvalidChar stays empty, which is itself a case: the refused data then
    // leads straight to the error.
    if (!Case.Replies.empty())
        Control.OnInvalidChar = [&](TBarCode&, QString& Barcode) {
            // The last reply is repeated if the handler is called more often than planned. With
            // {"12B", "9"} the calls give "12B", "9", "9" and so on, so a surplus call shows up in
            // the count and not as an access past the end.
            const QString& Reply = Case.Replies[std::min<std::size_t>(Calls, Case.Replies.size() - 1)];
            ++Calls;
            // Calls has already been raised, so it equals the number of replies exactly at the
            // last one. The throw comes before the assignment, which means the last reply of a
            // throwing case is never handed over.
            if (Case.Throws && Calls == int(Case.Replies.size())) throw std::runtime_error("handler gave up");
            Barcode = Reply;
        };
    Control.ResetCounts();
    // The retry ends when the handler hands back the value first written, and the error names that
    // value. For EAN-13, "12A4" is refused, "x" is refused, then "12A4" returns: two calls, no
    // paint, and "5" is still stored.
    EXPECT_EQ(MessageOf([&] { Control.SetBarCode(Case.Written); }), Case.Error);
    // With Code 39 each attempt is stored before it is drawn. "ab" fails, the reply "cd" is stored
    // and fails, and the reply "ab" ends the retry without being stored. So "cd" remains, after
    // two calls and two paints, although the message speaks of "ab".
    EXPECT_EQ(Control.BarCode(), Case.Stored);
    EXPECT_EQ(Calls, Case.Calls);
    EXPECT_EQ(Control.Paints, Case.Paints);
    EXPECT_EQ(Control.Changes, Case.Changes);
}

// One letter among digits, so the test for numeric data refuses it before anything is stored or
// painted.
const QString Bad = QStringLiteral("12A4");

// Blanks around the digits pass the numeric test, yet the data is stored with them and the engine
// then refuses it. That gives one paint, the stored text unchanged, and the engine's form of the
// message with a blank before the colon.
INSTANTIATE_TEST_SUITE_P(
    Protocol, DataValidation,
    ::testing::Values(
        // Numeric-only types test the data before storing it.
        ValidationCase{"numeric, no handler", bcCodeEAN13, Bad, {}, false, "12A4: " + Numeric, "5", 0, 0, 0},
        ValidationCase{"numeric, handler fixes", bcCodeEAN13, Bad, {"1234"}, false, "(no error)", "1234", 1, 1, 1},
        ValidationCase{"numeric, handler keeps", bcCodeEAN13, Bad, {Bad}, false, "12A4: " + Numeric, "5", 1, 0, 0},
        ValidationCase{"numeric, second reply fixes", bcCodeEAN13, Bad, {"12B", "9"}, false, "(no error)", "9", 2, 1, 1},
        ValidationCase{"numeric, handler returns to the value", bcCodeEAN13, Bad, {"x", Bad}, false,
                       "12A4: " + Numeric, "5", 2, 0, 0},
        ValidationCase{"numeric, handler throws", bcCodeEAN13, Bad, {"x"}, true, "handler gave up", "5", 1, 0, 0},
        ValidationCase{"numeric, blanks around the digits", bcCodeEAN13, QStringLiteral(" \t123 "), {}, false,
                       " \t123  : " + Numeric, QStringLiteral(" \t123 "), 0, 1, 0},
        // Only blanks: nothing is left to test, so the control passes it on to the engine.
        ValidationCase{"numeric, only blanks", bcCodeEAN13, QStringLiteral("  "), {}, false, "   : " + Numeric,
                       QStringLiteral("  "), 0, 1, 0},
        // Other types store first and learn of bad data from the failed repaint.
        ValidationCase{"other, no handler", bcCode39, "ab", {}, false, "ab: " + Numeric, "ab", 0, 1, 0},
        ValidationCase{"other, handler fixes", bcCode39, "ab", {"AB"}, false, "(no error)", "AB", 1, 2, 1},
        ValidationCase{"other, handler keeps", bcCode39, "ab", {"ab"}, false, "ab: " + Numeric, "ab", 1, 1, 0},
        ValidationCase{"other, second reply fixes", bcCode39, "ab", {"cd", "CD"}, false, "(no error)", "CD", 2, 3, 1},
        ValidationCase{"other, handler returns to the value", bcCode39, "ab", {"cd", "ab"}, false,
                       "ab: " + Numeric, "cd", 2, 2, 0},
        ValidationCase{"UTF-8 in the message", bcCode39, QStringLiteral("é"), {}, false, "é: " + Numeric,
                       QStringLiteral("é"), 0, 1, 0}));

// ---- Assign, automatic width, About ------------------------------------------------

TEST(BarCodeAssign, CopiesSymbolSettingsWithoutRepainting) {
    ProbeBarCode Source;
    Source.resize(300, 120);
    Source.SetBarCode(QStringLiteral("XY"));
    Source.SetBarType(bcCode39Extended);
    // Set before the bar height, because the limit for the height depends on the orientation.
    Source.SetOrientation(toTopBottom);
    Source.SetModul(3);
    Source.SetRatio(2.5);
    Source.SetColorSpc(0x00FFFF);
    Source.SetColorBar(0x800000);
    Source.SetBarHeight(40);
    Source.SetCheckSum(csModulo10);
    Source.SetTextColor(0x00FF00);
    Source.SetTextShow(tsBoth);
    Source.SetTextPosition(tpTopRight);
    Source.SetHMargin(7);
    Source.SetAutoWidth(true);
    bool SourceHandler = false;
    Source.OnInvalidChar = [&](TBarCode&, QString&) { SourceHandler = true; };

    ProbeBarCode Target;
    bool TargetHandler = false;
    Target.OnInvalidChar = [&](TBarCode&, QString&) { TargetHandler = true; };
    // Taken after the setup, whose writes were counted as well, so that the check below sees just
    // the one change that Target causes.
    const int SourceChanges = Source.Changes;
    Target.Assign(&Source);

    // Copying has to store the values without going through the setters' repaint; the new settings
    // become visible at the target's next repaint.
    EXPECT_EQ(Target.Paints, 0);
    EXPECT_EQ(Target.BarCode(), QStringLiteral("XY"));
    EXPECT_EQ(Target.BarType(), bcCode39Extended);
    EXPECT_EQ(Target.Orientation(), toTopBottom);
    EXPECT_EQ(Target.Modul(), 3);
    EXPECT_EQ(Target.Ratio(), 2.5);
    EXPECT_EQ(Target.ColorSpc(), 0x00FFFFu);
    EXPECT_EQ(Target.ColorBar(), 0x800000u);
    EXPECT_EQ(Target.BarHeight(), 40);
    EXPECT_EQ(Target.CheckSum(), csModulo10);
    EXPECT_EQ(Target.TextColor(), 0x00FF00u);
    EXPECT_EQ(Target.TextShow(), tsBoth);
    EXPECT_EQ(Target.TextPosition(), tpTopRight);
    EXPECT_EQ(Target.HMargin(), 7);
    // The source had automatic width on, so false shows that this setting is left out of the copy
    // and the target does not begin to resize itself.
    EXPECT_FALSE(Target.AutoWidth());

    // OnChange is the source's handler now; OnInvalidChar stayed the target's own.
    Target.SetModul(4);
    EXPECT_EQ(Source.Changes, SourceChanges + 1);
    QString Data;
    // Called directly, since this is about which handler is installed and not about when the
    // control calls it.
    Target.OnInvalidChar(Target, Data);
    EXPECT_TRUE(TargetHandler);
    EXPECT_FALSE(SourceHandler);
}

TEST(BarCodeAssign, IgnoresOtherSources) {
    TBarCode Target;
    Target.SetBarCode(QStringLiteral("AB"));
    TPanel Panel;
    QObject Plain;
    const std::vector<const QObject*> Sources{&Panel, &Plain, nullptr};
    for (const QObject* Source : Sources) {
        // A plain panel, an unrelated object and a null pointer must all be accepted quietly. The
        // test reads the data back after each one.
        Target.Assign(Source);
        EXPECT_EQ(Target.BarCode(), QStringLiteral("AB"));
    }
}

TEST(BarCodeAutoWidth, SizesTheExtentAlongTheSymbol) {
    // b = 2 + 1 + 1 = 4, f = 4.
    TBarCode Control;
    Control.resize(300, 120);
    Control.SetBorderWidth(2);
    Control.SetBevelInner(bvLowered);
    Control.SetBorderStyle(bsSingle);
    Control.SetBarCode(QStringLiteral("AB"));
    const int W = Control.BarcodeWidthOf();
    // Code 39 builds a character from nine elements, three of them wide. With module 1 and ratio
    // 2.0 that is 6 + 3 * 2 = 12 pixels, and 4 * 12 + 3 gaps = 51. The pixel tests below use the
    // same 51.
    ASSERT_EQ(W, 51) << "Code 39 *AB*: four characters of 12 modules and three gaps";

    Control.SetHMargin(10);
    EXPECT_EQ(Control.Width(), 300) << "margin alone changes nothing";
    Control.SetAutoWidth(true);
    // 51 + 2 * (10 + 4 + 4) = 87: margin, bevels and border count once at each end. The height is
    // not touched while the symbol lies flat.
    EXPECT_EQ(Control.Width(), W + 2 * (10 + 4 + 4));
    EXPECT_EQ(Control.Height(), 120);
    EXPECT_EQ(Control.Image().size(), QSize(W + 36, 120)) << "painted at the new size";

    Control.SetOrientation(toBottomTop);
    // Turning the symbol upright applies the same 87 to the height, now the side along the symbol.
    EXPECT_EQ(Control.Height(), W + 36);

    // The argument takes the place of the stored margin of 10: 51 + 2 * (0 + 4 + 4) = 67. The call
    // both returns this extent and resizes the control.
    EXPECT_EQ(Control.AdjustAutoWidth(0), W + 16);
    EXPECT_EQ(Control.Height(), W + 16);
}

TEST(BarCodeAbout, IsAFixedCreditLine) {
    TBarCode Control;
    const QString Line = Control.About();
    EXPECT_TRUE(Line.contains(QStringLiteral("Brantvik")));
    EXPECT_TRUE(Line.contains(QStringLiteral(QUORVEL_MAKER_URL)));
    // Loading a form writes the stored text through the property system.
    EXPECT_TRUE(Control.setProperty("About", QStringLiteral("stored with a form")));
    EXPECT_EQ(Control.property("About").toString(), Line);
}

// ---- Pixels of the control's image -------------------------------------------------------

struct PixelCase {
    TOrientation Orientation;
    TAlignment Alignment;
    QRect Symbol;  // in image pixels
    friend void PrintTo(const PixelCase& Case, std::ostream* Out) {
        *Out << "orientation " << int(Case.Orientation) << ", alignment " << int(Case.Alignment);
    }
};

class SymbolPixels : public ::testing::TestWithParam<PixelCase> {};

// 220 x 120 with a sunken border (f 4, client from 2,2), raised outer bevel, border band 2
// and lowered inner bevel (b 4): the inner area is x 6-213, y 6-113. Code 39 "AB" is 51 wide.
// Along the symbol: start at the inner edge, end at the far inner edge, centre at
// (extent - f - 51) div 2 (turned by 180 or 90 degrees, the centre lands one pixel on).
// Across the bars the automatic height fills the inner area.
TEST_P(SymbolPixels, LieWhereTheLayoutPutsThem) {
    const PixelCase& Case = GetParam();
    TBarCode Control;
    Control.resize(220, 120);
    Control.SetBorderWidth(2);
    Control.SetBevelInner(bvLowered);
    Control.SetBorderStyle(bsSingle);
    Control.SetAlignment(Case.Alignment);
    Control.SetBarCode(QStringLiteral("AB"));
    Control.SetOrientation(Case.Orientation);
    Control.RefreshBarcode();
    // The border takes 2 pixels and the bevels 4 on each side, so the inner area starts at 6 and
    // measures 220 - 12 by 120 - 12. Centred, the symbol starts at (220 - 4 - 51) / 2 = 82 inside
    // the client area, which is 84 in the image. Searching only the inner area keeps the white
    // bevel edge out of the box.
    EXPECT_EQ(SymbolBox(Control.Image(), QRect(6, 6, 208, 108)), Case.Symbol);
    EXPECT_EQ(ColorAt(Control.Image(), 0, 0), clBtnShadow) << "window border";
    EXPECT_EQ(ColorAt(Control.Image(), 2, 2), clBtnHighlight) << "outer bevel";
    // On the diagonal the outer bevel is pixel 2, the band of width 2 is pixels 3 and 4, and the
    // inner bevel is pixel 5, right before the symbol area at 6. A lowered bevel is dark at its
    // top left, a raised one light.
    EXPECT_EQ(ColorAt(Control.Image(), 5, 5), clBtnShadow) << "inner bevel";
}

INSTANTIATE_TEST_SUITE_P(
    Layout, SymbolPixels,
    ::testing::Values(PixelCase{toLeftRight, taLeftJustify, QRect(6, 6, 51, 108)},
                      PixelCase{toLeftRight, taRightJustify, QRect(163, 6, 51, 108)},
                      PixelCase{toLeftRight, taCenter, QRect(84, 6, 51, 108)},
                      PixelCase{toRightLeft, taLeftJustify, QRect(6, 6, 51, 108)},
                      PixelCase{toRightLeft, taRightJustify, QRect(163, 6, 51, 108)},
                      PixelCase{toRightLeft, taCenter, QRect(85, 6, 51, 108)},
                      PixelCase{toTopBottom, taLeftJustify, QRect(6, 6, 208, 51)},
                      PixelCase{toTopBottom, taRightJustify, QRect(6, 63, 208, 51)},
                      PixelCase{toTopBottom, taCenter, QRect(6, 34, 208, 51)},
                      PixelCase{toBottomTop, taLeftJustify, QRect(6, 6, 208, 51)},
                      PixelCase{toBottomTop, taRightJustify, QRect(6, 63, 208, 51)},
                      PixelCase{toBottomTop, taCenter, QRect(6, 35, 208, 51)}));

// SymbolPixels is only a suite name here and the fixture is not used. The parameterised cases are
// registered with the prefix Layout, so the two groups do not collide.
TEST(SymbolPixels, FixedBarHeightAndColours) {
    TBarCode Control;
    Control.resize(200, 100);
    Control.SetBevelOuter(bvNone);
    Control.SetAlignment(taLeftJustify);
    Control.SetBarCode(QStringLiteral("AB"));
    Control.SetBarHeight(20);
    Control.SetColorBar(0x0000FF);
    Control.SetColorSpc(0x00FF00);
    // Rows (100 - 20) div 2 = 40 to 60; the start character begins with a bar, then a space.
    EXPECT_EQ(ColorAt(Control.Image(), 0, 40), 0x0000FFu);
    // Both end rows belong to the bar, so a height of 20 covers 21 rows, 40 to 60. Rows 39 and 61
    // below must already show the panel.
    EXPECT_EQ(ColorAt(Control.Image(), 0, 60), 0x0000FFu);
    // With module 1 the first bar is a single pixel wide at x 0, so x 1 already lies in the space
    // after it.
    EXPECT_EQ(ColorAt(Control.Image(), 1, 50), 0x00FF00u);
    EXPECT_EQ(ColorAt(Control.Image(), 0, 39), clBtnFace);
    EXPECT_EQ(ColorAt(Control.Image(), 0, 61), clBtnFace);
}

TEST(SymbolPixels, DecodeBackInEveryOrientation) {
    for (TOrientation Orientation : {toLeftRight, toRightLeft, toTopBottom, toBottomTop}) {
        SCOPED_TRACE(int(Orientation));
        TBarCode Control;
        Control.resize(300, 300);
        // The white panel and the margin of 20 pixels, ten modules of 2, give the decoder the
        // light zone that Code 39 needs before and after the symbol.
        Control.SetColor(clWhite);
        Control.SetModul(2);
        Control.SetHMargin(20);
        Control.SetAutoWidth(true);
        Control.SetOrientation(Orientation);
        Control.SetBarCode(QStringLiteral("CODE-39"));
        // Kept in a variable because constBits() points into this image, which has to live until
        // decoding is done. QImage pads its rows to multiples of four bytes, so the row length is
        // passed along with the width.
        const QImage Grey = Control.Image().convertToFormat(QImage::Format_Grayscale8);
        const test::Decoded Result =
            test::DecodeLuminance(Grey.constBits(), Grey.width(), Grey.height(), int(Grey.bytesPerLine()));
        ASSERT_TRUE(Result.Found) << Result.Error;
        EXPECT_EQ(Result.Format, "Code39");
        // The start and stop characters that frame the data in Code 39 are not part of the decoded
        // text.
        EXPECT_EQ(Result.Text, "CODE-39");
    }
}

TEST(SymbolPixels, PaintEventsRepaintAndReportErrorsAfterwards) {
    // grab() runs the paint event the way the window system would.
    TBarCode Control;
    Control.resize(200, 100);
    Control.SetBarCode(QStringLiteral("AB"));
    QString Reported;
    Control.OnPaintError = [&](TPanel&, const QString& Message) { Reported = Message; };
    // Inside the raised bevel, whose light edge is white too.
    const QRect Inside = Control.Image().rect().adjusted(1, 1, -1, -1);
    // (200 - 51) / 2 is 74 after truncation, the centred start of the symbol.
    EXPECT_EQ(SymbolBox(Control.Image(), Inside).left(), (200 - 51) / 2);

    // A panel setting repaints on the next paint event, not at once.
    Control.SetAlignment(taLeftJustify);
    EXPECT_EQ(SymbolBox(Control.Image(), Inside).left(), (200 - 51) / 2);
    Control.grab();
    // Left-justified, the symbol starts right after the one-pixel outer bevel.
    EXPECT_EQ(SymbolBox(Control.Image(), Inside).left(), 1);

    try {
        // Called as a plain write, this throws to its caller. The error is expected and dropped,
        // but the type stays, so the paint event below meets data it cannot draw.
        Control.SetBarType(bcCodeEAN13);
    } catch (const EngineError&) {
    }
    Control.SetColor(0x00FFFF);
    Control.grab();  // no exception leaves the paint event
    EXPECT_TRUE(Reported.isEmpty()) << "not from inside the paint event";
    // The report arrives through the event loop, so events must be processed before it can be
    // seen; checking straight after grab() finds nothing.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !Reported.isEmpty(); }));
    EXPECT_EQ(Reported, QString::fromUtf8("AB : " + Numeric));
    // With no symbol drawn, the middle of the control shows the new panel colour.
    EXPECT_EQ(ColorAt(Control.Image(), 100, 50), 0x00FFFFu) << "the panel painted before the error";
}

// ---- Drawing elsewhere ---------------------------------------------------------------------

TEST(BarCodeOutput, DrawOnCanvasAndPrintOutPassTheControlsSettings) {
    TBarCode Control;
    Control.SetBarCode(QStringLiteral("AB"));
    Control.SetModul(2);
    Control.SetColorBar(0x0000FF);
    Control.SetColorSpc(0x00FF00);

    test::RecordingCanvas Surface;
    Control.DrawOnCanvas(Surface, 10, 20, 30, 0);
    std::vector<test::CanvasCall> Polygons = Surface.Of(test::CallKind::Polygon);
    ASSERT_FALSE(Polygons.empty());
    // The first bar of the start character, module 2, from the given place at the given height.
    EXPECT_EQ(Polygons.front().Points, (std::vector<TPoint>{{10, 20}, {10, 50}, {11, 50}, {11, 20}}));
    EXPECT_EQ(Polygons.front().Brush.Color, 0x0000FFu);
    // Spaces are drawn as polygons of their own, in turn with the bars, so the second one carries
    // the space colour.
    EXPECT_EQ(Polygons[1].Brush.Color, 0x00FF00u);

    // Printer: 1 inch left, 0.5 inch top, 1 inch high, module 0.01 inch, at 600 pixels per inch.
    test::RecordingPrinter Target;
    // At 600 pixels per inch the left edge is 600, the top 300 and the bottom 300 + 600 = 900. A
    // module of 0.01 inch is 6 pixels, so the first bar covers 600 to 605, its right edge being
    // the last pixel inside it, just as module 2 above gives 10 to 11.
    Control.PrintOut(Target, 1, 1.0, 0.5, 1.0, 0.01, 0);
    Polygons = Target.Page.Of(test::CallKind::Polygon);
    ASSERT_FALSE(Polygons.empty());
    EXPECT_EQ(Polygons.front().Points, (std::vector<TPoint>{{600, 300}, {600, 900}, {605, 900}, {605, 300}}));
}

TEST(BarCodeOutput, PrintedTextKeepsItsPhysicalSize) {
    // 12 pixels on a 96 dpi screen are 9 points; on a 1200 dpi page that is 150 pixels, not 12.
    TBarCode Control;
    Control.SetBarCode(QStringLiteral("AB"));
    Control.SetTextShow(tsBarCode);
    TFontSpec Font = Control.Font();
    // The size is given in pixels alone. A printout that took over this number would shrink with
    // the printer's resolution.
    Font.Size = 0;
    Font.PixelSize = 12;
    Control.SetFont(Font);
    test::RecordingPrinter Target;
    Control.PrintOut(Target, 0, 10, 10, 30, 0.35, 0);
    const std::vector<test::CanvasCall> Texts = Target.Page.Of(test::CallKind::TextOut);
    ASSERT_EQ(Texts.size(), 1u);
    // The pixel size must be cleared and the size given in points, a unit that does not depend on
    // the resolution of the page.
    EXPECT_EQ(Texts.front().Font.PixelSize, 0);
    // Uses the control's own resolution so that the test holds on any screen: at 96 dpi it is 12 *
    // 72 / 96 = 9, at 120 dpi 7.2, rounded to 7.
    EXPECT_EQ(Texts.front().Font.Size, RoundToInt(12 * 72.0 / Control.logicalDpiY()));
}

}  // namespace
}  // namespace quorvel
