// QR Code (ISO/IEC 18004): the smallest version that holds the shortest mode segments at
// the chosen level, or the version asked for; Reed-Solomon blocks interleaved, function
// patterns, and the mask with the lowest penalty.
#include <algorithm>
#include <array>
#include <bitset>
#include <numeric>
#include <string>

#include "QrSegments.h"

namespace quorvel {

namespace {

using qr::Mode;

constexpr int Versions = 40;

// Error correction codewords per block, by level (L, M, Q, H) and version 1-40
// (ISO/IEC 18004, Table 9).
constexpr std::array<std::array<std::uint8_t, Versions>, 4> EccPerBlock{{
    /* L */ {7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
             28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    /* M */ {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
             26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    /* Q */ {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
             28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    /* H */ {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
             30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
}};

// Error correction blocks, by level and version (ISO/IEC 18004, Table 9).
constexpr std::array<std::array<std::uint8_t, Versions>, 4> Blocks{{
    /* L */ {1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
             8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    /* M */ {1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
             17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    /* Q */ {1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
             23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    /* H */ {1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
             25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
}};

constexpr int SizeOf(int Version) { return 4 * Version + 17; }

constexpr int AlignmentCount(int Version) { return Version == 1 ? 0 : Version / 7 + 2; }

// Modules left for codewords: all but the finder patterns with their separators and format
// information (3 x 64 + 31), the timing patterns, the alignment patterns (less where they
// cross the timing patterns) and the version information (2 x 18).
constexpr int DataModules(int Version) {
    int Modules = (16 * Version + 128) * Version + 64;
    if (const int Align = AlignmentCount(Version); Align > 0) Modules -= (25 * Align - 10) * Align - 55;
    if (Version >= 7) Modules -= 36;
    return Modules;
}

constexpr int TotalCodewords(int Version) { return DataModules(Version) / 8; }

constexpr int DataCodewordsOf(int Version, int Level) {
    return TotalCodewords(Version) - EccPerBlock[Level][Version - 1] * Blocks[Level][Version - 1];
}

// Table 1's figures: version 1 has 26 codewords, version 7 196, version 40 3706;
// remainder bits 7, 3, 4 and 0 (versions 2, 14, 21, 40); version 40-M holds 2331 bytes (its 2334 data codewords less the byte mode's 20 bits).
static_assert(TotalCodewords(1) == 26 && TotalCodewords(7) == 196 && TotalCodewords(40) == 3706);
static_assert(DataModules(2) % 8 == 7 && DataModules(14) % 8 == 3 && DataModules(21) % 8 == 4 && DataModules(40) % 8 == 0);
static_assert(DataCodewordsOf(1, 1) == 16 && DataCodewordsOf(40, 1) == 2334 && DataCodewordsOf(40, 3) == 1276);
static_assert([] {
    for (int V = 1; V <= Versions; ++V)
        for (int L = 0; L < 4; ++L)
            if (TotalCodewords(V) / Blocks[L][V - 1] <= EccPerBlock[L][V - 1]) return false;
    return true;
}(), "every block holds data codewords");

// Centres of the alignment patterns in each direction (ISO/IEC 18004, Annex E): 6, then
// evenly spaced back from Size - 7 by an even step (version 32's step is 26).
std::array<int, 7> AlignmentCentres(int Version, int& Count) {
    std::array<int, 7> Centres{};
    Count = AlignmentCount(Version);
    if (Count == 0) return Centres;
    const int Step = Version == 32 ? 26 : (Version * 4 + Count * 2 + 1) / (Count * 2 - 2) * 2;
    Centres[0] = 6;
    for (int I = Count - 1, Position = SizeOf(Version) - 7; I >= 1; --I, Position -= Step) Centres[I] = Position;
    return Centres;
}

qr::SegmentFormat FormatOf(int Version) {
    // Character count bits by version group (ISO/IEC 18004, Table 3); mode indicators
    // 0001, 0010, 0100 and 1000 (Table 2).
    const int Group = Version <= 9 ? 0 : Version <= 26 ? 1 : 2;
    constexpr std::array<std::array<int, 4>, 3> CountBits{{{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}}};
    return {4, {1, 2, 4, 8}, CountBits[Group]};
}

constexpr std::array<const char*, 4> LevelNames{"L", "M", "Q", "H"};

matrix::Capacity CapacityOf(int Version, int Level, bool Largest) {
    const int Bits = DataCodewordsOf(Version, Level) * 8;
    const qr::SegmentFormat Format = FormatOf(Version);
    const int ForDigits = Bits - 4 - Format.CountBits[0];
    const int Digits = ForDigits / 10 * 3 + (ForDigits % 10 >= 7 ? 2 : ForDigits % 10 >= 4 ? 1 : 0);
    std::string Named = Largest ? std::string("QR Code at level ") + LevelNames[Level]
                                : "QR Code " + std::to_string(Version) + "-" + LevelNames[Level];
    return {Named, (Bits - 4 - Format.CountBits[2]) / 8, Digits,
            Largest ? std::string("QR Code（纠错等级 ") + LevelNames[Level] + "）" : std::string()};
}

// The data and error correction codewords, interleaved block by block; the first blocks
// are the short ones, one data codeword less than the others (ISO/IEC 18004, 7.6).
std::vector<std::uint8_t> Interleave(const std::vector<std::uint8_t>& Data, int Version, int Level) {
    const int BlockCount = Blocks[Level][Version - 1];
    const int Ecc = EccPerBlock[Level][Version - 1];
    const int Total = TotalCodewords(Version);
    const int ShortBlocks = BlockCount - Total % BlockCount;
    const int ShortData = Total / BlockCount - Ecc;
    std::vector<std::uint8_t> EccBytes(static_cast<std::size_t>(BlockCount * Ecc));
    std::vector<std::uint8_t> Out;
    Out.reserve(static_cast<std::size_t>(Total));
    std::vector<int> Starts(static_cast<std::size_t>(BlockCount) + 1, 0);
    for (int B = 0; B < BlockCount; ++B) {
        Starts[B + 1] = Starts[B] + ShortData + (B >= ShortBlocks ? 1 : 0);
        const std::span<const std::uint8_t> Block(Data.data() + Starts[B], static_cast<std::size_t>(Starts[B + 1] - Starts[B]));
        matrix::ReedSolomon(matrix::QrField, 0, Block, std::span(EccBytes).subspan(static_cast<std::size_t>(B * Ecc), static_cast<std::size_t>(Ecc)));
    }
    for (int I = 0; I <= ShortData; ++I)
        for (int B = 0; B < BlockCount; ++B)
            if (I < Starts[B + 1] - Starts[B]) Out.push_back(Data[static_cast<std::size_t>(Starts[B] + I)]);
    for (int I = 0; I < Ecc; ++I)
        for (int B = 0; B < BlockCount; ++B) Out.push_back(EccBytes[static_cast<std::size_t>(B * Ecc + I)]);
    return Out;
}

struct Canvas2D {
    ModuleMatrix Symbol;
    std::vector<std::uint8_t> Function;
    void Set(int Row, int Column, bool Dark) {
        const std::size_t At = static_cast<std::size_t>(Row) * Symbol.Columns + Column;
        Symbol.Dark[At] = Dark;
        Function[At] = 1;
    }
};

void DrawFunctionPatterns(Canvas2D& C, int Version) {
    const int Size = SizeOf(Version);
    for (int I = 0; I < Size; ++I) {
        C.Set(6, I, I % 2 == 0);
        C.Set(I, 6, I % 2 == 0);
    }
    // Finder patterns with their light separators: rings at distances 0-1 and 3 dark.
    for (const auto& [CentreRow, CentreColumn] : {std::pair{3, 3}, std::pair{3, Size - 4}, std::pair{Size - 4, 3}})
        for (int Dy = -4; Dy <= 4; ++Dy)
            for (int Dx = -4; Dx <= 4; ++Dx) {
                const int Row = CentreRow + Dy, Column = CentreColumn + Dx;
                if (Row < 0 || Row >= Size || Column < 0 || Column >= Size) continue;
                const int Ring = std::max(std::abs(Dx), std::abs(Dy));
                C.Set(Row, Column, Ring != 2 && Ring != 4);
            }
    int Count = 0;
    const auto Centres = AlignmentCentres(Version, Count);
    for (int I = 0; I < Count; ++I)
        for (int J = 0; J < Count; ++J) {
            if ((I == 0 && J == 0) || (I == 0 && J == Count - 1) || (I == Count - 1 && J == 0)) continue;
            for (int Dy = -2; Dy <= 2; ++Dy)
                for (int Dx = -2; Dx <= 2; ++Dx)
                    C.Set(Centres[I] + Dy, Centres[J] + Dx, std::max(std::abs(Dx), std::abs(Dy)) != 1);
        }
    // Version information (ISO/IEC 18004, 7.10 and Annex D): 6 bits and 12 BCH bits
    // (generator x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1), bottom left and top right.
    if (Version >= 7) {
        unsigned Remainder = static_cast<unsigned>(Version);
        for (int I = 0; I < 12; ++I) Remainder = (Remainder << 1) ^ ((Remainder >> 11) * 0x1F25U);
        const unsigned Bits = (static_cast<unsigned>(Version) << 12) | (Remainder & 0xFFFU);
        for (int I = 0; I < 18; ++I) {
            const bool Dark = (Bits >> I) & 1U;
            C.Set(I / 3, Size - 11 + I % 3, Dark);
            C.Set(Size - 11 + I % 3, I / 3, Dark);
        }
    }
    // Format information's modules are function modules too; the dark module beside the
    // bottom left one stays dark.
    for (int I = 0; I < 9; ++I) {
        if (I != 6) {
            C.Set(8, I, false);
            C.Set(I, 8, false);
        }
    }
    for (int I = 0; I < 8; ++I) {
        C.Set(8, Size - 1 - I, false);
        C.Set(Size - 1 - I, 8, false);
    }
    C.Set(Size - 8, 8, true);
}

// Format information around the finder patterns (ISO/IEC 18004, 7.9.1): bit 0 at the top
// of column 8, bit 14 at the left of row 8; the second copy along row 8 under the top right
// finder (bits 0-7 leftwards from the edge) and down column 8 beside the bottom left one
// (bits 8-14).
void DrawFormat(ModuleMatrix& Symbol, int Level, int Mask) {
    constexpr std::array<unsigned, 4> LevelBits{1, 0, 3, 2};
    const unsigned Bits = qr::FormatBits((LevelBits[Level] << 3) | static_cast<unsigned>(Mask), 0x5412);
    const int Size = Symbol.Columns;
    const auto Put = [&](int Row, int Column, int Bit) {
        Symbol.Dark[static_cast<std::size_t>(Row) * Size + Column] = (Bits >> Bit) & 1U;
    };
    for (int I = 0; I <= 5; ++I) Put(I, 8, I);
    Put(7, 8, 6);
    Put(8, 8, 7);
    Put(8, 7, 8);
    for (int I = 9; I < 15; ++I) Put(8, 14 - I, I);
    for (int I = 0; I < 8; ++I) Put(8, Size - 1 - I, I);
    for (int I = 8; I < 15; ++I) Put(Size - 15 + I, 8, I);
}

// The penalty of a masked symbol (ISO/IEC 18004, 7.8.3, Table 11): runs of five or more
// modules of one colour (3, and 1 per module beyond five), 2 x 2 blocks of one colour (3),
// 1:1:3:1:1 finder-like patterns with four light modules on a side (40; outside the symbol
// counts as light), and 10 for each 5 % the dark share strays from 50 %. Every row and
// column is a bit set (bit 4 + i is module i, 4 light modules padding each end), so each
// rule is a few shifts and counts per line: the eight masks' evaluation is most of a small
// symbol's encoding time.
template <std::size_t N>
int PenaltyOf(const ModuleMatrix& S) {
    using Line = std::bitset<N>;
    const int Size = S.Columns;
    std::vector<Line> Rows(static_cast<std::size_t>(Size)), Columns(static_cast<std::size_t>(Size));
    int Dark = 0;
    for (int R = 0; R < Size; ++R)
        for (int C = 0; C < Size; ++C)
            if (S.Dark[static_cast<std::size_t>(R) * Size + C]) {
                Rows[static_cast<std::size_t>(R)].set(static_cast<std::size_t>(C + 4));
                Columns[static_cast<std::size_t>(C)].set(static_cast<std::size_t>(R + 4));
                ++Dark;
            }
    const std::size_t Count = static_cast<std::size_t>(Size);
    const Line Pairs = (Line().set() >> (N - Count + 1)) << 4;  // modules with one after them
    int Score = 0;
    for (const std::vector<Line>* Lines : {&Rows, &Columns})
        for (const Line& L : *Lines) {
            const Line Equal = ~(L ^ (L >> 1)) & Pairs;
            const Line Five = Equal & (Equal >> 1) & (Equal >> 2) & (Equal >> 3);  // five alike from here
            Score += static_cast<int>(Five.count() + 2 * (Five & ~(Equal << 1)).count());
            const Line Core = L & ~(L >> 1) & (L >> 2) & (L >> 3) & (L >> 4) & ~(L >> 5) & (L >> 6);
            const Line Light4 = ~(L | (L >> 1) | (L >> 2) | (L >> 3));
            Score += 40 * static_cast<int>((Core & ((Light4 << 4) | (Light4 >> 7))).count());
        }
    for (std::size_t R = 0; R + 1 < Count; ++R) {
        const Line& A = Rows[R];
        const Line& B = Rows[R + 1];
        const Line Dark4 = A & (A >> 1) & B & (B >> 1);
        const Line Light4 = ~(A | (A >> 1) | B | (B >> 1));
        Score += 3 * static_cast<int>(((Dark4 | Light4) & Pairs).count());
    }
    const int Total = Size * Size;
    Score += 10 * (std::abs(Dark * 100 - Total * 50) / (Total * 5));
    return Score;
}

int Penalty(const ModuleMatrix& S) {
    return S.Columns + 8 <= 64 ? PenaltyOf<64>(S) : PenaltyOf<192>(S);
}

// One way of writing the data: its segments' data and the ECI designator before them
// (0: none).
struct Form {
    qr::SegmentData Data;
    int Eci = 0;
};

// ECI (0111 and 8 bits of its number) or FNC1 in the first position (0101) before GS1.
int PrefixBits(const Form& F) { return F.Eci ? 12 : F.Data.Gs1 ? 4 : 0; }

// The data as PayloadOf gives it (UTF-8 behind ECI 26 beyond Latin-1), and text that Shift
// JIS holds also in it: with no designator where byte mode keeps to ASCII (readers take
// Kanji mode as Shift JIS whatever the designator), and behind ECI 20 (Shift JIS), which
// byte mode's half-width katakana need and where a double-byte character in byte mode can
// save a mode switch.
std::vector<Form> FormsOf(const matrix::Payload& Content, const qr::ShiftJisText& ShiftJis, const QrOptions& Options) {
    std::vector<Form> Forms{{{Content.Bytes, Options.Input == MatrixInput::Gs1, Options.Kanji && Options.Input == MatrixInput::Bytes},
                             Content.Utf8 ? 26 : 0}};
    if (!Content.Utf8 || !ShiftJis.Holds()) return Forms;
    if (ShiftJis.HalfWidthKatakana == std::string::npos) Forms.push_back({{ShiftJis.Bytes, false, true, true}, 0});
    Forms.push_back({{ShiftJis.Bytes, false, true, false}, 20});
    return Forms;
}

}  // namespace

ModuleMatrix EncodeQr(std::string_view Data, const QrOptions& Options, MatrixFacts* Facts) {
    const int Level = static_cast<int>(Options.Level);
    if (Level < 0 || Level > 3) matrix::ThrowBadOption(std::to_string(Level), "QR Code", {"level", "此纠错等级"}, {"L, M, Q or H", "L、M、Q 或 H"});
    if (Options.Version < 0 || Options.Version > Versions)
        matrix::ThrowBadOption(std::to_string(Options.Version), "QR Code", {"version", "此版本"}, {"1-40", "1-40"});
    if (Options.Mask < -1 || Options.Mask > 7) matrix::ThrowBadOption(std::to_string(Options.Mask), "QR Code", {"mask", "此掩模"}, {"0-7", "0-7"});

    const matrix::Payload Content = matrix::PayloadOf(Data, Options.Input, "QR Code");
    const qr::ShiftJisText ShiftJis = Content.Utf8 ? qr::ShiftJisOf(Content.Bytes) : qr::ShiftJisText{};
    const std::vector<Form> Forms = FormsOf(Content, ShiftJis, Options);

    int Version = 0;
    const Form* Written = nullptr;
    std::vector<qr::Segment> Chosen;
    for (const auto& [First, Last] : {std::pair{1, 9}, std::pair{10, 26}, std::pair{27, 40}}) {
        if (Options.Version && (Options.Version < First || Options.Version > Last)) continue;
        const qr::SegmentFormat Format = FormatOf(First);
        // The form of fewest bits; on a tie the earlier (UTF-8 before Shift JIS).
        const Form* Shortest = nullptr;
        std::vector<qr::Segment> Best;
        int Bits = 0;
        for (const Form& F : Forms) {
            std::vector<qr::Segment> Segments = qr::ShortestSegments(F.Data, Format, "QR Code");
            const int FormBits = PrefixBits(F) + qr::SegmentBits(F.Data, Segments, Format);
            if (!Shortest || FormBits < Bits) {
                Shortest = &F;
                Best = std::move(Segments);
                Bits = FormBits;
            }
        }
        for (int V = Options.Version ? Options.Version : First; V <= (Options.Version ? Options.Version : Last); ++V)
            if (Bits <= DataCodewordsOf(V, Level) * 8) {
                Version = V;
                Written = Shortest;
                Chosen = std::move(Best);
                break;
            }
        if (Version) break;
    }
    if (!Version) {
        if (Options.Version) matrix::ThrowSizeTooSmall(Data, CapacityOf(Options.Version, Level, false));
        matrix::ThrowTooLong(Data, CapacityOf(Versions, Level, true));
    }

    matrix::BitWriter Bits;
    if (Written->Eci) {
        Bits.Put(0b0111, 4);
        Bits.Put(static_cast<unsigned>(Written->Eci), 8);
    } else if (Options.Input == MatrixInput::Gs1) {
        Bits.Put(0b0101, 4);
    }
    qr::WriteSegments(Written->Data, Chosen, FormatOf(Version), Bits);
    const std::vector<std::uint8_t> Codewords =
        Interleave(qr::DataCodewords(Bits, DataCodewordsOf(Version, Level) * 8, 4), Version, Level);

    const int Size = SizeOf(Version);
    Canvas2D C{matrix::LightMatrix(Size, Size), std::vector<std::uint8_t>(static_cast<std::size_t>(Size) * Size, 0)};
    DrawFunctionPatterns(C, Version);
    qr::PlaceBits(C.Symbol, C.Function, Codewords, TotalCodewords(Version) * 8, 6);

    // Bit m of a data module's MaskBits: whether mask m darkens it; function modules 0.
    std::vector<std::uint8_t> MaskBits(C.Function.size(), 0);
    for (int Row = 0; Row < Size; ++Row)
        for (int Column = 0; Column < Size; ++Column) {
            const std::size_t At = static_cast<std::size_t>(Row) * Size + Column;
            if (C.Function[At]) continue;
            unsigned Bits = 0;
            for (int Mask = 0; Mask < 8; ++Mask) Bits |= static_cast<unsigned>(qr::MaskDarkens(Mask, Row, Column)) << Mask;
            MaskBits[At] = static_cast<std::uint8_t>(Bits);
        }
    const auto Masked = [&](int Mask, ModuleMatrix& Out) {
        Out = C.Symbol;
        for (std::size_t At = 0; At < MaskBits.size(); ++At) Out.Dark[At] ^= static_cast<std::uint8_t>((MaskBits[At] >> Mask) & 1U);
        DrawFormat(Out, Level, Mask);
    };
    const auto Report = [&](int Mask) {
        if (!Facts) return;
        Facts->Size = "version " + std::to_string(Version);
        Facts->Level = matrix::QrLevelNames[static_cast<std::size_t>(Level)];
        Facts->Mask = Mask;
        Facts->Codewords = Codewords;
    };
    ModuleMatrix Best, Candidate;
    if (Options.Mask >= 0) {
        Masked(Options.Mask, Best);
        Report(Options.Mask);
        return Best;
    }
    int BestPenalty = 0;
    for (int Mask = 0; Mask < 8; ++Mask) {
        Masked(Mask, Candidate);
        const int Score = Penalty(Candidate);
        if (Mask == 0 || Score < BestPenalty) {
            BestPenalty = Score;
            std::swap(Best, Candidate);
            Report(Mask);
        }
    }
    return Best;
}

// The catalogue's uniform entry.
void encoders::QrCode(const std::string& Data, const SymbologyOptions& Options, Symbol& Out) {
    const auto* Asked = std::get_if<QrOptions>(&Options);
    Out.Matrix = EncodeQr(Data, Asked ? *Asked : QrOptions{}, &Out.Facts);
}

}  // namespace quorvel
