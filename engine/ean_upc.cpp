// EAN-8, EAN-13, UPC-A, UPC-E and the 2- and 5-digit add-ons (ISO/IEC 15420).
// Elements one to four modules wide are written as width classes 0 to 3.
#include <algorithm>
#include <array>
#include <cstdint>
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
using SetCharacter = PatternPiece<4>;
constexpr auto PackedSets = [] {
    std::array<std::array<SetCharacter, 10>, 3> Packed{};
    const std::array<const std::array<std::string_view, 10>*, 3> Sets{&EANSetA, &EANSetB, &EANSetC};
    for (std::size_t Set = 0; Set < 3; ++Set)
        for (std::size_t Digit = 0; Digit < 10; ++Digit)
            std::ranges::copy((*Sets[Set])[Digit], Packed[Set][Digit].begin());
    return Packed;
}();

// The character of Digit in the number set named 'A', 'B' or 'C'.
const SetCharacter& SetChar(char Set, char Digit) {
    const auto Value = static_cast<std::size_t>(DigitValue(Digit));
    const std::size_t Index = Set == 'A' ? 0 : Set == 'B' ? 1 : 2;
    return PackedSets[Index][Value];
}

// The character of Digit in the set that a parity letter names: only 'E' is even (set B),
// any other letter odd (set A); Swapped the other way round.
const SetCharacter& ParityChar(char Letter, bool Swapped, char Digit) {
    return SetChar((Letter == 'E') != Swapped ? 'B' : 'A', Digit);
}

// The layout of EAN-8, EAN-13 and UPC-A: guard, left half, centre guard, right half in set C, guard.
std::string TwoHalves(std::string_view Left, std::string_view LeftSets, std::string_view Right) {
    std::string Pattern(2 * NormalGuard.size() + CentreGuard.size() + SetCharacter{}.size() * (Left.size() + Right.size()), ' ');
    PatternWriter Out(Pattern);
    Out.Put(NormalGuard);
    for (std::size_t I = 0; I < Left.size(); ++I) Out.Put(SetChar(LeftSets[I], Left[I]));
    Out.Put(CentreGuard);
    for (char Digit : Right) Out.Put(SetChar('C', Digit));
    Out.Put(NormalGuard);
    Out.Finish();
    return Pattern;
}

// The digits of EAN-8, EAN-13 and UPC-A with their check digit: at most 13.
using DigitBuffer = std::array<char, 13>;

// Data padded with leading zeros to Length digits, then the check digit when asked for,
// written into Digits; Data is at most Length long and Length + 1 fits.
std::string_view PaddedDigits(std::string_view Data, std::size_t Length, TCheckSum CheckSum,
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
std::string AddOn(std::string_view Digits, std::string_view Parity) {
    const std::size_t Separators = Digits.empty() ? 0 : Digits.size() - 1;
    std::string Pattern(AddOnGuard.size() + SetCharacter{}.size() * Digits.size() + AddOnSeparator.size() * Separators, ' ');
    PatternWriter Out(Pattern);
    Out.Put(AddOnGuard);
    for (std::size_t I = 0; I < Digits.size(); ++I) {
        if (I > 0) Out.Put(AddOnSeparator);
        Out.Put(ParityChar(Parity[I], false, Digits[I]));
    }
    Out.Finish();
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
    // Six digits and the check digit: the first seven places of the data padded with
    // leading zeros, the seventh computed when asked for.
    constexpr std::size_t Length = 7;
    DigitBuffer Buffer;
    const std::string_view Digits = PaddedDigits(std::string_view(Data).substr(0, Length), Length, csNone, Buffer);
    // The check digit scanners expect is that of the UPC-A form, not of the six digits.
    if (CheckSum != csNone) Buffer[Length - 1] = Modulo10CheckDigit(ExpandUPCE(NumberSystem, Digits.substr(0, 6)));
    const std::string_view Row = UPCEParity[static_cast<std::size_t>(DigitValue(Digits[6]))];
    std::string Pattern(NormalGuard.size() + SetCharacter{}.size() * Row.size() + UPCEEndGuard.size(), ' ');
    PatternWriter Out(Pattern);
    Out.Put(NormalGuard);
    for (std::size_t I = 0; I < Row.size(); ++I) Out.Put(ParityChar(Row[I], NumberSystem == '1', Digits[I]));
    Out.Put(UPCEEndGuard);
    Out.Finish();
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

// The add-on check digit of Digits: weights 3, 9, 3, ... from the right, and the weighted
// sum modulo 10 itself, not its complement.
char AddOnCheckDigit(std::string_view Digits) {
    int Sum = 0;
    for (std::size_t I = 0; I < Digits.size(); ++I) {
        const bool OddFromRight = (Digits.size() - I) % 2 == 1;
        Sum += DigitValue(Digits[I]) * (OddFromRight ? 3 : 9);
    }
    return static_cast<char>('0' + Sum % 10);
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
    // The first twelve places of the data padded with leading zeros; the twelfth holds the
    // check digit: computed, it replaces whatever stood there.
    constexpr std::size_t Length = 12;
    DigitBuffer Buffer;
    const std::string_view Digits = PaddedDigits(std::string_view(Data).substr(0, Length), Length, csNone, Buffer);
    if (CheckSum != csNone) Buffer[Length - 1] = Modulo10CheckDigit(Digits.substr(0, Length - 1));
    std::string Pattern = TwoHalves(Digits.substr(0, 6), "AAAAAA", Digits.substr(6, 6));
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
    // The first five places of the data padded with leading zeros, and their check digit.
    constexpr std::size_t Length = 5;
    DigitBuffer Buffer;
    const std::string_view Digits = PaddedDigits(std::string_view(Data).substr(0, Length), Length, csNone, Buffer);
    Buffer[Length] = AddOnCheckDigit(Digits);
    // The check digit is carried only by the parity, the UPC-E row without its first letter.
    const std::string_view Row = UPCEParity[static_cast<std::size_t>(DigitValue(Buffer[Length]))];
    std::string Pattern = AddOn(Digits, Row.substr(1));
    if (CheckSum != csNone) Text.assign(Buffer.data(), Length + 1);
    return Pattern;
}

std::string EncodeUPCSupp2(const std::string& Data, TCheckSum CheckSum, std::string& Text) {
    const std::string Padded = PadLeftZeros(2, Data);
    const std::string_view Pair = Supp2Parity[static_cast<std::size_t>(ToInt32(Padded) % 4)];
    std::string Pattern = AddOn(std::string_view(Padded).substr(0, 2), Pair);
    // The shown check digit is that of up to five digits, as if the data were a 5-digit add-on.
    if (CheckSum != csNone) {
        const std::string_view Shown = std::string_view(Padded).substr(0, 5);
        Text = std::string(Shown) + AddOnCheckDigit(Shown);
    }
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
