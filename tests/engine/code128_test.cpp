// Code 128 A/B/C and EAN-128 A/B/C.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "BarDef.h"
#include "HBarCode.h"
#include "Validate.h"
#include "Code128Auto.h"

namespace quorvel {
namespace {

// Widths of the symbol characters these cases use, as ISO/IEC 15417 prints them.
std::string Widths(int Value) {
    // The table holds just the values these cases need. A new case whose data or check value is
    // not listed makes at() throw std::out_of_range, so its widths have to be added here first.
    static const std::map<int, std::string> Table{
        {0, "212222"},   {1, "222122"},   {2, "222221"},   {3, "121223"},   {7, "122312"},
        {11, "231212"},  {12, "112232"},  {17, "123221"},  {18, "223211"},  {19, "221132"},
        {22, "223112"},  {23, "312131"},  {24, "311222"},  {25, "321122"},  {33, "111323"},
        {34, "131123"},  {45, "113123"},  {46, "113321"},  {48, "313121"},  {57, "312113"},
        {65, "121124"},  {67, "141122"},  {72, "122411"},  {81, "121142"},  {94, "131141"},
        {95, "114113"},  {101, "311141"}, {102, "411131"}, {103, "211412"}, {104, "211214"},
        {105, "211232"}};
    return Table.at(Value);
}
// The stop has seven elements, one bar more than the other characters, and is 13 modules wide:
// 2+3+3+1+1+1+2.
const std::string Stop = "2331112";

// Start, data characters and check value in symbol values, then the stop.
std::string Symbol(const std::vector<int>& Values) {
    // The check value is not computed here: the caller lists it last, so an encoder error in the
    // check sum shows up as a different pattern. Each character has six widths, bar first, so
    // joining them keeps bars and spaces alternating up to the stop.
    std::string W;
    for (int Value : Values) W += Widths(Value);
    return WidthsToPattern(W + Stop);
}

struct Code128Case {
    const char* Note;
    TBarType BarType;
    std::string Data;
    TCheckSum CheckSum;
    // The check is worked out by hand as (start + sum of position * value) % 103, with positions
    // counted from 1 after the start. For "A" in set B: (104 + 1*33) % 103 = 34.
    std::vector<int> Values;  // start ... check
    std::string Text;         // display text
    friend void PrintTo(const Code128Case& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Code128Symbols : public ::testing::TestWithParam<Code128Case> {};

// Text goes in as the data and comes out as the display text, which differs from the data when a
// check digit or a leading 0 is added. The width at module 1 is a second check on the number of
// characters: "A" has three values, so 3*11 + 13 = 46.
TEST_P(Code128Symbols, EncodeValuesCheckAndText) {
    const Code128Case& Case = GetParam();
    double Ratio = 2.0;
    std::string Text = Case.Data;
    EXPECT_EQ(EncodeBarcode(Case.BarType, Case.Data, 1, Ratio, Case.CheckSum, Text),
              Symbol(Case.Values));
    EXPECT_EQ(Text, Case.Text);
    // 11 modules a symbol character, 13 for the stop
    EXPECT_EQ(BarcodeWidth(Case.BarType, Case.Data, 1, 2.0, Case.CheckSum),
              11 * static_cast<int>(Case.Values.size()) + 13);
}

// A character outside the set becomes value 0 but still takes up a position in the weighting. In
// EAN-128 C the check digit is added before the length is made even: "12345" gets 7 (15+4+9+2+3 =
// 33, up to 40) and needs no leading 0, while empty data gets 0 and then one more 0. Literals such
// as "\xC9" "A" are split because a hex escape would otherwise take the A as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code128Symbols,
    ::testing::Values(
        Code128Case{"B: A", bcCode128B, "A", csNone, {104, 33, 34}, "A"},
        Code128Case{"A: A", bcCode128A, "A", csNone, {103, 33, 33}, "A"},
        Code128Case{"A: lower case is outside the set, a space", bcCode128A, "a", csNone,
                    {103, 0, 0}, "a"},
        Code128Case{"A: control byte and backquote are outside the set", bcCode128A, "\x1F`",
                    csNone, {103, 0, 0, 0}, "\x1F`"},
        Code128Case{"EAN-128 A reads set A too; FNC1 weighs 1", bcCodeEAN128A, "a", csNone,
                    {103, 102, 0, 102}, "a"},
        Code128Case{"B: a~", bcCode128B, "a~", csNone, {104, 65, 94, 48}, "a~"},
        Code128Case{"B: DEL and 194 are outside the set", bcCode128B, "\x7F\xC2", csNone,
                    {104, 0, 0, 1}, "\x7F\xC2"},
        Code128Case{"B: bytes 203-255 (GBK text) are outside the set", bcCode128B,
                    "\xCB\xD6\xD0\xFF", csNone, {104, 0, 0, 0, 0, 1}, "\xCB\xD6\xD0\xFF"},
        Code128Case{"A: byte 195 enters value 95 directly", bcCode128A, "\xC3", csNone,
                    {103, 95, 95}, "\xC3"},
        Code128Case{"B: byte 201 enters CODE A; the next byte still reads set B", bcCode128B,
                    "\xC9" "A", csNone, {104, 101, 33, 65}, "\xC9" "A"},
        Code128Case{"B: byte 202 enters FNC1", bcCode128B, "\xCA", csNone, {104, 102, 0}, "\xCA"},
        Code128Case{"A ignores the check digit option", bcCode128A, "123", csModulo10,
                    {103, 17, 18, 19, 7}, "123"},
        Code128Case{"C: odd length gets a leading 0", bcCode128C, "12345", csNone,
                    {105, 1, 23, 45, 81}, "012345"},
        Code128Case{"C: empty is start, check, stop", bcCode128C, "", csNone, {105, 2}, ""},
        Code128Case{"C: a pair outside the set is 00", bcCode128C, "1A", csNone, {105, 0, 2}, "1A"},
        Code128Case{"C: pairs are case-sensitive", bcCode128C, "f1", csNone, {105, 0, 2}, "f1"},
        Code128Case{"C: F1 on a pair boundary is FNC1", bcCode128C, "F112", csNone,
                    {105, 102, 12, 25}, "F112"},
        Code128Case{"C: F1 after the leading 0 is still on a boundary", bcCode128C, "1F1", csNone,
                    {105, 1, 102, 1}, "01F1"},
        Code128Case{"C: F1 split by the leading 0 is no FNC1", bcCode128C, "F11", csNone,
                    {105, 0, 11, 24}, "0F11"},
        Code128Case{"C ignores the check digit option", bcCode128C, "12A", csModulo10,
                    {105, 1, 0, 3}, "012A"},
        Code128Case{"EAN-128 C: check digit 7 makes the length even", bcCodeEAN128C, "12345",
                    csModulo10, {105, 102, 12, 34, 57, 46}, "123457"},
        Code128Case{"EAN-128 C: without check digit the leading 0 goes in", bcCodeEAN128C, "123",
                    csNone, {105, 102, 1, 23, 72}, "0123"},
        Code128Case{"EAN-128 C: empty data gets check 0, then a leading 0", bcCodeEAN128C, "",
                    csModulo10, {105, 102, 0, 1}, "00"},
        Code128Case{"EAN-128 A: check digit 6 is one more character", bcCodeEAN128A, "123",
                    csModulo10, {103, 102, 17, 18, 19, 22, 67}, "1236"},
        Code128Case{"EAN-128 B: empty data", bcCodeEAN128B, "", csNone, {104, 102, 0}, ""}));

// Written out without Widths or WidthsToPattern, so a mistake in those helpers cannot hide here. A
// bar of width n is the digit 4+n and a space of width n is n-1: start B, 211214, becomes 605153,
// and the stop 2331112 becomes 6270506.
TEST(Code128, PatternOfBSpelledOut) {
    double Ratio = 2.0;
    std::string Text;
    EXPECT_EQ(EncodeBarcode(bcCode128B, "A", 1, Ratio, csNone, Text), "6051535052625250626270506");
}

// A byte outside the set must give -1 and not 0, since 0 is the value of a space. Writing it as a
// space is left to the encoder.
TEST(Code128, ValueOfEveryByteInSetsAAndB) {
    // A: 32-95 printable; B: 32-126; both: 195-202 enter values 95-102 directly.
    for (int Byte = 0; Byte < 256; ++Byte) {
        const char C = static_cast<char>(Byte);
        // Byte 201 gives 201 - 100 = 101. The range lies above the printable bytes of both sets,
        // so the two rules never compete.
        const int Direct = Byte >= 195 && Byte <= 202 ? Byte - 100 : -1;
        const int A = Byte >= 32 && Byte <= 95 ? Byte - 32 : Direct;
        const int B = Byte >= 32 && Byte <= 126 ? Byte - 32 : Direct;
        EXPECT_EQ(Code128ValueAB(C, bcCode128A), A) << "byte " << Byte;
        EXPECT_EQ(Code128ValueAB(C, bcCodeEAN128A), A) << "byte " << Byte;
        EXPECT_EQ(Code128ValueAB(C, bcCode128B), B) << "byte " << Byte;
        EXPECT_EQ(Code128ValueAB(C, bcCodeEAN128B), B) << "byte " << Byte;
    }
}

// The standard's sets (ISO/IEC 15417, Table 1): set A has NUL-US at values 64-95, set B
// DEL at 95; the window's engine writes them as spaces.
TEST(Code128, StandardSetsGiveControlCharactersTheirValues) {
    // Unlike the values given to Symbol, these stop before the check, because Code128PatternOf
    // adds the check and the stop itself.
    struct Case {
        TBarType BarType;
        std::string Data;
        std::vector<int> Values;  // start, FNC1 of EAN-128, data; the check follows
    };
    // The NUL case passes a length of 1, since a string built from the bare literal would end at
    // the NUL and be empty. Control bytes get byte + 64 in set A: tab is 9 + 64 = 73.
    const std::vector<Case> Cases{
        {bcCode128A, std::string("\0", 1), {103, 64}},
        {bcCode128A, "AB\tC\r\n", {103, 33, 34, 73, 35, 77, 74}},
        {bcCode128A, "\x1f_", {103, 95, 63}},
        {bcCode128B, "a\x7f", {104, 65, 95}},
        {bcCodeEAN128A, "10\x1d", {103, 102, 17, 16, 93}},
        {bcCodeEAN128B, "\x7f", {104, 102, 95}},
    };

    for (const Case& Each : Cases) {
        std::string Text;
        // The last argument, true, selects the standard's sets. The call further down leaves it
        // out and gets the window's sets for the same data.
        EXPECT_EQ(EncodeCode128(Each.BarType, Each.Data, csNone, Text, true), Code128PatternOf(Each.Values))
            << EscapedBytes(Each.Data);
        EXPECT_EQ(Text, Each.Data);
        // The window's sets have no such bytes: each is a space, value 0.
        std::vector<int> Spaces = Each.Values;
        // The data values sit at the end of the list, so counting back from its size skips the
        // start and, for EAN-128, FNC1. For "10\x1d" there are 5 values and 3 bytes: the last byte
        // lands at 5 - 3 + 2 = 4, where 93 becomes 0.
        for (std::size_t I = 0; I < Each.Data.size(); ++I)
            if (Code128ValueAB(Each.Data[I], Each.BarType) < 0) Spaces[Spaces.size() - Each.Data.size() + I] = 0;
        EXPECT_EQ(EncodeCode128(Each.BarType, Each.Data, csNone, Text), Code128PatternOf(Spaces));
    }
    for (int Byte = 0; Byte < 256; ++Byte) {
        const auto B = static_cast<unsigned char>(Byte);
        // In the standard sets the bytes 195-202 have no direct entry: byte 195 is -1 here, but 95
        // in the window's sets.
        EXPECT_EQ(Code128StandardValueAB(B, true), Byte < 32 ? Byte + 64 : Byte < 96 ? Byte - 32 : -1) << Byte;
        EXPECT_EQ(Code128StandardValueAB(B, false), Byte >= 32 && Byte < 128 ? Byte - 32 : -1) << Byte;
    }
}

// All hundred digit pairs map to their number, so 47 comes from '4' and '7'. The named pairs match
// in upper case only, and a string that is not exactly two characters long gives -1.
TEST(Code128, ValueOfSetCPairs) {
    for (int Value = 0; Value < 100; ++Value) {
        const std::string Pair{static_cast<char>('0' + Value / 10), static_cast<char>('0' + Value % 10)};
        EXPECT_EQ(Code128ValueC(Pair), Value) << Pair;
    }
    const std::vector<std::pair<std::string, int>> Named{
        {"CB", 100}, {"CA", 101}, {"F1", 102}, {"cb", -1}, {"f1", -1},
        {"1A", -1},  {" 1", -1},  {"1", -1},   {"", -1},   {"123", -1}};
    for (const auto& [Pair, Value] : Named) EXPECT_EQ(Code128ValueC(Pair), Value) << Pair;
}

// The check digit needs a sum over digits, so 'A' is an error here, while Code 128 C accepts the
// same data because it ignores the option. Text is both input and output, and a failed call must
// leave it as it was.
TEST(Code128, NonDigitWithCheckDigitFailsAndLeavesTheText) {
    double Ratio = 2.0;
    std::string Text = "12A";
    try {
        EncodeBarcode(bcCodeEAN128C, "12A", 1, Ratio, csModulo10, Text);
        ADD_FAILURE() << "no error";
    } catch (const EngineError& Error) {
        EXPECT_STREQ(Error.what(), "'A' is not a valid integer value");
    }
    EXPECT_EQ(Text, "12A");
}

// bcCode128 is refused as well: it chooses its code sets itself and is reached through
// EncodeBarcode, whereas this function needs a type with a fixed set.
TEST(Code128, OtherTypesAreRefused) {
    for (TBarType BarType : {bcCode39, bcCode93, bcCodeEAN13, bcCode128, static_cast<TBarType>(BarTypeCount)}) {
        std::string Text = "A";
        try {
            EncodeCode128(BarType, "A", csNone, Text);
            ADD_FAILURE() << "no error for type " << int{BarType};
        } catch (const EngineError& Error) {
            EXPECT_STREQ(Error.what(), "Code_128 :  : 错误的条码类型！");
        }
    }
}

}  // namespace
}  // namespace quorvel
