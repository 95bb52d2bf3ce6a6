// Mode segments for QR Code and Micro QR: the shortest mix of numeric, alphanumeric, byte
// and Kanji segments (ISO/IEC 18004, 7.4), found over every byte position and mode. Costs
// are kept in sixths of a bit, where a digit is exactly 10/3 bits and an alphanumeric
// character 11/2: a segment's bits are its sixths rounded up (10, 7 and 4 bits for 3, 2
// and 1 digits; 11 and 6 for 2 and 1 characters), so the search is exact.
#include "QrSegments.h"

#include <algorithm>
#include <limits>

namespace quorvel::qr {

namespace {

// The 45 characters of alphanumeric mode in the order of their values (ISO/IEC 18004,
// Table 5).
constexpr std::string_view AlphanumericChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
// The 45 in WriteSegments' pair values and its 11- and 6-bit fields rest on this count.
static_assert(AlphanumericChars.size() == 45);

// Indexed by the unsigned byte, with -1 for a byte the mode lacks; filled at compile time.
constexpr std::array<std::int8_t, 256> AlphanumericValues = [] {
    std::array<std::int8_t, 256> Values{};
    Values.fill(-1);
    for (std::size_t I = 0; I < AlphanumericChars.size(); ++I)
        Values[static_cast<unsigned char>(AlphanumericChars[I])] = static_cast<std::int8_t>(I);
    return Values;
}();

constexpr char Gs = 0x1D;
// A byte no mode of the symbol takes (M1 takes digits only, M2 no bytes).
constexpr matrix::Words OutsideModes{"a byte outside its modes", "其模式之外的字节"};
// Half the int range, so the final comparison can put it through CeilToBit, which adds 5, without
// overflow.
constexpr int Unreachable = std::numeric_limits<int>::max() / 2;

// Sixths of a bit per character of each mode; Kanji's character is two bytes.
constexpr std::array<int, ModeCount> CharSixths{20, 33, 48, 78};

// Bytes that the character at At takes in Kind, and the characters it counts as (GS1's
// literal '%' is "%%" in alphanumeric mode); 0 where the mode cannot take it.
struct Take {
    int Bytes = 0;
    int Chars = 0;
};

// The search, CharsOf and SplitLong all step through the data with this function, so they agree on
// where characters begin and how many they count as.
Take TakeOf(const SegmentData& Data, std::size_t At, Mode Kind) {
    const char C = Data.Bytes[At];
    switch (Kind) {
    case Mode::Numeric: return C >= '0' && C <= '9' ? Take{1, 1} : Take{};
    case Mode::Alphanumeric:
        // Tested before the table, which has no value for the separator; it goes out as a single
        // '%', hence one character.
        if (Data.Gs1 && C == Gs) return {1, 1};
        if (AlphanumericValues[static_cast<unsigned char>(C)] < 0) return {};
        return {1, Data.Gs1 && C == '%' ? 2 : 1};
    case Mode::Byte: return Data.AsciiBytes && static_cast<unsigned char>(C) >= 0x80 ? Take{} : Take{1, 1};
    case Mode::Kanji: return Data.Kanji && IsKanjiPair(Data.Bytes, At) ? Take{2, 1} : Take{};
    }
    return {};
}

// Rounds up to a whole bit, still in sixths: two digits cost 40, which becomes 42, or 7 bits.
int CeilToBit(int Sixths) { return (Sixths + 5) / 6 * 6; }

int DataBits(Mode Kind, int Chars) {
    switch (Kind) {
    case Mode::Numeric: return 10 * (Chars / 3) + std::array{0, 4, 7}[Chars % 3];
    case Mode::Alphanumeric: return 11 * (Chars / 2) + 6 * (Chars % 2);
    case Mode::Byte: return 8 * Chars;
    case Mode::Kanji: return 13 * Chars;
    }
    return 0;
}

// The segment must hold only characters its mode takes: a refused one has 0 bytes and the loop
// would not advance.
int CharsOf(const SegmentData& Data, const Segment& S) {
    int Chars = 0;
    for (std::size_t At = S.Begin; At < S.End;) {
        const Take T = TakeOf(Data, At, S.Kind);
        Chars += T.Chars;
        At += static_cast<std::size_t>(T.Bytes);
    }
    return Chars;
}

// A segment holds at most what its character count can say: split longer ones.
std::vector<Segment> SplitLong(const SegmentData& Data, std::vector<Segment> Segments, const SegmentFormat& Format) {
    std::vector<Segment> Out;
    for (const Segment& S : Segments) {
        const int Most = (1 << Format.CountBits[static_cast<int>(S.Kind)]) - 1;
        std::size_t Begin = S.Begin;
        int Chars = 0;
        for (std::size_t At = S.Begin; At < S.End;) {
            const Take T = TakeOf(Data, At, S.Kind);
            // The cut falls before the character that would overflow, so a GS1 "%%" stays in one
            // segment. With a 4-bit count Most is 15: after 14 characters a literal '%' would make
            // 16, so the segment closes at 14.
            if (Chars + T.Chars > Most) {
                Out.push_back({S.Kind, Begin, At});
                Begin = At;
                Chars = 0;
            }
            Chars += T.Chars;
            At += static_cast<std::size_t>(T.Bytes);
        }
        Out.push_back({S.Kind, Begin, S.End});
    }
    return Out;
}

}  // namespace

// Takes two bytes, high byte first, as a Shift JIS code; a last byte on its own is no pair. The
// low byte is checked separately because the ranges alone would admit codes such as 0x8200.
bool IsKanjiPair(std::string_view Bytes, std::size_t At) {
    if (At + 1 >= Bytes.size()) return false;
    const unsigned Code = (static_cast<unsigned char>(Bytes[At]) << 8) | static_cast<unsigned char>(Bytes[At + 1]);
    const unsigned Low = Code & 0xFF;
    const bool InRange = (Code >= 0x8140 && Code <= 0x9FFC) || (Code >= 0xE040 && Code <= 0xEBBF);
    return InRange && Low >= 0x40 && Low != 0x7F && Low <= 0xFC;
}

// Works forward over the bytes, keeping the cheapest way to have each mode open at each position,
// then walks back from the end to recover the segments. Empty data gives no segments; a byte that
// no offered mode takes ends in ThrowCannotEncode.
std::vector<Segment> ShortestSegments(const SegmentData& Data, const SegmentFormat& Format, std::string_view Symbol) {
    const std::size_t N = Data.Bytes.size();
    if (N == 0) return {};
    std::array<int, ModeCount> Header{};
    // A negative indicator marks a mode the symbol lacks. Otherwise the whole header is charged on
    // opening: 4 indicator and 10 count bits make 84 sixths.
    for (int M = 0; M < ModeCount; ++M)
        Header[M] = Format.Indicator[M] < 0 ? Unreachable : 6 * (Format.IndicatorBits + Format.CountBits[M]);

    // Cost[i][m]: the fewest sixths for the first i bytes with an open segment of mode m;
    // SwitchedFrom[i][m]: the mode whose segment closed at i when m's began there (-1: m
    // went on); CharFrom[i][m]: where m's last character began.
    std::vector<std::array<int, ModeCount>> Cost(N + 1);
    std::vector<std::array<std::int8_t, ModeCount>> SwitchedFrom(N + 1);
    std::vector<std::array<std::uint32_t, ModeCount>> CharFrom(N + 1);
    for (auto& Row : Cost) Row.fill(Unreachable);
    for (auto& Row : SwitchedFrom) Row.fill(-1);
    Cost[0] = Header;

    for (std::size_t I = 0; I < N; ++I) {
        // A copy, so that each switch starts from a segment that was open before any switch at
        // this byte, whatever order the modes are tried in.
        const auto Open = Cost[I];
        for (int M = 0; M < ModeCount; ++M) {
            if (Header[M] >= Unreachable) continue;
            for (int From = 0; From < ModeCount; ++From) {
                if (From == M || Open[From] >= Unreachable) continue;
                // Closing a segment pads it to a whole bit before the next header is added: an
                // 84-sixth header and one digit make 104, closed at 108, or 18 bits.
                const int Switched = CeilToBit(Open[From]) + Header[M];
                if (Switched < Cost[I][M]) {
                    Cost[I][M] = Switched;
                    SwitchedFrom[I][M] = static_cast<std::int8_t>(From);
                }
            }
        }
        bool Taken = false;
        for (int M = 0; M < ModeCount; ++M) {
            if (Cost[I][M] >= Unreachable) continue;
            const Take T = TakeOf(Data, I, static_cast<Mode>(M));
            if (T.Bytes == 0) continue;
            Taken = true;
            // A Kanji pair lands two rows on, so the row between may stay unreachable. It cannot
            // pass N, as IsKanjiPair needs both bytes.
            const std::size_t J = I + static_cast<std::size_t>(T.Bytes);
            const int Next = Cost[I][M] + CharSixths[M] * T.Chars;
            // One cost per mode is enough: rounding up keeps order, so the cheaper open segment
            // stays no dearer whatever follows.
            if (Next < Cost[J][M]) {
                Cost[J][M] = Next;
                CharFrom[J][M] = static_cast<std::uint32_t>(I);
                SwitchedFrom[J][M] = -1;
            }
        }
        // A byte inside a Kanji pair is reached only by the pair: nothing starts there.
        if (!Taken && std::all_of(Cost[I].begin(), Cost[I].end(), [](int C) { return C >= Unreachable; })) continue;
        if (!Taken) matrix::ThrowCannotEncode(Data.Bytes, Symbol, OutsideModes, I);
    }

    int Best = 0;
    // Compared in whole bits, since the last segment is rounded up too; on a tie the lower mode
    // stays.
    for (int M = 1; M < ModeCount; ++M)
        if (CeilToBit(Cost[N][M]) < CeilToBit(Cost[N][Best])) Best = M;
    // Catches a format that offers no mode: every row stays unreachable and the loop above passes
    // over each byte.
    if (Cost[N][Best] >= Unreachable) matrix::ThrowCannotEncode(Data.Bytes, Symbol, OutsideModes, N - 1);

    std::vector<Segment> Segments;
    std::size_t End = N, At = N;
    int M = Best;
    // At a switch the segment from At to End is complete and the walk goes on in the earlier mode
    // at the same byte; otherwise it steps back one character.
    while (At > 0 || SwitchedFrom[At][M] >= 0) {
        if (SwitchedFrom[At][M] >= 0) {
            Segments.push_back({static_cast<Mode>(M), At, End});
            End = At;
            M = SwitchedFrom[At][M];
        } else {
            At = CharFrom[At][M];
        }
    }
    Segments.push_back({static_cast<Mode>(M), 0, End});
    std::reverse(Segments.begin(), Segments.end());
    return SplitLong(Data, std::move(Segments), Format);
}

// Counts header and data of each segment just as WriteSegments puts them, but no terminator or
// padding.
int SegmentBits(const SegmentData& Data, const std::vector<Segment>& Segments, const SegmentFormat& Format) {
    int Bits = 0;
    for (const Segment& S : Segments)
        Bits += Format.IndicatorBits + Format.CountBits[static_cast<int>(S.Kind)] + DataBits(S.Kind, CharsOf(Data, S));
    return Bits;
}

// Expects segments already split by SplitLong, so that each character count fits its field.
void WriteSegments(const SegmentData& Data, const std::vector<Segment>& Segments, const SegmentFormat& Format,
                   matrix::BitWriter& Out) {
    for (const Segment& S : Segments) {
        const int Kind = static_cast<int>(S.Kind);
        Out.Put(static_cast<unsigned>(Format.Indicator[Kind]), Format.IndicatorBits);
        Out.Put(static_cast<unsigned>(CharsOf(Data, S)), Format.CountBits[Kind]);
        const std::string_view Bytes = Data.Bytes.substr(S.Begin, S.End - S.Begin);
        switch (S.Kind) {
        case Mode::Numeric:
            for (std::size_t I = 0; I < Bytes.size(); I += 3) {
                // The last group may be shorter: "12345" goes out as 123 in 10 bits and 45 in 7.
                // The field width tells the reader the number of digits, so leading zeros survive.
                const std::size_t Group = std::min<std::size_t>(3, Bytes.size() - I);
                unsigned Value = 0;
                for (std::size_t K = 0; K < Group; ++K) Value = Value * 10 + static_cast<unsigned>(Bytes[I + K] - '0');
                Out.Put(Value, std::array{0, 4, 7, 10}[Group]);
            }
            break;
        case Mode::Alphanumeric: {
            // Values are expanded before pairing, because a doubled '%' may straddle two pairs.
            std::vector<int> Values;
            for (char C : Bytes) {
                if (Data.Gs1 && C == Gs) {
                    Values.push_back(AlphanumericValues['%']);
                } else {
                    Values.push_back(AlphanumericValues[static_cast<unsigned char>(C)]);
                    if (Data.Gs1 && C == '%') Values.push_back(AlphanumericValues['%']);
                }
            }
            // The largest pair is 44 * 45 + 44 = 2024, which fits 11 bits.
            for (std::size_t I = 0; I + 1 < Values.size(); I += 2) Out.Put(static_cast<unsigned>(Values[I] * 45 + Values[I + 1]), 11);
            if (Values.size() % 2) Out.Put(static_cast<unsigned>(Values.back()), 6);
            break;
        }
        case Mode::Byte:
            for (char C : Bytes) Out.Put(static_cast<unsigned char>(C), 8);
            break;
        case Mode::Kanji:
            for (std::size_t I = 0; I + 1 < Bytes.size(); I += 2) {
                unsigned Code = (static_cast<unsigned char>(Bytes[I]) << 8) | static_cast<unsigned char>(Bytes[I + 1]);
                // The two offsets close the gap between the code ranges. The highest code, 0xEBBF,
                // becomes 0x2A7F, and 0x2A * 0xC0 + 0x7F = 8191 just fills 13 bits.
                Code -= Code <= 0x9FFC ? 0x8140 : 0xC140;
                Out.Put((Code >> 8) * 0xC0 + (Code & 0xFF), 13);
            }
            break;
        }
    }
}

// The bits must already fit CapacityBits. With 12 bits, a terminator of 3 and a capacity of 20,
// the stream grows to 15, then 16; no whole pad codeword fits, so four zeros end it and three
// codewords result.
std::vector<std::uint8_t> DataCodewords(const matrix::BitWriter& Bits, int CapacityBits, int TerminatorBits) {
    std::vector<std::uint8_t> Stream = Bits.Bits();
    const auto Append = [&](unsigned Value, int Count) {
        for (int I = Count - 1; I >= 0; --I) Stream.push_back(static_cast<std::uint8_t>((Value >> I) & 1U));
    };
    // The terminator is cut short when less room than that is left.
    Append(0, std::min(TerminatorBits, CapacityBits - static_cast<int>(Stream.size())));
    while (Stream.size() % 8 != 0 && static_cast<int>(Stream.size()) < CapacityBits) Stream.push_back(0);
    for (bool First = true; static_cast<int>(Stream.size()) + 8 <= CapacityBits; First = !First) Append(First ? 0xEC : 0x11, 8);
    while (static_cast<int>(Stream.size()) < CapacityBits) Stream.push_back(0);

    // Bits fill each codeword from the top, so a short last one has its unused low bits at zero.
    std::vector<std::uint8_t> Codewords((Stream.size() + 7) / 8, 0);
    for (std::size_t I = 0; I < Stream.size(); ++I)
        if (Stream[I]) Codewords[I / 8] |= static_cast<std::uint8_t>(0x80U >> (I % 8));
    return Codewords;
}

// Runs up and down through column pairs from the right edge, reading the codewords as one stream,
// high bit first. The symbol must be square, as Size serves for rows and columns; free modules
// beyond Bits keep their value.
void PlaceBits(ModuleMatrix& Symbol, const std::vector<std::uint8_t>& Function, std::span<const std::uint8_t> Codewords,
               int Bits, int SkipColumn) {
    const int Size = Symbol.Columns;
    int Next = 0;
    bool Upward = true;
    for (int Right = Size - 1; Right >= 1; Right -= 2, Upward = !Upward) {
        // Shifts this pair and all later ones left by one. With Size 21 and SkipColumn 6, Right
        // runs 20, 18, ... 8, then 5, 3, 1. A SkipColumn of 0 never matches.
        if (Right == SkipColumn) --Right;
        for (int Step = 0; Step < Size; ++Step) {
            const int Row = Upward ? Size - 1 - Step : Step;
            for (int Column : {Right, Right - 1}) {
                const std::size_t At = static_cast<std::size_t>(Row) * Size + Column;
                // A function module uses up no bit; the next free module takes it.
                if (Function[At] || Next >= Bits) continue;
                Symbol.Dark[At] = (Codewords[static_cast<std::size_t>(Next / 8)] >> (7 - Next % 8)) & 1U;
                ++Next;
            }
        }
    }
}

}  // namespace quorvel::qr
