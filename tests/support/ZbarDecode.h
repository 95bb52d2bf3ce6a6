// Reading symbols back with a second independent decoder (zbar), where it is installed.
#pragma once

#include <string>
#include <vector>

namespace quorvel::test {

/// Whether the tests were built with zbar.
bool HaveZbar();

struct ZbarDecoded {
    bool Found = false;
    std::string Type;   // zbar's name of the symbology, e.g. "CODE-128", "I2/5"
    std::string Data;   // the data bytes as zbar gives them
    bool Gs1 = false;   // zbar's GS1 modifier (FNC1 in first place)
    std::vector<std::string> Symbols;  // every symbol zbar found, "TYPE:DATA" ("EAN-13:4006381333931")
};

/// Decodes a grey image given as rows of 8-bit luminance (Width bytes per row).
ZbarDecoded ZbarDecodeLuminance(const unsigned char* Pixels, int Width, int Height);

}  // namespace quorvel::test
