// Two-of-five family, MSI and POSTNET.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "BarDef.h"
#include "../support/RecordingCanvas.h"

namespace quorvel {
namespace {

// Encodes at modul 1 and ratio 2.0. Shown goes in as a copy of the data and is read back after the
// call, so Text receives whatever display text the encoder left there; pass null when it doesn't
// matter.
std::string Encode(TBarType BarType, const std::string& Data, TCheckSum CheckSum = csNone,
                   std::string* Text = nullptr) {
    double Ratio = 2.0;
    std::string Shown = Data;
    std::string Pattern = EncodeBarcode(BarType, Data, 1, Ratio, CheckSum, Shown);
    if (Text) *Text = Shown;
    return Pattern;
}

// MSI digit characters as the symbology defines them: four bits, most significant first,
// "60" for a 1 and "51" for a 0.
std::string MSI(char Digit) {
    // The row index is the digit's value: 6 is 0110, so row 6 reads 51 60 60 51.
    static const std::string Rows[10] = {"51515151", "51515160", "51516051", "51516060",
                                         "51605151", "51605160", "51606051", "51606060",
                                         "60515151", "60515160"};
    // Digit must be '0' to '9'; anything else would index outside the ten rows.
    return Rows[Digit - '0'];
}
std::string MSIDigits(const std::string& Digits) {
    std::string Out;
    for (char D : Digits) Out += MSI(D);
    return Out;
}

// One symbology and input with its full pattern, start and stop included. PrintTo makes googletest
// show the note in place of a dump of the struct's bytes.
struct PatternCase {
    const char* Note;
    TBarType BarType;
    std::string Data;
    std::string Pattern;
    friend void PrintTo(const PatternCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class TwoOfFivePatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TwoOfFivePatterns, EncodeAsTheStandardSpellsThem) {
    const PatternCase& Case = GetParam();
    std::string Text;
    EXPECT_EQ(Encode(Case.BarType, Case.Data, csNone, &Text), Case.Pattern) << Case.Note;
    EXPECT_EQ(Text, Case.Data) << "the display text stays the data as entered";
    // The check-character setting has no say in these symbologies.
    EXPECT_EQ(Encode(Case.BarType, Case.Data, csModulo10, &Text), Case.Pattern) << Case.Note;
    EXPECT_EQ(Text, Case.Data);
}

// Characters alternate between bar and space. 5 is a narrow and 6 a wide bar, 0 a narrow and 1 a
// wide space, 7 the matrix code's start and stop bar, A a half-height bar. For interleaved "12",
// digit 1 gives the bars 6 5 5 5 6 and digit 2 the spaces 0 1 0 0 1, which interleave to
// 6051505061.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoOfFivePatterns,
    ::testing::Values(
        PatternCase{"interleaved empty", bcCode_2_5_interleaved, "", "5050605"},
        PatternCase{"interleaved 12: 1 in the bars, 2 in the spaces", bcCode_2_5_interleaved, "12",
                    "5050" "6051505061" "605"},
        PatternCase{"interleaved odd count is read as 0123", bcCode_2_5_interleaved, "123",
                    "5050" "5150606051" "5161505060" "605"},
        PatternCase{"interleaved single digit is read as 01", bcCode_2_5_interleaved, "1",
                    "5050" "5150606051" "605"},
        PatternCase{"industrial empty", bcCode_2_5_industrial, "", "606050605060"},
        PatternCase{"industrial 1: spaces all narrow", bcCode_2_5_industrial, "1",
                    "606050" "6050505060" "605060"},
        PatternCase{"industrial 90", bcCode_2_5_industrial, "90",
                    "606050" "5060506050" "5050606050" "605060"},
        PatternCase{"matrix empty", bcCode_2_5_matrix, "", "70505070505"},
        PatternCase{"matrix 1", bcCode_2_5_matrix, "1", "705050" "605060" "70505"},
        PatternCase{"matrix 27: wide spaces and a gap after each digit", bcCode_2_5_matrix, "27",
                    "705050" "515060" "505160" "70505"},
        PatternCase{"MSI empty: check digit 0", bcCodeMSI, "", "60" + MSI('0') + "515"},
        PatternCase{"MSI 1234: check digit 4", bcCodeMSI, "1234",
                    "60" + MSIDigits("1234") + MSI('4') + "515"},
        PatternCase{"postnet empty", bcCodePostNet, "", "515"},
        PatternCase{"postnet 1: half, half, half, full, full", bcCodePostNet, "1",
                    "51" "A1A1A15151" "5"},
        PatternCase{"postnet 09", bcCodePostNet, "09", "51" "5151A1A1A1" "51A151A1A1" "5"}));

// Check is kept as a character so that it can go through MSI() like a data digit.
struct CheckCase {
    std::string Data;
    char Check;
    const char* Note;
    friend void PrintTo(const CheckCase& Case, std::ostream* Out) {
        *Out << Case.Data.size() << " digits: " << Case.Note;
    }
};

class MSICheckDigit : public ::testing::TestWithParam<CheckCase> {};

// The rightmost digit and every second one before it are read as one number and doubled; the
// digits of the result are added to the digits left out. For "1234", 24 becomes 48, 4 + 8 + 1 + 3
// is 16, and 4 fills it up to 20. A sum already divisible by ten gives 0.
TEST_P(MSICheckDigit, IsTheStandardsModulo10FromTheRight) {
    const CheckCase& Case = GetParam();
    std::string Text;
    EXPECT_EQ(Encode(bcCodeMSI, Case.Data, csNone, &Text),
              "60" + MSIDigits(Case.Data) + MSI(Case.Check) + "515")
        << Case.Note;
    EXPECT_EQ(Text, Case.Data) << "the check digit is not shown";
}

// Expected digits worked out by hand for the short ones and with the exact doubled
// number (arbitrary-precision arithmetic) for the long ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, MSICheckDigit,
    ::testing::Values(
        CheckCase{"0", '0', "double 0"}, CheckCase{"5", '9', "double 5 = 10, sum 1"},
        CheckCase{"1234", '4', "24 doubled is 48 (12), plus 1 + 3"},
        CheckCase{"1234567", '4', "odd length: 1357 doubled is 2714 (14), plus 2 + 4 + 6"},
        CheckCase{"80523", '4', "odd length: 853 doubled is 1706 (14), plus 0 + 2"},
        CheckCase{"12345678901234567890", '6', "ten doubled digits no longer fit 32 bits"},
        CheckCase{"98765432109876543210987", '2', "odd and past 32 bits"},
        CheckCase{std::string(40, '9'), '0', "every doubled 9 carries"},
        CheckCase{"314159265358979323846264338327950288", '1', "36 digits"}));

// MSI's check digits by name (zint's --vers=1 to 4 agree, tests/decode): modulo 10 (Luhn),
// twice; modulo 11 with IBM's weights 2-7 from the right, a remainder of 10 as "10"; and
// modulo 11 then 10. The window's encoder adds the one modulo-10 digit.
TEST(MSIChecks, AppendTheDigitsOfTheirName) {
    struct Case {
        std::string Data;
        CheckMode Check;
        // A string, because the count varies by mode and data: none for no check, up to three when
        // modulo 11 yields "10" and a modulo-10 digit follows.
        std::string Digits;
        const char* Note;
    };
    const std::vector<Case> Cases{
        {"1234", CheckMode::None, "", "no check"},
        {"1234", CheckMode::Modulo10, "4", "as the window's: 24 doubled is 48 (12), plus 1 + 3"},
        {"1234", CheckMode::Modulo1010, "48", "then 12344: 144 doubled is 288 (18), plus 2 + 4 = 24"},
        {"1234", CheckMode::Modulo11, "3", "4x2 + 3x3 + 2x4 + 1x5 = 30, 11 - 8"},
        {"1234", CheckMode::Modulo1110, "30", "then 12343: 133 doubled is 266 (14), plus 2 + 4 = 20"},
        {"6", CheckMode::Modulo11, "10", "6x2 = 12, 11 - 1: a remainder of 10 is written as two digits"},
        {"6", CheckMode::Modulo1110, "106", "then 610: 60 doubled is 120 (3), plus 1 = 4"},
        {"1234567", CheckMode::Modulo11, "4", "weights 2-7 from the right, then 2 again: 106, 11 - 7"},
    };
    for (const Case& Each : Cases) {
        EXPECT_EQ(MSICheckDigits(Each.Data, Each.Check), Each.Digits) << Each.Data << ": " << Each.Note;
        // The check digits are encoded like data, between the start "60" and the stop "515", so
        // the expected pattern is built from both strings joined.
        EXPECT_EQ(EncodeMSI(Each.Data, Each.Check), "60" + MSIDigits(Each.Data + Each.Digits) + "515") << Each.Data;
    }
}

TEST(TwoOfFive, PatternLengthsFollowTheDigitCount) {
    std::string Data;
    // Data holds N digits at the top of each round, starting empty. The digit added at the end is
    // (7 * N + 3) % 10, which runs 3, 0, 7, 4, 1, 8, 5, 2, 9, 6 and so visits all ten digits
    // before repeating.
    for (std::size_t N = 0; N <= 25; ++N) {
        SCOPED_TRACE(N);
        // Digits go in pairs of ten characters, an odd count rounded up: three digits make two
        // pairs, 4 + 20 + 3 = 27.
        EXPECT_EQ(Encode(bcCode_2_5_interleaved, Data).size(), 4 + 10 * ((N + 1) / 2) + 3);
        EXPECT_EQ(Encode(bcCode_2_5_industrial, Data).size(), 6 + 10 * N + 6);
        EXPECT_EQ(Encode(bcCode_2_5_matrix, Data).size(), 6 + 6 * N + 5);
        // N + 1 because the check digit is present even for empty data.
        EXPECT_EQ(Encode(bcCodeMSI, Data).size(), 2 + 8 * (N + 1) + 3);
        EXPECT_EQ(Encode(bcCodePostNet, Data).size(), 2 + 10 * N + 1);
        Data += static_cast<char>('0' + (7 * N + 3) % 10);
    }
}

TEST(TwoOfFive, WidthsUseTheClampedRatio) {
    // Matrix 2 of 5 at modul 2, ratio 2.0 -> 2.25: narrow 2, wide 4.5 -> 4 (half to even),
    // start/stop bar 6. Digit 1 is wide, narrow, narrow, narrow, wide plus a narrow gap.
    const int Start = 6 + 5 * 2;
    // Digit 1 at these widths: wide bar 4, three narrow elements of 2, wide bar 4, then the gap of
    // 2, 16 in total. With 16 for the start and 14 for the stop, the symbol is 46 wide.
    const int Digit = 4 + 3 * 2 + 4 + 2;
    const int Stop = 6 + 4 * 2;
    EXPECT_EQ(BarcodeWidth(bcCode_2_5_matrix, "1", 2, 2.0, csNone), Start + Digit + Stop);
    // POSTNET keeps any ratio: the spaces after its bars follow it.
    EXPECT_EQ(BarcodeWidth(bcCodePostNet, "", 1, 1.0, csNone), 1 + 1 + 1);
    // Empty data leaves the frame "515", whose single space is as wide as the ratio at modul 1, so
    // the total goes from 3 to 6.
    EXPECT_EQ(BarcodeWidth(bcCodePostNet, "", 1, 4.0, csNone), 1 + 4 + 1);
}

TEST(TwoOfFive, EncodersCalledWithANonDigitRefuseIt) {
    // The front lets only digits through; called directly, the encoders still never read
    // past their tables.
    using Encoder = std::string (*)(const std::string&);
    // The loop variable hides the Encode helper above, so these calls skip EncodeBarcode.
    // EncodeMSI can also take a check mode; the lambda gives it the one-parameter signature and,
    // capturing nothing, converts to the function pointer.
    for (Encoder Encode : std::vector<Encoder>{EncodeCode25Interleaved, EncodeCode25Industrial,
                                               EncodeCode25Matrix, [](const std::string& Data) { return EncodeMSI(Data); },
                                               EncodePostNet}) {
        try {
            // ':' is the character right after '9', so ':' - '0' is 10, the first index past a
            // ten-row table. Two characters give the interleaved encoder a full pair.
            Encode("1:");
            ADD_FAILURE() << "no error";
        } catch (const EngineError& Error) {
            EXPECT_STREQ(Error.what(), "':' is not a valid integer value");
        }
    }
}

// Zero and negative numbers sum to 0. The smallest int is included because negating it would
// overflow; the largest, 2147483647, adds up to 46.
TEST(DigitSum, AddsTheDecimalDigitsOfPositiveNumbers) {
    const struct {
        int N;
        int Sum;
    } Cases[] = {{0, 0},   {-48, 0},  {std::numeric_limits<int>::min(), 0}, {7, 7}, {10, 1},
                 {48, 12}, {492, 15}, {std::numeric_limits<int>::max(), 46}};
    for (const auto& Case : Cases) EXPECT_EQ(DigitSum(Case.N), Case.Sum) << Case.N;
}

using test::CallKind;
using test::CanvasCall;
using test::RecordingCanvas;

// The top edge of every bar-coloured polygon, left to right.
std::vector<int> BarTops(const RecordingCanvas& Surface) {
    // Polygons in other colours are skipped. The order is that of the recorded calls, without
    // sorting, so it also shows the order of drawing.
    std::vector<int> Tops;
    for (const CanvasCall& Call : Surface.Of(CallKind::Polygon)) {
        if (Call.Brush.Color != clBlack) continue;
        int Top = Call.Points[0].y;
        // y grows downwards, so the smallest one is the top edge, whichever corner the polygon
        // starts with.
        for (const TPoint& P : Call.Points) Top = std::min(Top, P.y);
        Tops.push_back(Top);
    }
    return Tops;
}

TEST(PostNet, DrawsHalfHeightBarsOverTheLowerTwoFifths) {
    RecordingCanvas Surface;
    DrawBarcode(Surface, bcCodePostNet, "1", 1, 2.0, csNone, 10, 20, 50, TFontSpec{}, tsNone,
                tpBottomCenter, clBlack, clWhite, clWhite, 0);
    const int Full = 20;
    // A half bar starts three fifths of the way down: 50 * 3 / 5 = 30 below the top at 20, leaving
    // the lower 20 of the 50 to be drawn.
    const int Half = 20 + 30;
    // frame bar, digit 1 (half, half, half, full, full), frame bar
    EXPECT_EQ(BarTops(Surface), (std::vector<int>{Full, Half, Half, Half, Full, Full, Full}));
}

}  // namespace
}  // namespace quorvel
