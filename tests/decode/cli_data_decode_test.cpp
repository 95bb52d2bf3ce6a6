// Data that the window's engine would misstate, drawn by quorvel-cli and read back by both
// decoders: the standard's control characters of Code 128 A and DEL of set B, Codabar's
// own start and stop, Interleaved 2 of 5 with its zero and check digit, Code 39's
// modulo-43 character by name, and GS1-128 by its old name.
#include <gtest/gtest.h>

#include <ostream>

#include "CliPicture.h"

namespace quorvel {
namespace {

struct DataTrip {
    std::vector<std::string> Arguments;
    std::string Format;      // zxing-cpp's name of the symbology
    std::string Bytes;       // what both decoders read
    std::string Symbology;   // zxing-cpp's identifier; empty: not compared
    std::string ZbarType;    // zbar's name; empty where zbar cannot give the bytes (NUL)
    friend void PrintTo(const DataTrip& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

class CliDataRoundTrip : public ::testing::TestWithParam<DataTrip> {};

TEST_P(CliDataRoundTrip, BothDecodersReadTheData) {
    const DataTrip& Case = GetParam();
    std::vector<std::string> Arguments = Case.Arguments;
    Arguments.insert(Arguments.end(), {"--modul", "3"});
    std::string Error;
    const QImage Picture = test::CliPicture(Arguments, &Error);
    ASSERT_FALSE(Picture.isNull()) << Error;
    test::DecodeOptions Options;
    Options.CodabarStartStop = true;
    const test::Decoded Read = test::DecodeImage(Picture, Options);
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Format, Case.Format);
    EXPECT_EQ(Read.Bytes, Case.Bytes);
    if (!Case.Symbology.empty()) {
        EXPECT_EQ(Read.Symbology, Case.Symbology);
    }
    if (Case.ZbarType.empty() || !test::HaveZbar()) return;
    const test::ZbarDecoded Zbar = test::ZbarDecodeImage(Picture);
    ASSERT_TRUE(Zbar.Found) << "zbar";
    EXPECT_EQ(Zbar.Type, Case.ZbarType);
    EXPECT_EQ(Zbar.Data, Case.Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliDataRoundTrip,
    ::testing::Values(
        DataTrip{{"-t", "code128a", "--data-hex", "414209430d0a"}, "Code128", "AB\tC\r\n", "]C0", "CODE-128"},
        DataTrip{{"-t", "code128a", "--data-hex", "00411f"}, "Code128", std::string("\0A\x1f", 3), "]C0", ""},
        DataTrip{{"-t", "code128b", "--data-hex", "41427f"}, "Code128", "AB\x7f", "]C0", "CODE-128"},
        DataTrip{{"-t", "ean128a", "--data-hex", "31300941"}, "Code128", "10\tA", "]C1", ""},
        DataTrip{{"-t", "ean128b", "--data-hex", "32317f"}, "Code128", "21\x7f", "]C1", ""},
        DataTrip{{"-t", "codabar", "-d", "A12345B"}, "Codabar", "A12345B", "", "Codabar"},
        DataTrip{{"-t", "codabar", "-d", "C0123-$D"}, "Codabar", "C0123-$D", "", "Codabar"},
        DataTrip{{"-t", "codabar", "-d", "40156"}, "Codabar", "A40156B", "", "Codabar"},
        DataTrip{{"-t", "itf", "-d", "12345"}, "ITF", "012345", "", "I2/5"},
        // 1234567: 7x3 + 6 + 5x3 + 4 + 3x3 + 2 + 1x3 = 60, check digit 0.
        DataTrip{{"-t", "itf", "--checksum", "mod10", "-d", "1234567"}, "ITF", "12345670", "", "I2/5"},
        // C O D E 3 9 = 12 + 24 + 13 + 14 + 3 + 9 = 75, 75 mod 43 = 32: 'W'.
        DataTrip{{"-t", "code39", "--checksum", "mod43", "-d", "CODE39"}, "Code39", "CODE39W", "", "CODE-39"},
        DataTrip{{"-t", "ean128", "-d", "(01)09501101530003(10)AB"}, "Code128", "0109501101530003" "10AB", "]C1",
                 "CODE-128"}));

}  // namespace
}  // namespace quorvel
