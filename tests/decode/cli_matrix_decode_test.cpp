// 2-D symbols drawn by quorvel-cli, read back by zxing-cpp (and zbar for QR Code): PNG at
// every right angle and at slants, SVG and PDF turned into pixels; GS1 data as the
// element string behind ]d2 and ]Q3, a Digital Link URI as plain text.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>

#include "CliPicture.h"
#include "Decode.h"
#include "RunProgram.h"
#include "ZbarDecode.h"

namespace quorvel {
namespace {

test::ProgramResult Cli(std::vector<std::string> Arguments) { return test::RunProgram(QUORVEL_CLI, Arguments); }

struct MatrixTrip {
    std::vector<std::string> Arguments;  // type, data and options
    std::string Format;                  // zxing-cpp's name
    std::string Identifier;              // the symbology identifier; "" where zxing-cpp's is not checked
    std::string Bytes;                   // what the decoder gives
    bool Zbar = false;                   // zbar reads it as these bytes too
    friend void PrintTo(const MatrixTrip& Case, std::ostream* Out) {
        for (const std::string& Each : Case.Arguments) *Out << Each << ' ';
    }
};

class CliMatrixRoundTrip : public ::testing::TestWithParam<MatrixTrip> {};

void ExpectRead(const MatrixTrip& Case, const QImage& Picture, const std::string& Where) {
    ASSERT_FALSE(Picture.isNull()) << Where;
    const test::Decoded Read = test::DecodeImage(Picture);
    ASSERT_TRUE(Read.Found) << Where << ": " << Read.Error;
    EXPECT_EQ(Read.Format, Case.Format) << Where;
    EXPECT_EQ(Read.Bytes, Case.Bytes) << Where;
    if (!Case.Identifier.empty()) {
        EXPECT_EQ(Read.Symbology, Case.Identifier) << Where;
    }
    if (Case.Zbar && test::HaveZbar()) {
        const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
        std::vector<unsigned char> Pixels;
        for (int Y = 0; Y < Grey.height(); ++Y)
            Pixels.insert(Pixels.end(), Grey.constScanLine(Y), Grey.constScanLine(Y) + Grey.width());
        const test::ZbarDecoded Z = test::ZbarDecodeLuminance(Pixels.data(), Grey.width(), Grey.height());
        ASSERT_TRUE(Z.Found) << Where << ": zbar";
        EXPECT_EQ(Z.Type, "QR-Code") << Where;
        EXPECT_EQ(Z.Data, Case.Bytes) << Where;
    }
}

TEST_P(CliMatrixRoundTrip, DecodesAtEveryRightAngle) {
    const MatrixTrip& Case = GetParam();
    for (const char* Angle : {"0", "90", "180", "270"}) {
        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(), {"--modul", "4", "--angle", Angle});
        std::string Error;
        ExpectRead(Case, test::CliPicture(Arguments, &Error), std::string("angle ") + Angle + " " + Error);
    }
}

// At a slant every module run is an area of the pixel grid, unrounded, sharing its edges
// with the next; outlined polygons of rounded corners left light seams between rows that
// broke QR Code's finder patterns. Two angles in different quadrants. (zxing-cpp 1.4 reads
// a 16x48 Data Matrix turned by 35-65 degrees from an axis at hardly any angle, also when
// the upright picture is turned by ImageMagick: its detector's limit, not the drawing's;
// and a square one with its text a module away from the solid edge not at 65 degrees
// from an axis.)
TEST_P(CliMatrixRoundTrip, DecodesAtSlants) {
    const MatrixTrip& Case = GetParam();
    for (const char* Angle : {"30", "285"}) {
        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(), {"--modul", "4", "--angle", Angle});
        std::string Error;
        ExpectRead(Case, test::CliPicture(Arguments, &Error), std::string("angle ") + Angle + " " + Error);
    }
}

TEST_P(CliMatrixRoundTrip, DecodesFromSvgAndPdf) {
    const MatrixTrip& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    // Upright, and slanted: then the modules are areas with corners between pixels.
    for (const char* Angle : {"0", "30"})
        for (const char* Extension : {"svg", "pdf"}) {
            const QString File = Folder.filePath(QString("symbol.") + Extension);
            std::vector<std::string> Arguments = Case.Arguments;
            Arguments.insert(Arguments.end(), {"--modul", "4", "--dpi", "200", "--angle", Angle, "-o", File.toStdString()});
            // Text one module below a slanted rectangular Data Matrix leads zxing-cpp's
            // detector astray (README, 2-D symbols): the slanted pictures leave it out.
            if (std::string_view(Angle) != "0" && std::ranges::find(Arguments, "--text") == Arguments.end())
                Arguments.insert(Arguments.end(), {"--text", "none"});
            const auto Result = Cli(Arguments);
            ASSERT_EQ(Result.Status, 0) << Result.Err;
            std::string Error;
            const QImage Picture = test::PixelsOfVectorFile(File, Folder.path(), &Error);
            ASSERT_FALSE(Picture.isNull()) << Error;
            ExpectRead(Case, Picture, std::string(Extension) + " angle " + Angle);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Types, CliMatrixRoundTrip,
    ::testing::Values(
        MatrixTrip{{"-t", "qr", "-d", "https://example.com/products/42?ref=quorvel"}, "QRCode", "]Q1",
                   "https://example.com/products/42?ref=quorvel", true},
        MatrixTrip{{"-t", "qrcode", "--ecc", "H", "--qr-version", "7", "--mask", "3", "-d", "QUORVEL"}, "QRCode", "]Q1",
                   "QUORVEL", true},
        MatrixTrip{{"-t", "microqr", "-d", "QUORVEL 2024"}, "MicroQRCode", "", "QUORVEL 2024", false},
        MatrixTrip{{"-t", "datamatrix", "-d", "Quorvel Data Matrix 123"}, "DataMatrix", "]d1", "Quorvel Data Matrix 123", false},
        MatrixTrip{{"-t", "dm", "--dm-size", "16x48", "-d", "ABCDEF123456"}, "DataMatrix", "]d1", "ABCDEF123456", false},
        // (17) has a predefined length: no separator after it; (10) is the last element.
        MatrixTrip{{"-t", "gs1-datamatrix", "-d", "(01)09521234543213(17)251231(10)ABC123"}, "DataMatrix", "]d2",
                   "0109521234543213" "17251231" "10ABC123", false},
        // (10) has no predefined length: GS separates it from (17).
        MatrixTrip{{"-t", "gs1-qr", "-d", "(01)09521234543213(10)ABC123(17)251231"}, "QRCode", "]Q3",
                   "0109521234543213" "10ABC123\x1D" "17251231", false},
        MatrixTrip{{"-t", "gs1-qr", "-d", "https://id.gs1.org/01/09521234543213/10/ABC123?17=251231"}, "QRCode", "]Q1",
                   "https://id.gs1.org/01/09521234543213/10/ABC123?17=251231", true},
        MatrixTrip{{"-t", "gs1-datamatrix", "--text", "none", "-d", "https://example.com/01/09521234543213"}, "DataMatrix",
                   "]d1", "https://example.com/01/09521234543213", false}));

// A module of 0.5 mm at 300 dpi is 5.9 dots, drawn on 6; the picture is the symbol and its
// four quiet zones of 4 modules, plus the margin.
TEST(CliMatrixSize, ModuleOnWholeDotsAndQuietZonesOnFourSides) {
    const auto Dump = Cli({"-t", "qr", "--dpi", "300", "--xdim", "0.5mm", "--dump", "-d", "Hello"});
    ASSERT_EQ(Dump.Status, 0) << Dump.Err;
    EXPECT_NE(Dump.Out.find("\"module_dots\": 6"), std::string::npos) << Dump.Out;
    EXPECT_NE(Dump.Out.find("\"size\": \"version 1\""), std::string::npos) << Dump.Out;
    for (const auto& [Zones, Side] : {std::pair{"standard", 21 + 2 * 4}, std::pair{"none", 21}, std::pair{"2", 21 + 2 * 2}}) {
        std::string Error;
        const QImage Picture = test::CliPicture(
            {"-t", "qr", "--dpi", "300", "--xdim", "0.5mm", "--text", "none", "--quiet-zones", Zones, "--margin", "0", "-d", "Hello"},
            &Error);
        ASSERT_FALSE(Picture.isNull()) << Error;
        EXPECT_EQ(Picture.width(), Side * 6) << Zones;
        EXPECT_EQ(Picture.height(), Side * 6) << Zones;
    }
}

}  // namespace
}  // namespace quorvel
