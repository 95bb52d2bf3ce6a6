// Data Matrix ECC 200 (ISO/IEC 16022): the encodation with the fewest codewords over ASCII,
// C40, Text, X12, EDIFACT and Base 256, found by a shortest path over byte positions and
// encodation modes; the smallest size that holds it (or the one asked for); Reed-Solomon
// blocks interleaved; the codewords placed by the standard's module placement.
#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "MatrixCommon.h"

namespace quorvel {

namespace {

struct DataMatrixSize {
    int Rows, Columns;
    int RegionRows, RegionColumns;  // data region without its finder and timing edges
    int DataCodewords, EccCodewords, Blocks;
};

// ECC 200 symbol attributes (ISO/IEC 16022, Table 7): squares, then rectangles.
constexpr std::array<DataMatrixSize, 30> Sizes{{
    {10, 10, 8, 8, 3, 5, 1},        {12, 12, 10, 10, 5, 7, 1},      {14, 14, 12, 12, 8, 10, 1},
    {16, 16, 14, 14, 12, 12, 1},    {18, 18, 16, 16, 18, 14, 1},    /*  5 */ {20, 20, 18, 18, 22, 18, 1},
    {22, 22, 20, 20, 30, 20, 1},    {24, 24, 22, 22, 36, 24, 1},    {26, 26, 24, 24, 44, 28, 1},
    {32, 32, 14, 14, 62, 36, 1},    /* 10 */ {36, 36, 16, 16, 86, 42, 1},   {40, 40, 18, 18, 114, 48, 1},
    {44, 44, 20, 20, 144, 56, 1},   {48, 48, 22, 22, 174, 68, 1},   {52, 52, 24, 24, 204, 84, 2},
    /* 15 */ {64, 64, 14, 14, 280, 112, 2}, {72, 72, 16, 16, 368, 144, 4}, {80, 80, 18, 18, 456, 192, 4},
    {88, 88, 20, 20, 576, 224, 4},  {96, 96, 22, 22, 696, 272, 4},  /* 20 */ {104, 104, 24, 24, 816, 336, 6},
    {120, 120, 18, 18, 1050, 408, 6}, {132, 132, 20, 20, 1304, 496, 8}, {144, 144, 22, 22, 1558, 620, 10},
    {8, 18, 6, 16, 5, 7, 1},        /* 25 */ {8, 32, 6, 14, 10, 11, 1}, {12, 26, 10, 24, 16, 14, 1},
    {12, 36, 10, 16, 22, 18, 1},    {16, 36, 14, 16, 32, 24, 1},    {16, 48, 14, 22, 49, 28, 1},
}};
constexpr int SquareCount = 24;

constexpr int MappingRows(const DataMatrixSize& S) { return S.Rows - 2 * (S.Rows / (S.RegionRows + 2)); }
constexpr int MappingColumns(const DataMatrixSize& S) { return S.Columns - 2 * (S.Columns / (S.RegionColumns + 2)); }

// Every size's regions tile it, its blocks share the error correction evenly, and its
// mapping matrix holds its codewords with none or 4 modules to spare (the fixed corner).
static_assert(std::ranges::all_of(Sizes, [](const DataMatrixSize& S) {
    const int Spare = MappingRows(S) * MappingColumns(S) - 8 * (S.DataCodewords + S.EccCodewords);
    return S.Rows % (S.RegionRows + 2) == 0 && S.Columns % (S.RegionColumns + 2) == 0 && S.EccCodewords % S.Blocks == 0 &&
           (Spare == 0 || Spare == 4);
}));

// Codewords (ISO/IEC 16022, 5.2): latches from ASCII, the unlatch of C40, Text and X12,
// FNC1, Upper Shift and ECI.
enum : std::uint8_t {
    LatchC40 = 230, LatchBase256 = 231, Fnc1 = 232, UpperShift = 235, LatchX12 = 238, LatchText = 239,
    LatchEdifact = 240, Eci = 241, Unlatch = 254, Pad = 129,
};
constexpr int Fnc1Value = 256;  // FNC1 among the data's byte values

enum Scheme : std::uint8_t { Ascii, C40, Text, X12, Edifact, Base256 };
constexpr int SchemeCount = 6;

// C40 and Text values of a byte: basic set values 3-39 alone, shift sets 1-3 after their
// shift value, bytes above 127 after Upper Shift (shift 2, value 30) (ISO/IEC 16022, 5.2.5
// and Annex C). Text swaps the letters' cases.
int TripletValues(int Value, Scheme Mode, std::array<std::uint8_t, 4>& Out) {
    int N = 0;
    if (Value == Fnc1Value) {
        Out[0] = 1;
        Out[1] = 27;
        return 2;
    }
    if (Value >= 128) {
        Out[N++] = 1;
        Out[N++] = 30;
        Value -= 128;
    }
    int C = Value;
    if (Mode == Text) {
        if (C >= 'A' && C <= 'Z') C += 32;
        else if (C >= 'a' && C <= 'z') C -= 32;
    }
    if (C == ' ') Out[N++] = 3;
    else if (C >= '0' && C <= '9') Out[N++] = static_cast<std::uint8_t>(C - '0' + 4);
    else if (C >= 'A' && C <= 'Z') Out[N++] = static_cast<std::uint8_t>(C - 'A' + 14);
    else if (C < 32) Out[N++] = 0, Out[N++] = static_cast<std::uint8_t>(C);
    else if (C <= 47) Out[N++] = 1, Out[N++] = static_cast<std::uint8_t>(C - 33);
    else if (C <= 64) Out[N++] = 1, Out[N++] = static_cast<std::uint8_t>(C - 58 + 15);
    else if (C <= 95) Out[N++] = 1, Out[N++] = static_cast<std::uint8_t>(C - 91 + 22);
    else Out[N++] = 2, Out[N++] = static_cast<std::uint8_t>(C - 96);
    return N;
}

// X12 values: CR, '*', '>', space, digits and upper-case letters (ISO/IEC 16022, Table C.3).
int X12Value(int Value) {
    switch (Value) {
    case '\r': return 0;
    case '*': return 1;
    case '>': return 2;
    case ' ': return 3;
    default:
        if (Value >= '0' && Value <= '9') return Value - '0' + 4;
        if (Value >= 'A' && Value <= 'Z') return Value - 'A' + 14;
        return -1;
    }
}

bool EdifactTakes(int Value) { return Value >= 32 && Value <= 94; }

bool IsDigit(int Value) { return Value >= '0' && Value <= '9'; }

// How a state of the search was reached: from position From in scheme Before, by data in
// that scheme, by a latch or unlatch at the same position, or by EDIFACT's last values and
// its unlatch.
enum class StepKind : std::uint8_t { Data, Switch, EdifactEnd };
struct Step {
    int From = -1;
    Scheme Before = Ascii;
    StepKind Kind = StepKind::Data;
};

constexpr int Unreachable = std::numeric_limits<int>::max() / 2;

// The longest C40/Text/X12 run looked at from one position for a triplet boundary: runs
// that alternate one- and two-value characters can miss the boundary for long.
constexpr int LongestTripletRun = 24;

// The search's fewest codewords to each (position, scheme) and how each was reached.
struct Search {
    std::vector<std::array<int, SchemeCount>> Cost;
    std::vector<std::array<Step, SchemeCount>> Came;
};

// Where the data may end: back in ASCII; or, in a symbol that it fills exactly, right after
// a C40/Text/X12 triplet or with one ASCII codeword after it, no unlatch between; or after
// an EDIFACT group with at most two codewords left, which hold the rest in ASCII without
// the unlatch (ISO/IEC 16022, 5.2.5.2, 5.2.7.2 and 5.2.8.2).
enum class EndRule : std::uint8_t { Any, Exact, TwoLeft };
struct Ending {
    int Length = 0;    // codewords, the prefix included
    int Position = 0;  // where the search's path ends; the rest in ASCII
    Scheme Mode = Ascii;
    EndRule Rule = EndRule::Any;
    int BeforeTail = 0;  // codewords up to Position

    bool Fits(int Capacity) const {
        switch (Rule) {
        case EndRule::Any: return Length <= Capacity;
        case EndRule::Exact: return Length == Capacity;
        case EndRule::TwoLeft: return Length <= Capacity && Capacity - BeforeTail <= 2;
        }
        return false;
    }
};

// Writes a Base 256 run: its length (one codeword below 250, else two) and bytes, all
// scrambled by the 255-state algorithm by their position in the symbol (Annex B).
void WriteBase256(std::vector<std::uint8_t>& Words, const std::vector<std::uint8_t>& Run) {
    const std::size_t Start = Words.size();
    if (Run.size() >= 250) Words.push_back(static_cast<std::uint8_t>(Run.size() / 250 + 249));
    Words.push_back(static_cast<std::uint8_t>(Run.size() >= 250 ? Run.size() % 250 : Run.size()));
    Words.insert(Words.end(), Run.begin(), Run.end());
    for (std::size_t I = Start; I < Words.size(); ++I) {
        const unsigned Pseudo = (149U * static_cast<unsigned>(I + 1)) % 255U + 1U;
        Words[I] = static_cast<std::uint8_t>((Words[I] + Pseudo) % 256U);
    }
}

Search SearchEncodation(const std::vector<int>& Values) {
    const int N = static_cast<int>(Values.size());
    std::vector<std::array<int, SchemeCount>> Cost(static_cast<std::size_t>(N) + 1);
    std::vector<std::array<Step, SchemeCount>> Came(static_cast<std::size_t>(N) + 1);
    for (auto& Row : Cost) Row.fill(Unreachable);
    Cost[0][Ascii] = 0;
    const auto Relax = [&](int To, Scheme Mode, int Value, Step S) {
        if (Value < Cost[static_cast<std::size_t>(To)][Mode]) {
            Cost[static_cast<std::size_t>(To)][Mode] = Value;
            Came[static_cast<std::size_t>(To)][Mode] = S;
        }
    };
    std::array<std::uint8_t, 4> Scratch{};
    for (int I = 0; I <= N; ++I) {
        const auto& Here = Cost[static_cast<std::size_t>(I)];
        // Back to ASCII: an unlatch from C40, Text and X12 at a triplet boundary, EDIFACT's
        // unlatch alone in a codeword; Base 256 ends by its length.
        for (Scheme From : {C40, Text, X12}) Relax(I, Ascii, Here[From] + 1, {I, From, StepKind::Switch});
        Relax(I, Ascii, Here[Edifact] + 1, {I, Edifact, StepKind::EdifactEnd});
        Relax(I, Ascii, Here[Base256], {I, Base256, StepKind::Switch});
        if (I == N) break;
        for (Scheme To : {C40, Text, X12, Edifact}) Relax(I, To, Here[Ascii] + 1, {I, Ascii, StepKind::Switch});
        Relax(I, Base256, Here[Ascii] + 2, {I, Ascii, StepKind::Switch});

        const int V = Values[static_cast<std::size_t>(I)];
        if (Here[Ascii] < Unreachable) {
            if (I + 1 < N && IsDigit(V) && IsDigit(Values[static_cast<std::size_t>(I) + 1]))
                Relax(I + 2, Ascii, Here[Ascii] + 1, {I, Ascii, StepKind::Data});
            Relax(I + 1, Ascii, Here[Ascii] + (V >= 128 && V != Fnc1Value ? 2 : 1), {I, Ascii, StepKind::Data});
        }
        for (Scheme Mode : {C40, Text, X12}) {
            if (Here[Mode] >= Unreachable) continue;
            int Count = 0;
            for (int J = I; J < N && J < I + LongestTripletRun; ++J) {
                const int W = Values[static_cast<std::size_t>(J)];
                if (Mode == X12) {
                    if (X12Value(W) < 0) break;
                    ++Count;
                } else {
                    Count += TripletValues(W, Mode, Scratch);
                }
                if (Count % 3 == 0) {
                    Relax(J + 1, Mode, Here[Mode] + Count / 3 * 2, {I, Mode, StepKind::Data});
                    break;
                }
                // Two values left at the end of the data: a Shift 1 fills the triplet (5.2.5.2).
                if (J + 1 == N && Count % 3 == 2 && Mode != X12)
                    Relax(N, Mode, Here[Mode] + (Count + 1) / 3 * 2, {I, Mode, StepKind::Data});
            }
        }
        if (Here[Edifact] < Unreachable) {
            // Four values in three codewords; or one to three and the unlatch, padded to a
            // whole codeword, back in ASCII.
            int K = 0;
            while (K < 4 && I + K < N && EdifactTakes(Values[static_cast<std::size_t>(I + K)])) ++K;
            if (K == 4) Relax(I + 4, Edifact, Here[Edifact] + 3, {I, Edifact, StepKind::Data});
            for (int Last = 1; Last <= std::min(K, 3); ++Last)
                Relax(I + Last, Ascii, Here[Edifact] + (6 * (Last + 1) + 7) / 8, {I, Edifact, StepKind::EdifactEnd});
        }
        if (Here[Base256] < Unreachable && V != Fnc1Value) Relax(I + 1, Base256, Here[Base256] + 1, {I, Base256, StepKind::Data});
    }

    return {std::move(Cost), std::move(Came)};
}

// ASCII codewords of Values[From, To): digit pairs in one, bytes above 127 in two.
int AsciiLength(const std::vector<int>& Values, int From, int To) {
    int Length = 0;
    for (int I = From; I < To; ++I) {
        const int V = Values[static_cast<std::size_t>(I)];
        if (I + 1 < To && IsDigit(V) && IsDigit(Values[static_cast<std::size_t>(I) + 1])) ++I;
        else if (V >= 128 && V != Fnc1Value) ++Length;
        ++Length;
    }
    return Length;
}

std::vector<Ending> EndingsOf(const Search& Found, const std::vector<int>& Values, int PrefixLength) {
    const int N = static_cast<int>(Values.size());
    std::vector<Ending> Out{{PrefixLength + Found.Cost[static_cast<std::size_t>(N)][Ascii], N, Ascii, EndRule::Any, 0}};
    for (Scheme Mode : {C40, Text, X12, Edifact}) {
        // The last values (up to four: two pairs of digits) in one or two ASCII codewords.
        for (int Tail = 0; Tail <= std::min(N, 4); ++Tail) {
            const int Before = Found.Cost[static_cast<std::size_t>(N - Tail)][Mode];
            const int TailLength = AsciiLength(Values, N - Tail, N);
            if (Before >= Unreachable || TailLength > (Mode == Edifact ? 2 : 1)) continue;
            Out.push_back({PrefixLength + Before + TailLength, N - Tail, Mode, Mode == Edifact ? EndRule::TwoLeft : EndRule::Exact,
                           PrefixLength + Before});
        }
    }
    return Out;
}

std::vector<std::uint8_t> WriteEncodation(const Search& Found, const std::vector<int>& Values, std::vector<std::uint8_t> Prefix,
                                          const Ending& End) {
    // The steps from the end back to the start, then written forwards.
    std::vector<std::pair<int, Scheme>> Path;
    for (std::pair<int, Scheme> State{End.Position, End.Mode};;) {
        Path.push_back(State);
        if (State.first == 0 && State.second == Ascii) break;
        const Step& S = Found.Came[static_cast<std::size_t>(State.first)][State.second];
        State = {S.From, S.Before};
    }
    std::reverse(Path.begin(), Path.end());

    std::vector<std::uint8_t> Words = std::move(Prefix);
    std::array<std::uint8_t, 4> Scratch{};
    std::vector<std::uint8_t> Run;  // C40/Text/X12 values or Base 256 bytes of the current run
    const auto WriteAscii = [&](int From, int To) {
        const int V = Values[static_cast<std::size_t>(From)];
        if (To - From == 2) Words.push_back(static_cast<std::uint8_t>(130 + (V - '0') * 10 + Values[static_cast<std::size_t>(From) + 1] - '0'));
        else if (V == Fnc1Value) Words.push_back(Fnc1);
        else if (V >= 128) Words.push_back(UpperShift), Words.push_back(static_cast<std::uint8_t>(V - 128 + 1));
        else Words.push_back(static_cast<std::uint8_t>(V + 1));
        return To;
    };
    for (std::size_t P = 1; P < Path.size(); ++P) {
        const auto [From, Before] = Path[P - 1];
        const auto [To, After] = Path[P];
        const Step& S = Found.Came[static_cast<std::size_t>(To)][After];
        if (S.Kind == StepKind::Switch) {
            if (Before == Ascii) {
                Words.push_back(std::array<std::uint8_t, SchemeCount>{0, LatchC40, LatchText, LatchX12, LatchEdifact, LatchBase256}[After]);
            } else if (Before == Base256) {
                WriteBase256(Words, Run);
                Run.clear();
            } else {
                Words.push_back(Unlatch);
            }
            continue;
        }
        switch (Before) {
        case Ascii: WriteAscii(From, To); break;
        case C40:
        case Text:
        case X12: {
            for (int J = From; J < To; ++J) {
                const int W = Values[static_cast<std::size_t>(J)];
                if (Before == X12) {
                    Run.push_back(static_cast<std::uint8_t>(X12Value(W)));
                } else {
                    const int K = TripletValues(W, Before, Scratch);
                    Run.insert(Run.end(), Scratch.begin(), Scratch.begin() + K);
                }
            }
            if (Run.size() % 3) Run.push_back(0);  // Shift 1 pads the last triplet
            for (std::size_t K = 0; K + 2 < Run.size(); K += 3) {
                const unsigned Packed = 1600U * Run[K] + 40U * Run[K + 1] + Run[K + 2] + 1;
                Words.push_back(static_cast<std::uint8_t>(Packed >> 8));
                Words.push_back(static_cast<std::uint8_t>(Packed & 0xFF));
            }
            Run.clear();
            break;
        }
        case Edifact: {
            unsigned Buffer = 0;
            int Bits = 0;
            const auto Put = [&](unsigned Sextet) {
                Buffer = (Buffer << 6) | Sextet;
                Bits += 6;
                if (Bits >= 8) {
                    Words.push_back(static_cast<std::uint8_t>(Buffer >> (Bits - 8)));
                    Bits -= 8;
                }
            };
            for (int J = From; J < To; ++J) Put(static_cast<unsigned>(Values[static_cast<std::size_t>(J)]) & 0x3FU);
            if (S.Kind == StepKind::EdifactEnd) Put(31);  // the unlatch
            if (Bits > 0) Words.push_back(static_cast<std::uint8_t>((Buffer << (8 - Bits)) & 0xFF));
            break;
        }
        case Base256: Run.push_back(static_cast<std::uint8_t>(Values[static_cast<std::size_t>(From)])); break;
        }
    }
    const int N = static_cast<int>(Values.size());
    for (int I = End.Position; I < N;) {
        const bool Pair = I + 1 < N && IsDigit(Values[static_cast<std::size_t>(I)]) && IsDigit(Values[static_cast<std::size_t>(I) + 1]);
        I = WriteAscii(I, I + (Pair ? 2 : 1));
    }
    return Words;
}

std::string SizeName(const DataMatrixSize& S) { return std::to_string(S.Rows) + "x" + std::to_string(S.Columns); }

matrix::Capacity CapacityOf(const DataMatrixSize& S, std::string Named) {
    // Bytes in Base 256 (latch and one or two length codewords); digits two a codeword.
    return {std::move(Named), S.DataCodewords - (S.DataCodewords > 250 ? 3 : 2), 2 * S.DataCodewords, {}};
}

// The codewords' modules in the mapping matrix (ISO/IEC 16022, Annex F): 8 modules per
// codeword in the "utah" shape along diagonals, four corner shapes, and the bottom right
// 2 x 2 fixed where 4 modules are left.
class Placement {
public:
    Placement(int Rows, int Columns) : Rows_(Rows), Columns_(Columns), Bit_(static_cast<std::size_t>(Rows) * Columns, -1) {}

    /// The codeword bit (codeword * 8 + bit 0-7 from the most significant) of each
    /// module; -2 dark and -3 light in the fixed corner.
    const std::vector<int>& Run() {
        int Codeword = 0, Row = 4, Column = 0;
        do {
            if (Row == Rows_ && Column == 0) Corner({{Rows_ - 1, 0}, {Rows_ - 1, 1}, {Rows_ - 1, 2}, {0, Columns_ - 2}, {0, Columns_ - 1}, {1, Columns_ - 1}, {2, Columns_ - 1}, {3, Columns_ - 1}}, Codeword++);
            if (Row == Rows_ - 2 && Column == 0 && Columns_ % 4) Corner({{Rows_ - 3, 0}, {Rows_ - 2, 0}, {Rows_ - 1, 0}, {0, Columns_ - 4}, {0, Columns_ - 3}, {0, Columns_ - 2}, {0, Columns_ - 1}, {1, Columns_ - 1}}, Codeword++);
            if (Row == Rows_ - 2 && Column == 0 && Columns_ % 8 == 4) Corner({{Rows_ - 3, 0}, {Rows_ - 2, 0}, {Rows_ - 1, 0}, {0, Columns_ - 2}, {0, Columns_ - 1}, {1, Columns_ - 1}, {2, Columns_ - 1}, {3, Columns_ - 1}}, Codeword++);
            if (Row == Rows_ + 4 && Column == 2 && Columns_ % 8 == 0) Corner({{Rows_ - 1, 0}, {Rows_ - 1, Columns_ - 1}, {0, Columns_ - 3}, {0, Columns_ - 2}, {0, Columns_ - 1}, {1, Columns_ - 3}, {1, Columns_ - 2}, {1, Columns_ - 1}}, Codeword++);
            do {
                if (Row < Rows_ && Column >= 0 && !Taken(Row, Column)) Utah(Row, Column, Codeword++);
                Row -= 2;
                Column += 2;
            } while (Row >= 0 && Column < Columns_);
            Row += 1;
            Column += 3;
            do {
                if (Row >= 0 && Column < Columns_ && !Taken(Row, Column)) Utah(Row, Column, Codeword++);
                Row += 2;
                Column -= 2;
            } while (Row < Rows_ && Column >= 0);
            Row += 3;
            Column += 1;
        } while (Row < Rows_ || Column < Columns_);
        if (!Taken(Rows_ - 1, Columns_ - 1)) {
            At(Rows_ - 1, Columns_ - 1) = At(Rows_ - 2, Columns_ - 2) = -2;
            At(Rows_ - 1, Columns_ - 2) = At(Rows_ - 2, Columns_ - 1) = -3;
        }
        return Bit_;
    }

private:
    int& At(int Row, int Column) { return Bit_[static_cast<std::size_t>(Row) * Columns_ + Column]; }
    bool Taken(int Row, int Column) { return At(Row, Column) != -1; }
    void Module(int Row, int Column, int Codeword, int Bit) {
        if (Row < 0) {
            Row += Rows_;
            Column += 4 - (Rows_ + 4) % 8;
        }
        if (Column < 0) {
            Column += Columns_;
            Row += 4 - (Columns_ + 4) % 8;
        }
        At(Row, Column) = Codeword * 8 + Bit;
    }
    void Utah(int Row, int Column, int Codeword) {
        Module(Row - 2, Column - 2, Codeword, 0);
        Module(Row - 2, Column - 1, Codeword, 1);
        Module(Row - 1, Column - 2, Codeword, 2);
        Module(Row - 1, Column - 1, Codeword, 3);
        Module(Row - 1, Column, Codeword, 4);
        Module(Row, Column - 2, Codeword, 5);
        Module(Row, Column - 1, Codeword, 6);
        Module(Row, Column, Codeword, 7);
    }
    void Corner(const std::pair<int, int> (&Modules)[8], int Codeword) {
        for (int Bit = 0; Bit < 8; ++Bit) Module(Modules[Bit].first, Modules[Bit].second, Codeword, Bit);
    }

    int Rows_, Columns_;
    std::vector<int> Bit_;
};

}  // namespace

ModuleMatrix EncodeDataMatrix(std::string_view Data, const DataMatrixOptions& Options, MatrixFacts* Facts) {
    const DataMatrixSize* Fixed = nullptr;
    if (Options.Rows || Options.Columns) {
        const auto It = std::find_if(Sizes.begin(), Sizes.end(),
                                     [&](const DataMatrixSize& S) { return S.Rows == Options.Rows && S.Columns == Options.Columns; });
        if (It == Sizes.end())
            matrix::ThrowBadOption(std::to_string(Options.Rows) + "x" + std::to_string(Options.Columns), "Data Matrix", {"such size", "此尺寸"},
                                   {"10x10-144x144 squares, 8x18, 8x32, 12x26, 12x36, 16x36, 16x48",
                                    "正方形 10x10-144x144，长方形 8x18、8x32、12x26、12x36、16x36、16x48"});
        Fixed = &*It;
    }
    const matrix::Payload Content = matrix::PayloadOf(Data, Options.Input, "Data Matrix");
    std::vector<std::uint8_t> Prefix;
    if (Content.Utf8) Prefix = {Eci, 27};  // ECI 26 as its value + 1 (5.4.1)
    if (Options.Input == MatrixInput::Gs1) Prefix = {Fnc1};
    std::vector<int> Values;
    Values.reserve(Content.Bytes.size());
    for (char C : Content.Bytes)
        Values.push_back(Options.Input == MatrixInput::Gs1 && C == 0x1D ? Fnc1Value : static_cast<unsigned char>(C));
    const Search Found = SearchEncodation(Values);
    const std::vector<Ending> Endings = EndingsOf(Found, Values, static_cast<int>(Prefix.size()));

    // The smallest size that holds the codewords, in the order of their capacity.
    const Ending* Used = nullptr;
    const auto Fits = [&](const DataMatrixSize& S) {
        for (const Ending& E : Endings)
            if (E.Fits(S.DataCodewords)) {
                Used = &E;
                return true;
            }
        return false;
    };
    const DataMatrixSize* Chosen = nullptr;
    if (Fixed) {
        if (!Fits(*Fixed)) matrix::ThrowSizeTooSmall(Data, CapacityOf(*Fixed, "Data Matrix " + SizeName(*Fixed)));
        Chosen = Fixed;
    } else {
        std::array<const DataMatrixSize*, Sizes.size()> Order{};
        std::size_t Count = 0;
        for (std::size_t I = 0; I < Sizes.size(); ++I) {
            const bool Square = I < SquareCount;
            if (Options.Shape == DataMatrixShape::Any || Square == (Options.Shape == DataMatrixShape::Square)) Order[Count++] = &Sizes[I];
        }
        std::stable_sort(Order.begin(), Order.begin() + static_cast<std::ptrdiff_t>(Count),
                         [](const DataMatrixSize* A, const DataMatrixSize* B) { return A->DataCodewords < B->DataCodewords; });
        for (std::size_t I = 0; I < Count && !Chosen; ++I)
            if (Fits(*Order[I])) Chosen = Order[I];
        if (!Chosen) {
            const DataMatrixSize& Largest = *Order[Count - 1];
            const bool Rectangle = Options.Shape == DataMatrixShape::Rectangle;
            matrix::Capacity Holds = CapacityOf(Largest, Rectangle ? "rectangular Data Matrix (16x48)" : "Data Matrix (144x144)");
            Holds.NamedChinese = Rectangle ? "长方形 Data Matrix（16x48）" : "Data Matrix（144x144）";
            matrix::ThrowTooLong(Data, Holds);
        }
    }
    const DataMatrixSize& S = *Chosen;

    // Pads: 129, then 129 plus the 253-state pseudo-random number of their position (Annex B).
    std::vector<std::uint8_t> Words = WriteEncodation(Found, Values, std::move(Prefix), *Used);
    for (bool First = true; static_cast<int>(Words.size()) < S.DataCodewords; First = false) {
        const unsigned Position = static_cast<unsigned>(Words.size()) + 1;
        unsigned Value = 129U + (149U * Position) % 253U + 1U;
        if (Value > 254U) Value -= 254U;
        Words.push_back(First ? std::uint8_t{Pad} : static_cast<std::uint8_t>(Value));
    }

    // Codeword k of the whole sequence belongs to block k mod Blocks, the error correction
    // codewords too: the 144 x 144 symbol's first 8 blocks hold one data codeword more than
    // its last 2, and its error correction codewords start with block 8's.
    const int Ecc = S.EccCodewords / S.Blocks;
    Words.resize(static_cast<std::size_t>(S.DataCodewords + S.EccCodewords));
    std::vector<std::uint8_t> Block, BlockEcc(static_cast<std::size_t>(Ecc));
    for (int B = 0; B < S.Blocks; ++B) {
        Block.clear();
        for (int I = B; I < S.DataCodewords; I += S.Blocks) Block.push_back(Words[static_cast<std::size_t>(I)]);
        matrix::ReedSolomon(matrix::DataMatrixField, 1, Block, BlockEcc);
        const int Slot = ((B - S.DataCodewords) % S.Blocks + S.Blocks) % S.Blocks;
        for (int I = 0; I < Ecc; ++I) Words[static_cast<std::size_t>(S.DataCodewords + I * S.Blocks + Slot)] = BlockEcc[static_cast<std::size_t>(I)];
    }

    if (Facts) {
        Facts->Size = SizeName(S);
        Facts->Codewords = Words;
    }

    const int MapRows = MappingRows(S), MapColumns = MappingColumns(S);
    Placement Map(MapRows, MapColumns);
    const std::vector<int>& Bits = Map.Run();
    ModuleMatrix Out = matrix::LightMatrix(S.Rows, S.Columns);
    const int RegionRows = S.RegionRows + 2, RegionColumns = S.RegionColumns + 2;
    for (int Row = 0; Row < S.Rows; ++Row)
        for (int Column = 0; Column < S.Columns; ++Column) {
            const int R = Row % RegionRows, C = Column % RegionColumns;
            bool Dark;
            // Each region's finder: solid left and bottom edges, alternating top and right.
            if (C == 0 || R == RegionRows - 1) Dark = true;
            else if (R == 0) Dark = C % 2 == 0;
            else if (C == RegionColumns - 1) Dark = R % 2 == 1;
            else {
                const int MapRow = Row / RegionRows * S.RegionRows + R - 1;
                const int MapColumn = Column / RegionColumns * S.RegionColumns + C - 1;
                const int Bit = Bits[static_cast<std::size_t>(MapRow) * MapColumns + MapColumn];
                Dark = Bit >= 0 ? (Words[static_cast<std::size_t>(Bit / 8)] >> (7 - Bit % 8)) & 1U : Bit == -2;
            }
            Out.Dark[static_cast<std::size_t>(Row) * S.Columns + Column] = Dark;
        }
    return Out;
}

// The catalogue's uniform entry.
void encoders::DataMatrix(const std::string& Data, const SymbologyOptions& Options, Symbol& Out) {
    const auto* Asked = std::get_if<DataMatrixOptions>(&Options);
    Out.Matrix = EncodeDataMatrix(Data, Asked ? *Asked : DataMatrixOptions{}, &Out.Facts);
}

}  // namespace quorvel
