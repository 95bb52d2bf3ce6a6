/*
 * Converts text between UTF-8 bytes and code points, one function for each direction, with no
 * shared state; malformed input is replaced rather than reported.
 */
#include "Utf8.h"

namespace quorvel {

std::vector<char32_t> DecodeUtf8(std::string_view Bytes) {
    std::vector<char32_t> Characters;
    // Each pass consumes at least one byte per character, so the byte count is an upper bound.
    Characters.reserve(Bytes.size());
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Bytes[I]); };
    for (std::size_t I = 0; I < Bytes.size();) {
        const unsigned Lead = Byte(I);
        int Length = 0;
        char32_t Value = 0;
        char32_t Least = 0;
        if (Lead < 0x80) {
            Characters.push_back(Lead);
            ++I;
            continue;
        }
        // Least is the smallest value needing this length; a stray continuation byte matches no
        // case and keeps Length 0.
        if ((Lead & 0xE0) == 0xC0) Length = 2, Value = Lead & 0x1F, Least = 0x80;
        else if ((Lead & 0xF0) == 0xE0) Length = 3, Value = Lead & 0x0F, Least = 0x800;
        else if ((Lead & 0xF8) == 0xF0) Length = 4, Value = Lead & 0x07, Least = 0x10000;
        // Checked before the loop reads, so a sequence cut short never indexes past the end.
        bool Valid = Length > 0 && I + static_cast<std::size_t>(Length) <= Bytes.size();
        for (int K = 1; Valid && K < Length; ++K) {
            const unsigned Next = Byte(I + static_cast<std::size_t>(K));
            Valid = (Next & 0xC0) == 0x80;
            // E2 82 AC grows from 0x2 through 0x82 to 0x20AC.
            Value = Value << 6 | (Next & 0x3F);
        }
        Valid = Valid && Value >= Least && Value <= 0x10FFFF && !(Value >= 0xD800 && Value <= 0xDFFF);
        Characters.push_back(Valid ? Value : ReplacementCharacter);
        // Stepping one byte after a failure lets the next be read afresh: E2 41 gives U+FFFD, then
        // A.
        I += Valid ? static_cast<std::size_t>(Length) : 1;
    }
    return Characters;
}

void AppendUtf8(std::string& Out, char32_t C) {
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        // Shifts bind tighter than the or: 0xE9 becomes C3 A9.
        Out += static_cast<char>(0xC0 | C >> 6);
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | C >> 12);
        Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | C >> 18);
        Out += static_cast<char>(0x80 | (C >> 12 & 0x3F));
        Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

}  // namespace quorvel
