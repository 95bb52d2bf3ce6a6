// EAN-8, EAN-13, UPC-A, UPC-E and the 2- and 5-digit add-ons (ISO/IEC 15420).
// Elements one to four modules wide are written as width classes 0 to 3.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "BarDef.h"

namespace quorvel {

namespace {


constexpr bool IsSpace(char C) { return C >= '0' && C <= '3'; }
constexpr bool IsBar(char C) { return C >= '5' && C <= '8'; }

// Modules under a pattern of spaces and bars: class k is k + 1 modules.
constexpr int PatternModules(std::string_view Pattern) {
    int Sum = 0;
    for (char C : Pattern) Sum += (IsBar(C) ? C - '5' : C - '0') + 1;
    return Sum;
}

// A number-set character: four elements, alternating from the given kind, 7 modules.
constexpr bool IsSetChar(std::string_view Pattern, bool BarFirst) {
    if (Pattern.size() != 4 || PatternModules(Pattern) != 7) return false;
    for (std::size_t I = 0; I < Pattern.size(); ++I)
        if ((I % 2 == 0) == BarFirst ? !IsBar(Pattern[I]) : !IsSpace(Pattern[I])) return false;
    return true;
}

// Number set A, odd parity, left half: space, bar, space, bar (ISO/IEC 15420, number sets)
constexpr std::array<std::string_view, 10> EANSetA{{
    /* 0 */ "2605",
    "1615",
    "1516",
    "0805",
    "0526",
    /* 5 */ "0625",
    "0508",
    "0706",
    "0607",
    "2506",
}};

// Number set B, even parity, left half: space, bar, space, bar (ISO/IEC 15420, number sets)
constexpr std::array<std::string_view, 10> EANSetB{{
    /* 0 */ "0517",
    "0616",
    "1606",
    "0535",
    "1705",
    /* 5 */ "0715",
    "3505",
    "1525",
    "2515",
    "1507",
}};

// Number set C, right half: bar, space, bar, space (ISO/IEC 15420, number sets)
constexpr std::array<std::string_view, 10> EANSetC{{
    /* 0 */ "7150",
    "6160",
    "6061",
    "5350",
    "5071",
    /* 5 */ "5170",
    "5053",
    "5251",
    "5152",
    "7051",
}};

static_assert(std::ranges::all_of(EANSetA, [](std::string_view C) { return IsSetChar(C, false); }));
static_assert(std::ranges::all_of(EANSetB, [](std::string_view C) { return IsSetChar(C, false); }));
static_assert(std::ranges::all_of(EANSetC, [](std::string_view C) { return IsSetChar(C, true); }));
// The standard derives the sets from one another: C is A with bars and spaces swapped,
// B is C read backwards.
static_assert([] {
    for (std::size_t D = 0; D < 10; ++D)
        for (std::size_t I = 0; I < 4; ++I) {
            if (EANSetC[D][I] != EANSetA[D][I] + (I % 2 == 0 ? 5 : -5)) return false;
            if (EANSetB[D][I] != EANSetC[D][3 - I]) return false;
        }
    return true;
}());

// Number sets of the six left-half digits of EAN-13 by the leading digit
// (ISO/IEC 15420, leading digit table)
constexpr std::array<std::string_view, 10> EAN13Parity{{
    /* 0 */ "AAAAAA",
    "AABABB",
    "AABBAB",
    "AABBBA",
    "ABAABB",
    /* 5 */ "ABBAAB",
    "ABBBAA",
    "ABABAB",
    "ABABBA",
    "ABBABA",
}};
static_assert(std::ranges::all_of(EAN13Parity, [](std::string_view Row) {
    return Row.size() == 6 && Row[0] == 'A' &&
           std::ranges::count(Row, 'A') + std::ranges::count(Row, 'B') == 6 &&
           (Row == "AAAAAA" || std::ranges::count(Row, 'B') == 3);
}));

// UPC-E parity of number system 0 by the check digit, 'E' even, 'o' odd
// (ISO/IEC 15420, UPC-E parity table); letters 2-6 are the 5-digit add-on's parity.
constexpr std::array<std::string_view, 10> UPCEParity{{
    /* 0 */ "EEEooo",
    "EEoEoo",
    "EEooEo",
    "EEoooE",
    "EoEEoo",
    /* 5 */ "EooEEo",
    "EoooEE",
    "EoEoEo",
    "EoEooE",
    "EooEoE",
}};
static_assert(std::ranges::all_of(UPCEParity, [](std::string_view Row) {
    return Row.size() == 6 && std::ranges::count(Row, 'E') == 3 && std::ranges::count(Row, 'o') == 3;
}));

// Parity of the 2-digit add-on by its value modulo 4 (ISO/IEC 15420, add-on symbols)
constexpr std::array<std::string_view, 4> Supp2Parity{{"oo", "oE", "Eo", "EE"}};

constexpr std::string_view NormalGuard = "505";
constexpr std::string_view CentreGuard = "05050";
constexpr std::string_view UPCEEndGuard = "050505";
constexpr std::string_view AddOnGuard = "506";
constexpr std::string_view AddOnSeparator = "05";

static_assert(PatternModules(NormalGuard) == 3 && PatternModules(CentreGuard) == 5 &&
              PatternModules(UPCEEndGuard) == 6 && PatternModules(AddOnGuard) == 4 &&
              PatternModules(AddOnSeparator) == 2);

// The three number sets as fixed four-character groups, [set][digit]: a character is then
// copied as one piece of known size.
using SetCharacter = std::array<char, 4>;
constexpr auto PackedSets = [] {
    std::array<std::array<SetCharacter, 10>, 3> Packed{};
    const std::array<const std::array<std::string_view, 10>*, 3> Sets{&EANSetA, &EANSetB, &EANSetC};
    for (std::size_t Set = 0; Set < 3; ++Set)
        for (std::size_t Digit = 0; Digit < 10; ++Digit)
            std::ranges::copy((*Sets[Set])[Digit], Packed[Set][Digit].begin());
    return Packed;
}();

// The character of Digit in the number set named 'A', 'B' or 'C'.
std::string_view SetChar(char Set, char Digit) {
    const auto Value = static_cast<std::size_t>(DigitValue(Digit));
    const std::size_t Index = Set == 'A' ? 0 : Set == 'B' ? 1 : 2;
    return {PackedSets[Index][Value].data(), SetCharacter{}.size()};
}

// The sets named by the parity letters: only 'E' is even, any other letter odd.
std::string SetsOfParity(std::string_view Parity, bool Swapped) {
    std::string Sets;
    for (char Letter : Parity) Sets += (Letter == 'E') != Swapped ? 'B' : 'A';
    return Sets;
}

// The layout of EAN-8, EAN-13 and UPC-A: guard, left half, centre guard, right half in set C, guard.
std::string TwoHalves(std::string_view Left, std::string_view LeftSets, std::string_view Right) {
    // Written in place: the symbol is built for every keystroke and every line of a batch.
    std::string Pattern(2 * NormalGuard.size() + CentreGuard.size() + 4 * (Left.size() + Right.size()), ' ');
    char* Out = Pattern.data();
    const auto Put = [&Out](std::string_view Part) {
        std::memcpy(Out, Part.data(), Part.size());
        Out += Part.size();
    };
    Put(NormalGuard);
    for (std::size_t I = 0; I < Left.size(); ++I) Put(SetChar(LeftSets[I], Left[I]));
    Put(CentreGuard);
    for (char Digit : Right) Put(SetChar('C', Digit));
    Put(NormalGuard);
    return Pattern;
}

// The digits of EAN-8 and EAN-13 with their check digit: at most 13.
using DigitBuffer = std::array<char, 13>;

// Data padded with leading zeros to Length digits, then the check digit when asked for,
// written into Digits; Data is at most Length long and Length + 1 fits.
std::string_view PaddedDigits(const std::string& Data, std::size_t Length, TCheckSum CheckSum,
                              DigitBuffer& Digits) {
    const std::size_t Zeros = Length - Data.size();
    std::fill_n(Digits.begin(), Zeros, '0');
    std::ranges::copy(Data, Digits.begin() + static_cast<std::ptrdiff_t>(Zeros));
    if (CheckSum == csNone) return {Digits.data(), Length};
    // Leading zeros add nothing to the weighted sum.
    Digits[Length] = Modulo10CheckDigit(Data);
    return {Digits.data(), Length + 1};
}

// Add-on characters follow the add-on guard, separated from one another; no closing guard.
std::string AddOn(std::string_view Digits, std::string_view Sets) {
    std::string Pattern(AddOnGuard);
    for (std::size_t I = 0; I < Digits.size(); ++I) {
        if (I > 0) Pattern += AddOnSeparator;
        Pattern += SetChar(Sets[I], Digits[I]);
    }
    return Pattern;
}

// The length failure of EAN-8 and EAN-13, worded as an assertion of the encoder's source.
[[noreturn]] void LengthFailure(std::string_view Subject, int Line) {
    throw EngineError(MessageId::InvalidLength, Subject, " (BarDef, line " + std::to_string(Line) + ")");
}

}  // namespace

// The 11-digit UPC-A message that six UPC-E digits stand for, by the standard's zero
// suppression: the last digit tells where the zeros were taken out.
std::string ExpandUPCE(char NumberSystem, std::string_view Six) {
    std::string Message(1, NumberSystem);
    switch (Six[5]) {
    case '0':
    case '1':
    case '2':
        Message += Six.substr(0, 2);
        Message += Six[5];
        Message += "0000";
        Message += Six.substr(2, 3);
        break;
    case '3':
        Message += Six.substr(0, 3);
        Message += "00000";
        Message += Six.substr(3, 2);
        break;
    case '4':
        Message += Six.substr(0, 4);
        Message += "00000";
        Message += Six[4];
        break;
    default:
        Message += Six.substr(0, 5);
        Message += "0000";
        Message += Six[5];
        break;
    }
    return Message;
}

namespace {

// UPC-E: number system 0 takes the parity row as it stands, number system 1 swapped.
std::string EncodeUPCE(const std::string& Data, TCheckSum CheckSum, std::string& Text,
                       char NumberSystem) {
    const std::string Padded = PadLeftZeros(7, Data);
    std::string Digits = Padded.substr(0, 7);
    if (CheckSum != csNone) {
        // The check digit scanners expect is that of the UPC-A form, not of the six digits.
        const std::string Six = Padded.substr(0, 6);
        Digits = Six + AddModulo10(ExpandUPCE(NumberSystem, Six)).back();
    }
    const std::string_view Row = UPCEParity[static_cast<std::size_t>(DigitValue(Digits[6]))];
    std::string Pattern(NormalGuard);
    const std::string Sets = SetsOfParity(Row, NumberSystem == '1');
    for (std::size_t I = 0; I < 6; ++I) Pattern += SetChar(Sets[I], Digits[I]);
    Pattern += UPCEEndGuard;
    if (CheckSum != csNone) Text = Digits;
    return Pattern;
}

// The value of a digit string as a 32-bit signed integer, or the conversion failure.
std::int32_t ToInt32(const std::string& Digits) {
    std::int64_t Value = 0;
    for (char C : Digits) {
        if (C < '0' || C > '9') ThrowNotAnInteger(Digits);
        Value = Value * 10 + (C - '0');
        if (Value > std::numeric_limits<std::int32_t>::max()) ThrowNotAnInteger(Digits);
    }
    return static_cast<std::int32_t>(Value);
}

// Digits followed by the add-on check digit: weights 3, 9, 3, ... from the right, and the
// weighted sum modulo 10 itself, not its complement.
std::string AddOnCheckDigit(const std::string& Digits) {
    int Sum = 0;
    for (std::size_t I = 0; I < Digits.size(); ++I) {
        const bool OddFromRight = (Digits.size() - I) % 2 == 1;
        Sum += DigitValue(Digits[I]) * (OddFromRight ? 3 : 9);
    }
    return Digits + static_cast<char>('0' + Sum % 10);
}

}  // namespace

std::string EncodeEAN8(const std::string& Data, TCheckSum CheckSum) {
    // With a computed check digit the data is the 7-digit message; longer data would put
    // other digits in the symbol than the display text shows, so it fails as EAN-13 does.
    const std::size_t Length = CheckSum == csNone ? 8 : 7;
    if (Data.size() > Length) LengthFailure("EAN8", 169);
    DigitBuffer Buffer;
    const std::string_view Digits = PaddedDigits(Data, Length, CheckSum, Buffer);
    return TwoHalves(Digits.substr(0, 4), "AAAA", Digits.substr(4, 4));
}

std::string EncodeEAN13(const std::string& Data, TCheckSum CheckSum) {
    const std::size_t Length = CheckSum == csNone ? 13 : 12;
    if (Data.size() > Length) LengthFailure("EAN13", 213);
    DigitBuffer Buffer;
    const std::string_view Digits = PaddedDigits(Data, Length, CheckSum, Buffer);
    // The leading digit is carried only by the parity of the left half.
    const std::string_view Sets = EAN13Parity[static_cast<std::size_t>(DigitValue(Digits[0]))];
    return TwoHalves(Digits.substr(1, 6), Sets, Digits.substr(7, 6));
}

std::string EncodeUPCA(const std::string& Data, TCheckSum CheckSum, std::string& Text) {
    const std::string Padded = PadLeftZeros(12, Data);
    // The twelfth place holds the check digit: computed, it replaces whatever stood there.
    const std::string Digits =
        CheckSum == csNone ? Padded.substr(0, 12) : AddModulo10(Padded.substr(0, 11));
    const std::string_view View(Digits);
    std::string Pattern = TwoHalves(View.substr(0, 6), "AAAAAA", View.substr(6, 6));
    if (CheckSum != csNone) Text = Digits;
    return Pattern;
}

std::string EncodeUPCE0(const std::string& Data, TCheckSum CheckSum, std::string& Text) {
    return EncodeUPCE(Data, CheckSum, Text, '0');
}

std::string EncodeUPCE1(const std::string& Data, TCheckSum CheckSum, std::string& Text) {
    return EncodeUPCE(Data, CheckSum, Text, '1');
}

std::string EncodeUPCSupp5(const std::string& Data, TCheckSum CheckSum, std::string& Text) {
    const std::string Digits = PadLeftZeros(5, Data).substr(0, 5);
    const std::string Checked = AddOnCheckDigit(Digits);
    // The check digit is carried only by the parity, the UPC-E row without its first letter.
    const std::string_view Row = UPCEParity[static_cast<std::size_t>(DigitValue(Checked[5]))];
    std::string Pattern = AddOn(Digits, SetsOfParity(Row.substr(1), false));
    if (CheckSum != csNone) Text = Checked;
    return Pattern;
}

std::string EncodeUPCSupp2(const std::string& Data, TCheckSum CheckSum, std::string& Text) {
    const std::string Padded = PadLeftZeros(2, Data);
    const std::string_view Pair = Supp2Parity[static_cast<std::size_t>(ToInt32(Padded) % 4)];
    std::string Pattern = AddOn(std::string_view(Padded).substr(0, 2), SetsOfParity(Pair, false));
    // The shown check digit is that of up to five digits, as if the data were a 5-digit add-on.
    if (CheckSum != csNone) Text = AddOnCheckDigit(Padded.substr(0, 5));
    return Pattern;
}

// The catalogue's uniform entries.
namespace encoders {

std::string EAN8(TBarType, const std::string& Data, TCheckSum CheckSum, std::string&, const SymbologyOptions&) { return EncodeEAN8(Data, CheckSum); }
std::string EAN13(TBarType, const std::string& Data, TCheckSum CheckSum, std::string&, const SymbologyOptions&) { return EncodeEAN13(Data, CheckSum); }
std::string UPCA(TBarType, const std::string& Data, TCheckSum CheckSum, std::string& Text, const SymbologyOptions&) { return EncodeUPCA(Data, CheckSum, Text); }
std::string UPCE0(TBarType, const std::string& Data, TCheckSum CheckSum, std::string& Text, const SymbologyOptions&) { return EncodeUPCE0(Data, CheckSum, Text); }
std::string UPCE1(TBarType, const std::string& Data, TCheckSum CheckSum, std::string& Text, const SymbologyOptions&) { return EncodeUPCE1(Data, CheckSum, Text); }
std::string UPCSupp2(TBarType, const std::string& Data, TCheckSum CheckSum, std::string& Text, const SymbologyOptions&) { return EncodeUPCSupp2(Data, CheckSum, Text); }
std::string UPCSupp5(TBarType, const std::string& Data, TCheckSum CheckSum, std::string& Text, const SymbologyOptions&) { return EncodeUPCSupp5(Data, CheckSum, Text); }

}  // namespace encoders

}  // namespace quorvel
