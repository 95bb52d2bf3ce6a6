// The label library: a label spec in, a checked and completed symbol with its sizes in
// whole dots out, drawn with its quiet zones and text, or the reason it cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../support/RecordingCanvas.h"
#include "Label.h"
#include "Layout.h"
#include "Prepare.h"

namespace quorvel {
namespace {

// The box of every fill in Color: columns Left..Right, rows Top..Bottom, inclusive.
struct Box {
    int Left = 1 << 30, Top = 1 << 30, Right = -(1 << 30), Bottom = -(1 << 30);
};
Box FilledBox(const test::RecordingCanvas& Surface, TColor Color) {
    Box Found;
    for (const test::CanvasCall& Call : Surface.Calls)
        if (Call.Kind == test::CallKind::Polygon && Call.Brush.Color == Color)
            for (const TPoint& P : Call.Points) {
                Found.Left = std::min(Found.Left, P.x);
                Found.Right = std::max(Found.Right, P.x);
                Found.Top = std::min(Found.Top, P.y);
                Found.Bottom = std::max(Found.Bottom, P.y);
            }
    return Found;
}

label::LabelSpec OnPaper(TBarType Type, double XDimMm, int Dpi) {
    label::LabelSpec Spec;
    Spec.BarType = Type;
    Spec.XDim = label::PaperSize{XDimMm, label::SizeUnit::Millimetres};
    Spec.Dpi = Dpi;
    Spec.DpiGiven = true;
    Spec.BarColor = 0x000001;
    Spec.SpaceColor = 0xFFFFFE;
    return Spec;
}

// An EAN-13 at 100 % for a 300-dpi printer: a module of 4 dots (0.33 mm is 3.9), the
// standard's 69.24 modules of bar height, the guards 5 modules lower, 11 and 7 modules of
// quiet zone, the check digit added.
TEST(Label, AnEan13AtNominalSizeIsMadeToTheStandard) {
    label::LabelSpec Spec = OnPaper(bcCodeEAN13, 0.33, 300);
    EXPECT_TRUE(label::ResolveSizes(Spec).empty());
    EXPECT_EQ(Spec.Modul, 4);
    EXPECT_EQ(Spec.Height, 277);
    const label::PreparedSymbol Label = label::PrepareSymbol(Spec, "400638133393");
    EXPECT_EQ(Label.Encoded.Text, "4006381333931");
    ASSERT_TRUE(Label.Retail);
    EXPECT_TRUE(Label.Retail->Computed);
    EXPECT_EQ(Label.Dots.ModuleDots(), 4);
    EXPECT_EQ(WidthDotsOf(Label.Encoded, Label.Dots), 95 * 4);

    test::RecordingCanvas Surface;
    label::DrawLabel(Surface, Label, Spec);
    const Box Bars = FilledBox(Surface, Spec.BarColor);
    EXPECT_EQ(Bars.Left, 11 * 4);
    EXPECT_EQ(Bars.Right, (11 + 95) * 4 - 1);
    EXPECT_EQ(Bars.Top, 0);
    EXPECT_EQ(Bars.Bottom, 277 + 5 * 4 - 1);  // the guards' foot
    const Box Light = FilledBox(Surface, Spec.SpaceColor);
    EXPECT_EQ(Light.Left, 0);
    EXPECT_EQ(Light.Right, (11 + 95 + 7) * 4 - 1);
}

// Sizes drawn other than asked are told; sizes that make no label are refused before any
// data is read.
TEST(Label, SizesAreResolvedOrRefused) {
    label::LabelSpec Coarse = OnPaper(bcCode128, 0.33, 203);  // 2.64 dots: 3 are drawn
    const std::vector<label::Words> Notices = label::ResolveSizes(Coarse);
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].English, "the module is drawn as 3 dots at 203 dpi, 0.375 mm (asked 0.330 mm)");
    EXPECT_EQ(Coarse.Height, 150);  // 50 modules

    const struct {
        const char* Note;
        label::LabelSpec Spec;
        const char* English;
    } Refused[]{
        {"a size in mm without a resolution",
         [] { label::LabelSpec S = OnPaper(bcCode39, 0.5, 300); S.DpiGiven = false; return S; }(),
         "--xdim in mm needs --dpi, the printer's dots per inch"},
        {"the retail layout on Code 39",
         [] { label::LabelSpec S; S.Layout = label::TextLayout::Retail; return S; }(),
         "--text-layout retail is for EAN-8, EAN-13, UPC-A, UPC-E and the add-ons"},
        {"bars reduced to nothing",
         [] { label::LabelSpec S; S.Modul = 2; S.BarReduce = label::PaperSize{2, label::SizeUnit::Dots}; return S; }(),
         "--bar-reduce of 2 dots leaves nothing of bars 2 dots wide: at least one dot must stay"},
    };
    for (auto Case : Refused) {
        try {
            label::ResolveSizes(Case.Spec);
            ADD_FAILURE() << Case.Note;
        } catch (const label::LabelError& Error) {
            EXPECT_STREQ(Error.what(), Case.English) << Case.Note;
            EXPECT_NE(Error.Text(Language::Chinese), Error.what()) << Case.Note;
        }
    }
}

// Unless asked otherwise, a label's module is 2 dots, or on paper the symbology's nominal
// X-dimension; the bar height and the text follow the module by the symbology's norms,
// the EAN/UPC digits in OCR-B.
TEST(Label, DefaultsFollowTheSymbologysNorms) {
    const auto Made = [](TBarType Type, int Dpi, bool SizedOnPaper, std::optional<double> XDimMm) {
        label::LabelSpec Spec;
        Spec.BarType = Type;
        if (Dpi) {
            Spec.Dpi = Dpi;
            Spec.DpiGiven = true;
        }
        Spec.SizedOnPaper = SizedOnPaper;
        if (XDimMm) Spec.XDim = label::PaperSize{*XDimMm, label::SizeUnit::Millimetres};
        EXPECT_TRUE(label::ResolveSizes(Spec).empty()) << InfoOf(Type).Title;
        return Spec;
    };
    const struct {
        label::LabelSpec Spec;
        int Modul, Height;
        const char* Font;
        int FontPixels;
    } Cases[]{
        {Made(bcCodeUPC_A, 0, false, {}), 2, 138, "OCR B", 20},          // 69.24 modules
        {Made(bcCode128, 0, false, {}), 2, 100, "Courier New", 16},       // 50 modules, text 8
        {Made(bcCodeCodabar, 0, false, {}), 2, 100, "Courier New", 16},
        {Made(bcCodeEAN13, 300, false, {}), 4, 277, "OCR B", 40},         // 0.33 mm at 300 dpi
        {Made(bcCodeEAN13, 0, true, {}), 8, 554, "OCR B", 80},            // a PDF page: 600 dpi
        {Made(bcCodeEAN8, 600, false, {}), 8, 442, "OCR B", 80},          // 55.24 modules
        {Made(bcCodeGS1_128, 600, false, {}), 12, 770, "Courier New", 108},  // 0.495 mm, 64.14 modules
        {Made(bcCodeGS1_128, 600, false, 0.33), 8, 750, "Courier New", 72},  // never under 31.75 mm
        {Made(bcCodeITF14, 203, false, 0.5), 4, 254, "Courier New", 36},  // 31.75 mm; text 4.5 mm
        {Made(bcCodeITF14, 600, false, {}), 24, 750, "Courier New", 216},  // 1.016 mm
        {Made(bcCode39, 600, false, {}), 6, 300, "Courier New", 48},      // 10 mil
        {Made(bcQrCode, 600, false, {}), 12, 50, "Courier New", 67},      // 0.5 mm; no bar height; 8 pt
        {Made(bcDataMatrix, 0, false, {}), 2, 50, "Courier New", 12},     // text not tied to the module
    };
    for (const auto& Case : Cases) {
        const std::string_view Title = InfoOf(Case.Spec.BarType).Title;
        EXPECT_EQ(Case.Spec.Modul, Case.Modul) << Title;
        EXPECT_EQ(Case.Spec.Height, Case.Height) << Title;
        const TFontSpec Font = label::FontOf(Case.Spec);
        EXPECT_EQ(Font.Name, Case.Font) << Title;
        EXPECT_EQ(Font.PixelSize, Case.FontPixels) << Title;
    }

    // What is asked stays: a module in dots on paper, a height, a font and its size.
    label::LabelSpec Asked;
    Asked.BarType = bcCodeEAN13;
    Asked.Modul = 3;
    Asked.ModulGiven = true;
    Asked.DpiGiven = true;
    Asked.HeightGiven = true;
    Asked.Height = 40;
    Asked.FontName = "Liberation Sans";
    Asked.FontSizeGiven = true;
    Asked.FontSize = 11;
    label::ResolveSizes(Asked);
    EXPECT_EQ(Asked.Modul, 3);
    EXPECT_EQ(Asked.Height, 40);
    EXPECT_EQ(label::FontOf(Asked).Name, "Liberation Sans");
    EXPECT_EQ(label::FontOf(Asked).PixelSize, 11);
    // The plain layout of a retail type keeps the window's font.
    label::LabelSpec Plain;
    Plain.BarType = bcCodeEAN13;
    Plain.Layout = label::TextLayout::Plain;
    EXPECT_EQ(label::FontOf(Plain).Name, "Courier New");

    // An X-dimension under half a dot is drawn on one, and the notice says one.
    label::LabelSpec Fine = OnPaper(bcCode128, 0.1, 100);
    const std::vector<label::Words> Notices = label::ResolveSizes(Fine);
    EXPECT_EQ(Fine.Modul, 1);
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].English, "the module is drawn as 1 dot at 100 dpi, 0.254 mm (asked 0.100 mm)");
    EXPECT_EQ(Notices[0].Chinese, "模块按 100 dpi 画作 1 点，0.254 mm（要求 0.100 mm）");
}

// Data the symbol would misstate is refused with the reason and the way out, in both
// languages; the type's options come from its catalogue row.
TEST(Label, RefusedDataSaysWhyAndTheFamilyOptionsFollowTheType) {
    label::LabelSpec Spec;
    Spec.BarType = bcCode39;
    try {
        label::PrepareSymbol(Spec, "abc");
        FAIL() << "lower case in Code 39";
    } catch (const label::RefusedData& Error) {
        EXPECT_EQ(label::ErrorMessage(Error, Language::English),
                  "'abc': Code 39 cannot encode 'a' at position 1 (upper case, or -t code39ext)");
        EXPECT_EQ(label::ErrorMessage(Error, Language::Chinese),
                  "'abc': Code 39 不能编码 'a'（第 1 位） (改用大写，或 -t code39ext)");
    }

    label::LabelSpec Itf = Spec;
    Itf.BarType = bcCodeITF14;
    EXPECT_EQ(label::SymbologyOptionsOf(Itf), (SymbologyOptions{BearerOptions{{BearerStyle::Frame, 5}}}));
    Itf.Bearer = BearerStyle::None;
    EXPECT_EQ(std::get<BearerOptions>(label::SymbologyOptionsOf(Itf)).Bars.Thickness, 0);

    label::LabelSpec Gs1 = Spec;
    Gs1.BarType = bcCodeGS1_128;
    Gs1.Gs1NoCheck = true;
    EXPECT_EQ(label::SymbologyOptionsOf(Gs1), SymbologyOptions{Gs1Options{true}});
    // The content checks are off: a wrong GTIN check digit is encoded as given.
    EXPECT_EQ(label::PrepareSymbol(Gs1, "(01)09501101530004").Encoded.Text, "(01)09501101530004");
    Gs1.Gs1NoCheck = false;
    EXPECT_THROW(label::PrepareSymbol(Gs1, "(01)09501101530004"), EngineError);
    EXPECT_EQ(label::SymbologyOptionsOf(Spec), SymbologyOptions{});
}

// POSTNET of a length no reader expects (USPS: 5, 9 or 11 digits and the correction digit)
// is drawn and told: single data by its length, a list once for the run by its lines, the
// first ten named; --literal and other types say nothing.
TEST(Label, PostNetLengthsAreToldOnceForAList) {
    label::LabelSpec Spec;
    Spec.BarType = bcCodePostNet;
    EXPECT_TRUE(label::DataNotices(Spec, "12345").empty());
    ASSERT_EQ(label::DataNotices(Spec, "1234").size(), 1u);
    EXPECT_TRUE(label::DataNotices(Spec, "1234").front().English.ends_with(": 4 digits are drawn as given"));

    const std::string Rule = "POSTNET is read as 5, 9 or 11 digits (ZIP, ZIP+4, delivery point) and its correction digit: ";
    const struct {
        std::vector<std::pair<std::size_t, std::string>> Lines;
        std::vector<std::string> English, Chinese;
    } Cases[] = {
        {{{1, "12345"}, {2, "123456"}, {3, "123456789012"}}, {}, {}},
        {{{1, "12345"}, {7, "1234"}}, {Rule + "line 7 is drawn as given"},
         {"POSTNET 应为 5、9 或 11 位数字（ZIP、ZIP+4、投递点）加校正位：第 7 行按原样画出"}},
        {{{2, "1"}, {3, "12345"}, {9, "1234567"}}, {Rule + "2 lines are drawn as given (lines 2, 9)"},
         {"POSTNET 应为 5、9 或 11 位数字（ZIP、ZIP+4、投递点）加校正位：2 行按原样画出（第 2, 9 行）"}},
    };
    for (const auto& Case : Cases) {
        label::ListNotices Notices(Spec);
        for (const auto& [Line, Data] : Case.Lines) Notices.Add(Line, Data);
        std::vector<std::string> English, Chinese;
        for (const label::Words& Notice : Notices.Notices()) {
            English.push_back(Notice.English);
            Chinese.push_back(Notice.Chinese);
        }
        EXPECT_EQ(English, Case.English);
        EXPECT_EQ(Chinese, Case.Chinese);
    }

    label::ListNotices Many(Spec);
    for (std::size_t Line = 1; Line <= 12; ++Line) Many.Add(Line, "123");
    ASSERT_EQ(Many.Notices().size(), 1u);
    EXPECT_EQ(Many.Notices().front().English, Rule + "12 lines are drawn as given (lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …)");

    label::LabelSpec Literal = Spec;
    Literal.Literal = true;
    label::LabelSpec Other = Spec;
    Other.BarType = bcCode39;
    for (const label::LabelSpec& Silent : {Literal, Other}) {
        label::ListNotices Notices(Silent);
        Notices.Add(1, "1234");
        EXPECT_TRUE(Notices.Notices().empty());
        EXPECT_TRUE(label::DataNotices(Silent, "1234").empty());
    }
}

// Without --literal the symbols carry their data: the standard's code sets, the data's own
// Codabar start and stop, the check digits by name; a check a symbology lacks is refused.
TEST(Label, SymbolsCarryTheirDataAndTheChecksTheyHave) {
    label::LabelSpec Spec;
    Spec.BarType = bcCode128A;
    EXPECT_EQ(label::SymbologyOptionsOf(Spec), SymbologyOptions{Code128SetOptions{true}});
    const std::string Tab = "A\tB";
    EXPECT_NE(PatternOf(label::PrepareSymbol(Spec, Tab).Encoded), PatternOf(label::PrepareSymbol(Spec, "A B").Encoded));
    Spec.Literal = true;  // the window's engine: a space
    EXPECT_EQ(PatternOf(label::PrepareSymbol(Spec, Tab).Encoded), PatternOf(label::PrepareSymbol(Spec, "A B").Encoded));

    label::LabelSpec Msi;
    Msi.BarType = bcCodeMSI;
    EXPECT_EQ(label::SymbologyOptionsOf(Msi), SymbologyOptions{MsiOptions{CheckMode::Modulo10}});
    Msi.Check = CheckMode::Modulo1110;
    EXPECT_EQ(label::SymbologyOptionsOf(Msi), SymbologyOptions{MsiOptions{CheckMode::Modulo1110}});
    Msi.Check = CheckMode::Modulo43;
    try {
        label::PrepareSymbol(Msi, "12");
        ADD_FAILURE() << "MSI has no modulo-43 check";
    } catch (const label::LabelError& Error) {
        EXPECT_STREQ(Error.what(), "MSI has no mod43 check: --checksum takes auto, none, mod10, mod1010, mod11 or mod1110");
        EXPECT_EQ(Error.Text(Language::Chinese), "MSI 没有 mod43 校验：--checksum 只能是 auto、none、mod10、mod1010、mod11 或 mod1110");
    }

    label::LabelSpec Itf;
    Itf.BarType = bcCode_2_5_interleaved;
    EXPECT_EQ(label::PrepareSymbol(Itf, "12345").Encoded.Text, "012345");
    Itf.Check = CheckMode::Modulo10;
    EXPECT_EQ(label::PrepareSymbol(Itf, "12345").Encoded.Text, "123457");

    label::LabelSpec Codabar;
    Codabar.BarType = bcCodeCodabar;
    EXPECT_EQ(label::PrepareSymbol(Codabar, "C1D").Encoded.Elements.size(), 3u * 8 - 1);  // start, 1, stop
    EXPECT_THROW(label::PrepareSymbol(Codabar, "1C1"), label::RefusedData);
}

TEST(PaperSizes, ParseWithTheirUnits) {
    using label::SizeUnit;
    const label::UnitSet All = label::UnitBit(SizeUnit::Millimetres) | label::UnitBit(SizeUnit::Inches) |
                             label::UnitBit(SizeUnit::Mils) | label::UnitBit(SizeUnit::Points) |
                             label::UnitBit(SizeUnit::Modules) | label::UnitBit(SizeUnit::Dots);
    const struct {
        const char* Text;
        std::optional<label::PaperSize> Expected;
    } Cases[]{
        {"0.33mm", label::PaperSize{0.33, SizeUnit::Millimetres}},
        {"13MIL", label::PaperSize{13, SizeUnit::Mils}},
        {"0.9in", label::PaperSize{0.9, SizeUnit::Inches}},
        {"8pt", label::PaperSize{8, SizeUnit::Points}},
        {"60x", label::PaperSize{60, SizeUnit::Modules}},
        {"2d", label::PaperSize{2, SizeUnit::Dots}},
        {"7", label::PaperSize{7, SizeUnit::Dots}},  // bare: the caller's unit
        {"", std::nullopt},
        {"mm", std::nullopt},
        {"0mm", std::nullopt},
        {"-1mm", std::nullopt},
        {"1e3mm", std::nullopt},  // no exponents: "e3mm" is no unit
        {"infmm", std::nullopt},
        {"nanmm", std::nullopt},
        {"1.5cm", std::nullopt},
        {"0.33 mm", std::nullopt},
        {"0.33mmm", std::nullopt},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(label::ParsePaperSize(Case.Text, All, SizeUnit::Dots), Case.Expected) << Case.Text;
    // A unit the option does not take.
    EXPECT_EQ(label::ParsePaperSize("8pt", label::UnitBit(SizeUnit::Millimetres), SizeUnit::Millimetres), std::nullopt);
}

}  // namespace
}  // namespace quorvel
