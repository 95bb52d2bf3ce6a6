// The 2-D encoders' parts that a decoder cannot judge alone: Reed-Solomon codewords of the
// standards' examples, the segment choice and its bit count, the sizes chosen, and every
// refusal with the limit it names. Round trips through decoders are in
// tests/decode/matrix_decode_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataError.h"
#include "MatrixCodes.h"
#include "MatrixCommon.h"
#include "QrSegments.h"

namespace quorvel {
namespace {

// One published example: the data codewords go in, and exactly these check codewords must come
// out, in this order.
struct EccCase {
    const char* Note;
    const matrix::GaloisField* Field;
    // The power of the field's primitive element at which the roots of the generator polynomial
    // begin: 0 for QR, 1 for Data Matrix. The same data with the other start gives different check
    // codewords.
    int FirstRoot;
    std::vector<std::uint8_t> Data;
    std::vector<std::uint8_t> Ecc;
};

class ReedSolomonCase : public testing::TestWithParam<EccCase> {};

TEST_P(ReedSolomonCase, GivesThePublishedCodewords) {
    const EccCase& C = GetParam();
    // The length of this buffer is what tells ReedSolomon how many check codewords to make, since
    // the call carries no other count: 10 for the QR row, 5 for the Data Matrix row.
    std::vector<std::uint8_t> Ecc(C.Ecc.size());
    matrix::ReedSolomon(*C.Field, C.FirstRoot, C.Data, Ecc);
    EXPECT_EQ(Ecc, C.Ecc);
}

// In the QR row six codewords hold the digits with their header and terminator (41 + 4 bits), and
// 236 and 17 alternate to fill the 16 that 1-M has. In the Data Matrix row a digit pair is its
// value plus 130, so 12, 34 and 56 give 142, 164 and 186.
INSTANTIATE_TEST_SUITE_P(
    Examples, ReedSolomonCase,
    testing::Values(
        // ISO/IEC 18004, Annex I: "01234567" as version 1-M.
        EccCase{"QR 1-M 01234567", &matrix::QrField, 0,
                {16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17},
                {165, 36, 212, 193, 237, 54, 199, 135, 44, 85}},
        // ISO/IEC 16022, Annex O: "123456" in the 10 x 10 symbol.
        EccCase{"Data Matrix 10x10 123456", &matrix::DataMatrixField, 1, {142, 164, 186}, {114, 25, 5, 88, 102}}));

struct SegmentCase {
    const char* Data;
    // Turns on the GS1 reading of '%' and of the separator 0x1D. Bits leaves the FNC1 indicator
    // out: "AB%" counts 4 + 9 + 22 and nothing more.
    bool Gs1;
    // The expected segments' modes in stream order, so that a different split fails even where it
    // costs the same number of bits.
    std::vector<qr::Mode> Modes;
    int Bits;  // counted by hand: mode 4 + count bits (versions 1-9) + data bits per segment
};

class QrSegmentCase : public testing::TestWithParam<SegmentCase> {};

TEST_P(QrSegmentCase, AreTheShortest) {
    const SegmentCase& C = GetParam();
    const qr::SegmentData Data{C.Data, C.Gs1, false};
    // The widths of QR versions 1-9: a 4-bit mode indicator, then the indicator values and the
    // count widths, both in the order numeric, alphanumeric, byte, Kanji. The expected Bits hold
    // for these widths alone; wider counts in larger versions could move the points where a switch
    // pays.
    const qr::SegmentFormat Format{4, {1, 2, 4, 8}, {10, 9, 8, 8}};
    const std::vector<qr::Segment> Segments = qr::ShortestSegments(Data, Format, "QR Code");
    std::vector<qr::Mode> Modes;
    for (const qr::Segment& S : Segments) Modes.push_back(S.Kind);
    EXPECT_EQ(Modes, C.Modes);
    // The length is checked twice, once as computed and once as written, because a symbol sized by
    // a computed length that differs from the written one would overflow or be padded wrongly.
    EXPECT_EQ(qr::SegmentBits(Data, Segments, Format), C.Bits);
    matrix::BitWriter Written;
    qr::WriteSegments(Data, Segments, Format, Written);
    EXPECT_EQ(Written.Size(), C.Bits);
}

using enum qr::Mode;
// A switch must win back its header. "a12" split would take (4 + 8 + 8) + (4 + 10 + 7) = 41 bits
// against 36 in one byte segment. "a123" takes 44 bits either way, so that row also fixes how a
// tie is settled: the split is expected. In the last row the 0x1D counts as one alphanumeric
// character, giving five characters and 28 bits; its literal is cut in two because "\x1D10AB"
// would read as one long hex escape.
INSTANTIATE_TEST_SUITE_P(
    Choices, QrSegmentCase,
    testing::Values(
        SegmentCase{"01234567", false, {Numeric}, 4 + 10 + 27},               // ISO/IEC 18004, 7.4.3's example
        SegmentCase{"HELLO WORLD", false, {Alphanumeric}, 4 + 9 + 61},
        SegmentCase{"hello", false, {Byte}, 4 + 8 + 40},
        SegmentCase{"abc1234567890123", false, {Byte, Numeric}, (4 + 8 + 24) + (4 + 10 + 44)},
        SegmentCase{"a12", false, {Byte}, 4 + 8 + 24},                          // 2 digits do not pay for a header
        SegmentCase{"a123", false, {Byte, Numeric}, (4 + 8 + 8) + (4 + 10 + 10)},  // 3 do
        SegmentCase{"ABCDEFGHIJKLMNOPQRSTUVWxyz", false, {Alphanumeric, Byte}, (4 + 9 + 127) + (4 + 8 + 24)},
        SegmentCase{"AB%", true, {Alphanumeric}, 4 + 9 + 22},                   // GS1: '%' is "%%"
        SegmentCase{"0109501101530003\x1D" "10AB", true, {Numeric, Alphanumeric}, (4 + 10 + 54) + (4 + 9 + 28)}));

// Text beyond Latin-1 that Shift JIS holds: Kanji mode where it is shorter than UTF-8
// behind ECI 26, with no designator while byte mode keeps to ASCII, else ECI 20; the first
// bits of the data stream (version 1-L and M3-L: one block, data codewords first).
struct TextFormCase {
    const char* Note;
    // Selects EncodeMicroQr with default options; the other rows go through EncodeQr at level L.
    bool Micro;
    const char* Text;
    std::string Bits;  // the stream's first bits, spaces between fields
};

class QrTextForm : public testing::TestWithParam<TextFormCase> {};

TEST_P(QrTextForm, BeginsWithItsModes) {
    const TextFormCase& C = GetParam();
    MatrixFacts Facts;
    // Facts is filled by the encoder beside the matrix it returns. The test reads the codewords
    // from there, so neither the mask nor the placement of modules has to be undone.
    if (C.Micro) EncodeMicroQr(C.Text, {}, &Facts);
    else EncodeQr(C.Text, {.Level = QrLevel::L}, &Facts);
    std::string Expected;
    for (const char B : C.Bits)
        if (B != ' ') Expected += B;
    std::string Stream;
    // Codewords are unpacked from the highest bit down, the order in which the fields were packed
    // into them.
    for (const std::uint8_t Word : Facts.Codewords)
        for (int I = 7; I >= 0; --I) Stream += (Word >> I) & 1 ? '1' : '0';
    // Just the given prefix is compared, which leaves out the padding and the check codewords. A
    // stream that is too short makes substr return less than Expected, and the comparison fails.
    EXPECT_EQ(Stream.substr(0, Expected.size()), Expected) << C.Note;
}

// A Kanji value packs the Shift JIS code: 0x935F - 0x8140 = 0x121F, then 0x12 * 0xC0 + 0x1F =
// 3487, which is 0110110011111. Codes from 0xE040 up subtract 0xC140 instead, so 0xE4AA gives
// 6826. For the kanji between "a" and "b", ECI 20 with four bytes takes 12 + 44 = 56 bits, while
// byte, Kanji and byte segments would take 20 + 25 + 20 = 65. Counts in byte mode are bytes after
// conversion: the Latin-1 row has 5, though its UTF-8 text has 7.
INSTANTIATE_TEST_SUITE_P(
    Japanese, QrTextForm,
    testing::Values(
        // ISO/IEC 18004, 7.4.6's example: 0x935F and 0xE4AA as 13-bit values, then the terminator.
        TextFormCase{"the standard's Kanji example", false, "\xE7\x82\xB9\xE8\x8C\x97", "1000 00000010 0110110011111 1101010101010 0000"},
        TextFormCase{"kanji, then a space and digits in alphanumeric mode", false, "\xE6\x97\xA5\xE6\x9C\xAC 2024",
                     "1000 00000010 0111000111010 0111111111011 0010 000000101 11001010110 00000000010 000100 0000"},
        TextFormCase{"half-width katakana behind ECI 20", false, "\xEF\xBD\xB6\xEF\xBE\x80",
                     "0111 00010100 0100 00000010 10110110 11000000 0000"},
        TextFormCase{"a kanji between bytes costs less in byte mode", false, "a\xE6\x97\xA5" "b",
                     "0111 00010100 0100 00000100 01100001 10010011 11111010 01100010 0000"},
        TextFormCase{"an emoji keeps UTF-8", false, "\xE6\x97\xA5\xF0\x9F\x99\x82", "0111 00011010 0100 00000111 11100110"},
        TextFormCase{"a rare kanji outside JIS X 0208 keeps UTF-8", false, "\xE6\x97\xA5\xF0\xA0\xAE\xB7", "0111 00011010 0100 00000111"},
        TextFormCase{"the minus sign, which readers map apart, keeps UTF-8", false, "\xE6\x97\xA5\xE2\x88\x92", "0111 00011010 0100 00000110"},
        TextFormCase{"a backslash keeps UTF-8", false, "\xE6\x97\xA5\\", "0111 00011010 0100 00000100"},
        TextFormCase{"Latin-1 stays Latin-1", false, "Gr\xC3\xBC\xC3\x9F" "e", "0100 00000101 01000111 01110010 11111100"},
        TextFormCase{"Micro QR M3 in Kanji mode", true, "\xE7\x82\xB9\xE8\x8C\x97", "11 010 0110110011111 1101010101010 0000000"}));

// Sizes follow the capacity tables: the figures are the standards' capacities at the
// boundaries (ISO/IEC 18004, Table 7; ISO/IEC 16022, Table 7).
struct SizeCase {
    const char* Note;
    // Held as a function so that the encoder runs inside the test body and not while the table is
    // being built.
    std::function<ModuleMatrix()> Encode;
    int Rows, Columns;
};

class SizeChoice : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeChoice, IsTheSmallestThatHolds) {
    const ModuleMatrix M = GetParam().Encode();
    EXPECT_EQ(M.Rows, GetParam().Rows);
    EXPECT_EQ(M.Columns, GetParam().Columns);
    // Dark holds one entry per module. The cast makes the product unsigned and wide, like the size
    // it is compared with.
    EXPECT_EQ(M.Dark.size(), static_cast<std::size_t>(M.Rows) * M.Columns);
}

// The rows sit on the edges of the capacities. 1-L has 152 data bits: 41 digits need 4 + 10 + 137
// = 151, and 42 need 154. For Data Matrix a codeword holds two digits, so the 1558 codewords of
// 144x144 hold 3116. "O KYIX" is one latch and two C40 triplets of two codewords each, which fills
// all five codewords of 12x12; in ASCII it would need six.
INSTANTIATE_TEST_SUITE_P(
    Capacities, SizeChoice,
    testing::Values(
        SizeCase{"1-L holds 41 digits", [] { return EncodeQr(std::string(41, '7'), {.Level = QrLevel::L}); }, 21, 21},
        SizeCase{"42 digits need 2-L", [] { return EncodeQr(std::string(42, '7'), {.Level = QrLevel::L}); }, 25, 25},
        SizeCase{"1-H holds 7 bytes", [] { return EncodeQr("abcdefg", {.Level = QrLevel::H}); }, 21, 21},
        SizeCase{"40-M holds 2331 bytes", [] { return EncodeQr(std::string(2331, 'a'), {}); }, 177, 177},
        SizeCase{"fixed version 10", [] { return EncodeQr("A", {.Version = 10}); }, 57, 57},
        SizeCase{"M1 holds 5 digits", [] { return EncodeMicroQr("12345"); }, 11, 11},
        SizeCase{"6 digits need M2", [] { return EncodeMicroQr("123456"); }, 13, 13},
        SizeCase{"M4-L holds 21 alphanumerics", [] { return EncodeMicroQr(std::string(21, 'Q')); }, 17, 17},
        SizeCase{"Q asks for M4", [] { return EncodeMicroQr("1", {.Level = QrLevel::Q}); }, 17, 17},
        SizeCase{"10x10 holds 6 digits", [] { return EncodeDataMatrix("123456"); }, 10, 10},
        SizeCase{"144x144 holds 3116 digits", [] { return EncodeDataMatrix(std::string(3116, '1')); }, 144, 144},
        SizeCase{"8x18 holds 10 digits", [] { return EncodeDataMatrix(std::string(10, '1'), {.Shape = DataMatrixShape::Rectangle}); }, 8, 18},
        SizeCase{"16x48 holds 98 digits", [] { return EncodeDataMatrix(std::string(98, '1'), {.Shape = DataMatrixShape::Any}); }, 16, 48},
        SizeCase{"C40 fills 12x12 without its unlatch", [] { return EncodeDataMatrix("O KYIX"); }, 12, 12},
        SizeCase{"fixed 24x24", [] { return EncodeDataMatrix("A", {.Rows = 24, .Columns = 24}); }, 24, 24},
        SizeCase{"fixed 16x48", [] { return EncodeDataMatrix("A", {.Rows = 16, .Columns = 48}); }, 16, 48}));

struct RefusalCase {
    const char* Note;
    std::function<void()> Encode;
    // Checked apart from the wording, since one id serves several limits.
    MessageId Id;
    // The whole English reason, compared exactly, figures and byte position included.
    std::string English;
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheLimit) {
    const RefusalCase& C = GetParam();
    try {
        C.Encode();
        // Reached when the encoder accepts the input. An exception of another type than
        // EngineError is not caught here and fails the test through the framework.
        FAIL() << "no error";
    } catch (const EngineError& Error) {
        EXPECT_EQ(Error.Id(), C.Id);
        EXPECT_EQ(ReasonOf(Error, Language::English), C.English);
        // The Chinese reason is Chinese but for names and figures: no English word (three
        // or more lower-case letters) once the names of symbols and charsets are taken out.
        std::string Chinese = ReasonOf(Error, Language::Chinese);
        EXPECT_FALSE(Chinese.empty());
        // These names contain long lower-case runs themselves ("icro", "atrix"), so they have to
        // go before the scan. Each pass erases one occurrence and shortens the string, so the
        // inner loop ends.
        for (const std::string Name : {"Micro QR", "QR Code", "Data Matrix", "Latin-1"})
            for (std::size_t At; (At = Chinese.find(Name)) != std::string::npos;) Chinese.erase(At, Name.size());
        int Run = 0;
        for (const char Ch : Chinese) {
            // The bytes of a Chinese character in UTF-8 lie outside 'a' to 'z' and so reset the
            // run, as do digits, spaces and capitals.
            Run = Ch >= 'a' && Ch <= 'z' ? Run + 1 : 0;
            EXPECT_LT(Run, 3) << Chinese;
            // One report per message is enough; without the break each further letter of the same
            // word would fail again.
            if (Run >= 3) break;
        }
    }
}

// Positions count bytes of the UTF-8 input from 1: after a three-byte kanji the refused character
// is at byte 4. Without a fixed version or size the message names the largest symbol, with one it
// names that symbol. 1-M has 128 data bits, so 14 bytes (4 + 8 + 112 = 124) fit and 15 (132) do
// not. Data Matrix 10x10 has three codewords, and seven digits need four.
INSTANTIATE_TEST_SUITE_P(
    Limits, Refusal,
    testing::Values(
        RefusalCase{"QR too long", [] { EncodeQr(std::string(2332, 'a')); }, MessageId::MatrixTooLong,
                    "too long: the largest QR Code at level M holds 2331 bytes or 5596 digits"},
        RefusalCase{"QR H too long", [] { EncodeQr(std::string(1274, 'a'), {.Level = QrLevel::H}); }, MessageId::MatrixTooLong,
                    "too long: the largest QR Code at level H holds 1273 bytes or 3057 digits"},
        RefusalCase{"fixed version too small", [] { EncodeQr(std::string(15, 'a'), {.Version = 1}); }, MessageId::MatrixSizeTooSmall,
                    "too long for QR Code 1-M, which holds 14 bytes or 34 digits"},
        RefusalCase{"QR version 41", [] { EncodeQr("1", {.Version = 41}); }, MessageId::MatrixBadOption,
                    "QR Code has no version (1-40)"},
        RefusalCase{"QR mask 8", [] { EncodeQr("1", {.Mask = 8}); }, MessageId::MatrixBadOption, "QR Code has no mask (0-7)"},
        RefusalCase{"not UTF-8", [] { EncodeQr("ab\xFF"); }, MessageId::MatrixCannotEncode,
                    "QR Code cannot encode a byte that is not UTF-8 (\\xFF) at byte 3"},
        RefusalCase{"M1 takes digits only", [] { EncodeMicroQr("12A", {.Version = 1}); }, MessageId::MatrixCannotEncode,
                    "Micro QR M1 cannot encode a byte outside its modes (A) at byte 3"},
        RefusalCase{"Micro QR has no ECI", [] { EncodeMicroQr("a\xF0\x9F\x99\x82"); }, MessageId::MatrixCannotEncode,
                    "Micro QR cannot encode text beyond Latin-1 and Kanji mode (it has no ECI) at byte 2"},
        RefusalCase{"Micro QR has no ECI for half-width katakana", [] { EncodeMicroQr("\xE6\x97\xA5\xEF\xBD\xB6"); },
                    MessageId::MatrixCannotEncode,
                    "Micro QR cannot encode text beyond Latin-1 and Kanji mode (it has no ECI) at byte 4"},
        RefusalCase{"Micro QR M2 has no Kanji mode", [] { EncodeMicroQr("\xE6\x97\xA5", {.Version = 2}); },
                    MessageId::MatrixCannotEncode, "Micro QR M2 cannot encode text beyond Latin-1 (Kanji mode is in M3 and M4) at byte 1"},
        RefusalCase{"Micro QR too long", [] { EncodeMicroQr(std::string(36, '1')); }, MessageId::MatrixTooLong,
                    "too long: the largest Micro QR at level L holds 15 bytes or 35 digits"},
        RefusalCase{"M2 has no Q", [] { EncodeMicroQr("1", {.Level = QrLevel::Q, .Version = 2}); }, MessageId::MatrixBadOption,
                    "Micro QR has no such level (M2 and M3 L or M, M4 L, M or Q)"},
        RefusalCase{"Micro QR has no H", [] { EncodeMicroQr("1", {.Level = QrLevel::H}); }, MessageId::MatrixBadOption,
                    "Micro QR has no level (L, M or Q)"},
        RefusalCase{"Micro QR has no FNC1", [] { EncodeMicroQr("01", {.Input = MatrixInput::Gs1}); }, MessageId::MatrixBadOption,
                    "Micro QR has no FNC1 (GS1 data goes in QR Code or Data Matrix)"},
        RefusalCase{"no such Data Matrix size", [] { EncodeDataMatrix("1", {.Rows = 24, .Columns = 20}); }, MessageId::MatrixBadOption,
                    "Data Matrix has no such size (10x10-144x144 squares, 8x18, 8x32, 12x26, 12x36, 16x36, 16x48)"},
        RefusalCase{"Data Matrix too long", [] { EncodeDataMatrix(std::string(3117, '1')); }, MessageId::MatrixTooLong,
                    "too long: the largest Data Matrix (144x144) holds 1555 bytes or 3116 digits"},
        RefusalCase{"fixed Data Matrix too small", [] { EncodeDataMatrix("1234567", {.Rows = 10, .Columns = 10}); },
                    MessageId::MatrixSizeTooSmall, "too long for Data Matrix 10x10, which holds 1 bytes or 6 digits"}));

// The module structure every QR symbol has, whatever its data: finder patterns, timing
// patterns and the dark module (ISO/IEC 18004, 6.3).
TEST(QrStructure, HasItsFunctionPatterns) {
    // Version 1 has no alignment patterns, 7 is the first with version information, and 40 is the
    // largest.
    for (int Version : {1, 7, 40}) {
        const ModuleMatrix M = EncodeQr("QUORVEL", {.Version = Version});
        const int Size = 4 * Version + 17;
        ASSERT_EQ(M.Rows, Size);
        // Indexes 0 to 7 at either end belong to a finder and its light separator, so the timing
        // pattern proper runs from 8 to Size - 9.
        for (int I = 8; I < Size - 8; ++I) {
            EXPECT_EQ(M.At(6, I), I % 2 == 0) << "timing row at " << I;
            EXPECT_EQ(M.At(I, 6), I % 2 == 0) << "timing column at " << I;
        }
        // The top left corners of the three finders; the bottom right corner of a QR symbol has
        // none.
        for (const auto& [Row, Column] : {std::pair{0, 0}, std::pair{0, Size - 7}, std::pair{Size - 7, 0}})
            for (int I = 0; I < 7; ++I) {
                EXPECT_TRUE(M.At(Row, Column + I) && M.At(Row + 6, Column + I) && M.At(Row + I, Column) && M.At(Row + I, Column + 6));
                // I % 3 steps down and I / 3 steps right inside the dark 3 x 3 centre, which
                // begins two modules in; I = 4 gives its middle module.
                EXPECT_TRUE(M.At(Row + 2 + I % 3, Column + 2 + I / 3));
            }
        EXPECT_TRUE(M.At(Size - 8, 8));
    }
}

// Every Data Matrix has its finder (solid left and bottom edges) and clock track (top and
// right edges alternating) round each data region.
TEST(DataMatrixStructure, HasItsFinderAndClock) {
    // One symbol with a single data region and three with several, among them a rectangle and the
    // largest square.
    for (const auto& [Rows, Columns] : {std::pair{10, 10}, std::pair{32, 32}, std::pair{16, 48}, std::pair{144, 144}}) {
        const ModuleMatrix M = EncodeDataMatrix("DM", {.Rows = Rows, .Columns = Columns});
        for (int R = 0; R < Rows; ++R) EXPECT_TRUE(M.At(R, 0));
        for (int C = 0; C < Columns; ++C) {
            EXPECT_TRUE(M.At(Rows - 1, C));
            // Dark on even columns across the whole width: the regions are an even number of
            // modules wide, so the alternation carries on unbroken over the inner borders.
            EXPECT_EQ(M.At(0, C), C % 2 == 0);
        }
        // The right edge starts light at the top and, as Rows is even, ends dark in the corner it
        // shares with the solid bottom edge.
        for (int R = 0; R < Rows; ++R) EXPECT_EQ(M.At(R, Columns - 1), R % 2 == 1) << Rows << "x" << Columns << " row " << R;
    }
}

// Compares each fixed mask with all those before it, so a mask number that is ignored or mapped
// onto another shows as two equal matrices.
TEST(MatrixMasks, FixedMasksDiffer) {
    std::vector<ModuleMatrix> Seen;
    for (int Mask = 0; Mask < 8; ++Mask) {
        const ModuleMatrix M = EncodeQr("masks", {.Mask = Mask});
        for (const ModuleMatrix& Other : Seen) EXPECT_NE(M, Other) << "mask " << Mask;
        Seen.push_back(M);
    }
    const ModuleMatrix Chosen = EncodeQr("masks");
    // With no mask given the encoder picks one itself. Finding the result among the fixed ones
    // also shows that its other choices, such as version and level, are the same either way.
    EXPECT_NE(std::find(Seen.begin(), Seen.end(), Chosen), Seen.end()) << "the chosen mask is one of the eight";
}

}  // namespace
}  // namespace quorvel
