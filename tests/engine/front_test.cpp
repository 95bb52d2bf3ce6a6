// The engine front: ratio clamp, width classes, validation, dispatch and string helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "HBarCode.h"

namespace quorvel {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Ratio is passed on by reference so that callers can read the clamped value back. The display
// text is a throwaway copy.
std::string Encode(TBarType BarType, const std::string& Data, int Modul, double& Ratio,
                   TCheckSum CheckSum = csNone) {
    std::string Text = Data;
    return EncodeBarcode(BarType, Data, Modul, Ratio, CheckSum, Text);
}

// Returns the message so that it can be compared in one expression. "(no error)" stands for a
// normal return and makes a missing failure readable in the output; exceptions of other types pass
// through to the test.
std::string MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const EngineError& Error) {
        return Error.what();
    }
    return "(no error)";
}

struct ClampCase {
    TBarType BarType;
    double Ratio;
    double Clamped;
    friend void PrintTo(const ClampCase& Case, std::ostream* Out) {
        *Out << BarTypeName(Case.BarType) << " ratio " << Case.Ratio;
    }
};

class RatioClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(RatioClamp, WritesTheClampedRatioBack) {
    const ClampCase& Case = GetParam();
    // A copy, because the parameter is const and the engine writes to its argument.
    double Ratio = Case.Ratio;
    // Types whose encoders are not built yet still clamp before they fail.
    try {
        Encode(Case.BarType, "1", 1, Ratio);
    } catch (const EngineError&) {
    }
    // Exact comparison works because a clamped ratio is one of the limits 2.0, 2.25 or 3.0, which
    // a double holds exactly, and any other ratio comes back untouched.
    EXPECT_EQ(Ratio, Case.Clamped);
}

// NaN ends at the lower limit in both clamped groups, so the clamp must not rest on a comparison
// that lets NaN through. Each limit is tried at its exact value and on either side of it.
INSTANTIATE_TEST_SUITE_P(
    Groups, RatioClamp,
    ::testing::Values(
        // matrix 2 of 5: 2.25-3.0
        ClampCase{bcCode_2_5_matrix, 2.0, 2.25}, ClampCase{bcCode_2_5_matrix, 2.25, 2.25},
        ClampCase{bcCode_2_5_matrix, 2.6, 2.6}, ClampCase{bcCode_2_5_matrix, 3.0, 3.0},
        ClampCase{bcCode_2_5_matrix, 3.5, 3.0}, ClampCase{bcCode_2_5_matrix, NaN, 2.25},
        ClampCase{bcCode_2_5_matrix, -Inf, 2.25}, ClampCase{bcCode_2_5_matrix, Inf, 3.0},
        // narrow/wide: 2.0-3.0
        ClampCase{bcCode39, 1.99, 2.0}, ClampCase{bcCode39, 2.0, 2.0},
        ClampCase{bcCode39, 3.0, 3.0}, ClampCase{bcCode39, 3.01, 3.0},
        ClampCase{bcCodeEAN13, NaN, 2.0}, ClampCase{bcCodeCodabar, 0.5, 2.0},
        ClampCase{bcCode_2_5_interleaved, 4.0, 3.0}, ClampCase{bcCodeUPC_Supp5, 1.0, 2.0},
        // free: unchanged
        ClampCase{bcCode128B, 3.5, 3.5}, ClampCase{bcCode93, 1.0, 1.0},
        ClampCase{bcCodeMSI, 5.0, 5.0}, ClampCase{bcCodeEAN128C, 0.5, 0.5}));

struct ClassCase {
    TBarType BarType;
    int Modul;
    double Ratio;
    // Widths in pixels of the four element classes, narrowest first.
    std::array<int, 4> Classes;
    friend void PrintTo(const ClassCase& Case, std::ostream* Out) {
        *Out << BarTypeName(Case.BarType) << " modul " << Case.Modul << " ratio " << Case.Ratio;
    }
};

class WidthClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(WidthClasses, FollowModulAndRatioRoundingHalvesToEven) {
    const ClassCase& Case = GetParam();
    double Ratio = Case.Ratio;
    try {
        Encode(Case.BarType, "1", Case.Modul, Ratio);
    } catch (const EngineError&) {
    }
    // ClassWidths is shared state that EncodeBarcode sets, so it must be read before another call
    // replaces it. A failed encoding does not matter here, because the widths are set first.
    EXPECT_EQ(ClassWidths, Case.Classes);
}

// The first class is the module and the second is module times ratio, rounded. The other two come
// from the rounded second: one and a half times it, with a remaining half dropped, and twice it.
// Module 3 at 2.25 gives 6.75, so 7, then 10.5, so 10, and 14. At 2.5 the product 7.5 becomes 8,
// and the last class is 16, not 15.
INSTANTIATE_TEST_SUITE_P(
    Examples, WidthClasses,
    ::testing::Values(ClassCase{bcCode39, 1, 2.0, {1, 2, 3, 4}},
                      ClassCase{bcCode39, 2, 2.0, {2, 4, 6, 8}},
                      ClassCase{bcCode39, 1, 3.0, {1, 3, 4, 6}},
                      ClassCase{bcCode39, 1, 3.5, {1, 3, 4, 6}},  // clamped to 3
                      ClassCase{bcCode_2_5_matrix, 3, 2.25, {3, 7, 10, 14}},
                      ClassCase{bcCode39, 3, 2.5, {3, 8, 12, 16}},  // 7.5 -> 8
                      ClassCase{bcCode128B, 1, 2.5, {1, 2, 3, 4}},  // 2.5 -> 2
                      ClassCase{bcCode128B, 1, 3.5, {1, 4, 6, 8}},  // 3.5 -> 4
                      // wider than 8 bits: held exactly
                      ClassCase{bcCode39, 22, 3.0, {22, 66, 99, 132}},
                      ClassCase{bcCode39, 100, 3.0, {100, 300, 450, 600}}));

TEST(EncodeBarcode, SetsClassWidthsEvenWhenValidationFails) {
    double Ratio = 3.0;
    // The letter fails the numeric test, which comes after the class widths are computed. The next
    // call uses another module and ratio, so its widths cannot be left over from this one.
    EXPECT_THROW(Encode(bcCodeEAN13, "12A4", 2, Ratio), EngineError);
    EXPECT_EQ(ClassWidths, (std::array<int, 4>{2, 6, 9, 12}));
    Ratio = 2.0;
    // BarTypeCount is one past the last valid type. Even an unknown type gets its class widths
    // before it is refused.
    EXPECT_THROW(Encode(static_cast<TBarType>(BarTypeCount), "1", 3, Ratio), EngineError);
    EXPECT_EQ(ClassWidths, (std::array<int, 4>{3, 6, 9, 12}));
}

// Two failures are told apart: a ratio that is not finite, and a finite one whose width does not
// fit an int. In the last case the widest class is 400 million and fits, but four characters take
// 25 + 4 * 13 = 77 modules, or 7.7 billion pixels.
TEST(EncodeBarcode, RejectsRatiosAndWidthsThatAreNotNumbersOfPixels) {
    double Ratio = NaN;  // a free-group type keeps NaN through the clamp
    EXPECT_EQ(MessageOf([&] { Encode(bcCode128B, "A", 1, Ratio); }), "宽窄比不是有效的数字！");
    Ratio = Inf;
    EXPECT_EQ(MessageOf([&] { Encode(bcCodeMSI, "1", 1, Ratio); }), "宽窄比不是有效的数字！");
    Ratio = 1e300;
    EXPECT_EQ(MessageOf([&] { Encode(bcCode93, "A", 1, Ratio); }), "数值超出范围！");
    Ratio = 3.0;
    // The module fits an int, but three times it does not, so the wide class is what fails.
    EXPECT_EQ(MessageOf([&] { Encode(bcCode39, "A", 1'000'000'000, Ratio); }), "数值超出范围！");
    // Widths that fit alone but not summed over the symbol.
    EXPECT_EQ(MessageOf([&] { BarcodeWidth(bcCode39, "AAAA", 100'000'000, 2.0, csNone); }),
              "数值超出范围！");
}

struct MessageCase {
    TBarType BarType;
    std::string Data;
    std::string Message;
    friend void PrintTo(const MessageCase& Case, std::ostream* Out) { *Out << Case.Message; }
};

class FrontMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FrontMessages, NameTheDataAndTheReason) {
    const MessageCase& Case = GetParam();
    double Ratio = 2.0;
    EXPECT_EQ(MessageOf([&] { Encode(Case.BarType, Case.Data, 1, Ratio); }), Case.Message);
}

// Space, minus sign and bytes above 127 all count as non-digits, and the message repeats the data
// unchanged. The empty data of the last case shows that an invalid type is refused whatever the
// data is.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontMessages,
    ::testing::Values(MessageCase{bcCodeEAN13, "12A4", "12A4 : 条码必须是数字！"},
                      MessageCase{bcCodeEAN13, "12 34", "12 34 : 条码必须是数字！"},
                      MessageCase{bcCode_2_5_interleaved, "1-", "1- : 条码必须是数字！"},
                      MessageCase{bcCodeMSI, "\xB2\xE2", "\xB2\xE2 : 条码必须是数字！"},
                      MessageCase{static_cast<TBarType>(BarTypeCount), "1", "错误的条码类型！"},
                      MessageCase{static_cast<TBarType>(255), "", "错误的条码类型！"}));

TEST(EncodeBarcode, NumericTestLetsEmptyDataAndNonNumericTypesThrough) {
    double Ratio = 2.0;
    std::string Text = "12AB";
    // Code 128 C is not numeric-only: whatever its encoder says, it is not the front's error.
    try {
        EncodeBarcode(bcCode128C, "12AB", 1, Ratio, csNone, Text);
    } catch (const EngineError& Error) {
        // The encoder may accept or refuse this data; the test demands just that an error is not
        // the numeric one.
        EXPECT_EQ(std::string(Error.what()).find("条码必须是数字"), std::string::npos);
    }
    EXPECT_NO_THROW(Encode(bcCode39, "", 1, Ratio));
}

TEST(EncodeBarcode, FrontFailureLeavesTheDisplayText) {
    double Ratio = 2.0;
    std::string Text = "caller's";
    // UPC-A with a check digit normally rewrites the text, so this type would show a write made
    // before validation.
    EXPECT_THROW(EncodeBarcode(bcCodeUPC_A, "1x", 1, Ratio, csModulo10, Text), EngineError);
    EXPECT_EQ(Text, "caller's");
}

TEST(ElementWidth, ReadsTheCurrentClassesForEveryCharacterOfTheAlphabet) {
    // Sets the shared widths directly, so the sums do not depend on which test ran before. Four
    // different values let a wrong class show up in the total.
    ClassWidths = {1, 2, 3, 4};
    const auto Sum = [](const std::string& Pattern) {
        int Total = 0;
        for (char C : Pattern) {
            int Width = 0;
            TElementKind Kind{};
            ElementWidth(C, Width, Kind);
            Total += Width;
        }
        return Total;
    };
    EXPECT_EQ(Sum("5050"), 4);
    EXPECT_EQ(Sum("6161"), 8);
    EXPECT_EQ(Sum("A0"), 2);
    // 8 and 3 are the widest bar and space, 7 a bar of the third class: 4 + 4 + 3 + 4.
    EXPECT_EQ(Sum("8373"), 15);
    // Ordered by kind in groups of four, narrowest first, so I % 4 is the width class and I / 4
    // the kind. The character 7 at index 6 is class 2 of the second group.
    const std::string Alphabet = "0123" "5678" "ABCD";
    const TElementKind Kinds[] = {ekSpace, ekBar, ekHalfBar};
    for (std::size_t I = 0; I < Alphabet.size(); ++I) {
        int Width = 0;
        TElementKind Kind{};
        ElementWidth(Alphabet[I], Width, Kind);
        EXPECT_EQ(Width, static_cast<int>(I % 4) + 1) << Alphabet[I];
        EXPECT_EQ(Kind, Kinds[I / 4]) << Alphabet[I];
    }
    // Includes the neighbours just outside the valid ranges: 4 and 9 after the digit runs, @ and E
    // around A to D. The last byte is negative where char is signed.
    for (char C : std::string("49:@Eaz \x80")) {
        int Width = 0;
        TElementKind Kind{};
        EXPECT_EQ(MessageOf([&] { ElementWidth(C, Width, Kind); }), "内部出错！") << C;
    }
}

TEST(BarcodeWidth, SumsThePatternAndLeavesItsClassWidths) {
    // At ratio 2 a Code 39 character has six narrow and three wide elements, 12 modules, with a
    // one-module gap between characters. Start, A and stop make 3 * 12 + 2 = 38; a check character
    // adds 13, and empty data leaves 2 * 12 + 1 = 25.
    EXPECT_EQ(BarcodeWidth(bcCode39, "A", 1, 2.0, csNone), 38);
    EXPECT_EQ(ClassWidths, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(BarcodeWidth(bcCode39, "A", 1, 2.0, csModulo10), 51);
    EXPECT_EQ(BarcodeWidth(bcCode39, "", 1, 2.0, csNone), 25);
    EXPECT_EQ(BarcodeWidth(bcCode39, "A", 2, 3.0, csNone), 2 * (3 * 15 + 2));
}

TEST(StringHelpers, MatchTheirExamples) {
    EXPECT_EQ(WidthsToPattern("211412"), "605351");
    EXPECT_EQ(WidthsToPattern("1234"), "5173");
    EXPECT_EQ(WidthsToPattern(""), "");
    // Weights 3 and 1 alternate from the right, whatever the length: the sum here is 92, so 8 is
    // appended. A single 1 weighs 3 and gets 7.
    EXPECT_EQ(AddModulo10("123456789012"), "1234567890128");
    EXPECT_EQ(AddModulo10("9638507"), "96385074");
    EXPECT_EQ(AddModulo10("1"), "17");
    EXPECT_EQ(AddModulo10(""), "0");
    EXPECT_EQ(ApplyCheckSum(csModulo10, ""), "0");
    EXPECT_EQ(ApplyCheckSum(csNone, "123"), "123");
    EXPECT_EQ(ApplyCheckSum(csModulo10, "400638133393"), "4006381333931");
    EXPECT_EQ(PadLeftZeros(5, "123"), "00123");
    // Data longer than the requested width is returned whole, never cut.
    EXPECT_EQ(PadLeftZeros(2, "123"), "123");
    EXPECT_EQ(PadLeftZeros(0, ""), "");
    EXPECT_EQ(MessageOf([] { AddModulo10("12x4"); }), "'x' is not a valid integer value");
    // With two bad characters the leftmost is named, although the weights are counted from the
    // right.
    EXPECT_EQ(MessageOf([] { AddModulo10("a-"); }), "'a' is not a valid integer value");
}

TEST(Rounding, GoesToTheEvenNeighbourOnExactHalves) {
    // 1e15 + 0.5 is still exact in a double, so it is a true half. The two zero signs compare
    // equal, so the sign of a rounded -0.5 is not tested.
    const std::pair<double, double> Cases[] = {{2.5, 2},   {7.5, 8},  {3.5, 4},   {-2.5, -2},
                                               {-3.5, -4}, {2.49, 2}, {2.51, 3},  {0.5, 0},
                                               {-0.5, -0}, {1.5, 2},  {8.27, 8}, {1e15 + 0.5, 1e15}};
    for (const auto& [Value, Rounded] : Cases) EXPECT_EQ(RoundHalfEven(Value), Rounded) << Value;
    // The range is checked on the rounded value: this one exceeds the largest int before rounding
    // but not after it.
    EXPECT_EQ(RoundToInt(2147483647.4), 2147483647);
    EXPECT_THROW(RoundToInt(2147483648.0), EngineError);
    EXPECT_THROW(RoundToInt(NaN), EngineError);
    EXPECT_THROW(RoundToInt(-Inf), EngineError);
}

TEST(Catalogue, NamesAndNumericFlags) {
    EXPECT_EQ(BarTypeName(bcCodeCodabar), "Codebar");
    EXPECT_EQ(BarTypeName(bcCode_2_5_interleaved), "Code25 interleaved");
    EXPECT_EQ(BarTypeName(bcCodeUPC_Supp2), "UPC Supp2");
    EXPECT_EQ(BarTypeName(bcCodeEAN128C), "EAN128C");
    int Numeric = 0;
    // The flag is a bool and adds 1 for each numeric type, so a new type with the flag set changes
    // the expected total.
    for (const TBCdata& Row : BarTypeInfo) Numeric += Row.NumericOnly;
    EXPECT_EQ(Numeric, 13);  // 2 of 5 x3, MSI, PostNet, EAN-8/13, UPC-A/E0/E1, two add-ons, ITF-14
    EXPECT_FALSE(BarTypeInfo[bcCode128C].NumericOnly);
    EXPECT_FALSE(BarTypeInfo[bcCodeEAN128C].NumericOnly);
    EXPECT_THROW(BarTypeName(static_cast<TBarType>(BarTypeCount)), EngineError);
}

}  // namespace
}  // namespace quorvel
