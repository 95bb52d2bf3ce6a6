// EAN-8, EAN-13, UPC-A, UPC-E and the 2- and 5-digit add-ons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "HBarCode.h"

namespace quorvel {
namespace {

// Number set A as the standard prints it: module widths space, bar, space, bar, digits 0-9.
// Set C has the same widths starting with a bar; set B is set C read backwards.
constexpr std::array<std::string_view, 10> SetAWidths{
    "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};

// Turns module widths into the engine's element characters: spaces of 1 to 4 modules are 0 to 3,
// bars of 1 to 4 are 5 to 8. "3211" gives 2605 when it starts with a space and 7150 when it starts
// with a bar.
std::string Elements(std::string_view Widths, bool BarFirst) {
    std::string Pattern;
    for (std::size_t I = 0; I < Widths.size(); ++I) {
        // Even positions have the kind of the first element and odd positions the other kind.
        const bool Bar = (I % 2 == 0) == BarFirst;
        Pattern += static_cast<char>((Bar ? '5' : '0') + (Widths[I] - '1'));
    }
    return Pattern;
}

// The character of Digit in number set 'A', 'B' or 'C'.
std::string Char(char Set, char Digit) {
    // A character below '0' wraps to a huge index and one above '9' is past the end, so at()
    // throws for either instead of reading outside the table.
    std::string Widths(SetAWidths.at(static_cast<std::size_t>(Digit - '0')));
    if (Set == 'C') return Elements(Widths, true);
    // Reversing the widths is enough, because set B also starts with a space. Digit 0 goes from
    // 3211 to 1123, which becomes 0517. Any letter other than B or C falls through to set A below.
    if (Set == 'B') std::ranges::reverse(Widths);
    return Elements(Widths, false);
}

// Bar, space, bar, one module each. It both opens and closes the two-part symbols.
const std::string Guard = "505";
// Starts and ends with a space, because the left half ends in a bar and the right half begins with
// one; a bar at either edge would merge with its neighbour.
const std::string Centre = "05050";
// Begins with a space for the same reason and ends in a bar, so that UPC-E needs no further guard.
const std::string UPCEEnd = "050505";
// Bar, space and a bar of two modules. The wide last bar sets it apart from the ordinary guard.
const std::string AddOnStart = "506";

// Digits in the sets named letter by letter.
std::string Left(std::string_view Digits, std::string_view Sets) {
    std::string Pattern;
    // Sets must have at least one letter for each digit, or at() throws. Surplus letters are
    // ignored.
    for (std::size_t I = 0; I < Digits.size(); ++I) Pattern += Char(Sets.at(I), Digits[I]);
    return Pattern;
}

// The right half carries no information in its choice of sets, so the letters are generated from
// the number of digits.
std::string Right(std::string_view Digits) {
    return Left(Digits, std::string(Digits.size(), 'C'));
}

// Works for both symbol sizes, since the halves set the length. Four digits a side give 3 + 16 + 5
// + 16 + 3 = 43 elements, six a side give 59. The leading digit of an EAN-13 is never passed as a
// digit: it shows just in Sets, as 4 does in ABAABB.
std::string TwoHalves(std::string_view LeftDigits, std::string_view Sets, std::string_view RightDigits) {
    return Guard + Left(LeftDigits, Sets) + Centre + Right(RightDigits) + Guard;
}

// Takes the six printed digits; number system and check digit are carried by Sets alone. For
// 654321 the last digit 1 expands the message to 06510000432. Its digits weighted 3 and 1 from the
// right sum to 43, so the check digit is 7 and the row is BABABA. Number system 1 swaps A and B in
// the row, so its 7 would be ABABAB.
std::string UPCE(std::string_view Six, std::string_view Sets) { return Guard + Left(Six, Sets) + UPCEEnd; }

std::string AddOn(std::string_view Digits, std::string_view Sets) {
    std::string Pattern = AddOnStart;
    for (std::size_t I = 0; I < Digits.size(); ++I) {
        // A one-module space and bar stand between digits, never after the last one, so an add-on
        // has no closing guard. Two digits give 3 + 4 + 2 + 4 = 13 elements.
        if (I > 0) Pattern += "05";
        Pattern += Char(Sets.at(I), Digits[I]);
    }
    return Pattern;
}

struct EanCase {
    const char* Note;
    TBarType BarType;
    std::string Data;
    // Decides whether the last digit is computed or taken from the data, and for some types
    // whether Text is rewritten.
    TCheckSum CheckSum;
    std::string Pattern;
    std::string Text;  // the display text afterwards; the caller set it to the data
    friend void PrintTo(const EanCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class EanPatterns : public ::testing::TestWithParam<EanCase> {};

TEST_P(EanPatterns, EncodeAndShow) {
    const EanCase& Case = GetParam();
    double Ratio = 2.0;
    // Starts as the data, so a case whose Text equals its Data shows that the engine left it alone
    // or wrote back the same string.
    std::string Text = Case.Data;
    EXPECT_EQ(EncodeBarcode(Case.BarType, Case.Data, 1, Ratio, Case.CheckSum, Text), Case.Pattern);
    // A separate statement after the call, because Text has its final value only once
    // EncodeBarcode has returned.
    EXPECT_EQ(Text, Case.Text);
}

// With a check digit the data is padded to seven and an eighth digit is added; without one it is
// padded to eight. The weights 3 and 1 from the right give 86 for 9638507, hence 4, while 96385070
// keeps its 0 because nothing recomputes it. The display text shows neither padding nor check
// digit.
INSTANTIATE_TEST_SUITE_P(
    EAN8, EanPatterns,
    ::testing::Values(
        EanCase{"check digit 4 appended, text as entered", bcCodeEAN8, "9638507", csModulo10,
                TwoHalves("9638", "AAAA", "5074"), "9638507"},
        EanCase{"entered check digit encoded unverified", bcCodeEAN8, "96385070", csNone,
                TwoHalves("9638", "AAAA", "5070"), "96385070"},
        EanCase{"padded to 8 without check", bcCodeEAN8, "1", csNone,
                TwoHalves("0000", "AAAA", "0001"), "1"},
        EanCase{"padded to 7, then checked", bcCodeEAN8, "12", csModulo10,
                TwoHalves("0000", "AAAA", "0123"), "12"},
        EanCase{"empty with check is eight zeros", bcCodeEAN8, "", csModulo10,
                TwoHalves("0000", "AAAA", "0000"), ""}));

// The first of the thirteen digits picks the sets of the left half and the other twelve are drawn.
// For 4006381333931 the 4 gives ABAABB, 006381 goes left and 333931 right. Data of "1" becomes
// 000000000001, whose weighted sum 3 gives check digit 7.
INSTANTIATE_TEST_SUITE_P(
    EAN13, EanPatterns,
    ::testing::Values(
        EanCase{"check digit 1; leading 4 gives ABAABB", bcCodeEAN13, "400638133393", csModulo10,
                TwoHalves("006381", "ABAABB", "333931"), "400638133393"},
        EanCase{"thirteen digits taken as they stand", bcCodeEAN13, "4006381333931", csNone,
                TwoHalves("006381", "ABAABB", "333931"), "4006381333931"},
        EanCase{"leading 9 gives ABBABA, check digit 4", bcCodeEAN13, "978020137962", csModulo10,
                TwoHalves("780201", "ABBABA", "379624"), "978020137962"},
        EanCase{"padded to 12, then checked", bcCodeEAN13, "1", csModulo10,
                TwoHalves("000000", "AAAAAA", "000017"), "1"},
        EanCase{"empty without check", bcCodeEAN13, "", csNone,
                TwoHalves("000000", "AAAAAA", "000000"), ""},
        EanCase{"empty with check", bcCodeEAN13, "", csModulo10,
                TwoHalves("000000", "AAAAAA", "000000"), ""}));

// With a check digit the data is padded to twelve, its first eleven digits are kept and the
// twelfth is recomputed. Eleven digits therefore lose their last one: 03600029145 becomes
// 003600029145, then 00360002914, whose sum 57 gives 3. In this mode the display text is replaced
// by the full twelve digits; without a check it stays as entered, even when padding or cutting
// changed what is drawn.
INSTANTIATE_TEST_SUITE_P(
    UPCA, EanPatterns,
    ::testing::Values(
        EanCase{"correct check digit kept", bcCodeUPC_A, "036000291452", csModulo10,
                TwoHalves("036000", "AAAAAA", "291452"), "036000291452"},
        EanCase{"wrong check digit replaced", bcCodeUPC_A, "036000291450", csModulo10,
                TwoHalves("036000", "AAAAAA", "291452"), "036000291452"},
        EanCase{"eleven digits: padded, last digit replaced", bcCodeUPC_A, "03600029145", csModulo10,
                TwoHalves("003600", "AAAAAA", "029143"), "003600029143"},
        EanCase{"eleven digits padded without check", bcCodeUPC_A, "03600029145", csNone,
                TwoHalves("003600", "AAAAAA", "029145"), "03600029145"},
        EanCase{"fourteen digits: the first 12 encoded", bcCodeUPC_A, "03600029145299", csNone,
                TwoHalves("036000", "AAAAAA", "291452"), "03600029145299"},
        EanCase{"fourteen digits: the first 11 checked", bcCodeUPC_A, "03600029145299", csModulo10,
                TwoHalves("036000", "AAAAAA", "291452"), "036000291452"},
        EanCase{"empty with check", bcCodeUPC_A, "", csModulo10,
                TwoHalves("000000", "AAAAAA", "000000"), "000000000000"}));

// UPC-E check digits are those of the expanded UPC-A message (number system 0 or 1).
INSTANTIATE_TEST_SUITE_P(
    UPCE, EanPatterns,
    ::testing::Values(
        EanCase{"E0 last digit 1: 06510000432 checks 7, row EoEoEo", bcCodeUPC_E0, "6543210",
                csModulo10, UPCE("654321", "BABABA"), "6543217"},
        EanCase{"E0 without check: digit 7 as entered picks the row", bcCodeUPC_E0, "6543217",
                csNone, UPCE("654321", "BABABA"), "6543217"},
        EanCase{"E0 entered digit 0 picks row EEEooo", bcCodeUPC_E0, "6543210", csNone,
                UPCE("654321", "BBBAAA"), "6543210"},
        EanCase{"E1: 16510000432 checks 4, row EoEEoo swapped", bcCodeUPC_E1, "6543210",
                csModulo10, UPCE("654321", "ABAABB"), "6543214"},
        EanCase{"E1 without check swaps row 0", bcCodeUPC_E1, "6543210", csNone,
                UPCE("654321", "AAABBB"), "6543210"},
        EanCase{"six digits padded to seven, last dropped", bcCodeUPC_E0, "654321", csModulo10,
                UPCE("065432", "BBAABA"), "0654322"},
        EanCase{"last digit 3: 01230000045 checks 1", bcCodeUPC_E0, "1234530", csModulo10,
                UPCE("123453", "BBABAA"), "1234531"},
        EanCase{"last digit 4: 01234000005 checks 3", bcCodeUPC_E0, "1234540", csModulo10,
                UPCE("123454", "BBAAAB"), "1234543"},
        EanCase{"last digit 9: 01234500009 checks 6", bcCodeUPC_E0, "1234590", csModulo10,
                UPCE("123459", "BAAABB"), "1234596"},
        EanCase{"E1 empty: 10000000000 checks 7", bcCodeUPC_E1, "", csModulo10,
                UPCE("000000", "ABABAB"), "0000007"},
        EanCase{"eight digits without check: the first seven", bcCodeUPC_E0, "65432109", csNone,
                UPCE("654321", "BBBAAA"), "65432109"},
        EanCase{"eight digits with check: the first six", bcCodeUPC_E0, "65432109", csModulo10,
                UPCE("654321", "BABABA"), "6543217"}));

// The digits are weighted 3, 9, 3, 9, 3 and the last digit of the sum is the check digit. 52495
// gives 15 + 18 + 12 + 81 + 15 = 141, so 1 and BABAA. The check setting changes just the text: the
// parity needs the digit either way.
INSTANTIATE_TEST_SUITE_P(
    UPCSupp5, EanPatterns,
    ::testing::Values(
        EanCase{"check digit 1 shown, parity EoEoo", bcCodeUPC_Supp5, "52495", csModulo10,
                AddOn("52495", "BABAA"), "524951"},
        EanCase{"check digit chooses the parity, not shown", bcCodeUPC_Supp5, "52495", csNone,
                AddOn("52495", "BABAA"), "52495"},
        EanCase{"check digit 3, parity EoooE", bcCodeUPC_Supp5, "86104", csModulo10,
                AddOn("86104", "BAAAB"), "861043"},
        EanCase{"padded to five", bcCodeUPC_Supp5, "7", csModulo10, AddOn("00007", "BABAA"),
                "000071"},
        EanCase{"the first five of longer data", bcCodeUPC_Supp5, "8610499", csModulo10,
                AddOn("86104", "BAAAB"), "861043"},
        EanCase{"empty: check 0, parity EEooo", bcCodeUPC_Supp5, "", csModulo10,
                AddOn("00000", "BBAAA"), "000000"}));

// The value modulo 4 picks the parity: 0 is AA, 1 AB, 2 BA and 3 BB. It is taken from the whole
// number while only the first two digits are drawn, so 12345678 draws 12 with the parity of
// remainder 2. The digit added to the text uses the five-digit weights on padded data: 00034 gives
// 3*9 + 4*3 = 39, so 34 is shown as 349.
INSTANTIATE_TEST_SUITE_P(
    UPCSupp2, EanPatterns,
    ::testing::Values(
        EanCase{"34 mod 4 = 2, Eo; shown with check 9", bcCodeUPC_Supp2, "34", csModulo10,
                AddOn("34", "BA"), "349"},
        EanCase{"without check the text stays", bcCodeUPC_Supp2, "34", csNone, AddOn("34", "BA"),
                "34"},
        EanCase{"padded to 07, EE", bcCodeUPC_Supp2, "7", csModulo10, AddOn("07", "BB"), "071"},
        EanCase{"01 is oE", bcCodeUPC_Supp2, "01", csNone, AddOn("01", "AB"), "01"},
        EanCase{"empty is 00, oo", bcCodeUPC_Supp2, "", csNone, AddOn("00", "AA"), ""},
        EanCase{"parity from the whole value, text from five digits", bcCodeUPC_Supp2, "12345678",
                csModulo10, AddOn("12", "BA"), "123451"},
        EanCase{"largest 32-bit value", bcCodeUPC_Supp2, "2147483647", csNone, AddOn("21", "BB"),
                "2147483647"},
        EanCase{"leading zeros add no value", bcCodeUPC_Supp2, "0000000000002147483647", csNone,
                AddOn("00", "BB"), "0000000000002147483647"}));

struct FailureCase {
    const char* Note;
    TBarType BarType;
    std::string Data;
    TCheckSum CheckSum;
    std::string Message;
    friend void PrintTo(const FailureCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class EanFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EanFailures, FailWithTheMessageAndKeepTheText) {
    const FailureCase& Case = GetParam();
    double Ratio = 2.0;
    // Differs from the data in the table, so a write to the text before the failure would show.
    std::string Text = "caller's text";
    try {
        EncodeBarcode(Case.BarType, Case.Data, 1, Ratio, Case.CheckSum, Text);
        ADD_FAILURE() << "no failure";
    } catch (const EngineError& Error) {
        EXPECT_EQ(std::string(Error.what()), Case.Message);
    }
    // Placed after the handler so that the text is checked however the call ended.
    EXPECT_EQ(Text, "caller's text");
}

// The length limit moves with the check setting: EAN-8 takes eight digits without a check but
// seven with one, and EAN-13 thirteen or twelve. The 2-digit add-on has no such limit; there it is
// the value that must fit a signed 32-bit integer, so 2147483648 is the first one refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, EanFailures,
    ::testing::Values(
        FailureCase{"EAN-8 nine digits without check", bcCodeEAN8, "123456789", csNone,
                    "EAN8 : 条码长度无效！ (BarDef, line 169)"},
        FailureCase{"EAN-8 eight digits with check", bcCodeEAN8, "96385074", csModulo10,
                    "EAN8 : 条码长度无效！ (BarDef, line 169)"},
        FailureCase{"EAN-13 thirteen digits with check", bcCodeEAN13, "4006381333931", csModulo10,
                    "EAN13 : 条码长度无效！ (BarDef, line 213)"},
        FailureCase{"EAN-13 fourteen digits without check", bcCodeEAN13, "40063813339310", csNone,
                    "EAN13 : 条码长度无效！ (BarDef, line 213)"},
        FailureCase{"2-digit add-on above 2147483647", bcCodeUPC_Supp2, "2147483648", csModulo10,
                    "'2147483648' is not a valid integer value"},
        FailureCase{"2-digit add-on, twenty digits", bcCodeUPC_Supp2, "99999999999999999999", csNone,
                    "'99999999999999999999' is not a valid integer value"}));

struct SizeCase {
    TBarType BarType;
    std::size_t Elements;
    int Modules;
    friend void PrintTo(const SizeCase& Case, std::ostream* Out) { *Out << BarTypeName(Case.BarType); }
};

class EanSizes : public ::testing::TestWithParam<SizeCase> {};

// Whatever the data's length, a symbol has the standard's modules, begins and ends with a
// bar and alternates bars and spaces (a merged pair would change the module count read).
TEST_P(EanSizes, FixedLengthAlternatingElements) {
    const SizeCase& Case = GetParam();
    // The long data keeps the 2-digit add-on's value within 32 bits.
    for (const std::string Data : {"", "5", "1234567", "000000000987654321"}) {
        for (TCheckSum CheckSum : {csNone, csModulo10}) {
            // The two EAN types refuse data that the other types cut to length, so the 18-digit
            // string is skipped for them. Seven digits fit both with either check setting.
            const bool TooLong = (Case.BarType == bcCodeEAN8 || Case.BarType == bcCodeEAN13) &&
                                 Data.size() > 7;
            if (TooLong) continue;
            double Ratio = 2.0;
            std::string Text;
            // Text starts empty and is not examined here, unlike in the pattern cases above.
            const std::string Pattern = EncodeBarcode(Case.BarType, Data, 1, Ratio, CheckSum, Text);
            EXPECT_EQ(Pattern.size(), Case.Elements) << Data << " " << int(CheckSum);
            EXPECT_EQ(BarcodeWidth(Case.BarType, Data, 1, 2.0, CheckSum), Case.Modules) << Data;
            // At ratio 2 the four width classes are 1 to 4 times the module, so the total grows in
            // exact proportion to it.
            EXPECT_EQ(BarcodeWidth(Case.BarType, Data, 3, 2.0, CheckSum), 3 * Case.Modules) << Data;
            for (std::size_t I = 0; I < Pattern.size(); ++I) {
                // Accepts full-height bars alone; the half bars A to D would fail as elements of
                // these symbols.
                const bool Bar = Pattern[I] >= '5' && Pattern[I] <= '8';
                const bool Space = Pattern[I] >= '0' && Pattern[I] <= '3';
                EXPECT_TRUE(I % 2 == 0 ? Bar : Space) << Data << " element " << I;
            }
            // An odd number of alternating elements that starts with a bar also ends with one.
            EXPECT_EQ(Pattern.size() % 2, 1u);
        }
    }
}

// The modules follow from seven per digit. EAN-13 is 3 + 42 + 5 + 42 + 3 = 95, UPC-E 3 + 42 + 6 =
// 51, and the 5-digit add-on 4 + 35 + 4 * 2 = 47.
INSTANTIATE_TEST_SUITE_P(Cases, EanSizes,
                         ::testing::Values(SizeCase{bcCodeEAN8, 43, 67}, SizeCase{bcCodeEAN13, 59, 95},
                                           SizeCase{bcCodeUPC_A, 59, 95}, SizeCase{bcCodeUPC_E0, 33, 51},
                                           SizeCase{bcCodeUPC_E1, 33, 51},
                                           SizeCase{bcCodeUPC_Supp5, 31, 47},
                                           SizeCase{bcCodeUPC_Supp2, 13, 20}));

}  // namespace
}  // namespace quorvel
