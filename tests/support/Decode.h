// Reading symbols back with an independent decoder (zxing-cpp), for round-trip tests.
#pragma once

#include <array>
#include <string>

namespace quorvel::test {

struct DecodeOptions {
    bool Code39FullAscii = false;    // read Code 39 as full ASCII
    bool EanAddOns = false;          // read a 2- or 5-digit add-on beside EAN/UPC
    bool CodabarStartStop = false;   // keep Codabar's start and stop characters in the text
    bool Rotations = true;           // also look at the image turned by 90 degrees
};

struct Decoded {
    bool Found = false;
    std::string Text;         // as UTF-8
    std::string Bytes;        // the content bytes
    std::string Format;       // zxing-cpp's name of the symbology, e.g. "Code39"
    std::string Symbology;    // symbology identifier, e.g. "]C1"
    std::string Error;        // why nothing was found
};

/// Decodes a grey image given as rows of 8-bit luminance.
Decoded DecodeLuminance(const unsigned char* Pixels, int Width, int Height, int RowBytes,
                        const DecodeOptions& Options = {});

/// Draws Pattern with the given class widths (bars black, spaces white, half-height bars
/// as full bars) between quiet zones of 20 narrow widths, 40 rows high, and decodes it.
Decoded DecodePattern(const std::string& Pattern, const std::array<int, 4>& Classes,
                      const DecodeOptions& Options = {});

}  // namespace quorvel::test
