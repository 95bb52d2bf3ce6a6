// Pictures written by quorvel-cli, read back by an independent decoder: PNG at every
// right angle and at a slant, and the SVG and PDF files turned back into pixels.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <ostream>

#include "CliPicture.h"
#include "Decode.h"
#include "HBarCode.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

test::ProgramResult Cli(std::vector<std::string> Arguments) { return test::RunProgram(QUORVEL_CLI, Arguments); }

test::Decoded DecodeImage(const QImage& Picture, bool FullAscii) {
    test::DecodeOptions Options;
    // Code 39 writes the rest of ASCII as pairs, 'e' as "+E". Without this option the decoder
    // would return the pairs; with it, plain Code 39 data that happens to contain such pairs would
    // be changed.
    Options.Code39FullAscii = FullAscii;
    return test::DecodeImage(Picture, Options);
}

struct ImageTrip {
    std::string Type;
    std::string Data;
    std::string CheckSum;
    // Includes the check character where there is one, because the decoder returns it as part of
    // the text.
    std::string Expected;  // what the decoder reads
    friend void PrintTo(const ImageTrip& Case, std::ostream* Out) {
        *Out << Case.Type << ' ' << Case.Data << ' ' << Case.CheckSum;
    }
};

class CliImageRoundTrip : public ::testing::TestWithParam<ImageTrip> {};

TEST_P(CliImageRoundTrip, DecodesAtEveryRightAngle) {
    const ImageTrip& Case = GetParam();
    // Two module widths at four angles make eight runs for each case.
    for (const char* Modul : {"2", "3"}) {
        for (const char* Angle : {"0", "90", "180", "270"}) {
            const auto Result = Cli({"-t", Case.Type, "--checksum", Case.CheckSum, "--modul", Modul, "--angle",
                                     Angle, "-o", "-", "-d", Case.Data});
            ASSERT_EQ(Result.Status, 0) << Result.Err;
            const QImage Picture = QImage::fromData(QByteArray::fromStdString(Result.Out), "PNG");
            ASSERT_FALSE(Picture.isNull());
            // Only the extended type uses the pairs, so the option follows the type.
            const test::Decoded Read = DecodeImage(Picture, Case.Type == "bcCode39Extended");
            ASSERT_TRUE(Read.Found) << "modul " << Modul << ", angle " << Angle << ": " << Read.Error;
            EXPECT_EQ(Read.Format, "Code39");
            EXPECT_EQ(Read.Text, Case.Expected) << "modul " << Modul << ", angle " << Angle;
        }
    }
}

// For Code 39, csModulo10 gives the modulo-43 character: H E L L O - 1 2 3 = 17 + 14 + 21 + 21 +
// 24 + 36 + 1 + 2 + 3 = 139, and 139 mod 43 = 10, which is 'A'.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliImageRoundTrip,
    ::testing::Values(ImageTrip{"bcCode39", "HELLO-123", "csNone", "HELLO-123"},
                      ImageTrip{"bcCode39", "HELLO-123", "csModulo10", "HELLO-123A"},  // check 'A'
                      ImageTrip{"bcCode39", "CODE 39 $/+%.", "csNone", "CODE 39 $/+%."},
                      ImageTrip{"bcCode39", "CODE39", "csModulo10", "CODE39W"},
                      ImageTrip{"bcCode39Extended", "Hello, World!", "csNone", "Hello, World!"},
                      ImageTrip{"bcCode39Extended", "a\tb@[]`~{}", "csNone", "a\tb@[]`~{}"}));

// Slanted by 30 degrees: a decoder's scan line crosses the whole symbol once the bars
// are taller than the symbol's width times tan 30 degrees.
TEST(CliImageSlant, DecodesAtThirtyDegrees) {
    // Start, nine characters, check and stop are 12 characters of about 39 pixels at modul 3 and
    // ratio 2, some 468 in all. 468 x 0.577 = 270, so a height of 320 is enough. Quiet zones are
    // off because the size formula below has no term for them.
    const auto Result = Cli({"-t", "bcCode39", "--checksum", "csModulo10", "--modul", "3", "--angle", "30",
                             "--height", "320", "--quiet-zones", "none", "-o", "-", "-d", "HELLO-123"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    const QImage Picture = QImage::fromData(QByteArray::fromStdString(Result.Out), "PNG");
    // The turned W x 321 box plus 10 pixels of margin on every side.
    const double W = BarcodeWidth(bcCode39, "HELLO-123", 3, 2.0, csModulo10);
    // Sine and cosine of 30 degrees.
    const double Sin = 0.5, Cos = std::sqrt(3.0) / 2;
    // A turned box spans its width times the cosine plus its height times the sine, and the other
    // way round vertically. For W = 468 that is about 586 x 532 pixels; the tolerance of 2 absorbs
    // rounding.
    EXPECT_NEAR(Picture.width(), W * Cos + 321 * Sin + 20, 2);
    EXPECT_NEAR(Picture.height(), W * Sin + 321 * Cos + 20, 2);
    const test::Decoded Read = DecodeImage(Picture, false);
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Text, "HELLO-123A");
}


struct VectorCase {
    const char* Extension;
    const char* Angle;
    friend void PrintTo(const VectorCase& Case, std::ostream* Out) { *Out << Case.Extension << ' ' << Case.Angle; }
};

class CliVectorRoundTrip : public ::testing::TestWithParam<VectorCase> {};

TEST_P(CliVectorRoundTrip, DecodesOnceTurnedIntoPixels) {
    const VectorCase& Case = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString File = Folder.filePath(QString("symbol.") + Case.Extension);
    // 200 dpi is also the resolution at which PixelsOfVectorFile rasterizes a PDF, so one dot of
    // the symbol comes back as one pixel.
    const auto Result = Cli({"-t", "bcCode39Extended", "--modul", "2", "--angle", Case.Angle, "--dpi", "200",
                             "-o", File.toStdString(), "-d", "Quorvel 39"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;

    std::string Error;
    // The folder also takes the intermediate picture of a PDF, so it has to outlive this call.
    const QImage Picture = test::PixelsOfVectorFile(File, Folder.path(), &Error);
    ASSERT_FALSE(Picture.isNull()) << Error;
    // The lower-case letters exist only as pairs, so the full ASCII reading is needed here.
    const test::Decoded Read = DecodeImage(Picture, true);
    ASSERT_TRUE(Read.Found) << Read.Error;
    EXPECT_EQ(Read.Text, "Quorvel 39");
}

// The extension chooses the way back to pixels, Qt for SVG and pdftoppm for PDF; each is tried
// upright and with a quarter turn.
INSTANTIATE_TEST_SUITE_P(Files, CliVectorRoundTrip,
                         ::testing::Values(VectorCase{"svg", "0"}, VectorCase{"svg", "90"}, VectorCase{"pdf", "0"},
                                           VectorCase{"pdf", "270"}));

}  // namespace
}  // namespace quorvel
