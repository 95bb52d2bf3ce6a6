/*
 * Checks and escapes text byte by byte for JSON output. Utf8SequenceLength judges one sequence and
 * SanitizeUtf8 walks a whole text with it; raw bytes need that step before JsonString, which
 * escapes but does not check the encoding. HexBytes and JsonNumber stand alone, and nothing here
 * keeps state between calls.
 */
#include "Json.h"

#include <charconv>
#include <cstdint>

namespace quorvel::cli {

std::size_t Utf8SequenceLength(std::string_view Bytes, std::size_t I) {
    const auto Byte = [&](std::size_t K) { return static_cast<std::uint8_t>(Bytes[K]); };
    const std::uint8_t Lead = Byte(I);
    if (Lead < 0x80) return 1;
    std::size_t Length = 0;
    std::uint8_t Low = 0x80, High = 0xBF;  // range of the second byte
    if (Lead >= 0xC2 && Lead <= 0xDF) Length = 2;
    else if (Lead == 0xE0) Length = 3, Low = 0xA0;
    else if (Lead >= 0xE1 && Lead <= 0xEC) Length = 3;
    else if (Lead == 0xED) Length = 3, High = 0x9F;
    else if (Lead >= 0xEE && Lead <= 0xEF) Length = 3;
    else if (Lead == 0xF0) Length = 4, Low = 0x90;
    else if (Lead >= 0xF1 && Lead <= 0xF3) Length = 4;
    else if (Lead == 0xF4) Length = 4, High = 0x8F;
    else return 0;
    if (I + Length > Bytes.size()) return 0;
    if (Byte(I + 1) < Low || Byte(I + 1) > High) return 0;
    for (std::size_t K = 2; K < Length; ++K)
        if (Byte(I + K) < 0x80 || Byte(I + K) > 0xBF) return 0;
    return Length;
}

std::string SanitizeUtf8(std::string_view Bytes) {
    std::string Text;
    Text.reserve(Bytes.size());
    for (std::size_t I = 0; I < Bytes.size();) {
        const std::size_t Length = Utf8SequenceLength(Bytes, I);
        if (Length == 0) {
            Text += "\xEF\xBF\xBD";
            // One byte is passed over, so what follows is judged afresh: E2 82 41 becomes two
            // U+FFFD and an A.
            ++I;
        } else {
            Text.append(Bytes.substr(I, Length));
            I += Length;
        }
    }
    return Text;
}

std::string JsonString(std::string_view Utf8) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string Out = "\"";
    for (char C : Utf8) {
        // char may be signed; without the cast a byte such as C3 would be negative and be escaped
        // as a control character.
        const auto Byte = static_cast<std::uint8_t>(C);
        switch (C) {
        case '"': Out += "\\\""; break;
        case '\\': Out += "\\\\"; break;
        case '\n': Out += "\\n"; break;
        case '\r': Out += "\\r"; break;
        case '\t': Out += "\\t"; break;
        default:
            if (Byte < 0x20 || Byte == 0x7F) {
                Out += "\\u00";
                Out += Hex[Byte >> 4];
                Out += Hex[Byte & 0xF];
            } else {
                Out += C;
            }
        }
    }
    Out += '"';
    return Out;
}

std::string HexBytes(std::string_view Bytes) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string Out;
    Out.reserve(2 * Bytes.size());
    for (char C : Bytes) {
        const auto Byte = static_cast<std::uint8_t>(C);
        Out += Hex[Byte >> 4];
        Out += Hex[Byte & 0xF];
    }
    return Out;
}

std::string JsonNumber(double Value) {
    // A double's shortest form takes at most 24 characters, so the buffer cannot run out.
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}

}  // namespace quorvel::cli
