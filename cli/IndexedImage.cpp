/*
 * Turns a picture of palette indices into the bytes of a PNG or BMP file. IndexOf builds the
 * palette while the picture is painted; its final size then sets the bit depth, and PackRow
 * squeezes the indices to that depth. EncodePng puts a filter byte before each packed row,
 * compresses the rows and wraps them in chunks, while EncodeBmp pads the rows and stores them
 * bottom-up without compression. The PNG work buffers and the deflate stream are kept per thread,
 * so calls on different threads do not share them.
 */
#include "IndexedImage.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace quorvel::cli {

namespace {

// The highest byte goes first: 258 becomes 00 00 01 02.
void PutBigEndian32(std::string& Out, std::uint32_t Value) {
    for (int Shift = 24; Shift >= 0; Shift -= 8) Out += static_cast<char>(Value >> Shift & 0xFF);
}

// The lowest byte goes first, and only Bytes of them are written: 40 in four bytes is 28 00 00 00.
void PutLittleEndian(std::string& Out, std::uint32_t Value, int Bytes) {
    for (int I = 0; I < Bytes; ++I) Out += static_cast<char>(Value >> (8 * I) & 0xFF);
}

// A TColor holds red in its lowest byte, then green, then blue.
std::uint8_t Red(TColor Color) { return Color & 0xFF; }
std::uint8_t Green(TColor Color) { return Color >> 8 & 0xFF; }
std::uint8_t Blue(TColor Color) { return Color >> 16 & 0xFF; }

// Indices packed Depth bits each, the leftmost pixel in the high bits; both PNG and
// BMP pack rows this way.
void PackRow(const std::uint8_t* Indices, int Width, int Depth, char* Out) {
    // Each index has to fit in Depth bits, or it would spill into the pixel on its left;
    // PaletteDepth ensures this for indices within the palette.
    const int PerByte = 8 / Depth;
    for (int X = 0; X < Width; X += PerByte) {
        unsigned Byte = 0;
        for (int K = 0; K < PerByte; ++K) {
            Byte <<= Depth;
            // Past the end of the row zeros are shifted in, so the last pixels still sit in the
            // high bits. Ten pixels at 1 bit fill one byte and the top two bits of the next.
            if (X + K < Width) Byte |= Indices[X + K];
        }
        *Out++ = static_cast<char>(Byte);
    }
}

std::size_t PackedRowBytes(int Width, int Depth) {
    // Rounded up to whole bytes: 10 pixels at 1 bit take (10 + 7) / 8 = 2 bytes.
    return (static_cast<std::size_t>(Width) * Depth + 7) / 8;
}

void PutPngChunk(std::string& Out, std::string_view Type, std::string_view Data) {
    // The length counts the data alone, while the checksum below covers the type as well. An empty
    // IEND has length 0 and a checksum over its four letters.
    PutBigEndian32(Out, static_cast<std::uint32_t>(Data.size()));
    const std::size_t Start = Out.size();
    Out += Type;
    Out += Data;
    // Taken after both appends, since growing the string may move its bytes.
    const auto* Bytes = reinterpret_cast<const Bytef*>(Out.data() + Start);
    PutBigEndian32(Out, static_cast<std::uint32_t>(crc32(0, Bytes, static_cast<uInt>(Out.size() - Start))));
}

// One deflate stream per thread, reset for each picture rather than set up anew: its
// window and tables are most of the cost of a small picture.
class Deflater {
public:
    Deflater() {
        // zlib's default level: on bar pictures as small as its best, in less time.
        if (deflateInit(&Stream_, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit failed");
    }
    ~Deflater() { deflateEnd(&Stream_); }
    // The stream owns memory that zlib frees in deflateEnd; a copy would free it twice.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The zlib stream of In, appended to Out.
    void Compress(std::string_view In, std::string& Out) {
        deflateReset(&Stream_);
        const std::size_t Start = Out.size();
        // Room for the worst case, so that a single deflate call can finish the stream; the unused
        // end is cut off afterwards.
        Out.resize(Start + deflateBound(&Stream_, static_cast<uLong>(In.size())));
        // zlib's input pointer is not const by default, but deflate only reads through it.
        Stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(In.data()));
        Stream_.avail_in = static_cast<uInt>(In.size());
        Stream_.next_out = reinterpret_cast<Bytef*>(Out.data() + Start);
        Stream_.avail_out = static_cast<uInt>(Out.size() - Start);
        if (deflate(&Stream_, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate failed");
        Out.resize(Out.size() - Stream_.avail_out);
    }

private:
    z_stream Stream_{};
};

}  // namespace

// The background takes index 0, so the zero-filled pixels already show it. The sizes are widened
// before they are multiplied, so the product does not overflow an int.
IndexedImage::IndexedImage(int W, int H, TColor Background)
    : Width(W), Height(H), Palette{Background},
      Pixels(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), 0) {}

std::optional<std::uint8_t> IndexedImage::IndexOf(TColor Color) {
    const auto Found = std::find(Palette.begin(), Palette.end(), Color);
    if (Found != Palette.end()) return static_cast<std::uint8_t>(Found - Palette.begin());
    // Checked after the search, so colours already in a full palette are still found; only a new
    // one is refused, as its index would not fit in a byte.
    if (Palette.size() == 256) return std::nullopt;
    Palette.push_back(Color);
    return static_cast<std::uint8_t>(Palette.size() - 1);
}

int PaletteDepth(std::size_t Colors) {
    if (Colors <= 2) return 1;
    if (Colors <= 4) return 2;
    if (Colors <= 16) return 4;
    return 8;
}

std::string EncodePng(const IndexedImage& Image) {
    const int Depth = PaletteDepth(Image.Palette.size());
    const std::size_t RowBytes = PackedRowBytes(Image.Width, Depth);

    // Each row is a filter byte (0, none: what suits palette pictures) and its pixels.
    thread_local std::string Raw;
    // The zero fill also sets the filter bytes, which the loop never writes. With 2 bytes to a
    // row, the pixels of rows 0, 1 and 2 start at 1, 4 and 7.
    Raw.assign((RowBytes + 1) * static_cast<std::size_t>(Image.Height), '\0');
    for (int Y = 0; Y < Image.Height; ++Y) {
        char* Row = Raw.data() + (RowBytes + 1) * Y + 1;
        // Across the bars most rows repeat the one above.
        if (Y > 0 && std::equal(Image.Row(Y), Image.Row(Y) + Image.Width, Image.Row(Y - 1)))
            std::copy_n(Row - (RowBytes + 1), RowBytes, Row);
        else
            PackRow(Image.Row(Y), Image.Width, Depth, Row);
    }

    std::string Png = "\x89PNG\r\n\x1A\n";
    std::string Header;
    PutBigEndian32(Header, static_cast<std::uint32_t>(Image.Width));
    PutBigEndian32(Header, static_cast<std::uint32_t>(Image.Height));
    Header += static_cast<char>(Depth);
    // The length is given because the text holds zero bytes, where a plain C string would end.
    Header += std::string_view("\x03\0\0\0", 4);  // palette colour; deflate; filters; no interlace
    PutPngChunk(Png, "IHDR", Header);
    std::string Palette;
    for (TColor Color : Image.Palette) {
        Palette += static_cast<char>(Red(Color));
        Palette += static_cast<char>(Green(Color));
        Palette += static_cast<char>(Blue(Color));
    }
    PutPngChunk(Png, "PLTE", Palette);
    thread_local Deflater Compressor;
    thread_local std::string Compressed;
    // Compress appends, so the bytes of the previous picture have to go first.
    Compressed.clear();
    Compressor.Compress(Raw, Compressed);
    PutPngChunk(Png, "IDAT", Compressed);
    PutPngChunk(Png, "IEND", {});
    return Png;
}

std::string EncodeBmp(const IndexedImage& Image) {
    // BMP has no 2-bit form; a 3- or 4-colour picture takes 4 bits.
    const int Depth = PaletteDepth(Image.Palette.size()) == 2 ? 4 : PaletteDepth(Image.Palette.size());
    // BMP rows are padded to a multiple of four bytes: 10 pixels at 1 bit pack into 2 bytes and
    // take 4.
    const std::size_t RowBytes = (PackedRowBytes(Image.Width, Depth) + 3) / 4 * 4;
    const std::size_t PaletteBytes = 4 * Image.Palette.size();
    // The pixels follow the file header, the info header and four bytes per colour: with two
    // colours they start at 14 + 40 + 8 = 62.
    const std::size_t Offset = 14 + 40 + PaletteBytes;
    const std::size_t Size = Offset + RowBytes * static_cast<std::size_t>(Image.Height);
    // The header stores sizes in 32 bits, so a larger file is refused before its memory is
    // reserved.
    if (Size > 0xFFFFFFFFu) throw std::length_error("too large for a BMP file");

    std::string Bmp;
    Bmp.reserve(Size);
    Bmp += "BM";
    PutLittleEndian(Bmp, static_cast<std::uint32_t>(Size), 4);
    PutLittleEndian(Bmp, 0, 4);
    PutLittleEndian(Bmp, static_cast<std::uint32_t>(Offset), 4);
    PutLittleEndian(Bmp, 40, 4);
    PutLittleEndian(Bmp, static_cast<std::uint32_t>(Image.Width), 4);
    PutLittleEndian(Bmp, static_cast<std::uint32_t>(Image.Height), 4);  // positive: bottom-up
    PutLittleEndian(Bmp, 1, 2);
    PutLittleEndian(Bmp, static_cast<std::uint32_t>(Depth), 2);
    PutLittleEndian(Bmp, 0, 4);  // no compression
    PutLittleEndian(Bmp, static_cast<std::uint32_t>(RowBytes * Image.Height), 4);
    PutLittleEndian(Bmp, 3780, 4);  // 96 pixels per inch, as pixels per metre
    PutLittleEndian(Bmp, 3780, 4);
    PutLittleEndian(Bmp, static_cast<std::uint32_t>(Image.Palette.size()), 4);
    PutLittleEndian(Bmp, 0, 4);  // every colour matters
    for (TColor Color : Image.Palette) {
        Bmp += static_cast<char>(Blue(Color));
        Bmp += static_cast<char>(Green(Color));
        Bmp += static_cast<char>(Red(Color));
        Bmp += '\0';
    }
    const std::size_t Pixels = Bmp.size();
    // Zeroes the padding, which PackRow does not write. The row pointers below are taken only
    // after this, as resizing may move the bytes.
    Bmp.resize(Size, '\0');
    for (int Y = 0; Y < Image.Height; ++Y) {
        char* Row = Bmp.data() + Pixels + RowBytes * Y;
        const std::uint8_t* Source = Image.Row(Image.Height - 1 - Y);
        // Going bottom-up, the row packed just before is the next one down in the picture. With
        // height 3, Y = 1 reads row 1 and compares it with row 2.
        if (Y > 0 && std::equal(Source, Source + Image.Width, Source + Image.Width))
            std::copy_n(Row - RowBytes, RowBytes, Row);
        else
            PackRow(Source, Image.Width, Depth, Row);
    }
    return Bmp;
}

}  // namespace quorvel::cli
