// Shortest Code 128: proven minimal against a breadth-first search over every sequence of
// symbol characters, read by a decoder written here from ISO/IEC 15417 (the forms that
// the encoder may use, nothing else).
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "Code128Auto.h"
#include "HBarCode.h"

namespace quorvel {
namespace {

enum Set { A, B, C };

// A decoder's state while it reads symbol characters: how many input symbols it has
// matched, the code set, a pending SHIFT, a pending single FNC4 and the FNC4 latch.
struct Reader {
    std::size_t Pos = 0;
    int CodeSet = A;
    bool Shift = false;
    bool Fnc4 = false;
    bool Latch = false;
    auto Key() const { return std::tuple(Pos, CodeSet, Shift, Fnc4, Latch); }
};

// Reads one symbol character (value 0-102 after the start); false when the value is not
// a form the encoder may use there, or when it would write anything but Target's next.
bool Read(const std::vector<int>& Target, Reader& R, int Value) {
    const auto Matches = [&](int Symbol) {
        if (R.Pos >= Target.size() || Target[R.Pos] != Symbol) return false;
        ++R.Pos;
        return true;
    };
    const int Current = R.Shift ? (R.CodeSet == A ? B : A) : R.CodeSet;
    if (Current == C) {
        if (Value < 100) {  // two digits; set C is never used under FNC4
            if (R.Latch || R.Fnc4) return false;
            return Matches('0' + Value / 10) && Matches('0' + Value % 10);
        }
        if (Value == 100) R.CodeSet = B;
        else if (Value == 101) R.CodeSet = A;
        else return !R.Fnc4 && Matches(Code128Fnc1);
        return true;
    }
    if (Value < 96) {  // a data character: set A's 64-95 are the control bytes 0-31
        int Byte = Current == A ? (Value < 64 ? Value + 32 : Value - 64) : Value + 32;
        if (R.Latch != R.Fnc4) Byte += 128;
        R.Shift = R.Fnc4 = false;
        return Matches(Byte);
    }
    if (R.Shift) return false;  // SHIFT is followed by a data character
    const bool IsFnc4 = (Current == A && Value == 101) || (Current == B && Value == 100);
    if (IsFnc4) {
        if (R.Fnc4) R.Latch = !R.Latch;  // FNC4 FNC4 turns the latch over
        R.Fnc4 = !R.Fnc4;
        return true;
    }
    if (Value == 98) {
        R.Shift = true;
        return true;
    }
    if (R.Fnc4) return false;  // a single FNC4 is followed by data (or its SHIFT)
    switch (Value) {
    case 99:
        if (R.Latch) return false;
        R.CodeSet = C;
        return true;
    case 100: R.CodeSet = B; return true;
    case 101: R.CodeSet = A; return true;
    case 102: return Matches(Code128Fnc1);
    default: return false;  // FNC2, FNC3: never written
    }
}

bool Finished(const std::vector<int>& Target, const Reader& R) {
    return R.Pos == Target.size() && !R.Shift && !R.Fnc4;
}

// The fewest symbol characters (start included, check and stop not) of any sequence that
// reads as Target; a leading FNC1 sits right after the start.
int BruteForceLength(const std::vector<int>& Target) {
    const bool LeadingFnc1 = !Target.empty() && Target[0] == Code128Fnc1;
    std::deque<std::pair<Reader, int>> Queue;
    std::set<decltype(Reader{}.Key())> Seen;
    for (int Start : {A, B, C}) {
        Reader R;
        R.CodeSet = Start;
        R.Pos = LeadingFnc1 ? 1 : 0;
        Queue.emplace_back(R, LeadingFnc1 ? 2 : 1);
        Seen.insert(R.Key());
    }
    while (!Queue.empty()) {
        const auto [R, Length] = Queue.front();
        Queue.pop_front();
        if (Finished(Target, R)) return Length;
        for (int Value = 0; Value <= 102; ++Value) {
            Reader Next = R;
            if (Read(Target, Next, Value) && Seen.insert(Next.Key()).second) Queue.emplace_back(Next, Length + 1);
        }
    }
    return -1;
}

// The symbols the decoder above reads from Values, or a note of where it stopped.
std::vector<int> ReadBack(const std::vector<int>& Values, const std::vector<int>& Target, std::string& Problem) {
    Reader R;
    const std::map<int, int> Starts{{103, A}, {104, B}, {105, C}};
    if (Values.empty() || !Starts.contains(Values[0])) {
        Problem = "no start character";
        return {};
    }
    R.CodeSet = Starts.at(Values[0]);
    for (std::size_t I = 1; I < Values.size(); ++I)
        if (!Read(Target, R, Values[I])) {
            Problem = "value " + std::to_string(Values[I]) + " at " + std::to_string(I) + " is not read as the input";
            return {};
        }
    if (!Finished(Target, R)) Problem = "ends before the input or inside a shift";
    return std::vector<int>(Target.begin(), Target.begin() + static_cast<std::ptrdiff_t>(R.Pos));
}

void ExpectShortestAndReadable(const std::vector<int>& Input) {
    const std::vector<int> Values = Code128ShortestValues(std::span<const int>(Input));
    std::string Problem;
    EXPECT_EQ(ReadBack(Values, Input, Problem), Input) << Problem;
    EXPECT_TRUE(Problem.empty()) << Problem;
    EXPECT_EQ(static_cast<int>(Values.size()), BruteForceLength(Input));
    if (!Input.empty() && Input[0] == Code128Fnc1) {
        EXPECT_EQ(Values.at(1), 102) << "FNC1 right after the start";
    }
}

std::string Show(const std::vector<int>& Input) {
    std::string S;
    for (int X : Input) S += X == Code128Fnc1 ? std::string("<FNC1>") : "\\" + std::to_string(X);
    return S;
}

// Every input up to MaxLength over Alphabet (optionally led by FNC1).
void ForAllInputs(const std::vector<int>& Alphabet, std::size_t MaxLength, bool LeadingFnc1) {
    std::vector<std::size_t> Digits;
    for (std::size_t Length = 0; Length <= MaxLength; ++Length) {
        Digits.assign(Length, 0);
        for (;;) {
            std::vector<int> Input;
            if (LeadingFnc1) Input.push_back(Code128Fnc1);
            for (std::size_t D : Digits) Input.push_back(Alphabet[D]);
            SCOPED_TRACE(Show(Input));
            ExpectShortestAndReadable(Input);
            if (::testing::Test::HasFailure()) return;
            std::size_t I = 0;
            while (I < Length && ++Digits[I] == Alphabet.size()) Digits[I++] = 0;
            if (I == Length) break;
        }
    }
}

// One byte of each kind: digits (set C), both sets, set B only, set A only (a control
// byte), and the same three kinds past 127 (through FNC4).
const std::vector<int> Kinds{'0', '1', 'A', 'a', 0x01, 0xC1, 0xE9, 0x81};

TEST(Code128Shortest, MinimalForEveryShortInput) { ForAllInputs(Kinds, 5, false); }

TEST(Code128Shortest, MinimalForEveryShortGs1Input) {
    ForAllInputs({'0', '1', 'A', 'a', Code128Fnc1}, 6, true);
}

TEST(Code128Shortest, MinimalForLongerRandomInputs) {
    std::mt19937 Random(128);
    std::vector<int> Alphabet = Kinds;
    Alphabet.insert(Alphabet.end(), {'9', '9', '5', 0x7F, 0xFF, 0x00});
    for (int Round = 0; Round < 300; ++Round) {
        std::vector<int> Input(6 + Random() % 14);
        for (int& X : Input) X = Alphabet[Random() % Alphabet.size()];
        if (Round % 3 == 0) Input[0] = Code128Fnc1;
        SCOPED_TRACE(Show(Input));
        ExpectShortestAndReadable(Input);
        if (HasFailure()) return;
    }
}

TEST(Code128Shortest, EveryByteReadsBack) {
    std::vector<int> All(256);
    for (int B = 0; B < 256; ++B) All[static_cast<std::size_t>(B)] = B;
    std::string Problem;
    EXPECT_EQ(ReadBack(Code128ShortestValues(std::span<const int>(All)), All, Problem), All) << Problem;
}

struct ValuesCase {
    const char* Note;  // where the expected values come from
    std::string Data;
    std::vector<int> Values;  // start and data characters
    friend void PrintTo(const ValuesCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

class Code128ShortestValuesOf : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(Code128ShortestValuesOf, Data) {
    EXPECT_EQ(Code128ShortestValues(std::string_view(GetParam().Data)), GetParam().Values);
}

// Values from ISO/IEC 15417 Table 1; each case has one shortest form (no tie to break).
INSTANTIATE_TEST_SUITE_P(
    Cases, Code128ShortestValuesOf,
    ::testing::Values(
        ValuesCase{"four digits: set C", "1234", {105, 12, 34}},
        ValuesCase{"lower case: set B", "ab", {104, 65, 66}},
        ValuesCase{"control bytes: set A", "\x01\x02", {103, 65, 66}},
        ValuesCase{"one control byte amid lower case: SHIFT", "a\tb", {104, 65, 98, 73, 66}},
        ValuesCase{"one Latin-1 letter: FNC4", "\xE9", {104, 100, 73}},
        ValuesCase{"Latin-1 run: FNC4 FNC4 latch", "\xE9\xE8\xE0\xE7", {104, 100, 100, 73, 72, 64, 71}},
        ValuesCase{"an extended control byte in set B: FNC4 SHIFT", "a\x81" "b", {104, 65, 100, 98, 65, 66}},
        ValuesCase{"six digits between letters: set C", "a123456b", {104, 65, 99, 12, 34, 56, 100, 66}},
        ValuesCase{"three digits stay in B", "a123b", {104, 65, 17, 18, 19, 66}}));

// Where several symbols are equally short, the encoder keeps choosing the same one: files
// and tests made earlier hold those symbols. Each row takes one kind of step (or a tie
// between kinds); its values are what the encoder has always written. '~' stands for FNC1.
struct ChosenCase {
    const char* Note;
    std::string Data;
    std::vector<int> Values;
    friend void PrintTo(const ChosenCase& Case, std::ostream* Out) { *Out << Case.Note; }
};

std::vector<int> WithFnc1(std::string_view Data) {
    std::vector<int> Input;
    for (char C : Data) Input.push_back(C == '~' ? Code128Fnc1 : static_cast<int>(static_cast<unsigned char>(C)));
    return Input;
}

class Code128ShortestChoice : public ::testing::TestWithParam<ChosenCase> {};

TEST_P(Code128ShortestChoice, SameSymbolAsEver) {
    const std::vector<int> Input = WithFnc1(GetParam().Data);
    EXPECT_EQ(Code128ShortestValues(std::span<const int>(Input)), GetParam().Values);
    if (GetParam().Data.find('~') == std::string::npos) {
        EXPECT_EQ(Code128ShortestValues(std::string_view(GetParam().Data)), GetParam().Values);
    }
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Ties, Code128ShortestChoice,
    ::testing::Values(
        ChosenCase{"nothing: start A", "", {103}},
        ChosenCase{"FNC1 alone", "~", {103, 102}},
        ChosenCase{"two FNC1", "~~", {103, 102, 102}},
        ChosenCase{"leading and inner FNC1 in set C, then A", "~0112345678901231~10AB",
                   {105, 102, 1, 12, 34, 56, 78, 90, 12, 31, 102, 10, 101, 33, 34}},
        ChosenCase{"leading FNC1, odd digits", "~123", {103, 102, 17, 18, 19}},
        ChosenCase{"inner FNC1 between digit pairs", "~12~34", {105, 102, 12, 102, 34}},
        ChosenCase{"FNC1 between single digits", "1~2", {103, 17, 102, 18}},
        ChosenCase{"FNC1 after set C", "00~", {105, 0, 102}},
        ChosenCase{"FNC1 inside set C between letters", "A~1234~B", {103, 33, 102, 17, 18, 19, 20, 102, 34}},
        ChosenCase{"FNC1 amid control bytes", "\x01~\x02", {103, 65, 102, 66}},
        ChosenCase{"FNC1 amid Latin-1", "\xE9~\xE8", {104, 100, 73, 102, 100, 72}},
        ChosenCase{"odd digits: C, then A for the last", "12345", {105, 12, 34, 101, 21}},
        ChosenCase{"odd digits after a letter: one in B, then C", "a12345", {104, 65, 17, 99, 23, 45}},
        ChosenCase{"odd digits amid capitals: C inside A", "AB1234567CD", {103, 33, 34, 99, 12, 34, 56, 101, 23, 35, 36}},
        ChosenCase{"B to C to A", "abc123456\x01\x02\x03", {104, 65, 66, 67, 99, 12, 34, 56, 101, 65, 66, 67}},
        ChosenCase{"A to C to A", "\x01\x02" "12345678\x03", {103, 65, 66, 99, 12, 34, 56, 78, 101, 67}},
        ChosenCase{"A to B", "\x01\x02\x03" "abc", {103, 65, 66, 67, 100, 65, 66, 67}},
        ChosenCase{"SHIFT in B", "ABC\x01" "def", {104, 33, 34, 35, 98, 65, 68, 69, 70}},
        ChosenCase{"SHIFT in A", "\x01\x02" "a\x03\x04", {103, 65, 66, 98, 65, 67, 68}},
        ChosenCase{"SHIFT in B amid lower case", "ab\x01" "cd", {104, 65, 66, 98, 65, 67, 68}},
        ChosenCase{"tie of A and B: SHIFT in A", "a\x01", {103, 98, 65, 65}},
        ChosenCase{"tie of A and B, control byte first", "\x01" "a", {103, 65, 98, 65}},
        ChosenCase{"single FNC4 in B", "\xE9", {104, 100, 73}},
        ChosenCase{"single FNC4s around a letter", "\xE9" "a\xE8", {104, 100, 73, 65, 100, 72}},
        ChosenCase{"latch in B", "\xE9\xE8\xE0\xE7", {104, 100, 100, 73, 72, 64, 71}},
        ChosenCase{"tie of latch and single FNC4s", "\xE9\xE8\xE0\xE7" "abcd",
                   {104, 100, 73, 100, 72, 100, 64, 100, 71, 65, 66, 67, 68}},
        ChosenCase{"latch in B, then off", "\xE9\xE8\xE0\xE7\xE9\xE8" "abcd",
                   {104, 100, 100, 73, 72, 64, 71, 73, 72, 100, 100, 65, 66, 67, 68}},
        ChosenCase{"latched, FNC4 takes 128 off one byte", "\xE9\xE8\xE0" "a\xE7\xE8", {104, 100, 100, 73, 72, 64, 100, 65, 71, 72}},
        ChosenCase{"latched in B, SHIFT to an extended control byte", "\xE9\xE8\xE0\x81\xE7\xE8",
                   {104, 100, 100, 73, 72, 64, 98, 65, 71, 72}},
        ChosenCase{"latch in A", "\x81\x82\x83\x84", {103, 101, 101, 65, 66, 67, 68}},
        ChosenCase{"latched in A, a control byte among capitals", "\xC1\xC2\x81\xC3\xC4", {103, 101, 101, 33, 34, 65, 35, 36}},
        ChosenCase{"single FNC4 in A, then FNC4 SHIFT", "\xC1\x01\xE9", {103, 101, 33, 65, 101, 98, 73}},
        ChosenCase{"FNC4 single in A and B", "\x81" "a\x82" "b", {103, 101, 65, 98, 65, 101, 66, 98, 66}},
        ChosenCase{"bytes 255, 128, 0, 127", "\xFF\x80\x00\x7F"s, {103, 101, 98, 95, 101, 64, 64, 98, 95}},
        ChosenCase{"digits beside Latin-1: C left out under the latch", "12\xE9\xE8" "34",
                   {104, 17, 18, 100, 73, 100, 72, 19, 20}},
        ChosenCase{"every kind in one", "1234\x81\x82" "12345678\xE9" "abc\x01\x02",
                   {105, 12, 34, 101, 101, 65, 101, 66, 99, 12, 34, 56, 78, 100, 100, 73, 65, 66, 67, 101, 65, 66}}));

TEST(Code128Shortest, PatternAddsCheckAndStopAsTheFixedSetEncoderDoes) {
    // "A" in set B by both encoders: the same symbol.
    double Ratio = 2.0;
    std::string Text;
    EXPECT_EQ(Code128PatternOf(std::vector<int>{104, 33}), EncodeBarcode(bcCode128B, "A", 1, Ratio, csNone, Text));
    // Set C "123456" with weights 1, 1, 2, 3: (105 + 12 + 2*34 + 3*56) % 103 = 44.
    EXPECT_EQ(Code128PatternOf(std::vector<int>{105, 12, 34, 56}),
              EncodeBarcode(bcCode128C, "123456", 1, Ratio, csNone, Text));
    EXPECT_THROW(Code128PatternOf(std::vector<int>{}), EngineError);
    EXPECT_THROW(Code128PatternOf(std::vector<int>{104, 106}), EngineError);
}

TEST(Code128Shortest, CatalogueTypeKeepsTheDataAsText) {
    double Ratio = 2.0;
    const std::string Data = "Qu\xF6rvel 128\x01";
    std::string Text = Data;
    const std::string Pattern = EncodeBarcode(bcCode128, Data, 1, Ratio, csModulo10, Text);
    EXPECT_EQ(Text, Data);  // no check digit on request: Code 128 has its own
    EXPECT_EQ(Pattern, Code128PatternOf(Code128ShortestValues(std::string_view(Data))));
    EXPECT_THROW(Code128ShortestValues(std::vector<int>{257}), EngineError);
}

// The catalogue type writes its pattern from the search directly; it must be the pattern of
// the values, also past 103 values (the check weights wrap) and past a hundred or so
// positions (the search keeps its back-pointers elsewhere).
TEST(Code128Shortest, CataloguePatternIsThePatternOfTheValues) {
    std::string Mixed;
    for (int I = 0; I < 300; ++I) Mixed += static_cast<char>(I * 37 % 256);
    std::string Digits;
    for (int I = 0; I < 251; ++I) Digits += static_cast<char>('0' + I * 7 % 10);
    std::string Shifts;
    for (int I = 0; I < 60; ++I) Shifts += I % 3 == 0 ? "a\x01" : I % 3 == 1 ? "\xE1\x81" : "12345";
    for (const std::string& Data : {std::string(), std::string("7"), Mixed, Digits, Shifts}) {
        SCOPED_TRACE(Data.size());
        double Ratio = 2.0;
        std::string Text = Data;
        EXPECT_EQ(EncodeBarcode(bcCode128, Data, 1, Ratio, csNone, Text),
                  Code128PatternOf(Code128ShortestValues(std::string_view(Data))));
    }
}

}  // namespace
}  // namespace quorvel
