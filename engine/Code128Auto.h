// Code 128 in its shortest form (ISO/IEC 15417): code sets A, B and C, their shifts and
// changes, and FNC4 for bytes 128-255, chosen for the fewest symbol characters.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// In the input of the shortest encoder: FNC1, not a byte (a GS1 separator; first, it
/// marks the symbol as GS1-128).
inline constexpr int Code128Fnc1 = 256;

/// Symbol values of Code 128 (ISO/IEC 15417, Table 1) that the encoder writes.
namespace code128 {
inline constexpr int Shift = 98;
inline constexpr int CodeC = 99;
inline constexpr int CodeB = 100;      // in sets A and C
inline constexpr int Fnc4InB = 100;
inline constexpr int CodeA = 101;      // in sets B and C
inline constexpr int Fnc4InA = 101;
inline constexpr int Fnc1 = 102;
inline constexpr int StartA = 103;
inline constexpr int StartB = 104;
inline constexpr int StartC = 105;
}  // namespace code128

/// The symbol values of the shortest Code 128 symbol for Input (bytes 0-255 and
/// Code128Fnc1): the start character and the data characters, without the check
/// character and the stop. A leading Code128Fnc1 stands right after the start.
std::vector<int> Code128ShortestValues(std::span<const int> Input);

/// The pattern of the shortest symbol for the bytes of Data, each GS (0x1D) written as
/// FNC1 (a leading one in first place): its values, the check character and the stop.
/// GS1-128 gives its element string after a GS.
std::string Code128ShortestPatternGsAsFnc1(std::string_view Data);

/// Code128ShortestValues of the bytes of Data.
std::vector<int> Code128ShortestValues(std::string_view Data);

/// The pattern of a Code 128 symbol of the given values (the start character and the data
/// characters): those values, the modulo-103 check character and the stop.
std::string Code128PatternOf(std::span<const int> Values);

/// Code 128 with automatic sets: every byte of Data, 128-255 through FNC4 (decoders read
/// them as ISO 8859-1); the text is the data.
std::string EncodeCode128Auto(const std::string& Data, std::string& Text);

}  // namespace quorvel
