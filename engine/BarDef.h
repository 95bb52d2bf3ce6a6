// Engine-internal declarations: the symbology encoders that the front dispatches to,
// and helpers shared by more than one family. Not part of the public interface.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

#include "HBarCode.h"

namespace quorvel {

// Two-of-five family, MSI and POSTNET
std::string EncodeCode25Interleaved(const std::string& Data);
std::string EncodeCode25Industrial(const std::string& Data);
std::string EncodeCode25Matrix(const std::string& Data);
/// MSI with the check digits Check asks (None, Modulo10, Modulo1010, Modulo11, Modulo1110).
std::string EncodeMSI(const std::string& Data, CheckMode Check = CheckMode::Modulo10);
/// The check digits that Check appends to MSI data: "" for None, two digits for a
/// modulo-11 remainder of 10 (IBM weights 2-7) and for the double checks.
std::string MSICheckDigits(std::string_view Digits, CheckMode Check);
std::string EncodePostNet(const std::string& Data);
/// Sum of the decimal digits of N; 0 for N of 0 or less.
int DigitSum(int N);

// Code 39 family
std::string EncodeCode39(const std::string& Data, TCheckSum CheckSum);
std::string EncodeCode39Extended(const std::string& Data, TCheckSum CheckSum);
int Code39Index(char C);

// Code 128 family (Code 128 A/B/C and EAN-128 A/B/C)
/// StandardSets gives set A's control characters and set B's DEL their values, where the
/// window writes them as spaces.
std::string EncodeCode128(TBarType BarType, const std::string& Data, TCheckSum CheckSum,
                          std::string& Text, bool StandardSets = false);
/// Symbol value of a byte in the standard's code set A or B (ISO/IEC 15417, Table 1), or -1:
/// set A has space to '_' at values 0-63 and NUL to US at 64-95, set B space to DEL at 0-95.
constexpr int Code128StandardValueAB(unsigned char Byte, bool SetA) {
    if (SetA) return Byte < 32 ? Byte + 64 : Byte < 96 ? Byte - 32 : -1;
    return Byte >= 32 && Byte < 128 ? Byte - 32 : -1;
}
/// Symbol value of a byte in the code set (A or B) that BarType starts in, or -1.
int Code128ValueAB(char Byte, TBarType BarType);
/// Symbol value of a two-character text in code set C, or -1.
int Code128ValueC(std::string_view Pair);

// Code 93 family and Codabar
std::string EncodeCode93(const std::string& Data);
std::string EncodeCode93Extended(const std::string& Data);
/// Starts with A and stops with B; with StartStopInData, data that begins and ends with
/// A-D has them as its start and stop.
std::string EncodeCodabar(const std::string& Data, bool StartStopInData = false);
/// Whether C is one of Codabar's start and stop characters A-D.
constexpr bool IsCodabarStartStop(char C) { return C >= 'A' && C <= 'D'; }
/// Code 93 value of a byte (the shifts stored as [ ] { }), or -1.
int Code93Value(char C);
/// Row of a byte in the Codabar table, or -1.
int CodabarIndex(char C);

// EAN and UPC family
std::string EncodeEAN8(const std::string& Data, TCheckSum CheckSum);
std::string EncodeEAN13(const std::string& Data, TCheckSum CheckSum);
std::string EncodeUPCA(const std::string& Data, TCheckSum CheckSum, std::string& Text);
std::string EncodeUPCE0(const std::string& Data, TCheckSum CheckSum, std::string& Text);
std::string EncodeUPCE1(const std::string& Data, TCheckSum CheckSum, std::string& Text);
std::string EncodeUPCSupp2(const std::string& Data, TCheckSum CheckSum, std::string& Text);
/// The 11-digit UPC-A message that six UPC-E digits stand for (zero suppression).
std::string ExpandUPCE(char NumberSystem, std::string_view Six);
std::string EncodeUPCSupp5(const std::string& Data, TCheckSum CheckSum, std::string& Text);

/// Checks Data against the catalogue row of Type (digits only where it says so) and
/// encodes it; Text is the data on entry and may be replaced by the text to show.
std::string EncodePattern(TBarType Type, const std::string& Data, TCheckSum CheckSum, std::string& Text,
                          const SymbologyOptions& Options);

/// The platform's integer conversion failure: "'S' is not a valid integer value".
[[noreturn]] void ThrowNotAnInteger(std::string_view Text);
/// ThrowNotAnInteger for a single character.
[[noreturn]] void ThrowNotADigit(char C);

/// Value of a decimal digit character; anything else is the conversion failure.
inline int DigitValue(char C) {
    // One unsigned comparison: bytes below '0' wrap round to large values.
    const unsigned Value = static_cast<unsigned char>(C) - unsigned{'0'};
    if (Value > 9) ThrowNotADigit(C);
    return static_cast<int>(Value);
}

/// The modulo-10 check digit of Digits (weight 3 on the rightmost digit, then 1, 3, ...).
char Modulo10CheckDigit(std::string_view Digits);

/// Index of the first row of a character table whose Ch is C, or -1 when none is.
template <class Table>
constexpr int FirstRowOf(const Table& Rows, char C) {
    for (std::size_t I = 0; I < Rows.size(); ++I)
        if (Rows[I].Ch == C) return static_cast<int>(I);
    return -1;
}

/// FirstRowOf for every byte, worked out at compile time: encoders look each data byte
/// up, and a search per byte costs more than the rest of the symbol.
template <class Table>
constexpr std::array<std::int8_t, 256> FirstRowsByByte(const Table& Rows) {
    static_assert(std::tuple_size_v<Table> <= 127, "rows must fit in int8_t");
    std::array<std::int8_t, 256> ByByte{};
    for (int Byte = 0; Byte < 256; ++Byte)
        ByByte[static_cast<std::size_t>(Byte)] = static_cast<std::int8_t>(FirstRowOf(Rows, static_cast<char>(Byte)));
    return ByByte;
}

/// The pattern character of a '1'-'4' width at Position of a bar-first width string.
constexpr char WidthPatternChar(char Width, std::size_t Position) {
    return static_cast<char>(Position % 2 == 0 ? Width + 4 : Width - 1);
}

/// A piece of a pattern of fixed length (one character's elements, a guard), made from a
/// table when compiling: copying it is a move of known size.
template <std::size_t Length>
using PatternPiece = std::array<char, Length>;

/// The pattern characters of a bar-first width string of exactly Length widths.
template <std::size_t Length>
constexpr PatternPiece<Length> PieceOfWidths(std::string_view Widths) {
    if (Widths.size() != Length) throw "a width string of another length";  // no constant: a compile error
    PatternPiece<Length> Piece{};
    for (std::size_t I = 0; I < Length; ++I) Piece[I] = WidthPatternChar(Widths[I], I);
    return Piece;
}

/// The rows of a table of pattern strings, all Length long, as pieces.
template <std::size_t Length, std::size_t Rows>
constexpr std::array<PatternPiece<Length>, Rows> PiecesOf(const std::array<std::string_view, Rows>& Table) {
    std::array<PatternPiece<Length>, Rows> Pieces{};
    for (std::size_t Row = 0; Row < Rows; ++Row) {
        if (Table[Row].size() != Length) throw "a row of another length";  // no constant: a compile error
        for (std::size_t I = 0; I < Length; ++I) Pieces[Row][I] = Table[Row][I];
    }
    return Pieces;
}

/// Writes the pieces of a pattern into a string sized beforehand, std::string
/// Pattern(Length, ' '): one allocation, and each piece copied without the capacity checks
/// of appending (the symbol is built for every keystroke and every line of a batch). The
/// encoder counts the length from the same pieces it then puts; writing past the end is a
/// bug that AddressSanitizer reports, and Finish refuses a pattern left short. The writer
/// holds only its position, apart from the string: so the compiler keeps it in a register
/// (a store into the string could otherwise be a store into the writer).
class PatternWriter {
public:
    explicit PatternWriter(std::string& Pattern) : Out(Pattern.data()), End(Pattern.data() + Pattern.size()) {}

    template <std::size_t Length>
    void Put(const PatternPiece<Length>& Piece) {
        std::memcpy(Out, Piece.data(), Length);
        Out += Length;
    }
    void Put(std::string_view Piece) {
        std::memcpy(Out, Piece.data(), Piece.size());
        Out += Piece.size();
    }
    void Put(char Element) { *Out++ = Element; }

    /// Refuses a pattern not written to its end.
    void Finish() const {
        if (Out != End) throw EngineError(MessageId::Internal);
    }

private:
    char* Out;
    char* End;
};

/// The pattern characters of the Code 128 values 0-105 (the start characters last) and of
/// the stop with its final bar, for the encoders that write Code 128 symbols.
inline constexpr std::size_t Code128SymbolElements = 6;
extern const std::array<PatternPiece<Code128SymbolElements>, 106> Code128ValuePieces;
extern const PatternPiece<7> Code128StopPiece;

/// The pattern's length of a Code 128 symbol of Values symbol characters before its check
/// character and stop.
inline std::size_t Code128PatternLength(std::size_t Values) {
    return (Values + 1) * Code128SymbolElements + Code128StopPiece.size();
}

/// Sum of the widths of a width string of '1'-'4' (the element modules).
constexpr int ModuleCount(std::string_view Widths) {
    int Sum = 0;
    for (char C : Widths) Sum += C - '0';
    return Sum;
}

}  // namespace quorvel
