/*
 * Turns a palette picture into a whole PNG file held in a string. Both encoders first lay out the
 * rows, each behind a filter byte, in a buffer kept per thread, then hand it to one routine that
 * writes the signature and the chunks in order. They differ in how rows are made: one packs a byte
 * per pixel down to the palette's depth, the other copies rows already packed at one bit.
 */
#include "PngFile.h"

#include <algorithm>
#include <string_view>

#include "Deflate.h"
#include "PackedRows.h"
#include "PictureError.h"

namespace quorvel {

namespace {

// Most significant byte first: 210 becomes 00 00 00 D2.
void PutBigEndian32(std::string& Out, std::uint32_t Value) {
    for (int Shift = 24; Shift >= 0; Shift -= 8) Out += static_cast<char>(Value >> Shift & 0xFF);
}

// The length counts Data alone, while the checksum covers the type and the data, hence Start is
// taken after the length is written.
void PutChunk(std::string& Out, std::string_view Type, std::string_view Data) {
    PutBigEndian32(Out, static_cast<std::uint32_t>(Data.size()));
    const std::size_t Start = Out.size();
    Out += Type;
    Out += Data;
    PutBigEndian32(Out, Crc32(std::string_view(Out).substr(Start)));
}

// The file of rows packed at Depth bits a pixel, each behind its filter byte in Raw.
std::string PngOfRows(int Width, int Height, int Depth, const std::vector<TColor>& Colors, std::string_view Raw,
                      const std::optional<Resolution>& Density) {
    std::string Png = "\x89PNG\r\n\x1A\n";
    std::string Header;
    PutBigEndian32(Header, static_cast<std::uint32_t>(Width));
    PutBigEndian32(Header, static_cast<std::uint32_t>(Height));
    Header += static_cast<char>(Depth);
    // The explicit length keeps the three zero bytes, at the first of which a plain literal would
    // end.
    Header += std::string_view("\x03\0\0\0", 4);  // palette colour; deflate; filters; no interlace
    PutChunk(Png, "IHDR", Header);
    std::string Palette;
    for (const TColor Color : Colors) {
        // The low byte of a colour is its red: 0x0000FF is written as FF 00 00.
        Palette += static_cast<char>(Color & 0xFF);
        Palette += static_cast<char>(Color >> 8 & 0xFF);
        Palette += static_cast<char>(Color >> 16 & 0xFF);
    }
    // The palette and the resolution have to stand before the image data.
    PutChunk(Png, "PLTE", Palette);
    if (Density) {
        std::string Physical;
        PutBigEndian32(Physical, static_cast<std::uint32_t>(Density->PixelsPerMetreX));
        PutBigEndian32(Physical, static_cast<std::uint32_t>(Density->PixelsPerMetreY));
        Physical += '\1';  // the unit is the metre
        PutChunk(Png, "pHYs", Physical);
    }
    thread_local std::string Compressed;
    // Clearing drops the last picture's stream, which the appending call would otherwise extend.
    Compressed.clear();
    AppendZlibStream(Raw, Compressed);
    PutChunk(Png, "IDAT", Compressed);
    PutChunk(Png, "IEND", {});
    return Png;
}

// Each row is a filter byte (0, none: what suits palette pictures) and its pixels, in
// room kept for the thread's next picture.
std::string& RawRows(std::size_t RowBytes, int Height) {
    thread_local std::string Raw;
    // Bytes left from an earlier picture are not zeroed, so callers must write every one, filter
    // bytes included. Rows of 27 bytes and a height of 121 take 28 * 121 = 3,388 bytes.
    Raw.resize((RowBytes + 1) * static_cast<std::size_t>(Height));
    return Raw;
}

}  // namespace

std::string EncodePng(const IndexedImage& Image, const std::optional<Resolution>& Density) {
    if (Image.Width <= 0 || Image.Height <= 0) throw PictureError(PictureMessageId::NoPixels);
    const int Depth = PaletteDepth(Image.Palette.size());
    const std::size_t RowBytes = PackedRowBytes(Image.Width, Depth);
    std::string& Raw = RawRows(RowBytes, Image.Height);
    for (int Y = 0; Y < Image.Height; ++Y) {
        // Row points past the filter byte, which is therefore Row[-1]: with 27-byte rows, row 2
        // has its filter at 56 and its pixels from 57.
        char* Row = Raw.data() + (RowBytes + 1) * static_cast<std::size_t>(Y) + 1;
        Row[-1] = '\0';
        // Across the bars most rows repeat the one above.
        if (Y > 0 && std::equal(Image.Row(Y), Image.Row(Y) + Image.Width, Image.Row(Y - 1)))
            std::copy_n(Row - (RowBytes + 1), RowBytes, Row);
        else
            PackRow(Image.Row(Y), Image.Width, Depth, Row);
    }
    return PngOfRows(Image.Width, Image.Height, Depth, Image.Palette, Raw, Density);
}

std::string EncodePng(const BitImage& Image, const std::optional<Resolution>& Density) {
    if (Image.Width <= 0 || Image.Height <= 0) throw PictureError(PictureMessageId::NoPixels);
    std::string& Raw = RawRows(Image.RowBytes, Image.Height);
    char* Out = Raw.data();
    for (int Y = 0; Y < Image.Height; ++Y) {
        *Out++ = '\0';
        // The copy returns the end of what it wrote, which is where the next row's filter byte
        // goes.
        Out = std::copy_n(reinterpret_cast<const char*>(Image.Row(Y)), Image.RowBytes, Out);
    }
    return PngOfRows(Image.Width, Image.Height, 1, Image.Palette, Raw, Density);
}

}  // namespace quorvel
