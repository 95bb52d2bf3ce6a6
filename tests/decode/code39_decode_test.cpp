// Code 39 patterns read back by an independent decoder.
#include <gtest/gtest.h>

#include "Decode.h"
#include "HBarCode.h"

namespace quorvel {
namespace {

// A row has no note of its own. Its Data names it in failure messages, and Expected includes the
// check character where one is asked for.
struct RoundTrip {
    TBarType BarType;
    std::string Data;
    TCheckSum CheckSum;
    std::string Expected;  // what the decoder reads
    friend void PrintTo(const RoundTrip& Case, std::ostream* Out) { *Out << Case.Data; }
};

class Code39RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Code39RoundTrip, DecodesToTheData) {
    const RoundTrip& Case = GetParam();
    for (int Modul : {1, 2, 3}) {
        for (double Ratio : {2.0, 2.5, 3.0}) {
            // The encoder gets a copy, so Ratio still holds the requested value for the messages
            // below even if the call changes its argument.
            double Clamped = Ratio;
            std::string Text = Case.Data;
            const std::string Pattern =
                EncodeBarcode(Case.BarType, Case.Data, Modul, Clamped, Case.CheckSum, Text);
            test::DecodeOptions Options;
            // Extended data is drawn as pairs of a shift character and a letter, 'a' as "+A", and
            // only a full ASCII reading joins them again. Plain rows must go without it, since
            // they hold $, /, + and % as data.
            Options.Code39FullAscii = Case.BarType == bcCode39Extended;
            const test::Decoded Result = test::DecodePattern(Pattern, ClassWidths, Options);
            ASSERT_TRUE(Result.Found) << Case.Data << " modul " << Modul << " ratio " << Ratio << ": "
                                      << Result.Error;
            EXPECT_EQ(Result.Format, "Code39");
            EXPECT_EQ(Result.Text, Case.Expected) << "modul " << Modul << " ratio " << Ratio;
        }
    }
}

// In Code 39 csModulo10 adds the modulo 43 character, and the decoder returns it as part of the
// text. The values of "HELLO-123" add up to 139, which leaves 10, an 'A'; those of "CODE39" add up
// to 75, which leaves 32, a 'W'.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code39RoundTrip,
    ::testing::Values(RoundTrip{bcCode39, "HELLO-123", csNone, "HELLO-123"},
                      RoundTrip{bcCode39, "HELLO-123", csModulo10, "HELLO-123A"},
                      RoundTrip{bcCode39, "CODE39", csModulo10, "CODE39W"},
                      RoundTrip{bcCode39, "A $/+%. Z", csNone, "A $/+%. Z"},
                      RoundTrip{bcCode39, "x-Y", csNone, "-Y"},  // 'x' left out
                      RoundTrip{bcCode39Extended, "Hello, World! ~{}", csNone, "Hello, World! ~{}"},
                      RoundTrip{bcCode39Extended, "a\tb@[]`", csNone, "a\tb@[]`"}));

}  // namespace
}  // namespace quorvel
