// Palette indices packed a few to a byte, the leftmost pixel in the high bits: the way
// both PNG and BMP store rows of 1, 2 or 4 bits a pixel. Shared by their encoders.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel {

inline std::size_t PackedRowBytes(int Width, int Depth) {
    return (static_cast<std::size_t>(Width) * static_cast<std::size_t>(Depth) + 7) / 8;
}

inline void PackRow(const std::uint8_t* Indices, int Width, int Depth, char* Out) {
    if (Depth == 8) {
        for (int X = 0; X < Width; ++X) Out[X] = static_cast<char>(Indices[X]);
        return;
    }
    if (Depth == 1) {  // the usual picture: eight pixels a byte, taken eight at a time
        int X = 0;
        for (; X + 8 <= Width; X += 8) {
            const std::uint8_t* P = Indices + X;
            *Out++ = static_cast<char>(P[0] << 7 | P[1] << 6 | P[2] << 5 | P[3] << 4 | P[4] << 3 | P[5] << 2 |
                                       P[6] << 1 | P[7]);
        }
        if (X < Width) {
            unsigned Byte = 0;
            for (int K = 0; K < 8; ++K) Byte = Byte << 1 | (X + K < Width ? Indices[X + K] : 0u);
            *Out = static_cast<char>(Byte);
        }
        return;
    }
    const int PerByte = 8 / Depth;
    for (int X = 0; X < Width; X += PerByte) {
        unsigned Byte = 0;
        for (int K = 0; K < PerByte; ++K) {
            Byte <<= Depth;
            if (X + K < Width) Byte |= Indices[X + K];
        }
        *Out++ = static_cast<char>(Byte);
    }
}

}  // namespace quorvel
