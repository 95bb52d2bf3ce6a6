// EAN and UPC symbols read back by an independent decoder.
#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <string>
#include <vector>

#include "CliPicture.h"
#include "Decode.h"
#include "HBarCode.h"
#include "RunProgram.h"

namespace quorvel {
namespace {

// Ratio and Text exist only because the call needs variables for them. Both are dropped on return,
// and the tests look at the pattern alone.
std::string Encode(TBarType BarType, const std::string& Data, TCheckSum CheckSum, int Modul) {
    double Ratio = 2.0;  // width classes 0-3 are then exactly 1-4 modules
    std::string Text = Data;
    return EncodeBarcode(BarType, Data, Modul, Ratio, CheckSum, Text);
}

// Used by the pattern test and by the picture test further down, which passes the same fields on
// as command-line words.
struct RoundTrip {
    const char* Note;
    TBarType BarType;
    std::string Data;
    TCheckSum CheckSum;
    std::string Format;    // zxing-cpp's name of the symbology
    std::string Expected;  // the digits the symbol carries by the standard
    friend void PrintTo(const RoundTrip& Case, std::ostream* Out) { *Out << Case.Note; }
};

class EanRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Read as drawn and turned by 180 degrees (the pattern backwards).
TEST_P(EanRoundTrip, DecodesToTheStandardsDigits) {
    const RoundTrip& Case = GetParam();
    for (int Modul : {1, 2, 3}) {
        // Not const, because the loop below turns the pattern round in place; each module width
        // starts again from a newly encoded one.
        std::string Pattern = Encode(Case.BarType, Case.Data, Case.CheckSum, Modul);
        // Turn is only a label for the messages. The turning itself is done by the reversal at the
        // end of the pass.
        for (const char* Turn : {"0", "180"}) {
            const test::Decoded Result = test::DecodePattern(Pattern, ClassWidths);
            ASSERT_TRUE(Result.Found) << "modul " << Modul << " at " << Turn << ": " << Result.Error;
            EXPECT_EQ(Result.Format, Case.Format) << "modul " << Modul << " at " << Turn;
            EXPECT_EQ(Result.Text, Case.Expected) << "modul " << Modul << " at " << Turn;
            // Must stay after the checks: the first pass reads the pattern as drawn, the second
            // reads it backwards. Reversing the string is enough because each character stands for
            // one whole bar or space.
            std::ranges::reverse(Pattern);
        }
    }
}

// With csModulo10 the last of twelve UPC-A digits is a place for the check digit, so
// "036000291450" ends in 2. Eleven digits are first padded on the left and then lose their last
// digit: "003600029145" becomes "003600029143". UPC-E works out its check digit on the long form:
// 654321 stands for 0 65100 00432, whose sum 3*11 + 10 = 43 gives 7. Number system 1 adds 3 to
// that, and 46 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, EanRoundTrip,
    ::testing::Values(
        RoundTrip{"EAN-13 leading 4", bcCodeEAN13, "400638133393", csModulo10, "EAN-13",
                  "4006381333931"},
        RoundTrip{"EAN-13 leading 9", bcCodeEAN13, "978020137962", csModulo10, "EAN-13",
                  "9780201379624"},
        RoundTrip{"EAN-13 entered in full", bcCodeEAN13, "5901234123457", csNone, "EAN-13",
                  "5901234123457"},
        RoundTrip{"EAN-8", bcCodeEAN8, "9638507", csModulo10, "EAN-8", "96385074"},
        RoundTrip{"EAN-8 padded", bcCodeEAN8, "1234", csModulo10, "EAN-8", "00012348"},
        RoundTrip{"UPC-A", bcCodeUPC_A, "036000291450", csModulo10, "UPC-A", "036000291452"},
        RoundTrip{"UPC-A padded", bcCodeUPC_A, "03600029145", csModulo10, "UPC-A", "003600029143"},
        // UPC-E reads as number system, six digits and the check digit of the UPC-A form.
        RoundTrip{"UPC-E0 last digit 0-2", bcCodeUPC_E0, "6543210", csModulo10, "UPC-E", "06543217"},
        RoundTrip{"UPC-E0 last digit 3", bcCodeUPC_E0, "1234530", csModulo10, "UPC-E", "01234531"},
        RoundTrip{"UPC-E0 last digit 4", bcCodeUPC_E0, "1234540", csModulo10, "UPC-E", "01234543"},
        RoundTrip{"UPC-E0 last digit 5-9", bcCodeUPC_E0, "1234590", csModulo10, "UPC-E", "01234596"},
        RoundTrip{"UPC-E0 entered check digit", bcCodeUPC_E0, "0654322", csNone, "UPC-E",
                  "00654322"},
        RoundTrip{"UPC-E1 last digit 0-2", bcCodeUPC_E1, "6543210", csModulo10, "UPC-E", "16543214"},
        RoundTrip{"UPC-E1 last digit 3", bcCodeUPC_E1, "1234530", csModulo10, "UPC-E", "11234538"},
        RoundTrip{"UPC-E1 last digit 4", bcCodeUPC_E1, "1234540", csModulo10, "UPC-E", "11234540"},
        RoundTrip{"UPC-E1 last digit 5-9", bcCodeUPC_E1, "1234590", csModulo10, "UPC-E", "11234593"},
        RoundTrip{"UPC-E1 empty", bcCodeUPC_E1, "", csModulo10, "UPC-E", "10000007"}));

// One pattern character reaches 4 modules at most, so a wider gap is put together from several
// spaces in a row: 7 gives "32", 8 gives "33" and 10 gives "331".
std::string Gap(int Modules) {
    std::string Spaces(static_cast<std::size_t>(Modules / 4), '3');  // 4-module spaces
    // Class n is n + 1 modules wide, hence the - 1. A multiple of 4 has no rest and must skip this
    // line, or it would add a character below '0'.
    if (Modules % 4 > 0) Spaces += static_cast<char>('0' + Modules % 4 - 1);
    return Spaces;
}

// Expected holds the whole reading: the thirteen digits of the main symbol, a space and the digits
// of the add-on.
struct AddOnCase {
    const char* Note;
    TBarType AddOnType;
    std::string AddOnData;
    std::string Expected;
    friend void PrintTo(const AddOnCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class EanAddOnRoundTrip : public ::testing::TestWithParam<AddOnCase> {};

// An EAN-13 symbol with its add-on drawn to the right, as drawn and turned by 180 degrees.
// The standard allows a gap of 7-12 modules; zxing-cpp 1.4 finds no add-on beyond 10.
TEST_P(EanAddOnRoundTrip, DecodesWithTheAddOn) {
    const AddOnCase& Case = GetParam();
    test::DecodeOptions Options;
    // The add-on becomes part of the result only with this option, and the expected texts depend
    // on it.
    Options.EanAddOns = true;
    for (int Modul : {1, 2, 3}) {
        // 7 and 10 leave a rest in Gap and 8 does not, so both of its paths are used.
        for (int GapModules : {7, 8, 10}) {
            const std::string Main = Encode(bcCodeEAN13, "400638133393", csModulo10, Modul);
            // An add-on has no check digit of its own to print. Its check value lies only in the
            // choice of digit patterns, hence csNone.
            const std::string AddOn = Encode(Case.AddOnType, Case.AddOnData, csNone, Modul);
            std::string Pattern = Main + Gap(GapModules) + AddOn;
            for (const char* Turn : {"0", "180"}) {
                const test::Decoded Result = test::DecodePattern(Pattern, ClassWidths, Options);
                ASSERT_TRUE(Result.Found) << "modul " << Modul << " gap " << GapModules << " at "
                                          << Turn << ": " << Result.Error;
                EXPECT_EQ(Result.Format, "EAN-13");
                EXPECT_EQ(Result.Text, Case.Expected)
                    << "modul " << Modul << " gap " << GapModules << " at " << Turn;
                // Turns main symbol, gap and add-on as one, so in the second pass the add-on comes
                // first and backwards.
                std::ranges::reverse(Pattern);
            }
        }
    }
}

// The rows cover different parities. For two digits the number modulo 4 picks the patterns: 34
// leaves 2 (Eo), 7 leaves 3 (EE) and 12 leaves 0 (oo). For five digits the weights are 3 and 9:
// "86104" gives 3*13 + 9*6 = 93, so 3. Short data is padded with zeros on the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, EanAddOnRoundTrip,
    ::testing::Values(AddOnCase{"5 digits", bcCodeUPC_Supp5, "52495", "4006381333931 52495"},
                      AddOnCase{"5 digits, check digit 3", bcCodeUPC_Supp5, "86104",
                                "4006381333931 86104"},
                      AddOnCase{"5 digits padded", bcCodeUPC_Supp5, "7", "4006381333931 00007"},
                      AddOnCase{"2 digits, Eo", bcCodeUPC_Supp2, "34", "4006381333931 34"},
                      AddOnCase{"2 digits padded, EE", bcCodeUPC_Supp2, "7", "4006381333931 07"},
                      AddOnCase{"2 digits, oo", bcCodeUPC_Supp2, "12", "4006381333931 12"}));

// ---- Pictures drawn by quorvel-cli ---------------------------------------------------

// The picture quorvel-cli writes as PNG to standard output, in grey.
QImage DrawWithCli(std::vector<std::string> Arguments) {
    std::string Error;
    QImage Image = test::CliPicture(std::move(Arguments), &Error);
    // An ASSERT cannot be used in a function that returns a value. This only records the failure,
    // so callers must test the image for null before they use it.
    EXPECT_FALSE(Image.isNull()) << Error;
    return Image;
}

using test::DecodeImage;

// The type as the command line names it.
std::string TypeArgument(TBarType BarType) {
    // The words must match what -t accepts. A type added to the picture rows needs a case here,
    // otherwise the default text goes to the program as its type.
    switch (BarType) {
    case bcCodeEAN8: return "bcCodeEAN8";
    case bcCodeEAN13: return "bcCodeEAN13";
    case bcCodeUPC_A: return "bcCodeUPC_A";
    case bcCodeUPC_E0: return "bcCodeUPC_E0";
    case bcCodeUPC_E1: return "bcCodeUPC_E1";
    case bcCodeUPC_Supp2: return "bcCodeUPC_Supp2";
    case bcCodeUPC_Supp5: return "bcCodeUPC_Supp5";
    default: return "not an EAN/UPC type";
    }
}

// A suite apart from EanRoundTrip although the rows have the same type, because the command line
// completes some numbers in another way than the direct call.
class EanImageRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Drawn with the text below the bars, turned by the program, a quiet zone of 12 modules.
TEST_P(EanImageRoundTrip, DecodesAtEveryQuarterTurn) {
    const RoundTrip& Case = GetParam();
    for (int Modul : {1, 2, 3}) {
        for (int Angle : {0, 90, 180, 270}) {
            // Every check sum other than csNone is passed as csModulo10, so a row with a third
            // kind would need more than this choice.
            const QImage Image = DrawWithCli(
                {"-t", TypeArgument(Case.BarType), "-d", Case.Data, "--checksum",
                 Case.CheckSum == csNone ? "csNone" : "csModulo10", "--modul", std::to_string(Modul),
                 "--angle", std::to_string(Angle), "--margin", std::to_string(12 * Modul)});
            // DrawWithCli does not stop the test by itself, so a missing picture has to end it
            // here, before decoding.
            ASSERT_FALSE(Image.isNull());
            const test::Decoded Result = DecodeImage(Image);
            ASSERT_TRUE(Result.Found) << "modul " << Modul << " angle " << Angle << ": " << Result.Error;
            EXPECT_EQ(Result.Format, Case.Format) << "modul " << Modul << " angle " << Angle;
            EXPECT_EQ(Result.Text, Case.Expected) << "modul " << Modul << " angle " << Angle;
        }
    }
}

// Compare the UPC-A row with the pattern test: the same eleven digits gave "003600029143" there,
// while here the check digit 2 is put after them. UPC-E is likewise given as six digits, with no
// place kept for the check digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, EanImageRoundTrip,
    ::testing::Values(
        RoundTrip{"EAN-13", bcCodeEAN13, "400638133393", csModulo10, "EAN-13", "4006381333931"},
        RoundTrip{"EAN-8", bcCodeEAN8, "9638507", csModulo10, "EAN-8", "96385074"},
        // The command line completes the retail number as printed on the pack.
        RoundTrip{"UPC-A", bcCodeUPC_A, "03600029145", csModulo10, "UPC-A", "036000291452"},
        RoundTrip{"UPC-E0", bcCodeUPC_E0, "654321", csModulo10, "UPC-E", "06543217"},
        RoundTrip{"UPC-E1", bcCodeUPC_E1, "123453", csModulo10, "UPC-E", "11234538"}));

class EanAddOnImageRoundTrip : public ::testing::TestWithParam<AddOnCase> {};

// The main symbol and its add-on drawn apart without text, set side by side 9 modules
// apart, and the whole picture turned.
TEST_P(EanAddOnImageRoundTrip, DecodesWithTheAddOnAtEveryQuarterTurn) {
    const AddOnCase& Case = GetParam();
    test::DecodeOptions Options;
    Options.EanAddOns = true;
    for (int Modul : {1, 3}) {
        // The window's drawing: no quiet zones (the test places the two symbols), guards
        // as long as the other bars.
        const std::vector<std::string> Look{"--modul", std::to_string(Modul), "--text", "tsNone",
                                            "--margin", "0", "--height", "60", "--quiet-zones", "none",
                                            "--text-layout", "plain"};
        // The main symbol is the same for every row; only the add-on comes from the case.
        std::vector<std::string> MainArguments{"-t", "bcCodeEAN13", "-d", "400638133393",
                                               "--checksum", "csModulo10"};
        std::vector<std::string> AddOnArguments{"-t", TypeArgument(Case.AddOnType), "-d",
                                                Case.AddOnData};
        // Both symbols get the same look, so their module, height and missing margins agree and
        // they can be joined row by row.
        MainArguments.insert(MainArguments.end(), Look.begin(), Look.end());
        AddOnArguments.insert(AddOnArguments.end(), Look.begin(), Look.end());
        const QImage Main = DrawWithCli(MainArguments);
        const QImage AddOn = DrawWithCli(AddOnArguments);
        ASSERT_FALSE(Main.isNull() || AddOn.isNull());
        // The copy loop below takes its row count from Main alone, so a lower add-on would be read
        // past its last row.
        ASSERT_EQ(Main.height(), AddOn.height());

        const int Quiet = 12 * Modul;
        // Hides the function Gap inside this loop. At modul 3 the gap is 27 pixels and the quiet
        // zone 36.
        const int Gap = 9 * Modul;
        QImage Both(Quiet + Main.width() + Gap + AddOn.width() + Quiet, Main.height() + 2 * Quiet,
                    QImage::Format_Grayscale8);
        // Only the two symbols are copied in afterwards, so this white becomes the quiet zones on
        // all sides and the gap between them.
        Both.fill(255);
        for (int Y = 0; Y < Main.height(); ++Y) {
            // Copied line by line because QImage pads its lines in memory. Counting by width()
            // holds only for images with one byte a pixel, as the grey ones here have.
            std::copy_n(Main.constScanLine(Y), Main.width(), Both.scanLine(Quiet + Y) + Quiet);
            std::copy_n(AddOn.constScanLine(Y), AddOn.width(),
                        Both.scanLine(Quiet + Y) + Quiet + Main.width() + Gap);
        }
        for (int Angle : {0, 90, 180, 270}) {
            // Quarter turns put pixels onto pixels, so the bars keep their exact widths. The white
            // border is equally wide on all sides and turns with the symbols.
            const QImage Turned = Both.transformed(QTransform().rotate(Angle));
            const test::Decoded Result = DecodeImage(Turned, Options);
            ASSERT_TRUE(Result.Found) << "modul " << Modul << " angle " << Angle << ": " << Result.Error;
            EXPECT_EQ(Result.Format, "EAN-13");
            EXPECT_EQ(Result.Text, Case.Expected) << "modul " << Modul << " angle " << Angle;
        }
    }
}

// One row for each add-on length is enough here, as the pattern test above goes through the
// parities and the padding.
INSTANTIATE_TEST_SUITE_P(
    Cases, EanAddOnImageRoundTrip,
    ::testing::Values(AddOnCase{"5 digits", bcCodeUPC_Supp5, "52495", "4006381333931 52495"},
                      AddOnCase{"2 digits", bcCodeUPC_Supp2, "34", "4006381333931 34"}));

}  // namespace
}  // namespace quorvel
