// The data of QR Code and Micro QR in mode segments (numeric, alphanumeric, byte, Kanji),
// chosen for the fewest bits, and written as the symbols' bit stream. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MatrixCommon.h"

namespace quorvel::qr {

enum class Mode : std::uint8_t { Numeric, Alphanumeric, Byte, Kanji };
inline constexpr int ModeCount = 4;

/// How one version writes segments: the mode indicator's bits and value per mode (a mode
/// it lacks has Indicator -1) and the character count's bits.
struct SegmentFormat {
    int IndicatorBits = 4;
    std::array<int, ModeCount> Indicator{};
    std::array<int, ModeCount> CountBits{};
};

/// What the data is made of: its bytes, whether a GS byte stands for FNC1 (GS1: '%' in
/// alphanumeric mode, '%' itself then "%%"), whether Shift JIS pairs may go in Kanji mode
/// and whether byte mode takes ASCII only (Shift JIS text without a designator: readers
/// take Kanji mode as Shift JIS and byte mode as Latin-1, which agree on ASCII alone).
struct SegmentData {
    std::string_view Bytes;
    bool Gs1 = false;
    bool Kanji = false;
    bool AsciiBytes = false;
};

/// Whether the bytes at At are a double-byte Shift JIS character that Kanji mode takes
/// (0x8140-0x9FFC, 0xE040-0xEBBF, second byte 0x40-0xFC without 0x7F).
bool IsKanjiPair(std::string_view Bytes, std::size_t At);

/// UTF-8 text as Shift JIS: ASCII but '\' and '~' (JIS X 0201 has the yen sign and the
/// overline there, and some readers take the bytes beside Kanji mode as Shift JIS even
/// without a designator), characters of JIS X 0208 as Kanji mode's pairs and half-width
/// katakana as single bytes (0xA1-0xDF). Places are byte offsets in the UTF-8 text, npos
/// where there is none.
struct ShiftJisText {
    std::string Bytes;                          // complete only where Outside is npos
    std::size_t Outside = std::string::npos;    // the first character it does not hold
    std::size_t HalfWidthKatakana = std::string::npos;  // the first, which byte mode holds beyond ASCII: ECI 20 marks them
    bool Holds() const { return Outside == std::string::npos; }
};

/// Utf8 (valid UTF-8) as Shift JIS, as far as each character is in it and readers of
/// either mapping (JIS X 0208's, Microsoft's code page 932) would read it back as itself.
ShiftJisText ShiftJisOf(std::string_view Utf8);

struct Segment {
    Mode Kind;
    std::size_t Begin, End;  // bytes of the data
};

/// The segments of Data that take the fewest bits in Format; a byte that no mode of the
/// format takes is an EngineError (Symbol names the version).
std::vector<Segment> ShortestSegments(const SegmentData& Data, const SegmentFormat& Format, std::string_view Symbol);

/// The bits of Segments (headers included), without what comes before or after them.
int SegmentBits(const SegmentData& Data, const std::vector<Segment>& Segments, const SegmentFormat& Format);

/// Writes Segments into Out.
void WriteSegments(const SegmentData& Data, const std::vector<Segment>& Segments, const SegmentFormat& Format,
                   matrix::BitWriter& Out);

/// The codewords of Bits after the terminator (TerminatorBits zeros, fewer where the
/// capacity ends), zeros to a whole byte and the pad codewords 0xEC, 0x11 up to
/// CapacityBits. Micro QR's M1 and M3 end on a codeword of 4 bits: their last codeword
/// holds its bits high.
std::vector<std::uint8_t> DataCodewords(const matrix::BitWriter& Bits, int CapacityBits, int TerminatorBits);

/// The 15 bits of format information: Data's 5 bits, 10 BCH check bits (the generator
/// x^10 + x^8 + x^5 + x^4 + x^2 + x + 1), XORed with Mask (QR 0x5412, Micro QR 0x4445).
constexpr unsigned FormatBits(unsigned Data, unsigned Mask) {
    unsigned Remainder = Data;
    for (int I = 0; I < 10; ++I) Remainder = (Remainder << 1) ^ ((Remainder >> 9) * 0x537U);
    return ((Data << 10) | (Remainder & 0x3FFU)) ^ Mask;
}
// ISO/IEC 18004, Annex C: level M (00), mask 101 gives 100000011001110.
static_assert(FormatBits(0b00101, 0x5412) == 0b100000011001110);

/// Whether QR Code's mask pattern Mask (0-7) darkens the module at Row, Column; Micro QR's
/// masks 0-3 are QR's 1, 4, 6 and 7 (ISO/IEC 18004, Table 10).
constexpr bool MaskDarkens(int Mask, int Row, int Column) {
    switch (Mask) {
    case 0: return (Row + Column) % 2 == 0;
    case 1: return Row % 2 == 0;
    case 2: return Column % 3 == 0;
    case 3: return (Row + Column) % 3 == 0;
    case 4: return (Row / 2 + Column / 3) % 2 == 0;
    case 5: return (Row * Column) % 2 + (Row * Column) % 3 == 0;
    case 6: return ((Row * Column) % 2 + (Row * Column) % 3) % 2 == 0;
    default: return ((Row + Column) % 2 + (Row * Column) % 3) % 2 == 0;
    }
}

/// The placement of codeword bits in the symbol's two-module-wide columns, upwards and
/// downwards in turn from the bottom right corner, past the function modules; Skip is the
/// column that the whole zigzag steps over (QR's vertical timing pattern; -1: none).
/// Modules left over (remainder bits) stay light.
void PlaceBits(ModuleMatrix& Symbol, const std::vector<std::uint8_t>& Function, std::span<const std::uint8_t> Codewords,
               int Bits, int SkipColumn);

}  // namespace quorvel::qr
