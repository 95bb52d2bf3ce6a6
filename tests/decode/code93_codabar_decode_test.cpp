// Code 93, Code 93 full ASCII and Codabar patterns and pictures read back by an
// independent decoder.
#include <gtest/gtest.h>

#include "CliPicture.h"
#include "Decode.h"
#include "HBarCode.h"

namespace quorvel {
namespace {

// Format is not stored, as the test derives it from BarType. Expected differs from Data where the
// encoder adds start and stop characters or drops bytes.
struct RoundTrip {
    const char* Note;
    TBarType BarType;
    std::string Data;
    std::string Expected;  // the bytes the decoder reads
    friend void PrintTo(const RoundTrip& Case, std::ostream* Out) { *Out << Case.Note; }
};

// Code 93 thinks in modules, so only ratio 2.0 gives it the widths 1-4; Codabar's wide
// element may be 2-3 times the narrow one.
std::vector<double> RatiosFor(TBarType BarType) {
    // Any type other than Codabar falls through to the single ratio 2.0, so a new type with two
    // element widths needs its own line here.
    if (BarType == bcCodeCodabar) return {2.0, 2.5, 3.0};
    return {2.0};
}

class Code93CodabarRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Code93CodabarRoundTrip, DecodesToTheData) {
    const RoundTrip& Case = GetParam();
    for (int Modul : {1, 2, 3}) {
        for (double Ratio : RatiosFor(Case.BarType)) {
            // A fresh copy for each encoding leaves Ratio as the requested value for the messages.
            double Clamped = Ratio;
            std::string Text = Case.Data;
            const std::string Pattern =
                EncodeBarcode(Case.BarType, Case.Data, Modul, Clamped, csNone, Text);
            test::DecodeOptions Options;
            // Start and stop characters are kept in the result, so "70" comes back as "A70B" and
            // the rows also check which two the encoder chose. The Code 93 rows run with the same
            // option.
            Options.CodabarStartStop = true;
            const test::Decoded Result = test::DecodePattern(Pattern, ClassWidths, Options);
            ASSERT_TRUE(Result.Found)
                << Case.Note << " modul " << Modul << " ratio " << Ratio << ": " << Result.Error;
            // Plain and extended Code 93 share one format name. The extended rows need no further
            // option here, unlike Code 39, because their shift characters are distinct from the
            // data characters.
            EXPECT_EQ(Result.Format, Case.BarType == bcCodeCodabar ? "Codabar" : "Code93");
            EXPECT_EQ(Result.Bytes, Case.Expected) << "modul " << Modul << " ratio " << Ratio;
        }
    }
}

// Every byte 0-127 in four symbols of 32, each spelled by the full ASCII table.
std::string Ascii(int From) {
    // Characters are appended one by one, so Ascii(0) really holds the zero byte, and std::string
    // compares it by length instead of stopping there.
    std::string Bytes;
    for (int Byte = From; Byte < From + 32; ++Byte) Bytes += static_cast<char>(Byte);
    return Bytes;
}

// The C weights run 1 to 20 and the K weights 1 to 15, so 22 characters wrap C and the 43 of the
// full set wrap both. For "123456789012345" the C sum is 470 = 10 * 47, giving '0'; the K sum is
// then 515, which leaves 45, the shift (/). A reader that mistook this check character for a shift
// would fail on the row. "\xAD" "b" is split because 'b' would count as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code93CodabarRoundTrip,
    ::testing::Values(
        RoundTrip{"Code 93 words", bcCode93, "CODE 93", "CODE 93"},
        RoundTrip{"Code 93 character set; both check weights wrap", bcCode93,
                  "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%",
                  "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"},
        RoundTrip{"Code 93 K check is the shift (/)", bcCode93, "123456789012345",
                  "123456789012345"},
        RoundTrip{"Code 93 C weight wraps", bcCode93, "THE QUICK BROWN FOX 93",
                  "THE QUICK BROWN FOX 93"},
        RoundTrip{"full ASCII mixed case and punctuation", bcCode93Extended,
                  "Hello, World! $5.00 + 10% / {a|b}~", "Hello, World! $5.00 + 10% / {a|b}~"},
        RoundTrip{"full ASCII bytes 0-31", bcCode93Extended, Ascii(0), Ascii(0)},
        RoundTrip{"full ASCII bytes 32-63", bcCode93Extended, Ascii(32), Ascii(32)},
        RoundTrip{"full ASCII bytes 64-95", bcCode93Extended, Ascii(64), Ascii(64)},
        RoundTrip{"full ASCII bytes 96-127", bcCode93Extended, Ascii(96), Ascii(96)},
        RoundTrip{"full ASCII leaves bytes of 128 and more out", bcCode93Extended,
                  "A\xE4\xB8\xAD" "b", "Ab"},
        RoundTrip{"Codabar digits", bcCodeCodabar, "0123456789", "A0123456789B"},
        RoundTrip{"Codabar punctuation", bcCodeCodabar, "-$:/.+", "A-$:/.+B"},
        RoundTrip{"Codabar two characters", bcCodeCodabar, "70", "A70B"}));

// Type is only a string here, so each row has to state the Format it expects.
struct PictureCase {
    const char* Type;  // as the command line names it
    std::string Data;
    std::string Expected;
    std::string Format;
    friend void PrintTo(const PictureCase& Case, std::ostream* Out) { *Out << Case.Type << ' ' << Case.Data; }
};

class Code93CodabarPictureRoundTrip : public ::testing::TestWithParam<PictureCase> {};

// Drawn by quorvel-cli with the text below, turned by the program, a quiet zone of 10 modules.
TEST_P(Code93CodabarPictureRoundTrip, DecodesAtEveryQuarterTurn) {
    const PictureCase& Case = GetParam();
    // One set of options serves all pictures; the loops only read it.
    test::DecodeOptions Options;
    Options.CodabarStartStop = true;
    for (int Modul : {1, 2}) {
        for (int Angle : {0, 90, 180, 270}) {
            // No --checksum is passed, so the program's default applies, and the Codabar row shows
            // that it adds no digit to the data. The margin is scaled by Modul to stay ten modules
            // wide.
            const test::Decoded Result = test::DecodeCliPicture(
                {"-t", Case.Type, "-d", Case.Data, "--modul", std::to_string(Modul), "--angle",
                 std::to_string(Angle), "--margin", std::to_string(10 * Modul)},
                Options);
            // A picture that cannot be read ends the row, and the message names the width and
            // angle that failed first.
            ASSERT_TRUE(Result.Found) << "modul " << Modul << " angle " << Angle << ": " << Result.Error;
            EXPECT_EQ(Result.Format, Case.Format) << "modul " << Modul << " angle " << Angle;
            EXPECT_EQ(Result.Bytes, Case.Expected) << "modul " << Modul << " angle " << Angle;
        }
    }
}

// The check characters C and K do not appear in Expected: the decoder uses them up and returns the
// data alone. Codabar gains only its start A and stop B.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code93CodabarPictureRoundTrip,
    ::testing::Values(PictureCase{"bcCode93", "CODE 93-$/+%", "CODE 93-$/+%", "Code93"},
                      PictureCase{"bcCode93Extended", "Quorvel {93}!", "Quorvel {93}!", "Code93"},
                      PictureCase{"bcCodeCodabar", "31117013206375", "A31117013206375B", "Codabar"}));

}  // namespace
}  // namespace quorvel
