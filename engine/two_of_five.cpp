// Two-of-five family (Interleaved, Industrial, Matrix), MSI and USPS POSTNET: numeric
// symbologies whose digits are plain table rows; only MSI adds check digits of its own.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "BarDef.h"

namespace quorvel {

namespace {

// Two wide ('1') out of five elements, weights 1-2-4-7 and parity; 4 + 7 stands for 0
// (ISO/IEC 16390, 2 of 5 character encodation table; Industrial and Matrix share it).
constexpr std::array<std::string_view, 10> TwoOfFiveTable{{
    /* 0 */ "00110",
    "10001",
    "01001",
    "11000",
    "00101",
    /* 5 */ "10100",
    "01100",
    "00011",
    "10010",
    "01010",
}};

// MSI digits: the value's four bits, most significant first, a 1 as wide bar + narrow
// space, a 0 as narrow bar + wide space (MSI modified Plessey character set).
constexpr std::array<std::string_view, 10> MSIDigits{{
    /* 0 */ "51515151",
    "51515160",
    "51516051",
    "51516060",
    "51605151",
    /* 5 */ "51605160",
    "51606051",
    "51606060",
    "60515151",
    "60515160",
}};

// POSTNET digits: five bars, two of them full height, weights 7-4-2-1-0 with 7 + 4
// standing for 0; every bar is followed by a class-1 space (USPS Publication 25, POSTNET code).
constexpr std::array<std::string_view, 10> PostNetDigits{{
    /* 0 */ "5151A1A1A1",
    "A1A1A15151",
    "A1A151A151",
    "A1A15151A1",
    "A151A1A151",
    /* 5 */ "A151A151A1",
    "A15151A1A1",
    "51A1A1A151",
    "51A1A151A1",
    "51A151A1A1",
}};

// The digit a row of wide/full marks stands for under the given weights (11 is 0).
constexpr int WeightedDigit(std::string_view Row, std::array<int, 5> Weights, char Mark,
                            std::size_t Step) {
    int Sum = 0;
    for (std::size_t I = 0; I < 5; ++I)
        if (Row[I * Step] == Mark) Sum += Weights[I];
    return Sum == 11 ? 0 : Sum;
}

constexpr bool TwoOfFiveRowsMatchTheirDigits() {
    for (std::size_t D = 0; D < TwoOfFiveTable.size(); ++D) {
        const std::string_view Row = TwoOfFiveTable[D];
        if (Row.size() != 5 || std::ranges::count(Row, '1') != 2 ||
            WeightedDigit(Row, {1, 2, 4, 7, 0}, '1', 1) != static_cast<int>(D))
            return false;
    }
    return true;
}
static_assert(TwoOfFiveRowsMatchTheirDigits());

constexpr bool MSIRowsSpellTheirBits() {
    for (std::size_t D = 0; D < MSIDigits.size(); ++D) {
        if (MSIDigits[D].size() != 8) return false;
        for (std::size_t Bit = 0; Bit < 4; ++Bit) {
            const bool One = (D >> (3 - Bit)) & 1;
            if (MSIDigits[D].substr(2 * Bit, 2) != (One ? "60" : "51")) return false;
        }
    }
    return true;
}
static_assert(MSIRowsSpellTheirBits());

constexpr bool PostNetRowsMatchTheirDigits() {
    for (std::size_t D = 0; D < PostNetDigits.size(); ++D) {
        const std::string_view Row = PostNetDigits[D];
        if (Row.size() != 10 || std::ranges::count(Row, '5') != 2 ||
            std::ranges::count(Row, '1') != 5 ||
            WeightedDigit(Row, {7, 4, 2, 1, 0}, '5', 2) != static_cast<int>(D))
            return false;
    }
    return true;
}
static_assert(PostNetRowsMatchTheirDigits());

constexpr std::string_view InterleavedStart = "5050";
constexpr std::string_view InterleavedStop = "605";
constexpr std::string_view IndustrialStart = "606050";
constexpr std::string_view IndustrialStop = "605060";
constexpr std::string_view MatrixStart = "705050";
constexpr std::string_view MatrixStop = "70505";
constexpr char MatrixGap = '0';
constexpr std::string_view MSIStart = "60";
constexpr std::string_view MSIStop = "515";
constexpr std::string_view PostNetStart = "51";
constexpr std::string_view PostNetStop = "5";

// DigitValue refuses anything but '0'-'9', so no caller can read past a table.
std::size_t DigitIndex(char Digit) { return static_cast<std::size_t>(DigitValue(Digit)); }

// The pattern characters of every digit (and, interleaved, every pair of digits) made
// from the tables above when compiling: encoding then copies whole rows.
template <std::size_t Rows, std::size_t Length>
using PatternRows = std::array<PatternPiece<Length>, Rows>;

// Interleaved: the first digit of a pair in the bars, the second in the spaces.
constexpr PatternRows<100, 10> InterleavedPairs = [] {
    PatternRows<100, 10> Rows{};
    for (std::size_t Pair = 0; Pair < 100; ++Pair)
        for (std::size_t J = 0; J < 5; ++J) {
            Rows[Pair][2 * J] = TwoOfFiveTable[Pair / 10][J] == '1' ? '6' : '5';
            Rows[Pair][2 * J + 1] = TwoOfFiveTable[Pair % 10][J] == '1' ? '1' : '0';
        }
    return Rows;
}();

// Industrial: only the bars carry data; every space is narrow.
constexpr PatternRows<10, 10> IndustrialDigits = [] {
    PatternRows<10, 10> Rows{};
    for (std::size_t D = 0; D < 10; ++D)
        for (std::size_t J = 0; J < 5; ++J) {
            Rows[D][2 * J] = TwoOfFiveTable[D][J] == '1' ? '6' : '5';
            Rows[D][2 * J + 1] = '0';
        }
    return Rows;
}();

// Matrix: bars and spaces alternate through the five elements, a narrow gap after them.
constexpr PatternRows<10, 6> MatrixDigits = [] {
    PatternRows<10, 6> Rows{};
    for (std::size_t D = 0; D < 10; ++D) {
        for (std::size_t J = 0; J < 5; ++J) {
            const bool Wide = TwoOfFiveTable[D][J] == '1';
            Rows[D][J] = J % 2 == 0 ? (Wide ? '6' : '5') : (Wide ? '1' : '0');
        }
        Rows[D][5] = MatrixGap;
    }
    return Rows;
}();

constexpr PatternRows<10, 8> MSIRows = PiecesOf<8>(MSIDigits);
constexpr PatternRows<10, 10> PostNetRows = PiecesOf<10>(PostNetDigits);

// Start, one row a digit of Data and of Checks (the check digits after it), then Stop:
// the layout of every family here but the interleaved one.
template <std::size_t Length>
std::string DigitRowsPattern(std::string_view Start, const PatternRows<10, Length>& Rows, std::string_view Data,
                             std::string_view Stop, std::string_view Checks = {}) {
    std::string Pattern(Start.size() + Length * (Data.size() + Checks.size()) + Stop.size(), ' ');
    PatternWriter Out(Pattern);
    Out.Put(Start);
    for (char Digit : Data) Out.Put(Rows[DigitIndex(Digit)]);
    for (char Digit : Checks) Out.Put(Rows[DigitIndex(Digit)]);
    Out.Put(Stop);
    Out.Finish();
    return Pattern;
}

// The standard's modulo-10 check of Digits followed by More: from the rightmost digit,
// every other digit forms a number that is doubled; the digit sum of that double plus the
// other digits, taken up to the next multiple of ten. Doubling digit by digit gives the
// same digit sum as doubling the whole number (a carry takes 10 from one digit and adds 1
// to the next, and the next digit's double is even, so the carry never cascades), which
// keeps data of any length exact.
int MSICheckDigit(std::string_view Digits, std::string_view More = {}) {
    // Each digit's share, [doubled][digit]: itself, or the digit sum of its double.
    static constexpr std::array<std::array<std::uint8_t, 10>, 2> Shares = [] {
        std::array<std::array<std::uint8_t, 10>, 2> Rows{};
        for (int D = 0; D < 10; ++D) {
            Rows[0][static_cast<std::size_t>(D)] = static_cast<std::uint8_t>(D);
            Rows[1][static_cast<std::size_t>(D)] = static_cast<std::uint8_t>(2 * D % 10 + 2 * D / 10);
        }
        return Rows;
    }();
    // 64 bits hold the total of any data in memory.
    std::uint64_t Total = 0;
    std::size_t Doubled = (Digits.size() + More.size()) % 2;  // the rightmost digit is doubled
    const auto Add = [&](std::string_view Part) {
        for (char Digit : Part) {
            Total += Shares[Doubled][DigitIndex(Digit)];
            Doubled ^= 1;
        }
    };
    Add(Digits);
    Add(More);
    const auto Rest = static_cast<int>(Total % 10);
    return Rest == 0 ? 0 : 10 - Rest;
}

// The modulo-11 check of MSI with IBM's weights: 2, 3, ... 7 from the rightmost digit,
// repeated; the remainder taken from 11, 0 to 10.
int MSIModulo11(std::string_view Digits) {
    int Total = 0;
    int Weight = 2;
    for (std::size_t I = Digits.size(); I-- > 0;) {
        Total = (Total + Weight * DigitValue(Digits[I])) % 11;
        Weight = Weight == 7 ? 2 : Weight + 1;
    }
    return (11 - Total) % 11;
}

// MSI's check digits, at most three: a modulo-11 remainder of 10 is written as the two
// digits "10", and a modulo-10 digit may follow it.
class MSIChecks {
public:
    MSIChecks(std::string_view Digits, CheckMode Check) {
        switch (Check) {
        case CheckMode::Modulo10: Add(MSICheckDigit(Digits)); break;
        case CheckMode::Modulo1010:
            Add(MSICheckDigit(Digits));
            Add(MSICheckDigit(Digits, View()));
            break;
        case CheckMode::Modulo11: Add(MSIModulo11(Digits)); break;
        case CheckMode::Modulo1110:
            Add(MSIModulo11(Digits));
            Add(MSICheckDigit(Digits, View()));
            break;
        default: break;
        }
    }
    std::string_view View() const { return {Chars.data(), Count}; }

private:
    void Add(int Value) {  // 0-10
        if (Value == 10) Chars[Count++] = '1';
        Chars[Count++] = static_cast<char>('0' + Value % 10);
    }
    std::array<char, 3> Chars{};
    std::size_t Count = 0;
};

}  // namespace

std::string MSICheckDigits(std::string_view Digits, CheckMode Check) { return std::string(MSIChecks(Digits, Check).View()); }

int DigitSum(int N) {
    int Sum = 0;
    for (; N > 0; N /= 10) Sum += N % 10;
    return Sum;
}

std::string EncodeCode25Interleaved(const std::string& Data) {
    // Digits go in pairs; an odd count gets a leading zero so that every digit is encoded.
    const bool Padded = Data.size() % 2 == 1;
    std::string Pattern(InterleavedStart.size() + 5 * (Data.size() + (Padded ? 1 : 0)) + InterleavedStop.size(), ' ');
    PatternWriter Out(Pattern);
    Out.Put(InterleavedStart);
    std::size_t I = 0;
    if (Padded) {
        Out.Put(InterleavedPairs[DigitIndex(Data[0])]);
        I = 1;
    }
    for (; I + 1 < Data.size(); I += 2) Out.Put(InterleavedPairs[10 * DigitIndex(Data[I]) + DigitIndex(Data[I + 1])]);
    Out.Put(InterleavedStop);
    Out.Finish();
    return Pattern;
}

std::string EncodeCode25Industrial(const std::string& Data) {
    return DigitRowsPattern(IndustrialStart, IndustrialDigits, Data, IndustrialStop);
}

std::string EncodeCode25Matrix(const std::string& Data) {
    return DigitRowsPattern(MatrixStart, MatrixDigits, Data, MatrixStop);
}

std::string EncodeMSI(const std::string& Data, CheckMode Check) {
    return DigitRowsPattern(MSIStart, MSIRows, Data, MSIStop, MSIChecks(Data, Check).View());
}

std::string EncodePostNet(const std::string& Data) {
    // The correction digit, where one is wanted, is part of the data.
    return DigitRowsPattern(PostNetStart, PostNetRows, Data, PostNetStop);
}

// The catalogue's uniform entries.
namespace encoders {

std::string Code25Interleaved(TBarType, const std::string& Data, TCheckSum, std::string&, const SymbologyOptions&) { return EncodeCode25Interleaved(Data); }
std::string Code25Industrial(TBarType, const std::string& Data, TCheckSum, std::string&, const SymbologyOptions&) { return EncodeCode25Industrial(Data); }
std::string Code25Matrix(TBarType, const std::string& Data, TCheckSum, std::string&, const SymbologyOptions&) { return EncodeCode25Matrix(Data); }
std::string MSI(TBarType, const std::string& Data, TCheckSum, std::string&, const SymbologyOptions& Options) {
    const auto* Msi = std::get_if<MsiOptions>(&Options);
    return EncodeMSI(Data, Msi ? Msi->Check : CheckMode::Modulo10);
}
std::string PostNet(TBarType, const std::string& Data, TCheckSum, std::string&, const SymbologyOptions&) { return EncodePostNet(Data); }

}  // namespace encoders

}  // namespace quorvel
