// Micro QR (ISO/IEC 18004): M1-M4, one finder pattern, one error correction block, four
// masks chosen by the dark modules along the right and bottom edges.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "QrSegments.h"

namespace quorvel {

namespace {

struct MicroVersion {
    int DataBits;   // M1 and M3 end on a data codeword of 4 bits
    int EccCodewords;
    int SymbolNumber;  // the format information's 3 bits
};

// Data bits and error correction codewords by version and level (ISO/IEC 18004, Tables 7
// and 9); Number is 0 where the version lacks the level (M1 has error detection only).
struct MicroRow {
    std::array<MicroVersion, 3> ByLevel;  // L, M, Q
};
constexpr std::array<MicroRow, 4> MicroVersions{{
    /* M1 */ {{{{20, 2, 0}, {0, 0, -1}, {0, 0, -1}}}},
    /* M2 */ {{{{40, 5, 1}, {32, 6, 2}, {0, 0, -1}}}},
    /* M3 */ {{{{84, 6, 3}, {68, 8, 4}, {0, 0, -1}}}},
    /* M4 */ {{{{128, 8, 5}, {112, 10, 6}, {80, 14, 7}}}},
}};
// Every level of a version fills the same modules: 5, 10, 17 and 24 codewords (M1 and M3
// with a half codeword of data).
static_assert([] {
    constexpr std::array<int, 4> TotalBits{36, 80, 132, 192};
    for (int V = 0; V < 4; ++V)
        for (const MicroVersion& L : MicroVersions[V].ByLevel)
            if (L.SymbolNumber >= 0 && L.DataBits + 8 * L.EccCodewords != TotalBits[V]) return false;
    return true;
}());

constexpr int SizeOf(int Version) { return 2 * Version + 9; }

// Mode indicators of 0-3 bits and character count bits by version (ISO/IEC 18004, Tables 2
// and 3); M1 has numeric mode only, M2 numeric and alphanumeric.
qr::SegmentFormat FormatOf(int Version) {
    switch (Version) {
    case 1: return {0, {0, -1, -1, -1}, {3, 0, 0, 0}};
    case 2: return {1, {0, 1, -1, -1}, {4, 3, 0, 0}};
    case 3: return {2, {0, 1, 2, 3}, {5, 4, 4, 3}};
    default: return {3, {0, 1, 2, 3}, {6, 5, 5, 4}};
    }
}

using matrix::QrLevelNames;

matrix::Capacity CapacityOf(int Version, int Level, bool Largest) {
    const qr::SegmentFormat Format = FormatOf(Version);
    const int Bits = MicroVersions[Version - 1].ByLevel[Version == 1 ? 0 : Level].DataBits;
    const int ForDigits = Bits - Format.IndicatorBits - Format.CountBits[0];
    const int Digits = ForDigits / 10 * 3 + (ForDigits % 10 >= 7 ? 2 : ForDigits % 10 >= 4 ? 1 : 0);
    const int Bytes = Version < 3 ? 0 : (Bits - Format.IndicatorBits - Format.CountBits[2]) / 8;
    std::string Named = Largest ? std::string("Micro QR at level ") + QrLevelNames[Level]
                                : "Micro QR M" + std::to_string(Version) + (Version == 1 ? "" : std::string("-") + QrLevelNames[Level]);
    return {Named, Bytes, Digits, Largest ? std::string("Micro QR（纠错等级 ") + QrLevelNames[Level] + "）" : std::string()};
}

// Whether a version has the level: M1 takes any level that asks for it, with error
// detection only.
bool HasLevel(int Version, int Level, bool Fixed) {
    if (Version == 1) return Fixed || Level == 0;
    return Level < 3 && MicroVersions[Version - 1].ByLevel[Level].SymbolNumber >= 0;
}

}  // namespace

ModuleMatrix EncodeMicroQr(std::string_view Data, const MicroQrOptions& Options, MatrixFacts* Facts) {
    const int Level = static_cast<int>(Options.Level);
    if (Level < 0 || Level > 2) matrix::ThrowBadOption(QrLevelNames[std::clamp(Level, 0, 3)], "Micro QR", {"level", "此纠错等级"}, {"L, M or Q", "L、M 或 Q"});
    if (Options.Version < 0 || Options.Version > 4)
        matrix::ThrowBadOption(std::to_string(Options.Version), "Micro QR", {"version", "此版本"}, {"1-4 for M1-M4", "1-4 即 M1-M4"});
    if (Options.Version && !HasLevel(Options.Version, Level, true))
        matrix::ThrowBadOption(std::string("M") + std::to_string(Options.Version) + "-" + QrLevelNames[Level], "Micro QR",
                               {"such level", "此纠错等级"}, {"M2 and M3 L or M, M4 L, M or Q", "M2 和 M3 为 L 或 M，M4 为 L、M 或 Q"});
    if (Options.Mask < -1 || Options.Mask > 3) matrix::ThrowBadOption(std::to_string(Options.Mask), "Micro QR", {"mask", "此掩模"}, {"0-3", "0-3"});
    if (Options.Input == MatrixInput::Gs1)
        matrix::ThrowBadOption("GS1", "Micro QR", {"FNC1", "FNC1"},
                               {"GS1 data goes in QR Code or Data Matrix", "GS1 数据请用 QR Code 或 Data Matrix"});

    const matrix::Payload Content = matrix::PayloadOf(Data, Options.Input, "Micro QR");
    // Without ECI, text beyond Latin-1 goes only where readers take it without a designator:
    // JIS X 0208 in Kanji mode (M3 and M4), ASCII in the other modes.
    const qr::ShiftJisText ShiftJis = Content.Utf8 ? qr::ShiftJisOf(Content.Bytes) : qr::ShiftJisText{};
    if (Content.Utf8 && (!ShiftJis.Holds() || ShiftJis.HalfWidthKatakana != std::string::npos))
        matrix::ThrowCannotEncode(Data, "Micro QR",
                                  {"text beyond Latin-1 and Kanji mode (it has no ECI)", "Latin-1 和汉字模式以外的文字（它没有 ECI）"},
                                  std::min(ShiftJis.Outside, ShiftJis.HalfWidthKatakana));
    if (Content.Utf8 && (Options.Version == 1 || Options.Version == 2)) {
        const auto Beyond = std::find_if(Data.begin(), Data.end(), [](char C) { return static_cast<unsigned char>(C) >= 0x80; });
        matrix::ThrowCannotEncode(Data, "Micro QR M" + std::to_string(Options.Version),
                                  {"text beyond Latin-1 (Kanji mode is in M3 and M4)", "Latin-1 以外的文字（汉字模式仅在 M3 和 M4）"},
                                  static_cast<std::size_t>(Beyond - Data.begin()));
    }
    const qr::SegmentData Segments = Content.Utf8 ? qr::SegmentData{ShiftJis.Bytes, false, true, true}
                                                  : qr::SegmentData{Content.Bytes, false, Options.Kanji && Options.Input == MatrixInput::Bytes};

    int Version = 0;
    std::vector<qr::Segment> Chosen;
    const int First = Options.Version ? Options.Version : 1;
    const int Last = Options.Version ? Options.Version : 4;
    for (int V = First; V <= Last && !Version; ++V) {
        if (!HasLevel(V, Level, Options.Version != 0)) continue;
        const qr::SegmentFormat Format = FormatOf(V);
        std::vector<qr::Segment> Shortest;
        try {
            Shortest = qr::ShortestSegments(Segments, Format, "Micro QR M" + std::to_string(V));
        } catch (const EngineError&) {
            // M1 and M2 lack modes that a larger version has; only the last refusal stands.
            if (V == Last) throw;
            continue;
        }
        const int DataBits = MicroVersions[V - 1].ByLevel[V == 1 ? 0 : Level].DataBits;
        if (qr::SegmentBits(Segments, Shortest, Format) <= DataBits) {
            Version = V;
            Chosen = std::move(Shortest);
        }
    }
    if (!Version) {
        if (Options.Version) matrix::ThrowSizeTooSmall(Data, CapacityOf(Options.Version, Level, false));
        matrix::ThrowTooLong(Data, CapacityOf(4, Level, true));
    }

    const MicroVersion& Row = MicroVersions[Version - 1].ByLevel[Version == 1 ? 0 : Level];
    matrix::BitWriter Bits;
    qr::WriteSegments(Segments, Chosen, FormatOf(Version), Bits);
    // Terminators of 3, 5, 7 and 9 zeros (ISO/IEC 18004, Table 2).
    const std::vector<std::uint8_t> DataWords = qr::DataCodewords(Bits, Row.DataBits, 2 * Version + 1);
    std::vector<std::uint8_t> Ecc(static_cast<std::size_t>(Row.EccCodewords));
    matrix::ReedSolomon(matrix::QrField, 0, DataWords, Ecc);
    // The half codeword's 4 bits are placed alone, then the error correction codewords.
    matrix::BitWriter Stream;
    for (int I = 0; I < Row.DataBits; ++I) Stream.Put((DataWords[static_cast<std::size_t>(I / 8)] >> (7 - I % 8)) & 1U, 1);
    for (std::uint8_t E : Ecc) Stream.Put(E, 8);
    std::vector<std::uint8_t> Placed((static_cast<std::size_t>(Stream.Size()) + 7) / 8, 0);
    for (int I = 0; I < Stream.Size(); ++I)
        if (Stream.Bits()[static_cast<std::size_t>(I)]) Placed[static_cast<std::size_t>(I / 8)] |= static_cast<std::uint8_t>(0x80U >> (I % 8));

    const int Size = SizeOf(Version);
    ModuleMatrix Base = matrix::LightMatrix(Size, Size);
    std::vector<std::uint8_t> Function(static_cast<std::size_t>(Size) * Size, 0);
    const auto Set = [&](int R, int C, bool Dark) {
        Base.Dark[static_cast<std::size_t>(R) * Size + C] = Dark;
        Function[static_cast<std::size_t>(R) * Size + C] = 1;
    };
    // The finder pattern with its separator below and right of it; the timing patterns
    // along the top row and the left column; the format information's 15 modules.
    for (int R = 0; R < 8; ++R)
        for (int C = 0; C < 8; ++C) {
            const int Ring = std::max(std::abs(R - 3), std::abs(C - 3));
            Set(R, C, Ring != 2 && Ring != 4);
        }
    for (int I = 8; I < Size; ++I) {
        Set(0, I, I % 2 == 0);
        Set(I, 0, I % 2 == 0);
    }
    for (int I = 1; I <= 8; ++I) {
        Set(8, I, false);
        Set(I, 8, false);
    }
    qr::PlaceBits(Base, Function, Placed, Stream.Size(), -1);

    // Format information: bit 14 at row 8, column 1, along row 8 to bit 7 at column 8,
    // then up column 8 to bit 0 at row 1.
    const auto Masked = [&](int Mask) {
        constexpr std::array<int, 4> QrMask{1, 4, 6, 7};
        ModuleMatrix Out = Base;
        for (int R = 0; R < Size; ++R)
            for (int C = 0; C < Size; ++C) {
                const std::size_t At = static_cast<std::size_t>(R) * Size + C;
                if (!Function[At] && qr::MaskDarkens(QrMask[Mask], R, C)) Out.Dark[At] ^= 1U;
            }
        const unsigned Format = qr::FormatBits((static_cast<unsigned>(Row.SymbolNumber) << 2) | static_cast<unsigned>(Mask), 0x4445);
        for (int I = 0; I < 8; ++I) Out.Dark[static_cast<std::size_t>(8) * Size + 1 + I] = (Format >> (14 - I)) & 1U;
        for (int I = 0; I < 7; ++I) Out.Dark[static_cast<std::size_t>(7 - I) * Size + 8] = (Format >> (6 - I)) & 1U;
        return Out;
    };
    const auto Report = [&](int Mask) {
        if (!Facts) return;
        std::string Size = "M";
        Size += std::to_string(Version);
        Facts->Size = std::move(Size);
        Facts->Level = Version == 1 ? "" : QrLevelNames[Level];  // M1 detects errors only
        Facts->Mask = Mask;
        Facts->Codewords = DataWords;
        Facts->Codewords.insert(Facts->Codewords.end(), Ecc.begin(), Ecc.end());
    };
    if (Options.Mask >= 0) {
        Report(Options.Mask);
        return Masked(Options.Mask);
    }
    // The evaluation (ISO/IEC 18004, 7.8.3.2): the dark modules of the right and bottom
    // edges, the timing patterns aside; the smaller sum counts 16 times; the highest wins.
    ModuleMatrix Best;
    int BestScore = -1;
    for (int Mask = 0; Mask < 4; ++Mask) {
        ModuleMatrix Candidate = Masked(Mask);
        int Right = 0, Bottom = 0;
        for (int I = 1; I < Size; ++I) {
            Right += Candidate.At(I, Size - 1);
            Bottom += Candidate.At(Size - 1, I);
        }
        const int Score = std::min(Right, Bottom) * 16 + std::max(Right, Bottom);
        if (Score > BestScore) {
            BestScore = Score;
            Best = std::move(Candidate);
            Report(Mask);
        }
    }
    return Best;
}

// The catalogue's uniform entry.
void encoders::MicroQr(const std::string& Data, const SymbologyOptions& Options, Symbol& Out) {
    const auto* Asked = std::get_if<MicroQrOptions>(&Options);
    Out.Matrix = EncodeMicroQr(Data, Asked ? *Asked : MicroQrOptions{}, &Out.Facts);
}

}  // namespace quorvel
