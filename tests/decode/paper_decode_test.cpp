// Labels on paper read back by zxing-cpp and zbar: the retail text layout and the plain
// one, quiet-zone marks, turned labels, reduced bars, ITF-14 in its bearer frame, and
// add-ons beside their symbols.
#include <gtest/gtest.h>

#include <QImage>

#include <ostream>
#include <string>
#include <vector>

#include "CliPicture.h"
#include "Decode.h"
#include "ZbarDecode.h"

namespace quorvel {
namespace {

struct PaperTrip {
    std::vector<std::string> Arguments;
    std::string Expected;  // what both decoders read
    bool Zbar = true;      // zbar reads it too
    friend void PrintTo(const PaperTrip& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

class PaperRoundTrip : public ::testing::TestWithParam<PaperTrip> {};

TEST_P(PaperRoundTrip, BothDecodersRead) {
    const PaperTrip& Case = GetParam();
    std::string Error;
    const QImage Picture = test::CliPicture(Case.Arguments, &Error);
    ASSERT_FALSE(Picture.isNull()) << Error;
    const test::Decoded Read = test::DecodeImage(Picture);
    ASSERT_TRUE(Read.Found) << "zxing-cpp: " << Read.Error;
    EXPECT_EQ(Read.Text, Case.Expected);
    if (!Case.Zbar || !test::HaveZbar()) return;
    // zbar takes rows of exactly Width bytes.
    std::vector<unsigned char> Rows;
    for (int Y = 0; Y < Picture.height(); ++Y) Rows.insert(Rows.end(), Picture.constScanLine(Y), Picture.constScanLine(Y) + Picture.width());
    const test::ZbarDecoded Zbar = test::ZbarDecodeLuminance(Rows.data(), Picture.width(), Picture.height());
    ASSERT_TRUE(Zbar.Found) << "zbar";
    EXPECT_EQ(Zbar.Data, Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaperRoundTrip,
    ::testing::Values(
        // The README's label: 0.33 mm at 300 dpi, the retail text, the standard's height.
        PaperTrip{{"-t", "ean13", "--xdim", "0.33mm", "--dpi", "300", "-d", "400638133393"}, "4006381333931"},
        PaperTrip{{"-t", "ean13", "--xdim", "13mil", "--dpi", "203", "--quiet-zone-marks", "-d", "590123412345"}, "5901234123457"},
        PaperTrip{{"-t", "ean13", "--modul", "2", "--text-layout", "plain", "-d", "400638133393"}, "4006381333931"},
        PaperTrip{{"-t", "ean13", "--modul", "3", "--angle", "90", "-d", "400638133393"}, "4006381333931"},
        PaperTrip{{"-t", "ean8", "--modul", "2", "--quiet-zone-marks", "-d", "1234567"}, "12345670"},
        PaperTrip{{"-t", "ean8", "--modul", "2", "--text-layout", "plain", "-d", "1234567"}, "12345670"},
        PaperTrip{{"-t", "upca", "--modul", "2", "-d", "01234567890"}, "012345678905"},
        PaperTrip{{"-t", "upca", "--modul", "2", "--text-layout", "plain", "-d", "01234567890"}, "012345678905"},
        PaperTrip{{"-t", "upce", "--modul", "2", "-d", "0123456"}, "01234565"},
        PaperTrip{{"-t", "upce", "--modul", "2", "--text-layout", "plain", "-d", "0123456"}, "01234565"},
        // Reduced bars: a dot off every bar at 3 and 4 dots a module, in dots and in mm.
        PaperTrip{{"-t", "ean13", "--modul", "3", "--bar-reduce", "1d", "-d", "400638133393"}, "4006381333931"},
        PaperTrip{{"-t", "code128", "--modul", "4", "--bar-reduce", "1d", "-d", "Quorvel-128"}, "Quorvel-128"},
        PaperTrip{{"-t", "code128", "--xdim", "0.5mm", "--dpi", "600", "--bar-reduce", "0.08mm", "-d", "Quorvel-128"}, "Quorvel-128"},
        PaperTrip{{"-t", "code39", "--modul", "3", "--bar-reduce", "1d", "-d", "CODE-39"}, "CODE-39"},
        // ITF-14 in its default frame, and with bars above and below only.
        PaperTrip{{"-t", "itf14", "--modul", "2", "-d", "1234567890123"}, "12345678901231", false},
        PaperTrip{{"-t", "itf14", "--modul", "3", "--bearer", "bars", "-d", "1234567890123"}, "12345678901231", false}));

// EAN-13, UPC-A and UPC-E with a 2- or 5-digit add-on written after a plus: zxing-cpp,
// asked for the add-on, reads both with a blank between; zbar reads them as one composite
// symbol, the digits run together. zxing-cpp 1.4 finds no add-on more than 10 modules
// away, so the gaps tried are 7 and the default 9.
struct AddOnTrip {
    std::vector<std::string> Arguments;
    std::string Expected;      // zxing-cpp: the number, a blank, the add-on
    std::string Zbar;          // zbar: the number and the add-on's digits
    friend void PrintTo(const AddOnTrip& Case, std::ostream* Out) {
        for (const std::string& Argument : Case.Arguments) *Out << Argument << ' ';
    }
};

class AddOnRoundTrip : public ::testing::TestWithParam<AddOnTrip> {};

TEST_P(AddOnRoundTrip, BothDecodersReadTheSymbolAndItsAddOn) {
    const AddOnTrip& Case = GetParam();
    std::string Error;
    const QImage Picture = test::CliPicture(Case.Arguments, &Error);
    ASSERT_FALSE(Picture.isNull()) << Error;
    test::DecodeOptions AddOns;
    AddOns.EanAddOns = true;
    const test::Decoded Read = test::DecodeImage(Picture, AddOns);
    ASSERT_TRUE(Read.Found) << "zxing-cpp: " << Read.Error;
    EXPECT_EQ(Read.Text, Case.Expected);
    if (!test::HaveZbar()) return;
    std::vector<unsigned char> Rows;
    for (int Y = 0; Y < Picture.height(); ++Y) Rows.insert(Rows.end(), Picture.constScanLine(Y), Picture.constScanLine(Y) + Picture.width());
    const test::ZbarDecoded Zbar = test::ZbarDecodeLuminance(Rows.data(), Picture.width(), Picture.height());
    EXPECT_EQ(Zbar.Symbols, std::vector<std::string>{"COMPOSITE:" + Case.Zbar});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddOnRoundTrip,
    ::testing::Values(
        AddOnTrip{{"-t", "ean13", "--modul", "2", "-d", "9780201379624+51995"}, "9780201379624 51995",
                  "978020137962451995"},
        AddOnTrip{{"-t", "ean13", "--xdim", "0.33mm", "--dpi", "300", "--addon-gap", "7", "-d", "400638133393+12"},
                  "4006381333931 12", "400638133393112"},
        AddOnTrip{{"-t", "ean13", "--modul", "3", "--angle", "90", "--quiet-zone-marks", "-d", "400638133393+86104"},
                  "4006381333931 86104", "400638133393186104"},
        AddOnTrip{{"-t", "upca", "--modul", "2", "-d", "03600029145+07"}, "036000291452 07", "03600029145207"},
        AddOnTrip{{"-t", "upce", "--modul", "2", "-d", "0123456+00007"}, "01234565 00007", "0123456500007"}));

}  // namespace
}  // namespace quorvel
