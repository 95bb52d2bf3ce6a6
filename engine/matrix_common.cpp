// Reed-Solomon, the payload and the errors of the 2-D encoders.
#include "MatrixCommon.h"

#include "DataError.h"

namespace quorvel::matrix {

// Leaves in Ecc the remainder of Data times x^N divided by the generator, highest coefficient
// first, where N is the length of Ecc. Whatever Ecc held before is overwritten. FirstRoot is the
// exponent of the generator's first root, so it must be the one the symbology prescribes.
void ReedSolomon(const GaloisField& Field, int FirstRoot, std::span<const std::uint8_t> Data,
                 std::span<std::uint8_t> Ecc) {
    // The generator (x - 2^r)(x - 2^(r+1))..., highest coefficient (1) left implicit: at most
    // 68 codewords a block (Data Matrix 144x144) and 30 in QR.
    const int N = static_cast<int>(Ecc.size());
    // Coefficients x^0 to x^68 fill the 69 places, so a block with more check codewords needs a
    // larger array.
    std::array<std::uint8_t, 69> Generator{};
    Generator[0] = 1;
    for (int I = 0; I < N; ++I) {
        const std::uint8_t Root = Field.Exp[(FirstRoot + I) % 255];
        // Multiplies the polynomial by one more factor in place. J runs downwards because
        // Generator[J - 1] must still hold its value from before this factor.
        for (int J = I + 1; J > 0; --J) Generator[J] = Generator[J - 1] ^ Field.Multiply(Generator[J], Root);
        Generator[0] = Field.Multiply(Generator[0], Root);
    }
    // Generator[k] is the coefficient of x^k; the remainder of Data x^N divided by it.
    std::fill(Ecc.begin(), Ecc.end(), std::uint8_t{0});
    for (std::uint8_t D : Data) {
        const std::uint8_t Factor = D ^ Ecc[0];
        // One step of the long division: the remainder moves up one place while the generator
        // times Factor is added, which in this field is XOR. J runs upwards so that Ecc[J + 1] is
        // read before it is overwritten.
        for (int J = 0; J + 1 < N; ++J) Ecc[J] = Ecc[J + 1] ^ Field.Multiply(Generator[N - 1 - J], Factor);
        Ecc[N - 1] = Field.Multiply(Generator[0], Factor);
    }
}

// What text that is not UTF-8 has where UTF-8 was asked for.
constexpr Words NotUtf8{"a byte that is not UTF-8", "非 UTF-8 字节"};

// Only Text input is decoded; other input passes through byte for byte with the flag false. Text
// must be UTF-8 throughout. It comes back as Latin-1 when every code point fits, otherwise as the
// original UTF-8 with the flag true.
Payload PayloadOf(std::string_view Data, MatrixInput Input, std::string_view Symbol) {
    if (Input != MatrixInput::Text) return {std::string(Data), false};
    std::string Latin1;
    bool BeyondLatin1 = false;
    for (std::size_t I = 0; I < Data.size();) {
        const auto Lead = static_cast<unsigned char>(Data[I]);
        // Length 0 marks a byte that cannot begin a character: a continuation byte (0x80 to 0xBF)
        // or 0xF8 and above.
        const int Length = Lead < 0x80 ? 1 : (Lead & 0xE0) == 0xC0 ? 2 : (Lead & 0xF0) == 0xE0 ? 3 : (Lead & 0xF8) == 0xF0 ? 4 : 0;
        if (Length == 0 || I + Length > Data.size()) ThrowCannotEncode(Data, Symbol, NotUtf8, I);
        // The shift keeps just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths
        // 2, 3 and 4. C3 A9 thus gives 3, then 3 * 64 + 0x29 = 0xE9, a single Latin-1 byte.
        std::uint32_t Code = Length == 1 ? Lead : Lead & (0x7F >> Length);
        for (int K = 1; K < Length; ++K) {
            const auto Next = static_cast<unsigned char>(Data[I + K]);
            if ((Next & 0xC0) != 0x80) ThrowCannotEncode(Data, Symbol, NotUtf8, I + K);
            Code = (Code << 6) | (Next & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are not UTF-8 either.
        constexpr std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Least[Length] || (Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF)
            ThrowCannotEncode(Data, Symbol, NotUtf8, I);
        // The loop goes on after the first wide character, since the rest must still be checked as
        // UTF-8; Latin1 is then incomplete and is dropped at the end.
        if (Code > 0xFF) BeyondLatin1 = true;
        else Latin1 += static_cast<char>(Code);
        I += static_cast<std::size_t>(Length);
    }
    return BeyondLatin1 ? Payload{std::string(Data), true} : Payload{Latin1, false};
}

namespace {

// A capacity's figures, named in English or in Chinese.
std::vector<std::string> FiguresOf(const Capacity& Holds, bool Chinese) {
    const std::string& Name = Chinese && !Holds.NamedChinese.empty() ? Holds.NamedChinese : Holds.Named;
    return {Name, std::to_string(Holds.Bytes), std::to_string(Holds.Digits)};
}

}  // namespace

void ThrowTooLong(std::string_view Data, const Capacity& Largest) {
    throw DataError(MessageId::MatrixTooLong, Data, FiguresOf(Largest, false), FiguresOf(Largest, true));
}

void ThrowSizeTooSmall(std::string_view Data, const Capacity& Chosen) {
    throw DataError(MessageId::MatrixSizeTooSmall, Data, FiguresOf(Chosen, false), FiguresOf(Chosen, true));
}

// Position is a zero-based byte offset and is reported counted from 1. The byte's value is added
// only if the English wording starts with "a byte", so rewording such a constant can silently drop
// the figure from both languages.
void ThrowCannotEncode(std::string_view Data, std::string_view Symbol, Words What, std::size_t Position) {
    std::string English(What.English), Chinese(What.Chinese);
    if (Position < Data.size() && What.English.starts_with("a byte")) {
        English += " (" + ByteFigure(Data[Position]) + ")";
        Chinese += "（" + ByteFigure(Data[Position]) + "）";
    }
    const std::string Place = std::to_string(Position + 1);
    throw DataError(MessageId::MatrixCannotEncode, Data, {std::string(Symbol), English, Place},
                    {std::string(Symbol), Chinese, Place});
}

void ThrowBadOption(std::string_view Value, std::string_view Symbol, Words Option, Words Range) {
    throw DataError(MessageId::MatrixBadOption, Value,
                    {std::string(Symbol), std::string(Option.English), std::string(Range.English)},
                    {std::string(Symbol), std::string(Option.Chinese), std::string(Range.Chinese)});
}

ModuleMatrix LightMatrix(int Rows, int Columns) {
    return {Rows, Columns, std::vector<std::uint8_t>(static_cast<std::size_t>(Rows) * Columns, 0)};
}

}  // namespace quorvel::matrix
