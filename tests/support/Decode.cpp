// Turns a grey image or a pattern string into a Decoded result through ZXing. DecodePattern paints
// its string as a bitmap and hands that to DecodeLuminance, which does the reading for both. The
// macro stands before the ZXing header because it makes text() return a UTF-8 std::string, which
// Out.Text takes directly.
#define ZX_USE_UTF8 1
#include "Decode.h"

#include <ZXing/ReadBarcode.h>

#include <vector>

namespace quorvel::test {

Decoded DecodeLuminance(const unsigned char* Pixels, int Width, int Height, int RowBytes,
                        const DecodeOptions& Options) {
    ZXing::DecodeHints Hints;
    Hints.setTryHarder(true);
    Hints.setTryRotate(Options.Rotations);
    Hints.setTryCode39ExtendedMode(Options.Code39FullAscii);
    Hints.setReturnCodabarStartEnd(Options.CodabarStartStop);
    Hints.setEanAddOnSymbol(Options.EanAddOns ? ZXing::EanAddOnSymbol::Require
                                              : ZXing::EanAddOnSymbol::Ignore);
    const ZXing::ImageView Image(Pixels, Width, Height, ZXing::ImageFormat::Lum, RowBytes);
    const ZXing::Result Result = ZXing::ReadBarcode(Image, Hints);
    Decoded Out;
    Out.Found = Result.isValid();
    // On failure the content fields stay empty and only Error is filled; an invalid result that
    // carries no error gets the fallback text.
    if (!Out.Found) {
        Out.Error = Result.error() ? Result.error().msg() : "no symbol found";
        return Out;
    }
    Out.Text = Result.text();
    Out.Bytes.assign(Result.bytes().begin(), Result.bytes().end());
    Out.Format = ZXing::ToString(Result.format());
    Out.Symbology = Result.symbologyIdentifier();
    return Out;
}

Decoded DecodePattern(const std::string& Pattern, const std::array<int, 4>& Classes,
                      const DecodeOptions& Options) {
    std::vector<unsigned char> Row;
    const std::size_t Quiet = static_cast<std::size_t>(20 * Classes[0]);
    Row.assign(Quiet, 255);
    for (char C : Pattern) {
        // With Classes {2, 4, 6, 8}, '1' adds 4 white pixels, '5' adds 2 black and 'C' adds 6
        // black; an unlisted character counts as a narrow space.
        int Class = 0;
        unsigned char Shade = 255;
        if (C >= '0' && C <= '3') Class = C - '0';
        else if (C >= '5' && C <= '8') Class = C - '5', Shade = 0;
        else if (C >= 'A' && C <= 'D') Class = C - 'A', Shade = 0;
        Row.insert(Row.end(), static_cast<std::size_t>(Classes[static_cast<std::size_t>(Class)]), Shade);
    }
    Row.insert(Row.end(), Quiet, 255);
    constexpr int Height = 40;
    std::vector<unsigned char> Image;
    for (int Y = 0; Y < Height; ++Y) Image.insert(Image.end(), Row.begin(), Row.end());
    const int Width = static_cast<int>(Row.size());
    // Rows are packed without padding, so the width is also the row stride.
    return DecodeLuminance(Image.data(), Width, Height, Width, Options);
}

}  // namespace quorvel::test
