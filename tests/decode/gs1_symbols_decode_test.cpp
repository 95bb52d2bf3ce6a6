// Code 128 with automatic sets, GS1-128 and ITF-14 read back by two independent decoders,
// zxing-cpp and zbar (where installed): the bytes, the GS1 marker and element string, and
// ITF-14 inside its bearer bars.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Decode.h"
#include "Gs1.h"
#include "HBarCode.h"
#include "ZbarDecode.h"

namespace quorvel {
namespace {

// A grey picture of a symbol: its elements and the catalogue's quiet zones, BarRows high,
// inside the given bearer bars, with a white margin round everything.
struct Picture {
    // Row after row without padding, one byte a pixel, 0 for black and 255 for white. The decoders
    // therefore get Width as the length of a line too.
    std::vector<unsigned char> Pixels;
    int Width = 0;
    int Height = 0;
};

// Builds one line of pixels, sizes the picture round it, paints the bearer bars and then repeats
// the line BarRows times. Module is in pixels, while quiet zones and bearer thickness are given in
// modules and multiplied by it.
Picture Draw(const Symbol& Encoded, int Module, Bearers Bars = {}, int BarRows = 60) {
    const SymbologyInfo& Row = InfoOf(Encoded.Type);
    const Geometry Dots = GeometryOf(Encoded, Module);
    std::vector<unsigned char> Line(static_cast<std::size_t>(Row.Quiet.Left * Module), 255);
    // Adds each element at its width in pixels. Everything that is not a space becomes black.
    for (const Element& E : Encoded.Elements)
        Line.insert(Line.end(), static_cast<std::size_t>(DotsOf(E, Dots)), E.Kind == ElementKind::Space ? 255 : 0);
    Line.insert(Line.end(), static_cast<std::size_t>(Row.Quiet.Right * Module), 255);

    const int Margin = 10 * Module;
    const int Thick = Bars.Thickness * Module;
    const bool Frame = Bars.Style == BearerStyle::Frame;
    const bool Any = Bars.Style != BearerStyle::None;
    Picture P;
    // Only a frame has sides, so only it widens the picture, while both styles add to the height.
    // Bars 2 modules thick at Module 2 give 20 + 4 + 60 + 4 + 20 = 108 rows.
    P.Width = 2 * Margin + static_cast<int>(Line.size()) + (Frame ? 2 * Thick : 0);
    P.Height = 2 * Margin + BarRows + (Any ? 2 * Thick : 0);
    P.Pixels.assign(static_cast<std::size_t>(P.Width) * static_cast<std::size_t>(P.Height), 255);
    // X1 and Y1 are the first column and row left out. Nothing is clipped, so callers must stay
    // inside the picture; areas may overlap, as the corners of the frame do.
    const auto Fill = [&P](int X0, int Y0, int X1, int Y1) {
        for (int Y = Y0; Y < Y1; ++Y)
            for (int X = X0; X < X1; ++X) P.Pixels[static_cast<std::size_t>(Y * P.Width + X)] = 0;
    };
    if (Any) {
        Fill(Margin, Margin, P.Width - Margin, Margin + Thick);                            // top
        Fill(Margin, P.Height - Margin - Thick, P.Width - Margin, P.Height - Margin);      // bottom
    }
    if (Frame) {
        Fill(Margin, Margin, Margin + Thick, P.Height - Margin);                           // left
        Fill(P.Width - Margin - Thick, Margin, P.Width - Margin, P.Height - Margin);        // right
    }
    // The symbol starts right where the top bearer ends and, after BarRows rows, meets the bottom
    // one, so its bars touch both. Its quiet zones are part of Line and lie inside the frame.
    const int X0 = Margin + (Frame ? Thick : 0);
    const int Y0 = Margin + (Any ? Thick : 0);
    for (int Y = Y0; Y < Y0 + BarRows; ++Y)
        std::copy(Line.begin(), Line.end(), P.Pixels.begin() + Y * P.Width + X0);
    return P;
}

test::Decoded ReadWithZxing(const Picture& P) {
    test::DecodeOptions Options;
    // Draw sets every symbol upright, so the decoder need not look for turned ones.
    Options.Rotations = false;
    return test::DecodeLuminance(P.Pixels.data(), P.Width, P.Height, P.Width, Options);
}

// Makes unprintable bytes readable in failure messages: 0xE9 becomes \233. The loop variable is
// unsigned because a signed char would print such bytes as negative numbers.
std::string Show(const std::string& Bytes) {
    std::string S;
    for (unsigned char C : Bytes) S += C >= 32 && C < 127 ? std::string(1, static_cast<char>(C)) : "\\" + std::to_string(C);
    return S;
}

std::string AllBytes() {
    std::string S;
    // The counter has to be an int: an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int B = 0; B < 256; ++B) S += static_cast<char>(B);
    return S;
}

// ---- Code 128 with automatic sets ----

struct BytesCase {
    // There is no Expected: with automatic sets the decoder must return exactly the bytes that
    // went in.
    const char* Note;
    std::string Data;
    friend void PrintTo(const BytesCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Code128AutoRoundTrip : public ::testing::TestWithParam<BytesCase> {};

TEST_P(Code128AutoRoundTrip, ZxingReadsEveryByte) {
    const std::string& Data = GetParam().Data;
    for (int Modul : {1, 2, 3}) {
        // Encoding does not depend on the module width; only Draw scales the symbol.
        const Symbol Encoded = Encode({.Type = bcCode128, .Data = Data});
        const test::Decoded Result = ReadWithZxing(Draw(Encoded, Modul));
        ASSERT_TRUE(Result.Found) << "modul " << Modul << ": " << Result.Error;
        EXPECT_EQ(Result.Format, "Code128");
        EXPECT_EQ(Show(Result.Bytes), Show(Data)) << "modul " << Modul;
        // Stays plain ]C0 even where FNC4 or shifts are used, since only an FNC1 in front makes
        // the symbol GS1.
        EXPECT_EQ(Result.Symbology, "]C0");
    }
}

// The zero byte row passes its length, because a string built from the literal alone would end at
// the \0. Split literals such as "\xDF" "e" keep the hex escape from taking in the next letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, Code128AutoRoundTrip,
    ::testing::Values(BytesCase{"mixed case and digits", "Quorvel 128: 0123456789 abc"},
                      BytesCase{"control bytes amid lower case (SHIFT)", "a\tb\rc\x1F" "d"},
                      BytesCase{"long digit runs (set C)", "A1234567890123B99"},
                      BytesCase{"Latin-1 words (FNC4, latched)", "Gr\xF6\xDF" "e \xBD caf\xE9 \xC0\xC9\xCE\xD5\xDC"},
                      BytesCase{"an extended control byte (FNC4 SHIFT)", "ab\x81" "cd"},
                      BytesCase{"a zero byte", std::string("A\0B", 3)},
                      BytesCase{"every byte", AllBytes()}));

TEST(Code128AutoRoundTrip, ZxingReadsRandomBytes) {
    // The fixed seed gives the same data in each run. The standard lays down the output of mt19937
    // but not that of its distributions, so plain % keeps the rounds equal across libraries.
    std::mt19937 Random(15417);
    for (int Round = 0; Round < 80; ++Round) {
        // The length is 1 to 24, never 0, so there is always something to encode.
        std::string Data(1 + Random() % 24, ' ');
        for (char& C : Data) C = static_cast<char>(Random() % 256);
        const Symbol Encoded = Encode({.Type = bcCode128, .Data = Data});
        const test::Decoded Result = ReadWithZxing(Draw(Encoded, 2));
        ASSERT_TRUE(Result.Found) << Show(Data) << ": " << Result.Error;
        // Stops at the first bad round, whose data the message shows in full.
        ASSERT_EQ(Show(Result.Bytes), Show(Data));
    }
}

// zbar 0.23 passes over FNC4 (it reads "\xE9" as "i"), so it judges ASCII data only; it
// also wants modules of 2 pixels or more (it misses some 1-pixel symbols of any kind).
TEST(Code128AutoRoundTrip, ZbarReadsAscii) {
    if (!test::HaveZbar()) GTEST_SKIP() << "built without zbar (scripts/install-deps.sh installs libzbar-dev)";
    // Each literal is turned into a std::string for the call and the comparison. "1234" is digits
    // alone, the others mix digits with text or control characters.
    for (const std::string Data : {"Quorvel 128: 0123456789 abc", "a\tb\rc", "A1234567890123B99", "1234"}) {
        const Picture P = Draw(Encode({.Type = bcCode128, .Data = Data}), 2);
        const test::ZbarDecoded Result = test::ZbarDecodeLuminance(P.Pixels.data(), P.Width, P.Height);
        ASSERT_TRUE(Result.Found) << Show(Data);
        EXPECT_EQ(Result.Type, "CODE-128");
        EXPECT_EQ(Show(Result.Data), Show(Data));
        // Without an FNC1 in front zbar must not mark the symbol as GS1; the GS1-128 test below
        // expects the opposite.
        EXPECT_FALSE(Result.Gs1);
    }
}

// ---- GS1-128 ----

struct Gs1Case {
    // Holds the element string in its bracketed form. The expected bytes are worked out by
    // ParseGs1 in the test instead of being written in the row.
    std::string Input;
    bool OneOfSeveral = false;  // the AIs its AIs must come with are in another symbol
    friend void PrintTo(const Gs1Case& Case, std::ostream* Out) { *Out << Case.Input; }
};

class Gs1_128RoundTrip : public ::testing::TestWithParam<Gs1Case> {};

// Both decoders mark GS1 (zxing-cpp "]C1", zbar its GS1 modifier) and give the element
// string with GS where an FNC1 separates two elements.
TEST_P(Gs1_128RoundTrip, DecodersReadTheElementString) {
    const std::string& Input = GetParam().Input;
    const Gs1Options Options{.Partial = GetParam().OneOfSeveral};
    // Parser and encoder must get the same options, or one could refuse input that the other
    // takes. "[10]AB-12[01]09501101530003" gives "10AB-12", a GS and "0109501101530003", because
    // AI 10 has no fixed length and another element follows.
    const std::string ElementString = ParseGs1(Input, Options).ElementString;
    for (int Modul : {1, 2, 3}) {
        const Picture P = Draw(Encode({bcCodeGS1_128, Input, 2.0, csNone, Options}), Modul);
        const test::Decoded Result = ReadWithZxing(P);
        ASSERT_TRUE(Result.Found) << "modul " << Modul << ": " << Result.Error;
        EXPECT_EQ(Result.Format, "Code128");
        EXPECT_EQ(Result.Symbology, "]C1");
        EXPECT_EQ(Show(Result.Bytes), Show(ElementString)) << "modul " << Modul;
        if (test::HaveZbar() && Modul > 1) {  // zbar: 2 pixels a module or more, as above
            const test::ZbarDecoded Zbar = test::ZbarDecodeLuminance(P.Pixels.data(), P.Width, P.Height);
            ASSERT_TRUE(Zbar.Found) << "zbar, modul " << Modul;
            EXPECT_TRUE(Zbar.Gs1);
            EXPECT_EQ(Show(Zbar.Data), Show(ElementString)) << "zbar, modul " << Modul;
        }
    }
}

// The first row needs no GS, as 01 and 17 have fixed lengths and 10 comes last. The third needs
// one after both 10 and 21. The rows marked true hold AIs whose required partners are absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gs1_128RoundTrip,
    ::testing::Values(Gs1Case{"(01)09501101530003(17)250101(10)AB-12"},
                      Gs1Case{"[10]AB-12[01]09501101530003"},
                      Gs1Case{"(10)abc(21)12345678(17)250101", true},
                      Gs1Case{"(422)276(3103)001250(8013)1987654Ad4X4bL5ttr2310c2K", true},
                      Gs1Case{"(00)106141411234567897(8030)AbC-_9A=="},
                      Gs1Case{"(01)09501101530003(10)A)B\\(C"}));

// ---- ITF-14 ----

struct Itf14Case {
    const char* Note;
    Bearers Bars;
    friend void PrintTo(const Itf14Case& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Itf14RoundTrip : public ::testing::TestWithParam<Itf14Case> {};

TEST_P(Itf14RoundTrip, DecodersReadTheFourteenDigitsInsideTheBearers) {
    // The first number has 13 digits and leaves the check digit to the encoder: the weighted sum
    // is 47, so it is 3. The other two are entered in full, with their correct check digits 7 and
    // 2.
    for (const std::string Data : {"0950110153000", "15012345678907", "00012345600012"}) {
        for (int Modul : {2, 3}) {
            // At modul 2 the ratio 2.25 asks for wide elements of 4.5 pixels. The picture can only
            // hold whole pixels, so this also tests that the rounded widths can still be told
            // apart.
            for (double Ratio : {2.25, 2.5, 3.0}) {
                const Symbol Encoded = Encode({.Type = bcCodeITF14, .Data = Data, .Ratio = Ratio});
                const Picture P = Draw(Encoded, Modul, GetParam().Bars);
                const test::Decoded Result = ReadWithZxing(P);
                ASSERT_TRUE(Result.Found) << Data << " modul " << Modul << " ratio " << Ratio << ": " << Result.Error;
                EXPECT_EQ(Result.Format, "ITF");
                // Compared with the text the encoder reports, so a 13-digit entry is checked
                // together with the digit added to it.
                EXPECT_EQ(Result.Text, Encoded.Text);
                // No test of Modul is needed as in the GS1-128 test, because the widths here start
                // at 2 pixels.
                if (test::HaveZbar()) {
                    const test::ZbarDecoded Zbar = test::ZbarDecodeLuminance(P.Pixels.data(), P.Width, P.Height);
                    ASSERT_TRUE(Zbar.Found) << "zbar: " << Data << " modul " << Modul << " ratio " << Ratio;
                    EXPECT_EQ(Zbar.Type, "I2/5");
                    EXPECT_EQ(Zbar.Data, Encoded.Text);
                }
            }
        }
    }
}

// The first row takes its bearers from the catalogue, so a change of the default there is tested
// without an edit here. The second is 2 modules thick, 4 or 6 pixels at the widths used, and has
// no sides.
INSTANTIATE_TEST_SUITE_P(Bearers, Itf14RoundTrip,
                         ::testing::Values(Itf14Case{"the catalogue's frame", InfoOf(bcCodeITF14).DefaultBearers},
                                           Itf14Case{"bars above and below", {BearerStyle::Bars, 2}},
                                           Itf14Case{"no bearers", {}}));

}  // namespace
}  // namespace quorvel
