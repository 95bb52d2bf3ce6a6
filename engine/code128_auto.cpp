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
constexpr int SetCount = 3;
constexpr int StatesPerPosition = SetCount * 2;  // the sets, each with the latch off and on
constexpr int Unreached = INT_MAX;

constexpr std::array<int, SetCount> StartValue{code128::StartA, code128::StartB, code128::StartC};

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

// How a state was reached: the state before and the values written on the way.
struct Step {
    std::size_t From = SIZE_MAX;
    std::array<int, 3> Values{};
    int Count = 0;
};

struct ShortestPath {
    std::vector<int> Cost;
    std::vector<Step> Steps;

    explicit ShortestPath(std::size_t States) : Cost(States, Unreached), Steps(States) {}

    bool Relax(std::size_t From, std::size_t To, std::initializer_list<int> Values) {
        const int Candidate = Cost[From] + static_cast<int>(Values.size());
        if (Candidate >= Cost[To]) return false;
        Cost[To] = Candidate;
        Step& S = Steps[To];
        S.From = From;
        S.Count = 0;
        for (int V : Values) S.Values[static_cast<std::size_t>(S.Count++)] = V;
        return true;
    }
};

constexpr std::size_t StateIndex(std::size_t Position, int Set, int Latch) {
    return Position * StatesPerPosition + static_cast<std::size_t>(Set * 2 + Latch);
}

}  // namespace

std::vector<int> Code128ShortestValues(std::span<const int> Input) {
    for (int X : Input)
        if (X < 0 || X > Code128Fnc1) throw EngineError(MessageId::Internal);
    const std::size_t N = Input.size();
    ShortestPath Path((N + 1) * StatesPerPosition);

    // The start character of each set, and a leading FNC1 right after it: in first place
    // it marks GS1-128, so nothing may come between.
    const bool LeadingFnc1 = N > 0 && Input[0] == Code128Fnc1;
    const std::size_t First = LeadingFnc1 ? 1 : 0;
    for (int Set = SetA; Set < SetCount; ++Set) {
        const std::size_t To = StateIndex(First, Set, 0);
        Path.Cost[To] = LeadingFnc1 ? 2 : 1;
        Path.Steps[To].Values = {StartValue[static_cast<std::size_t>(Set)], code128::Fnc1, 0};
        Path.Steps[To].Count = LeadingFnc1 ? 2 : 1;
    }

    for (std::size_t Pos = First; Pos <= N; ++Pos) {
        // Steps that write no data: code set changes and FNC4 latch changes. Their costs are
        // positive, so a few rounds over the six states settle them.
        for (bool Changed = true; Changed;) {
            Changed = false;
            for (int Set = SetA; Set < SetCount; ++Set)
                for (int Latch = 0; Latch < 2; ++Latch) {
                    const std::size_t From = StateIndex(Pos, Set, Latch);
                    if (Path.Cost[From] == Unreached) continue;
                    for (int To = SetA; To < SetCount; ++To)
                        if (To != Set && !(To == SetC && Latch))
                            Changed |= Path.Relax(From, StateIndex(Pos, To, Latch), {ChangeTo(To)});
                    if (Set != SetC)
                        Changed |= Path.Relax(From, StateIndex(Pos, Set, 1 - Latch), {Fnc4Of(Set), Fnc4Of(Set)});
                }
        }
        if (Pos == N) break;

        const int X = Input[Pos];
        for (int Set = SetA; Set < SetCount; ++Set)
            for (int Latch = 0; Latch < 2; ++Latch) {
                const std::size_t From = StateIndex(Pos, Set, Latch);
                if (Path.Cost[From] == Unreached) continue;
                if (X == Code128Fnc1) {
                    Path.Relax(From, StateIndex(Pos + 1, Set, Latch), {code128::Fnc1});
                } else if (Set == SetC) {
                    if (Pos + 1 < N && IsDigit(X) && IsDigit(Input[Pos + 1]))
                        Path.Relax(From, StateIndex(Pos + 2, SetC, 0), {(X - '0') * 10 + (Input[Pos + 1] - '0')});
                } else {
                    const int Base = X & 0x7F;
                    const bool Toggle = (X >= 128) != (Latch == 1);  // one FNC4 before the character
                    const std::size_t To = StateIndex(Pos + 1, Set, Latch);
                    const int Other = Set == SetA ? SetB : SetA;
                    if (InSet(Set, Base)) {
                        if (Toggle) Path.Relax(From, To, {Fnc4Of(Set), ValueIn(Set, Base)});
                        else Path.Relax(From, To, {ValueIn(Set, Base)});
                    } else if (Toggle) {
                        Path.Relax(From, To, {Fnc4Of(Set), code128::Shift, ValueIn(Other, Base)});
                    } else {
                        Path.Relax(From, To, {code128::Shift, ValueIn(Other, Base)});
                    }
                }
            }
    }

    std::size_t Best = StateIndex(N, SetA, 0);
    for (int Set = SetA; Set < SetCount; ++Set)
        for (int Latch = 0; Latch < 2; ++Latch)
            if (Path.Cost[StateIndex(N, Set, Latch)] < Path.Cost[Best]) Best = StateIndex(N, Set, Latch);

    std::vector<int> Values;
    Values.reserve(static_cast<std::size_t>(Path.Cost[Best]));
    for (std::size_t At = Best; At != SIZE_MAX; At = Path.Steps[At].From) {
        const Step& S = Path.Steps[At];
        for (int I = S.Count - 1; I >= 0; --I) Values.push_back(S.Values[static_cast<std::size_t>(I)]);
    }
    std::reverse(Values.begin(), Values.end());
    return Values;
}

std::vector<int> Code128ShortestValues(std::string_view Data) {
    std::vector<int> Input(Data.size());
    std::ranges::transform(Data, Input.begin(), [](char C) { return static_cast<int>(static_cast<unsigned char>(C)); });
    return Code128ShortestValues(std::span<const int>(Input));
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
