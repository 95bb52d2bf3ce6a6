// Code 128 with automatic code sets (ISO/IEC 15417): the fewest symbol characters for the
// data over sets A, B and C, their changes, the shift and FNC4. The standard's annex gives
// a rule of thumb for the set choice that is not always the shortest; this is a shortest
// path over (position, code set, FNC4 latch), every step the symbol characters it writes.
//
// The forms used, read the same way by the decoders we test with:
//   a data character of the current set, or SHIFT and one of the other set (A <-> B);
//   FNC4 before a data character (or before its SHIFT) adds 128 to its byte, or takes
//   128 off while the latch is on; FNC4 FNC4 turns the latch on or off (sets A and B);
//   set C writes two digits per character and is entered only with the latch off, since
//   decoders differ on whether the latch covers set C;
//   FNC1 stands for itself in every set; a leading FNC1 directly follows the start.
#include "Code128Auto.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "Catalogue.h"
#include "EngineError.h"

namespace quorvel {

namespace {

enum CodeSet : int { SetA, SetB, SetC };

constexpr std::array<int, 3> StartValue{code128::StartA, code128::StartB, code128::StartC};

// Bytes 0-95 are set A (0-31 as values 64-95), 32-127 set B (ISO/IEC 15417, Table 1).
constexpr bool InSet(int Set, int Base) { return Set == SetA ? Base < 96 : Base >= 32 && Base < 128; }
constexpr int ValueIn(int Set, int Base) { return Set == SetA && Base < 32 ? Base + 64 : Base - 32; }
static_assert(ValueIn(SetA, 0) == 64 && ValueIn(SetA, 95) == 63 && ValueIn(SetB, 127) == 95);
static_assert(InSet(SetA, 95) && !InSet(SetA, 96) && InSet(SetB, 32) && !InSet(SetB, 31));
constexpr int Fnc4Of(int Set) { return Set == SetA ? code128::Fnc4InA : code128::Fnc4InB; }
constexpr int ChangeTo(int Set) {
    return Set == SetA ? code128::CodeA : Set == SetB ? code128::CodeB : code128::CodeC;
}

constexpr bool IsDigit(int X) { return X >= '0' && X <= '9'; }

// The states at one position: each set with the FNC4 latch off and on, but for set C,
// which is never entered under the latch.
constexpr int StateCount = 5;
constexpr int StateOf(int Set, int Latch) { return Set * 2 + Latch; }
constexpr int SetOf(int State) { return State / 2; }
constexpr int LatchOf(int State) { return State % 2; }
constexpr int StateC = StateOf(SetC, 0);

constexpr int Unreached = INT_MAX / 4;  // stays out of reach when a few steps are added

// A state's back-pointer at a position: the state there that a code set or latch change
// came from, or Arrived: it was reached by a data character (or is the start).
constexpr std::uint32_t Arrived = 7;
constexpr int PointerBits = 3;

// The steps that write no data (code set changes, FNC4 FNC4) settle a position's costs.
// Among equally short symbols the first relaxation that reaches a cost wins, in the order
// below (rounds over the states until nothing changes); files and tests hold the symbols
// that order gives, so it is kept exactly. The outcome depends only on the costs as they
// arrive relative to the lowest: no state is more than 3 from it once settled, so costs 4
// and more above it act alike. Sets A and B are reached at every position after the start
// (any byte and FNC1 can be written there), set C not always; so a table over the relative
// costs (0-3, 4 for more, and 5 for set C unreached) holds every outcome past the start:
// per state its cost above the lowest arrival and its back-pointer.
constexpr int Beyond = 4;
constexpr int Levels = Beyond + 1;
constexpr int LevelsOfC = Levels + 1;
constexpr std::size_t SettleCount = Levels * Levels * Levels * Levels * LevelsOfC;

// One settled row: the cost above the lowest arrival in 3 bits per state, then the
// back-pointers in 3 bits per state.
constexpr int CostBits = 3;
constexpr int PointersAt = StateCount * CostBits;

constexpr std::uint32_t SettleRow(const std::array<int, StateCount>& Arrival) {
    int Cost[StateCount];
    std::uint32_t From[StateCount];
    for (int S = 0; S < StateCount; ++S) {
        Cost[S] = Arrival[static_cast<std::size_t>(S)];
        From[S] = Arrived;
    }
    for (bool Changed = true; Changed;) {
        Changed = false;
        for (int S = 0; S < StateCount; ++S) {
            if (Cost[S] == Unreached) continue;
            const int Set = SetOf(S), Latch = LatchOf(S);
            for (int To = SetA; To <= SetC; ++To) {
                if (To == Set || (To == SetC && Latch)) continue;
                const int T = StateOf(To, Latch);
                if (Cost[S] + 1 < Cost[T]) Cost[T] = Cost[S] + 1, From[T] = static_cast<std::uint32_t>(S), Changed = true;
            }
            if (Set == SetC) continue;
            const int T = StateOf(Set, 1 - Latch);
            if (Cost[S] + 2 < Cost[T]) Cost[T] = Cost[S] + 2, From[T] = static_cast<std::uint32_t>(S), Changed = true;
        }
    }
    std::uint32_t Row = 0;
    for (int S = 0; S < StateCount; ++S) {
        Row |= static_cast<std::uint32_t>(Cost[S] > 6 ? 7 : Cost[S]) << (S * CostBits);
        Row |= From[S] << (PointersAt + S * PointerBits);
    }
    return Row;
}

constexpr auto SettleTable = [] {
    std::array<std::uint32_t, SettleCount> Table{};
    for (std::size_t I = 0; I < SettleCount; ++I) {
        std::array<int, StateCount> Arrival{};
        std::size_t Rest = I;
        for (int S = 0; S < StateC; ++S, Rest /= Levels) Arrival[static_cast<std::size_t>(S)] = static_cast<int>(Rest % Levels);
        Arrival[StateC] = Rest == Levels ? Unreached : static_cast<int>(Rest);
        Table[I] = SettleRow(Arrival);
    }
    return Table;
}();

// The start: every set's start character, no latch.
constexpr std::uint32_t StartRow = SettleRow({0, Unreached, 0, Unreached, 0});
// Each latched state is FNC4 FNC4 away from its set.
static_assert(StartRow == (0u | 2u << 3 | 0u << 6 | 2u << 9 | 0u << 12 |
                           (Arrived | 0u << 3 | Arrived << 6 | 2u << 9 | Arrived << 12) << PointersAt));

// The symbol characters a data character costs in sets A and B with the latch off and
// on: the character or a SHIFT and it, after one FNC4 if its high bit is not the latch's.
// Two bits per state, FNC1 (last) one character everywhere.
constexpr auto DataLength = [] {
    std::array<std::uint8_t, Code128Fnc1 + 1> Table{};
    for (int X = 0; X < Code128Fnc1; ++X)
        for (int S = 0; S < StateC; ++S) {
            const int Length = 1 + ((X >= 128) != (LatchOf(S) == 1)) + !InSet(SetOf(S), X & 0x7F);
            Table[static_cast<std::size_t>(X)] |= static_cast<std::uint8_t>(Length << (S * 2));
        }
    Table[Code128Fnc1] = 0b01010101;
    return Table;
}();

constexpr int SymbolOf(int X) { return X; }
constexpr int SymbolOf(char C) { return static_cast<unsigned char>(C); }

// Back-pointers of a few dozen positions stay on the stack.
constexpr std::size_t LocalPositions = 128;

template <typename Symbol>
std::vector<int> ShortestValues(std::span<const Symbol> Input) {
    const std::size_t N = Input.size();
    const auto At = [Input](std::size_t I) { return SymbolOf(Input[I]); };

    std::array<std::uint16_t, LocalPositions> LocalBack;
    std::vector<std::uint16_t> HeapBack;
    std::uint16_t* Back = LocalBack.data();
    if (N + 1 > LocalPositions) {
        HeapBack.resize(N + 1);
        Back = HeapBack.data();
    }

    std::array<int, StateCount> Cost{};
    const auto Keep = [&](std::uint32_t Row, int Lowest, std::size_t Pos) {
        for (int S = 0; S < StateCount; ++S)
            Cost[static_cast<std::size_t>(S)] = Lowest + static_cast<int>((Row >> (S * CostBits)) & 7);
        Back[Pos] = static_cast<std::uint16_t>(Row >> PointersAt);
    };

    // The start character of each set, and a leading FNC1 right after it: in first place
    // it marks GS1-128, so nothing may come between.
    const bool LeadingFnc1 = N > 0 && At(0) == Code128Fnc1;
    const std::size_t First = LeadingFnc1 ? 1 : 0;
    const int Start = LeadingFnc1 ? 2 : 1;
    Keep(StartRow, Start, First);

    // Set C reaches a position by FNC1 or by two digits from the one before last.
    int PairArrival = Unreached;
    for (std::size_t Pos = First; Pos < N; ++Pos) {
        const int X = At(Pos);
        const unsigned Length = DataLength[static_cast<std::size_t>(X)];
        std::array<int, StateCount> Arrival;
        for (int S = 0; S < StateC; ++S)
            Arrival[static_cast<std::size_t>(S)] = Cost[static_cast<std::size_t>(S)] + static_cast<int>((Length >> (S * 2)) & 3);
        Arrival[StateC] = X == Code128Fnc1 ? Cost[StateC] + 1 : PairArrival;
        PairArrival = Pos + 1 < N && IsDigit(X) && IsDigit(At(Pos + 1)) ? Cost[StateC] + 1 : Unreached;
        const int Lowest = std::min({Arrival[0], Arrival[1], Arrival[2], Arrival[3], Arrival[4]});
        std::size_t Index = static_cast<std::size_t>(std::min(Arrival[StateC] - Lowest, Beyond) + (Arrival[StateC] >= Unreached));
        for (int S = StateC - 1; S >= 0; --S)
            Index = Index * Levels + static_cast<std::size_t>(std::min(Arrival[static_cast<std::size_t>(S)] - Lowest, Beyond));
        Keep(SettleTable[Index], Lowest, Pos + 1);
    }

    int State = 0;
    for (int S = 1; S < StateCount; ++S)
        if (Cost[static_cast<std::size_t>(S)] < Cost[static_cast<std::size_t>(State)]) State = S;

    // Back from the end, each step's values written last first.
    std::vector<int> Values(static_cast<std::size_t>(Cost[static_cast<std::size_t>(State)]));
    auto Out = Values.end();
    const auto Put = [&Out](int Value) { *--Out = Value; };
    for (std::size_t Pos = N;;) {
        const std::uint32_t From = (Back[Pos] >> (State * PointerBits)) & 7;
        const int Set = SetOf(State);
        if (From != Arrived) {
            if (SetOf(static_cast<int>(From)) == Set) {
                Put(Fnc4Of(Set));
                Put(Fnc4Of(Set));
            } else {
                Put(ChangeTo(Set));
            }
            State = static_cast<int>(From);
            continue;
        }
        if (Pos == First) {
            if (LeadingFnc1) Put(code128::Fnc1);
            Put(StartValue[static_cast<std::size_t>(Set)]);
            break;
        }
        const int X = At(Pos - 1);
        if (X == Code128Fnc1) {
            Put(code128::Fnc1);
            --Pos;
        } else if (Set == SetC) {
            Put((At(Pos - 2) - '0') * 10 + (X - '0'));
            Pos -= 2;
        } else {
            const int Base = X & 0x7F;
            const bool Toggle = (X >= 128) != (LatchOf(State) == 1);
            if (InSet(Set, Base)) {
                Put(ValueIn(Set, Base));
            } else {
                Put(ValueIn(Set == SetA ? SetB : SetA, Base));
                Put(code128::Shift);
            }
            if (Toggle) Put(Fnc4Of(Set));
            --Pos;
        }
    }
    return Values;
}

}  // namespace

std::vector<int> Code128ShortestValues(std::span<const int> Input) {
    for (int X : Input)
        if (X < 0 || X > Code128Fnc1) throw EngineError(MessageId::Internal);
    return ShortestValues(Input);
}

std::vector<int> Code128ShortestValues(std::string_view Data) {
    return ShortestValues(std::span<const char>(Data.data(), Data.size()));
}

std::string EncodeCode128Auto(const std::string& Data, std::string& Text) {
    Text = Data;
    return Code128PatternOf(Code128ShortestValues(std::string_view(Data)));
}

// The catalogue's uniform entry.
namespace encoders {

std::string Code128Auto(TBarType, const std::string& Data, TCheckSum, std::string& Text, const SymbologyOptions&) {
    return EncodeCode128Auto(Data, Text);
}

}  // namespace encoders

}  // namespace quorvel
