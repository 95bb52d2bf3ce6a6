// Codabar.
#include <gtest/gtest.h>

#include <map>

#include "BarDef.h"
#include "HBarCode.h"

namespace quorvel {
namespace {

// Named pieces of a Codabar pattern, narrow/wide as in the standard's character table.
const std::string Gap = "0";
std::string Char(char C) {
    static const std::map<char, std::string> Elements{
        {'0', "5050516"}, {'1', "5050615"}, {'9', "6051505"}, {'-', "5051605"},
        {'$', "5061505"}, {':', "6050606"}, {'/', "6060506"}, {'.', "6060605"},
        {'+', "5060606"}, {'A', "5061515"}, {'B', "5151506"}, {'C', "5051516"},
        {'D', "5051615"}};
    return Elements.at(C);
}
const std::string Start = Char('A') + Gap;
const std::string Stop = Char('B');

std::string Encode(const std::string& Data, TCheckSum CheckSum = csNone) {
    double Ratio = 2.0;
    std::string Text = Data;
    const std::string Pattern = EncodeBarcode(bcCodeCodabar, Data, 1, Ratio, CheckSum, Text);
    EXPECT_EQ(Text, Data) << "the display text stays the data as entered";
    return Pattern;
}

struct CodabarCase {
    const char* Note;
    std::string Data;
    std::string Pattern;
    friend void PrintTo(const CodabarCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class CodabarPatterns : public ::testing::TestWithParam<CodabarCase> {};

TEST_P(CodabarPatterns, StartWithAAndStopWithB) {
    const CodabarCase& Case = GetParam();
    for (TCheckSum CheckSum : {csNone, csModulo10})  // no check character either way
        EXPECT_EQ(Encode(Case.Data, CheckSum), Case.Pattern) << Case.Note;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodabarPatterns,
    ::testing::Values(
        CodabarCase{"one digit", "1", Start + Char('1') + Gap + Stop},
        CodabarCase{"empty: start and stop only, no gap after the stop", "", Start + Stop},
        CodabarCase{"A-D in the data are ordinary characters", "A1B",
                    Start + Char('A') + Gap + Char('1') + Gap + Char('B') + Gap + Stop},
        CodabarCase{"C and D", "DC", Start + Char('D') + Gap + Char('C') + Gap + Stop},
        CodabarCase{"the punctuation", "-$:/.+",
                    Start + Char('-') + Gap + Char('$') + Gap + Char(':') + Gap + Char('/') + Gap +
                        Char('.') + Gap + Char('+') + Gap + Stop},
        CodabarCase{"0 and 9", "09", Start + Char('0') + Gap + Char('9') + Gap + Stop}));

// With the data's own start and stop (the checked programs ask for them): data that
// begins and ends with A-D has them as its start and stop; other data keeps A and B.
TEST(CodabarOwnStartStop, TheDataBringsItsStartAndStop) {
    const auto Own = [](const std::string& Data) {
        std::string Text = Data;
        return EncodePattern(bcCodeCodabar, Data, csNone, Text, CodabarOptions{.StartStopInData = true});
    };
    EXPECT_EQ(Own("A1B"), Char('A') + Gap + Char('1') + Gap + Char('B'));
    EXPECT_EQ(Own("C09D"), Char('C') + Gap + Char('0') + Gap + Char('9') + Gap + Char('D'));
    EXPECT_EQ(Own("DA"), Char('D') + Gap + Char('A'));
    EXPECT_EQ(Own("19"), Start + Char('1') + Gap + Char('9') + Gap + Stop);
    EXPECT_EQ(Own("A19"), Start + Char('A') + Gap + Char('1') + Gap + Char('9') + Gap + Stop);
    // The window's options keep A and B around every datum.
    std::string Text = "A1B";
    EXPECT_EQ(EncodePattern(bcCodeCodabar, "A1B", csNone, Text, {}), Encode("A1B"));
}

TEST(Codabar, WideElementsAreClassOneOfTheClampedRatio) {
    // "1": start A, digit and stop B have 3 + 2 + 3 wide elements and 4 + 5 + 4 narrow ones,
    // and there are two narrow gaps.
    struct Case {
        int Modul;
        double Ratio;
        int Width;
    };
    for (const Case& C : {Case{1, 2.0, 8 * 2 + 15}, Case{2, 3.0, 8 * 6 + 15 * 2},
                          Case{1, 1.0, 8 * 2 + 15} /* clamped to 2 */,
                          Case{1, 5.0, 8 * 3 + 15} /* clamped to 3 */})
        EXPECT_EQ(BarcodeWidth(bcCodeCodabar, "1", C.Modul, C.Ratio, csNone), C.Width)
            << C.Modul << " " << C.Ratio;
}

struct ErrorCase {
    std::string Data;
    std::string Message;
    friend void PrintTo(const ErrorCase& Case, std::ostream* Out) { *Out << Case.Message; }
};

class CodabarErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CodabarErrors, RefuseBytesOutsideTheTable) {
    const ErrorCase& Case = GetParam();
    try {
        Encode(Case.Data);
        ADD_FAILURE() << "no error for " << Case.Data;
    } catch (const EngineError& Error) {
        EXPECT_EQ(std::string(Error.what()), Case.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodabarErrors,
    ::testing::Values(ErrorCase{"a", "a : Codabar 错误的数据！"},
                      ErrorCase{"12d4", "12d4 : Codabar 错误的数据！"},
                      ErrorCase{"1 2", "1 2 : Codabar 错误的数据！"},
                      ErrorCase{"E", "E : Codabar 错误的数据！"},
                      ErrorCase{"12中", "12中 : Codabar 错误的数据！"}));

}  // namespace
}  // namespace quorvel
