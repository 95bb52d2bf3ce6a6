// The options of the 2-D symbologies, which the catalogue's options variant holds and the
// encoders take.
#pragma once

#include <cstdint>

namespace quorvel {

/// What the data of a 2-D symbol is.
enum class MatrixInput : std::uint8_t {
    Text,   // UTF-8: stored as Latin-1 where every character is one, else as UTF-8 marked
            // with ECI 26 (Micro QR has no ECI: text beyond Latin-1 is refused there)
    Bytes,  // the bytes as given, read as Latin-1 by decoders
    Gs1,    // a GS1 element string as ParseGs1 gives it: FNC1 first, GS where FNC1 separates
};

/// QR Code's error correction levels: about 7, 15, 25 and 30 % of the codewords restored.
enum class QrLevel : std::uint8_t { L, M, Q, H };

/// QR Code (ISO/IEC 18004).
struct QrOptions {
    QrLevel Level = QrLevel::M;
    int Version = 0;  // 1-40, or 0: the smallest that holds the data
    int Mask = -1;    // 0-7, or -1: the one the penalty rules choose
    MatrixInput Input = MatrixInput::Text;
    bool Kanji = false;  // Bytes that are Shift JIS: double-byte characters in Kanji mode
    friend bool operator==(const QrOptions&, const QrOptions&) = default;
};

/// Micro QR (ISO/IEC 18004): M1 (error detection only: any level asks for it), M2 and M3 at
/// L or M, M4 at L, M or Q.
struct MicroQrOptions {
    QrLevel Level = QrLevel::L;
    int Version = 0;  // 1-4 for M1-M4, or 0: the smallest that holds the data at Level
    int Mask = -1;    // 0-3, or -1: the one the standard's evaluation chooses
    MatrixInput Input = MatrixInput::Text;
    bool Kanji = false;
    friend bool operator==(const MicroQrOptions&, const MicroQrOptions&) = default;
};

/// Which Data Matrix sizes an automatic choice looks at.
enum class DataMatrixShape : std::uint8_t { Square, Rectangle, Any };

/// Data Matrix ECC 200 (ISO/IEC 16022).
struct DataMatrixOptions {
    DataMatrixShape Shape = DataMatrixShape::Square;
    int Rows = 0, Columns = 0;  // a fixed size such as 24 x 24 or 16 x 48, or 0 x 0: automatic
    MatrixInput Input = MatrixInput::Text;
    friend bool operator==(const DataMatrixOptions&, const DataMatrixOptions&) = default;
};

}  // namespace quorvel
