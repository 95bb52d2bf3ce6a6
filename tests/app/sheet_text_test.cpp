// Numbers as the sheets write and read them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QLocale>

#include "SheetText.h"

namespace quorvel {
namespace {

// The sheets' texts do not depend on the locale; the cases run in the C locale, and one
// case in a locale with a decimal comma.
class SheetTextTest : public ::testing::Test {
protected:
    // QLocale::setDefault acts on the whole process, so the fixture sets it anew before each case
    // and puts the system locale back afterwards; a case may therefore switch locale without
    // undoing it.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(SheetTextTest, ReadsIntegersOrGivesTheDefault) {
    struct Case {
        const char* Text;
        int Expected;
    };
    // No row expects -99 as a parsed number, so a result of -99 can only mean that the text was
    // refused.
    constexpr int Def = -99;
    // Leading blanks are accepted but trailing ones are not. Both range ends are covered:
    // 2147483647 is read, one more gives the default instead of wrapping, and $80000000, the same
    // number in hex, is refused too, not taken as a negative bit pattern.
    const Case Cases[] = {
        {"12", 12},          {"  12", 12},        {"-5", -5},         {"+7", 7},
        {"$1F", 31},         {"0x1f", 31},        {"X10", 16},        {"-$10", -16},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", Def}, {"$80000000", Def},  {"99999999999", Def},
        {"", Def},           {"12 ", Def},        {"1.5", Def},       {"abc", Def},
        {"0x", Def},         {"$", Def},          {"-", Def},         {"$G", Def},
        {"１２", Def},  // full-width digits are not digits here
    };
    for (const Case& C : Cases)
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(C.Text), Def), C.Expected) << '"' << C.Text << '"';
}

TEST_F(SheetTextTest, WritesRealsInTheShortestGeneralForm) {
    struct Case {
        double Value;
        const char* Expected;
    };
    // The switch to an exponent is tested from both sides: 123456789012345 has 15 digits and stays
    // plain, while 1234567890123456 has 16 and is rounded to 1.23456789012346E15. Among small
    // numbers 0.00001 stays plain and 0.0000015 becomes 1.5E-6.
    const Case Cases[] = {
        {0, "0"},
        {2, "2"},
        {2.5, "2.5"},
        {0.35, "0.35"},
        {-5, "-5"},
        {0.1 + 0.2, "0.3"},  // 15 significant digits hide the binary rest
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1234567890123456, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.0000015, "1.5E-6"},
        {-2.5e-7, "-2.5E-7"},
    };
    for (const Case& C : Cases) EXPECT_EQ(FloatToStr(C.Value).toStdString(), C.Expected) << C.Value;
}

TEST_F(SheetTextTest, ReadsRealsOrGivesTheDefault) {
    struct Case {
        const char* Text;
        double Expected;
    };
    constexpr double Def = -99;
    // The rules differ from those for integers: a trailing blank is accepted and hex is not. An
    // overflowing 1e999 gives the default, not infinity.
    const Case Cases[] = {
        {"1.5", 1.5}, {" 2 ", 2},     {"-.5", -0.5},  {"+3", 3},      {"1e3", 1000},
        {"1E-2", 0.01}, {"1.", 1},    {"", Def},      {"abc", Def},   {"1e", Def},
        {"1,5", Def}, {"1.2.3", Def}, {"inf", Def},   {"nan", Def},   {"1e999", Def},
        {".", Def},   {"- 1", Def},   {"0x10", Def},
    };
    for (const Case& C : Cases)
        EXPECT_DOUBLE_EQ(StrToFloatDef(QString::fromUtf8(C.Text), Def), C.Expected) << '"' << C.Text << '"';
}

TEST_F(SheetTextTest, RealsUseAPointWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FloatToStr(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(FloatToStr(1.25e-7), QStringLiteral("1.25E-7"));
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("1.5"), 0), 1.5);
    // The comma stays refused even where the locale writes it, so the default 0 comes back.
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("1,5"), 0), 0);
}

TEST_F(SheetTextTest, TryReadersTellNumbersFromOtherText) {
    int Int = -99;
    EXPECT_FALSE(TryStrToInt(QStringLiteral("12 "), Int));
    EXPECT_EQ(Int, -99) << "left alone when the text is not an integer";
    // The text reads as the very number Int already holds, so only the returned true tells success
    // from refusal.
    EXPECT_TRUE(TryStrToInt(QStringLiteral("-99"), Int));
    EXPECT_TRUE(TryStrToInt(QStringLiteral("$10"), Int));
    EXPECT_EQ(Int, 16);
    double Real = -99;
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("1e"), Real));
    EXPECT_EQ(Real, -99);
    EXPECT_TRUE(TryStrToFloat(QStringLiteral(" 2. "), Real));
    EXPECT_EQ(Real, 2);
}

TEST_F(SheetTextTest, WrittenRealsReadBackUnchanged) {
    // Each value has at most 15 significant digits, which is what makes exact equality possible;
    // 1.0 / 3 would come back as 0.333333333333333, a different double.
    for (double Value : {0.35, 2.0, 12.75, -0.001, 1e-9, 6.02214076e23})
        EXPECT_EQ(StrToFloatDef(FloatToStr(Value), 0), Value) << Value;
}

}  // namespace
}  // namespace quorvel
