// Labels on paper read back by zxing-cpp and zbar: the retail text layout and the plain
// one, quiet-zone marks, turned labels, reduced bars, ITF-14 in its bearer frame, and
// add-ons beside their symbols.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

#include "CliPicture.h"
#include "Decode.h"
#include "RunProgram.h"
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

// Symbols drawn with no size asked: zbar and zxing-cpp both read the default module (2
// pixels), which at 1 pixel zbar missed in UPC-A, Code 128 and Codabar.
TEST(DefaultSizes, BothDecodersRead) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Zxing, Zbar;
    } Cases[]{
        {{"-t", "upca", "-d", "03600029145"}, "036000291452", "036000291452"},
        {{"-t", "code128", "-d", "Quorvel-128"}, "Quorvel-128", "Quorvel-128"},
        {{"-t", "codabar", "-d", "31117013206375"}, "31117013206375", "A31117013206375B"},  // zbar keeps start and stop
        {{"-t", "ean13", "-d", "400638133393"}, "4006381333931", "4006381333931"},
    };
    for (const auto& Case : Cases) {
        std::string Error;
        const QImage Picture = test::CliPicture(Case.Arguments, &Error);
        ASSERT_FALSE(Picture.isNull()) << Error;
        const test::Decoded Read = test::DecodeImage(Picture);
        ASSERT_TRUE(Read.Found) << Case.Arguments[1] << ": zxing-cpp: " << Read.Error;
        EXPECT_EQ(Read.Text, Case.Zxing);
        if (!test::HaveZbar()) continue;
        std::vector<unsigned char> Rows;
        for (int Y = 0; Y < Picture.height(); ++Y)
            Rows.insert(Rows.end(), Picture.constScanLine(Y), Picture.constScanLine(Y) + Picture.width());
        const test::ZbarDecoded Zbar = test::ZbarDecodeLuminance(Rows.data(), Picture.width(), Picture.height());
        ASSERT_TRUE(Zbar.Found) << Case.Arguments[1] << ": zbar";
        EXPECT_EQ(Zbar.Data, Case.Zbar);
    }
}

// A PDF without --dpi has the symbology's nominal module on its page, 600 dpi: read back
// from the page rendered at 200 dpi.
TEST(DefaultSizes, PdfPagesAreReadAtTheNominalModule) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const struct {
        std::vector<std::string> Arguments;
        std::string Expected;
    } Cases[]{
        {{"-t", "ean13", "-d", "400638133393"}, "4006381333931"},
        {{"-t", "gs1-128", "-d", "(01)09501101530003(10)AB-12(17)250101"}, "010950110153000310AB-12\x1d" "17250101"},
        {{"-t", "itf14", "-d", "1234567890123"}, "12345678901231"},
    };
    for (const auto& Case : Cases) {
        const QString File = Folder.filePath("label.pdf");
        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(), {"-o", File.toStdString()});
        const test::ProgramResult Run = test::RunProgram(QUORVEL_CLI, Arguments);
        ASSERT_EQ(Run.Status, 0) << Run.Err;
        EXPECT_EQ(Run.Err, "");
        std::string Error;
        const QImage Page = test::PixelsOfVectorFile(File, Folder.path(), &Error);
        ASSERT_FALSE(Page.isNull()) << Error;
        const test::Decoded Read = test::DecodeImage(Page);
        ASSERT_TRUE(Read.Found) << Case.Arguments[1] << ": " << Read.Error;
        EXPECT_EQ(Read.Bytes, Case.Expected);
    }
}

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
