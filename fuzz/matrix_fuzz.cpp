// Fuzzes the 2-D encoders with arbitrary bytes and options: only an EngineError may leave
// them, and every symbol they give is a whole matrix of a size its symbology has.
//
// Input: a 4-byte head, zero-filled when short, then the data bytes.
//    0  symbology (modulo 3: QR Code, Micro QR, Data Matrix) and input kind (bits 2-3)
//    1  level (bits 0-1), Kanji (bit 2), shape (bits 3-4)
//    2  version or fixed size (0: automatic)    3  mask (signed: -1 automatic)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "MatrixCodes.h"

namespace {

using fuzz::Broken;

using namespace quorvel;

// Data Matrix sizes by index, for a fixed size.
constexpr int DataMatrixRows[] = {10, 12, 14, 16, 18, 20, 22, 24, 26, 32, 36, 40, 44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144, 8, 8, 12, 12, 16, 16};
constexpr int DataMatrixColumns[] = {10, 12, 14, 16, 18, 20, 22, 24, 26, 32, 36, 40, 44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144, 18, 32, 26, 36, 36, 48};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Bytes, std::size_t Size) {
    std::uint8_t Head[4] = {};
    for (std::size_t I = 0; I < 4 && I < Size; ++I) Head[I] = Bytes[I];
    const std::string_view Data(reinterpret_cast<const char*>(Bytes) + (Size < 4 ? Size : 4), Size < 4 ? 0 : Size - 4);
    const auto Input = static_cast<MatrixInput>((Head[0] >> 2) % 3);
    const auto Level = static_cast<QrLevel>(Head[1] & 3);
    const bool Kanji = (Head[1] >> 2) & 1;
    const int Mask = static_cast<std::int8_t>(Head[3]);
    try {
        ModuleMatrix M;
        switch (Head[0] % 3) {
        case 0:
            M = EncodeQr(Data, {.Level = Level, .Version = Head[2] % 42, .Mask = Mask % 10, .Input = Input, .Kanji = Kanji});
            if (M.Rows != M.Columns || M.Rows < 21 || M.Rows > 177 || (M.Rows - 17) % 4) Broken("a QR Code size");
            break;
        case 1:
            M = EncodeMicroQr(Data, {.Level = Level, .Version = Head[2] % 6, .Mask = Mask % 6, .Input = Input, .Kanji = Kanji});
            if (M.Rows != M.Columns || M.Rows < 11 || M.Rows > 17 || M.Rows % 2 == 0) Broken("a Micro QR size");
            break;
        default: {
            DataMatrixOptions Options{.Shape = static_cast<DataMatrixShape>((Head[1] >> 3) % 3), .Input = Input};
            if (Head[2] % 32 < 30) {
                Options.Rows = DataMatrixRows[Head[2] % 32];
                Options.Columns = DataMatrixColumns[Head[2] % 32];
            } else if (Head[2] % 32 == 31) {
                Options.Rows = Head[2];  // mostly no such size
                Options.Columns = Head[3];
            }
            M = EncodeDataMatrix(Data, Options);
            if (M.Rows < 8 || M.Columns < 10 || M.Rows > 144 || M.Columns > 144) Broken("a Data Matrix size");
            break;
        }
        }
        if (M.Dark.size() != static_cast<std::size_t>(M.Rows) * static_cast<std::size_t>(M.Columns)) Broken("a whole matrix");
        for (std::uint8_t Module : M.Dark)
            if (Module > 1) Broken("modules are 0 or 1");
    } catch (const EngineError&) {
    }
    return 0;
}
