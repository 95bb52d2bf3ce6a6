/*
 * Encodes pictures as uncompressed BMP files, each built whole in one string. Every EncodeBmp
 * overload works out the padded length of a row, has StartBmp check the size and write headers and
 * palette, then fills in the rows bottom-up in the space StartBmp reserved. The RGB overload first
 * tries to gather a palette and, if the colours fit, hands over to the indexed overload; otherwise
 * it writes 24 bits a pixel.
 */
#include "BmpFile.h"

#include <algorithm>
#include <unordered_map>

#include "PackedRows.h"
#include "PictureError.h"

namespace quorvel {

namespace {

constexpr std::size_t HeaderBytes = 14 + 40;

// Low byte first whatever the machine's byte order, moving Out past what it wrote: 40 in 4 bytes
// becomes 28 00 00 00 in hex.
void PutLittleEndian(char*& Out, std::uint32_t Value, int Bytes) {
    for (int I = 0; I < Bytes; ++I) *Out++ = static_cast<char>(Value >> (8 * I) & 0xFF);
}

// The file and info headers and the palette, into a string sized for the whole file.
std::string StartBmp(int Width, int Height, int Depth, std::size_t RowBytes, const std::vector<TColor>& Palette,
                     const Resolution& Density) {
    // Must come before the division below: a width of 0 would make RowBytes 0.
    if (Width <= 0 || Height <= 0) throw PictureError(PictureMessageId::NoPixels);
    const std::size_t Offset = HeaderBytes + 4 * Palette.size();
    const std::size_t PixelBytes = RowBytes * static_cast<std::size_t>(Height);
    // Dividing back exposes a product that wrapped; the second test keeps the file size within its
    // 32-bit header field.
    if (PixelBytes / RowBytes != static_cast<std::size_t>(Height) || Offset + PixelBytes > 0xFFFFFFFFu)
        throw PictureError(PictureMessageId::TooLargeForBmp);
    // The zero fill matters: rows copied or written later leave their padding bytes untouched.
    std::string Bmp(Offset + PixelBytes, '\0');
    char* Out = Bmp.data();
    *Out++ = 'B';
    *Out++ = 'M';
    PutLittleEndian(Out, static_cast<std::uint32_t>(Bmp.size()), 4);
    PutLittleEndian(Out, 0, 4);
    PutLittleEndian(Out, static_cast<std::uint32_t>(Offset), 4);
    PutLittleEndian(Out, 40, 4);
    PutLittleEndian(Out, static_cast<std::uint32_t>(Width), 4);
    PutLittleEndian(Out, static_cast<std::uint32_t>(Height), 4);  // positive: bottom-up
    PutLittleEndian(Out, 1, 2);
    PutLittleEndian(Out, static_cast<std::uint32_t>(Depth), 2);
    PutLittleEndian(Out, 0, 4);  // no compression
    PutLittleEndian(Out, static_cast<std::uint32_t>(PixelBytes), 4);
    PutLittleEndian(Out, static_cast<std::uint32_t>(Density.PixelsPerMetreX), 4);
    PutLittleEndian(Out, static_cast<std::uint32_t>(Density.PixelsPerMetreY), 4);
    PutLittleEndian(Out, static_cast<std::uint32_t>(Palette.size()), 4);
    PutLittleEndian(Out, 0, 4);  // every colour matters
    for (const TColor Color : Palette) {
        *Out++ = static_cast<char>(Color >> 16 & 0xFF);  // blue, green, red, 0
        *Out++ = static_cast<char>(Color >> 8 & 0xFF);
        *Out++ = static_cast<char>(Color & 0xFF);
        *Out++ = '\0';
    }
    return Bmp;
}

// BMP rows end on a 4-byte boundary: 15 packed bytes take 16, and 16 stay 16.
std::size_t PaddedRowBytes(int Width, int Depth) {
    return (PackedRowBytes(Width, Depth) + 3) / 4 * 4;
}

// Uncompressed BMP palettes come in 1, 4 or 8 bits a pixel, so 2 bits widen to 4.
int BmpDepth(std::size_t Colors) { return PaletteDepth(Colors) == 2 ? 4 : PaletteDepth(Colors); }

}  // namespace

std::string EncodeBmp(const IndexedImage& Image, const Resolution& Density) {
    const int Depth = BmpDepth(Image.Palette.size());
    const std::size_t RowBytes = PaddedRowBytes(Image.Width, Depth);
    std::string Bmp = StartBmp(Image.Width, Image.Height, Depth, RowBytes, Image.Palette, Density);
    // Counted back from the end, which skips headers and palette whatever the palette's size.
    char* const Pixels = Bmp.data() + (Bmp.size() - RowBytes * static_cast<std::size_t>(Image.Height));
    for (int Y = 0; Y < Image.Height; ++Y) {
        char* Row = Pixels + RowBytes * static_cast<std::size_t>(Y);
        // With 3 rows, file row 0 takes picture row 2. Source + Width is then the picture row
        // below, the one just written, so the comparison relies on rows lying without gaps, and Y
        // > 0 keeps it from reading past the last row.
        const std::uint8_t* Source = Image.Row(Image.Height - 1 - Y);
        // Across the bars most rows repeat the one below.
        if (Y > 0 && std::equal(Source, Source + Image.Width, Source + Image.Width))
            std::copy_n(Row - RowBytes, RowBytes, Row);
        else
            PackRow(Source, Image.Width, Depth, Row);
    }
    return Bmp;
}

std::string EncodeBmp(const BitImage& Image, const Resolution& Density) {
    const std::size_t RowBytes = PaddedRowBytes(Image.Width, 1);
    std::string Bmp = StartBmp(Image.Width, Image.Height, 1, RowBytes, Image.Palette, Density);
    char* const Pixels = Bmp.data() + (Bmp.size() - RowBytes * static_cast<std::size_t>(Image.Height));
    // Bottom-up; the padding stays as StartBmp left it, 0.
    for (int Y = 0; Y < Image.Height; ++Y)
        std::copy_n(reinterpret_cast<const char*>(Image.Row(Image.Height - 1 - Y)), Image.RowBytes,
                    Pixels + RowBytes * static_cast<std::size_t>(Y));
    return Bmp;
}

std::string EncodeBmp(const RgbPixels& Image, const Resolution& Density) {
    // Indexed when the colours allow: the file is a quarter or less of 24 bits a pixel.
    std::vector<TColor> Palette;
    std::unordered_map<std::uint32_t, std::uint8_t> Index;
    // A negative size counts as 0 here, not as a huge unsigned number; StartBmp refuses it later.
    std::vector<std::uint8_t> Indices(static_cast<std::size_t>(std::max(Image.Width, 0)) *
                                      static_cast<std::size_t>(std::max(Image.Height, 0)));
    // The break below leaves only the inner loop; this flag ends the outer one.
    bool Fits = true;
    for (int Y = 0; Y < Image.Height && Fits; ++Y)
        for (int X = 0; X < Image.Width; ++X) {
            // The top byte is dropped so that pixels differing only there share one palette entry.
            const std::uint32_t Rgb = Image.At(X, Y) & 0xFFFFFF;
            auto Found = Index.find(Rgb);
            if (Found == Index.end()) {
                // 256 colours still fit, as indices 0 to 255; the 257th gives up the palette.
                if (Palette.size() == 256) {
                    Fits = false;
                    break;
                }
                // $00BBGGRR from 0xRRGGBB.
                Palette.push_back((Rgb >> 16 & 0xFF) | (Rgb & 0xFF00) | (Rgb & 0xFF) << 16);
                Found = Index.emplace(Rgb, static_cast<std::uint8_t>(Palette.size() - 1)).first;
            }
            Indices[static_cast<std::size_t>(Y) * Image.Width + X] = Found->second;
        }
    if (Fits) {
        // Only a picture without pixels gets here with no colours; Palette[0] needs an entry
        // before StartBmp refuses the size.
        if (Palette.empty()) Palette.push_back(clWhite);
        // Made empty and then given the vectors by move, so the pixels are not copied. Palette[0]
        // is read before Palette is moved away.
        IndexedImage Indexed(0, 0, Palette[0]);
        Indexed.Width = Image.Width;
        Indexed.Height = Image.Height;
        Indexed.Palette = std::move(Palette);
        Indexed.Pixels = std::move(Indices);
        return EncodeBmp(Indexed, Density);
    }
    const std::size_t RowBytes = PaddedRowBytes(Image.Width, 24);
    std::string Bmp = StartBmp(Image.Width, Image.Height, 24, RowBytes, {}, Density);
    char* const Pixels = Bmp.data() + HeaderBytes;
    for (int Y = 0; Y < Image.Height; ++Y) {
        // Here the picture is read top-down and the destination row is flipped instead.
        char* Out = Pixels + RowBytes * static_cast<std::size_t>(Image.Height - 1 - Y);
        for (int X = 0; X < Image.Width; ++X) {
            const std::uint32_t Rgb = Image.At(X, Y);
            *Out++ = static_cast<char>(Rgb & 0xFF);
            *Out++ = static_cast<char>(Rgb >> 8 & 0xFF);
            *Out++ = static_cast<char>(Rgb >> 16 & 0xFF);
        }
    }
    return Bmp;
}

}  // namespace quorvel
