// What the 2-D encoders share: Reed-Solomon codewords over GF(256), the data as the symbol
// stores it, and the errors that name a symbol's limits. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "MatrixCodes.h"

namespace quorvel::matrix {

/// GF(256) built on a primitive polynomial, its powers of 2 and their logarithms.
struct GaloisField {
    std::array<std::uint8_t, 512> Exp{};  // twice over, so that Exp[Log a + Log b] needs no modulo
    std::array<std::uint8_t, 256> Log{};

    constexpr explicit GaloisField(unsigned Polynomial) {
        unsigned X = 1;
        for (int I = 0; I < 255; ++I) {
            Exp[I] = Exp[I + 255] = static_cast<std::uint8_t>(X);
            Log[X] = static_cast<std::uint8_t>(I);
            X <<= 1;
            if (X & 0x100) X ^= Polynomial;
        }
        Exp[510] = Exp[0];
        Exp[511] = Exp[1];
    }
    constexpr std::uint8_t Multiply(std::uint8_t A, std::uint8_t B) const {
        return A && B ? Exp[Log[A] + Log[B]] : 0;
    }
};

// QR Code: x^8 + x^4 + x^3 + x^2 + 1 (ISO/IEC 18004, 7.5.2); Data Matrix: x^8 + x^5 + x^3 +
// x^2 + 1 (ISO/IEC 16022, 5.7.1).
inline constexpr GaloisField QrField{0x11D};
inline constexpr GaloisField DataMatrixField{0x12D};
static_assert(QrField.Exp[8] == 0x1D && QrField.Exp[254] == 0x8E);
static_assert(DataMatrixField.Exp[8] == 0x2D && DataMatrixField.Exp[255] == 1);

/// The EccCount error correction codewords of Data, from the generator polynomial whose
/// roots are 2^FirstRoot ... 2^(FirstRoot + EccCount - 1) (QR: from 2^0, Data Matrix: 2^1).
void ReedSolomon(const GaloisField& Field, int FirstRoot, std::span<const std::uint8_t> Data,
                 std::span<std::uint8_t> Ecc);

/// The data as a symbol stores it, and whether it is UTF-8 that ECI 26 must mark.
struct Payload {
    std::string Bytes;
    bool Utf8 = false;
};

/// Text becomes Latin-1 where it can and stays UTF-8 otherwise (not UTF-8 at all is an
/// EngineError naming Symbol and the byte); bytes and GS1 element strings stay as they are.
Payload PayloadOf(std::string_view Data, MatrixInput Input, std::string_view Symbol);

/// How much the largest symbol, or a chosen one, holds: Named in the message.
struct Capacity {
    std::string Named;  // "QR Code at level M", "Data Matrix 24x24"
    int Bytes = 0;
    int Digits = 0;
    std::string NamedChinese;  // Named in Chinese where it has words: "QR Code（纠错等级 M）"; empty: Named
};

[[noreturn]] void ThrowTooLong(std::string_view Data, const Capacity& Largest);
[[noreturn]] void ThrowSizeTooSmall(std::string_view Data, const Capacity& Chosen);
/// Words of a refusal in both languages, so that the Chinese message has no English in it.
struct Words {
    std::string_view English, Chinese;
};

/// Symbol (or its mode) cannot take What, the byte at Position (0-based) of Data.
[[noreturn]] void ThrowCannotEncode(std::string_view Data, std::string_view Symbol, Words What, std::size_t Position);
/// Symbol has no Option such as Value ("QR Code has no version (1-40)").
[[noreturn]] void ThrowBadOption(std::string_view Value, std::string_view Symbol, Words Option, Words Range);

/// QR Code's and Micro QR's levels by their value, as the standard names them.
inline constexpr std::array<const char*, 4> QrLevelNames{"L", "M", "Q", "H"};

/// A matrix of Rows x Columns light modules.
ModuleMatrix LightMatrix(int Rows, int Columns);

/// A bit string written most significant bit first.
class BitWriter {
public:
    void Put(unsigned Value, int Bits) {
        for (int I = Bits - 1; I >= 0; --I) Bits_.push_back(static_cast<std::uint8_t>((Value >> I) & 1U));
    }
    int Size() const { return static_cast<int>(Bits_.size()); }
    const std::vector<std::uint8_t>& Bits() const { return Bits_; }

private:
    std::vector<std::uint8_t> Bits_;
};

}  // namespace quorvel::matrix
