// QR Code, Micro QR and Data Matrix read back by zxing-cpp, and QR by zbar: each symbol
// drawn with its quiet zone (QR 4 modules, Micro QR 2, Data Matrix 1), the decoded bytes,
// symbology identifier and GS1 element string compared with what went in; then the same
// over inputs made from a fixed seed, and the modules compared with zint's for fixed masks.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Decode.h"
#include "MatrixCodes.h"
#include "QrSegments.h"
#include "RunProgram.h"
#include "ZbarDecode.h"

namespace quorvel {
namespace {

// The picture is one byte a pixel, 0 for dark and 255 for light, row after row with no padding, so
// Width is also the distance in bytes from one row to the next. Both decoders are handed this
// layout.
struct Picture {
    std::vector<unsigned char> Pixels;
    int Width = 0, Height = 0;
};

// Each dark module becomes a block of Scale by Scale pixels, and Quiet is counted in modules, not
// pixels. A QR symbol of 21 modules with Quiet 4 and Scale 4 gives a picture of (21 + 8) * 4 = 116
// pixels a side.
Picture Draw(const ModuleMatrix& M, int Quiet, int Scale = 4) {
    Picture P;
    P.Width = (M.Columns + 2 * Quiet) * Scale;
    P.Height = (M.Rows + 2 * Quiet) * Scale;
    // All pixels start light, so the loops below write dark modules only and the quiet zone is
    // simply what they leave alone. The cast comes before the product, which is then worked out in
    // size_t and not in int.
    P.Pixels.assign(static_cast<std::size_t>(P.Width) * P.Height, 255);
    // The module at R, C has its top left pixel at row (R + Quiet) * Scale and column (C + Quiet)
    // * Scale. With Quiet 4, Scale 4 and a width of 116, module 0, 0 starts at row 16, column 16,
    // which is index 16 * 116 + 16 = 1872.
    for (int R = 0; R < M.Rows; ++R)
        for (int C = 0; C < M.Columns; ++C)
            if (M.At(R, C))
                for (int Y = 0; Y < Scale; ++Y)
                    for (int X = 0; X < Scale; ++X)
                        P.Pixels[static_cast<std::size_t>(((R + Quiet) * Scale + Y) * P.Width + (C + Quiet) * Scale + X)] = 0;
    return P;
}

// Gives zxing-cpp the symbol at Draw's default of 4 pixels a module. The picture lives only for
// this call, so a test that also asks zbar draws the matrix again with the same quiet zone.
test::Decoded Read(const ModuleMatrix& M, int Quiet) {
    const Picture P = Draw(M, Quiet);
    test::DecodeOptions Options;
    // Draw lays each symbol upright, so a search through turned pictures would add nothing here.
    Options.Rotations = false;
    return test::DecodeLuminance(P.Pixels.data(), P.Width, P.Height, P.Width, Options);
}

enum class Kind { Qr, MicroQr, DataMatrix };

// One symbol and what its decoders must give. Encode is a function and not a finished matrix, so
// the encoder runs inside the test: if it throws, that one case fails and the rest still run.
struct RoundTrip {
    const char* Note;
    Kind Of;
    std::function<ModuleMatrix()> Encode;
    std::string Bytes;       // the content bytes a decoder gives
    std::string Format;      // zxing-cpp's name
    std::string Identifier;  // the symbology identifier, "" where not checked
    bool Zbar = false;       // zbar reads it too, as these bytes
    bool Text = false;       // Bytes is the text (UTF-8) decoders give, whatever the symbol's bytes
};

// The last branch takes whatever is neither QR nor Micro QR, so a Kind added to the enum gets a
// single module of quiet zone until it has a branch of its own.
int QuietOf(Kind Of) { return Of == Kind::Qr ? 4 : Of == Kind::MicroQr ? 2 : 1; }

class MatrixRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(MatrixRoundTrip, DecodesToItsData) {
    const RoundTrip& C = GetParam();
    const ModuleMatrix M = C.Encode();
    const test::Decoded Got = Read(M, QuietOf(C.Of));
    // The fields compared below mean something only for a symbol that was found, so a miss ends
    // the case here and shows the decoder's own error.
    ASSERT_TRUE(Got.Found) << Got.Error;
    EXPECT_EQ(Got.Format, C.Format);
    // A symbol in Kanji mode holds Shift JIS, so its raw bytes differ from the UTF-8 that went in:
    // the first character of the Micro QR kanji case is E7 82 B9 in UTF-8 but 93 5F in Shift JIS.
    // Such cases set Text and compare the decoded text instead.
    EXPECT_EQ(C.Text ? Got.Text : Got.Bytes, C.Bytes);
    if (!C.Identifier.empty()) {
        EXPECT_EQ(Got.Symbology, C.Identifier);
    }
    // Where zbar is missing, the case still counts with the zxing-cpp checks above.
    if (C.Zbar && test::HaveZbar()) {
        const Picture P = Draw(M, QuietOf(C.Of));
        const test::ZbarDecoded Z = test::ZbarDecodeLuminance(P.Pixels.data(), P.Width, P.Height);
        ASSERT_TRUE(Z.Found);
        // The type is a fixed name because only QR cases set Zbar; setting it for another kind
        // would fail here.
        EXPECT_EQ(Z.Type, "QR-Code");
        EXPECT_EQ(Z.Data, C.Bytes);
    }
}

// "日本語のテキスト" (kanji, hiragana, katakana) and "ｶﾀｶﾅ" in half-width katakana.
const std::string Japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88";
// Four characters of three UTF-8 bytes each. In Shift JIS they are single bytes, while Kanji mode
// takes double-byte codes only, so this text needs another mode even next to kanji.
const std::string HalfWidth = "\xEF\xBD\xB6\xEF\xBE\x80\xEF\xBD\xB6\xEF\xBE\x85";

// The literal is split after each \x1D because a hexadecimal escape runs on over every hex digit
// that follows: written in one piece, the 1 and 0 of "10AB" would become part of the escape.
const std::string Gs1Element = "0109501101530003\x1D" "10AB-12\x1D" "21XYZ";

// Inputs that hold a zero byte are built with an explicit length, since a string made from the
// literal alone would end at the first zero. Expected bytes are the content of the symbol and not
// always the input: in the Latin-1 case the letter given as C3 BC comes back as the single byte
// FC. Literals are split where a hex digit follows an escape, as in "\xDF" "e".
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixRoundTrip,
    testing::Values(
        RoundTrip{"QR digits", Kind::Qr, [] { return EncodeQr("01234567"); }, "01234567", "QRCode", "]Q1", true},
        RoundTrip{"QR level L mixed", Kind::Qr, [] { return EncodeQr("ABC-123 hello 4567890", {.Level = QrLevel::L}); },
                  "ABC-123 hello 4567890", "QRCode", "]Q1", true},
        RoundTrip{"QR level H URL", Kind::Qr, [] { return EncodeQr("https://example.com/01/09501101530003?17=251231", {.Level = QrLevel::H}); },
                  "https://example.com/01/09501101530003?17=251231", "QRCode", "", true},
        RoundTrip{"QR Latin-1 text as Latin-1 bytes", Kind::Qr, [] { return EncodeQr("Gr\xC3\xBC\xC3\x9F" "e"); }, "Gr\xFC\xDF" "e", "QRCode", "", false},
        RoundTrip{"QR UTF-8 with ECI 26", Kind::Qr, [] { return EncodeQr("\xD0\x9F\xD1\x80\xD0\xB8 \xE6\x9D\xB1 \xED\x95\x9C"); },
                  "\xD0\x9F\xD1\x80\xD0\xB8 \xE6\x9D\xB1 \xED\x95\x9C", "QRCode", "", true},
        RoundTrip{"QR kanji and kana in Kanji mode", Kind::Qr, [] { return EncodeQr(Japanese); }, Japanese, "QRCode", "]Q1", true, true},
        RoundTrip{"QR kanji with ASCII", Kind::Qr, [] { return EncodeQr("Order 1024: " + Japanese + " (x3)"); },
                  "Order 1024: " + Japanese + " (x3)", "QRCode", "", true, true},
        RoundTrip{"QR half-width katakana behind ECI 20", Kind::Qr, [] { return EncodeQr(HalfWidth + Japanese + "ABC"); },
                  HalfWidth + Japanese + "ABC", "QRCode", "", true, true},
        RoundTrip{"QR Greek and Cyrillic of JIS X 0208", Kind::Qr, [] { return EncodeQr("\xCE\xB1\xCE\xB2\xCE\xB3 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C"); },
                  "\xCE\xB1\xCE\xB2\xCE\xB3 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C", "QRCode", "]Q1", true, true},
        RoundTrip{"QR emoji keeps UTF-8", Kind::Qr, [] { return EncodeQr(Japanese + "\xF0\x9F\x99\x82"); }, Japanese + "\xF0\x9F\x99\x82",
                  "QRCode", "", true, true},
        RoundTrip{"QR kanji outside JIS X 0208 keeps UTF-8", Kind::Qr, [] { return EncodeQr("\xF0\xA0\xAE\xB7" + Japanese); },
                  "\xF0\xA0\xAE\xB7" + Japanese, "QRCode", "", true, true},
        RoundTrip{"QR backslash and tilde keep UTF-8", Kind::Qr, [] { return EncodeQr("C:\\" + Japanese + "~"); },
                  "C:\\" + Japanese + "~", "QRCode", "", true, true},
        RoundTrip{"Micro QR kanji", Kind::MicroQr, [] { return EncodeMicroQr("\xE7\x82\xB9\xE8\x8C\x97 12"); },
                  "\xE7\x82\xB9\xE8\x8C\x97 12", "MicroQRCode", "", false, true},
        RoundTrip{"QR bytes", Kind::Qr, [] { return EncodeQr(std::string("\x00\x01\xFE\xFF", 4), {.Input = MatrixInput::Bytes}); },
                  std::string("\x00\x01\xFE\xFF", 4), "QRCode", "", false},
        RoundTrip{"QR Kanji", Kind::Qr, [] { return EncodeQr("\x93\xFA\x96\x7B", {.Input = MatrixInput::Bytes, .Kanji = true}); },
                  "\x93\xFA\x96\x7B", "QRCode", "", false},
        RoundTrip{"QR fixed version and mask", Kind::Qr, [] { return EncodeQr("QUORVEL", {.Level = QrLevel::Q, .Version = 12, .Mask = 5}); },
                  "QUORVEL", "QRCode", "", true},
        RoundTrip{"QR version 40", Kind::Qr, [] { return EncodeQr(std::string(2000, 'x')); }, std::string(2000, 'x'), "QRCode", "", false},
        RoundTrip{"GS1 QR", Kind::Qr, [] { return EncodeQr(Gs1Element, {.Input = MatrixInput::Gs1}); }, Gs1Element, "QRCode", "]Q3", false},
        RoundTrip{"Micro QR M1", Kind::MicroQr, [] { return EncodeMicroQr("12345"); }, "12345", "MicroQRCode", "", false},
        RoundTrip{"Micro QR M2-M", Kind::MicroQr, [] { return EncodeMicroQr("HELLO", {.Level = QrLevel::M}); }, "HELLO", "MicroQRCode", "", false},
        RoundTrip{"Micro QR M3", Kind::MicroQr, [] { return EncodeMicroQr("abc123", {.Version = 3}); }, "abc123", "MicroQRCode", "", false},
        RoundTrip{"Micro QR M4-Q", Kind::MicroQr, [] { return EncodeMicroQr("QUORVEL", {.Level = QrLevel::Q}); }, "QUORVEL", "MicroQRCode", "", false},
        RoundTrip{"Micro QR mask 2", Kind::MicroQr, [] { return EncodeMicroQr("1234567890ab", {.Mask = 2}); }, "1234567890ab", "MicroQRCode", "", false},
        RoundTrip{"Data Matrix digits", Kind::DataMatrix, [] { return EncodeDataMatrix("123456"); }, "123456", "DataMatrix", "]d1", false},
        RoundTrip{"Data Matrix C40", Kind::DataMatrix, [] { return EncodeDataMatrix("QUORVEL BARCODE 2024"); }, "QUORVEL BARCODE 2024", "DataMatrix", "", false},
        RoundTrip{"Data Matrix Text", Kind::DataMatrix, [] { return EncodeDataMatrix("lower case words only"); }, "lower case words only", "DataMatrix", "", false},
        RoundTrip{"Data Matrix X12", Kind::DataMatrix, [] { return EncodeDataMatrix("ABC>DEF*GHI\rJKL"); }, "ABC>DEF*GHI\rJKL", "DataMatrix", "", false},
        RoundTrip{"Data Matrix EDIFACT", Kind::DataMatrix, [] { return EncodeDataMatrix("A.B.C.D.E.F.G.H.I;J;K"); }, "A.B.C.D.E.F.G.H.I;J;K", "DataMatrix", "", false},
        RoundTrip{"Data Matrix Base 256", Kind::DataMatrix, [] { return EncodeDataMatrix(std::string("\x80\x81\x82\x83\x84\x85\x86\x87", 8), {.Input = MatrixInput::Bytes}); },
                  std::string("\x80\x81\x82\x83\x84\x85\x86\x87", 8), "DataMatrix", "", false},
        RoundTrip{"Data Matrix Base 256 of 300 bytes", Kind::DataMatrix, [] {
                      std::string S;
                      // The bytes run from 128 to 255 and start over: 300 is two full rounds of
                      // 128 and 44 more, so the last byte is 128 + 43 = 171. A Base 256 run longer
                      // than 249 bytes needs a length field of two codewords, which the case of 8
                      // bytes does not reach.
                      for (int I = 0; I < 300; ++I) S += static_cast<char>(128 + I % 128);
                      return EncodeDataMatrix(S, {.Input = MatrixInput::Bytes});
                  },
                  [] {
                      // Bytes is a string and not a function, so this lambda is called on the
                      // spot. Its loop must stay equal to the one in Encode, or the case compares
                      // two different inputs.
                      std::string S;
                      for (int I = 0; I < 300; ++I) S += static_cast<char>(128 + I % 128);
                      return S;
                  }(),
                  "DataMatrix", "", false},
        RoundTrip{"Data Matrix UTF-8 with ECI 26", Kind::DataMatrix, [] { return EncodeDataMatrix("\xD0\x9C\xD0\xB8\xD1\x80"); },
                  "\xD0\x9C\xD0\xB8\xD1\x80", "DataMatrix", "", false},
        RoundTrip{"Data Matrix rectangle", Kind::DataMatrix, [] { return EncodeDataMatrix("RECTANGLE-16x48", {.Rows = 16, .Columns = 48}); },
                  "RECTANGLE-16x48", "DataMatrix", "", false},
        RoundTrip{"Data Matrix 144x144", Kind::DataMatrix, [] { return EncodeDataMatrix(std::string(1500, 'z')); }, std::string(1500, 'z'), "DataMatrix", "", false},
        RoundTrip{"GS1 DataMatrix", Kind::DataMatrix, [] { return EncodeDataMatrix(Gs1Element, {.Input = MatrixInput::Gs1}); },
                  Gs1Element, "DataMatrix", "]d2", false}));

// Inputs of every kind from a fixed seed, each in QR at L and H and in Data Matrix of every
// shape: whatever mix of modes and encodations the searches choose, the decoder reads the
// bytes back.
TEST(MatrixCorpus, EverySymbolDecodes) {
    // The generator's raw output is laid down by the C++ standard, while that of the library's
    // distributions is not. Taking remainders of the raw numbers therefore gives the same inputs
    // with every standard library, and a failing input comes up again.
    std::mt19937 Random(2024);
    // The sets lean towards different modes: digits, the 45 characters of QR's alphanumeric mode,
    // mostly lower case, the X12 characters, punctuation that EDIFACT can hold, and Latin-1
    // letters as single bytes. The last set is not valid UTF-8, which is why the symbols below are
    // encoded with MatrixInput::Bytes.
    const std::vector<std::string> Alphabets{"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:",
                                             "abcdefghijklmnopqrstuvwxyz ABC.,-0123456789", "ABC>*\r 0123456789XYZ",
                                             "!\"#&'()*+,-./:;<=>?@[\\]^_ ABC", "\xE4\xF6\xFC\xDF\xE9 abc123"};
    int Symbols = 0;
    for (int I = 0; I < 120; ++I) {
        // The sets take turns, so 120 inputs give each of the six sets 20.
        const std::string& Alphabet = Alphabets[static_cast<std::size_t>(I) % Alphabets.size()];
        std::string Data;
        // Lengths run from 1 to 120, so the data is never empty.
        const int Length = 1 + static_cast<int>(Random() % 120);
        for (int K = 0; K < Length; ++K) {
            // Runs of one alphabet part, so that the searches switch modes within the data.
            const std::size_t Start = Random() % Alphabet.size();
            // A run is 1 to 6 neighbours in the alphabet and wraps at its end: in the digits,
            // start 8 and run 4 give "8901". Each turn adds at least one character until Length is
            // reached, so Length turns are enough to fill the data; later turns still draw their
            // two numbers but add nothing.
            const int Run = 1 + static_cast<int>(Random() % 6);
            for (int R = 0; R < Run && static_cast<int>(Data.size()) < Length; ++R) Data += Alphabet[(Start + static_cast<std::size_t>(R)) % Alphabet.size()];
        }
        // Each matrix is kept with its quiet zone in modules, so that the one loop below can read
        // both symbologies.
        std::vector<std::pair<ModuleMatrix, int>> Encoded;
        for (QrLevel Level : {QrLevel::L, QrLevel::H}) Encoded.emplace_back(EncodeQr(Data, {.Level = Level, .Input = MatrixInput::Bytes}), 4);
        for (DataMatrixShape Shape : {DataMatrixShape::Square, DataMatrixShape::Rectangle, DataMatrixShape::Any}) {
            // An encoder that throws leaves the list as it was, because the matrix is made before
            // anything is added. The input is then tried in the other shapes, and the test fails
            // only if the shape that threw was not the rectangle.
            try {
                Encoded.emplace_back(EncodeDataMatrix(Data, {.Shape = Shape, .Input = MatrixInput::Bytes}), 1);
            } catch (const EngineError&) {
                EXPECT_EQ(Shape, DataMatrixShape::Rectangle) << "only the rectangles run out of room";
            }
        }
        for (const auto& [M, Quiet] : Encoded) {
            const test::Decoded Got = Read(M, Quiet);
            // Counted before the check, so the total says how many symbols were tried and not how
            // many were read.
            ++Symbols;
            EXPECT_TRUE(Got.Found && Got.Bytes == Data) << M.Rows << "x" << M.Columns << " of '" << Data << "': " << Got.Error;
        }
    }
    // The two QR levels, Square and Any give 4 * 120 = 480 symbols, so passing 500 takes at least
    // 21 rectangles as well. This keeps the catch above from hiding an encoder that refuses nearly
    // all of them.
    EXPECT_GT(Symbols, 500);
}

// Every character of JIS X 0208 (each double-byte Shift JIS code the C library's converter
// knows, as UTF-8), 150 to a symbol: those the engine holds in Shift JIS go in Kanji mode
// without a designator, the few it keeps out (where readers' mappings part) behind ECI 26,
// and both decoders read every symbol back as its text.
TEST(JapaneseText, EveryJisCharacterReadsBack) {
    // iconv_open takes the target encoding first and the source second.
    iconv_t ToUtf8 = iconv_open("UTF-8", "SHIFT_JIS");
    // Failure is the value -1 cast to the handle's type and not a null pointer, so a null check
    // would miss it.
    ASSERT_NE(ToUtf8, reinterpret_cast<iconv_t>(-1));
    std::vector<std::string> Held, Kept;
    for (unsigned Lead = 0x81; Lead <= 0xEF; ++Lead) {
        // Bytes A0 to DF do not start a double-byte code in Shift JIS; the half-width katakana lie
        // there as single bytes. That leaves 31 + 16 = 47 lead bytes.
        if (Lead >= 0xA0 && Lead < 0xE0) continue;
        for (unsigned Trail = 0x40; Trail <= 0xFC; ++Trail) {
            // 7F is not used as a second byte, which leaves 188 of them. With 47 lead bytes the
            // loops try 47 * 188 = 8836 codes, the 94 by 94 cells of the character table, many of
            // them unassigned.
            if (Trail == 0x7F) continue;
            char In[2] = {static_cast<char>(Lead), static_cast<char>(Trail)};
            char Out[8];
            // iconv moves the pointers and lowers the counts as it goes, so all four are set anew
            // for each code.
            char* InAt = In;
            char* OutAt = Out;
            std::size_t InLeft = 2, OutLeft = sizeof Out;
            // A call without input puts the converter back in its initial state, so a code that
            // failed cannot affect the next one.
            iconv(ToUtf8, nullptr, nullptr, nullptr, nullptr);
            // An unassigned cell makes iconv fail and is passed over. The count of bytes left must
            // also be zero, so that both bytes were used up as one code.
            if (iconv(ToUtf8, &InAt, &InLeft, &OutAt, &OutLeft) == static_cast<std::size_t>(-1) || InLeft != 0) continue;
            // OutAt now stands just past the last byte written, so the character is what lies
            // between Out and OutAt; the buffer has no terminating zero.
            const std::string Character(Out, OutAt);
            (qr::ShiftJisOf(Character).Holds() ? Held : Kept).push_back(Character);
        }
    }
    iconv_close(ToUtf8);
    EXPECT_EQ(Held.size() + Kept.size(), 6879U) << "JIS X 0208 has 6879 characters";
    EXPECT_LT(Kept.size(), 20U) << "only where the mappings part";
    // The pointer also tells the two lists apart below, where it decides which mode the symbol
    // must begin with.
    for (const std::vector<std::string>* Characters : {&Held, &Kept})
        for (std::size_t First = 0; First < Characters->size(); First += 150) {
            std::string Text;
            // The limit cuts the last symbol short. With the counts checked above, Held fills 46
            // symbols, the last one only in part, and Kept fits in a single one.
            for (std::size_t I = First; I < std::min(Characters->size(), First + 150); ++I) Text += (*Characters)[I];
            MatrixFacts Facts;
            const ModuleMatrix M = EncodeQr(Text, {.Level = QrLevel::L}, &Facts);
            // A QR symbol's data begins with a mode indicator of four bits, the high half of the
            // first codeword. Behind ECI 26 the bits start 0111 0001 1010, so the first codeword
            // is 0x71 and the shift leaves 7; Kanji mode leaves 8.
            const unsigned FirstMode = Facts.Codewords[0] >> 4U;
            EXPECT_EQ(FirstMode, Characters == &Held ? 0b1000U : 0b0111U) << "Kanji mode or ECI first, from " << First;
            const test::Decoded Got = Read(M, 4);
            EXPECT_TRUE(Got.Found && Got.Text == Text) << "zxing-cpp, from " << First << ": " << Got.Text << Got.Error;
            if (test::HaveZbar()) {
                const Picture P = Draw(M, 4);
                const test::ZbarDecoded Z = test::ZbarDecodeLuminance(P.Pixels.data(), P.Width, P.Height);
                EXPECT_TRUE(Z.Found && Z.Data == Text) << "zbar, from " << First << ": " << Z.Data;
            }
        }
}

// zint's symbol of the same data, level and mask, module by module: a peer that
// implements the same standard (its --dump rows as hexadecimal).
struct PeerCase {
    const char* Note;
    // These must ask for the same data, level, size and mask as Encode does. In the QR cases
    // below, --secure 1, 2 and 4 go with levels L, M and H.
    std::vector<std::string> ZintArgs;
    std::function<ModuleMatrix()> Encode;
};

class SameModulesAsZint : public testing::TestWithParam<PeerCase> {};

// Runs zint, turns its dump back into a ModuleMatrix and compares that with the engine's own. No
// decoder takes part, so this also catches modules that error correction would quietly repair in
// the round trips.
TEST_P(SameModulesAsZint, ModuleByModule) {
    std::vector<std::string> Args{"--dump"};
    Args.insert(Args.end(), GetParam().ZintArgs.begin(), GetParam().ZintArgs.end());
    const test::ProgramResult Run = test::RunProgram("/usr/bin/zint", Args);
    // A run that fails or prints nothing leaves no rows to compare, so the case is skipped and not
    // failed.
    if (Run.Status != 0 || Run.Out.empty()) GTEST_SKIP() << "zint is not installed";
    ModuleMatrix Theirs;
    std::string Line;
    for (char C : Run.Out) {
        if (C == '\n') {
            // A row is counted and stored only at its line end, so Dark fills up row by row, and
            // Columns takes the width of the latest line.
            ++Theirs.Rows;
            Theirs.Columns = static_cast<int>(Line.size());
            for (char Bit : Line) Theirs.Dark.push_back(Bit == '1');
            Line.clear();
        } else if (C != ' ') {
            // One hexadecimal digit stands for four modules, the leftmost in the highest bit: A is
            // 10, so it adds "1010". Blanks between digits are dropped before this point.
            const int Value = std::stoi(std::string(1, C), nullptr, 16);
            for (int B = 3; B >= 0; --B) Line += (Value >> B) & 1 ? '1' : '0';
        }
    }
    const ModuleMatrix Ours = GetParam().Encode();
    // zint's hexadecimal rows end on whole digits: the columns beyond the symbol are light.
    ASSERT_EQ(Theirs.Rows, Ours.Rows);
    // A row of 21 modules takes six digits and so reads as 24 columns, which is why the widths
    // need not be equal. This check and the one on the rows must stop the test, as the loops below
    // index both matrices by the engine's size.
    ASSERT_GE(Theirs.Columns, Ours.Columns);
    // A difference does not end the loops, so one run lists every module that differs and shows
    // where in the symbol they lie.
    for (int R = 0; R < Ours.Rows; ++R)
        for (int C = 0; C < Ours.Columns; ++C)
            EXPECT_EQ(Ours.At(R, C), Theirs.At(R, C)) << "row " << R << ", column " << C;
}

// QR and Micro QR cases fix the mask on both sides, so the result does not hang on which mask each
// program would pick. The Data Matrix cases are digits only, which pack two to a codeword and
// leave little choice of encodation. The large sizes are mostly padding: ten digits are 5 of the
// 204 data codewords of a 52x52 symbol, so padding, error correction and placement are what gets
// compared.
INSTANTIATE_TEST_SUITE_P(
    Peer, SameModulesAsZint,
    testing::Values(
        PeerCase{"QR 1-M mask 2", {"-b", "58", "--secure=2", "--mask=2", "-d", "01234567"}, [] { return EncodeQr("01234567", {.Mask = 2}); }},
        PeerCase{"QR 7-H mask 5", {"-b", "58", "--secure=4", "--vers=7", "--mask=5", "-d", "Version information"},
                 [] { return EncodeQr("Version information", {.Level = QrLevel::H, .Version = 7, .Mask = 5}); }},
        PeerCase{"QR 3-L mask 0 mixed", {"-b", "58", "--secure=1", "--mask=0", "-d", "abc123456789012ABCDEFGH"},
                 [] { return EncodeQr("abc123456789012ABCDEFGH", {.Level = QrLevel::L, .Mask = 0}); }},
        PeerCase{"QR 1-M mask 3 in Kanji mode", {"-b", "58", "--secure=2", "--mask=3", "-d", "\xE7\x82\xB9\xE8\x8C\x97"},
                 [] { return EncodeQr("\xE7\x82\xB9\xE8\x8C\x97", {.Mask = 3}); }},
        PeerCase{"Micro QR M2-L mask 1", {"-b", "97", "--secure=1", "--vers=2", "--mask=1", "-d", "12345678"},
                 [] { return EncodeMicroQr("12345678", {.Version = 2, .Mask = 1}); }},
        PeerCase{"Micro QR M4-M mask 3", {"-b", "97", "--secure=2", "--vers=4", "--mask=3", "-d", "MICROQRCODE"},
                 [] { return EncodeMicroQr("MICROQRCODE", {.Level = QrLevel::M, .Version = 4, .Mask = 3}); }},
        PeerCase{"Data Matrix 10x10 digits", {"-b", "71", "-d", "123456"}, [] { return EncodeDataMatrix("123456"); }},
        PeerCase{"Data Matrix 52x52 digits", {"-b", "71", "--vers=15", "-d", "0123456789"},
                 [] { return EncodeDataMatrix("0123456789", {.Rows = 52, .Columns = 52}); }},
        PeerCase{"Data Matrix 144x144 digits", {"-b", "71", "--vers=24", "-d", "1234567890"},
                 [] { return EncodeDataMatrix("1234567890", {.Rows = 144, .Columns = 144}); }},
        PeerCase{"Data Matrix 12x36 digits", {"-b", "71", "--vers=28", "-d", "12345678"},
                 [] { return EncodeDataMatrix("12345678", {.Rows = 12, .Columns = 36}); }}));

}  // namespace
}  // namespace quorvel
