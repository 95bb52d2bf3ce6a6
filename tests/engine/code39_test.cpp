// Code 39 and Code 39 full ASCII.
#include <gtest/gtest.h>

#include <map>

#include "HBarCode.h"

namespace quorvel {
namespace {

// Named pieces of a Code 39 pattern, narrow/wide as in the standard's character table.
const std::string Star = "515060605";
// A narrow space follows each character except the stop, which is why Stop is the bare Star.
const std::string Gap = "0";
// Constants at namespace scope are initialised in the order they are written, so Star and Gap must
// stay above this line.
const std::string Start = Star + Gap;
const std::string Stop = Star;
// The gap is part of the result, so cases can simply join characters. Each entry has nine
// elements, bars 5 or 6 and spaces 0 or 1, three of them wide. A character missing from the table
// makes at() throw.
std::string Char(char C) {
    static const std::map<char, std::string> Elements{
        {'0', "505160605"}, {'1', "605150506"}, {'A', "605051506"}, {'B', "506051506"},
        {' ', "516050605"}, {'$', "515151505"}, {'%', "505151515"}, {'+', "515051515"},
        {'W', "616050505"}, {'*', Star},        {'/', "515150515"}, {'M', "606050515"},
        {'U', "615050506"}, {'C', "606051505"}};
    return Elements.at(C) + Gap;
}

struct Code39Case {
    const char* Note;
    TBarType BarType;
    std::string Data;
    TCheckSum CheckSum;
    std::string Pattern;
    friend void PrintTo(const Code39Case& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Code39Patterns : public ::testing::TestWithParam<Code39Case> {};

// Text starts as the data, and the last check makes sure that neither the check character nor
// skipped or respelled characters change it.
TEST_P(Code39Patterns, EncodeAsTheStandardSpellsThem) {
    const Code39Case& Case = GetParam();
    double Ratio = 2.0;
    std::string Text = Case.Data;
    EXPECT_EQ(EncodeBarcode(Case.BarType, Case.Data, 1, Ratio, Case.CheckSum, Text), Case.Pattern)
        << Case.Note;
    EXPECT_EQ(Text, Case.Data) << "the display text stays the data as entered";
}

// The check is the sum of the character values modulo 43, so a lone A (10) repeats itself and
// empty data gives 0. The full ASCII check case writes its check character as raw elements because
// Char has no entry for value 8. "\xAD" "C" is split so that the C is not read as part of the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code39Patterns,
    ::testing::Values(
        Code39Case{"one character", bcCode39, "A", csNone, Start + Char('A') + Stop},
        Code39Case{"check value 10 repeats A", bcCode39, "A", csModulo10,
                   Start + Char('A') + Char('A') + Stop},
        Code39Case{"empty", bcCode39, "", csNone, Start + Stop},
        Code39Case{"empty with check is '0', never '*'", bcCode39, "", csModulo10,
                   Start + Char('0') + Stop},
        Code39Case{"characters outside the set are skipped", bcCode39, "abc", csNone, Start + Stop},
        Code39Case{"skipped characters add nothing to the check", bcCode39, "aAb", csModulo10,
                   Start + Char('A') + Char('A') + Stop},
        Code39Case{"'*' in the data is an ordinary character", bcCode39, "A*B", csNone,
                   Start + Char('A') + Char('*') + Char('B') + Stop},
        Code39Case{"value 42 and a space", bcCode39, "% ", csNone,
                   Start + Char('%') + Char(' ') + Stop},
        Code39Case{"full ASCII lower case", bcCode39Extended, "a", csNone,
                   Start + Char('+') + Char('A') + Stop},
        Code39Case{"full ASCII check over the spelling: + (41) A (10) -> 51 % 43 = 8",
                   bcCode39Extended, "a", csModulo10,
                   Start + Char('+') + Char('A') + "605150605" + Gap + Stop},
        Code39Case{"full ASCII punctuation and controls", bcCode39Extended, "-\x01", csNone,
                   Start + Char('/') + Char('M') + Char('$') + Char('A') + Stop},
        Code39Case{"NUL is %U", bcCode39Extended, std::string(1, '\0'), csNone,
                   Start + Char('%') + Char('U') + Stop},
        Code39Case{"bytes of 128 and more are left out", bcCode39Extended, "\xE4\xB8\xAD" "C",
                   csNone, Start + Char('C') + Stop}));

// Start, six characters, check and stop make 9 characters, hence 9*10 - 1 = 89. The check follows
// seven characters of ten digits each, so it begins at 70. The size is asserted first because
// substr would throw on a pattern shorter than that.
TEST(Code39, CheckCharacterOfCODE39IsW) {
    double Ratio = 2.0;
    std::string Text;
    const std::string Pattern = EncodeBarcode(bcCode39, "CODE39", 1, Ratio, csModulo10, Text);
    // 12 + 24 + 13 + 14 + 3 + 9 = 75; 75 mod 43 = 32, 'W'
    ASSERT_EQ(Pattern.size(), 89u);
    EXPECT_EQ(Pattern.substr(70, 10), Char('W'));
}

// The count holds only for data made of Code 39 characters, since others are skipped and would
// shorten the pattern. For "A" without a check there are 3 characters: 29 pattern digits and 38
// modules.
TEST(Code39, PatternLengthAndWidthFollowTheCharacterCount) {
    // 10 x (characters + 2) - 1 pattern characters; 13 modules (12 + gap) each at ratio 2.
    for (const std::string Data : {"", "A", "HELLO-123", "THE QUICK $/+% FOX"}) {
        for (TCheckSum CheckSum : {csNone, csModulo10}) {
            double Ratio = 2.0;
            std::string Text;
            const std::string Pattern = EncodeBarcode(bcCode39, Data, 1, Ratio, CheckSum, Text);
            const std::size_t Characters = Data.size() + 2 + (CheckSum == csModulo10);
            EXPECT_EQ(Pattern.size(), 10 * Characters - 1) << Data;
            EXPECT_EQ(BarcodeWidth(bcCode39, Data, 1, 2.0, CheckSum),
                      static_cast<int>(13 * Characters - 1))
                << Data;
        }
    }
}

// Only the length is checked here, and 19 is the start with its gap (10) plus the stop (9).
TEST(Code39, FullAsciiSpellsEveryByteBelow128WithTableCharacters) {
    // Every ASCII byte encodes to one or two characters: 10 or 20 pattern characters.
    for (int Byte = 0; Byte < 128; ++Byte) {
        double Ratio = 2.0;
        std::string Text;
        const std::string Data(1, static_cast<char>(Byte));
        const std::size_t Size =
            EncodeBarcode(bcCode39Extended, Data, 1, Ratio, csNone, Text).size() - 19;
        // Space, digits and capitals stand for themselves, and everything else takes a pair. That
        // includes '-', which plain Code 39 can write as one character but full ASCII spells as
        // /M.
        const bool Single = Byte == ' ' || (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z');
        EXPECT_EQ(Size, Single ? 10u : 20u) << Byte;
    }
}

}  // namespace
}  // namespace quorvel
