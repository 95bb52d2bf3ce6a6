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
#include <cstring>

#include "BarDef.h"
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
// and more above it act alike (Beyond). Sets A and B are reached at every position after
// the start (any byte and FNC1 can be written there), set C not always.
constexpr int Beyond = 4;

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

// The search runs as an automaton over the settled costs relative to the lowest, which
// take few shapes: a state is those costs (0-3 each, see SettleRow) and the arrival
// of set C by the digit pair under way, relative too. One step per input symbol is then
// one look-up of the next state, the cost it adds and the back-pointers, made at compile
// time by SettleRow's own rounds; so the symbols chosen are the same.
//
// The kinds of input symbol: the six of DataLength (by high bit and base range), a digit
// followed by a digit (it starts a pair), and FNC1. A digit's kind plus one is its kind
// when a digit follows.
enum InputKind : int { Control, Low, DigitPair, Lower, HighControl, HighLow, HighLower, Fnc1Kind, KindCount };
constexpr std::array<int, KindCount> KindSample{0, 32, '0', 96, 128, 160, 224, Code128Fnc1};
static_assert(KindSample[Low + 1] == '0' && DigitPair == Low + 1);

constexpr int KindOf(int X) {
    if (X == Code128Fnc1) return Fnc1Kind;
    const int Base = X & 0x7F;
    if (X >= 128) return Base < 32 ? HighControl : Base < 96 ? HighLow : HighLower;
    return Base < 32 ? Control : Base < 96 ? Low : Lower;
}
// A symbol's kind (its first one, that of a digit not followed by one) and a bit for a
// digit: a digit whose next symbol is one too is of the kind after (DigitPair).
constexpr std::uint32_t KindBits = 7, DigitShift = 3, DigitBit = 1U << DigitShift;
static_assert(KindCount - 1 <= KindBits);
constexpr auto KindAndDigit = [] {
    std::array<std::uint8_t, Code128Fnc1 + 1> Table{};
    for (int X = 0; X <= Code128Fnc1; ++X) Table[static_cast<std::size_t>(X)] = static_cast<std::uint8_t>(KindOf(X) | (IsDigit(X) ? DigitBit : 0));
    return Table;
}();

// Every symbol of a kind costs the same in every state.
static_assert([] {
    for (int X = 0; X <= Code128Fnc1; ++X)
        if (DataLength[static_cast<std::size_t>(X)] != DataLength[static_cast<std::size_t>(KindSample[KindOf(X)])]) return false;
    return true;
}());

// An automaton state: the settled costs above the lowest, and the pair's arrival above
// it (NoPair when no pair ends at the next position).
constexpr int NoPair = Unreached;
struct SearchState {
    std::array<int, StateCount> Cost{};
    int Pair = NoPair;
    constexpr bool operator==(const SearchState&) const = default;
};

// One step of the search from relative costs, as the position loop did it: the settled
// row of the arrivals, the lowest arrival (the cost added) and the next state.
struct SearchStep {
    SearchState Next;
    int Lowest = 0;
    std::uint32_t Back = 0;
};
constexpr SearchStep StepOf(const SearchState& From, int Kind) {
    const int X = KindSample[static_cast<std::size_t>(Kind)];
    const unsigned Length = DataLength[static_cast<std::size_t>(X)];
    std::array<int, StateCount> Arrival{};
    for (int S = 0; S < StateC; ++S)
        Arrival[static_cast<std::size_t>(S)] = From.Cost[static_cast<std::size_t>(S)] + static_cast<int>((Length >> (S * 2)) & 3);
    Arrival[StateC] = X == Code128Fnc1 ? From.Cost[StateC] + 1 : From.Pair;
    const int PairArrival = Kind == DigitPair ? From.Cost[StateC] + 1 : Unreached;
    const int Lowest = std::min({Arrival[0], Arrival[1], Arrival[2], Arrival[3], Arrival[4]});
    std::array<int, StateCount> Relative{};
    for (int S = 0; S < StateCount; ++S) {
        const int Cost = Arrival[static_cast<std::size_t>(S)];
        Relative[static_cast<std::size_t>(S)] = Cost >= Unreached ? Unreached : std::min(Cost - Lowest, Beyond);
    }
    const std::uint32_t Row = SettleRow(Relative);
    SearchStep Step;
    for (int S = 0; S < StateCount; ++S) Step.Next.Cost[static_cast<std::size_t>(S)] = static_cast<int>((Row >> (S * CostBits)) & 7);
    Step.Next.Pair = PairArrival == Unreached ? NoPair : PairArrival - Lowest;
    Step.Lowest = Lowest;
    Step.Back = Row >> PointersAt;
    return Step;
}

constexpr SearchState StartState{{0, 2, 0, 2, 0}, NoPair};
static_assert([] {
    for (int S = 0; S < StateCount; ++S)
        if (StartState.Cost[static_cast<std::size_t>(S)] != static_cast<int>((StartRow >> (S * CostBits)) & 7)) return false;
    return true;
}());

// The states reachable from the start, found breadth first; the start is state 0.
constexpr std::size_t MaxSearchStates = 512;
struct SearchStates {
    std::array<SearchState, MaxSearchStates> States{};
    std::size_t Count = 0;
};
constexpr std::size_t IndexOf(const SearchStates& All, const SearchState& State) {
    for (std::size_t I = 0; I < All.Count; ++I)
        if (All.States[I] == State) return I;
    return All.Count;
}
constexpr SearchStates Reachable = [] {
    SearchStates All;
    All.States[All.Count++] = StartState;
    for (std::size_t I = 0; I < All.Count; ++I)
        for (int Kind = 0; Kind < KindCount; ++Kind) {
            const SearchState Next = StepOf(All.States[I], Kind).Next;
            if (IndexOf(All, Next) != All.Count) continue;
            if (All.Count == MaxSearchStates) throw "more search states than room";  // a compile error
            All.States[All.Count++] = Next;
        }
    return All;
}();

// A transition: the back-pointers (15 bits, the low half with its top bit clear, so that
// the half alone is them), the cost added plus one (4 bits: a pair in set C can arrive
// below the lowest cost of the position before), and the next state's first entry in the
// table (the state times KindCount), so that a step is one look-up.
constexpr int AddedAt = 16;
constexpr int NextAt = AddedAt + 4;
static_assert(StateCount * PointerBits < AddedAt);
static_assert(Reachable.Count * KindCount < (std::size_t{1} << (32 - NextAt)));

constexpr auto Transitions = [] {
    std::array<std::uint32_t, Reachable.Count * KindCount> Table{};
    for (std::size_t I = 0; I < Reachable.Count; ++I)
        for (int Kind = 0; Kind < KindCount; ++Kind) {
            const SearchStep Step = StepOf(Reachable.States[I], Kind);
            if (Step.Lowest < -1 || Step.Lowest > 14) throw "a step adds a cost out of range";  // a compile error
            for (int Cost : Step.Next.Cost)
                if (Cost > 3) throw "a settled cost out of range";  // a compile error
            Table[I * KindCount + static_cast<std::size_t>(Kind)] =
                Step.Back | static_cast<std::uint32_t>(Step.Lowest + 1) << AddedAt |
                static_cast<std::uint32_t>(IndexOf(Reachable, Step.Next) * KindCount) << NextAt;
        }
    return Table;
}();

// Where each state ends best: the first of the lowest costs, and its cost above the lowest.
constexpr auto Endings = [] {
    std::array<std::uint8_t, Reachable.Count> Table{};
    for (std::size_t I = 0; I < Reachable.Count; ++I) {
        const auto& Cost = Reachable.States[I].Cost;
        int Best = 0;
        for (int S = 1; S < StateCount; ++S)
            if (Cost[static_cast<std::size_t>(S)] < Cost[static_cast<std::size_t>(Best)]) Best = S;
        Table[I] = static_cast<std::uint8_t>(Best | Cost[static_cast<std::size_t>(Best)] << 4);
    }
    return Table;
}();

// Two input symbols per look-up, for the chain of dependent look-ups that the search is:
// from a state's first entry here (the state times KindCount squared) and the kinds of the
// next two symbols, the first entry of the state after both. What the two steps add and
// point back to comes from Transitions, beside the chain, which waits on this one only.
constexpr std::size_t PairKinds = KindCount * KindCount;
static_assert(Reachable.Count * PairKinds <= 0xFFFF);
constexpr auto PairSteps = [] {
    std::array<std::uint16_t, Reachable.Count * PairKinds> Table{};
    for (std::size_t I = 0; I < Reachable.Count; ++I)
        for (std::size_t First = 0; First < KindCount; ++First)
            for (std::size_t Second = 0; Second < KindCount; ++Second) {
                const std::uint32_t Middle = Transitions[I * KindCount + First] >> NextAt;
                const std::uint32_t After = Transitions[Middle + Second] >> NextAt;
                Table[I * PairKinds + First * KindCount + Second] = static_cast<std::uint16_t>(After * KindCount);
            }
    return Table;
}();

// The input symbols as the search reads them: of ints, of bytes, and of bytes where GS
// stands for FNC1.
struct IntSymbols {
    std::span<const int> Input;
    int operator()(std::size_t I) const { return Input[I]; }
};
struct ByteSymbols {
    std::string_view Data;
    int operator()(std::size_t I) const { return static_cast<unsigned char>(Data[I]); }
};
struct GsAsFnc1Symbols {
    std::string_view Data;
    int operator()(std::size_t I) const { return Data[I] == '\x1D' ? Code128Fnc1 : static_cast<unsigned char>(Data[I]); }
};

// Back-pointers of a few dozen positions stay on the stack.
constexpr std::size_t LocalPositions = 128;

// The shortest symbol for the N input symbols that At reads: Begin(Count) once with the
// number of values, then Put(Value) for each, last first.
template <typename Reader, typename Sink>
void ShortestValues(std::size_t N, Reader At, Sink& Out) {
    std::array<std::uint16_t, LocalPositions> LocalBack;
    std::vector<std::uint16_t> HeapBack;
    std::uint16_t* Back = LocalBack.data();
    if (N + 1 > LocalPositions) {
        HeapBack.resize(N + 1);
        Back = HeapBack.data();
    }

    // The start character of each set, and a leading FNC1 right after it: in first place
    // it marks GS1-128, so nothing may come between.
    const bool LeadingFnc1 = N > 0 && At(0) == Code128Fnc1;
    const std::size_t First = LeadingFnc1 ? 1 : 0;
    std::size_t Count = LeadingFnc1 ? 2 : 1;
    Back[First] = static_cast<std::uint16_t>(StartRow >> PointersAt);

    // Each step's kind is known ahead of the step, so only the look-up of the next state
    // waits on the one before; two symbols at a time, that chain is half as long. Each
    // symbol is read once, as its kind and whether it is a digit, and its kind taken with
    // the one after it.
    const auto CodeAt = [&At](std::size_t Pos) { return KindAndDigit[static_cast<std::size_t>(At(Pos))]; };
    const auto PairedKind = [](std::uint32_t Code, std::uint32_t After) { return (Code & KindBits) + ((Code & After) >> DigitShift); };
    constexpr std::uint32_t NoSymbol = 0;
    std::uint32_t Entry = 0;  // the state's first entry in PairSteps: the start's
    std::size_t Pos = First;
    const auto TwoSteps = [&](std::uint32_t X, std::uint32_t Y, std::uint32_t Z) {
        const std::uint32_t Kind = PairedKind(X, Y), Next = PairedKind(Y, Z);
        const std::uint32_t Step = Transitions[Entry / KindCount + Kind];
        const std::uint32_t Then = Transitions[(Step >> NextAt) + Next];
        Back[Pos + 1] = static_cast<std::uint16_t>(Step);
        Back[Pos + 2] = static_cast<std::uint16_t>(Then);
        Count += ((Step >> AddedAt) & 15) + ((Then >> AddedAt) & 15);
        Entry = PairSteps[Entry + Kind * KindCount + Next];
    };
    std::uint32_t X = Pos < N ? CodeAt(Pos) : NoSymbol;
    for (; Pos + 2 < N; Pos += 2) {
        const std::uint32_t Z = CodeAt(Pos + 2);
        TwoSteps(X, CodeAt(Pos + 1), Z);
        X = Z;
    }
    if (Pos + 1 < N) {
        TwoSteps(X, CodeAt(Pos + 1), NoSymbol);
    } else if (Pos < N) {
        const std::uint32_t Step = Transitions[Entry / KindCount + PairedKind(X, NoSymbol)];
        Back[Pos + 1] = static_cast<std::uint16_t>(Step);
        Count += (Step >> AddedAt) & 15;
        Entry = (Step >> NextAt) * KindCount;
    }
    Count -= N - First;
    const unsigned Ending = Endings[Entry / PairKinds];
    int State = static_cast<int>(Ending & 15);
    Count += Ending >> 4;

    // Back from the end, each step's values written last first.
    Out.Begin(Count);
    for (std::size_t Pos = N;;) {
        const std::uint32_t From = (Back[Pos] >> (State * PointerBits)) & 7;
        const int Set = SetOf(State);
        if (From != Arrived) {
            if (SetOf(static_cast<int>(From)) == Set) {
                Out.Put(Fnc4Of(Set));
                Out.Put(Fnc4Of(Set));
            } else {
                Out.Put(ChangeTo(Set));
            }
            State = static_cast<int>(From);
            continue;
        }
        if (Pos == First) {
            if (LeadingFnc1) Out.Put(code128::Fnc1);
            Out.PutStart(StartValue[static_cast<std::size_t>(Set)]);
            break;
        }
        const int X = At(Pos - 1);
        if (X == Code128Fnc1) {
            Out.Put(code128::Fnc1);
            --Pos;
        } else if (Set == SetC) {
            Out.Put((At(Pos - 2) - '0') * 10 + (X - '0'));
            Pos -= 2;
        } else {
            const int Base = X & 0x7F;
            const bool Toggle = (X >= 128) != (LatchOf(State) == 1);
            if (InSet(Set, Base)) {
                Out.Put(ValueIn(Set, Base));
            } else {
                Out.Put(ValueIn(Set == SetA ? SetB : SetA, Base));
                Out.Put(code128::Shift);
            }
            if (Toggle) Out.Put(Fnc4Of(Set));
            --Pos;
        }
    }
}

// The values into a vector.
class ValuesSink {
public:
    void Begin(std::size_t Count) {
        Values.resize(Count);
        Out = Values.end();
    }
    void Put(int Value) { *--Out = Value; }
    void PutStart(int Value) { Put(Value); }
    std::vector<int> Values;

private:
    std::vector<int>::iterator Out;
};

// The pattern straight from the values, last first: each value's place and so its weight
// in the check sum are known from the count. The start character, at place 0, weighs 1,
// the value at place I > 0 weighs I; the sum is taken modulo 103 once at the end (values
// stay below 106, so the 64-bit sum cannot overflow for any data that fits in memory).
class PatternSink {
public:
    void Begin(std::size_t Count) {
        Pattern = std::string(Code128PatternLength(Count), ' ');
        Place = Count;
    }
    void Put(int Value) {
        --Place;
        std::memcpy(Pattern.data() + Place * Code128SymbolElements,
                    Code128ValuePieces[static_cast<std::size_t>(Value)].data(), Code128SymbolElements);
        Sum += static_cast<std::uint64_t>(Value) * Place;
    }
    void PutStart(int Value) {
        Put(Value);
        Sum += static_cast<std::uint64_t>(Value);
    }
    std::string Finish() {
        if (Place != 0) throw EngineError(MessageId::Internal);
        char* const Check = Pattern.data() + (Pattern.size() - Code128StopPiece.size() - Code128SymbolElements);
        std::memcpy(Check, Code128ValuePieces[static_cast<std::size_t>(Sum % 103)].data(), Code128SymbolElements);
        std::memcpy(Check + Code128SymbolElements, Code128StopPiece.data(), Code128StopPiece.size());
        return std::move(Pattern);
    }

private:
    std::string Pattern;
    std::size_t Place = 0;
    std::uint64_t Sum = 0;
};

}  // namespace

std::vector<int> Code128ShortestValues(std::span<const int> Input) {
    for (int X : Input)
        if (X < 0 || X > Code128Fnc1) throw EngineError(MessageId::Internal);
    ValuesSink Out;
    ShortestValues(Input.size(), IntSymbols{Input}, Out);
    return std::move(Out.Values);
}

std::vector<int> Code128ShortestValues(std::string_view Data) {
    ValuesSink Out;
    ShortestValues(Data.size(), ByteSymbols{Data}, Out);
    return std::move(Out.Values);
}

std::string Code128ShortestPatternGsAsFnc1(std::string_view Data) {
    PatternSink Out;
    ShortestValues(Data.size(), GsAsFnc1Symbols{Data}, Out);
    return Out.Finish();
}

std::string EncodeCode128Auto(const std::string& Data, std::string& Text) {
    Text = Data;
    PatternSink Out;
    ShortestValues(Data.size(), ByteSymbols{Data}, Out);
    return Out.Finish();
}

// The catalogue's uniform entry.
namespace encoders {

std::string Code128Auto(TBarType, const std::string& Data, TCheckSum, std::string& Text, const SymbologyOptions&) {
    return EncodeCode128Auto(Data, Text);
}

}  // namespace encoders

}  // namespace quorvel
