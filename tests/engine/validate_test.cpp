// Data validation: what each family's encoder would drop, replace, change or refuse, and
// the retail numbers completed with their check digit or verified.
#include <gtest/gtest.h>

#include "HBarCode.h"
#include "Validate.h"

namespace quorvel {
namespace {

struct ValidateCase {
    TBarType Type;
    std::string Data;
    CheckMode Mode;
    std::string Expected;  // the findings in English, joined by " | "; empty when none
    friend void PrintTo(const ValidateCase& Case, std::ostream* Out) {
        *Out << InfoOf(Case.Type).Identifier << " '" << EscapedBytes(Case.Data) << "'";
    }
};

std::string FindingsOf(const ValidateCase& Case) {
    std::string Joined;
    for (const Finding& Found : ValidateData(Case.Type, Case.Data, Case.Mode))
        Joined += (Joined.empty() ? "" : " | ") + DescribeFinding(Case.Type, Found, Language::English);
    return Joined;
}

class Validation : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(Validation, FindsWhatTheEncoderWouldChange) { EXPECT_EQ(FindingsOf(GetParam()), GetParam().Expected); }

constexpr auto None = CheckMode::None;
constexpr auto Mod10 = CheckMode::Modulo10;
constexpr auto Auto = CheckMode::Auto;

INSTANTIATE_TEST_SUITE_P(
    Families, Validation,
    ::testing::Values(
        // Every symbology refuses nothing at all.
        ValidateCase{bcCode39, "", None, "no data to encode"},
        ValidateCase{bcCodeEAN13, "", Auto, "no data to encode"},
        // Code 39 leaves out what it has no pattern for; '*' is its start and stop.
        ValidateCase{bcCode39, "CODE-39 $/+%.", None, ""},
        ValidateCase{bcCode39, "abc", None, "Code 39 cannot encode 'a' at position 1 | Code 39 cannot encode 'b' at "
                                            "position 2 | Code 39 cannot encode 'c' at position 3"},
        ValidateCase{bcCode39, "A#B*", None, "Code 39 cannot encode '#' at position 2 | Code 39 cannot encode '*' at position 4"},
        ValidateCase{bcCode39Extended, "a\x7f", None, ""},
        ValidateCase{bcCode39Extended, "M\xc3\xbcller", None, "Code 39 Extended cannot encode 0xC3 at position 2 | "
                                                               "Code 39 Extended cannot encode 0xBC at position 3"},
        // Code 128 A and B put a space (or a function character) where a byte has no value.
        ValidateCase{bcCode128A, "ABC\t", None, ""},
        ValidateCase{bcCode128A, "abc", None, "Code 128 A cannot encode 'a' at position 1 | Code 128 A cannot encode 'b' "
                                              "at position 2 | Code 128 A cannot encode 'c' at position 3"},
        ValidateCase{bcCode128B, std::string("A\0B", 3), None, "Code 128 B cannot encode '\\x00' at position 2"},
        ValidateCase{bcCodeEAN128B, "\xc3", None, "EAN-128 B cannot encode 0xC3 at position 1"},
        // Code set C takes digit pairs only.
        ValidateCase{bcCode128C, "1234", None, ""},
        ValidateCase{bcCode128C, "1234A", None, "Code 128 C takes digits only, not 'A' at position 5"},
        ValidateCase{bcCode128C, "123", None, "Code 128 C takes an even number of digits"},
        ValidateCase{bcCodeEAN128C, "123", Mod10, ""},
        ValidateCase{bcCodeEAN128C, "1234", Mod10,
                     "EAN-128 C takes an even number of digits with its check digit: an odd number without it"},
        ValidateCase{bcCodeEAN128C, "1234", CheckMode::Own,
                     "EAN-128 C takes an even number of digits with its check digit: an odd number without it"},
        // A modulo-10 check digit is a sum of digits: letters cannot take part.
        ValidateCase{bcCodeEAN128B, "12A", Mod10, "a modulo 10 check digit is made of digits only, not 'A' at position 3"},
        ValidateCase{bcCodeEAN128B, "12A", None, ""},
        ValidateCase{bcCode39, "12A", CheckMode::Own, ""},
        // Code 93 and Codabar refuse such bytes in the engine already.
        ValidateCase{bcCode93, "a", None, "Code 93 cannot encode 'a' at position 1"},
        ValidateCase{bcCodeCodabar, "A40156B", None, ""},
        ValidateCase{bcCodeCodabar, "C40156D", None, ""},
        // A-D are Codabar's start and stop: at both ends or nowhere (EN 798).
        ValidateCase{bcCodeCodabar, "40A156", None, "Codabar takes A-D only as its start and stop, at both ends: 'A' at position 3"},
        ValidateCase{bcCodeCodabar, "A40156", None, "Codabar takes A-D only as its start and stop, at both ends: 'A' at position 1"},
        ValidateCase{bcCodeCodabar, "40156D", None, "Codabar takes A-D only as its start and stop, at both ends: 'D' at position 6"},
        ValidateCase{bcCodeCodabar, "A", None, "Codabar takes A-D only as its start and stop, at both ends: 'A' at position 1"},
        ValidateCase{bcCodeCodabar, "4*", None, "Codabar cannot encode '*' at position 2"},
        // Digits-only symbologies.
        ValidateCase{bcCode_2_5_interleaved, "12 34", None, "Interleaved 2 of 5 takes digits only: a blank at position 3"},
        ValidateCase{bcCodeMSI, "12x", None, "MSI takes digits only, not 'x' at position 3"},
        // Retail numbers: the message digits, or the whole number with its check digit.
        ValidateCase{bcCodeEAN13, "400638133393", Auto, ""},
        ValidateCase{bcCodeEAN13, "4006381333931", Auto, ""},
        ValidateCase{bcCodeEAN13, "4006381333932", Auto, "check digit is 2, expected 1"},
        ValidateCase{bcCodeEAN13, "4006381333932", None, "check digit is 2, expected 1"},
        ValidateCase{bcCodeEAN13, "400638133393", None, "EAN-13 takes 13 digits"},
        ValidateCase{bcCodeEAN13, "4006381333931", Mod10, "EAN-13 takes 12 digits"},
        ValidateCase{bcCodeEAN13, "40063813339", Auto, "EAN-13 takes 12 or 13 digits"},
        ValidateCase{bcCodeEAN8, "96385074", Auto, ""},
        ValidateCase{bcCodeEAN8, "96385075", Auto, "check digit is 5, expected 4"},
        ValidateCase{bcCodeUPC_A, "036000291452", Auto, ""},
        ValidateCase{bcCodeUPC_A, "036000291453", Auto, "check digit is 3, expected 2"},
        ValidateCase{bcCodeUPC_E0, "04252614", Auto, ""},
        ValidateCase{bcCodeUPC_E0, "04252615", Auto, "check digit is 5, expected 4"},
        ValidateCase{bcCodeUPC_E0, "4252614", None, ""},
        ValidateCase{bcCodeUPC_E0, "24252614", Auto, "UPC-E's number system is 0 or 1, not '2'"},
        ValidateCase{bcCodeUPC_E0, "2425261", Auto, "UPC-E's number system is 0 or 1, not '2'"},
        ValidateCase{bcCodeUPC_E1, "0425261", Auto, "UPC-E1's number system is 1, not '0'"},
        ValidateCase{bcCodeUPC_E0, "1234565", Auto, ""},
        ValidateCase{bcCodeUPC_E1, "12345656", Auto, ""},
        ValidateCase{bcCodeUPC_E1, "12345", Auto, "UPC-E takes 6, 7 or 8 digits"},
        ValidateCase{bcCodeUPC_Supp5, "5249", None, "5-digit add-on takes 5 digits"}));

struct RetailCase {
    TBarType Type;
    std::string Digits;
    CheckMode Mode;
    TBarType Encoded;
    std::string Number;  // the whole number, the standards' examples or worked out by hand
    std::string Data;    // what the encoder is given
    bool Computed;
};

class Retail : public ::testing::TestWithParam<RetailCase> {};

TEST_P(Retail, CompletesOrVerifiesTheCheckDigit) {
    const RetailCase& Case = GetParam();
    ASSERT_TRUE(ValidateData(Case.Type, Case.Digits, Case.Mode).empty());
    const RetailNumber Number = CompleteRetail(Case.Type, Case.Digits, Case.Mode);
    EXPECT_EQ(Number.Type, Case.Encoded);
    EXPECT_EQ(Number.Number, Case.Number);
    EXPECT_EQ(Number.Data, Case.Data);
    EXPECT_EQ(Number.CheckDigit, Case.Number.back());
    EXPECT_EQ(Number.Computed, Case.Computed);
    // The encoder takes the completed data as it stands, without a check of its own.
    std::string Text = Number.Data;
    double Ratio = 2;
    EXPECT_NO_THROW(EncodeBarcode(Number.Type, Number.Data, 1, Ratio, csNone, Text));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, Retail,
    ::testing::Values(
        RetailCase{bcCodeEAN13, "400638133393", CheckMode::Auto, bcCodeEAN13, "4006381333931", "4006381333931", true},
        RetailCase{bcCodeEAN13, "4006381333931", CheckMode::Auto, bcCodeEAN13, "4006381333931", "4006381333931", false},
        RetailCase{bcCodeEAN8, "9638507", CheckMode::Modulo10, bcCodeEAN8, "96385074", "96385074", true},
        // The retail tools' UPC-A: eleven digits and the check digit, no zero in front.
        RetailCase{bcCodeUPC_A, "03600029145", CheckMode::Auto, bcCodeUPC_A, "036000291452", "036000291452", true},
        RetailCase{bcCodeUPC_A, "12345678901", CheckMode::Modulo10, bcCodeUPC_A, "123456789012", "123456789012", true},
        // UPC-E: the check digit is that of the UPC-A number (0 42100 00526 -> 4).
        RetailCase{bcCodeUPC_E0, "425261", CheckMode::Auto, bcCodeUPC_E0, "04252614", "4252614", true},
        RetailCase{bcCodeUPC_E0, "0425261", CheckMode::Auto, bcCodeUPC_E0, "04252614", "4252614", true},
        RetailCase{bcCodeUPC_E0, "04252614", CheckMode::Auto, bcCodeUPC_E0, "04252614", "4252614", false},
        // Number system 1 (1 23456 00005 -> 6), picked by the data's first digit.
        RetailCase{bcCodeUPC_E0, "1234565", CheckMode::Auto, bcCodeUPC_E1, "12345656", "2345656", true},
        RetailCase{bcCodeUPC_E1, "12345656", CheckMode::Auto, bcCodeUPC_E1, "12345656", "2345656", false},
        RetailCase{bcCodeUPC_E1, "234565", CheckMode::Auto, bcCodeUPC_E1, "12345656", "2345656", true}));

TEST(EscapedBytes, ShowsControlBytesAndKeepsTheRest) {
    EXPECT_EQ(EscapedBytes(std::string("\x00\x01\x1f\x7f", 4)), "\\x00\\x01\\x1f\\x7f");
    EXPECT_EQ(EscapedBytes("a\\b \xe4\xb8\xad"), "a\\\\b \xe4\xb8\xad");
}

TEST(DescribeFinding, SpeaksChineseToo) {
    const auto Found = ValidateData(bcCode39, "a", CheckMode::None);
    ASSERT_EQ(Found.size(), 1u);
    EXPECT_EQ(DescribeFinding(bcCode39, Found[0], Language::Chinese), "Code 39 不能编码 'a'（第 1 位）");
    // Lengths are listed in the message's language.
    const auto Lengths = ValidateData(bcCodeUPC_E0, "12345", CheckMode::Auto);
    ASSERT_EQ(Lengths.size(), 1u);
    EXPECT_EQ(DescribeFinding(bcCodeUPC_E0, Lengths[0], Language::Chinese), "UPC-E 需要 6、7 或 8 位数字");
    EXPECT_EQ(DescribeFinding(bcCodeUPC_E0, Lengths[0], Language::English), "UPC-E takes 6, 7 or 8 digits");
}

// Each symbology offers the checks it has by name, and the window's csModulo10 asks for
// its own (nothing of a symbology without one).
TEST(Checks, OfferedByTheSymbologiesThatHaveThem) {
    EXPECT_TRUE(OffersCheck(bcCodeMSI, CheckMode::Modulo1110));
    EXPECT_TRUE(OffersCheck(bcCodeMSI, CheckMode::Modulo11));
    EXPECT_FALSE(OffersCheck(bcCodeMSI, CheckMode::Modulo43));
    EXPECT_TRUE(OffersCheck(bcCode_2_5_interleaved, CheckMode::Modulo10));
    EXPECT_FALSE(OffersCheck(bcCode_2_5_interleaved, CheckMode::Modulo11));
    EXPECT_TRUE(OffersCheck(bcCode39, CheckMode::Modulo43));
    EXPECT_FALSE(OffersCheck(bcCode39, CheckMode::Modulo10));
    EXPECT_FALSE(OffersCheck(bcCode128B, CheckMode::Modulo10));
    EXPECT_TRUE(OffersCheck(bcCode128B, CheckMode::Own));
    EXPECT_EQ(ResolvedCheck(bcCode39Extended, CheckMode::Own), CheckMode::Modulo43);
    EXPECT_EQ(ResolvedCheck(bcCodeEAN128A, CheckMode::Own), CheckMode::Modulo10);
    EXPECT_EQ(ResolvedCheck(bcCode128B, CheckMode::Own), CheckMode::None);
    EXPECT_EQ(ResolvedCheck(bcCodeMSI, CheckMode::Modulo11), CheckMode::Modulo11);
    // Interleaved 2 of 5's digits: the check digit (weights 3, 1 from the right), then a 0
    // in front of an odd count (GS1 General Specifications, 7.9.1).
    EXPECT_EQ(InterleavedDigits("12345", false), "012345");
    EXPECT_EQ(InterleavedDigits("12345", true), "123457");
    EXPECT_EQ(InterleavedDigits("1234", true), "012348");
}

}  // namespace
}  // namespace quorvel
