// Code 93 and Code 93 full ASCII.
#include <gtest/gtest.h>

#include <map>

#include "HBarCode.h"

namespace quorvel {
namespace {

// Named pieces of a Code 93 symbol as width strings (AIM USS-93 character table);
// '[', ']', '{' and '}' are the shifts ($), (%), (/) and (+).
const std::string Start = "111141";
// The start's six widths followed by a one-module bar. Widths alternate from a bar, so six of them
// end in a space, and the symbol needs this seventh to end in a bar.
const std::string Stop = "1111411";
// Holds the characters that the cases below spell out as widths. at() throws std::out_of_range for
// a character without a row, so a new case may need one added here first. Each row is three bars
// and three spaces summing to nine modules, as 131112 does for 0.
std::string Char(char C) {
    static const std::map<char, std::string> Widths{
        {'0', "131112"}, {'3', "111411"}, {'4', "121113"}, {'6', "121311"}, {'8', "131211"},
        {'A', "211113"}, {'B', "211212"}, {'H', "112212"}, {'J', "122112"}, {'P', "131121"},
        {'T', "211221"}, {'U', "221121"}, {'V', "222111"}, {'Y', "122121"}, {'Z', "123111"},
        {'-', "121131"}, {'$', "321111"}, {'/', "112131"}, {'+', "113121"}, {'[', "121221"},
        {'{', "311121"}, {'}', "122211"}};
    return Widths.at(C);
}

// EncodeBarcode takes Text and Ratio by reference and can write to them, hence the local
// variables. The text check is non-fatal, so the pattern still reaches the caller's own
// comparison.
std::string Encode(TBarType BarType, const std::string& Data, TCheckSum CheckSum = csNone) {
    double Ratio = 2.0;
    std::string Text = Data;
    const std::string Pattern = EncodeBarcode(BarType, Data, 1, Ratio, CheckSum, Text);
    EXPECT_EQ(Text, Data) << "the display text stays the data as entered";
    return Pattern;
}

struct SymbolCase {
    const char* Note;
    TBarType BarType;
    std::string Data;
    std::string Widths;
    friend void PrintTo(const SymbolCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Code93Symbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(Code93Symbols, EncodeWithBothCheckCharacters) {
    const SymbolCase& Case = GetParam();
    for (TCheckSum CheckSum : {csNone, csModulo10})  // the setting has no effect here
        EXPECT_EQ(Encode(Case.BarType, Case.Data, CheckSum), WidthsToPattern(Case.Widths))
            << Case.Note << ", check setting " << int(CheckSum);
}

// Check values are weighted sums modulo 47, with weights rising from 1 at the right; K also covers
// C. For Ab the characters A, (+), B have values 10, 46, 11: C is 10*3 + 46*2 + 11 = 133, which
// leaves 39, the $; K is 10*4 + 46*3 + 11*2 + 39 = 239, which leaves 4. The literal before "B" is
// split because B is a hex digit and would otherwise extend the \xAD escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code93Symbols,
    ::testing::Values(
        SymbolCase{"empty data: both checks 0", bcCode93, "", Start + Char('0') + Char('0') + Stop},
        SymbolCase{"A: C check A (10), K check U (30)", bcCode93, "A",
                   Start + Char('A') + Char('A') + Char('U') + Stop},
        SymbolCase{"data '[' is the shift ($) and so is the C check (43); K check Z", bcCode93, "[",
                   Start + Char('[') + Char('[') + Char('Z') + Stop},
        SymbolCase{"full ASCII a is (+)A: C check 8, K check P", bcCode93Extended, "a",
                   Start + Char('}') + Char('A') + Char('8') + Char('P') + Stop},
        SymbolCase{"full ASCII Ab is A (+)B: C check $, K check 4", bcCode93Extended, "Ab",
                   Start + Char('A') + Char('}') + Char('B') + Char('$') + Char('4') + Stop},
        SymbolCase{"full ASCII drops bytes of 128 and more: the symbol of AB", bcCode93Extended,
                   "A\xE4\xB8\xAD" "B",
                   Start + Char('A') + Char('B') + Char('V') + Char('-') + Stop},
        SymbolCase{"full ASCII of bytes 128 and 255 alone: the empty symbol", bcCode93Extended,
                   "\x80\xFF", Start + Char('0') + Char('0') + Stop}));

struct CheckCase {
    const char* Note;
    std::string Data;
    char C;
    char K;
    friend void PrintTo(const CheckCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Code93Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Code93Checks, EndWithTheStandardsCheckCharacters) {
    const CheckCase& Case = GetParam();
    const std::string Pattern = Encode(bcCode93, Case.Data);
    // Each data byte is one character of six elements in plain Code 93, and the start adds six
    // more. TEST93 puts the check characters at 6 * 7 = 42.
    const std::size_t Checks = 6 * (Case.Data.size() + 1);  // after start and data
    // Fatal on purpose: substr below throws when its offset lies beyond the end of the pattern.
    ASSERT_EQ(Pattern.size(), Checks + 2 * 6 + Stop.size()) << Case.Note;
    EXPECT_EQ(Pattern.substr(Checks), WidthsToPattern(Char(Case.C) + Char(Case.K) + Stop))
        << Case.Note;
}

// For TEST93 the C sum is 29*6 + 14*5 + 28*4 + 29*3 + 9*2 + 3 = 464, which leaves 41, the +. The
// lengths sit around the wraps: K gives the last data character weight 2, so the fourteenth from
// the right has 15 and the fifteenth starts again at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code93Checks,
    ::testing::Values(
        CheckCase{"TEST93", "TEST93", '+', '6'},
        CheckCase{"14 characters: K weights 2-15 without a wrap", "12345678901234", 'Y', 'T'},
        CheckCase{"15 characters: K weight wraps to 1; K value 45 is the shift (/)",
                  "123456789012345", '0', '{'},
        CheckCase{"16 characters", "ABCDEFGHIJKLMNOP", 'J', '3'},
        CheckCase{"22 characters: C weight wraps after 20", "THE QUICK BROWN FOX 93", 'B', 'H'},
        CheckCase{"all 43 data characters: both weights wrap more than once",
                  "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", '/', 'B'}));

struct ExpansionCase {
    // A std::string and not a C string, because the first case is a single zero byte, which a C
    // string would take as its end.
    std::string Bytes;
    std::string Spelled;  // Code 93 data, shifts as [ ] { }
    friend void PrintTo(const ExpansionCase& Case, std::ostream* Out) { *Out << Case.Spelled; }
};

class Code93FullAscii : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(Code93FullAscii, SpellsBytesWithShiftPairs) {
    const ExpansionCase& Case = GetParam();
    // Plain Code 93 accepts the shifts as ordinary data, so both sides pass through the same check
    // calculation. Equal patterns therefore mean that the bytes expanded to exactly the spelled
    // characters.
    EXPECT_EQ(Encode(bcCode93Extended, Case.Bytes), Encode(bcCode93, Case.Spelled));
}

// The standard's full ASCII table: even the characters that Code 93 has of its own
// ($ % + - . /) are spelled as (/) pairs.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code93FullAscii,
    ::testing::Values(ExpansionCase{std::string(1, '\0'), "]U"},
                      ExpansionCase{"\x01\x1A", "[A[Z"},
                      ExpansionCase{"\x1B\x1F", "]A]E"},
                      ExpansionCase{" 09AZ", " 09AZ"},
                      ExpansionCase{"!$%+-./", "{A{D{E{K{M{N{O"},
                      ExpansionCase{":;?@", "{Z]F]J]V"},
                      ExpansionCase{"[\\]^_`", "]K]L]M]N]O]W"},
                      ExpansionCase{"az", "}A}Z"},
                      ExpansionCase{"{|}~\x7F", "]P]Q]R]S]T"},
                      ExpansionCase{"\x80" "A\xFF", "A"}));

TEST(Code93FullAscii, NeverFailsOnAnyByte) {
    // The counter is an int so that it can reach 256 and end the loop; an unsigned char would wrap
    // to 0.
    for (int Byte = 0; Byte < 256; ++Byte)
        EXPECT_NO_THROW(Encode(bcCode93Extended, "A" + std::string(1, static_cast<char>(Byte))))
            << Byte;
}

struct ErrorCase {
    std::string Data;
    std::string Message;
    friend void PrintTo(const ErrorCase& Case, std::ostream* Out) { *Out << Case.Message; }
};

class Code93Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Code93Errors, RefuseBytesOutsideTheCharacterSet) {
    const ErrorCase& Case = GetParam();
    try {
        // The pattern is discarded, since the call is expected to throw. An exception of another
        // type passes the handler and fails the test by itself.
        Encode(bcCode93, Case.Data);
        ADD_FAILURE() << "no error for " << Case.Data;
    } catch (const EngineError& Error) {
        EXPECT_EQ(std::string(Error.what()), Case.Message);
    }
}

// The message opens with the whole input, not just the byte at fault: AB* is reported in full
// although A and B are valid. Lower case is refused here but accepted by the full ASCII type,
// which spells it with shifts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code93Errors,
    ::testing::Values(ErrorCase{"ab", "ab : Code_93 错误的数据！"},
                      ErrorCase{"AB*", "AB* : Code_93 错误的数据！"},
                      ErrorCase{"A\tB", "A\tB : Code_93 错误的数据！"},
                      ErrorCase{"中文", "中文 : Code_93 错误的数据！"}));

}  // namespace
}  // namespace quorvel
