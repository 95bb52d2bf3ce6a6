// The symbology catalogue and the value API: the lists read off the catalogue, names,
// and the published functions as wrappers that give exactly what the value API gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "HBarCode.h"
#include "../support/RecordingCanvas.h"

namespace quorvel {
namespace {

using test::CallKind;
using test::RecordingCanvas;
using test::RecordingPrinter;

// Every symbology with data it takes, and with data its encoder refuses where it has any.
struct Sample {
    TBarType Type;
    std::string Good;
    std::string Bad;  // empty: the encoder takes anything
};

const std::vector<Sample>& Samples() {
    static const std::vector<Sample> List{
        {bcCode_2_5_interleaved, "1234567", "12A"}, {bcCode_2_5_industrial, "1234", "x"},
        {bcCode_2_5_matrix, "98765", "9 8"},        {bcCode39, "CODE-39 $", ""},
        {bcCode39Extended, "Mixed case!", ""},      {bcCode128A, "ABC\t12", ""},
        {bcCode128B, "Hello, World", ""},           {bcCode128C, "123456", ""},
        {bcCode93, "CODE 93", "lower"},             {bcCode93Extended, "Code 93 ext", ""},
        {bcCodeMSI, "80523", "8052a"},              {bcCodePostNet, "555551237", "5555-1237"},
        {bcCodeCodabar, "40156$", "40156*"},        {bcCodeEAN8, "5512345", "123456789"},
        {bcCodeEAN13, "400638133393", "40063813339312"}, {bcCodeUPC_A, "03600029145", "0360002914A"},
        {bcCodeUPC_E0, "042510", "04251X"},         {bcCodeUPC_E1, "123456", "1 3456"},
        {bcCodeUPC_Supp2, "53", "5A"},              {bcCodeUPC_Supp5, "52495", "5249-"},
        {bcCodeEAN128A, "0112345", ""},             {bcCodeEAN128B, "10123", ""},
        {bcCodeEAN128C, "0112345", ""},             {bcCode128, "Hello 123456 \xe9", ""},
        {bcCodeGS1_128, "(01)09501101530003(10)AB-12", "(01)0950110153000"},
        {bcCodeITF14, "1234567890123", "12345678901234"},
        {bcQrCode, "Hello", ""},                    {bcMicroQr, "12345", ""},
        {bcDataMatrix, "Data Matrix", ""},
        {bcGs1DataMatrix, "(01)09521234543213", "(01)09521234543214"},
        {bcGs1Qr, "https://id.gs1.org/01/09521234543213", "(01)0952123454321"},
    };
    return List;
}

std::string MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const EngineError& Error) {
        return Error.Text();
    }
    return "(no error)";
}

// A canvas log as text, so that two logs compare in one assertion with a readable diff.
// What a surface is painted with: every filled shape in its pen and brush colours (an
// upright rectangle by its box, whichever corner it starts from; a turned one by its
// corners) and every text; the state changes between them left out.
std::string PaintOf(const RecordingCanvas& Surface) {
    std::ostringstream Out;
    for (const test::CanvasCall& Call : Surface.Calls) {
        if (Call.Kind == CallKind::Polygon) {
            Out << "fill " << Call.Pen.Color << "/" << Call.Pen.Width << " " << Call.Brush.Color;
            // Plain names: clang captures no structured bindings.
            const auto Xs = std::ranges::minmax(Call.Points, {}, &TPoint::x);
            const auto Ys = std::ranges::minmax(Call.Points, {}, &TPoint::y);
            const int Left = Xs.min.x, Right = Xs.max.x, Top = Ys.min.y, Bottom = Ys.max.y;
            const bool Upright = std::ranges::all_of(Call.Points, [&](const TPoint& P) {
                return (P.x == Left || P.x == Right) && (P.y == Top || P.y == Bottom);
            });
            if (Upright) Out << " box " << Left << "," << Top << " " << Right << "," << Bottom;
            else
                for (const TPoint& P : Call.Points) Out << " (" << P.x << "," << P.y << ")";
        } else if (Call.Kind == CallKind::TextOut) {
            Out << "text " << Call.Brush.Color << "/" << static_cast<int>(Call.Brush.Style) << " font " << Call.Font.Name
                << "/" << Call.Font.Size << "/" << Call.Font.Escapement << " at (" << Call.At.x << "," << Call.At.y
                << ") " << Call.Text;
        } else {
            continue;
        }
        Out << "\n";
    }
    return Out.str();
}

TEST(Catalogue, TheListsReadOffItAgree) {
    ASSERT_EQ(Samples().size(), Catalogue.size()) << "a sample per symbology";
    EXPECT_EQ(BarTypeInfo.size(), static_cast<std::size_t>(BarTypeCount));
    for (std::size_t I = 0; I < Catalogue.size(); ++I) {
        const SymbologyInfo& Row = Catalogue[I];
        EXPECT_EQ(Row.Type, I);
        EXPECT_EQ(std::string_view(BarTypeInfo[I].Name), Row.DisplayName);
        EXPECT_EQ(BarTypeInfo[I].NumericOnly, Row.NumericOnly);
        EXPECT_EQ(BarTypeName(Row.Type), Row.DisplayName);
        EXPECT_EQ(&InfoOf(Row.Type), &Row);
        // A numeric-only type's character set is the ten digits.
        if (Row.NumericOnly) {
            EXPECT_EQ(Row.Charset.Count(), 10) << Row.Identifier;
        }
    }
    EXPECT_THROW(InfoOf(static_cast<TBarType>(BarTypeCount)), EngineError);
}

// The values of the described types are fixed: files and settings store them.
TEST(Catalogue, TypesKeepTheirValues) {
    const std::vector<std::pair<TBarType, std::string_view>> Fixed{
        {bcCode_2_5_interleaved, "bcCode_2_5_interleaved"}, {bcCode39, "bcCode39"},
        {bcCode128A, "bcCode128A"},     {bcCodeMSI, "bcCodeMSI"},
        {bcCodeCodabar, "bcCodeCodabar"}, {bcCodeEAN13, "bcCodeEAN13"},
        {bcCodeUPC_Supp5, "bcCodeUPC_Supp5"}, {bcCodeEAN128C, "bcCodeEAN128C"},
    };
    const std::vector<int> Values{0, 3, 5, 10, 12, 14, 19, 22};
    for (std::size_t I = 0; I < Fixed.size(); ++I) {
        EXPECT_EQ(static_cast<int>(Fixed[I].first), Values[I]);
        EXPECT_EQ(Catalogue[static_cast<std::size_t>(Values[I])].Identifier, Fixed[I].second);
    }
}

TEST(Catalogue, EveryTypeIsFoundByEachOfItsNames) {
    for (const SymbologyInfo& Row : Catalogue) {
        std::vector<std::string> Names;
        ForEachName(Row, [&](std::string_view Name) { Names.emplace_back(Name); });
        for (std::string Name : Names) {
            EXPECT_EQ(FindSymbology(Name), &Row) << Name;
            for (char& C : Name) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
            EXPECT_EQ(FindSymbology(Name), &Row) << Name;
        }
    }
    const std::vector<std::pair<std::string, TBarType>> Written{
        {"EAN-13", bcCodeEAN13}, {"ean_8", bcCodeEAN8}, {"UPC-A", bcCodeUPC_A}, {"code 39", bcCode39},
        {"Code25 Interleaved", bcCode_2_5_interleaved}, {"CODE_128_B", bcCode128B}, {"itf", bcCode_2_5_interleaved},
        {"QR", bcQrCode}, {"qrcode", bcQrCode}, {"Micro-QR", bcMicroQr}, {"dm", bcDataMatrix}, {"Data Matrix", bcDataMatrix},
        {"gs1-datamatrix", bcGs1DataMatrix}, {"GS1 QR", bcGs1Qr},
    };
    for (const auto& [Name, Type] : Written) {
        ASSERT_NE(FindSymbology(Name), nullptr) << Name;
        EXPECT_EQ(FindSymbology(Name)->Type, Type) << Name;
    }
    for (const std::string Unknown : {"", "-", "ean", "code", "bc", "qr2", "ean13x"})
        EXPECT_EQ(FindSymbology(Unknown), nullptr) << Unknown;
}

// The value API and the published functions give the same symbol, widths, text and
// errors for every symbology.
TEST(ValueApi, EncodeIsWhatThePublishedFunctionsGive) {
    for (const Sample& Case : Samples()) {
        for (const TCheckSum CheckSum : {csNone, csModulo10}) {
            SCOPED_TRACE(std::string(InfoOf(Case.Type).Identifier) + (CheckSum == csNone ? "" : " checked"));
            const SymbolSpec Spec{Case.Type, Case.Good, 2.4, CheckSum, {}};
            const Symbol Value = Encode(Spec);
            if (InfoOf(Case.Type).Shape == Dimension::Matrix) {
                // A matrix has modules and no pattern: the published functions, which give
                // patterns, refuse it; the value API gives its modules.
                EXPECT_GT(Value.Matrix.Rows, 0);
                EXPECT_TRUE(Value.Elements.empty());
                double Ratio = 2;
                std::string Text = Spec.Data;
                try {
                    EncodeBarcode(Spec.Type, Spec.Data, 3, Ratio, CheckSum, Text);
                    ADD_FAILURE() << "a pattern of a matrix";
                } catch (const EngineError& Error) {
                    EXPECT_EQ(Error.Id(), MessageId::MatrixHasNoPattern);
                }
                if (!Case.Bad.empty()) {
                    EXPECT_NE(MessageOf([&] { Encode({Case.Type, Case.Bad, 2, CheckSum, {}}); }), "(no error)");
                }
                continue;
            }
            const Geometry Dots = GeometryOf(Value, 3);

            double Ratio = Spec.Ratio;
            std::string Text = Spec.Data;
            ClassWidths = {0, 0, 0, 0};
            EXPECT_EQ(EncodeBarcode(Spec.Type, Spec.Data, 3, Ratio, CheckSum, Text), PatternOf(Value));
            EXPECT_EQ(ClassWidths, Dots.ClassDots);
            EXPECT_EQ(Text, Value.Text);
            EXPECT_EQ(Ratio, Value.Ratio);
            EXPECT_EQ(BarcodeWidth(Spec.Type, Spec.Data, 3, Spec.Ratio, CheckSum), WidthDotsOf(Value, Dots));
            EXPECT_EQ(PatternWidthOf(PatternOf(Value), Dots.ClassDots), WidthDotsOf(Value, Dots));
            EXPECT_EQ(ElementsOf(PatternOf(Value)).size(), Value.Elements.size());

            if (Case.Bad.empty()) continue;
            const std::string Published = MessageOf([&] {
                std::string Discarded = Case.Bad;
                double R = 2;
                EncodeBarcode(Case.Type, Case.Bad, 1, R, CheckSum, Discarded);
            });
            EXPECT_NE(Published, "(no error)") << Case.Bad;
            EXPECT_EQ(MessageOf([&] { Encode({Case.Type, Case.Bad, 2, CheckSum, {}}); }), Published);
        }
    }
}

TEST(ValueApi, DrawAndPrintDrawWhatThePublishedFunctionsDraw) {
    TFontSpec Font;
    Font.Name = "Sans";
    Font.Size = 11;
    for (const double Angle : {0.0, 90.0, 33.0, 180.0}) {
        for (const TTextShow Show : {tsNone, tsBoth}) {
            SCOPED_TRACE(::testing::Message() << "angle " << Angle << " text " << int(Show));
            RecordingCanvas Published;
            DrawBarcode(Published, bcCodeEAN13, "400638133393", 2, 2.5, csModulo10, 7, 9, 40, Font, Show,
                        tpTopRight, 0x112233, 0xFFFFFE, 0xABCDEF, Angle);
            RecordingCanvas Valued;
            const Symbol Ean = Encode({bcCodeEAN13, "400638133393", 2.5, csModulo10, {}});
            Draw(Valued, Ean, GeometryOf(Ean, 2), {7, 9, 40, Font, Show, tpTopRight, 0x112233, 0xFFFFFE, 0xABCDEF, Angle});
            EXPECT_EQ(PaintOf(Valued), PaintOf(Published));
            // The surface gets its state back.
            EXPECT_EQ(Valued.Pen(), TPen{});
            EXPECT_EQ(Valued.Brush(), TBrush{});

            RecordingPrinter PublishedPrinter, ValuedPrinter;
            PublishedPrinter.PpiX = ValuedPrinter.PpiX = 300;
            PublishedPrinter.PpiY = ValuedPrinter.PpiY = 600;
            PrintBarcode(PublishedPrinter, 0, bcCode128B, "Print me", 0.3, 2, csNone, 10, 20, 15, Font, Show,
                         tpBottomCenter, clBlack, clWhite, clWhite, Angle);
            DrawOptions Options;
            Options.Font = Font;
            Options.TextShow = Show;
            Options.Angle = Angle;
            Print(ValuedPrinter, {bcCode128B, "Print me", 2, csNone, {}}, {TUnits::Millimetres, 0.3, 10, 20, 15},
                  Options);
            EXPECT_EQ(PaintOf(ValuedPrinter.Page), PaintOf(PublishedPrinter.Page));
        }
    }
}

// Guard bars are the bars that reach lower in the retail layout: EAN-13's three guards,
// UPC-A's guards with the first and last digit's bars, nothing in an add-on.
TEST(SymbolModel, RetailGuardBarsAreMarkedWhereTheyStand) {
    const std::vector<std::pair<SymbolSpec, std::vector<int>>> Cases{
        {{bcCodeEAN13, "4006381333931", 2, csNone, {}}, {0, 2, 46, 48, 92, 94}},
        {{bcCodeEAN8, "96385074", 2, csNone, {}}, {0, 2, 32, 34, 64, 66}},
        // UPC-A: the first digit's bars at 6 and 9, the last one's at 85 and 88.
        {{bcCodeUPC_A, "036000291452", 2, csNone, {}}, {0, 2, 6, 9, 46, 48, 85, 88, 92, 94}},
        {{bcCodeUPC_Supp5, "51995", 2, csNone, {}}, {}},
        {{bcCode128B, "Hi", 2, csNone, {}}, {}},
    };
    for (const auto& [Spec, Expected] : Cases) {
        std::vector<int> Guards;
        int Module = 0;
        for (const Element& E : Encode(Spec).Elements) {
            if (E.Kind == ElementKind::GuardBar) Guards.push_back(Module);
            Module += E.Class + 1;
        }
        EXPECT_EQ(Guards, Expected) << Spec.Data;
    }
}

TEST(SymbolModel, OptionsOfAnotherFamilyAreRefused) {
    EXPECT_NO_THROW(Encode({bcCodeGS1_128, "(01)09501101530003", 2, csNone, Gs1Options{true}}));
    EXPECT_NO_THROW(Encode({bcCodeITF14, "1234567890123", 2, csNone, BearerOptions{{BearerStyle::Bars, 3}}}));
    try {
        Encode({bcCodeEAN13, "400638133393", 2, csNone, Gs1Options{}});
        FAIL() << "GS1 options on EAN-13";
    } catch (const EngineError& Error) {
        EXPECT_EQ(Error.Id(), MessageId::OptionsOfOtherFamily);
    }
}

// A matrix is drawn as its runs of dark modules, each run one fill of whole modules, turned
// with the symbol; the light modules are left to the surface.
TEST(SymbolModel, AMatrixIsDrawnAsRunsOfDarkModules) {
    Symbol Matrix;
    Matrix.Matrix = {2, 4, {1, 1, 0, 1, 0, 1, 1, 1}};
    const Geometry Dots = GeometryOf(Matrix, 3);
    EXPECT_EQ(WidthDotsOf(Matrix, Dots), 12);
    const std::vector<std::pair<double, std::string>> Cases{
        {0, "fill 1193046/1 1193046 box 5,7 10,9\nfill 1193046/1 1193046 box 14,7 16,9\n"
            "fill 1193046/1 1193046 box 8,10 16,12\n"},
        // A quarter turn: the frame's column x goes to row 19 - x, as the bars turn (the turned
        // box's corner is found as for the bars, a row below the place for its inclusive edge).
        {90, "fill 1193046/1 1193046 box 5,14 7,19\nfill 1193046/1 1193046 box 5,8 7,10\n"
             "fill 1193046/1 1193046 box 8,8 10,16\n"},
    };
    for (const auto& [Angle, Expected] : Cases) {
        RecordingCanvas Surface;
        DrawOptions Options;
        Options.X = 5;
        Options.Y = 7;
        Options.BarColor = 0x123456;
        Options.Angle = Angle;
        Options.TextShow = tsNone;
        DrawBars(Surface, Matrix, Dots, Options);
        EXPECT_EQ(PaintOf(Surface), Expected) << Angle;
    }
}

// A C string stops at a zero byte; the error keeps the whole message and its subject.
TEST(EngineErrorTest, KeepsZeroBytesWhole) {
    const std::string Data("\x00\x01\x1f\x7f", 4);
    try {
        Encode({bcCodeEAN13, Data, 2, csNone, {}});
        FAIL() << "letters in EAN-13 data are refused";
    } catch (const EngineError& Error) {
        EXPECT_EQ(Error.Id(), MessageId::NotNumeric);
        EXPECT_EQ(Error.Subject(), Data);
        EXPECT_EQ(Error.Text(), Data + " : 条码必须是数字！");
        EXPECT_EQ(ReasonText(Error.Id(), Language::English), "the data must be digits");
    }
}

TEST(EngineErrorTest, EveryIdentifierHasItsWordsInBothLanguages) {
    for (int Id = static_cast<int>(MessageId::NotNumeric); Id <= static_cast<int>(MessageId::NotAnInteger); ++Id) {
        EXPECT_FALSE(ReasonText(static_cast<MessageId>(Id), Language::Chinese).empty()) << Id;
        EXPECT_FALSE(ReasonText(static_cast<MessageId>(Id), Language::English).empty()) << Id;
    }
    // The window's wording of the described messages stays as it was.
    EXPECT_EQ(MessageOf([] { Encode({bcCodeEAN13, "12345678901234", 2, csNone, {}}); }),
              "EAN13 : 条码长度无效！ (BarDef, line 213)");
    EXPECT_EQ(MessageOf([] { Encode({bcCode_2_5_interleaved, "1 2", 2, csNone, {}}); }), "1 2 : 条码必须是数字！");
    EXPECT_EQ(MessageOf([] { Encode({bcCode128C, "1A", 2, csNone, {}}); }), "(no error)");
}

}  // namespace
}  // namespace quorvel
