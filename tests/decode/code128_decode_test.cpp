// Code 128 and EAN-128 patterns read back by an independent decoder.
#include <gtest/gtest.h>

#include "CliPicture.h"
#include "Decode.h"
#include "HBarCode.h"

namespace quorvel {
namespace {

// Both ends are included, so Bytes(32, 95) gives 64 characters. The counter is an int, and a Last
// below First gives an empty string.
std::string Bytes(int First, int Last) {
    std::string S;
    for (int B = First; B <= Last; ++B) S += static_cast<char>(B);
    return S;
}

// Gives the 200 digits "000102...99", so one symbol of set C has to carry each of the pairs 00 to
// 99 once.
std::string AllPairs() {
    std::string S;
    // V / 10 is the tens digit and V % 10 the units, so 7 is written as "07" and each value stays
    // two characters long.
    for (int V = 0; V < 100; ++V) S += {static_cast<char>('0' + V / 10), static_cast<char>('0' + V % 10)};
    return S;
}

// Other decode tests define a RoundTrip with other fields. The unnamed namespace keeps the types
// apart if the files are linked into one program.
struct RoundTrip {
    const char* Note;
    TBarType BarType;
    std::string Data;
    TCheckSum CheckSum;
    std::string Expected;   // what the decoder reads
    std::string Symbology;  // ]C0 plain, ]C1 GS1 (FNC1 first)
    // GoogleTest finds this friend through the argument's type and names a failing row by its
    // Note, which stays readable where Data holds control bytes.
    friend void PrintTo(const RoundTrip& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Code128RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Code128RoundTrip, DecodesToTheData) {
    const RoundTrip& Case = GetParam();
    for (int Modul : {1, 2, 3}) {
        // Ratio and Text are set anew for each module width, so whatever the call does to them
        // cannot reach the next round.
        double Ratio = 2.0;
        std::string Text = Case.Data;
        const std::string Pattern =
            EncodeBarcode(Case.BarType, Case.Data, Modul, Ratio, Case.CheckSum, Text);
        const test::Decoded Result = test::DecodePattern(Pattern, ClassWidths);
        // Without a symbol the other fields have nothing to compare, so this ends the row at once.
        // The EXPECT lines below let the remaining widths run after a mismatch.
        ASSERT_TRUE(Result.Found) << "modul " << Modul << ": " << Result.Error;
        EXPECT_EQ(Result.Format, "Code128");
        // The raw bytes are compared because several rows expect control characters such as 0x01,
        // 0x1D or 0x1F.
        EXPECT_EQ(Result.Bytes, Case.Expected) << "modul " << Modul;
        EXPECT_EQ(Result.Symbology, Case.Symbology) << "modul " << Modul;
    }
}

// Expected follows the tables of Code 128. After byte 199 the '!' still has value 33 - 32 = 1,
// which set C reads as "01"; after the shift of byte 198 an 'a', value 65, reads as byte 1 of set
// A. An odd count of digits in set C gains a 0 in front. The check digit of "12345" is 7, as 3*5 +
// 4 + 3*3 + 2 + 3*1 = 33. Literals such as "\xC6" "a" are split because the hex escape would
// otherwise take in the next letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code128RoundTrip,
    ::testing::Values(
        RoundTrip{"A: every data byte of set A", bcCode128A, Bytes(32, 95), csNone, Bytes(32, 95), "]C0"},
        RoundTrip{"B: every data byte of set B", bcCode128B, Bytes(32, 126), csNone, Bytes(32, 126), "]C0"},
        RoundTrip{"C: every digit pair", bcCode128C, AllPairs(), csNone, AllPairs(), "]C0"},
        RoundTrip{"C: odd length", bcCode128C, "12345", csNone, "012345", "]C0"},
        RoundTrip{"B: long data, check sum over many weights", bcCode128B,
                  std::string(150, 'z') + "Quorvel", csNone, std::string(150, 'z') + "Quorvel", "]C0"},
        RoundTrip{"A: byte 195 is US", bcCode128A, "X\xC3", csNone, "X\x1F", "]C0"},
        RoundTrip{"B: byte 195 is DEL", bcCode128B, "x\xC3", csNone, "x\x7F", "]C0"},
        RoundTrip{"B: byte 198 shifts one character to set A", bcCode128B, "a\xC6" "a", csNone,
                  "a\x01", "]C0"},
        RoundTrip{"B: byte 199 changes to set C", bcCode128B, "X\xC7!", csNone, "X01", "]C0"},
        RoundTrip{"A: byte 200 changes to set B", bcCode128A, "A\xC8" "A", csNone, "AA", "]C0"},
        RoundTrip{"B: byte 201 changes to set A", bcCode128B, "a\xC9" "A", csNone, "aA", "]C0"},
        RoundTrip{"C: F1 first is GS1", bcCode128C, "F11234", csNone, "1234", "]C1"},
        RoundTrip{"C: F1 after one pair marks an application (AIM)", bcCode128C, "12F134", csNone,
                  "1234", "]C2"},
        RoundTrip{"C: F1 further in is a group separator", bcCode128C, "1234F156", csNone,
                  "1234\x1D" "56", "]C0"},
        RoundTrip{"EAN-128 C: GTIN", bcCodeEAN128C, "0112345678901231", csNone, "0112345678901231",
                  "]C1"},
        RoundTrip{"EAN-128 C: check digit", bcCodeEAN128C, "12345", csModulo10, "123457", "]C1"},
        RoundTrip{"EAN-128 C: leading 0", bcCodeEAN128C, "10123", csNone, "010123", "]C1"},
        RoundTrip{"EAN-128 A: digits and capitals", bcCodeEAN128A, "10ABC-12", csNone, "10ABC-12",
                  "]C1"},
        RoundTrip{"EAN-128 A: check digit", bcCodeEAN128A, "0012345", csModulo10, "00123457", "]C1"},
        RoundTrip{"EAN-128 B: lower case", bcCodeEAN128B, "21abc123", csNone, "21abc123", "]C1"},
        RoundTrip{"EAN-128 B: check digit", bcCodeEAN128B, "9638507", csModulo10, "96385074", "]C1"}));

// Type and CheckSum are words for the command line, not enumerators, so a row also tests how the
// program understands them.
struct PictureCase {
    const char* Type;  // as the command line names it
    std::string Data;
    const char* CheckSum;
    std::string Expected;
    std::string Symbology;
    friend void PrintTo(const PictureCase& Case, std::ostream* Out) { *Out << Case.Type << ' ' << Case.Data; }
};

class Code128PictureRoundTrip : public ::testing::TestWithParam<PictureCase> {};

// Drawn with the text below, turned by the program, a quiet zone of 10 modules.
TEST_P(Code128PictureRoundTrip, DecodesAtEveryQuarterTurn) {
    const PictureCase& Case = GetParam();
    for (int Modul : {1, 2, 3}) {
        for (int Angle : {0, 90, 180, 270}) {
            // All arguments travel as strings. The margin grows with the module, 30 at modul 3,
            // because a fixed number would shrink the quiet zone in modules as the bars widen.
            const test::Decoded Result = test::DecodeCliPicture(
                {"-t", Case.Type, "-d", Case.Data, "--checksum", Case.CheckSum, "--modul",
                 std::to_string(Modul), "--angle", std::to_string(Angle), "--margin",
                 std::to_string(10 * Modul)});
            ASSERT_TRUE(Result.Found) << "modul " << Modul << " angle " << Angle << ": " << Result.Error;
            EXPECT_EQ(Result.Format, "Code128");
            // The angle must not change the result, so one Expected serves all four turns of the
            // picture.
            EXPECT_EQ(Result.Bytes, Case.Expected) << "modul " << Modul << " angle " << Angle;
            EXPECT_EQ(Result.Symbology, Case.Symbology) << "modul " << Modul << " angle " << Angle;
        }
    }
}

// The last row gives 13 digits and leaves the check digit to the program: the weighted sum is 99,
// so a 1 is added. That makes 14 digits, an even count, and set C needs no 0 in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code128PictureRoundTrip,
    ::testing::Values(
        PictureCase{"bcCode128A", "CODE-128 A/1", "csNone", "CODE-128 A/1", "]C0"},
        PictureCase{"bcCode128B", "Quorvel {b~}", "csNone", "Quorvel {b~}", "]C0"},
        PictureCase{"bcCode128C", "012345", "csNone", "012345", "]C0"},
        PictureCase{"bcCodeEAN128A", "10ABC", "csNone", "10ABC", "]C1"},
        PictureCase{"bcCodeEAN128B", "21abc", "csNone", "21abc", "]C1"},
        PictureCase{"bcCodeEAN128C", "0112345678901", "csModulo10", "01123456789011", "]C1"}));

}  // namespace
}  // namespace quorvel
